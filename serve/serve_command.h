// `gaugehost serve`: the live panel in the browser, served until Ctrl-C.
#pragma once

#include <optional>
#include <string>

// The words after `serve`; the module from --module before it, if any.
// Returns the exit status: 0 once stopped by SIGINT or SIGTERM, 2 for bad
// arguments or a panel it cannot load.
int run_serve_command(int argc, char** argv, const std::optional<std::string>& module);
