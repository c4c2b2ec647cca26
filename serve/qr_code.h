// A QR code drawn with text, for a phone or tablet to scan off the terminal.
#pragma once

#include <string>

// TEXT as a QR code (Debian's libqrencode, error correction M) with its
// four-module quiet zone, two rows of modules to a line of half blocks
// (U+2580, U+2584, U+2588). With `colours` the lines are drawn black on
// white by ANSI escapes, whatever the terminal's own colours; without, the
// dark modules are the glyphs' ink. Raises HostError when TEXT is too
// long for a QR code.
std::string terminal_qr_code(const std::string& text, bool colours);
