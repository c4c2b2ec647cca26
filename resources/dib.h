// Bitmap files: a 14-byte file header, then the device-independent bitmap a
// Windows resource section holds (a 40-byte information header, the palette,
// the pixel rows bottom-up, each padded to 4 bytes), uncompressed.
#pragma once

#include <cstddef>

#include "resources/bytes.h"
#include "resources/quantize.h"
#include "resources/raster.h"

constexpr size_t bitmap_file_header_size = 14;

// A 24-bit bitmap.
Bytes bitmap_file(const Raster& raster);

// A 4- or 8-bit bitmap with the image's palette.
Bytes bitmap_file(const IndexedImage& image, int bits);
