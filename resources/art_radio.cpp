// The radio control boxes' shared parts; each radio's pictures have a file of
// their own.
#include "resources/art_radio.h"

#include <algorithm>

// Draws the parts the radio boxes share straight onto a cairo context, where later shapes cover
// earlier ones, so the order of calls is the layering. The knobs turn inside a save and restore,
// which leaves the caller's coordinates as they were. The last function gathers the separate
// radios' pictures into one list.
void draw_radio_face(cairo_t* cr, int w, int h) {
    constexpr double inset = 6;
    fill_rect(cr, 0, 0, w, h, shade(radio_face, 1.5));
    fill_rounded_rect(cr, 1.5, 1.5, w - 3, h - 3, 3, radio_face);
    corner_screws(cr, w, h, inset, 3.2, 45);
}

void engrave(cairo_t* cr, Point at, double size, const char* text) {
    text_centred(cr, at, size, text, radio_ink);
}

// The opening itself is filled dark along with its rim, so whatever shows in the window has to be
// drawn afterwards.
void draw_window_rim(cairo_t* cr, double x, double y, double w, double h) {
    constexpr double rim = 2;
    fill_rounded_rect(cr, x - rim, y - rim, w + 2 * rim, h + 2 * rim, rim + 1,
                      shade(radio_face, 1.6));
    fill_rounded_rect(cr, x - rim / 2, y - rim / 2, w + rim, h + rim, rim, 0x181A1C);
}

void draw_lamp_socket(cairo_t* cr, Point centre, double glass_radius, uint32_t rgb) {
    // The bezel is 0.3 of the glass radius but at least 2.5 wide: radius 5 gives 2.5 instead of
    // 1.5, radius 10 gives 3.
    metal_ring(cr, centre, glass_radius, glass_radius + std::max(2.5, glass_radius * 0.3));
    dark_lens(cr, centre, glass_radius, rgb);
}

void draw_lit_lamp(cairo_t* cr, int w, int h, uint32_t rgb) {
    // Dividing by 2.0 keeps odd sizes centred: 15 gives 7.5, not 7. To match its socket, the
    // icon's shorter side must be twice the socket's glass radius.
    lit_lens(cr, {w / 2.0, h / 2.0}, std::min(w, h) / 2.0, rgb);
}

void draw_open_window(cairo_t* cr, int w, int h) {
    fill_rect(cr, 0, 0, w, h, 0xFFFFFF);
}

void draw_knob_at(cairo_t* cr, Point centre, double radius, double degrees) {
    cairo_save(cr);
    turn_about(cr, centre, degrees);
    knob(cr, centre, radius);
    cairo_restore(cr);
}

void draw_pointer_knob(cairo_t* cr, Point centre, double radius, double degrees) {
    constexpr uint32_t grip = 0x505458;
    metal_ring(cr, centre, radius * 0.86, radius);
    fill_circle(cr, centre, radius * 0.86, 0x1E2022);
    // Ring and skirt are already drawn, so only the grip and its index turn.
    cairo_save(cr);
    turn_about(cr, centre, degrees);
    // The grip in the knob's own frame, its pointer end along +x.
    auto at = [&](double x, double y) { return Point{centre.x + x * radius, centre.y + y * radius}; };
    fill_polygon(cr, {at(-0.62, -0.24), at(0.5, -0.18), at(0.8, 0), at(0.5, 0.18), at(-0.62, 0.24)},
                 shade(grip, 1.5));
    // The rounded tail reaches 0.62 + 0.24 = 0.86 of the radius, exactly the skirt's edge; a
    // larger disc would run onto the metal ring.
    fill_circle(cr, at(-0.62, 0), radius * 0.24, shade(grip, 1.5));
    fill_polygon(cr, {at(-0.6, -0.2), at(0.48, -0.14), at(0.74, 0), at(0.48, 0.14), at(-0.6, 0.2)},
                 grip);
    fill_circle(cr, at(-0.6, 0), radius * 0.2, grip);
    stroke_line(cr, at(0.05, 0), at(0.7, 0), std::max(1.5, radius * 0.07), 0xF4F4F4);
    cairo_restore(cr);
}

void engrave_arrow(cairo_t* cr, Point at, double size, double degrees) {
    fill_regular_polygon(cr, at, size, 3, degrees, radio_ink);
}

static void draw_hex_nut(cairo_t* cr, Point centre, double radius) {
    fill_regular_polygon(cr, centre, radius, 6, 30, 0x8C9094);
    metal_ring(cr, centre, 0, radius * 0.78);
    fill_circle(cr, centre, radius * 0.42, 0x141414);
}

void draw_toggle(cairo_t* cr, Point pivot, double bushing_radius, double degrees, double length,
                 double tip_width) {
    // The nut goes first so that the bat lies over its dark bore.
    draw_hex_nut(cr, pivot, bushing_radius);
    toggle_bat(cr, pivot, degrees, length, tip_width);
}

void add_radio_pictures(Pictures& pictures) {
    add_com_pictures(pictures);
    add_nav_receiver_pictures(pictures);
    add_adf_pictures(pictures);
    add_iff_pictures(pictures);
}
