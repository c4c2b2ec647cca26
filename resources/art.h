// The module's pictures: every bitmap by its resource id, size and bit depth,
// with the drawing that makes it. The generator paints each on a transparent
// surface of its size; what is left transparent becomes pure black, which the
// simulator shows through where an element draws with flag 0x1, and every
// painted pixel is kept a step above pure black.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

enum class BitDepth { palette4 = 4, palette8 = 8, rgb24 = 24 };

struct Picture {
    uint32_t id;
    int width;
    int height;
    BitDepth depth;
    std::function<void(cairo_t*)> draw;
};

using Pictures = std::vector<Picture>;

// Each folder of gauges adds its pictures.
void add_control_pictures(Pictures& pictures);  // window buttons, plate, fuel tanks card
void add_flight_pictures(Pictures& pictures);   // flight instruments
void add_engine_pictures(Pictures& pictures);   // engine, fuel, tank lamps, throttle
void add_nav_pictures(Pictures& pictures);      // VOR, RMI and its switch, markers, NAV-GPS/AP
void add_radio_pictures(Pictures& pictures);    // COM, NAV, ADF, transponder
void add_systems_pictures(Pictures& pictures);  // light switches, gear, warning lamps, handles,
                                                // gunsight
