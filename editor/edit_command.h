// `gaugehost edit`: the live panel with its editor, served until Ctrl-C.
// Its usage and help are read by both hosts' --help; the Windows host has
// no live panel to run it and stands in for its row.
#pragma once

#include "host/subcommand.h"

inline constexpr const char* edit_usage =
    "gaugehost [--module PATH] edit PANEL.cfg [--listen ADDR[:PORT]]\n"
    "          [--port N] [--scenario SCRIPT] [--presets DIR]\n"
    "          [--flightgear [--fg-out PORT] [--fg-in PORT]]\n";

inline constexpr const char* edit_help =
    "edit (native build) serves the live panel as serve does, with the same\n"
    "options, and its page edits the panel configuration: gauges moved, sized,\n"
    "added from the module's catalogue and deleted, their parameter strings\n"
    "set (what the gauge reads in them shown as they are typed), windows added\n"
    "and their titles, sizes, bitmaps and background colours set, each change\n"
    "shown live at once and undone and redone step by step. Every page open\n"
    "edits the same file and sees the others' changes. Save writes the file\n"
    "(its lines not edited kept byte for byte, the file before kept as\n"
    "PANEL.cfg.bak) and refuses when another program changed it on disk since.\n"
    "PANEL.cfg may be empty or not exist yet: the first save makes it.\n";

// gaugehost's row for `edit`. Its exit status: 0 once stopped by SIGINT or
// SIGTERM, 2 for bad arguments or a panel it cannot load.
Subcommand edit_subcommand();
