/*
 * Turns the text of a panel configuration into windows, gauges, colours and a list of problems, in
 * one pass over its lines. Reader cuts the text into lines, and the section last opened decides
 * which method takes each KEY=VALUE; the value readers below that turn fields into numbers, sizes
 * and colours. A problem is recorded with its line and reading goes on, so one run finds them all.
 * What depends on the whole file, the titles and the order of the problems, is settled after the
 * last line. PanelReport::take then prints the problems and throws if one of them has to stop the
 * command.
 */
#include "panel/panel_config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <type_traits>

#include "host/host_error.h"

namespace {

// A carriage return is not a blank here: Reader::read takes the one at a line's end off itself.
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Plain comparison also suits bytes above 0x7F, which are negative where char is signed;
// std::isdigit would need them cast first.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The result is a view into the caller's text, not a copy, so it lives no longer than that text. A
// text of blanks alone comes back empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// Folds A to Z alone, whatever the locale. Accented letters of code page 1252 stay as they are, so
// names that differ in the case of such a letter count as different.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
}

bool starts_with_without_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && lowered(text.substr(0, prefix.size())) == lowered(prefix);
}

// The test for empty is needed because all_of is true of no characters: without it "Window" alone
// would pass as a numbered name.
bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// comment_start gives the text's length when there is no comment, so the same substr then keeps
// the whole text.
std::string_view without_comment(std::string_view text) {
    return trimmed(text.substr(0, comment_start(text)));
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The NN of a name such as "Window07" or "gauge12"; nothing if the name is
// not the prefix followed by digits alone.
std::optional<int> numbered(std::string_view name, std::string_view prefix) {
    if (!starts_with_without_case(name, prefix)) return std::nullopt;
    std::string_view digits = name.substr(prefix.size());
    // Six digits at most always fit an int, so from_chars below cannot overflow and its result
    // needs no check. Leading zeros carry no weight: "Window07" and "Window7" both give 7.
    if (!all_digits(digits) || digits.size() > 6) return std::nullopt;
    int number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

// htmlgauge00= and other gauge kinds of newer files: letters, "gauge", digits.
bool is_other_gauge_key(std::string_view key) {
    std::string name = lowered(key);
    size_t at = name.find("gauge");
    // A name that begins with "gauge" is turned away, as those keys are the reader's own gauge
    // lines. "htmlgauge00" has "gauge" at 4, letters before it and the digits from 9 on, and is
    // accepted.
    if (at == std::string::npos || at == 0) return false;
    for (size_t i = 0; i < at; ++i)
        if (name[i] < 'a' || name[i] > 'z') return false;
    return all_digits(std::string_view(name).substr(at + 5));
}

// The fields of a comma-separated value, each without its blanks.
std::vector<std::string_view> fields(std::string_view value) {
    std::vector<std::string_view> out;
    size_t at = 0;
    // Each comma ends a field and the end of the value ends the last, so "a,,b" gives three fields
    // and "a," gives two, the second empty. An empty value still gives one empty field; callers
    // rely on this when they take the first without asking.
    while (true) {
        size_t comma = value.find(',', at);
        out.push_back(trimmed(value.substr(at, comma - at)));
        if (comma == std::string_view::npos) return out;
        at = comma + 1;
    }
}

// A number as the simulator reads one, as atoi and atof do: what a field
// begins with, whatever follows it unread.
template <class Number>
struct ReadNumber {
    // none also covers a number out of range; exact means the number fills the field; prefix means
    // something follows it, which the callers turn into a warning.
    enum class Form { none, exact, prefix } form;
    Number value;
};

// An optional sign, then digits; none for a number outside 32 bits.
ReadNumber<int32_t> whole_number(std::string_view field) {
    size_t digits = field.empty() || (field[0] != '+' && field[0] != '-') ? 0 : 1;
    size_t end = digits;
    while (end < field.size() && is_digit(field[end])) ++end;
    // Catches an empty field, a lone sign and text that starts with no digit. It also makes sure
    // that field[0] exists for the line after it.
    if (end == digits) return {ReadNumber<int32_t>::Form::none, 0};
    // from_chars takes a minus sign but no plus sign.
    size_t from = field[0] == '+' ? 1 : 0;
    int32_t value = 0;
    // Digits were found, so the failure left here is a value outside 32 bits: 2147483648 gives
    // none, while -2147483648 is still read.
    if (std::from_chars(field.data() + from, field.data() + end, value).ec != std::errc())
        return {ReadNumber<int32_t>::Form::none, 0};
    // "+12.5" has its digits from 1 to 3, is read as 12 and comes back as prefix because ".5" is
    // left over.
    return {end == field.size() ? ReadNumber<int32_t>::Form::exact
                                : ReadNumber<int32_t>::Form::prefix,
            value};
}

ReadNumber<double> decimal_number(std::string_view field) {
    size_t from = !field.empty() && field[0] == '+' ? 1 : 0;
    double value = 0;
    auto [end, error] = std::from_chars(field.data() + from, field.data() + field.size(), value);
    // from_chars also accepts "inf" and "nan", which are no use as a size or a place; isfinite
    // turns them away. A number too large for a double arrives here as an error.
    if (error != std::errc() || !std::isfinite(value)) return {ReadNumber<double>::Form::none, 0};
    return {end == field.data() + field.size() ? ReadNumber<double>::Form::exact
                                               : ReadNumber<double>::Form::prefix,
            value};
}

std::string number_text(int32_t value) {
    return std::to_string(value);
}

// The stream's default format writes 1.5 as "1.5", where std::to_string would put "1.500000" into
// the warning. The overload above serves whole numbers, so that the template `numbers` can call
// either by the same name.
std::string number_text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A window's keys that the reader gives a meaning; any other is kept.
constexpr std::string_view window_keys[] = {
    "file",  "file_1024", "size_mm", "pixel_size",  "texture",    "background_color",
    "ident", "position",  "visible", "window_size", "window_pos",
};

// Good for one read: read moves the finished configuration out. It holds only a view of the text,
// which must outlive it.
class Reader {
public:
    Reader(std::string_view text, const std::string& path) : text_(text) {
        config_.path = path;
    }

    PanelConfig read() {
        skip_byte_order_mark();
        size_t at = 0;
        // A text that ends in a line feed has no further empty line after it, and a last line
        // without one is read like the others.
        while (at < text_.size()) {
            size_t end = text_.find('\n', at);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view raw = text_.substr(at, end - at);
            // Files with CR LF line ends would otherwise keep the CR as the last character of each
            // value, and a header would not end in ']'.
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            // Counted before the line is read, so problems carry line numbers that start at 1.
            ++line_;
            read_line(raw);
            at = end + 1;
        }
        // A section is closed by the next header, and the last one has none; without this call an
        // unused last window would get no warning.
        close_section();
        attach_titles();
        // A warning about a size of 0 is added only when its section closes, after those of later
        // lines, but carries the size's own line. Sorting puts it back in its place.
        sort_by_line(config_.problems);
        // The move is spelled out because a member, unlike a local variable, would be copied by a
        // plain return.
        return std::move(config_);
    }

private:
    // A section read a second time is ignored, lines and all.
    enum class Section { none, titles, window, color, other, ignored };

    void warn(const std::string& what) { warn_at(line_, what); }

    // For a problem found later than its line was read, or before the first line is counted.
    void warn_at(int line, const std::string& what) {
        config_.problems.push_back({PanelProblem::Kind::warning, line, what});
    }

    // Records the problem and throws nothing; the caller leaves by `return error(...)`, which
    // drops the line or value at hand while the lines after it are still read.
    void error(const std::string& what) {
        config_.problems.push_back({PanelProblem::Kind::error, line_, what});
    }

    // Files saved by editors that write UTF-8 begin with its byte order
    // mark; it is no part of the first line.
    void skip_byte_order_mark() {
        if (!text_.starts_with("\xEF\xBB\xBF")) return;
        // Left in place, the three bytes would stand before the first '[' and the header would not
        // be recognised.
        text_.remove_prefix(3);
        warn_at(1, "a UTF-8 byte order mark before the first line: skipped; the text is read "
                   "as code page 1252, as the simulator reads it");
    }

    void read_line(std::string_view raw) {
        if (raw.find('\0') != std::string_view::npos) return error("a zero byte in the line");
        std::string_view line = trimmed(raw);
        // A comment counts as the whole line only when it starts at 0. One further on is left for
        // the steps below, since a gauge line has to know what was cut off.
        if (line.empty() || comment_start(line) == 0) return;
        // Headers are looked for before the test for an ignored section, since a header is the
        // only thing that ends one.
        if (line.front() == '[') return open_section(without_comment(line));
        if (section_ == Section::ignored) return;
        size_t equals = line.find('=');
        // An '=' inside a comment makes no entry: in "abc // x=1" the comment starts before it, so
        // the line is warned about as neither header nor entry.
        if (equals == std::string_view::npos || comment_start(line) < equals)
            return warn("neither [SECTION] nor KEY=VALUE: " + quoted(without_comment(line)) +
                        "; ignored, as the simulator ignores it");
        std::string_view key = trimmed(line.substr(0, equals));
        if (key.empty())
            return warn("a value without a key: " + quoted(without_comment(line)) + "; ignored");
        // The value goes on with its comment. read_entry strips it for most sections, but
        // read_gauge_line needs the raw text to report a parameter string cut short.
        read_entry(key, line.substr(equals + 1));
    }

    void open_section(std::string_view header) {
        if (header.size() < 2 || header.back() != ']')
            return error("section header without its closing ']': " + quoted(header));
        std::string_view name = trimmed(header.substr(1, header.size() - 2));
        if (name.empty()) return error("a section without a name");
        // Must come before section_ changes and before a new window is added, because
        // close_section looks at the current section and the last window.
        close_section();
        // Keys are unique within a section only; without this a second window's size_mm= would be
        // ignored as a repeat of the first one's.
        keys_.clear();
        // try_emplace leaves an existing entry alone, so on a repeat `first` still holds the line
        // of the first header for the message.
        auto [first, fresh] = sections_.try_emplace(lowered(name), line_);
        if (!fresh) {
            section_ = Section::ignored;
            return warn("section [" + std::string(name) + "] again (first at line " +
                        std::to_string(first->second) +
                        "): ignored with its lines, as the simulator reads the first");
        }
        std::optional<int> window = numbered(name, "window");
        std::optional<int> vcockpit = numbered(name, "vcockpit");
        std::string key = lowered(name);
        if (window || vcockpit) {
            section_ = Section::window;
            // The reference is used only in this block: the next window added may move the
            // vector's elements. Later code reaches the open window through window().
            PanelWindow& opened = config_.windows.emplace_back();
            opened.kind = window ? PanelWindow::Kind::window : PanelWindow::Kind::vcockpit;
            opened.section = std::string(name);
            opened.number = window ? *window : *vcockpit;
            opened.line = line_;
        } else if (key == "window titles") {
            section_ = Section::titles;
        } else if (key == "color") {
            section_ = Section::color;
        } else {
            section_ = Section::other;
        }
    }

    // A window of size 0 is one the aircraft does not use: newer files
    // keep such windows and virtual cockpits for textures of other models.
    void close_section() {
        if (section_ != Section::window) return;
        const PanelWindow& closed = window();
        if (const PanelExtent* zero = closed.zero_size()) {
            // zero_size returns the address of the size it found, so comparing addresses tells
            // which key to name. size_mm is tested first because it may not be set when pixel_size
            // is the zero one.
            std::string key = closed.size_mm && zero == &*closed.size_mm ? "size_mm=" : "pixel_size=";
            std::string size = std::to_string(zero->w) + (zero->h ? "," + std::to_string(*zero->h) : "");
            warn_at(zero->line, "[" + closed.section + "] is unused (" + key + size +
                                    "): listed, not drawn");
        }
    }

    // The simulator takes a key's first line in a section, as the
    // system's profile reading does; a later one is not read at all.
    bool first_time(std::string_view key) {
        // The key is marked before its value is read, so a bad first line still counts: after
        // "size_mm=abc" a later "size_mm=640,480" is ignored. Call it once for each line, as a
        // second call would report the line as its own repeat.
        auto [first, fresh] = keys_.try_emplace(lowered(key), line_);
        if (!fresh)
            warn(quoted(key) + " again in this section (first at line " +
                 std::to_string(first->second) + "): ignored, as the simulator takes the first");
        return fresh;
    }

    void read_entry(std::string_view key, std::string_view value) {
        switch (section_) {
        case Section::none:
            return warn(quoted(key) + " before any [SECTION]; ignored");
        case Section::titles: return read_title(key, without_comment(value));
        case Section::window: return read_window_entry(key, value);
        case Section::color: return read_colour(key, without_comment(value));
        // Entries of sections without a meaning here are kept as they come, repeats included and
        // without a warning.
        case Section::other: return keep(config_.unknown, key, without_comment(value));
        case Section::ignored: return;
        }
    }

    void keep(std::vector<PanelEntry>& entries, std::string_view key, std::string_view value) {
        entries.push_back({std::string(key), std::string(value), line_});
    }

    void read_title(std::string_view key, std::string_view value) {
        std::optional<int> number = numbered(key, "window");
        if (!number) return keep(config_.unknown, key, value);
        // Titles wait in a map by number, because the window they belong to may not have been read
        // yet.
        if (first_time(key)) titles_[*number] = std::string(value);
    }

    void read_colour(std::string_view key, std::string_view value) {
        std::string name = lowered(key);
        // Points at the colour the key sets, so that one line below can check for repeats and
        // store any of the three.
        std::optional<Rgb>* colour = name == "day"        ? &config_.day
                                     : name == "night"    ? &config_.night
                                     : name == "luminous" ? &config_.luminous
                                                          : nullptr;
        if (!colour) return keep(config_.unknown, key, value);
        if (first_time(key)) *colour = rgb(key, value);
    }

    // Valid only while section_ is Section::window, when the last window in the list is the open
    // one.
    PanelWindow& window() { return config_.windows.back(); }

    void read_window_entry(std::string_view key, std::string_view raw_value) {
        std::string_view value = without_comment(raw_value);
        std::string name = lowered(key);
        // Gauge keys are tested first and get the raw value, comment included. A key that matches
        // nothing here is kept in the window's unknown entries, without a test for repeats.
        if (numbered(key, "gauge")) {
            if (first_time(key)) read_gauge_line(key, raw_value);
        } else if (is_other_gauge_key(key)) {
            if (first_time(key)) keep(window().other_gauges, key, value);
        } else if (std::find(std::begin(window_keys), std::end(window_keys), name) ==
                   std::end(window_keys)) {
            keep(window().unknown, key, value);
        } else if (first_time(key)) {
            read_window_key(name, key, value);
        }
    }

    void read_window_key(const std::string& name, std::string_view key, std::string_view value) {
        PanelWindow& w = window();
        if (name == "file") {
            w.file = file_name(key, value);
            if (w.file && !w.file_1024) w.file_line = line_;
        } else if (name == "file_1024") {
            w.file_1024 = file_name(key, value);
            if (w.file_1024) w.file_line = line_;
        } else if (name == "size_mm") {
            w.size_mm = extent(key, value);
        } else if (name == "pixel_size") {
            w.pixel_size = extent(key, value);
        } else if (name == "texture") {
            w.texture = file_name(key, value);
        } else if (name == "background_color") {
            w.background_color = rgb(key, value);
        } else if (name == "ident") {
            if (value.empty()) return warn("ident= without a number or a name; the window has none");
            w.ident = std::string(value);
        } else if (name == "position") {
            if (auto position = whole_numbers(key, value, 1, 1, "one whole number"))
                w.position = (*position)[0];
        } else if (name == "visible") {
            w.visible = flag(key, value);
        } else if (name == "window_size") {
            w.window_size = decimal_numbers(key, value, "a width and a height");
            if (w.window_size && w.window_size->size() == 1)
                warn("window_size= gives a width alone; the height keeps the window's shape");
        } else if (name == "window_pos") {
            w.window_pos = decimal_numbers(key, value, "an x and a y");
            if (w.window_pos && w.window_pos->size() == 1) {
                // Fills in the missing y, so window_pos holds two numbers whenever it is set.
                // window_size above is left with one number when the height is missing.
                w.window_pos->push_back(0);
                warn("window_pos= gives an x alone; the y is 0");
            }
        }
    }

    std::optional<std::string> file_name(std::string_view key, std::string_view value) {
        if (!value.empty()) return std::string(value);
        warn(std::string(key) + "= without a file name; ignored");
        return std::nullopt;
    }

    // The first `most` numbers of a comma-separated value, at least
    // `least` of them; nothing, an error, when a field holds none.
    template <class Number>
    std::optional<std::vector<Number>> numbers(std::string_view key, std::string_view value,
                                               size_t least, size_t most, const std::string& what,
                                               ReadNumber<Number> (*read)(std::string_view)) {
        std::vector<std::string_view> parts = fields(value);
        std::vector<Number> out;
        for (size_t i = 0; i < parts.size() && i < most; ++i) {
            ReadNumber<Number> number = read(parts[i]);
            // Stops at the first field without a number; the count reached is what the check after
            // the loop judges.
            if (number.form == ReadNumber<Number>::Form::none) break;
            if (number.form == ReadNumber<Number>::Form::prefix)
                warn(std::string(key) + "=: " + quoted(parts[i]) + " is read as " +
                     number_text(number.value) + ", the " +
                     (std::is_integral_v<Number> ? "whole number" : "number") + " it begins with");
            out.push_back(number.value);
        }
        // Fails when too few numbers were read or when reading stopped early. With least 1 and
        // most 2, "640" passes, "640," and "640,abc" fail on their second field, and "640,480,abc"
        // passes because the third is never read.
        if (out.size() < least || (out.size() < parts.size() && out.size() < most)) {
            error(std::string(key) + "= takes " + what + ", not " + quoted(value));
            return std::nullopt;
        }
        if (parts.size() > most)
            warn(std::string(key) + "=: " + quoted(value) + " holds more than " + what +
                 "; the rest is ignored");
        return out;
    }

    std::optional<std::vector<int32_t>> whole_numbers(std::string_view key, std::string_view value,
                                                      size_t least, size_t most,
                                                      const std::string& what) {
        return numbers(key, value, least, most, what, whole_number);
    }

    std::optional<std::vector<double>> decimal_numbers(std::string_view key,
                                                       std::string_view value,
                                                       const std::string& what) {
        return numbers(key, value, 1, 2, what, decimal_number);
    }

    std::optional<PanelExtent> extent(std::string_view key, std::string_view value) {
        auto wh = whole_numbers(key, value, 1, 2, "a width and a height");
        if (!wh) return std::nullopt;
        if (std::any_of(wh->begin(), wh->end(), [](int32_t n) { return n < 0; })) {
            error(std::string(key) + "= needs a width and a height of 0 or more, not " +
                  quoted(value));
            return std::nullopt;
        }
        // An absent height stays empty rather than 0, since 0 marks the window as unused. The line
        // is kept for that warning.
        std::optional<int32_t> h;
        if (wh->size() == 2) h = (*wh)[1];
        return PanelExtent{(*wh)[0], h, line_};
    }

    std::optional<Rgb> rgb(std::string_view key, std::string_view value) {
        const std::string what = "three numbers r,g,b from 0 to 255";
        auto c = whole_numbers(key, value, 3, 3, what);
        if (!c) return std::nullopt;
        // Has to come before the narrowing to uint8_t, which would turn 256 into 0 and -1 into
        // 255.
        if (std::any_of(c->begin(), c->end(), [](int32_t part) { return part < 0 || part > 255; })) {
            error(std::string(key) + "= takes " + what + ", not " + quoted(value));
            return std::nullopt;
        }
        return Rgb{uint8_t((*c)[0]), uint8_t((*c)[1]), uint8_t((*c)[2])};
    }

    // Any number but 0 shows the window.
    std::optional<bool> flag(std::string_view key, std::string_view value) {
        auto number = whole_numbers(key, value, 1, 1, "0 or 1");
        if (!number) return std::nullopt;
        int32_t n = (*number)[0];
        if (n != 0 && n != 1)
            warn(std::string(key) + "=" + std::to_string(n) +
                 " is read as 1: any number but 0 shows the window");
        return n != 0;
    }

    // module!gauge, x, y[, w[, h[, parameter string]]]. The simulator's
    // reader ends the line at "//" or ";" wherever they stand, so a
    // parameter string ends there too.
    void read_gauge_line(std::string_view key, std::string_view raw_value) {
        std::string_view value = raw_value.substr(0, comment_start(raw_value));
        // A parameter string may hold commas itself, so only the text before the fifth comma is
        // split. In "m!g,10,20,64,48,a=1,b=2" that leaves five fields, and "a=1,b=2" stays whole.
        // With fewer than five commas, fifth stays at the end and there is no parameter string.
        size_t fifth = value.size();
        for (size_t i = 0, commas = 0; i < value.size(); ++i)
            if (value[i] == ',' && ++commas == 5) {
                fifth = i;
                break;
            }
        std::vector<std::string_view> parts = fields(trimmed(value.substr(0, fifth)));
        PanelGauge gauge;
        gauge.key = std::string(key);
        gauge.line = line_;
        std::string_view name = parts[0];
        size_t bang = name.find('!');
        if (name.empty() || bang == 0)
            return error(std::string(key) + "= must name module!gauge first, not " + quoted(name));
        // Without a '!' the whole name is the module and the gauge's own name stays empty; only an
        // empty name or an empty module is refused.
        gauge.module = trimmed(name.substr(0, bang));
        if (bang != std::string_view::npos) gauge.gauge = trimmed(name.substr(bang + 1));
        if (parts.size() < 3)
            return error(std::string(key) + "= needs the gauge's x and y after " + quoted(name));
        // x and y may be negative, which places a gauge partly or wholly off the window's left or
        // top edge; only the sides must be 0 or more.
        std::optional<int32_t> x = gauge_number(key, "x", parts[1], false);
        std::optional<int32_t> y = gauge_number(key, "y", parts[2], false);
        // Tested after both are read, so a line with two bad coordinates reports both. Every early
        // return in this method drops the gauge whole, as it joins the window only at the end.
        if (!x || !y) return;
        gauge.x = *x;
        gauge.y = *y;
        for (size_t i : {3, 4}) {
            // An empty side is left unset, not 0: "m!g,10,20,,48" gives a height alone.
            if (i >= parts.size() || parts[i].empty()) continue;
            std::optional<int32_t> side = gauge_number(key, i == 3 ? "width" : "height", parts[i], true);
            if (!side) return;
            (i == 3 ? gauge.w : gauge.h) = side;
        }
        // A fifth comma with nothing after it gives an empty parameter string, which is not the
        // same as none.
        if (fifth < value.size()) gauge.parameters = std::string(trimmed(value.substr(fifth + 1)));
        // value was cut where the comment starts, so its length is that position in raw_value.
        // "a=1;b=2" as parameters warns that the string is "a=1". A comment on a line without
        // parameters changes nothing and gets no warning.
        if (gauge.parameters && value.size() < raw_value.size())
            warn(gauge.key + "=" + gauge.name() + ": the simulator ends the line at " +
                 quoted(raw_value.substr(value.size(), raw_value[value.size()] == ';' ? 1 : 2)) +
                 ", so the parameter string is " + quoted(*gauge.parameters) + ", not " +
                 quoted(trimmed(raw_value.substr(fifth + 1))));
        if (gauge.invisible())
            warn(gauge.key + "=" + gauge.name() + ": a width or height of 0 makes it invisible: " +
                 (names_this_module(gauge.module) ? "installed and run, not drawn"
                                                  : "listed, not outlined"));
        window().gauges.push_back(std::move(gauge));
    }

    std::optional<int32_t> gauge_number(std::string_view key, const char* what,
                                        std::string_view field, bool is_side) {
        // An empty x or y reads as none and so is an error; an empty side does not get this far.
        ReadNumber<int32_t> number = whole_number(field);
        if (number.form == ReadNumber<int32_t>::Form::none || (is_side && number.value < 0)) {
            error(std::string(key) + "=: the " + what + " must be a whole number" +
                  (is_side ? ", 0 or more, not " : ", not ") + quoted(field));
            return std::nullopt;
        }
        if (number.form == ReadNumber<int32_t>::Form::prefix)
            warn(std::string(key) + "=: the " + what + " " + quoted(field) + " is read as " +
                 std::to_string(number.value) + ", the whole number it begins with");
        return number.value;
    }

    // [Window Titles] names windows by number, wherever it stands in the file.
    void attach_titles() {
        for (PanelWindow& w : config_.windows) {
            auto title = titles_.find(w.number);
            // Windows and virtual cockpits are numbered apart, so [VCockpit01] does not take the
            // title meant for [Window01].
            if (w.kind == PanelWindow::Kind::window && title != titles_.end())
                w.title = title->second;
        }
    }

    std::string_view text_;
    PanelConfig config_;
    int line_ = 0;
    Section section_ = Section::none;
    std::map<std::string, int> sections_;  // lower-case name, its line
    std::map<std::string, int> keys_;      // of the open section
    std::map<int, std::string> titles_;
};

}  // namespace

bool same_without_case(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes b's length on trust and would read
    // past a shorter one.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

size_t comment_start(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ';') return i;
        // A single '/' is ordinary text, as in "a/b". The length is tested before the next
        // character is read, so a '/' at the very end is not taken for a comment.
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') return i;
    }
    return text.size();
}

// The pointer leads into this window and holds only while the window stays where it is. size_mm is
// asked first, and a width alone counts as zero only if it is 0 itself.
const PanelExtent* PanelWindow::zero_size() const {
    auto zero = [](const std::optional<PanelExtent>& size) {
        return size && (size->w == 0 || size->h == 0);
    };
    if (zero(size_mm)) return &*size_mm;
    if (zero(pixel_size)) return &*pixel_size;
    return nullptr;
}

PanelConfig parse_panel_config(std::string_view text, const std::string& path) {
    return Reader(text, path).read();
}

std::string read_panel_text(const std::string& path) {
    // Binary mode keeps the bytes as they are in the file, with no translation of line ends on
    // Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw HostError("cannot open panel configuration '" + path + "'");
    std::ostringstream text;
    text << file.rdbuf();
    // Asks the file, not `text`: inserting an empty file's buffer sets the fail bit on `text`
    // although nothing went wrong. An empty file gives an empty string.
    if (file.bad()) throw HostError("cannot read panel configuration '" + path + "'");
    return text.str();
}

PanelConfig read_panel_config(const std::string& path) {
    return parse_panel_config(read_panel_text(path), path);
}

bool names_this_module(std::string_view module) {
    std::string name = lowered(module);
    // The ending is optional and in any case, so "Tarvane.GAU" and "tarvane" both match. A name
    // that is ".gau" alone is left as it is.
    if (name.size() > 4 && name.ends_with(".gau")) name.resize(name.size() - 4);
    return name == "tarvane";
}

void sort_by_line(std::vector<PanelProblem>& problems) {
    // Stable, so problems of one line keep the order in which they were found.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const PanelProblem& a, const PanelProblem& b) { return a.line < b.line; });
}

std::string problem_text(const std::string& path, const PanelProblem& problem) {
    // A line of 0 means the problem belongs to no single line, and the number is left out: "FILE:
    // what" instead of "FILE:12: what".
    return path + (problem.line > 0 ? ":" + std::to_string(problem.line) : std::string()) + ": " +
           problem.what;
}

void PanelReport::take(const std::string& path, std::vector<PanelProblem> problems) const {
    sort_by_line(problems);
    // Done before anything can throw, so whoever gathers the problems has them all even when the
    // command stops.
    if (kept) kept->insert(kept->end(), problems.begin(), problems.end());
    auto stops = [this](const PanelProblem& problem) {
        return problem.kind == PanelProblem::Kind::error ||
               (strict && problem.kind == PanelProblem::Kind::warning);
    };
    auto last_stop = std::find_if(problems.rbegin(), problems.rend(), stops);
    for (auto problem = problems.begin(); problem != problems.end(); ++problem)
        if (last_stop == problems.rend() || &*problem != &*last_stop)
            out << "gaugehost: " << problem_text(path, *problem) << "\n";
    if (last_stop != problems.rend()) throw HostError(problem_text(path, *last_stop));
}
