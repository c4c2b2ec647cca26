/*
 * Runs scripts that drive a panel host, one command a line. run_script reads a line, split cuts it
 * into words, and Interpreter::run looks the first word up in `commands`, then among the extra
 * commands. The method found acts on the host, or reads its state and prints the result through
 * `answer`. Words are turned into numbers, instances and elements by small helpers that raise
 * HostError on bad input, so a command needs no error path of its own. run_script turns the first
 * such error into a message with the line's number and stops; run_command lets it through to its
 * caller.
 */
#include "host/script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/element_values.h"
#include "host/host_error.h"
#include "host/render.h"
#include "host/text.h"

namespace {

// A view into the line that was split, so the text behind it must outlive the word. The offset
// lets install and exe go back to the raw line, where the blanks between words still are.
struct Word {
    std::string_view text;
    size_t at;                // offset in the line
};

struct Line {
    std::string_view raw;
    std::vector<Word> words;

    // Does no bounds check: the word counts in `commands` cover the fixed words, and a method that
    // takes optional ones tests size() first.
    std::string_view operator[](size_t i) const { return words[i].text; }
    size_t size() const { return words.size(); }
};

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Runs of blanks count as one separator, and no word is ever empty: "set  5" gives "set" at 0 and
// "5" at 5.
Line split(std::string_view raw) {
    Line line{raw, {}};
    size_t i = 0;
    while (i < raw.size()) {
        while (i < raw.size() && is_blank(raw[i])) ++i;
        size_t start = i;
        while (i < raw.size() && !is_blank(raw[i])) ++i;
        // Blanks at the end of the line leave start at raw.size() with nothing after it; the test
        // keeps them from adding an empty word.
        if (i > start) line.words.push_back({raw.substr(start, i - start), start});
    }
    return line;
}

std::string quoted_word(std::string_view word) {
    std::string quoted(1, '\'');
    quoted.append(word);
    return quoted += '\'';
}

int32_t parse_signed(std::string_view word, const char* what) {
    std::string text(word);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // A nonzero *end means that reading stopped early, as at the "a" of "12a". The range test is
    // needed because long long holds more than the int32_t returned.
    if (text.empty() || *end || errno || value < INT32_MIN || value > INT32_MAX)
        throw HostError(std::string(what) + " " + quoted_word(word) +
                        " is not a whole number");
    return int32_t(value);
}

// Takes what strtod takes, "inf" and "nan" included, and does not look at errno: "1e999" comes
// back as infinity. parse_seconds narrows this down for times.
double parse_number(std::string_view word, const char* what) {
    std::string text(word);
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end) throw HostError(std::string(what) + " " + quoted_word(word) +
                                              " is not a number");
    return value;
}

// `digits` is the least width, filled up with zeros: 255 with 6 digits gives "0x0000FF", and a
// wider value is printed whole. The longest result, "0x" and 8 digits, fits the buffer with its
// end mark.
std::string hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, unsigned(value));
    return text;
}

// Holds only references to what it is given, so the host, the stream, the reloader, the extra
// commands and the hooks must all outlive it.
class Interpreter {
public:
    Interpreter(PanelHost& host, std::ostream& out, const ModuleReloader& reload,
                const ScriptCommands& extra, const ScriptHooks& hooks)
        : host_(host), out_(out), reload_(reload), extra_(extra), hooks_(hooks) {}

    void run(const Line& line);

    void install(const Line& line);
    void reinstall(const Line& line) { host_.reinstall(instance(line[1])); }
    void kill(const Line& line) { host_.kill(instance(line[1])); }
    void reload(const Line& line);
    void set(const Line& line);
    void setu(const Line& line);
    void update(const Line& line);
    void wait(const Line& line);
    void click(const Line& line);
    void fail(const Line& line) { host_.fail(failure_key(line[1])); }
    void repair(const Line& line) { host_.repair(failure_key(line[1])); }
    // The word goes on as it stands; nothing here compares it with the names in the usage line.
    void fault(const Line& line) { host_.audio().fault(line[1]); }
    void exe(const Line& line);
    void render(const Line& line);

    void gauges(const Line& line);
    void value(const Line& line);
    void angle(const Line& line);
    void text(const Line& line);
    void flags(const Line& line);
    void color(const Line& line);
    void font(const Line& line);
    void bitmap(const Line& line);
    void token(const Line& line);
    void drawn(const Line& line);
    void tooltip(const Line& line);
    void userdata(const Line& line);
    void windowclass(const Line& line);

private:
    Instance& instance(std::string_view name);
    ElementState& element(const Line& line);
    std::string describe(const Line& line, const ElementState& state);
    template <class Element>
    Element& require(const Line& line, const ElementState& state, ElementKind kind);
    StringElement& string_element(const Line& line);
    uint32_t token_number(std::string_view word);
    uint32_t failure_key(std::string_view word);
    void answer(const Line& line, const std::string& text);
    bool run_extra(const Line& line);

    PanelHost& host_;
    std::ostream& out_;
    const ModuleReloader& reload_;
    const ScriptCommands& extra_;
    const ScriptHooks& hooks_;
};

// One row of the built-in language. The word limits are checked before `run` is called, which is
// what lets the methods index their required words directly.
struct Command {
    const char* name;
    const char* usage;
    size_t min_words;         // the command included
    size_t max_words;
    void (Interpreter::*run)(const Line&);
};

// As an upper limit this lets any number of words through; install and exe sort out the rest of
// the line themselves.
constexpr size_t rest_of_line = SIZE_MAX;

// The order of the rows is the order of the help text. When a method starts to read another
// required word, raise its min_words too, or it will index past the end of the line.
constexpr Command commands[] = {
    {"install", "install GAUGE [as NAME] [with PARAMS]", 2, rest_of_line, &Interpreter::install},
    {"reinstall", "reinstall NAME", 2, 2, &Interpreter::reinstall},
    {"kill", "kill NAME", 2, 2, &Interpreter::kill},
    {"reload", "reload", 1, 1, &Interpreter::reload},
    {"set", "set TOKEN NUMBER", 3, 3, &Interpreter::set},
    {"setu", "setu TOKEN NUMBER", 3, 3, &Interpreter::setu},
    {"update", "update [N]", 1, 2, &Interpreter::update},
    {"wait", "wait SECONDS", 2, 2, &Interpreter::wait},
    {"click", "click NAME X Y [left|right|repeat|drag]", 4, 5, &Interpreter::click},
    {"fail", "fail KEY", 2, 2, &Interpreter::fail},
    {"repair", "repair KEY", 2, 2, &Interpreter::repair},
    {"fault", "fault device|cooperative|resource|memfile|memory|buffer|lock|play|none", 2, 2,
     &Interpreter::fault},
    {"exe", "exe FILENAME", 2, rest_of_line, &Interpreter::exe},
    {"render", "render NAME FILE.png", 3, 3, &Interpreter::render},
    {"gauges", "gauges", 1, 1, &Interpreter::gauges},
    {"value", "value NAME E [x|y|rot]", 3, 4, &Interpreter::value},
    {"angle", "angle NAME E", 3, 3, &Interpreter::angle},
    {"text", "text NAME E", 3, 3, &Interpreter::text},
    {"flags", "flags NAME E", 3, 3, &Interpreter::flags},
    {"color", "color NAME E", 3, 3, &Interpreter::color},
    {"font", "font NAME E", 3, 3, &Interpreter::font},
    {"bitmap", "bitmap NAME E", 3, 3, &Interpreter::bitmap},
    {"token", "token NAME E [1|2|3|x|y|rot]", 3, 4, &Interpreter::token},
    {"drawn", "drawn NAME E", 3, 3, &Interpreter::drawn},
    {"tooltip", "tooltip NAME X Y", 4, 4, &Interpreter::tooltip},
    {"userdata", "userdata NAME", 2, 2, &Interpreter::userdata},
    {"windowclass", "windowclass", 1, 1, &Interpreter::windowclass},
};

// The line must hold at least one word; both callers drop blank and comment lines first. The
// built-in table is searched before the extra commands, so an extra command with a built-in name
// is not reached.
void Interpreter::run(const Line& line) {
    for (const Command& command : commands) {
        if (line[0] != command.name) continue;
        if (line.size() < command.min_words || line.size() > command.max_words)
            throw HostError("wrong number of words; usage: " + std::string(command.usage));
        (this->*command.run)(line);
        return;
    }
    if (!run_extra(line)) throw HostError("unknown command " + quoted_word(line[0]));
}

// Returns whether the name was found, not whether there was an answer: a command that returns no
// text prints nothing but still counts as run. Word counts are left to the command, whose words
// are views into the line.
bool Interpreter::run_extra(const Line& line) {
    for (const ScriptCommand& command : extra_) {
        if (line[0] != command.name) continue;
        std::vector<std::string_view> words;
        for (const Word& word : line.words) words.push_back(word.text);
        if (std::optional<std::string> text = command.run(words)) answer(line, *text);
        return true;
    }
    return false;
}

Instance& Interpreter::instance(std::string_view name) {
    Instance* found = host_.find(name);
    if (!found) throw HostError("no live instance named " + quoted_word(name));
    return *found;
}

// Scripts count elements from 1 and the vector from 0. Zero is refused before the subtraction,
// which would otherwise wrap round to a huge index.
ElementState& Interpreter::element(const Line& line) {
    Instance& gauge = instance(line[1]);
    std::vector<ElementState>& elements = gauge.elements();
    uint32_t number = parse_unsigned(line[2], "element number");
    if (number == 0 || number > elements.size())
        throw HostError("instance " + quoted_word(line[1]) + " has no element " +
                        std::string(line[2]) + " (its elements are 1 to " +
                        std::to_string(elements.size()) + ")");
    return elements[number - 1];
}

std::string with_article(ElementKind kind) {
    return (kind == ElementKind::icon ? "an " : "a ") + std::string(kind_name(kind));
}

// The opening clause of an error, to which callers add their own ending, such as ", not a ..." or
// ", which takes no value".
std::string Interpreter::describe(const Line& line, const ElementState& state) {
    return "element " + std::string(line[2]) + " of " + quoted_word(line[1]) + " is " +
           with_article(state.element->kind);
}

// Checks the kind before the element is viewed as the wanted type. Nothing ties `Element` to
// `kind`, so the caller must pass a matching pair, as angle does with Needle and
// ElementKind::needle.
template <class Element>
Element& Interpreter::require(const Line& line, const ElementState& state, ElementKind kind) {
    if (state.element->kind != kind)
        throw HostError(describe(line, state) + ", not " + with_article(kind));
    return *element_as<Element>(state.element);
}

StringElement& Interpreter::string_element(const Line& line) {
    return require<StringElement>(line, element(line), ElementKind::string);
}

uint32_t Interpreter::token_number(std::string_view word) {
    uint32_t token = parse_unsigned(word, "token number");
    if (token == 0) throw HostError("token number 0 stands for no token");
    return token;
}

uint32_t Interpreter::failure_key(std::string_view word) {
    uint32_t key = parse_unsigned(word, "failure key");
    if (key == 0) throw HostError("failure key 0 ends a failure list and names no failure");
    return key;
}

// Repeats the command before its result, its words joined by single blanks whatever the script had
// between them. The flush hands each answer on at once, ahead of anything written later to another
// stream.
void Interpreter::answer(const Line& line, const std::string& text) {
    for (size_t i = 0; i < line.size(); ++i) out_ << (i ? " " : "") << line[i];
    out_ << " -> " << text << '\n' << std::flush;
}

// PARAMS is all that follows "with" and one blank, blanks included.
void Interpreter::install(const Line& line) {
    std::string_view gauge = line[1];
    std::string name(gauge);
    // Index of the first word not yet used; each clause moves it on, and a word left over at the
    // end is an error. "as" is looked for only right after the gauge, so an "as" behind "with" is
    // part of PARAMS.
    size_t next = 2;
    if (next < line.size() && line[next] == "as") {
        if (next + 1 >= line.size()) throw HostError("'as' needs the instance's name");
        name = line[next + 1];
        next += 2;
    }
    // Stays empty without "with"; a "with" that has nothing after it gives an empty string
    // instead, so the host can tell the two apart.
    std::optional<std::string> parameters;
    if (next < line.size() && line[next] == "with") {
        // Five is the four letters of "with" and one blank. In "install alt with  a b" the word is
        // at 12, so PARAMS starts at 17 and keeps the second blank: " a b". If the line ends at
        // "with", the offset lies one past its end, where substr would throw; hence the test.
        size_t after = line.words[next].at + 5;
        parameters = after <= line.raw.size() ? std::string(line.raw.substr(after)) : "";
        next = line.size();
    }
    if (next < line.size())
        throw HostError("unexpected " + quoted_word(line[next]) +
                        "; usage: install GAUGE [as NAME] [with PARAMS]");
    host_.install(gauge, std::move(name), std::move(parameters));
}

// The host lets go of the old module before the reloader unloads it, then takes the new binding.
// If the reloader raises, the host stays detached. An empty reloader is refused first, since
// calling it would throw something other than HostError.
void Interpreter::reload(const Line&) {
    if (!reload_) throw HostError("this host cannot reload its module");
    host_.detach();
    host_.attach(reload_());
}

void Interpreter::set(const Line& line) {
    host_.tokens().set_double(token_number(line[1]), parse_number(line[2], "value"));
}

// Unlike set, stores the integer form, which fills a token record differently: "set 5 1" gives the
// 8 bytes of the double 1, "setu 5 1" the integer 1 in the first 4 bytes and zeros in the rest.
void Interpreter::setu(const Line& line) {
    host_.tokens().set_unsigned(token_number(line[1]), parse_unsigned(line[2], "value"));
}

// A count of 0 is accepted and does nothing, not even the hook.
void Interpreter::update(const Line& line) {
    uint32_t count = line.size() > 1 ? parse_unsigned(line[1], "update count") : 1;
    for (uint32_t i = 0; i < count; ++i) {
        if (hooks_.before_update) hooks_.before_update();
        host_.update();
    }
}

void Interpreter::wait(const Line& line) {
    // Parsed before the hook, so a bad time raises an error before anything has waited.
    double seconds = parse_seconds(line[1]);
    if (hooks_.wait) hooks_.wait(seconds);
    host_.wait(seconds);
}

ClickKind click_kind(std::string_view word) {
    if (word == "left") return ClickKind::left;
    if (word == "right") return ClickKind::right;
    if (word == "repeat") return ClickKind::repeat;
    if (word == "drag") return ClickKind::drag;
    throw HostError("unknown click kind " + quoted_word(word) + " (left, right, repeat or drag)");
}

void Interpreter::click(const Line& line) {
    Instance& gauge = instance(line[1]);
    PixPoint point = {parse_signed(line[2], "x"), parse_signed(line[3], "y")};
    host_.click(gauge, point, line.size() > 4 ? click_kind(line[4]) : ClickKind::left);
}

// The Windows host checks the real DLL's behaviour and draws nothing; it
// still insists on a live instance, so that both hosts stop at the same
// lines.
void Interpreter::render(const Line& line) {
    Instance& gauge = instance(line[1]);
#ifdef _WIN32
    (void)gauge;
#else
    write_png(render_instance(gauge, host_.resources()), std::string(line[2]));
#endif
}

// FILENAME is the rest of the line from its first word to its last, blanks
// inside included: a Windows path may hold them.
void Interpreter::exe(const Line& line) {
    // The length runs from the second word's start to the last word's end, so blanks after the
    // name are dropped. In "exe C:\My Sim\fs.exe" the name starts at 4, the last word is 10 long
    // at 10, and 16 characters are taken.
    const Word& last = line.words.back();
    size_t start = line.words[1].at;
    host_.audio().set_program_file_name(
        std::string(line.raw.substr(start, last.at + last.text.size() - start)));
}

// Writes its lines itself, as one command gives a line for each gauge, numbered from 1. A null
// name is printed as nothing, and an empty catalogue gives no output.
void Interpreter::gauges(const Line&) {
    size_t number = 0;
    for (const GaugeHeader* gauge : host_.catalogue())
        out_ << "gauges -> " << ++number << ' ' << (gauge->name ? gauge->name : "") << ' '
             << gauge->width << '\n';
    out_ << std::flush;
}

// The axis word of a value: none for one value, x, y (and rot for a sprite)
// for the kinds that take more.
int value_axis(const Line& line, int axes, const std::string& described) {
    // In the order of the indexes into an element's values, as the position found here is the
    // index returned.
    static constexpr const char* names[] = {"x", "y", "rot"};
    bool given = line.size() > 3;
    if (axes == 0) throw HostError(described + ", which takes no value");
    if (axes == 1) {
        if (given) throw HostError(described + ", which takes one value: give no axis");
        return 0;
    }
    std::string choices = axes == 2 ? "x or y" : "x, y or rot";
    if (!given) throw HostError(described + ": give the axis " + choices);
    // Only the first `axes` names are tried, so "rot" on an element with two axes falls through to
    // the error below.
    for (int axis = 0; axis < axes; ++axis)
        if (line[3] == names[axis]) return axis;
    throw HostError(described + ", which has no axis " + quoted_word(line[3]) + " (" + choices +
                    ")");
}

void Interpreter::value(const Line& line) {
    ElementState& state = element(line);
    int axis = value_axis(line, state.axes, describe(line, state));
    answer(line, format_number(state.value[axis]));
}

void Interpreter::angle(const Line& line) {
    ElementState& state = element(line);
    Needle& needle = require<Needle>(line, state, ElementKind::needle);
    answer(line, format_number(needle_angle(needle, state.value[0])));
}

void Interpreter::text(const Line& line) {
    StringElement& string = string_element(line);
    // strnlen stops at max_chars, so a text that fills its buffer without an end mark is not read
    // past it.
    answer(line, quote_text({string.text, strnlen(string.text, string.max_chars)}));
}

void Interpreter::flags(const Line& line) {
    answer(line, hex(element(line).element->flags, 8));
}

void Interpreter::color(const Line& line) {
    answer(line, hex(string_element(line).foreground, 6));
}

void Interpreter::font(const Line& line) {
    StringElement& string = string_element(line);
    // Bounded by the size of the font array, for a name that fills it without an end mark.
    answer(line, quote_text({string.font, strnlen(string.font, sizeof string.font)}));
}

void Interpreter::bitmap(const Line& line) {
    answer(line, std::to_string(element(line).element->bitmap));
}

// 1, 2, 3 count the element's token variables; x, y, rot name them by axis
// on the kinds that have axes.
void Interpreter::token(const Line& line) {
    ElementState& state = element(line);
    ElementTokens vars = element_tokens(state.element);
    std::string described = describe(line, state);
    if (vars.count == 0) throw HostError(described + ", which has no token variable");
    int index = 0;
    if (line.size() > 3) {
        std::string_view which = line[3];
        // Axis names count only on kinds with two or more axes; on others "x" ends in the "no
        // token variable" error. With no fourth word, the index stays 0, the first variable.
        bool by_axis = state.axes >= 2 && (which == "x" || which == "y" || which == "rot");
        if (by_axis)
            index = value_axis(line, state.axes, described);
        else if (which == "1" || which == "2" || which == "3")
            index = which[0] - '1';
        else
            throw HostError(described + ", which has no token variable " + quoted_word(which));
        // Needed for both spellings: the digits are accepted up to 3, and the axis is checked
        // against the number of axes, not of variables. "3" gives index 2, which is refused when
        // count is 2.
        if (index >= vars.count)
            throw HostError(described + ", which has " + std::to_string(vars.count) +
                            " token variable" + (vars.count > 1 ? "s" : ""));
    }
    answer(line, std::to_string(vars.vars[index]->id));
}

void Interpreter::drawn(const Line& line) {
    answer(line, element(line).drawn ? "yes" : "no");
}

void Interpreter::tooltip(const Line& line) {
    Instance& gauge = instance(line[1]);
    PixPoint point = {parse_signed(line[2], "x"), parse_signed(line[3], "y")};
    Tooltip tip = host_.tooltip(gauge, point);
    // The bare word none cannot be confused with a tip that reads "none", because texts are
    // printed in quotes.
    switch (tip.form) {
    case Tooltip::Form::none: answer(line, "none"); break;
    case Tooltip::Form::text: answer(line, quote_text(tip.text)); break;
    case Tooltip::Form::help: answer(line, "help " + std::to_string(tip.help_id)); break;
    }
}

void Interpreter::userdata(const Line& line) {
    answer(line, std::to_string(instance(line[1]).header()->user_data));
}

void Interpreter::windowclass(const Line& line) {
    std::optional<std::string> window_class = host_.audio().window_class();
    answer(line, window_class ? quote_text(*window_class) : "none");
}

// The size is tested first because a blank line has no line[0]. A '#' counts only at the start of
// the first word; later in a line it belongs to the command.
bool is_comment_or_blank(const Line& line) {
    return line.size() == 0 || line[0][0] == '#';
}

}  // namespace

uint32_t parse_unsigned(std::string_view word, const char* what) {
    std::string text(word);
    // A bare "0x" is too short to count as hex; it is read as decimal, stops at the "x" and is
    // refused.
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = text.c_str() + (hex ? 2 : 0);
    char* end = nullptr;
    errno = 0;
    // strtoull alone would accept a sign and wrap "-1" round to a huge number. Requiring a digit
    // first keeps that out; if there is none, `end` stays null and the test below raises the
    // error, for an empty word too.
    unsigned long long value = std::isxdigit(static_cast<unsigned char>(*digits))
                                   ? std::strtoull(digits, &end, hex ? 16 : 10)
                                   : 0;
    if (!end || *end || errno || value > 0xFFFFFFFFull)
        throw HostError(std::string(what) + " " + quoted_word(word) +
                        " is not an unsigned 32-bit number (decimal or 0x hex)");
    return uint32_t(value);
}

double parse_seconds(std::string_view word) {
    double seconds = parse_number(word, "time");
    // Written as a negation so that NaN, which fails every comparison, is refused along with
    // negative times.
    if (!(seconds >= 0) || std::isinf(seconds))
        throw HostError("time " + quoted_word(word) + " is not a number of seconds >= 0");
    return seconds;
}

int run_script(PanelHost& host, std::istream& script, const std::string& file_name,
               std::ostream& out, std::ostream& errors, const ModuleReloader& reload,
               const ScriptCommands& extra, const ScriptHooks& hooks) {
    Interpreter interpreter(host, out, reload, extra, hooks);
    std::string raw;
    for (size_t number = 1; std::getline(script, raw); ++number) {
        // getline removes only the '\n'. The '\r' of a Windows line end is no blank to split, so
        // it would stick to the last word and spoil it.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        Line line = split(raw);
        try {
            // Inside the try, so a HostError from a hook is reported with this line's number and
            // stops the script like one from a command.
            if (hooks.before_line) hooks.before_line();
            if (is_comment_or_blank(line)) continue;
            interpreter.run(line);
            if (hooks.after_line) hooks.after_line();
        } catch (const HostError& error) {
            // Pushes out what the script printed so far, so that it comes ahead of the message
            // when both streams go to the same place.
            out << std::flush;
            errors << "gaugehost: " << file_name << ':' << number << ": " << error.what() << '\n'
                   << std::flush;
            return 2;
        }
    }
    return 0;
}

void run_command(PanelHost& host, std::string_view command, std::ostream& out) {
    Line line = split(command);
    // The empty reloader, commands and hooks are temporaries that last to the end of this
    // statement, as long as the interpreter that refers to them; do not give the interpreter a
    // name here.
    if (!is_comment_or_blank(line)) Interpreter(host, out, {}, {}, {}).run(line);
}

std::string script_commands_help(const ScriptCommands& extra) {
    std::string help;
    for (const Command& command : commands) help += std::string("  ") + command.usage + '\n';
    for (const ScriptCommand& command : extra) help += "  " + command.usage + '\n';
    return help;
}
