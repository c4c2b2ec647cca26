/*
 * Edits a panel configuration as text: the file is cut into lines and their endings, an edit
 * changes the lines it concerns, and joining them gives the rest back byte for byte. To find a
 * window or gauge, the editing methods parse the current text afresh and use the parser's line
 * numbers, one more than the index in lines_. Those numbers hold only until a line is inserted or
 * erased. Gauge lines are taken apart and rebuilt by GaugeLine, window keys and titles go through
 * set_key, and a refused edit throws HostError. Edits stay in memory; write_file_atomically puts a
 * text on disk.
 */
#include "panel/panel_edit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "host/host_error.h"

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// A field of a gauge line as written: the blanks before and after it kept
// apart from what it says.
struct Field {
    // Joined in this order the three give back the raw field, so a field nobody sets is written
    // exactly as it was read.
    std::string before, text, after;

    explicit Field(std::string_view raw) {
        size_t first = 0;
        while (first < raw.size() && is_blank(raw[first])) ++first;
        // Stopping at `first` keeps a field of blanks alone from counting them twice: two blanks
        // become `before`, with `text` and `after` empty.
        size_t end = raw.size();
        while (end > first && is_blank(raw[end - 1])) --end;
        before = raw.substr(0, first);
        text = raw.substr(first, end - first);
        after = raw.substr(end);
    }

    std::string written() const { return before + text + after; }
};

// gaugeNN=name, x, y, w, h, parameter string ; comment: up to and with
// the "=", the fields (the sixth the rest of the value, commas and all),
// and the comment from its "//" or ";" on.
struct GaugeLine {
    std::string head;
    // Holds at least the name, even for an empty value. Index 0 is the name, 1 x, 2 y, 3 the
    // width, 4 the height and 5 the parameter string; the callers of set() rely on these numbers.
    std::vector<Field> fields;
    std::string tail;

    explicit GaugeLine(std::string_view body) {
        size_t equals = body.find('=');
        head = body.substr(0, equals + 1);
        std::string_view value = body.substr(equals + 1);
        // The comment is cut off before commas are looked for, so one inside it starts no field:
        // "a!b, 10, 20 ; x, y" has three fields.
        size_t comment = comment_start(value);
        tail = value.substr(comment);
        value = value.substr(0, comment);
        // Splits at the first five commas at most. In "a!b,1,2,3,4,p,q" the loop takes "a!b" to
        // "4", and "p,q" is left whole for the sixth field.
        while (fields.size() < 5) {
            size_t comma = value.find(',');
            if (comma == std::string_view::npos) break;
            fields.emplace_back(value.substr(0, comma));
            value.remove_prefix(comma + 1);
        }
        fields.emplace_back(value);
    }

    // What the line writes between two fields: its own blanks around its
    // first comma.
    std::string separator() const {
        // For "a!b, 10,20" this is a comma and a blank. A line with a name alone has no second
        // field to copy from and gets a blank after the comma.
        return fields[0].after + "," + (fields.size() > 1 ? fields[1].before : " ");
    }

    // Fields past the last are added after it, the blanks that ended the
    // value moved to the end of the new last one.
    void set(size_t index, std::string text) {
        // Must be read before the loop, which takes the blanks off the last field; in a line with
        // a name alone that is the field the separator is copied from.
        std::string sep = separator();
        // Setting field 3 to 64 in "a!b, 10,20 ; note" moves the blank after "20" behind the new
        // field and gives "a!b, 10,20, 64 ; note". Fields skipped on the way to `index` are added
        // empty, which the reader takes as not given.
        while (fields.size() <= index) {
            std::string end = std::exchange(fields.back().after, "");
            Field added(sep.substr(sep.find(',') + 1));
            added.after = end;
            fields.back().after += sep.substr(0, sep.find(','));
            fields.push_back(added);
        }
        fields[index].text = std::move(text);
    }

    void remove_parameters() {
        // With fewer than six fields there is no parameter string, and the last field is a value
        // that must stay.
        if (fields.size() < 6) return;
        std::string end = fields.back().after;
        fields.pop_back();
        // The blanks that stood between the parameter string and the comment now follow the
        // height, so the comment keeps its distance.
        fields.back().after += end;
    }

    std::string written() const {
        std::string out = head;
        for (size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + fields[i].written();
        return out + tail;
    }
};

// The simulator ends a gauge line at "//" or ";": a field holding either,
// a comma before the parameter string, or a line break would change what
// the line says.
void check_field(std::string_view what, std::string_view text, bool commas_allowed) {
    // The length 3 is given because a plain literal would end at its zero byte, and that byte
    // would then not be looked for.
    bool ends_line = comment_start(text) < text.size() ||
                     text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
    if (ends_line || (!commas_allowed && text.find(',') != std::string_view::npos))
        throw HostError(std::string(what) + " '" + std::string(text) + "' cannot stand in a gauge line: it holds " +
                        (ends_line ? "'//', ';', a line break or a zero byte" : "a comma"));
}

// Zero passes, since a gauge with a width or height of 0 is a valid, invisible one.
void check_side(std::string_view what, int32_t side) {
    if (side < 0)
        throw HostError("a gauge's " + std::string(what) + " must be 0 or more, not " +
                        std::to_string(side));
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// The name of a section header as the reader takes one: "[NAME]" with
// blanks and a comment around it; nothing for any other line.
std::optional<std::string_view> header_name(std::string_view body) {
    std::string_view line = trimmed(body);
    // A zero byte disqualifies the line here and in line_key, so neither a header nor a key is
    // seen in it.
    if (line.empty() || line.front() != '[' || line.find('\0') != std::string_view::npos)
        return std::nullopt;
    // The comment goes first, so that "[Window00] ; main" ends in "]" when that is tested. The
    // name returned is a view into the caller's line and lasts only as long as that line is
    // unchanged.
    line = trimmed(line.substr(0, comment_start(line)));
    if (line.size() < 2 || line.back() != ']') return std::nullopt;
    std::string_view name = trimmed(line.substr(1, line.size() - 2));
    if (name.empty()) return std::nullopt;
    return name;
}

// The key of a KEY=VALUE line as the reader takes it; nothing for a blank
// line, a comment, a header or a line without "=" before its comment.
std::optional<std::string_view> line_key(std::string_view body) {
    std::string_view line = trimmed(body);
    if (line.empty() || line.front() == '[' || line.find('\0') != std::string_view::npos)
        return std::nullopt;
    size_t equals = line.find('=');
    // An "=" behind a comment's start belongs to the comment: "// size_mm=640,480" has no key. The
    // key returned is a view into the line, as in header_name.
    if (equals == std::string_view::npos || comment_start(line) < equals) return std::nullopt;
    std::string_view key = trimmed(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return key;
}

// Whether the line holds anything the reader reads: neither blank nor a
// comment alone.
bool is_read(std::string_view body) {
    size_t first = body.find_first_not_of(" \t");
    // If the first character that is not blank starts a comment, comment_start equals `first` and
    // the line does not count.
    return first != std::string_view::npos && comment_start(body) > first;
}

// Whether the line is a gauge line of any kind (gauge00=, htmlgauge00=):
// its key "gauge" and digits, letters perhaps before.
bool is_gauge_line(std::string_view body) {
    std::optional<std::string_view> key = line_key(body);
    if (!key) return false;
    // The index where the closing digits begin. For "htmlgauge00" it is 9, and the five letters
    // before it are "gauge". A key of digits alone gives 0, since npos + 1 wraps round, and fails
    // the test for 5.
    size_t digits = key->find_last_not_of("0123456789") + 1;
    if (digits == key->size() || digits < 5) return false;
    return same_without_case(key->substr(digits - 5, 5), "gauge");
}

// The NN of a key WindowNN= of [Window Titles].
std::optional<int> title_number(std::string_view key) {
    // Six letters and one to six digits; the upper limit keeps the number below from overflowing
    // an int.
    if (key.size() < 7 || key.size() > 12 || !same_without_case(key.substr(0, 6), "window"))
        return std::nullopt;
    int number = 0;
    for (char c : key.substr(6)) {
        if (c < '0' || c > '9') return std::nullopt;
        // Leading zeros vanish, so "Window5" and "Window05" both give 5, and set_window_title has
        // to tell which of the two counts.
        number = number * 10 + (c - '0');
    }
    return number;
}

// A value of a window's key line or a title: what the reader reads back
// as it was written.
void check_value(std::string_view what, std::string_view text) {
    // Commas are allowed because a title or file name is the whole value of its line, not one
    // field among several.
    check_field(what, text, true);
    if (text != trimmed(text))
        throw HostError(std::string(what) + " '" + std::string(text) +
                        "' begins or ends with a blank, which the simulator's reader drops");
}

void check_window_side(std::string_view what, int32_t side, int32_t least) {
    if (side < least)
        throw HostError("a window's " + std::string(what) + " must be " + std::to_string(least) +
                        " or more, not " + std::to_string(side));
}

// Changes A to Z only, the same letters same_without_case treats as equal, so comparing lowered
// keys agrees with it.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

}  // namespace

PanelEdit::PanelEdit(std::string_view text, std::string path) : path_(std::move(path)) {
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view body = text.substr(0, end);
        std::string ending;
        if (end != std::string_view::npos) {
            // Kept for each line by itself, so a file that mixes both endings is written back with
            // its mix. A "\r" without "\n" after it stays in the body.
            ending = body.ends_with('\r') ? "\r\n" : "\n";
            if (body.ends_with('\r')) body.remove_suffix(1);
        }
        lines_.push_back({std::string(body), ending});
        // A text that ends in a line break leaves nothing over here, so no empty line is added
        // after it. Only the file's last line can have an empty ending.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

PanelEdit PanelEdit::read(const std::string& path) {
    return PanelEdit(read_panel_text(path), path);
}

// Parsed anew from the lines as they are now, so its line numbers fit lines_ until the next
// insertion or removal.
PanelConfig PanelEdit::config() const {
    return parse_panel_config(text(), path_);
}

std::string PanelEdit::text() const {
    std::string out;
    for (const Line& line : lines_) out += line.body + line.ending;
    return out;
}

// The result points into `config`, which the caller must keep alive while using it. Of two
// sections with the same name the first is taken.
const PanelWindow& PanelEdit::window(const PanelConfig& config, std::string_view section) const {
    for (const PanelWindow& w : config.windows)
        if (same_without_case(w.section, section)) return w;
    throw HostError(path_ + ": no window [" + std::string(section) + "]");
}

const PanelGauge& PanelEdit::gauge(const PanelConfig& config, std::string_view section,
                                   std::string_view key) const {
    const PanelWindow& w = window(config, section);
    // Searches gauges only; a line the parser put in other_gauges, such as htmlgauge00=, is not
    // found here and cannot be edited by its key.
    for (const PanelGauge& g : w.gauges)
        if (same_without_case(g.key, key)) return g;
    throw HostError(path_ + ": [" + w.section + "] has no gauge line " + std::string(key));
}

void PanelEdit::set_fields(std::string_view section, std::string_view key,
                           const std::vector<std::pair<size_t, std::string>>& fields) {
    PanelConfig now = config();
    // The parser counts lines from 1, lines_ from 0. The lookup throws before anything is changed
    // if the window or gauge does not exist.
    Line& line = lines_[size_t(gauge(now, section, key).line - 1)];
    GaugeLine parts(line.body);
    for (const auto& [index, text] : fields) parts.set(index, text);
    line.body = parts.written();
}

void PanelEdit::move_gauge(std::string_view section, std::string_view key, int32_t x, int32_t y) {
    // Negative positions are let through. Fields 1 and 2 are x and y; a line that lacks them gets
    // them added by GaugeLine::set.
    set_fields(section, key, {{1, std::to_string(x)}, {2, std::to_string(y)}});
}

void PanelEdit::resize_gauge(std::string_view section, std::string_view key, int32_t w, int32_t h) {
    check_side("width", w);
    check_side("height", h);
    set_fields(section, key, {{3, std::to_string(w)}, {4, std::to_string(h)}});
}

void PanelEdit::set_parameters(std::string_view section, std::string_view key,
                               std::string_view parameters) {
    check_field("the parameter string", parameters, true);
    // An empty string means no parameters at all: the code below then drops the sixth field with
    // its comma instead of leaving an empty one.
    if (!parameters.empty()) return set_fields(section, key, {{5, std::string(parameters)}});
    PanelConfig now = config();
    Line& line = lines_[size_t(gauge(now, section, key).line - 1)];
    GaugeLine parts(line.body);
    parts.remove_parameters();
    line.body = parts.written();
}

size_t PanelEdit::last_line_of_section(const PanelWindow& window) const {
    // The gauges are in line order, so the last one is the lowest. A new gauge goes right below
    // it, ahead of any other keys, blank lines or comments that follow.
    if (!window.gauges.empty()) return size_t(window.gauges.back().line - 1);
    return last_key_line(size_t(window.line - 1));
}

// Finds where a new window key belongs: below the keys already there but above the first gauge
// line. Comments and blank lines just before the gauges stay with them, because they do not move
// `last`. A section without keys gives the header itself.
size_t PanelEdit::last_window_key_line(size_t header) const {
    size_t last = header;
    for (size_t i = header + 1; i < lines_.size() && !header_name(lines_[i].body); ++i) {
        if (is_gauge_line(lines_[i].body)) break;
        if (is_read(lines_[i].body)) last = i;
    }
    return last;
}

size_t PanelEdit::last_key_line(size_t header) const {
    size_t last = header;
    // The section ends at the next header or at the file's end. Trailing blank lines are passed
    // over, so an added line joins the others instead of standing below the gap.
    for (size_t i = header + 1; i < lines_.size() && !header_name(lines_[i].body); ++i)
        if (is_read(lines_[i].body)) last = i;
    return last;
}

std::optional<size_t> PanelEdit::section_header(std::string_view name) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::optional<std::string_view> header = header_name(lines_[i].body);
        if (header && same_without_case(*header, name)) return i;
    }
    return std::nullopt;
}

std::optional<size_t> PanelEdit::key_line(size_t header, std::string_view key) const {
    for (size_t i = header + 1; i < lines_.size() && !header_name(lines_[i].body); ++i) {
        std::optional<std::string_view> found = line_key(lines_[i].body);
        // The first match is returned, the line the reader takes when a key is given twice.
        if (found && same_without_case(*found, key)) return i;
    }
    return std::nullopt;
}

void PanelEdit::set_key(size_t header, std::string_view key, std::string_view value) {
    // `key` may be a view into one of the lines, as set_window_title passes it, so it is used up
    // before that line's body is replaced.
    std::optional<size_t> at = key_line(header, key);
    if (!at)
        return insert_line(last_window_key_line(header) + 1,
                           {std::string(key) + "=" + std::string(value), file_line_ending()});
    // The value between the blanks after "=" and those before the comment.
    std::string& body = lines_[*at].body;
    size_t start = body.find('=') + 1;
    size_t end = start + comment_start(std::string_view(body).substr(start));
    while (start < end && is_blank(body[start])) ++start;
    while (end > start && is_blank(body[end - 1])) --end;
    // Only the value's own characters change: "size_mm= 640,480 ; main" set to 800,600 becomes
    // "size_mm= 800,600 ; main". From the "=" at 7, `start` moves to 9 and `end` back to 16.
    body.replace(start, end - start, value);
}

// Removes repeats too, because once the first line is gone the next one with that key would count.
// The search starts over after each removal, as the indexes below it have shifted.
void PanelEdit::remove_key(size_t header, std::string_view key) {
    while (std::optional<size_t> at = key_line(header, key)) erase_line(*at);
}

void PanelEdit::insert_line(size_t at, Line line) {
    // The file's last line keeps going without a line ending.
    if (at > 0 && lines_[at - 1].ending.empty()) std::swap(lines_[at - 1].ending, line.ending);
    lines_.insert(lines_.begin() + std::ptrdiff_t(at), std::move(line));
}

void PanelEdit::erase_line(size_t index) {
    // The file's last line keeps going without a line ending.
    if (lines_[index].ending.empty() && index > 0) lines_[index - 1].ending.clear();
    lines_.erase(lines_.begin() + std::ptrdiff_t(index));
}

std::string PanelEdit::file_line_ending() const {
    // The first line that has an ending speaks for the file, even if later ones differ.
    for (const Line& line : lines_)
        if (!line.ending.empty()) return line.ending;
    return "\r\n";  // the simulator's own
}

std::string PanelEdit::add_gauge(std::string_view section, std::string_view name, int32_t x,
                                 int32_t y, PanelSize size, std::string_view parameters) {
    check_field("the gauge name", name, false);
    check_field("the parameter string", parameters, true);
    // A name starting with "!" has no module. A module alone, without "!", is accepted, as the
    // reader accepts it too.
    if (name.empty() || name.front() == '!')
        throw HostError("a gauge line names module!gauge, not '" + std::string(name) + "'");
    check_side("width", size.w);
    check_side("height", size.h);
    PanelConfig now = config();
    const PanelWindow& w = window(now, section);
    // The window's last gauge line, else the file's first, shows how the
    // file writes one; a file without any gets the simulator's own form.
    const PanelGauge* model = w.gauges.empty() ? nullptr : &w.gauges.back();
    for (const PanelWindow& other : now.windows)
        if (!model && !other.gauges.empty()) model = &other.gauges.front();
    std::string head = "gauge00=", ending = file_line_ending(), separator = ", ";
    std::string key_spelling = "gauge00";
    if (model) {
        const Line& line = lines_[size_t(model->line - 1)];
        GaugeLine parts(line.body);
        // Includes the blanks after the "=", so a file that writes "gauge00 = a!b" gets its new
        // lines in the same form.
        head = parts.head + parts.fields[0].before;
        separator = parts.separator();
        key_spelling = model->key;
        if (!line.ending.empty()) ending = line.ending;
    }
    int next = 0;
    // One past the highest number in this window; gaps left by deleted gauges are not filled. The
    // 5 skips the letters of "gauge". A window without gauges starts at 0 even if the model comes
    // from another window.
    for (const PanelGauge& g : w.gauges) next = std::max(next, std::atoi(g.key.c_str() + 5) + 1);
    std::string number = std::to_string(next);
    size_t width = key_spelling.size() - 5;
    // Zeros fill the number up to the model's width: after gauge05 comes "06", after gauge09 "10".
    // A number that is longer already is not cut, so gauge99 is followed by gauge100.
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    std::string key = key_spelling.substr(0, 5) + number;
    head.replace(head.find(key_spelling), key_spelling.size(), key);

    std::string body = head + std::string(name);
    for (int32_t n : {x, y, size.w, size.h}) body += separator + std::to_string(n);
    if (!parameters.empty()) body += separator + std::string(parameters);

    // `w` belongs to the parsed copy, not to lines_, but its line numbers are good for this one
    // insertion only.
    insert_line(last_line_of_section(w) + 1, {body, ending});
    return key;
}

void PanelEdit::delete_gauge(std::string_view section, std::string_view key) {
    PanelConfig now = config();
    // The other gauges keep their numbers, so keys a caller holds for them stay valid.
    erase_line(size_t(gauge(now, section, key).line - 1));
}

std::string PanelEdit::add_window(std::string_view title, PanelSize size, std::string_view ident) {
    // At least 1, where set_window_size takes 0, because a size of 0 marks a window as unused.
    check_window_side("width", size.w, 1);
    check_window_side("height", size.h, 1);
    if (!ident.empty()) check_value("the ident", ident);
    // Checked here although set_window_title checks it again: by then the section has been added,
    // and a bad title would leave it behind half made.
    check_value("the title", title);
    PanelConfig now = config();
    auto taken = [&](std::string_view name) -> const PanelWindow* {
        for (const PanelWindow& w : now.windows)
            if (w.ident && same_without_case(*w.ident, name)) return &w;
        return nullptr;
    };
    if (const PanelWindow* holder = ident.empty() ? nullptr : taken(ident))
        throw HostError("ident " + std::string(ident) + " is [" + holder->section + "]'s already");

    // The last window's section shows how the file spells one.
    const PanelWindow* model = nullptr;
    int number = 0;
    for (const PanelWindow& w : now.windows)
        if (w.kind == PanelWindow::Kind::window) {
            model = &w;
            // Virtual cockpits are left out, as their sections are numbered apart. With Window00
            // and Window03 in the file the new one is 4, written "04".
            number = std::max(number, w.number + 1);
        }
    std::string prefix = model ? model->section.substr(0, 6) : "Window";
    size_t width = model ? std::max<size_t>(model->section.size() - 6, 2) : 2;
    std::string digits = std::to_string(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    std::string section = prefix + digits;

    std::string own_ident(ident);
    if (own_ident.empty() && !model) own_ident = "MAIN_PANEL";
    // An ident given by the caller was found free above and skips the loop. Otherwise numbers are
    // tried from 10000 plus the window's own: window 4 gets 10004, or 10005 if that is taken.
    // MAIN_PANEL is replaced in the same way if a section already has it.
    for (int n = 10000 + number; own_ident.empty() || taken(own_ident); ++n)
        own_ident = std::to_string(n);

    std::string size_mm = std::to_string(size.w) + "," + std::to_string(size.h);
    std::vector<std::string> added = {"[" + section + "]", "size_mm=" + size_mm, "visible=1",
                                      "ident=" + own_ident};
    // An empty line sets the new section apart, unless the file is empty or ends in a blank line
    // already.
    if (!lines_.empty() && !trimmed(lines_.back().body).empty()) added.insert(added.begin(), "");
    for (std::string& body : added)
        insert_line(lines_.size(), {std::move(body), file_line_ending()});
    // Comes last because it parses the text again and must find the new section in it.
    set_window_title(section, title);
    return section;
}

void PanelEdit::set_window_title(std::string_view section, std::string_view title) {
    check_value("the title", title);
    PanelConfig now = config();
    const PanelWindow& w = window(now, section);
    if (w.kind != PanelWindow::Kind::window)
        throw HostError(path_ + ": [" + w.section + "] is a virtual cockpit, which has no title");
    std::string line = w.section + "=" + std::string(title);
    std::optional<size_t> header = section_header("Window Titles");
    if (!header) {
        // Made at the file's start, after a UTF-8 byte order mark.
        std::string mark;
        if (!lines_.empty() && lines_[0].body.starts_with("\xEF\xBB\xBF")) {
            // The mark has to remain the file's first bytes, so it moves from the old first line
            // to the new header.
            mark = lines_[0].body.substr(0, 3);
            lines_[0].body.erase(0, 3);
        }
        std::string ending = file_line_ending();
        lines_.insert(lines_.begin(),
                      {{mark + "[Window Titles]", ending}, {line, ending}, {"", ending}});
        return;
    }
    // The reader takes the first line of each spelling of a key, so of
    // Window5= and Window05= the later.
    std::optional<size_t> counts;
    std::vector<std::string> seen;
    for (size_t i = *header + 1; i < lines_.size() && !header_name(lines_[i].body); ++i) {
        std::optional<std::string_view> key = line_key(lines_[i].body);
        if (!key || std::find(seen.begin(), seen.end(), lowered(*key)) != seen.end()) continue;
        seen.push_back(lowered(*key));
        // With Window5=A, Window05=B and Window5=C the third line is skipped as a repeat of the
        // first, and B's line is the one to change.
        if (title_number(*key) == w.number) counts = i;
    }
    if (!counts) return insert_line(last_key_line(*header) + 1, {line, file_line_ending()});
    // set_key looks the key up again and stops at the same line, since `counts` is the first line
    // with that spelling.
    set_key(*header, *line_key(lines_[*counts].body), title);
}

void write_file_atomically(const std::string& path, std::string_view text) {
    // The temporary file lies beside the target, as rename cannot move a file from one file system
    // to another.
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) throw HostError("cannot write '" + path + "': " + std::strerror(errno));
    auto fail = [&] {
        // The reason is saved first, because close and remove may overwrite errno.
        std::string reason = std::strerror(errno);
        close(fd);
        std::remove(temporary.c_str());
        throw HostError("cannot write '" + path + "': " + reason);
    };
    // mkstemp makes the file for its owner alone; a saved panel is as
    // readable as any file the user writes.
    mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0) fail();
    for (size_t done = 0; done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        // write may be interrupted before it writes anything, which is tried again, or take only
        // part of the text, in which case the loop goes on from `done`.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail();
        done += size_t(n);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on an incomplete file.
    if (fsync(fd) != 0) fail();
    int closed = close(fd);
    // `fail` is not used from here on, since it would close the descriptor a second time. If close
    // failed the rename is not tried, and the old file stays as it was.
    if (closed != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string reason = std::strerror(errno);
        std::remove(temporary.c_str());
        throw HostError("cannot write '" + path + "': " + reason);
    }
}

void PanelEdit::set_window_size(std::string_view section, PanelSize size) {
    check_window_side("width", size.w, 0);
    check_window_side("height", size.h, 0);
    PanelConfig now = config();
    const PanelWindow& w = window(now, section);
    // Windows and virtual cockpit textures keep their size under different keys. A side of 0 is
    // allowed and marks the window as unused.
    set_key(size_t(w.line - 1), w.kind == PanelWindow::Kind::window ? "size_mm" : "pixel_size",
            std::to_string(size.w) + "," + std::to_string(size.h));
}

void PanelEdit::set_window_file(std::string_view section, std::string_view file) {
    check_value("the bitmap's file name", file);
    PanelConfig now = config();
    size_t header = size_t(window(now, section).line - 1);
    // file_1024= wins over file= wherever it is given, so leaving it would hide the new bitmap.
    // The lines removed lie below the header, whose index therefore still holds.
    remove_key(header, "file_1024");
    if (file.empty()) return remove_key(header, "file");
    set_key(header, "file", file);
}

void PanelEdit::set_window_background_color(std::string_view section, std::optional<Rgb> colour) {
    PanelConfig now = config();
    size_t header = size_t(window(now, section).line - 1);
    if (!colour) return remove_key(header, "background_color");
    // to_string takes the byte as an int, so a component is written as a number from 0 to 255, not
    // as a character.
    set_key(header, "background_color",
            std::to_string(colour->r) + "," + std::to_string(colour->g) + "," +
                std::to_string(colour->b));
}
