// IFF transponder control box: the MASTER knob with its lamp and the MODE 2
// and MODE 3 switches above; below, the two code wheels of two digits each,
// every digit shown on a ring and in a lit window over the wheel's top, with
// the step buttons beside the windows and the code lamp between the wheels.
#include "resources/art_radio.h"

#include <string>

constexpr int iff_width = 375;
constexpr int iff_height = 343;
constexpr double up = 270;
constexpr double down = 90;

constexpr Point master_knob = {133.5, 99.5};  // centre of its 137 × 137 icon at (65, 31)
constexpr double master_radius = 44;
constexpr double master_off = 225;
constexpr double master_norm = 315;
constexpr Point master_lamp = {65, 35};
constexpr Point code_lamp = {188, 244};
constexpr double lamp_glass = 16;

constexpr Point mode_switch_pivot = {21, 48};  // in the 42 × 96 switch icon
constexpr Point mode2_icon = {208, 5};
constexpr Point mode3_icon = {205, 99};

// The wheels: an outer ring for the first digit of the pair, an inner ring
// for the second, turned as needles about the wheel's centre.
constexpr Point wheel_centres[] = {{111, 284}, {267, 284}};
constexpr double wheel_radius = 59;
constexpr double ring_boundary = 44.5;
constexpr double hub_radius = 29;
struct CodeRing {
    uint32_t bitmap;
    int size;
    double figure_radius;
    double figure_size;
};
constexpr CodeRing outer_ring = {.bitmap = 3180, .size = 118, .figure_radius = 51, .figure_size = 10};
constexpr CodeRing inner_ring = {.bitmap = 3190, .size = 90, .figure_radius = 38, .figure_size = 9};
// The simulator turns a ring by 270° plus 30° a digit (its table points the
// needle straight up at 0 and 210° further clockwise at 7): digit d stands
// 30d anticlockwise of the bitmap's right and so reaches the top.
constexpr double degrees_per_digit = 30;
constexpr int highest_digit = 7;

// Each wheel's two windows, one over the other at the top of the wheel.
constexpr double window_size = 10;
constexpr double window_top = 228;
constexpr double window_pitch = 13;

// The step buttons flank the windows, down on the left and up on the right,
// each inside its 26-pixel square click box, which starts 32 pixels left of
// the wheel's centre or 6 right of it, at y 213 or 240. The upper row stands
// clear of the wheel; the lower row sits between the two rings' figures,
// half-way between two figure places (they stand 30 degrees apart).
constexpr double upper_button_offset = 26.5;
constexpr double upper_button_y = 220;
constexpr double lower_button_radius = 38.5;
constexpr double lower_button_down = 225;
constexpr double lower_button_up = 315;

// A small grey key with its arrow.
static void draw_step_button(cairo_t* cr, Point at, double degrees) {
    constexpr double half = 4.5;
    constexpr double arrow = 3;
    fill_rounded_rect(cr, at.x - half, at.y - half, 2 * half, 2 * half, 1.5, 0xB4B8BC);
    fill_rounded_rect(cr, at.x - half + 1, at.y - half + 1, 2 * half - 1, 2 * half - 1, 1,
                      0x7C8084);
    fill_regular_polygon(cr, at, arrow, 3, degrees, 0x1A1C1E);
}

static void draw_wheel(cairo_t* cr, Point centre) {
    metal_ring(cr, centre, wheel_radius - 2, wheel_radius);
    fill_circle(cr, centre, wheel_radius - 2, 0x1C1E20);
    ring(cr, centre, ring_boundary, 1, 0x44484C);
    metal_ring(cr, centre, hub_radius - 2, hub_radius);
    fill_circle(cr, centre, hub_radius - 2, 0x26292C);
    screw(cr, centre, 5, 45);
    double window_x = centre.x - window_size / 2;
    draw_window_rim(cr, window_x, window_top, window_size, window_size + window_pitch);
    fill_polygon(cr, {{centre.x - 4, window_top - 8}, {centre.x + 4, window_top - 8},
                      {centre.x, window_top - 3.5}},
                 radio_ink);
    draw_step_button(cr, {centre.x - upper_button_offset, upper_button_y}, down);
    draw_step_button(cr, {centre.x + upper_button_offset, upper_button_y}, up);
    draw_step_button(cr, polar(centre, lower_button_radius, lower_button_down), down);
    draw_step_button(cr, polar(centre, lower_button_radius, lower_button_up), up);
}

static void draw_mode_labels(cairo_t* cr, Point icon, const char* name) {
    Point pivot = {icon.x + mode_switch_pivot.x, icon.y + mode_switch_pivot.y};
    engrave(cr, {pivot.x + 36, pivot.y - 30}, 8, "ON");
    engrave(cr, {pivot.x + 36, pivot.y + 30}, 8, "OUT");
    engrave(cr, {pivot.x + 80, pivot.y}, 11, name);
}

static void draw_iff_face(cairo_t* cr) {
    draw_radio_face(cr, iff_width, iff_height);
    engrave(cr, {32, 108}, 20, "IFF");
    text_centred(cr, {32, 126}, 6.5, "TRANSPONDER", radio_dim_ink);
    engrave(cr, {master_knob.x, 30}, 11, "MASTER");
    for (double at : {master_off, master_norm})
        tick(cr, master_knob, master_radius + 3, master_radius + 8, at, 2, radio_ink);
    engrave(cr, polar(master_knob, master_radius + 17, master_off), 10, "OFF");
    engrave(cr, polar(master_knob, master_radius + 19, master_norm), 10, "NORM");
    draw_lamp_socket(cr, master_lamp, lamp_glass, lamp_green);
    draw_mode_labels(cr, mode2_icon, "MODE 2");
    draw_mode_labels(cr, mode3_icon, "MODE 3");
    stroke_line(cr, {12, 200}, {iff_width - 12, 200}, 1, shade(radio_face, 1.6));
    for (Point centre : wheel_centres) draw_wheel(cr, centre);
    draw_lamp_socket(cr, code_lamp, lamp_glass, lamp_green);
}

// The figures 0 to 7 on a clear ring, so that the wheel's face and the step
// buttons show between them.
static void draw_code_ring(cairo_t* cr, const CodeRing& code_ring) {
    Point centre = {code_ring.size / 2.0, code_ring.size / 2.0};
    for (int d = 0; d <= highest_digit; ++d)
        radial_text(cr, centre, code_ring.figure_radius, -degrees_per_digit * d,
                    code_ring.figure_size, std::to_string(d), radio_ink);
}

// The lit label strip over the wheels, clear but for its lettering.
static void draw_label_strip(cairo_t* cr) {
    text_centred(cr, {36, 11}, 10, "MODE 3/A", drum_ink);
    text_centred(cr, {code_lamp.x, 11}, 10, "CODE", drum_ink);
}

static void draw_master_knob(cairo_t* cr, double degrees) {
    draw_pointer_knob(cr, {68.5, 68.5}, master_radius, degrees);
}

static void draw_mode_switch(cairo_t* cr, double degrees) {
    draw_toggle(cr, mode_switch_pivot, 10, degrees, 30, 12);
}

void add_iff_pictures(Pictures& pictures) {
    pictures.push_back({3110, iff_width, iff_height, BitDepth::rgb24, draw_iff_face});
    pictures.push_back({3170, 280, 22, BitDepth::palette8, draw_label_strip});
    for (const CodeRing* code_ring : {&inner_ring, &outer_ring})
        pictures.push_back({code_ring->bitmap, code_ring->size, code_ring->size,
                            BitDepth::palette8,
                            [code_ring](cairo_t* cr) { draw_code_ring(cr, *code_ring); }});
    // The digit windows' strip: the window shows cell 10 − d for digit d, so
    // the cells read 0, 9, 8 … 1, 0 from the left.
    pictures.push_back({3120, 110, 10, BitDepth::palette8, [](cairo_t* cr) {
                            figure_strip(cr, Run::across, window_size, window_size,
                                         "09876543210", 9, drum_face, drum_ink);
                        }});
    pictures.push_back({3121, 10, 10, BitDepth::palette8,
                        [](cairo_t* cr) { draw_open_window(cr, 10, 10); }});
    pictures.push_back({3150, 42, 96, BitDepth::palette8,
                        [](cairo_t* cr) { draw_mode_switch(cr, down); }});  // OUT: lever down
    pictures.push_back({3151, 42, 96, BitDepth::palette8,
                        [](cairo_t* cr) { draw_mode_switch(cr, up); }});
    pictures.push_back({3140, 32, 32, BitDepth::palette8,
                        [](cairo_t* cr) { draw_lit_lamp(cr, 32, 32, lamp_green); }});
    pictures.push_back({3130, 137, 137, BitDepth::palette8,
                        [](cairo_t* cr) { draw_master_knob(cr, master_off); }});
    pictures.push_back({3131, 137, 137, BitDepth::palette8,
                        [](cairo_t* cr) { draw_master_knob(cr, master_norm); }});
}
