// The fittings that gauges of several folders share.
#include "resources/fittings.h"

namespace fittings {

void draw_panel_plate(cairo_t* cr, int w, int h, double radius) {
    fill_rounded_rect(cr, 0, 0, w, h, radius, panel_edge);
    // One pixel in on every side, with the radius cut by the same pixel, so the edge colour is
    // left showing as an even rim around the corners too.
    fill_rounded_rect(cr, 1, 1, w - 2, h - 2, radius - 1, panel_grey);
}

void add_bat_pictures(Pictures& pictures, std::span<const BatFrame> frames) {
    // Each closure keeps a reference to its frame and runs only when the picture is painted, after
    // this function has returned, so the array behind `frames` must outlive `pictures`.
    for (const BatFrame& bat : frames)
        pictures.push_back({bat.bitmap, bat.width, bat.height, BitDepth::palette8,
                            [&bat](cairo_t* cr) {
                                toggle_bat(cr, bat.pivot, bat.degrees, bat.length, bat.tip_width);
                            }});
}

void draw_bushing(cairo_t* cr, Point pivot, double radius) {
    metal_ring(cr, pivot, 0, radius);
    ring(cr, pivot, radius * 0.7, 0.8, 0x505050);
    fill_circle(cr, pivot, radius * 0.38, 0x141414);
}

void draw_dark_lamp(cairo_t* cr, Point centre, double lens, double bezel, uint32_t rgb) {
    metal_ring(cr, centre, lens, bezel);
    dark_lens(cr, centre, lens, rgb);
}

Point centre_of(Point corner, int size) {
    // Dividing by 2.0 keeps the half pixel of an odd size: 25 gives 12.5.
    return {corner.x + size / 2.0, corner.y + size / 2.0};
}

constexpr double annunciator_inset = 4;

// Housing and lit frames both take the glass outline from here, so the lit glass lands exactly on
// the dark one. A size of 40 gives a 32-pixel square starting at (4, 4).
static void annunciator_face_path(cairo_t* cr, int size) {
    double side = size - 2 * annunciator_inset;
    // Drops any path left on the context, which would otherwise join the fill or clip.
    cairo_new_path(cr);
    cairo_rectangle(cr, annunciator_inset, annunciator_inset, side, side);
}

static void draw_legend(cairo_t* cr, const Annunciator& lamp, uint32_t ink) {
    double middle = lamp.size / 2.0;
    if (!lamp.second_line) {
        text_centred(cr, {middle, middle}, lamp.size * 0.24, lamp.legend, ink);
        return;
    }
    text_centred(cr, {middle, middle - lamp.size * 0.13}, lamp.size * 0.2, lamp.legend, ink);
    text_centred(cr, {middle, middle + lamp.size * 0.13}, lamp.size * 0.2, lamp.second_line, ink);
}

static void draw_annunciator_housing(cairo_t* cr, const Annunciator& lamp) {
    int size = lamp.size;
    fill_rounded_rect(cr, 0, 0, size, size, 4, 0x1A1C1E);
    fill_rounded_rect(cr, 1, 1, size - 2, size - 2, 3.5, panel_edge);
    fill_rounded_rect(cr, 2.5, 2.5, size - 5, size - 5, 2.5, 0x141414);
    annunciator_face_path(cr, size);
    set_colour(cr, mix(shade(lamp.colour, 0.18), 0x181818, 0.4));
    cairo_fill(cr);
    draw_legend(cr, lamp, mix(shade(lamp.colour, 0.5), 0x606060, 0.5));
}

// Frame k of n: the dimmest frame glows at half the full brightness.
static double frame_brightness(int k, int n) {
    // A single frame gets full brightness and avoids dividing by zero; three frames give 0.5, 0.75
    // and 1.
    return n == 1 ? 1 : 0.5 + 0.5 * k / (n - 1);
}

// A dimmer frame is the full glow seen darker, hot centre included, as a
// lamp on less current looks.
static void draw_lit_annunciator(cairo_t* cr, const Annunciator& lamp, int frame) {
    double brightness = frame_brightness(frame, lamp.frames);
    double middle = lamp.size / 2.0;
    cairo_save(cr);
    annunciator_face_path(cr, lamp.size);
    cairo_clip(cr);
    lit_lens(cr, {middle, middle}, lamp.size * 0.75, lamp.colour);
    if (brightness < 1) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        // Black at alpha 1 - brightness scales what lies beneath: at 0.5 a channel of 200 becomes
        // 100.
        cairo_paint_with_alpha(cr, 1 - brightness);
    }
    cairo_restore(cr);
    // Drawn after the dimming, so the ink takes the brightness into its own colour instead.
    draw_legend(cr, lamp, shade(shade(lamp.colour, brightness), 0.25));
}

void add_annunciator_pictures(Pictures& pictures, const Annunciator& lamp) {
    pictures.push_back({lamp.housing, lamp.size, lamp.size, BitDepth::palette8,
                        [&lamp](cairo_t* cr) { draw_annunciator_housing(cr, lamp); }});
    // Frames take consecutive ids from `first_frame`, which must not meet another picture's id, or
    // collect_pictures stops. `k` is captured by value because the loop has ended when the closure
    // runs.
    for (int k = 0; k < lamp.frames; ++k)
        pictures.push_back({lamp.first_frame + k, lamp.size, lamp.size, BitDepth::palette8,
                            [&lamp, k](cairo_t* cr) { draw_lit_annunciator(cr, lamp, k); }});
}

}  // namespace fittings
