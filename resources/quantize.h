// Reduces a picture to a palette for the 4- and 8-bit bitmaps. Palette index 0
// is pure black and is used by exactly the transparent pixels; every other
// entry is a painted colour, kept above black.
#pragma once

#include <cstdint>
#include <vector>

#include "resources/raster.h"

struct IndexedImage {
    int width;
    int height;
    std::vector<Rgb> palette;      // at most `colours` entries, [0] pure black
    std::vector<uint8_t> indices;  // width × height, row by row from the top
};

// A picture with few enough colours keeps them exactly; any other is reduced
// by libimagequant, single-threaded and seed-free, so that the same picture
// gives the same bytes on every run. `colours` is 16 or 256. Throws
// std::runtime_error when quantization fails or would move a pixel across the
// transparent/painted line.
IndexedImage quantize(const Raster& raster, int colours);

// The colours an indexed image shows.
Raster expand(const IndexedImage& image);
