// `gaugehost serve`: the live panel in the browser, served until Ctrl-C.
// Its usage and help are read by both hosts' --help; the Windows host has
// no live panel to run it and stands in for its row.
#pragma once

#include "host/subcommand.h"

inline constexpr const char* serve_usage =
    "gaugehost [--module PATH] serve PANEL.cfg [--listen ADDR[:PORT]]\n"
    "          [--port N] [--scenario SCRIPT] [--presets DIR]\n"
    "          [--flightgear [--fg-out PORT] [--fg-in PORT]]\n"
    "gaugehost serve --flightgear --print-fgfs-args [--fg-out PORT] [--fg-in PORT]\n"
    "          [--fg-root DIR]\n";

inline constexpr const char* serve_help =
    "serve (native build) shows the panel configuration live in a browser: it\n"
    "prints 'serving http://127.0.0.1:PORT/' and serves, on 127.0.0.1, a page\n"
    "with every window (the popups open as their buttons open them), updated 18\n"
    "times a second, that passes clicks and shows tooltips, plays the module's\n"
    "sounds, logs its key events and window toggles, and sets the flight state.\n"
    "The aircraft starts parked on the ground: engines at idle, parking brake\n"
    "set, tanks full, gear down, radios tuned within their bands.\n"
    "--port 0 (the default) picks a free port; SCRIPT runs once after loading;\n"
    "the scripts DIR/NAME.gsc are the page's presets. Ctrl-C stops it.\n"
    "--listen serves on another address (IPv4, or IPv6 in brackets: 0.0.0.0,\n"
    "192.168.1.20:8080, [::]), its port as --port's if both give one. There the\n"
    "page opens only from the URL printed, http://ADDR:PORT/?pair=TOKEN, drawn as\n"
    "a QR code too (on 0.0.0.0 and ::, one for each of this machine's addresses):\n"
    "TOKEN, new at each start, is traded for a cookie, and a request without\n"
    "either is answered 401.\n"
    "--flightgear lets a running FlightGear fly the live panel through the link\n"
    "'flightgear' uses (--fg-out, --fg-in as there): the page shows whether the\n"
    "link is live and its packets taken and dropped, and its flight-state\n"
    "controls are disabled while FlightGear drives them. With --print-fgfs-args\n"
    "it prints the FlightGear options for those ports instead, as 'flightgear\n"
    "--print-fgfs-args' does.\n";

// gaugehost's row for `serve`. Its exit status: 0 once stopped by SIGINT
// or SIGTERM, 2 for bad arguments or a panel it cannot load.
Subcommand serve_subcommand();
