/*
 * Supplies the drawing pieces that the flight dials share and passes one picture list through each
 * instrument family in turn. Marks and figures both take their directions from a Scale, so those
 * drawn with the same one line up.
 */
#include "resources/art_flight.h"

#include <cmath>

namespace flight_art {

void graduate(cairo_t* cr, const Scale& scale, double from, double to, double step, Ticks ticks,
              uint32_t rgb) {
    // Rounded, because a quotient can fall just short: 0.3 / 0.1 gives 2.999…, which truncation
    // would turn into 2, losing the end mark.
    int steps = static_cast<int>(std::lround((to - from) / step));
    for (int i = 0; i <= steps; ++i) graduation(cr, scale, from + i * step, ticks, rgb);
}

void graduate(cairo_t* cr, const Scale& scale, std::span<const Figure> figures, Ticks ticks,
              uint32_t rgb) {
    for (const Figure& figure : figures) graduation(cr, scale, figure.value, ticks, rgb);
}

void number(cairo_t* cr, const Scale& scale, std::span<const Figure> figures, double radius,
            double size, uint32_t rgb) {
    for (const Figure& figure : figures)
        text_centred(cr, scale.at(figure.value, radius), size, figure.text, rgb);
}

void dial_needle(cairo_t* cr, Point pivot, double length, double tail, double width,
                 double boss_radius) {
    Point centre = pixel_centre(pivot);
    needle_right(cr, centre, length, tail, width, needle_white);
    fill_circle(cr, centre, boss_radius, 0x2A2A2A);
    // With a boss radius of 10 the ring spans 5.5 to 10, leaving the dark disk visible inside.
    metal_ring(cr, centre, boss_radius * 0.55, boss_radius);
}

void round_glass(cairo_t* cr, int width, int height, Point centre, double opening) {
    constexpr double bezel = 7;
    constexpr double screw_radius = 5;
    constexpr double screw_inset = 11;
    case_outside(cr, width, height, centre, opening);
    metal_ring(cr, centre, opening, opening + bezel);
    for (Point corner : corners(width, height, screw_inset)) {
        double clearance = std::hypot(corner.x - centre.x, corner.y - centre.y);
        // The screw must clear the bezel by over a pixel: an opening of 100 needs more than 113.
        if (clearance > opening + bezel + screw_radius + 1) screw(cr, corner, screw_radius, 45);
    }
}

void readout_window(cairo_t* cr, double x, double y, double w, double h) {
    // Both fills cover the box itself, so its contents must be drawn afterwards.
    fill_rect(cr, x - 3, y - 3, w + 6, h + 6, 0x606060);
    fill_rect(cr, x - 1, y - 1, w + 2, h + 2, 0x0C0C0C);
}

void pivot_cap(cairo_t* cr, Point pivot, double radius) {
    metal_ring(cr, pixel_centre(pivot), 0, radius);
}

}  // namespace flight_art

void add_flight_pictures(Pictures& pictures) {
    add_attitude_pictures(pictures);
    add_air_data_pictures(pictures);
    add_heading_pictures(pictures);
    add_clock_pictures(pictures);
    add_indicator_pictures(pictures);
}
