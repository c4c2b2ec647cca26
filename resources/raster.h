// A picture as the module carries it: rows of colours, top row first, in
// which pure black (0,0,0) is transparent (the simulator shows through it
// where an element draws with flag 0x1) and every painted pixel stays at least
// `darkest_painted` above black in some channel.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "resources/art.h"

struct Rgb {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    friend auto operator<=>(const Rgb&, const Rgb&) = default;
};

constexpr Rgb transparent_black{0, 0, 0};

// One step of a 5-bit channel, the coarsest a 16-bit surface keeps: a painted
// colour darker than this in every channel is lifted to it, so that it cannot
// turn into transparent black even where the bitmap is reduced to 16 bits.
constexpr uint8_t darkest_painted = 8;

struct Raster {
    int width;
    int height;
    std::vector<Rgb> pixels;  // width × height, row by row from the top
};

// A painted pixel's colour as the module keeps it.
Rgb painted_colour(Rgb colour);

// One pixel of a premultiplied CAIRO_FORMAT_ARGB32 surface: alpha below one
// half is transparent black, anything else its un-premultiplied colour,
// lifted above black.
Rgb carried_pixel(uint32_t argb);

// Paints the picture on a cleared surface of its size and converts it.
// Throws std::runtime_error when cairo reports an error.
Raster paint(const Picture& picture);
