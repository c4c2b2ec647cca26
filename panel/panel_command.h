// `gaugehost panel`: a panel configuration's window drawn into a PNG file,
// or its windows and gauges listed.
#pragma once

#include <optional>
#include <string>

// The words after `panel`; the module from --module before it, if any.
// Returns the exit status: 0 done, 2 for bad arguments, a panel
// configuration it cannot read or a scenario that stopped.
int run_panel_command(int argc, char** argv, const std::optional<std::string>& module);
