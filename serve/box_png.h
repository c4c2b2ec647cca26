// A box of a frame as a PNG file, made for the page and quickly: 8-bit
// RGBA rows, unfiltered, deflated at libdeflate's lightest level. A
// gauge's box of 190 x 190 pixels takes some 0.3 ms, a sixth of stb's
// lightest; the files come out a little smaller.
#pragma once

#include <string>

#include "host/render.h"

// The pixels of `box` (inside the picture) as a PNG file. Raises
// HostError when memory runs out.
std::string encode_box_png(const GaugePicture& picture, const PixBox& box);
