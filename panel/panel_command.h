// `gaugehost panel`: a panel configuration's window drawn into a PNG file,
// its windows and gauges listed, or its problems checked.
#pragma once

#include <optional>
#include <string>

// The words after `panel`; the module from --module before it, if any.
// Returns the exit status: 0 done, 2 for bad arguments, a panel
// configuration with an error (or, with --strict, a warning) or a scenario
// that stopped; --check returns 1 for a configuration with warnings alone.
int run_panel_command(int argc, char** argv, const std::optional<std::string>& module);
