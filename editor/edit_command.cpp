/*
 * Turns the command line into a serve request with editing on, then serves the live panel with an
 * edit session behind it. The session supplies the panel to show, and the edit routes join
 * session, panel and server once serve_live_panel hands over the last two.
 */
#include "editor/edit_command.h"

#include <optional>

#include "editor/edit_routes.h"
#include "editor/edit_session.h"
#include "host/host_error.h"
#include "serve/serve_request.h"

namespace {

ServeRequest edit_request(int argc, char** argv, const std::optional<std::string>& module) {
    ServeRequest request = read_serve_request("edit", argc, argv, module);
    if (request.print_fgfs_args)
        throw HostError("edit: --print-fgfs-args is serve's: gaugehost serve --flightgear "
                        "--print-fgfs-args");
    request.options.editing = true;
    return request;
}

// The live panel shows the session's text, which a file not made yet
// leaves empty.
int edit(ServeRequest request) {
    EditSession session(request.options.config);
    request.options.panel = session.config();
    // Filled in by the callback, where panel and server first exist; declared after `session`,
    // which the routes refer to, so they are destroyed before it.
    std::optional<EditRoutes> routes;
    return serve_live_panel(request, [&](LivePanel& panel, LiveServer& server) {
        routes.emplace(session, panel, server);
    });
}

int run_edit_command(int argc, char** argv, const std::optional<std::string>& module) {
    return run_subcommand("edit", [&] { return edit_request(argc, argv, module); }, edit,
                          status_bad);
}

}  // namespace

Subcommand edit_subcommand() {
    return {.name = "edit", .usage = edit_usage, .help = edit_help, .run = run_edit_command};
}
