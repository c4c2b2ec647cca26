// serve's words read and the live panel served, for `gaugehost serve` and
// for a ring that serves the live panel its own way (`gaugehost edit`),
// which adds its routes to the server.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "serve/listen_address.h"
#include "serve/live_panel.h"
#include "serve/live_server.h"

// What serve's words ask for.
struct ServeRequest {
    LiveOptions options;
    ListenAddress listen;
    int port = 0;
    std::optional<std::filesystem::path> fg_root;
    bool print_fgfs_args = false;
};

// The words after the subcommand `command` ("serve"), which names it in
// the messages; the module from --module before it, if any. Raises
// HelpAsked, and HostError for words it cannot take.
ServeRequest read_serve_request(const std::string& command, int argc, char** argv,
                                const std::optional<std::string>& module);

// What a ring adds to the live panel's server before it listens.
using ServeExtension = std::function<void(LivePanel& panel, LiveServer& server)>;

// Loads the live panel, adds the ring's routes, prints the URLs that open
// it and serves until SIGINT or SIGTERM. Returns the status, 0 once
// stopped; raises HostError for a panel it cannot load or an address it
// cannot listen on.
int serve_live_panel(const ServeRequest& request, const ServeExtension& extend = {});
