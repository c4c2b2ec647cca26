// `gaugehost flightgear`: the module's gauges flown by a running FlightGear,
// through a script; or the FlightGear options that start it with the link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "simulator/flightgear_link.h"

// The words after `flightgear`; the module from --module before it, if any.
// Returns the exit status: 0 done, 1 when the link cannot be had, 2 for bad
// arguments or a script that stopped.
int run_flightgear_command(int argc, char** argv, const std::optional<std::string>& module);

// A port option's value, 1 to 65535; raises HostError naming the option.
uint16_t flightgear_port(const std::string& option, const std::string& text);

// The FlightGear options that start it with the link on these ports, as one
// shell line, the protocol files beside this executable named from
// FlightGear's Protocol folder (fg_root, else default_fg_root()). Raises
// FlightGearError as fgfs_link_arguments does.
std::string fgfs_arguments_line(const std::optional<std::filesystem::path>& fg_root,
                                FlightGearPorts ports);
