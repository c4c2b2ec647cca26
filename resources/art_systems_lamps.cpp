// Lamps of the aircraft's systems: the fire, flaps and speed brake
// annunciators, the gear lights with their test button and the gear warning
// lamp.
#include "resources/art_systems.h"

#include "resources/fittings.h"

using namespace fittings;

namespace {

constexpr Annunciator annunciators[] = {
    {.housing = 1200, .first_frame = 1201, .frames = 1, .size = 40, .colour = lamp_red,
     .legend = "FIRE", .second_line = nullptr},
    // its three frames glow brighter as the flaps come down
    {.housing = 480, .first_frame = 490, .frames = 3, .size = 40, .colour = lamp_amber,
     .legend = "FLAPS", .second_line = nullptr},
    {.housing = 1210, .first_frame = 1211, .frames = 1, .size = 40, .colour = lamp_yellow,
     .legend = "SPEED", .second_line = "BRAKE"},
};

// Gear lights: three green lamps (leg down and locked) on the left, three
// red ones (leg in transit) on the right, around the test button. Positions
// are the top-left corners of the 20-pixel lamp pictures.
constexpr Point gear_green_lamps[] = {{6, 29}, {22, 4}, {22, 52}};
constexpr Point gear_red_lamps[] = {{95, 30}, {83, 4}, {83, 52}};
constexpr int gear_lamp_size = 20;
constexpr double gear_lens = 7.5;
constexpr double gear_bezel = 9.5;

void draw_gear_lights_housing(cairo_t* cr) {
    draw_panel_plate(cr, 120, 79, 5);
    for (Point corner : gear_green_lamps)
        draw_dark_lamp(cr, centre_of(corner, gear_lamp_size), gear_lens, gear_bezel, lamp_green);
    for (Point corner : gear_red_lamps)
        draw_dark_lamp(cr, centre_of(corner, gear_lamp_size), gear_lens, gear_bezel, lamp_red);
    constexpr Point test_button = {60.5, 16.5};
    metal_ring(cr, test_button, 9, 11.5);
    fill_circle(cr, test_button, 9, 0x3A3E42);
    text_centred(cr, test_button, 6, "TEST", label_white);
    text_centred(cr, {60.5, 46}, 11, "GEAR", label_white);
}

void draw_lit_gear_lamp(cairo_t* cr, uint32_t colour) {
    lit_lens(cr, centre_of({0, 0}, gear_lamp_size), gear_lens, colour);
}

// Gear down forgotten: one large red lamp with its legend on the glass.
constexpr Point gear_warning_centre = {26, 26};
constexpr double gear_warning_lens = 19;

// Set a little below the centre, clear of the glint on the glass.
void draw_gear_warning_legend(cairo_t* cr, uint32_t ink) {
    text_centred(cr, {gear_warning_centre.x, gear_warning_centre.y + 3}, 10, "GEAR", ink);
}

void draw_gear_warning_housing(cairo_t* cr) {
    draw_dark_lamp(cr, gear_warning_centre, gear_warning_lens, 25, lamp_red);
    draw_gear_warning_legend(cr, 0x602020);
}

void draw_lit_gear_warning(cairo_t* cr) {
    lit_lens(cr, gear_warning_centre, gear_warning_lens, lamp_red);
    draw_gear_warning_legend(cr, 0x600808);
}

}  // namespace

void add_systems_lamp_pictures(Pictures& pictures) {
    for (const Annunciator& lamp : annunciators) add_annunciator_pictures(pictures, lamp);

    pictures.push_back({3200, 120, 79, BitDepth::palette8, draw_gear_lights_housing});
    pictures.push_back({3210, gear_lamp_size, gear_lamp_size, BitDepth::palette8,
                        [](cairo_t* cr) { draw_lit_gear_lamp(cr, lamp_green); }});
    pictures.push_back({3220, gear_lamp_size, gear_lamp_size, BitDepth::palette8,
                        [](cairo_t* cr) { draw_lit_gear_lamp(cr, lamp_red); }});

    pictures.push_back({4000, 52, 52, BitDepth::palette8, draw_gear_warning_housing});
    pictures.push_back({4010, 52, 52, BitDepth::palette8, draw_lit_gear_warning});
}
