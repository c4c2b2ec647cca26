// The fonts every picture's text is drawn in: the host's string elements,
// the previewer's labels, the artwork generator's markings. Fontconfig sees
// only the font files named here, at the paths Debian installs them, and
// resolves each family a text asks for to one of them as the simulator's
// Windows would resolve it to a comparable face; no other font on the
// machine can stand in, so a picture is the same on every machine.
#pragma once

#include <cairo.h>

// Sets `family` in normal or bold weight as the context's font. The first
// call makes those files fontconfig's only fonts; a file that is missing or
// not a font raises HostError naming it and the Debian package it comes in.
void select_picture_font(cairo_t* cr, const char* family, bool bold);
