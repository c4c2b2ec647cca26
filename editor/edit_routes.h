// The panel editor's API on the live panel's server: one edit session that
// every page edits, under one lock, so that edits from two pages are made
// in turn; after each, the live panel is loaded again from the text as it
// now reads and every page's socket hears of it. Texts are UTF-8 (the file
// holds code page 1252); errors are answered as the server's own: 400 with
// a message naming the field or the FILE:LINE, 409 for a conflict.
//
//   GET  /api/edit               the edit state: the path, the revision, whether
//                                there is a step to undo or redo and a change
//                                unsaved, each window's section with its title,
//                                kind, number, size, index on /api/panel (null
//                                when unused), bitmap, background colour, ident
//                                and gauge lines, and the problems of the file: the
//                                reader's and those the live panel's last load found
//   POST /api/edit   {"edits": [EDIT, ...]}  the edits (editor/edit_session.h) as
//                                one step: {"made": [...], "state": STATE}; an
//                                edit refused, or after which the panel cannot
//                                load, changes nothing and is answered 400
//   POST /api/edit/undo          {"state": STATE}, 409 when there is no step to undo
//   POST /api/edit/redo          {"state": STATE}, 409 when there is no step to redo
//   GET  /api/edit/diff          {"diff": the unified diff of the file against the
//                                text now, "unsaved"}
//   POST /api/edit/save  {"over_disk"?: bool}  {"saved" (false: nothing changed),
//                                "backup": PATH.bak or null, "state"}; 409 when the
//                                file changed on disk since it was loaded or last
//                                saved, unless "over_disk" is true: the file as it
//                                is on disk is then kept as PATH.bak and saved over
//   GET  /api/edit/palette       {"gauges": [{"gauge", "w", "h", "reads_parameters",
//                                "picture"}, ...]}: the catalogue in its order, w x h
//                                where a gauge line without a size puts it
//   GET  /api/edit/picture?gauge=NAME  the gauge at its own size, a PNG file
//   GET  /api/edit/parameters?gauge=NAME&text=TEXT  {"reads": [...], "warnings":
//                                [...]}: what the gauge reads in the parameter string
//   GET  /api/edit/bitmaps       {"files": [...]}: the .bmp files beside the panel
//                                configuration, by name, sorted
//
// After every change of the edit state (an edit, an undo, a redo, a save)
// every page's socket gets the text message {"edit": {"revision": N}}.
#pragma once

#include <mutex>

#include <nlohmann/json.hpp>

#include "editor/edit_session.h"
#include "serve/live_panel.h"
#include "serve/live_server.h"

class EditRoutes {
public:
    // Adds the routes and the editor's web files (editor/web/) to the
    // server, before it binds. The panel shows the session's configuration
    // and is drawn with `editing` (its palette). All three outlive it.
    EditRoutes(EditSession& session, LivePanel& panel, LiveServer& server);
    EditRoutes(const EditRoutes&) = delete;
    EditRoutes& operator=(const EditRoutes&) = delete;

private:
    nlohmann::json state() const;
    nlohmann::json edit(const nlohmann::json& body);
    nlohmann::json step(bool (EditSession::*move)(), bool (EditSession::*back)(), const char* what);
    nlohmann::json save(const nlohmann::json& body);
    nlohmann::json palette() const;
    RouteAnswer picture(const RouteQuery& query) const;
    nlohmann::json parameters(const RouteQuery& query) const;
    nlohmann::json bitmaps() const;
    const PaletteGauge& palette_gauge(const RouteQuery& query) const;
    void tell_pages(uint64_t revision_before);

    EditSession& session_;
    LivePanel& panel_;
    LiveServer& server_;
    mutable std::mutex lock_;  // the session's
};
