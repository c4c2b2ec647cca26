/*
 * Turns the pages' JSON edits into undoable steps on the text of one panel configuration, and
 * compares and saves that text. A list of edits is made on a copy of the current PanelEdit: each
 * object is wrapped in an Edit that checks its fields, found in the `ops` table, and handed to an
 * op function that calls the PanelEdit. The copy becomes the current state only after the whole
 * list has succeeded and the caller's callback has accepted the result. Undo and redo move whole
 * states between two stacks. The diff and the save both measure against `saved_`, the bytes last
 * known to be on disk.
 */
#include "editor/edit_session.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <utility>

#include "host/host_error.h"
#include "host/render.h"

using nlohmann::json;

namespace {

// The file's bytes, or nothing when there is no file at `path`.
std::optional<std::string> file_bytes(const std::string& path) {
    // The status is asked for with an error code so that a missing file is an answer and not an
    // exception. Only `not_found` counts as missing; another failure, such as a folder that may
    // not be searched, goes on to the read, so that it is not mistaken for a new file.
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (std::filesystem::is_directory(status))
        throw HostError("cannot open panel configuration '" + path + "'");
    return read_panel_text(path);
}

// One edit as the page sends it: its fields read by name, each checked
// for its type, and any field the op does not take refused.
class Edit {
public:
    // `where_` is set before the first check because fail() begins its message with it: index 0
    // reads "edit 1" until the op is known, then "edit 1 (place)". The JSON is held by reference,
    // so the list must outlive this object.
    Edit(const json& edit, size_t index) : edit_(edit) {
        where_ = "edit " + std::to_string(index + 1);
        if (!edit.is_object()) fail("must be an object naming its \"op\"");
        if (!edit.contains("op") || !edit["op"].is_string()) fail("needs an \"op\" text");
        op_ = edit["op"].get<std::string>();
        where_ += " (" + op_ + ")";
    }

    const std::string& op() const { return op_; }

    // Marked noreturn so that the functions that return a reference, such as find_window(), can
    // end in it without a return.
    [[noreturn]] void fail(const std::string& what) const { throw EditError(where_ + ": " + what); }

    // Refuses a field outside `fields` (and "op").
    void takes(std::initializer_list<std::string_view> fields) const {
        for (const auto& [name, value] : edit_.items())
            if (name != "op" && std::find(fields.begin(), fields.end(), name) == fields.end())
                fail("no field \"" + name + "\" in this op");
    }

    bool has(const char* name) const { return edit_.contains(name); }

    // A text in code page 1252, as the file holds it.
    std::string text(const char* name) const {
        // The page's text is converted here, once, so the op functions compare and write bytes as
        // the file holds them. A character with no place in the code page raises HostError, which
        // is raised again as an EditError naming the field.
        const json& value = required(name);
        if (!value.is_string()) fail("\"" + std::string(name) + "\" must be a text");
        try {
            return cp1252_from_utf8(value.get<std::string>());
        } catch (const HostError& e) {
            fail("\"" + std::string(name) + "\": " + e.what());
        }
    }

    // Absent means left out; a field sent as null is present, so it goes on to text() and is
    // refused there. The same holds for the optional numbers.
    std::optional<std::string> optional_text(const char* name) const {
        if (!has(name)) return std::nullopt;
        return text(name);
    }

    int32_t whole_number(const char* name) const { return number_of(name, required(name)); }

    std::optional<int32_t> optional_whole_number(const char* name) const {
        if (!has(name)) return std::nullopt;
        return whole_number(name);
    }

    // [R, G, B], each 0 to 255, or null for none.
    std::optional<Rgb> colour(const char* name) const {
        const json& value = required(name);
        if (value.is_null()) return std::nullopt;
        // refuse() leaves by the exception that fail() throws, so the lines after each call run
        // only on a value that passed.
        auto refuse = [&] {
            fail("\"" + std::string(name) + "\" must be [R, G, B], each 0 to 255, or null, not " +
                 value.dump());
        };
        if (!value.is_array() || value.size() != 3) refuse();
        auto part = [&](const json& p) {
            // The type is tested before the value is taken: 12.0 is a float to the JSON library
            // and is refused, while 12 passes.
            if (!p.is_number_integer() || p.get<int64_t>() < 0 || p.get<int64_t>() > 255) refuse();
            return uint8_t(p.get<int64_t>());
        };
        return Rgb{part(value[0]), part(value[1]), part(value[2])};
    }

private:
    const json& required(const char* name) const {
        if (!has(name)) fail("needs \"" + std::string(name) + "\"");
        // Indexing a const JSON object by a name it lacks is undefined in this library, so the
        // presence test above has to come first.
        return edit_[name];
    }

    int32_t number_of(const char* name, const json& value) const {
        if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN ||
            value.get<int64_t>() > INT32_MAX)
            fail("\"" + std::string(name) + "\" must be a whole number of pixels, not " +
                 value.dump());
        return int32_t(value.get<int64_t>());
    }

    const json& edit_;
    std::string where_, op_;
};

// The result points into `config`, so the caller must keep that configuration in a variable for as
// long as it uses the window; place() and window() hold theirs in `now`.
const PanelWindow& find_window(const Edit& edit, const PanelConfig& config,
                               std::string_view section) {
    for (const PanelWindow& w : config.windows)
        if (same_without_case(w.section, section)) return w;
    edit.fail("no window [" + std::string(section) + "]");
}

// An unknown section is reported before an unknown key. Like the window, the gauge returned
// belongs to `config`.
const PanelGauge& find_gauge(const Edit& edit, const PanelConfig& config, std::string_view section,
                             std::string_view key) {
    const PanelWindow& w = find_window(edit, config, section);
    for (const PanelGauge& g : w.gauges)
        if (same_without_case(g.key, key)) return g;
    edit.fail("[" + w.section + "] has no gauge line " + std::string(key));
}

// A width and height of which one may be left out: the other is kept.
PanelSize size_of(const Edit& edit, std::optional<int32_t> w, std::optional<int32_t> h,
                  std::optional<int32_t> old_w, std::optional<int32_t> old_h, const char* what) {
    // With an old size of 60 x 40, a lone "w" of 80 gives 80 x 40. With no old size a lone "w"
    // leaves the height unknown, and the edit is refused.
    if (!w) w = old_w;
    if (!h) h = old_h;
    if (!w || !h) edit.fail(std::string("needs both \"w\" and \"h\": ") + what);
    return {*w, *h};
}

// How the file names this module in its gauge lines ("Tarvane",
// "tarvane.gau"), the module's own name in a file without any.
std::string module_spelling(const PanelConfig& config) {
    // The first gauge line that names this module decides, so a line added later is spelled like
    // those already there.
    for (const PanelWindow& w : config.windows)
        for (const PanelGauge& g : w.gauges)
            if (names_this_module(g.module)) return g.module;
    return "Tarvane";
}

// Moves first, then sizes. `now` is a copy taken before either, so `gauge` goes on giving the old
// values after the move: a gauge at 10, 20 sent only "x": 50 goes to 50, 20, and its old width or
// height can still fill in a missing one.
json place(const Edit& edit, PanelEdit& file) {
    edit.takes({"section", "key", "x", "y", "w", "h"});
    std::string section = edit.text("section"), key = edit.text("key");
    std::optional<int32_t> x = edit.optional_whole_number("x"), y = edit.optional_whole_number("y");
    std::optional<int32_t> w = edit.optional_whole_number("w"), h = edit.optional_whole_number("h");
    if (!x && !y && !w && !h) edit.fail("needs \"x\", \"y\", \"w\" or \"h\"");
    PanelConfig now = file.config();
    const PanelGauge& gauge = find_gauge(edit, now, section, key);
    if (x || y) file.move_gauge(section, key, x.value_or(gauge.x), y.value_or(gauge.y));
    if (w || h) {
        PanelSize size = size_of(edit, w, h, gauge.w, gauge.h, "the gauge line gives no size");
        file.resize_gauge(section, key, size.w, size.h);
    }
    // A null tells the page that this op made nothing with a name; add() and add_window() return
    // the new key or section instead.
    return nullptr;
}

json parameters(const Edit& edit, PanelEdit& file) {
    edit.takes({"section", "key", "parameters"});
    file.set_parameters(edit.text("section"), edit.text("key"), edit.text("parameters"));
    return nullptr;
}

json add(const Edit& edit, PanelEdit& file) {
    edit.takes({"section", "gauge", "x", "y", "w", "h", "parameters"});
    std::string gauge = edit.text("gauge");
    // The '!' stands between module and gauge in the name built below, so a gauge text holding one
    // would name some other module or split in the wrong place.
    if (gauge.empty() || gauge.find('!') != std::string::npos)
        edit.fail("\"gauge\" names one of this module's gauges, not '" + gauge + "'");
    std::string name = module_spelling(file.config()) + "!" + gauge;
    return file.add_gauge(edit.text("section"), name, edit.whole_number("x"),
                          edit.whole_number("y"), {edit.whole_number("w"), edit.whole_number("h")},
                          edit.optional_text("parameters").value_or(""));
}

json delete_gauge(const Edit& edit, PanelEdit& file) {
    edit.takes({"section", "key"});
    file.delete_gauge(edit.text("section"), edit.text("key"));
    return nullptr;
}

json add_window(const Edit& edit, PanelEdit& file) {
    edit.takes({"title", "w", "h", "ident"});
    return file.add_window(edit.text("title"), {edit.whole_number("w"), edit.whole_number("h")},
                           edit.optional_text("ident").value_or(""));
}

// Each field sent is one call on the file, made in a fixed order whatever their order in the JSON.
// A later one that fails leaves the earlier ones made in `file`, which does no harm because
// apply() then drops its copy.
json window(const Edit& edit, PanelEdit& file) {
    edit.takes({"section", "title", "w", "h", "file", "background_color"});
    std::string section = edit.text("section");
    PanelConfig now = file.config();
    const PanelWindow& w = find_window(edit, now, section);
    if (!edit.has("title") && !edit.has("w") && !edit.has("h") && !edit.has("file") &&
        !edit.has("background_color"))
        edit.fail("needs \"title\", \"w\", \"h\", \"file\" or \"background_color\"");
    // This tests whether the field was sent, not whether it is empty, so an empty title or file
    // name still reaches the setter.
    if (std::optional<std::string> title = edit.optional_text("title"))
        file.set_window_title(section, *title);
    std::optional<int32_t> width = edit.optional_whole_number("w"),
                           height = edit.optional_whole_number("h");
    if (width || height) {
        // The size to keep comes from the field that matches the kind of window: size_mm for an
        // ordinary window, the pixel size for the others.
        const std::optional<PanelExtent>& old =
            w.kind == PanelWindow::Kind::window ? w.size_mm : w.pixel_size;
        std::optional<int32_t> old_w, old_h;
        if (old) old_w = old->w, old_h = old->h;
        PanelSize size =
            size_of(edit, width, height, old_w, old_h, "the window gives no such size");
        file.set_window_size(section, size);
    }
    if (std::optional<std::string> bitmap = edit.optional_text("file"))
        file.set_window_file(section, *bitmap);
    // Presence is asked separately because colour() returns nothing for a null, and that null is
    // itself a request: no background colour.
    if (edit.has("background_color"))
        file.set_window_background_color(section, edit.colour("background_color"));
    return nullptr;
}

using Op = json (*)(const Edit&, PanelEdit&);

// An op is found here by its exact name. The message in apply() for an unknown op lists the names
// by hand, so a new entry must be added there too.
constexpr std::pair<std::string_view, Op> ops[] = {
    {"place", place},         {"parameters", parameters}, {"add", add},
    {"delete", delete_gauge}, {"add_window", add_window}, {"window", window},
};

std::vector<std::string> errors_of(const PanelConfig& config) {
    std::vector<std::string> errors;
    for (const PanelProblem& problem : config.problems)
        if (problem.kind == PanelProblem::Kind::error) errors.push_back(problem.what);
    return errors;
}

// An error the reader finds now that it did not find before the edits (a
// file loaded with errors stays editable).
std::optional<PanelProblem> new_error(const PanelConfig& config, std::vector<std::string> before) {
    // Errors are matched by message, each old one used up by one match: with one "A" before and
    // two now, the second is new. `before` is a copy, so the caller's list stays whole for the
    // next check.
    for (const PanelProblem& problem : config.problems) {
        if (problem.kind != PanelProblem::Kind::error) continue;
        auto old = std::find(before.begin(), before.end(), problem.what);
        if (old == before.end()) return problem;
        before.erase(old);
    }
    return std::nullopt;
}

// --- The unified diff ---------------------------------------------------------

struct DiffLine {
    // `line` points into the vectors of lines given to edit_script(), which must outlive the
    // script.
    char mark;      // ' ', '-' or '+'
    size_t old_at;  // the line's number in the old text (the next one's for '+')
    size_t new_at;  // the same in the new text (the next one's for '-')
    const std::string* line;
};

// Each line with its ending, so that a line that only gains one differs.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    // "a\nb" gives "a\n" and "b"; an empty text gives no lines at all.
    while (!text.empty()) {
        size_t end = text.find('\n');
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

// The shortest edit script between the two (Myers' algorithm), in order.
std::vector<DiffLine> edit_script(const std::vector<std::string>& a,
                                  const std::vector<std::string>& b) {
    // The offset keeps the lowest index, diagonal -(n+m) less one, at 0, and the highest, one
    // above n+m, at the last element, so the neighbours read below need no bounds test.
    const long n = long(a.size()), m = long(b.size()), offset = n + m + 1;
    // v[offset + k]: how far along `a` the furthest path on diagonal k
    // (x - y) reaches; trace[d] keeps diagonals -d-1 to d+1 as they stood
    // before round d.
    std::vector<long> v(size_t(2 * offset + 1), 0);
    std::vector<std::vector<long>> trace;
    auto at = [](const std::vector<long>& kept, long d, long k) { return kept[size_t(k + d + 1)]; };
    // Down is a line of `b` inserted, right a line of `a` deleted. The search and the walk back
    // both decide by this rule and must agree, or the walk would follow a path never taken. Equal
    // neighbours go right.
    auto goes_down = [](long d, long k, long left, long right) {
        return k == -d || (k != d && left < right);
    };
    for (long d = 0; d <= n + m; ++d) {
        trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
        bool done = false;
        // Round d reaches only every second diagonal, and reads the ones between, which round d-1
        // left, so one array can be updated in place. For lines A, B against A, C: round 0 matches
        // A, round 1 tries one change, round 2 ends at the corner with B deleted and C inserted.
        for (long k = -d; k <= d && !done; k += 2) {
            long left = v[size_t(offset + k - 1)], right = v[size_t(offset + k + 1)];
            long x = goes_down(d, k, left, right) ? right : left + 1;
            long y = x - k;
            while (x < n && y < m && a[size_t(x)] == b[size_t(y)]) ++x, ++y;
            v[size_t(offset + k)] = x;
            done = x >= n && y >= m;
        }
        if (done) break;
    }
    std::vector<DiffLine> script;
    long x = n, y = m;
    // Walks from the end back to the start, using each round's kept values to find where its
    // single change came from. The matched lines follow that change in the text, so going
    // backwards they are put down first.
    for (long d = long(trace.size()) - 1; d >= 0; --d) {
        const std::vector<long>& before = trace[size_t(d)];
        long k = x - y;
        bool down = goes_down(d, k, at(before, d, k - 1), at(before, d, k + 1));
        long previous_k = down ? k + 1 : k - 1;
        long previous_x = d == 0 ? 0 : at(before, d, previous_k);
        long previous_y = previous_x - previous_k;
        while (x > previous_x && y > previous_y) {
            --x, --y;
            script.push_back({' ', size_t(x), size_t(y), &a[size_t(x)]});
        }
        // Round 0 has matches but no change before them; what led to it is made up, so nothing is
        // written for it.
        if (d == 0) break;
        if (down)
            script.push_back({'+', size_t(x), size_t(y - 1), &b[size_t(y - 1)]});
        else
            script.push_back({'-', size_t(x - 1), size_t(y), &a[size_t(x - 1)]});
        x = previous_x, y = previous_y;
    }
    std::reverse(script.begin(), script.end());
    return script;
}

// "-START,COUNT" as diff writes it: the count left out when 1, the start
// the line before when the count is 0.
std::string range(size_t first, size_t count) {
    // Five lines further on: first 4 and count 3 give "5,3", count 1 gives "5", and count 0 gives
    // "4,0". An empty old text gives "0,0".
    std::string start = std::to_string(count == 0 ? first : first + 1);
    return count == 1 ? start : start + "," + std::to_string(count);
}

std::string hunk(const std::vector<DiffLine>& script, size_t from, size_t to) {
    size_t old_count = 0, new_count = 0;
    std::string body;
    for (size_t i = from; i < to; ++i) {
        const DiffLine& line = script[i];
        old_count += line.mark != '+';
        new_count += line.mark != '-';
        std::string_view text = *line.line;
        bool ended = text.ends_with('\n');
        // The ending is left out of the printed line, so a line that differs only in its ending
        // appears as a '-' and a '+' with the same words.
        if (ended) text.remove_suffix(text.ends_with("\r\n") ? 2 : 1);
        body += line.mark + utf8_from_cp1252(text) + "\n";
        if (!ended) body += "\\ No newline at end of file\n";
    }
    const DiffLine& first = script[from];
    return "@@ -" + range(first.old_at, old_count) + " +" + range(first.new_at, new_count) +
           " @@\n" + body;
}

std::string unified_diff(const std::string& path, std::string_view old_text,
                         std::string_view new_text) {
    constexpr size_t context = 3;
    std::vector<std::string> a = lines_of(old_text), b = lines_of(new_text);
    std::vector<DiffLine> script = edit_script(a, b);
    std::string out;
    for (size_t i = 0; i < script.size();) {
        if (script[i].mark == ' ') {
            ++i;
            continue;
        }
        // Changes seven or more unchanged lines apart get separate hunks; as each takes three
        // lines of context, no line is printed in both.
        size_t from = i > context ? i - context : 0, to = i;
        // A hunk runs on while two changes stand at most twice the context apart.
        for (size_t unchanged = 0; to < script.size() && unchanged <= 2 * context; ++to)
            unchanged = script[to].mark == ' ' ? unchanged + 1 : 0;
        while (to > i && script[to - 1].mark == ' ') --to;
        // The search resumes at the end of the changes, not of the context, whose lines are
        // unchanged and are simply passed over.
        i = to;
        to = std::min(to + context, script.size());
        if (out.empty()) out = "--- " + path + " (saved)\n+++ " + path + " (edited)\n";
        out += hunk(script, from, to);
    }
    return out;
}

}  // namespace

// `edit_` starts on an empty text only because the file is read in the body. A missing file and an
// empty one both leave `saved_` empty; `existed_` tells them apart for save().
EditSession::EditSession(std::string path)
    : path_(std::move(path)), edit_(std::string_view(), path_) {
    std::optional<std::string> bytes = file_bytes(path_);
    existed_ = bytes.has_value();
    saved_ = bytes.value_or("");
    edit_ = PanelEdit(saved_, path_);
}

json EditSession::apply(const json& edits,
                        const std::function<void(const PanelConfig&)>& taken) {
    if (!edits.is_array())
        throw EditError("the edits must be a list of edits, not " + edits.dump());
    PanelEdit edited = edit_;
    // Taken before the first edit, so every check in the loop is against the file as it was when
    // the list arrived.
    std::vector<std::string> errors = errors_of(edited.config());
    json made = json::array();
    for (size_t i = 0; i < edits.size(); ++i) {
        Edit edit(edits[i], i);
        auto op = std::find_if(std::begin(ops), std::end(ops),
                               [&](const auto& o) { return o.first == edit.op(); });
        if (op == std::end(ops))
            edit.fail("no such op; the ops are place, parameters, add, delete, add_window and "
                      "window");
        // EditError is not a HostError, so refusals from the op itself pass through with their own
        // wording; those of the PanelEdit gain the number and name of the edit.
        try {
            made.push_back(op->second(edit, edited));
        } catch (const HostError& e) {
            edit.fail(e.what());
        }
        // Checked after each edit and not once at the end, so that the message names the edit that
        // broke the file.
        if (std::optional<PanelProblem> error = new_error(edited.config(), errors))
            edit.fail("the file would no longer read: " + problem_text(path_, *error));
    }
    // Edits that leave the same text, such as a move there and back, make no step: the callback is
    // not called and redo is kept.
    if (edited.text() == edit_.text()) return made;
    // Must stand before the exchange: an exception from here leaves the state, both stacks and the
    // revision untouched.
    if (taken) taken(edited.config());
    done_.push_back(std::exchange(edit_, std::move(edited)));
    redone_.clear();
    ++revision_;
    return made;
}

bool EditSession::undo() {
    return step(done_, redone_);
}

bool EditSession::redo() {
    return step(redone_, done_);
}

bool EditSession::step(std::vector<PanelEdit>& from, std::vector<PanelEdit>& to) {
    if (from.empty()) return false;
    // With A in `from` and B current, A becomes current and B goes onto `to`; calling it with the
    // stacks swapped brings B back.
    to.push_back(std::exchange(edit_, std::move(from.back())));
    from.pop_back();
    ++revision_;
    return true;
}

PanelConfig EditSession::config() const {
    return edit_.config();
}

std::string EditSession::text() const {
    return edit_.text();
}

std::string EditSession::diff() const {
    return unified_diff(path_, saved_, text());
}

bool EditSession::save(ChangedOnDisk changed) {
    std::string now = text();
    // Compared before the disk is looked at, so nothing to write means no conflict either. A new
    // session whose text is still empty makes no file.
    if (now == saved_) return false;
    std::optional<std::string> on_disk = file_bytes(path_);
    bool changed_on_disk = on_disk.has_value() != existed_ || (on_disk && *on_disk != saved_);
    if (changed_on_disk && changed == ChangedOnDisk::refuse) {
        // Reached only on a difference, so a file now absent must have existed before.
        const char* what = !on_disk ? " was removed" : existed_ ? " was changed" : " was made";
        throw EditConflict(path_ + what + " on disk since it was " +
                           (saved_once_ ? "last saved" : "loaded") + ": not saved over it");
    }
    // Cleared first, so that backup() does not go on naming an older save's copy when there is no
    // file to keep.
    backup_.reset();
    if (on_disk) {
        write_file_atomically(path_ + ".bak", *on_disk);
        backup_ = path_ + ".bak";
    }
    // The backup comes first: if it cannot be written, the exception leaves the file as it was.
    // The fields below change only after this write, so a failed save still counts as unsaved and
    // can be tried again.
    write_file_atomically(path_, now);
    saved_ = std::move(now);
    existed_ = true;
    saved_once_ = true;
    // The text is the same, but whether it is unsaved is not. The undo steps stay, so an undo
    // after a save makes the session unsaved again.
    ++revision_;
    return true;
}
