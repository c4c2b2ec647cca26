// `gaugehost flightgear`: the module's gauges flown by a running FlightGear,
// through a script; or the FlightGear options that start it with the link.
#pragma once

#include <optional>
#include <string>

// The words after `flightgear`; the module from --module before it, if any.
// Returns the exit status: 0 done, 1 when the link cannot be had, 2 for bad
// arguments or a script that stopped.
int run_flightgear_command(int argc, char** argv, const std::optional<std::string>& module);
