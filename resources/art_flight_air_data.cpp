// Pictures of the air data instruments: airspeed in knots, vertical speed in
// thousands of feet per minute, Mach number, the three-pointer altimeter with
// its millibar drums and setting knob, and the altitude readout of the
// reduced panel, which shows the top of the same altimeter dial.
#include "resources/art_flight.h"

#include <iterator>

using namespace flight_art;

namespace {

// ---- "Airspeed" ------------------------------------------------------------

constexpr Point airspeed_pivot = {150, 150};
constexpr double airspeed_face = 140;

// Knots; the needle rests on the stop just short of 700 below 0.
constexpr TableRow airspeed_table[] = {
    {-1, {122, 269}},  {0, {122, 269}},   {80, {109, 264}},  {100, {86, 249}}, {120, {60, 230}},
    {150, {35, 170}},  {200, {59, 79}},   {250, {116, 35}},  {300, {176, 35}}, {400, {256, 91}},
    {500, {268, 180}}, {600, {217, 247}}, {700, {136, 267}}, {750, {136, 267}},
};
constexpr Scale airspeed = pixel_scale(airspeed_pivot, airspeed_table);

constexpr Figure airspeed_figures[] = {
    {100, "100"}, {150, "150"}, {200, "200"}, {250, "250"}, {300, "300"},
    {400, "400"}, {500, "500"}, {600, "600"}, {700, "700"},
};

void airspeed_dial(cairo_t* cr) {
    instrument_case(cr, 300, 300, airspeed_pivot, airspeed_face);
    graduate(cr, airspeed, 80, 700, 10, {112, 123, 1.6});
    graduate(cr, airspeed, 100, 700, 50, {106, 123, 2.6});
    graduate(cr, airspeed, airspeed_figures, {100, 123, 3.6});
    number(cr, airspeed, airspeed_figures, 84, 19);
    fill_circle(cr, airspeed.at(0, 127), 3, 0x808080);  // the stop pin
    text_centred(cr, {150, 196}, 15, "KNOTS", marking);
    text_centred(cr, {150, 104}, 12, "AIRSPEED", marking, "Arial", Weight::normal);
}

void airspeed_needle(cairo_t* cr) {
    dial_needle(cr, {44, 29}, 112, 40, 9, 13);
}

void airspeed_glass(cairo_t* cr) {
    round_glass(cr, 300, 300, airspeed_pivot, airspeed_face);
    pivot_cap(cr, airspeed_pivot, 6);
}

// ---- "Vertical_Speed" ------------------------------------------------------

constexpr Point vertical_speed_pivot = {151, 151};
constexpr double vertical_speed_face = 140;

// Feet per minute; zero points left, climb turns the needle up, and beyond
// 8000 either way it stays on the 8000 marks at the right.
constexpr TableRow vertical_speed_table[] = {
    {-8500, {261, 170}}, {-8000, {261, 170}}, {-4000, {187, 251}}, {-3000, {151, 265}},
    {-2000, {105, 260}}, {-1000, {60, 221}},  {-500, {38, 194}},   {0, {30, 151}},
    {500, {38, 108}},    {1000, {57, 78}},    {2000, {105, 43}},   {3000, {151, 37}},
    {4000, {189, 45}},   {8000, {267, 130}},  {8500, {267, 130}},
};
constexpr Scale vertical_speed = pixel_scale(vertical_speed_pivot, vertical_speed_table);

constexpr Figure vertical_speed_figures[] = {
    {-8000, "8"}, {-6000, "6"}, {-4000, "4"}, {-3000, "3"}, {-2000, "2"}, {-1000, "1"},
    {-500, ".5"}, {0, "0"},     {500, ".5"},  {1000, "1"},  {2000, "2"},  {3000, "3"},
    {4000, "4"},  {6000, "6"},  {8000, "8"},
};

void vertical_speed_dial(cairo_t* cr) {
    instrument_case(cr, 300, 300, vertical_speed_pivot, vertical_speed_face);
    graduate(cr, vertical_speed, -1000, 1000, 100, {113, 123, 1.6});
    graduate(cr, vertical_speed, -4000, 4000, 500, {108, 123, 2.6});
    graduate(cr, vertical_speed, -8000, -4000, 1000, {108, 123, 2.6});
    graduate(cr, vertical_speed, 4000, 8000, 1000, {108, 123, 2.6});
    graduate(cr, vertical_speed, vertical_speed_figures, {100, 123, 3.6});
    number(cr, vertical_speed, vertical_speed_figures, 86, 22);
    text_centred(cr, polar(vertical_speed_pivot, 58, 203), 14, "UP", marking);
    text_centred(cr, polar(vertical_speed_pivot, 58, 157), 14, "DOWN", marking);
    text_centred(cr, {151, 96}, 12, "VERTICAL SPEED", marking, "Arial", Weight::normal);
    text_centred(cr, {151, 206}, 12, "1000 FT / MIN", marking, "Arial", Weight::normal);
}

void vertical_speed_needle(cairo_t* cr) {
    dial_needle(cr, {7, 7}, 128, 5, 8, 7);
}

void vertical_speed_glass(cairo_t* cr) {
    round_glass(cr, 300, 300, vertical_speed_pivot, vertical_speed_face);
    pivot_cap(cr, vertical_speed_pivot, 5);
}

// ---- "Machmeter" -----------------------------------------------------------

constexpr Point mach_pivot = {150, 150};
constexpr double mach_face = 140;

// Mach number; at rest the needle stands straight up between the scale's ends.
constexpr TableRow mach_table[] = {
    {0, {150, 50}}, {0.7, {195, 52}}, {1.0, {150, 250}}, {1.3, {107, 53}}, {2.0, {107, 53}},
};
constexpr Scale mach = pixel_scale(mach_pivot, mach_table);

constexpr Figure mach_figures[] = {
    {0.7, ".7"}, {0.8, ".8"}, {0.9, ".9"}, {1.0, "1.0"}, {1.1, "1.1"}, {1.2, "1.2"}, {1.3, "1.3"},
};

void mach_dial(cairo_t* cr) {
    instrument_case(cr, 300, 300, mach_pivot, mach_face);
    graduate(cr, mach, 0.7, 1.3, 0.01, {113, 123, 1.4});
    graduate(cr, mach, 0.7, 1.3, 0.05, {107, 123, 2.4});
    graduate(cr, mach, mach_figures, {100, 123, 3.6});
    number(cr, mach, mach_figures, 84, 22);
    fill_circle(cr, mach.at(0, 118), 3, 0x808080);  // where the needle rests
    text_centred(cr, {150, 198}, 20, "MACH", marking);
}

void mach_needle(cairo_t* cr) {
    dial_needle(cr, {51, 10}, 110, 45, 8, 9);
}

void mach_glass(cairo_t* cr) {
    round_glass(cr, 300, 300, mach_pivot, mach_face);
    pivot_cap(cr, mach_pivot, 5);
}

// ---- "Altimeter" and "Altimeter_Small" -------------------------------------

constexpr Point altimeter_pivot = {151, 152};
constexpr double altimeter_face = 138;

// The hundreds pointer turns once per 1000 feet; the dial's figures count
// its hundreds of feet.
constexpr TableRow altimeter_hundreds_table[] = {{0, {151, 102}}, {500, {151, 202}}};
constexpr Scale altimeter = pixel_scale(altimeter_pivot, altimeter_hundreds_table);

constexpr Figure altimeter_figures[] = {
    {0, "0"},   {100, "1"}, {200, "2"}, {300, "3"}, {400, "4"},
    {500, "5"}, {600, "6"}, {700, "7"}, {800, "8"}, {900, "9"},
};

// The four millibar drums sit side by side in one window below the pivot.
constexpr double drum_width = 12;
constexpr double drum_cell = 22;
constexpr Point drums_origin = {129, 221};
constexpr int drums = 4;

void altimeter_scale(cairo_t* cr) {
    graduate(cr, altimeter, 0, 980, 20, {121, 132, 1.6});
    graduate(cr, altimeter, altimeter_figures, {110, 132, 3.6});
    number(cr, altimeter, altimeter_figures, 102, 22);
}

void altimeter_dial(cairo_t* cr) {
    instrument_case(cr, 300, 335, altimeter_pivot, altimeter_face);
    altimeter_scale(cr);
    readout_window(cr, drums_origin.x, drums_origin.y, drum_width * drums, drum_cell);
    text_centred(cr, {151, 210}, 10, "mb", marking);
    text_centred(cr, {151, 104}, 13, "ALT", marking);
    text_centred(cr, {151, 120}, 10, "100 FEET", marking, "Arial", Weight::normal);
}

// Digits 0, 9, 8, ... 1, 0 from the top: the drum's value rolls the strip
// down through its window as the setting rises.
constexpr char drum_digits[] = "09876543210";
constexpr int drum_strip_height = 242;
static_assert((std::size(drum_digits) - 1) * drum_cell == drum_strip_height);

void altimeter_drum(cairo_t* cr) {
    figure_strip(cr, Run::down, drum_width, drum_cell, drum_digits, 16, 0x222222, marking);
}

void altimeter_drum_window(cairo_t* cr) {
    fill_rect(cr, 0, 0, drum_width, drum_cell, window_mask);
}

// Thin, with a wedge at its tip reaching the edge of the figures.
void ten_thousands_pointer(cairo_t* cr) {
    constexpr Point pivot = pixel_centre({5, 3});
    needle_right(cr, pivot, 52, 4, 2.2, needle_white);
    constexpr double wedge_from = 50, tip = 64, half_width = 3;
    fill_polygon(cr,
                 {{pivot.x + wedge_from, pivot.y - half_width},
                  {pivot.x + tip, pivot.y},
                  {pivot.x + wedge_from, pivot.y + half_width}},
                 needle_white);
}

void thousands_pointer(cairo_t* cr) {
    dial_needle(cr, {38, 13}, 64, 32, 13, 10);
}

void hundreds_pointer(cairo_t* cr) {
    dial_needle(cr, {50, 10}, 118, 46, 7, 8);
}

constexpr Point setting_knob_centre = {150, 317};

void altimeter_glass(cairo_t* cr) {
    round_glass(cr, 300, 335, altimeter_pivot, altimeter_face);
    metal_ring(cr, setting_knob_centre, 22, 26);
    pivot_cap(cr, altimeter_pivot, 5);
}

void setting_knob(cairo_t* cr) {
    knob(cr, pixel_centre({23, 23}), 22);
}

// The altitude string sits in a window at (105, 78), 100 × 27, white on the
// window's black.
constexpr double readout_x = 105, readout_y = 78, readout_w = 100, readout_h = 27;

void altimeter_small_face(cairo_t* cr) {
    instrument_case(cr, 300, 124, altimeter_pivot, altimeter_face);
    altimeter_scale(cr);
    readout_window(cr, readout_x, readout_y, readout_w, readout_h);
    text_centred(cr, {readout_x + readout_w + 14, readout_y + readout_h / 2}, 11, "FT", marking);
}

void altimeter_small_rim(cairo_t* cr) {
    round_glass(cr, 300, 124, altimeter_pivot, altimeter_face);
    fill_rect(cr, 0, 118, 300, 6, 0x3A3D40);
}

}  // namespace

void add_air_data_pictures(Pictures& pictures) {
    using enum BitDepth;
    pictures.insert(pictures.end(), {
        {300, 300, 300, palette8, airspeed_dial},
        {310, 160, 58, palette8, airspeed_needle},
        {320, 300, 300, palette8, airspeed_glass},
        {260, 300, 300, palette8, vertical_speed_dial},
        {280, 140, 14, palette8, vertical_speed_needle},
        {290, 300, 300, palette8, vertical_speed_glass},
        {1090, 300, 300, palette8, mach_dial},
        {1100, 165, 20, palette8, mach_needle},
        {1120, 300, 300, palette8, mach_glass},
        {410, 300, 335, palette8, altimeter_dial},
        {450, int(drum_width), drum_strip_height, palette8, altimeter_drum},
        {451, 12, 22, palette8, altimeter_drum_window},
        {440, 70, 6, palette8, ten_thousands_pointer},
        {430, 104, 26, palette8, thousands_pointer},
        {420, 170, 20, palette8, hundreds_pointer},
        {460, 300, 335, palette8, altimeter_glass},
        {470, 46, 46, palette8, setting_knob},
        {4180, 300, 124, palette8, altimeter_small_face},
        {4190, 300, 124, palette8, altimeter_small_rim},
    });
}
