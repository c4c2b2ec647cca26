// `gaugehost panel`: a panel configuration's window drawn into a PNG file,
// or its windows and gauges listed. Its usage and help are read by both
// hosts' --help; the Windows host has no panel ring to run it.
#pragma once

#include <optional>
#include <string>

inline constexpr const char* panel_usage =
    "gaugehost [--module PATH] panel PANEL.cfg [--window N|IDENT] [--scenario SCRIPT]\n"
    "          [--night] [--overlay LIST] [--transcript] -o OUT.png\n"
    "gaugehost [--module PATH] panel PANEL.cfg --list\n";

inline constexpr const char* panel_help =
    "panel (native build) draws a window of the simulator's panel configuration\n"
    "PANEL.cfg into OUT.png: by default its first [WindowNN]; --window takes a\n"
    "window's number NN, its ident= or its section name ([VCockpitNN] too). One\n"
    "pixel per size_mm unit, its background bitmap (file_1024= or file=, a BMP\n"
    "beside PANEL.cfg) or background_color=, and each of this module's gauges in\n"
    "its rectangle, installed with its parameter string (instances named after\n"
    "their gauges; a second one NAME#2, ...). Then SCRIPT runs (set the flight\n"
    "state, update, click), else one update. A gauge line that names another\n"
    "module or an unknown gauge is outlined in magenta and named on standard\n"
    "error; the picture is still written. --night darkens every element to the\n"
    "[Color] Night= colour (default 64,64,64) but the bright ones (draw flag\n"
    "0x4), and draws the luminous ones (0x4000) in Luminous= (default white)\n"
    "while the panel lights (token 10) are on. --overlay takes a comma list of\n"
    "areas (mouse areas: regions framed white, click areas framed green for\n"
    "left, orange right, blue repeat, yellow drag, the one a click reaches on\n"
    "top), names (instance names) and tooltips (the tooltip texts).\n"
    "SCRIPT runs with the simulator's model on and the windows that say\n"
    "visible= open ('simulate off' in SCRIPT switches it off).\n"
    "Nothing goes to standard output unless --transcript asks for what the\n"
    "module sends on the way and SCRIPT's answers, printed as a script prints\n"
    "them.\n"
    "--list prints one line per window and per gauge line, fields blank-separated:\n"
    "  window|vcockpit SECTION ident=IDENT|- size=WxH|- title=\"TITLE\"|-\n"
    "  gauge SECTION KEY GAUGE X,Y WxH params=\"PARAMS\"|none\n"
    "  unresolved SECTION KEY MODULE!GAUGE X,Y WxH|-: REASON\n"
    "  skipped SECTION KEY: not this module's\n"
    "(WxH as drawn, a missing height or width worked out; texts quoted as the\n"
    "script's text answers are). A panel configuration it cannot read stops it\n"
    "with 'gaugehost: FILE:LINE: what is wrong' and status 2.\n";

// The words after `panel`; the module from --module before it, if any.
// Returns the exit status: 0 done, 2 for bad arguments, a panel
// configuration it cannot read or a scenario that stopped.
int run_panel_command(int argc, char** argv, const std::optional<std::string>& module);
