/*
 * Explains in sentences what a gauge does with its parameter string, and warns where the string is
 * likely to do something its writer did not mean. read_parameters() cuts the gauge line's text
 * down to what the gauge sees, looks the gauge up by name and runs the one reader that fits its
 * kind. The readers search with the module's own functions, such as find_key() and read_number(),
 * and where possible run its own install code, so the sentences follow what the gauge does. Since
 * a key is a single letter found anywhere before a comment, many warnings are about letters inside
 * ordinary words.
 */
#include "editor/parameter_reading.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

#include "host/render.h"
#include "module/host_records.h"
#include "module/panel_window_names.h"
#include "module/params.h"
#include "module/remap.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"
#include "module/tooltip_window_names.h"
#include "panel/panel_config.h"

namespace {

// The gauges that read their parameter string, by catalogue name, and the
// three buttons that send a fixed key event whatever it says.
enum class Reader { toggle_button, event_button, registration, fire_light };

// One entry of the table below: the gauge's catalogue name, compared exactly and with case, and
// which reader explains its string.
struct ParameterGauge {
    std::string_view name;
    Reader reader;
};

constexpr ParameterGauge parameter_gauges[] = {
    {"Registration", Reader::registration},
    {"Map_Toggle", Reader::event_button},
    {"Kneeboard_Toggle", Reader::event_button},
    {"ATC_Toggle", Reader::event_button},
    {"Invisible_Toggle", Reader::toggle_button},
    {"Radios_Toggle", Reader::toggle_button},
    {"GPS_Toggle", Reader::toggle_button},
    {"Throttle_Toggle", Reader::toggle_button},
    {"Compass_Toggle", Reader::toggle_button},
    {"Close_Subpanel", Reader::toggle_button},
    {"Landing_View_Toggle", Reader::toggle_button},
    {"Electricity_Toggle", Reader::toggle_button},
    {"HUD_Toggle", Reader::toggle_button},
    {"ADF_Toggle", Reader::toggle_button},
    {"Fuel_Toggle", Reader::toggle_button},
    {"Fuel_Tanks_Toggle_B", Reader::toggle_button},
    {"Fire_Light", Reader::fire_light},
};
// A gauge added to or taken from the table must be counted here too, or the build stops.
static_assert(std::size(parameter_gauges) == 17, "15 toggle buttons, the plate and the fire light");

const ParameterGauge* parameter_gauge(std::string_view name) {
    for (const ParameterGauge& gauge : parameter_gauges)
        if (gauge.name == name) return &gauge;
    return nullptr;
}

// The plate as declared: its text without a string, the characters its
// text buffer holds, its font and colour (red, green, blue).
constexpr std::string_view plate_default_text = "N700MS";
// What the plate shows is cut to this many characters: "tABCDEFGH" shows as "ABCDEFG".
constexpr size_t plate_chars = 7;
constexpr std::string_view plate_default_font = "Arial";
constexpr int32_t plate_default_colour[3] = {255, 255, 255};
// One less than the field, which leaves room for the zero byte that ends the name.
constexpr size_t plate_font_chars = sizeof(StringElement::font) - 1;

// When an instruction is carried out, as a sentence begins and as a
// sentence tells it after what it does.
struct When {
    const char* first;
    const char* after;
};
constexpr When at_install = {"At install", "at install"};
constexpr When on_a_click = {"On a click", "on a click"};

constexpr std::string_view remark_advice = ": put remarks after '/', '#' or '''";

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Plain A to Z only: an accented letter of the code page ends a word here.
bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_lower(char c) {
    return c >= 'a' && c <= 'z';
}

char upper(char c) {
    return is_lower(c) ? char(c - 'a' + 'A') : c;
}

std::string quoted(std::string_view text) {
    return "'" + utf8_from_cp1252(text) + "'";
}

std::string times(uint32_t count) {
    return count == 1 ? "once" : count == 2 ? "twice" : std::to_string(count) + " times";
}

// A key with what is read after it: blanks, then up to the next blank or
// comment character ("t RADIO_STACK_PANEL", "b135").
std::string_view instruction_at(const char* at) {
    // `at` must point at the key and not at the closing zero, since reading starts one past it.
    // Both loops stop at that zero.
    const char* end = at + 1;
    while (is_blank(*end)) ++end;
    while (*end && !is_blank(*end) && !is_comment_char(*end)) ++end;
    return {at, size_t(end - at)};
}

// A key inside a word ("the 'a' of 'radio'"): a letter before it, or a
// small letter after it, which no name or number begins with.
std::optional<std::string_view> word_around(const char* text, const char* at,
                                            bool small_letter_after = true) {
    // The test against `text` comes first so that nothing before the string is read; after the
    // last character stands the zero byte, which is no letter. The 'a' of "radio" has a letter
    // before it and gives "radio"; the 't' of "tRADIO" at the start has only a capital after it
    // and gives nothing.
    bool inside = (at > text && is_letter(at[-1])) || (small_letter_after && is_lower(at[1]));
    if (!inside) return std::nullopt;
    const char* begin = at;
    while (begin > text && is_letter(begin[-1])) --begin;
    const char* end = at + 1;
    while (is_letter(*end)) ++end;
    return std::string_view(begin, size_t(end - begin));
}

std::string remark_warning(char key, std::string_view word, const std::string& effect) {
    return "the '" + std::string(1, key) + "' of " + quoted(word) + " " + effect +
           std::string(remark_advice);
}

// The name of a table of names that `text` begins with, compared with or
// without case.
template <class Names>
const char* name_beginning(const Names& names, const char* text, bool any_case) {
    // The first entry in table order wins, not the longest. `text[i]` is tested for zero so that a
    // text shorter than the name ends the comparison. Only the text is raised to capitals, so an
    // entry with small letters would never match with `any_case`.
    for (const auto& entry : names) {
        size_t n = std::strlen(entry.name);
        bool same = true;
        for (size_t i = 0; i < n && same; ++i)
            same = text[i] && (any_case ? upper(text[i]) : text[i]) == entry.name[i];
        if (same) return entry.name;
    }
    return nullptr;
}

std::string window_text(int32_t id) {
    // A number without an entry is still a window the button can name, so it is told by its number
    // alone.
    for (const PanelWindowName& window : panel_window_names)
        if (window.id == id) return "panel window " + std::to_string(id) + " (" + window.name + ")";
    return "panel window " + std::to_string(id);
}

std::string help_text(uint32_t help_id) {
    for (const TooltipWindowName& window : tooltip_window_names)
        if (window.help_id == help_id)
            return "host text " + std::to_string(help_id) + " (" + window.name + ")";
    return "host text " + std::to_string(help_id);
}

// Why what follows a key is not the name it seems to be, if it is not:
// a blank before it, or small letters.
template <class Names>
std::optional<std::string> misread_name(const Names& names, const char* at, const std::string& as) {
    // For a table entry NAME, "t NAME" is caught by the first test and "tname" by the second. `as`
    // is the caller's wording for what the gauge takes instead, a zero in both uses. Something
    // that is no entry in any case gives nothing, and the caller tries its other explanations.
    const char* after = at + 1;
    const char* name = after;
    while (is_blank(*name)) ++name;
    std::string key(1, *at);
    if (name > after && name_beginning(names, name, false))
        return quoted(instruction_at(at)) + ": a blank after '" + key +
               "' makes the name read as " + as;
    if (name == after && !name_beginning(names, name, false) && name_beginning(names, name, true))
        return quoted(instruction_at(at)) + ": names are read in capitals only, so this reads as " +
               as;
    return std::nullopt;
}

// Holds the string as the gauge sees it and gathers the sentences. `text_` does not change after
// the constructor, because the readers keep pointers into it.
class ParameterReader {
public:
    explicit ParameterReader(std::string_view gauge_line_text) {
        // The line is cut before the blanks are trimmed, so blanks ahead of a comment go as well:
        // "t3 ; note", cut at the ';', leaves "t3". The mark quoted is one character for ';' and
        // two for the other kind.
        size_t cut = comment_start(gauge_line_text);
        if (cut < gauge_line_text.size())
            warn("the simulator's reader of panel.cfg ends the line at " +
                 quoted(gauge_line_text.substr(cut, gauge_line_text[cut] == ';' ? 1 : 2)) +
                 ": the gauge never sees " + quoted(gauge_line_text.substr(cut)));
        std::string_view seen = gauge_line_text.substr(0, cut);
        while (!seen.empty() && is_blank(seen.front())) seen.remove_prefix(1);
        while (!seen.empty() && is_blank(seen.back())) seen.remove_suffix(1);
        // The gauge reads up to a zero byte.
        text_ = std::string(seen.substr(0, seen.find('\0')));
    }

    // Called on a temporary and only once, since it moves the gathered reading out. Warnings from
    // the constructor are already in it, so they come first, and are given even for a gauge that
    // reads no string.
    ParameterReading read(std::string_view gauge) && {
        const ParameterGauge* known = parameter_gauge(gauge);
        if (!known) {
            if (!text_.empty()) warn("this gauge reads no parameter string");
            return std::move(reading_);
        }
        switch (known->reader) {
        case Reader::toggle_button: read_toggle_button(); break;
        case Reader::event_button:
            if (!text_.empty())
                warn("this gauge reads no parameter string: a click always sends its own key "
                     "event");
            break;
        case Reader::registration: read_registration(); break;
        case Reader::fire_light: read_fire_light(); break;
        }
        return std::move(reading_);
    }

private:
    void say(std::string sentence) { reading_.reads.push_back(std::move(sentence)); }
    void warn(std::string sentence) { reading_.warnings.push_back(std::move(sentence)); }

    const char* text() const { return text_.c_str(); }

    // --- Toggle buttons -------------------------------------------------------

    void read_toggle_button() {
        // Only a wholly empty string leaves the button its main panel; a string with no key in it
        // takes that away, as the last sentence of this method tells.
        if (text_.empty()) {
            say("On a click: toggles panel window 0 (MAIN_PANEL), as a button without a parameter "
                "string does");
            return;
        }
        read_picture_and_tooltip();
        // Only the first 'a' counts, while the loop below follows each 'o', 'c' and 't'. Its
        // result is not kept in `sends` because it acts at install and not on a click.
        if (const char* at = find_key(text(), 'a')) read_window_key(at, at_install, "closes");
        bool sends = false;
        // The sentences come grouped by key, opens before closes before toggles, whatever the
        // order in the string. The call stands left of `||` so that it runs, and says its
        // sentence, even when an earlier key already sends; the pan below is written the same way.
        for (auto [key, verb] : {std::pair{'o', "opens"}, {'c', "closes"}, {'t', "toggles"}})
            for (const char* at = find_key(text(), key); at; at = find_key(at + 1, key))
                sends = read_window_key(at, on_a_click, verb) || sends;
        sends = read_view_pan() || sends;
        if (!sends)
            say("On a click: sends nothing (a parameter string that is not empty takes the place "
                "of the main panel's toggle)");
    }

    // The button's own install code run on a header of this text alone:
    // whether "b" chose a picture, and what "h" made of the tooltip.
    void read_picture_and_tooltip() {
        // Two values that no string is expected to set: if they are still there after the install
        // code has run, that part changed nothing.
        constexpr int32_t declared_picture = -1;
        constexpr uint32_t declared_help = UINT32_MAX;
        ElementHeader root{};
        root.kind = ElementKind::static_image;
        root.bitmap = declared_picture;
        // These are local objects that the header only points to, so they have to stay in scope
        // until the results have been read from them.
        ElementHeader* elements[] = {&root, nullptr};
        MouseRect areas[2]{};
        areas[0].kind = MouseKind::parent;
        areas[0].help_id = declared_help;
        GaugeHeader header{};
        header.elements = elements;
        header.mouse = areas;
        header.parameters = text();
        apply_picture_and_tooltip(&header);

        const char* picture = find_key(text(), 'b');
        const char* tooltip = find_key(text(), 'h');
        if (picture) {
            std::string stays =
                tooltip ? ", so neither 'b' nor 'h' applies" : ": the picture stays as declared";
            // One outcome is told: the new picture, or why there is none. A 'b' inside a word is
            // put down to a remark; one standing alone, as in "b135", is taken as a number that is
            // not in the list of pictures.
            if (root.bitmap != declared_picture)
                say("At install: the picture becomes bitmap " + std::to_string(root.bitmap));
            else if (std::optional<std::string_view> word = word_around(text(), picture))
                warn(remark_warning('b', *word,
                                    "asks for picture " + std::to_string(read_number(picture + 1)) +
                                        ", not a button picture" + stays));
            else
                warn(quoted(instruction_at(picture)) +
                     ": not a button picture (100 to 210 in tens)" + stays);
        }
        // An untouched id means there is no 'h' or the install code did not get as far as applying
        // it, which the picture's warning has then told.
        if (!tooltip || areas[0].help_id == declared_help) return;
        uint32_t help = areas[0].help_id;
        say(help == no_help_id ? "At install: the tooltip is removed"
                               : "At install: the tooltip becomes " + help_text(help));
        std::string effect =
            help == no_help_id ? "removes the tooltip" : "makes the tooltip " + help_text(help);
        // The misread name is tried first, because a name in small letters after the 'h' would
        // also pass for a word. The last case is for a number such as 500, which is too low; "h0"
        // asks for the removal outright and gets no warning.
        if (std::optional<std::string> misread =
                misread_name(tooltip_window_names, tooltip, "0, which removes the tooltip"))
            warn(*misread);
        else if (std::optional<std::string_view> word = word_around(text(), tooltip))
            warn(remark_warning('h', *word, effect + " at install"));
        else if (help == no_help_id && read_number(tooltip + 1) != 0)
            warn(quoted(instruction_at(tooltip)) + ": a help id below 40960 removes the tooltip");
    }

    // "o", "c", "t" or "a" and the window named after it; whether it sends
    // a key event.
    bool read_window_key(const char* at, const When& when, const std::string& verb) {
        // The window is found by the module's own function and a negative result sends nothing, so
        // a sentence is said only from 0 up. The rest chooses at most one warning to explain the
        // result.
        int32_t window = panel_window_id(at + 1);
        std::string key(1, *at);
        std::string effect = verb + " " + window_text(window);
        if (window >= 0) say(std::string(when.first) + ": " + effect);
        std::optional<std::string_view> word = word_around(text(), at);
        // A key that ends the string names no window. Inside a word it is taken for part of a
        // remark, and having no effect it is passed over in silence.
        if (window == no_panel_window && at[1] == '\0') {
            if (!word)
                warn("'" + key + "' at the end of the string names no window, so it sends nothing");
        } else if (std::optional<std::string> misread =
                       misread_name(panel_window_names, at, "window 0")) {
            // Comes before the test for a word: a key followed by a name in small letters looks
            // like a word too, and the advice about capitals is the more useful.
            warn(*misread);
        } else if (word) {
            // A letter in a word is worth a warning only when it has an effect; one that sends
            // nothing is left alone.
            if (window >= 0) warn(remark_warning(*at, *word, effect + " " + when.after));
        } else if (window < 0) {
            warn(quoted(instruction_at(at)) + ": a negative window number sends nothing");
        }
        return window >= 0;
    }

    // "p": the view panned n steps, or recentred for 0.
    bool read_view_pan() {
        const char* at = find_key(text(), 'p');
        if (!at) return false;
        int32_t steps = read_number(at + 1);
        uint32_t event = steps == 0 ? key_view_pan_reset
                                    : steps < 0 ? key_view_pan_left : key_view_pan_right;
        // A value of -3 pans left 3 times, 3 pans right 3 times, and 0 recentres once. The sign is
        // removed in unsigned arithmetic because the lowest 32-bit number has no positive
        // counterpart in a signed one.
        uint32_t count = steps == 0 ? 1 : steps < 0 ? 0u - uint32_t(steps) : uint32_t(steps);
        std::string effect = "sends key event " + std::to_string(event) + " " + times(count);
        say("On a click: " + effect);
        if (std::optional<std::string_view> word = word_around(text(), at))
            warn(remark_warning('p', *word, effect + " on a click"));
        return true;
    }

    // --- Registration plate ---------------------------------------------------

    void read_registration() {
        read_plate_text();
        read_plate_style();
    }

    // As the plate's value callback builds it at every update: after the
    // "t", up to the first blank unless a comment character comes first,
    // "_" a blank before any comment character.
    void read_plate_text() {
        // The 't' counts only as the very first character, unlike the keys of the buttons, which
        // are searched for.
        if (text_.empty() || text_[0] != 't') {
            say("Every update: the plate reads " + quoted(plate_default_text));
            if (!text_.empty())
                warn("the string does not begin with 't', so the plate keeps its own text " +
                     quoted(plate_default_text));
            return;
        }
        std::string plate;
        bool in_comment = false;
        // Once a comment character has been met the flag stays set, so from there on blanks no
        // longer end the text and "_" stays as it is. "tN12_AB r200" gives "N12 AB"; "tAB/c d"
        // gives "AB/c d".
        for (char c : std::string_view(text_).substr(1)) {
            in_comment = in_comment || is_comment_char(c);
            if (!in_comment && c == ' ') break;
            plate += !in_comment && c == '_' ? ' ' : c;
        }
        // Cut to what the buffer holds before it is described, while the whole text is kept for
        // the warning. A lone "t" leaves nothing, so the plate is blank.
        std::string shown = plate.substr(0, plate_chars);
        say(shown.empty() ? "Every update: the plate is blank"
                          : "Every update: the plate reads " + quoted(shown));
        if (plate.size() > plate_chars)
            warn("the plate holds " + std::to_string(plate_chars) +
                 " characters: " + quoted(plate) + " shows as " + quoted(shown));
    }

    // As the gauge sets them at install: after the first blank, "r", "g"
    // and "b" before any "f", whose font name runs to the end.
    void read_plate_style() {
        // find_key() does not look past a comment character, so it can miss a blank that the plain
        // search below finds; that difference is what the warning explains.
        const char* blank = find_key(text(), ' ');
        if (!blank) {
            say("At install: the text stays white, in " + std::string(plate_default_font));
            size_t raw_blank = text_.find(' ');
            if (raw_blank != std::string::npos)
                warn("a '/', '#' or ''' before the first blank hides it from the gauge: the "
                     "font and colour stay as declared");
            return;
        }
        const char* rest = blank + 1;
        const char* end = rest + std::strlen(rest);
        // The font is looked for first because it sets the limit for the colours: a letter at or
        // after the 'f' belongs to the font's name.
        const char* font = find_key(rest, 'f');
        if (font) end = font;
        int32_t colour[3] = {plate_default_colour[0], plate_default_colour[1],
                             plate_default_colour[2]};
        bool coloured = false;
        const char* parts = "rgb";
        const char* part_names[] = {"red", "green", "blue"};
        // For "tN1 r200 g40 fCourier" the red becomes 200 and the green 40, while the blue keeps
        // its declared 255. Only the first of each letter counts.
        for (int i = 0; i < 3; ++i) {
            const char* at = find_key(rest, parts[i]);
            if (!at || at >= end) continue;
            coloured = true;
            int32_t value = read_number(at + 1);
            // Both ends go to 255, not to the nearer limit: -5 and 300 each become 255.
            colour[i] = value < 0 || value > 255 ? 255 : value;
            if (std::optional<std::string_view> word = word_around(text(), at))
                warn(remark_warning(
                    parts[i], *word,
                    "sets " + std::string(part_names[i]) + " to " + std::to_string(colour[i])));
            else if (value != colour[i])
                warn(quoted(instruction_at(at)) + ": a colour part " +
                     (value < 0 ? "below 0" : "above 255") + " becomes 255");
        }
        if (coloured)
            say("At install: the text colour becomes red " + std::to_string(colour[0]) +
                ", green " + std::to_string(colour[1]) + ", blue " + std::to_string(colour[2]));
        if (!font) return;
        std::string name(font + 1);
        say("At install: the font becomes " + quoted(name.substr(0, plate_font_chars)));
        // The small letter after the key is not taken as a sign of a word here, since a font name
        // may begin with one; only a letter before the 'f' is.
        if (std::optional<std::string_view> word = word_around(text(), font, false))
            warn(remark_warning('f', *word, "makes the rest of the string the font name"));
        else if (name.size() > plate_font_chars)
            warn("a font name holds " + std::to_string(plate_font_chars) + " characters: " +
                 quoted(name) + " is cut to " + quoted(name.substr(0, plate_font_chars)));
        // Looks for a colour swallowed by the name: "fArial r200" has a blank, an 'r' and a digit.
        // The digit or '-' is required so that "Arial black" passes. Reading `name[i + 2]` may
        // reach the position just past the end, where a std::string gives a zero byte. Only the
        // first is reported.
        for (size_t i = 0; i + 1 < name.size(); ++i)
            if (is_blank(name[i]) &&
                std::string_view("rgb").find(name[i + 1]) != std::string_view::npos &&
                (name[i + 2] == '-' || (name[i + 2] >= '0' && name[i + 2] <= '9'))) {
                warn("'f' takes the rest of the string as the font name, so " +
                     quoted(std::string_view(name).substr(i + 1)) +
                     " sets no colour: put 'f' last");
                break;
            }
    }

    // --- Fire light -----------------------------------------------------------

    void read_fire_light() {
        // The engine and its token are worked out with the module's functions, the token being the
        // left engine's moved on for the engine found.
        int engine = engine_number(text());
        uint32_t token = remap_number(token_left_engine_fire, StepTable::token, engine);
        say("At install: the lamp watches engine " + std::to_string(engine) + "'s fire (token " +
            std::to_string(token) + ")");
        std::string digits;
        // Collects the engine digits in the order 1 to 4, not that of the string: "312" gives
        // "123", is listed as '1', '2' and '3', and the lamp watches engine 1.
        for (char digit = '1'; digit < char('1' + engine_count); ++digit)
            if (find_key(text(), digit)) digits += digit;
        if (digits.size() > 1) {
            std::string listed;
            for (size_t i = 0; i < digits.size(); ++i)
                listed += std::string(i == 0 ? "" : i + 1 == digits.size() ? " and " : ", ") + "'" +
                          digits[i] + "'";
            warn("the string holds " + listed +
                 ": the lamp takes the first of 1, 2, 3, 4 that it finds, engine " +
                 std::to_string(engine));
        } else if (digits.empty() && !text_.empty())
            warn("no engine ('1' to '4') before a comment: the lamp watches engine 1");
    }

    std::string text_;
    ParameterReading reading_;
};

}  // namespace

// The reader lives for this one call; both views need only last until it returns, as the reading
// holds strings of its own.
ParameterReading read_parameters(std::string_view gauge, std::string_view text) {
    return ParameterReader(text).read(gauge);
}

bool reads_parameters(std::string_view gauge) {
    const ParameterGauge* known = parameter_gauge(gauge);
    // The buttons with a fixed key event stand in the table only for their own warning, so for
    // this question they count as gauges that read nothing.
    return known && known->reader != Reader::event_button;
}
