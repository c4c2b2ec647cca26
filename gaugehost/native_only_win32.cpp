// The Windows host is built without the native rings (the panel previewer,
// the FlightGear link, the live panel and its editor): their rows stand in here, with their
// usage and help, for subcommands that answer --help and otherwise say where
// they run.
#include <iostream>
#include <optional>
#include <string>

#include "editor/edit_command.h"
#include "host/exit_status.h"
#include "host/subcommand.h"
#include "panel/panel_command.h"
#include "serve/serve_command.h"
#include "simulator/flightgear_subcommand.h"

namespace {

int native_only(int argc, char** argv, const char* what) {
    for (int i = 0; i < argc; ++i)
        if (asks_for_help(argv[i])) throw HelpAsked{};
    std::cerr << "gaugehost: " << what << "\n";
    return status_bad;
}

int panel_stand_in(int argc, char** argv, const std::optional<std::string>&) {
    return native_only(argc, argv,
                       "panel: the Windows host draws no panels; the native gaugehost does");
}

int flightgear_stand_in(int argc, char** argv, const std::optional<std::string>&) {
    return native_only(argc, argv,
                       "flightgear: the Windows host has no FlightGear link; the native gaugehost has");
}

int serve_stand_in(int argc, char** argv, const std::optional<std::string>&) {
    return native_only(argc, argv,
                       "serve: the Windows host serves no live panel; the native gaugehost does");
}

int edit_stand_in(int argc, char** argv, const std::optional<std::string>&) {
    return native_only(argc, argv,
                       "edit: the Windows host serves no live panel to edit; the native gaugehost does");
}

}  // namespace

Subcommand panel_subcommand() {
    return {.name = "panel", .usage = panel_usage, .help = panel_help, .run = panel_stand_in};
}

Subcommand flightgear_subcommand() {
    return {.name = "flightgear", .usage = flightgear_usage, .help = flightgear_help,
            .run = flightgear_stand_in};
}

Subcommand serve_subcommand() {
    return {.name = "serve", .usage = serve_usage, .help = serve_help, .run = serve_stand_in};
}

Subcommand edit_subcommand() {
    return {.name = "edit", .usage = edit_usage, .help = edit_help, .run = edit_stand_in};
}
