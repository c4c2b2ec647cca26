// The marker beacon lamps: the housing with its three lamps dark, and one
// picture per combination the gauge lights.
#include "resources/art_nav.h"

#include "resources/fittings.h"

#include <iterator>

using namespace fittings;

namespace {

// Marker beacon lamps: inner (white) at the top, middle (amber), outer (blue)
// at the bottom, each lettered, under the MARKER label.
struct MarkerLamp {
    Point centre;
    uint32_t colour;
    const char* letter;
};

// In the order of marker_lamps.
enum MarkerLampIndex { marker_inner, marker_middle, marker_outer };

constexpr MarkerLamp marker_lamps[] = {
    {.centre = {15, 21}, .colour = lamp_white, .letter = "I"},
    {.centre = {15, 52}, .colour = lamp_amber, .letter = "M"},
    {.centre = {15, 83}, .colour = lamp_blue, .letter = "O"},
};
constexpr double marker_lens = 10;

// Which lamps each frame lights: none, outer, middle, inner, all (the test).
constexpr unsigned marker_frames[] = {
    0,
    1u << marker_outer,
    1u << marker_middle,
    1u << marker_inner,
    1u << marker_inner | 1u << marker_middle | 1u << marker_outer,
};
static_assert(std::size(marker_frames) == 5, "frames 4070 to 4074");

void draw_marker_housing(cairo_t* cr) {
    draw_panel_plate(cr, 30, 98, 3);
    text_centred(cr, {15, 3.8}, 5.5, "MARKER", label_white);
    for (const MarkerLamp& lamp : marker_lamps) {
        draw_dark_lamp(cr, lamp.centre, marker_lens, 13.5, lamp.colour);
        text_centred(cr, lamp.centre, 9, lamp.letter, shade(lamp.colour, 0.45));
    }
}

void draw_lit_markers(cairo_t* cr, unsigned lit) {
    for (int k = 0; k < static_cast<int>(std::size(marker_lamps)); ++k) {
        if (!(lit & 1u << k)) continue;
        const MarkerLamp& lamp = marker_lamps[k];
        lit_lens(cr, lamp.centre, marker_lens, lamp.colour);
        text_centred(cr, lamp.centre, 9, lamp.letter, shade(lamp.colour, 0.4));
    }
}

}  // namespace

void add_marker_pictures(Pictures& pictures) {
    pictures.push_back({4060, 30, 98, BitDepth::palette8, draw_marker_housing});
    for (int k = 0; k < static_cast<int>(std::size(marker_frames)); ++k)
        pictures.push_back({4070u + k, 30, 98, BitDepth::palette8,
                            [k](cairo_t* cr) { draw_lit_markers(cr, marker_frames[k]); }});
}
