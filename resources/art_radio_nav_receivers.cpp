// NAV receiver control boxes, NAV1 and NAV2 alike but for their names: left
// to right the receiver switch, the MHz knob, the frequency window (a fixed 1,
// then drums for the tens and units of MHz, the tenths and the hundredths),
// the kHz knob, the volume knob and the receiver lamp.
#include "resources/art_radio.h"

constexpr int nav_width = 288;
constexpr int nav_height = 95;

// The frequency window: drum cells of 13 × 18 from x = 102, the decimal
// point in the gap between the units and the tenths drums.
constexpr int drum_width = 13;
constexpr int drum_cell = 18;
constexpr double drum_top = 36;
constexpr double drum_figure_size = 15;
constexpr double window_left = 102;
constexpr double window_right = 172;
constexpr Point decimal_point = {143.5, drum_top + 15};

constexpr Point mhz_knob = {79, 45};
constexpr Point khz_knob = {195, 45};
constexpr double tuning_knob_radius = 16;

// The volume knob turns from its lower left (down) to its upper right (up).
constexpr Point volume_knob = {242, 64};  // centre of its 34 × 34 icon at (225, 47)
constexpr double volume_radius = 12.5;
constexpr double volume_down = 135;
constexpr double volume_up = 315;

constexpr Point receiver_switch = {39, 58.5};  // centre of its 28 × 53 icon at (25, 32)
constexpr Point lamp = {277, 49};
constexpr double lamp_glass = 5;

static void draw_nav_face(cairo_t* cr, const char* name) {
    draw_radio_face(cr, nav_width, nav_height);
    engrave(cr, {(window_left + window_right) / 2, 18}, 13, name);
    draw_window_rim(cr, window_left - 1, drum_top - 1, window_right - window_left + 2,
                    drum_cell + 2);
    fill_circle(cr, decimal_point, 1.6, drum_ink);
    engrave(cr, {mhz_knob.x, 73}, 8, "MHz");
    engrave(cr, {khz_knob.x, 73}, 8, "kHz");
    engrave(cr, {volume_knob.x, 40}, 8, "VOL");
    for (double at : {volume_down, volume_up})
        fill_circle(cr, polar(volume_knob, volume_radius + 6, at), 1.5, radio_ink);
    engrave(cr, {13, receiver_switch.y - 20}, 7, "ON");
    engrave(cr, {13, receiver_switch.y + 20}, 7, "OFF");
    draw_lamp_socket(cr, lamp, lamp_glass, lamp_green);
}

static void draw_drum(cairo_t* cr, const char* figures) {
    figure_strip(cr, Run::down, drum_width, drum_cell, figures, drum_figure_size, drum_face,
                 drum_ink);
}

static void draw_volume_knob(cairo_t* cr, double degrees) {
    draw_knob_at(cr, {17, 17}, volume_radius, degrees);
}

static void draw_receiver_switch(cairo_t* cr, double degrees) {
    draw_toggle(cr, {14, 26.5}, 7, degrees, 17, 8);
}

void add_nav_receiver_pictures(Pictures& pictures) {
    pictures.push_back({2030, nav_width, nav_height, BitDepth::palette8,
                        [](cairo_t* cr) { draw_nav_face(cr, "NAV 1"); }});
    pictures.push_back({2230, nav_width, nav_height, BitDepth::palette8,
                        [](cairo_t* cr) { draw_nav_face(cr, "NAV 2"); }});
    // Digit drums: value d brings cell d behind the window; the tens drum
    // reads 0 or 1 and the hundreds are always 1.
    pictures.push_back({2050, drum_width, 11 * drum_cell, BitDepth::palette8,
                        [](cairo_t* cr) { draw_drum(cr, "01234567890"); }});
    pictures.push_back({2051, drum_width, drum_cell, BitDepth::palette8,
                        [](cairo_t* cr) { draw_open_window(cr, drum_width, drum_cell); }});
    pictures.push_back({2060, drum_width, 2 * drum_cell, BitDepth::palette8,
                        [](cairo_t* cr) { draw_drum(cr, "01"); }});
    pictures.push_back({2061, drum_width, drum_cell, BitDepth::palette8,
                        [](cairo_t* cr) { draw_open_window(cr, drum_width, drum_cell); }});
    pictures.push_back({2070, drum_width, drum_cell, BitDepth::palette8,
                        [](cairo_t* cr) { draw_drum(cr, "1"); }});
    // Both tuning knobs, turned as needles from their centres.
    pictures.push_back({2040, 34, 34, BitDepth::palette8,
                        [](cairo_t* cr) { knob(cr, {17, 17}, tuning_knob_radius); }});
    pictures.push_back({2090, 34, 34, BitDepth::palette8,
                        [](cairo_t* cr) { draw_volume_knob(cr, volume_down); }});
    pictures.push_back({2091, 34, 34, BitDepth::palette8,
                        [](cairo_t* cr) { draw_volume_knob(cr, volume_up); }});
    pictures.push_back({2080, 28, 53, BitDepth::palette8,
                        [](cairo_t* cr) { draw_receiver_switch(cr, 90); }});  // OFF: lever down
    pictures.push_back({2081, 28, 53, BitDepth::palette8,
                        [](cairo_t* cr) { draw_receiver_switch(cr, 270); }});  // on: lever up
    pictures.push_back({2200, 10, 10, BitDepth::palette8,
                        [](cairo_t* cr) { draw_lit_lamp(cr, 10, 10, lamp_green); }});
}
