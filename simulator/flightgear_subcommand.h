// `gaugehost flightgear`: the module's gauges flown by a running FlightGear,
// through a script; or the FlightGear options that start it with the link.
// Its usage and help are read by both hosts' --help; the Windows host has
// no link to run it and stands in for its row.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "host/subcommand.h"
#include "simulator/flightgear_link.h"

inline constexpr const char* flightgear_usage =
    "gaugehost [--module PATH] flightgear SCRIPT [--fg-out PORT] [--fg-in PORT]\n"
    "gaugehost flightgear --print-fgfs-args [--fg-out PORT] [--fg-in PORT] [--fg-root DIR]\n";

inline constexpr const char* flightgear_help =
    "flightgear (native build) runs SCRIPT against the module while a running\n"
    "FlightGear flies it: its stream (UDP on 127.0.0.1, --fg-out, default 5500)\n"
    "feeds the tokens before every update and every line, the key events it\n"
    "takes go back to it as property changes (--fg-in, default 5501); 'wait S'\n"
    "lets S seconds of real time pass, and the query 'flightgear' answers\n"
    "whether the link is live and the packets taken and dropped.\n"
    "--print-fgfs-args prints the FlightGear options that start it with the\n"
    "link, its protocol files named from FlightGear's Protocol folder (--fg-root,\n"
    "default $FG_ROOT or /usr/share/games/flightgear).\n";

// gaugehost's row for `flightgear`. Its exit status: 0 done, 1 when the
// link cannot be had, 2 for bad arguments or a script that stopped.
Subcommand flightgear_subcommand();

// A port option's value, 1 to 65535; raises HostError naming the option.
uint16_t flightgear_port(const std::string& option, const std::string& text);

// Raises HostError naming --fg-out and --fg-in when they are one port: the
// link receives FlightGear's stream on the first, and FlightGear, on the
// same machine, reads the second, so one port would be bound twice.
void check_flightgear_ports(const FlightGearPorts& ports);

// The FlightGear options that start it with the link on these ports, as one
// shell line, the protocol files beside this executable named from
// FlightGear's Protocol folder (fg_root, else default_fg_root()). Raises
// FlightGearError as fgfs_link_arguments does.
std::string fgfs_arguments_line(const std::optional<std::filesystem::path>& fg_root,
                                FlightGearPorts ports);
