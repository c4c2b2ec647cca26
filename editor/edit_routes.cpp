/*
 * Gives the live panel's server the HTTP routes through which pages edit one panel configuration.
 * An edit goes from the JSON body to the session, from there as a new configuration to the live
 * panel, and the whole edit state comes back as the answer, while tell_pages announces a changed
 * revision to the pages. One lock is held through each edit, undo, redo and save, so the text and
 * revision in an answer belong together. Titles, gauge names and parameter strings are converted
 * between code page 1252 and UTF-8 here. The palette, picture, parameter and bitmap routes only
 * read and take no lock.
 */
#include "editor/edit_routes.h"


#include <algorithm>
#include <filesystem>

#include "editor/editor_web_files.h"
#include "editor/parameter_reading.h"
#include "host/host_error.h"
#include "host/render.h"

using nlohmann::json;

namespace {

// A value absent from the file becomes null, which a page can tell from one that is present but
// empty.
json text_or_null(const std::optional<std::string>& text) {
    return text ? json(utf8_from_cp1252(*text)) : json(nullptr);
}

json number_or_null(const std::optional<int32_t>& number) {
    return number ? json(*number) : json(nullptr);
}

const char* problem_kind(PanelProblem::Kind kind) {
    switch (kind) {
        case PanelProblem::Kind::note: return "note";
        case PanelProblem::Kind::warning: return "warning";
        case PanelProblem::Kind::error: return "error";
    }
    return "error";
}

json gauge_state(const PanelGauge& line) {
    return {{"key", line.key},
            {"line", line.line},
            {"module", utf8_from_cp1252(line.module)},
            {"gauge", utf8_from_cp1252(line.gauge)},
            {"ours", names_this_module(line.module)},
            {"x", line.x},
            {"y", line.y},
            {"w", number_or_null(line.w)},
            {"h", number_or_null(line.h)},
            {"parameters", text_or_null(line.parameters)}};
}

// The window's index on /api/panel, or none for a window the live panel
// does not show (an unused one).
const json* shown_window(const json& description, const std::string& section) {
    // Section names match whatever their case. The pointer returned points into `description`,
    // which must outlive it.
    for (const json& shown : description["windows"])
        if (same_without_case(shown["section"].get<std::string>(), section))
            return &shown;
    return nullptr;
}

// Its size in pixels as the live panel shows it, else as its size_mm= (or
// a texture's pixel_size=) gives it, else unknown.
void window_size(json& state, const PanelWindow& window, const json* shown) {
    // Null stands for unknown and remains when the window is neither shown nor given a size.
    state["w"] = state["h"] = nullptr;
    // pixel_size counts only for a vcockpit window that has one; a plain window with both still
    // goes by size_mm.
    const std::optional<PanelExtent>& extent =
        window.kind == PanelWindow::Kind::vcockpit && window.pixel_size ? window.pixel_size
                                                                        : window.size_mm;
    if (shown) {
        state["w"] = (*shown)["width"];
        state["h"] = (*shown)["height"];
    } else if (extent) {
        state["w"] = extent->w;
        state["h"] = number_or_null(extent->h);
    }
}

json window_state(const PanelWindow& window, const json& description) {
    json gauges = json::array();
    for (const PanelGauge& line : window.gauges) gauges.push_back(gauge_state(line));
    const json* shown = shown_window(description, window.section);
    json state = {{"section", window.section},
                  {"title", text_or_null(window.title)},
                  {"kind", window.kind == PanelWindow::Kind::window ? "window" : "vcockpit"},
                  {"number", window.number},
                  {"window", shown ? (*shown)["index"] : json(nullptr)},
                  {"file", text_or_null(window.background_file())},
                  {"ident", text_or_null(window.ident)},
                  {"gauges", gauges}};
    window_size(state, window, shown);
    const std::optional<Rgb>& colour = window.background_color;
    state["background_color"] = colour ? json::array({colour->r, colour->g, colour->b}) : json(nullptr);
    return state;
}

// A query's text, UTF-8 as a page sends it, in the code page the file holds.
std::string cp1252_parameter(const std::string& name, const std::string& text) {
    // A character that code page 1252 lacks is a fault of the request, so the error becomes a
    // RequestError that names the parameter.
    try {
        return cp1252_from_utf8(text);
    } catch (const HostError& error) {
        throw RequestError(name + ": " + error.what());
    }
}

// A parameter sent empty counts as present. The reference points into `query` and lasts no longer
// than it.
const std::string& required(const RouteQuery& query, const std::string& name) {
    auto found = query.find(name);
    if (found == query.end()) throw RequestError("missing parameter '" + name + "'");
    return found->second;
}

}  // namespace

// The handlers capture `this`, so this object has to stay alive and in place for as long as the
// server may call them.
EditRoutes::EditRoutes(EditSession& session, LivePanel& panel, LiveServer& server)
    : session_(session), panel_(panel), server_(server) {
    server.add_web_files(editor_web_files());
    server.add_get("/api/edit", {}, [this](const RouteQuery&) {
        std::lock_guard lock(lock_);
        return json_answer(state());
    });
    server.add_post("/api/edit", [this](const json& body) { return edit(body); });
    server.add_post("/api/edit/undo", [this](const json& body) {
        if (!body.empty()) throw RequestError("/api/edit/undo takes no fields");
        return step(&EditSession::undo, &EditSession::redo, "undo");
    });
    server.add_post("/api/edit/redo", [this](const json& body) {
        if (!body.empty()) throw RequestError("/api/edit/redo takes no fields");
        return step(&EditSession::redo, &EditSession::undo, "redo");
    });
    server.add_get("/api/edit/diff", {}, [this](const RouteQuery&) {
        std::lock_guard lock(lock_);
        return json_answer({{"diff", session_.diff()}, {"unsaved", session_.unsaved()}});
    });
    server.add_post("/api/edit/save", [this](const json& body) { return save(body); });
    server.add_get("/api/edit/palette", {}, [this](const RouteQuery&) {
        return json_answer(palette());
    });
    server.add_get("/api/edit/picture", {"gauge"},
                   [this](const RouteQuery& query) { return picture(query); });
    server.add_get("/api/edit/parameters", {"gauge", "text"}, [this](const RouteQuery& query) {
        return json_answer(parameters(query));
    });
    server.add_get("/api/edit/bitmaps", {}, [this](const RouteQuery&) {
        return json_answer(bitmaps());
    });
}

// Under the lock.
json EditRoutes::state() const {
    // edit and step reload the panel before they release the lock, so the session's configuration
    // and the panel's description read here are of the same text.
    PanelConfig config = session_.config();
    json description = panel_.description();
    json windows = json::array();
    for (const PanelWindow& window : config.windows) windows.push_back(window_state(window, description));
    // The live panel's load finds the reader's problems again among its own.
    std::vector<PanelProblem> found = config.problems;
    // A problem that both loads report is listed once: those equal to an entry already in `found`
    // are skipped, the panel's own are added.
    for (const PanelProblem& problem : panel_.load_problems())
        if (std::find(found.begin(), found.end(), problem) == found.end()) found.push_back(problem);
    sort_by_line(found);
    json problems = json::array();
    for (const PanelProblem& problem : found)
        problems.push_back({{"kind", problem_kind(problem.kind)},
                            {"line", problem.line},
                            {"what", utf8_from_cp1252(problem.what)}});
    return {{"path", session_.path()},
            {"revision", session_.revision()},
            {"can_undo", session_.can_undo()},
            {"can_redo", session_.can_redo()},
            {"unsaved", session_.unsaved()},
            {"windows", windows},
            {"problems", problems}};
}

// The step is made once the live panel has loaded the text it leaves: an
// edit after which it cannot leaves the session as it was, the steps to
// redo among them.
json EditRoutes::edit(const json& body) {
    for (const auto& [name, value] : body.items())
        if (name != "edits") throw RequestError("unknown field '" + name + "'");
    if (!body.contains("edits")) throw RequestError("missing field 'edits'");
    const json& edits = body["edits"];
    if (!edits.is_array() || edits.empty())
        throw RequestError("field 'edits' takes a list of one edit or more, not " + edits.dump());
    std::lock_guard lock(lock_);
    uint64_t revision = session_.revision();
    json made;
    try {
        // apply calls back with the edited configuration; if reload throws, the exception leaves
        // apply before the step is made, and the handlers below turn it into a refused request.
        made = session_.apply(edits, [this](const PanelConfig& config) { panel_.reload(config); });
    } catch (const EditError& refused) {
        throw RequestError(refused.what());
    } catch (const HostError& failed) {
        // An EditError is the session refusing the edit and keeps its own words; here the edit was
        // accepted but the load failed, so the message says which.
        throw RequestError(std::string("the panel cannot load after that edit: ") + failed.what());
    }
    tell_pages(revision);
    return {{"made", made}, {"state", state()}};
}

// An undo or redo, `back` its opposite, which is made again when the
// panel cannot load the text it leaves (a bitmap gone from the disk since).
json EditRoutes::step(bool (EditSession::*move)(), bool (EditSession::*back)(), const char* what) {
    std::lock_guard lock(lock_);
    uint64_t revision = session_.revision();
    // Unlike in edit, the session moves first and the panel follows, so a failed load has to be
    // reversed below. False means there was no step to take, and the panel is not reloaded.
    if (!(session_.*move)()) throw ConflictError(std::string("there is nothing to ") + what);
    try {
        panel_.reload(session_.config());
    } catch (const HostError& failed) {
        (session_.*back)();
        // Brings the panel back to the text it had before the move. The two moves may have left
        // another revision number although the text is the same again, so tell_pages runs before
        // the request is refused.
        panel_.reload(session_.config());
        tell_pages(revision);
        throw RequestError(std::string("cannot ") + what + ": the panel cannot load: " + failed.what());
    }
    tell_pages(revision);
    return {{"state", state()}};
}

json EditRoutes::save(const json& body) {
    for (const auto& [name, value] : body.items())
        if (name != "over_disk") throw RequestError("unknown field '" + name + "'");
    // A body without the field means false, which refuses to write over a file changed on disk.
    const json over_disk = body.value("over_disk", json(false));
    // Only a JSON boolean passes: 1 or "true" is refused, not converted.
    if (!over_disk.is_boolean())
        throw RequestError("field 'over_disk' takes true or false, not " + over_disk.dump());
    std::lock_guard lock(lock_);
    uint64_t revision = session_.revision();
    bool saved = false;
    try {
        saved = session_.save(over_disk.get<bool>() ? EditSession::ChangedOnDisk::save_over
                                                    : EditSession::ChangedOnDisk::refuse);
    } catch (const EditConflict& conflict) {
        // Reported as a conflict, not a bad request: the same save sent again with over_disk true
        // takes the save_over way.
        throw ConflictError(conflict.what());
    }
    tell_pages(revision);
    // The backup is named only if this save returned true; otherwise the answer holds saved false
    // and backup null, and is still no error.
    const std::optional<std::string>& backup = session_.backup();
    return {{"saved", saved},
            {"backup", saved && backup ? json(*backup) : json(nullptr)},
            {"state", state()}};
}

json EditRoutes::palette() const {
    json gauges = json::array();
    // A gauge without a picture gets null instead of an address, as picture() would refuse that
    // address.
    for (const PaletteGauge& gauge : panel_.palette())
        gauges.push_back(
            {{"gauge", gauge.gauge},
             {"w", number_or_null(gauge.w)},
             {"h", number_or_null(gauge.h)},
             {"reads_parameters", reads_parameters(gauge.gauge)},
             {"picture", gauge.png.empty() ? json(nullptr)
                                           : json("/api/edit/picture?gauge=" + gauge.gauge)}});
    return {{"gauges", gauges}};
}

const PaletteGauge& EditRoutes::palette_gauge(const RouteQuery& query) const {
    const std::string& name = required(query, "gauge");
    for (const PaletteGauge& gauge : panel_.palette())
        if (gauge.gauge == name) return gauge;
    throw RequestError("gauge: no gauge '" + name + "' in this module's catalogue");
}

RouteAnswer EditRoutes::picture(const RouteQuery& query) const {
    const PaletteGauge& gauge = palette_gauge(query);
    if (gauge.png.empty()) throw RequestError("gauge: " + gauge.gauge + " has no picture of its own");
    return {"image/png", gauge.png};
}

json EditRoutes::parameters(const RouteQuery& query) const {
    const PaletteGauge& gauge = palette_gauge(query);
    // The text is converted first, so read_parameters gets the bytes the panel file would hold,
    // not UTF-8.
    ParameterReading reading =
        read_parameters(gauge.gauge, cp1252_parameter("text", required(query, "text")));
    return {{"reads", reading.reads}, {"warnings", reading.warnings}};
}

// A file's name as the page shows it and a window's file= takes it.
json EditRoutes::bitmaps() const {
    // "panels/PANEL.cfg" gives "panels"; a bare "PANEL.cfg" has no parent, and the empty path is
    // replaced by "." below.
    std::filesystem::path folder = std::filesystem::path(session_.path()).parent_path();
    std::error_code error;
    // Given an error code, the constructor does not throw for a folder that cannot be opened: the
    // page gets an empty list.
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    std::vector<std::string> files;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        // "A.BMP" counts as well as "a.bmp"; a folder with such a name does not, and subfolders
        // are not entered.
        std::string extension = entries->path().extension().string();
        if (entries->is_regular_file(error) && same_without_case(extension, ".bmp"))
            files.push_back(entries->path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted, by byte: "B.bmp" comes before
    // "a.bmp".
    std::sort(files.begin(), files.end());
    return {{"files", files}};
}

// Every page hears of a change of the edit state, the page that made it
// among them.
void EditRoutes::tell_pages(uint64_t revision_before) {
    if (session_.revision() == revision_before) return;
    // Just the revision is sent; the state itself comes from GET /api/edit.
    server_.send_to_pages(json{{"edit", {{"revision", session_.revision()}}}}.dump());
}
