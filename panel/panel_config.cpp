/*
 * Turns the text of a panel configuration into a PanelConfig, or throws a HostError naming the
 * path and the line at the first entry it cannot accept. Reader takes the text line by line: a
 * section header sets the state that decides how the following KEY=VALUE lines are read, and
 * window entries go to the window opened last. Titles are gathered by window number and attached
 * at the end, since their section may stand before or after the windows. Keys without a meaning
 * here are kept with their lines instead of being refused, while repeated sections and repeated
 * known keys are errors.
 */
#include "panel/panel_config.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "host/host_error.h"

namespace {

// Only space and tab count; the carriage return of a line end is removed separately in
// Reader::read.
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's text, not a copy, and is empty if there is nothing but
// blanks.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// Changes ASCII letters only and does not depend on the locale; other bytes pass through as they
// are.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
}

bool same_without_case(std::string_view a, std::string_view b) {
    return lowered(a) == lowered(b);
}

// The length is compared first, so a text shorter than the prefix is refused before the cut.
bool starts_with_without_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && same_without_case(text.substr(0, prefix.size()), prefix);
}

// An empty text is not a number, which makes a bare "gauge" or "window" fail in numbered.
bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Where a comment starts in the text ("//" or ";"), or its size.
size_t comment_start(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ';') return i;
        // One slash alone does not start a comment, so a path such as "a/b.bmp" stays whole.
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') return i;
    }
    return text.size();
}

// Trimming follows the cut, so the blanks between a value and its comment go too: "5  // wide"
// becomes "5".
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
    // Six digits at most always fit an int, so the conversion below cannot overflow and its result
    // needs no test. Leading zeros count towards the six: "window07" gives 7, but a name with
    // seven digits gives nothing.
    if (!all_digits(digits) || digits.size() > 6) return std::nullopt;
    int number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

// htmlgauge00= and other gauge kinds of newer files: letters, "gauge", digits.
bool is_other_gauge_key(std::string_view key) {
    std::string name = lowered(key);
    size_t at = name.find("gauge");
    if (at == std::string::npos || at == 0) return false;
    for (size_t i = 0; i < at; ++i)
        if (name[i] < 'a' || name[i] > 'z') return false;
    return all_digits(std::string_view(name).substr(at + 5));
}

// Serves for one reading: read moves the finished configuration out. The text is held as a view,
// so it must outlive the reader.
class Reader {
public:
    Reader(std::string_view text, const std::string& path) : text_(text) {
        config_.path = path;
    }

    PanelConfig read() {
        size_t at = 0;
        while (at < text_.size()) {
            size_t end = text_.find('\n', at);
            // The last line may lack a newline; it then runs to the end of the text.
            if (end == std::string_view::npos) end = text_.size();
            std::string_view raw = text_.substr(at, end - at);
            // Removes the carriage return of a CR LF line end, which trimmed would leave in place.
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            // Counted before the line is read, so that messages and stored line numbers start at
            // 1.
            ++line_;
            read_line(raw);
            at = end + 1;
        }
        attach_titles();
        // The configuration is a member, not a local, so without the explicit move it would be
        // copied.
        return std::move(config_);
    }

private:
    // The kind of section the current line stands in; window covers the virtual cockpit sections
    // as well.
    enum class Section { none, titles, window, color, other };

    [[noreturn]] void fail(const std::string& what) const { fail_at(line_, what); }

    // Builds "path:line: what". Both functions are marked noreturn, which lets callers use an
    // optional's value after a failed check without an else branch.
    [[noreturn]] void fail_at(int line, const std::string& what) const {
        throw HostError(config_.path + ":" + std::to_string(line) + ": " + what);
    }

    void read_line(std::string_view raw) {
        // Looked for before comments are dropped, so a zero byte inside a comment is refused as
        // well.
        if (raw.find('\0') != std::string_view::npos) fail("a zero byte in the line");
        std::string_view line = trimmed(raw);
        if (line.empty() || comment_start(line) == 0) return;
        if (line.front() == '[') return open_section(without_comment(line));
        size_t equals = line.find('=');
        // An equals sign inside a comment does not make an entry: in "note // a=b" the comment
        // starts first and the line is an error.
        if (equals == std::string_view::npos || comment_start(line) < equals)
            fail("neither [SECTION] nor KEY=VALUE: " + quoted(without_comment(line)));
        std::string_view key = trimmed(line.substr(0, equals));
        if (key.empty()) fail("a value without a key: " + quoted(without_comment(line)));
        // The value goes on with its comment still attached, because a gauge's parameter string
        // may contain ";" or "//" as ordinary text.
        read_entry(key, line.substr(equals + 1));
    }

    // The caller has already cut the comment and checked the opening bracket. "[]" passes the
    // first test and is then refused as nameless.
    void open_section(std::string_view header) {
        if (header.size() < 2 || header.back() != ']')
            fail("section header without its closing ']': " + quoted(header));
        std::string_view name = trimmed(header.substr(1, header.size() - 2));
        if (name.empty()) fail("a section without a name");
        std::string key = lowered(name);
        // try_emplace leaves an existing entry alone, so on a repeat the stored line is still that
        // of the first header. The name is compared in lower case, and unknown sections fall under
        // the rule too.
        auto [first, fresh] = sections_.try_emplace(key, line_);
        if (!fresh)
            fail("section [" + std::string(name) + "] again (first at line " +
                 std::to_string(first->second) + ")");
        // Key repeats are judged within one section, so each header starts with an empty record.
        keys_.clear();
        // Both calls demand digits alone after the prefix, so "Window Titles" matches neither and
        // is recognised by its full name further down.
        std::optional<int> window = numbered(name, "window");
        std::optional<int> vcockpit = numbered(name, "vcockpit");
        if (window || vcockpit) {
            section_ = Section::window;
            config_.windows.push_back({.kind = window ? PanelWindow::Kind::window
                                                      : PanelWindow::Kind::vcockpit,
                                       .section = std::string(name),
                                       .number = window ? *window : *vcockpit,
                                       .line = line_});
        } else if (key == "window titles") {
            section_ = Section::titles;
        } else if (key == "color") {
            section_ = Section::color;
        } else {
            section_ = Section::other;
        }
    }

    // A key the section reads may stand once in it.
    void check_once(std::string_view key) {
        // The lower-case key is recorded, so "File" and "file" are the same key.
        auto [first, fresh] = keys_.try_emplace(lowered(key), line_);
        if (!fresh)
            fail(quoted(key) + " again in this section (first at line " +
                 std::to_string(first->second) + ")");
    }

    // Window entries get the raw value and cut the comment themselves; the other sections receive
    // it already cut.
    void read_entry(std::string_view key, std::string_view value) {
        switch (section_) {
        case Section::none:
            fail(quoted(key) + " before any [SECTION]");
        case Section::titles: return read_title(key, without_comment(value));
        case Section::window: return read_window_entry(key, value);
        case Section::color: return read_colour(key, without_comment(value));
        case Section::other:
            config_.unknown.push_back(
                {std::string(key), std::string(without_comment(value)), line_});
            return;
        }
    }

    void read_title(std::string_view key, std::string_view value) {
        std::optional<int> number = numbered(key, "window");
        // Keys other than "window" with a number are kept as unknown and may repeat.
        if (!number) {
            config_.unknown.push_back({std::string(key), std::string(value), line_});
            return;
        }
        check_once(key);
        titles_[*number] = std::string(value);
    }

    void read_colour(std::string_view key, std::string_view value) {
        // The name selects which member of the configuration receives the colour, so the check and
        // the conversion below are written once for all three.
        std::string name = lowered(key);
        std::optional<Rgb>* colour = name == "day"        ? &config_.day
                                     : name == "night"    ? &config_.night
                                     : name == "luminous" ? &config_.luminous
                                                          : nullptr;
        if (!colour) {
            config_.unknown.push_back({std::string(key), std::string(value), line_});
            return;
        }
        check_once(key);
        *colour = rgb(key, value);
    }

    // Valid only inside a window section, where open_section has just added an element. The window
    // is fetched anew on each call because adding another may move the vector's storage.
    PanelWindow& window() { return config_.windows.back(); }

    void read_window_entry(std::string_view key, std::string_view raw_value) {
        // Gauge lines are tested first and passed on with their comment, as only gauge_line can
        // tell a comment from parameter text.
        if (numbered(key, "gauge")) {
            check_once(key);
            window().gauges.push_back(gauge_line(key, raw_value));
            return;
        }
        std::string_view value = without_comment(raw_value);
        // Other kinds of gauge are kept as plain text with their line and are not taken apart.
        if (is_other_gauge_key(key)) {
            check_once(key);
            window().other_gauges.push_back({std::string(key), std::string(value), line_});
            return;
        }
        std::string name = lowered(key);
        PanelWindow& w = window();
        // Cleared only by the last branch, so an unknown key may repeat while a known one may not.
        // The repeat check runs after the value has been stored; that does no harm, since a
        // failure throws and the configuration is dropped.
        bool known = true;
        if (name == "file") {
            w.file = file_name(key, value);
            // file_line belongs to file_1024 whenever that is present, whichever of the two comes
            // first: a later file= does not overwrite it, and a later file_1024= does.
            if (!w.file_1024) w.file_line = line_;
        } else if (name == "file_1024") {
            w.file_1024 = file_name(key, value);
            w.file_line = line_;
        } else if (name == "size_mm") {
            w.size_mm = size(key, value);
        } else if (name == "pixel_size") {
            w.pixel_size = size(key, value);
        } else if (name == "texture") {
            w.texture = file_name(key, value);
        } else if (name == "background_color") {
            w.background_color = rgb(key, value);
        } else if (name == "ident") {
            if (value.empty()) fail("ident= without a number or a name");
            w.ident = std::string(value);
        } else if (name == "position") {
            // Taking element 0 is sound because integers throws unless it has exactly the
            // requested count.
            w.position = integers(key, value, 1, "one whole number")[0];
        } else if (name == "visible") {
            w.visible = flag(key, value);
        } else if (name == "window_size") {
            w.window_size = numbers(key, value, 2, "two numbers");
        } else if (name == "window_pos") {
            w.window_pos = numbers(key, value, 2, "two numbers");
        } else {
            known = false;
            w.unknown.push_back({std::string(key), std::string(value), line_});
        }
        if (known) check_once(key);
    }

    std::string file_name(std::string_view key, std::string_view value) {
        if (value.empty()) fail(std::string(key) + "= without a file name");
        return std::string(value);
    }

    // The fields of a comma-separated value, each without its blanks.
    static std::vector<std::string_view> fields(std::string_view value) {
        std::vector<std::string_view> out;
        size_t at = 0;
        while (true) {
            size_t comma = value.find(',', at);
            // At the last field comma is npos, and the huge length that results is cut by substr
            // to what remains.
            out.push_back(trimmed(value.substr(at, comma - at)));
            if (comma == std::string_view::npos) return out;
            at = comma + 1;
        }
    }

    std::optional<int32_t> integer(std::string_view field) const {
        int32_t number = 0;
        auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
        // The number must use up the whole field, so "12px" is refused along with values outside
        // the int32_t range. from_chars accepts a leading minus but no plus.
        if (field.empty() || error != std::errc() || end != field.data() + field.size())
            return std::nullopt;
        return number;
    }

    std::vector<int32_t> integers(std::string_view key, std::string_view value, size_t count,
                                  const char* what) {
        std::vector<std::string_view> parts = fields(value);
        std::vector<int32_t> out;
        for (std::string_view part : parts) {
            std::optional<int32_t> number = integer(part);
            // A wrong number of fields stops the loop on its first pass, leaving the result empty,
            // so the one size check below reports both a bad field and a bad count. "1,2,3" where
            // two are wanted ends with none.
            if (!number || parts.size() != count) break;
            out.push_back(*number);
        }
        if (out.size() != count)
            fail(std::string(key) + "= takes " + what + ", not " + quoted(value));
        return out;
    }

    // Works as integers does, for decimals. from_chars also reads "inf" and "nan", hence the test
    // for a finite value.
    std::vector<double> numbers(std::string_view key, std::string_view value, size_t count,
                                const char* what) {
        std::vector<std::string_view> parts = fields(value);
        std::vector<double> out;
        for (std::string_view part : parts) {
            double number = 0;
            auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
            if (part.empty() || error != std::errc() || end != part.data() + part.size() ||
                !std::isfinite(number) || parts.size() != count)
                break;
            out.push_back(number);
        }
        if (out.size() != count)
            fail(std::string(key) + "= takes " + what + ", not " + quoted(value));
        return out;
    }

    PanelSize size(std::string_view key, std::string_view value) {
        std::vector<int32_t> wh = integers(key, value, 2, "a width and a height");
        if (wh[0] <= 0 || wh[1] <= 0)
            fail(std::string(key) + "= needs a width and a height above 0, not " + quoted(value));
        return {wh[0], wh[1]};
    }

    Rgb rgb(std::string_view key, std::string_view value) {
        std::vector<int32_t> c = integers(key, value, 3, "three numbers r,g,b from 0 to 255");
        // The range must be checked before the narrowing below, where 256 would turn into 0.
        for (int32_t part : c)
            if (part < 0 || part > 255)
                fail(std::string(key) + "= takes three numbers r,g,b from 0 to 255, not " +
                     quoted(value));
        return {uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2])};
    }

    bool flag(std::string_view key, std::string_view value) {
        // The text itself is compared, so "01" and "true" are refused.
        if (value == "0" || value == "1") return value == "1";
        fail(std::string(key) + "= takes 0 or 1, not " + quoted(value));
    }

    // module!gauge, x, y[, w[, h[, parameter string]]]. A comment may end
    // the line before the fifth comma; after it, everything is the
    // parameter string's, "//" and ";" included, as the gauge reads them.
    PanelGauge gauge_line(std::string_view key, std::string_view value) {
        // The scan ends at whichever comes first, a comment or the fifth comma. With "m!g, 10, 20,
        // , , a;b" the fifth comma is reached before the semicolon, so the parameter string is
        // "a;b" and width and height stay unset. With "m!g, 10, 20 ; note" the comment cuts the
        // line after three fields.
        size_t commas = 0;
        size_t cut = value.size();
        std::optional<std::string_view> parameters;
        for (size_t i = 0; i < value.size(); ++i) {
            if (value[i] == ',' && ++commas == 5) {
                cut = i;
                // Only the outer blanks go; commas within the parameter string are kept, as the
                // scan stops here.
                parameters = trimmed(value.substr(i + 1));
                break;
            }
            // Two characters are enough to recognise either comment sign at this place, and they
            // spare a search through the rest of the line.
            if (comment_start(value.substr(i, 2)) == 0) {
                cut = i;
                break;
            }
        }
        // The fifth comma and what follows are cut off, so there are at most five fields, and at
        // least one.
        std::vector<std::string_view> parts = fields(trimmed(value.substr(0, cut)));
        PanelGauge gauge{.key = std::string(key), .line = line_};
        std::string_view name = parts[0];
        size_t bang = name.find('!');
        // Both sides of the first "!" must have text; a further "!" would belong to the gauge's
        // name.
        if (bang == std::string_view::npos || bang == 0 || bang + 1 == name.size())
            fail(std::string(key) + "= must name module!gauge first, not " + quoted(name));
        gauge.module = trimmed(name.substr(0, bang));
        gauge.gauge = trimmed(name.substr(bang + 1));
        if (parts.size() < 3)
            fail(std::string(key) + "= needs the gauge's x and y after " + quoted(name));
        gauge.x = coordinate(key, "x", parts[1]);
        gauge.y = coordinate(key, "y", parts[2]);
        // An empty field means not given, so a line can set the height alone: "m!g, 0, 0, , 50".
        if (parts.size() > 3 && !parts[3].empty()) gauge.w = extent(key, "width", parts[3]);
        if (parts.size() > 4 && !parts[4].empty()) gauge.h = extent(key, "height", parts[4]);
        // A fifth comma with nothing after it gives an empty parameter string, which stays
        // distinct from having none.
        if (parameters) gauge.parameters = std::string(*parameters);
        return gauge;
    }

    // Any whole number will do, so a gauge may start at negative coordinates; extent below also
    // demands a value above 0.
    int32_t coordinate(std::string_view key, const char* what, std::string_view field) {
        std::optional<int32_t> number = integer(field);
        if (!number)
            fail(std::string(key) + "=: the " + what + " must be a whole number, not " +
                 quoted(field));
        return *number;
    }

    int32_t extent(std::string_view key, const char* what, std::string_view field) {
        std::optional<int32_t> number = integer(field);
        if (!number || *number <= 0)
            fail(std::string(key) + "=: the " + what + " must be a whole number above 0, not " +
                 quoted(field));
        return *number;
    }

    // [Window Titles] names windows by number, wherever it stands in the file.
    void attach_titles() {
        // A virtual cockpit section can share its number with a window, so the kind is checked
        // too. A title whose number matches no window is dropped without an error.
        for (PanelWindow& w : config_.windows) {
            auto title = titles_.find(w.number);
            if (w.kind == PanelWindow::Kind::window && title != titles_.end())
                w.title = title->second;
        }
    }

    // A view of the caller's text, not a copy.
    std::string_view text_;
    PanelConfig config_;
    // The line being read, counted from 1; 0 before the first.
    int line_ = 0;
    Section section_ = Section::none;
    std::map<std::string, int> sections_;  // lower-case name, its line
    std::map<std::string, int> keys_;      // of the open section
    // By window number, filled while reading and used once at the end.
    std::map<int, std::string> titles_;
};

}  // namespace

// The path is not opened here: it is stored in the configuration and named in error messages.
PanelConfig parse_panel_config(std::string_view text, const std::string& path) {
    return Reader(text, path).read();
}

PanelConfig read_panel_config(const std::string& path) {
    // Binary mode passes the bytes on unchanged, so Reader handles line ends and zero bytes alike
    // on every platform.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw HostError("cannot open panel configuration '" + path + "'");
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file does not set the bad state and gives a configuration without windows. The
    // string passed below lives until the parsing call has returned, which is as long as Reader's
    // view needs it.
    if (file.bad()) throw HostError("cannot read panel configuration '" + path + "'");
    return parse_panel_config(text.str(), path);
}

// Compares without regard to case and with or without one ".gau" ending. The size test leaves a
// name that is nothing but ".gau" as it is.
bool names_this_module(std::string_view module) {
    std::string name = lowered(module);
    if (name.size() > 4 && name.ends_with(".gau")) name.resize(name.size() - 4);
    return name == "tarvane";
}
