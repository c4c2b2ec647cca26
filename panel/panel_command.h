// `gaugehost panel`: a panel configuration's window drawn into a PNG file,
// its windows and gauges listed, or its problems checked. Its usage and
// help are read by both hosts' --help; the Windows host has no panel ring
// to run it and stands in for its row.
#pragma once

#include "host/subcommand.h"

// Each of the four forms matches what parse_request accepts. The drawing form needs -o. --list and
// --check refuse -o and the options that change a drawing, but take --strict. --save-as refuses
// --strict as well, and its line shows no --module because run writes the copy and returns before
// it loads a module. --module may also stand after `panel`, where it replaces the one given before
// it. The literals join into one string, so each line carries its own line end, and the indented
// line continues the first form. An option added to parse_request belongs here and in the help
// below.
inline constexpr const char* panel_usage =
    "gaugehost [--module PATH] panel PANEL.cfg [--window N|IDENT] [--scenario SCRIPT]\n"
    "          [--night] [--overlay LIST] [--scale S] [--transcript] [--strict] -o OUT.png\n"
    "gaugehost [--module PATH] panel PANEL.cfg --list [--strict]\n"
    "gaugehost [--module PATH] panel PANEL.cfg --check [--strict]\n"
    "gaugehost panel PANEL.cfg --save-as OUT.cfg\n";

// The limits and defaults told here are set in panel_command.cpp and have to change with it:
// scale_of keeps the range, so 8 is taken and 0 or 8.5 refused; overlays_of knows the three words,
// takes one given twice, and refuses an empty one such as the end of "areas,"; PanelRequest holds
// the scale of 1. The promise about standard output rests on run, which gives the host a stream
// without a buffer unless --transcript puts std::cout in its place. The line breaks are part of
// the text, so a changed sentence has to be wrapped again by hand.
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
    "top), names (instance names) and tooltips (the tooltip texts). --scale S\n"
    "draws S picture pixels a window pixel (above 0, up to 8; default 1), each\n"
    "gauge straight at its place's size times S, as the live panel draws a\n"
    "window for a screen of more pixels.\n"
    "PANEL.cfg is read as the simulator reads it, and what it reads in its own\n"
    "way is named on standard error as 'gaugehost: FILE:LINE: what': a size\n"
    "given as a width alone (its height from the bitmap's shape), a number with\n"
    "a fraction (its whole part), a key given twice (the first counts), a\n"
    "parameter string holding '//' or ';' (it ends there), a window or gauge of\n"
    "size 0 (not drawn), a background bitmap not found (the window drawn in its\n"
    "background_color or grey). --strict makes each of these stop the command\n"
    "as an error does.\n"
    "SCRIPT runs with the simulator's model on and the windows that say\n"
    "visible= open ('simulate off' in SCRIPT switches it off).\n"
    "Nothing goes to standard output unless --transcript asks for what the\n"
    "module sends on the way and SCRIPT's answers, printed as a script prints\n"
    "them.\n"
    "--list prints one line per window and per gauge line, fields blank-separated:\n"
    "  window|vcockpit SECTION ident=IDENT|- size=WxH|unused title=\"TITLE\"|-\n"
    "  gauge SECTION KEY GAUGE X,Y WxH params=\"PARAMS\"|none\n"
    "  unresolved SECTION KEY MODULE!GAUGE X,Y WxH|-: REASON\n"
    "  skipped SECTION KEY: not this module's\n"
    "(WxH as drawn, a missing height or width worked out; texts quoted as the\n"
    "script's text answers are). A line that cannot mean anything is an error:\n"
    "it stops the command with 'gaugehost: FILE:LINE: what is wrong', after\n"
    "every other problem of the file, and status 2. --check reads the whole\n"
    "panel, every window sized and every gauge line resolved, prints each\n"
    "problem and then their count, and exits 2 for an error, 1 for warnings\n"
    "alone, 0 for none.\n"
    "--save-as writes PANEL.cfg to OUT.cfg through the panel editor, which writes\n"
    "every line it has not edited byte for byte (line endings, code page 1252\n"
    "text, comments, other modules' gauges): OUT.cfg is a copy of PANEL.cfg, made\n"
    "whole or not at all (a temporary file beside OUT.cfg, then renamed). OUT.cfg\n"
    "may not be PANEL.cfg itself, under any name.\n";

// gaugehost's row for `panel`. Its exit status: 0 done, 2 for bad
// arguments, a panel configuration with an error (or, with --strict, a
// warning) or a scenario that stopped; --check returns 1 for a
// configuration with warnings alone.
Subcommand panel_subcommand();
