// The flight instruments' pictures, one file per instrument family, and the
// pieces they share: their colours, the scales their needles read, the dial
// needle and the glass over a round dial.
#pragma once

#include <cstdint>
#include <span>

#include "resources/art.h"
#include "resources/draw.h"

void add_attitude_pictures(Pictures& pictures);
void add_air_data_pictures(Pictures& pictures);   // airspeed, vertical speed, Mach, altimeters
void add_heading_pictures(Pictures& pictures);    // compasses, turn coordinator, heading readout
void add_clock_pictures(Pictures& pictures);
void add_indicator_pictures(Pictures& pictures);  // accelerometer, radio altimeter, surfaces

namespace flight_art {

constexpr uint32_t marking = 0xEEEEEE;
constexpr uint32_t needle_white = 0xF6F6F6;
constexpr uint32_t accent = 0xFF8C1E;      // orange: indices, bugs, memory needles
constexpr uint32_t dark_face = 0x151515;   // the face of the dials, as instrument_case paints it
constexpr uint32_t case_grey = 0x26292C;   // the case around them, likewise
constexpr uint32_t ink = 0x1A1A1A;         // dark marks on light parts, above pure black
constexpr uint32_t window_mask = 0xFFFFFF; // where a mask lets its moving picture show

// Headings read clockwise from north at the top, as on a map.
constexpr double heading_direction(double heading) {
    return heading - 90;
}

// The simulator turns a needle or sprite about the centre of its pivot
// pixel, so pictures that turn are drawn about the centres of the pixels
// that the declarations name.
constexpr Point pixel_centre(Point pixel) {
    return {pixel.x + 0.5, pixel.y + 0.5};
}

// A needle's scale drawn about the centre of its pivot pixel.
constexpr Scale pixel_scale(Point pivot, std::span<const TableRow> table) {
    return {pivot, table, pixel_centre(pivot)};
}

struct Figure {
    double value;
    const char* text;
};

// A graduation every `step` from `from` to `to`, both ends included.
void graduate(cairo_t* cr, const Scale& scale, double from, double to, double step, Ticks ticks,
              uint32_t rgb = marking);

// A graduation at each figure's value.
void graduate(cairo_t* cr, const Scale& scale, std::span<const Figure> figures, Ticks ticks,
              uint32_t rgb = marking);

// Each figure centred at `radius` on the direction of its value.
void number(cairo_t* cr, const Scale& scale, std::span<const Figure> figures, double radius,
            double size, uint32_t rgb = marking);

// A white needle pointing right from its pivot pixel, with a dark boss on it.
void dial_needle(cairo_t* cr, Point pivot, double length, double tail, double width,
                 double boss_radius);

// The glass over a round dial: the case everywhere outside the `opening`,
// a bezel ring around it and a screw in each corner that has room for one.
void round_glass(cairo_t* cr, int width, int height, Point centre, double opening);

// The recessed black window around the box (x, y, w, h) of a readout's
// string or of counter drums.
void readout_window(cairo_t* cr, double x, double y, double w, double h);

// The cap over the needles' common pivot pixel.
void pivot_cap(cairo_t* cr, Point pivot, double radius);

}  // namespace flight_art
