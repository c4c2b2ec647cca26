// Gunsight: a reflector sight, its combiner glass in a frame above the sight
// head. The glass is left clear so the view ahead shows through it, with
// only the reticle painted on.
#include "resources/art_systems.h"

#include "resources/fittings.h"

#include <utility>

using namespace fittings;

namespace {

constexpr int sight_width = 235;
constexpr int sight_height = 330;
// The sight head fills the click area that flips the sight: its lowest 80 rows.
constexpr double head_top = sight_height - 80;
constexpr Point reticle_centre = {117.5, 125};
constexpr double reticle_radius = 58;
constexpr uint32_t reticle_orange = 0xFF8A30;
constexpr uint32_t frame_grey = 0x4A4F54;

void draw_reticle(cairo_t* cr) {
    ring(cr, reticle_centre, reticle_radius, 2, reticle_orange);
    for (int k = 0; k < 12; ++k)
        tick(cr, reticle_centre, reticle_radius - 8, reticle_radius, k * 30, 2, reticle_orange);
    for (int k = 0; k < 4; ++k) {
        tick(cr, reticle_centre, reticle_radius, reticle_radius + 10, k * 90, 2, reticle_orange);
        tick(cr, reticle_centre, 10, 24, k * 90, 2, reticle_orange);
    }
    fill_circle(cr, reticle_centre, 3, reticle_orange);
}

// Two posts and a top bar around the glass, its edges catching the light.
void draw_combiner_frame(cairo_t* cr) {
    constexpr double left = 34, right = 201, top = 18, bottom = head_top, bar = 8;
    fill_rect(cr, left, top, right - left, bar, frame_grey);
    fill_rect(cr, left, top, bar, bottom - top, frame_grey);
    fill_rect(cr, right - bar, top, bar, bottom - top, frame_grey);
    fill_rect(cr, left + 1, top + 1, right - left - 2, 2, 0x7A8086);
    cairo_new_path(cr);
    cairo_rectangle(cr, left + bar + 0.5, top + bar + 0.5, right - left - 2 * bar - 1,
                    bottom - top - bar - 1);
    cairo_set_line_width(cr, 1);
    set_colour(cr, 0x8AA4B8);
    cairo_stroke(cr);
    for (double offset : {0.0, 9.0})
        stroke_line(cr, {150 + offset, 32}, {186, 68 - offset}, 1, 0x8AA4B8);
}

// The sight head: the click area at the sight's base, with the reticle
// brightness and range knobs.
void draw_sight_head(cairo_t* cr) {
    fill_rounded_rect(cr, 24, head_top, 187, sight_height - head_top, 8, 0x1E2124);
    fill_rounded_rect(cr, 25, head_top + 1, 185, sight_height - head_top - 2, 7, 0x3A3E42);
    fill_rect(cr, 25, head_top + 3, 185, 9, 0x50555A);
    fill_rounded_rect(cr, 40, head_top + 17, 155, 57, 4, 0x26292C);
    text_centred(cr, {117.5, head_top + 30}, 10, "SIGHT", label_white);
    for (auto [x, label] : {std::pair{68.0, "DIM"}, {167.0, "RANGE"}}) {
        knob(cr, {x, head_top + 43}, 13);
        text_centred(cr, {x, head_top + 66}, 7, label, label_white);
    }
}

void draw_gunsight(cairo_t* cr) {
    draw_combiner_frame(cr);
    draw_reticle(cr);
    draw_sight_head(cr);
}

}  // namespace

void add_gunsight_pictures(Pictures& pictures) {
    // 2300 gives the sight gauge its size and 2320 the switch its click spot;
    // both stay unseen. The sight icon's second frame is never selected and
    // has no picture.
    pictures.push_back({2300, sight_width, sight_height, BitDepth::palette8, draw_nothing});
    pictures.push_back({2310, sight_width, sight_height, BitDepth::palette8, draw_gunsight});
    pictures.push_back({2320, 20, 20, BitDepth::palette8, draw_nothing});
}
