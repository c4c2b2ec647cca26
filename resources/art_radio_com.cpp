// COM1 control box: four frequency knobs across the top read 1xx.xxx MHz by
// the figures on top of them (tens, units and tenths of MHz, then the 25 kHz
// channel), the power switch and its amber lamp below.
#include "resources/art_radio.h"

#include <iterator>
#include <span>
#include <string>

constexpr int com_width = 240;
constexpr int com_height = 200;
constexpr double knob_top = 8;  // every knob icon's top edge on the face

constexpr const char* com_digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr const char* com_channels[] = {"00", "25", "50", "75"};

// A frequency knob: its skirt carries the figures round the rim, rising
// anticlockwise, so that turning it clockwise brings the next one to the top,
// where the face's index reads it; frame k has figure k on top, larger and
// in white where the others are dim, so that the frequency reads at a glance
// and still stands out when the night darkens the knobs.
struct FigureKnob {
    uint32_t bitmap;
    int width;
    int height;
    std::span<const char* const> figures;
    double figure_size;
};

constexpr FigureKnob com_digit_knob = {
    .bitmap = 2280, .width = 52, .height = 52, .figures = com_digits, .figure_size = 10};
constexpr FigureKnob com_channel_knob = {
    .bitmap = 2290, .width = 46, .height = 52, .figures = com_channels, .figure_size = 8.5};

// Left edges of the tens, units and tenths knobs, then the channel knob.
constexpr double com_digit_knob_x[] = {41, 94, 147};
constexpr double com_channel_knob_x = 194;

// The hundreds of MHz are always 1, engraved left of the tens knob; the
// decimal point stands between the units and the tenths knobs.
constexpr Point com_hundreds = {22, knob_top + 26};
constexpr Point com_decimal_point = {146.5, 57};

constexpr Point com_lamp = {32.5, 123.5};
constexpr double com_lamp_glass = 5.5;
constexpr Point com_switch_pivot = {25, 26};  // in the 50 × 52 switch icon at (23, 143)
constexpr double com_switch_y = 143 + com_switch_pivot.y;

constexpr double read_figure_scale = 1.3;
constexpr uint32_t skirt_figure_ink = 0x74787C;

static void draw_figure_knob(cairo_t* cr, const FigureKnob& knob, int top) {
    constexpr double up = 270;
    Point centre = {knob.width / 2.0, knob.height / 2.0};
    double radius = knob.width / 2.0 - 1;
    double step = 360.0 / knob.figures.size();
    fill_circle(cr, centre, radius, shade(radio_face, 1.5));
    fill_circle(cr, centre, radius - 1.2, 0x1E2022);
    for (int k = 0; k < int(knob.figures.size()); ++k) {
        bool read = k == top;
        radial_text(cr, centre, radius * 0.74, up - step * (k - top),
                    read ? knob.figure_size * read_figure_scale : knob.figure_size,
                    knob.figures[k], read ? drum_ink : skirt_figure_ink);
    }
    draw_knob_at(cr, centre, radius * 0.46, up);
}

// The index over a knob: a white wedge pointing down at its top figure.
static void draw_index(cairo_t* cr, double x) {
    fill_polygon(cr, {{x - 3.5, 1.5}, {x + 3.5, 1.5}, {x, knob_top - 0.5}}, radio_ink);
}

// Under each knob, the halves that step it: down on the left, up on the
// right (the channel knob's halves are 20 wide from x = 200 and 214).
constexpr double com_step_marks_y = 66;
constexpr double com_step_marks[] = {54, 80, 107, 133, 160, 186, 208, 226};

static void draw_step_marks(cairo_t* cr) {
    for (size_t i = 0; i < std::size(com_step_marks); ++i)
        engrave_arrow(cr, {com_step_marks[i], com_step_marks_y}, 3.5, i % 2 == 0 ? 180 : 0);
}

static void draw_com_face(cairo_t* cr) {
    draw_radio_face(cr, com_width, com_height);
    for (double x : com_digit_knob_x) draw_index(cr, x + com_digit_knob.width / 2.0);
    draw_index(cr, com_channel_knob_x + com_channel_knob.width / 2.0);
    draw_step_marks(cr);
    engrave(cr, com_hundreds, 30, "1");
    fill_circle(cr, com_decimal_point, 2.4, radio_ink);
    engrave(cr, {com_decimal_point.x, com_decimal_point.y + 22}, 9, "MHz");
    engrave(cr, {160, 112}, 16, "VHF COMM 1");
    text_centred(cr, {160, 132}, 9, "118.000 \u2013 135.975 MHz", radio_dim_ink);
    draw_lamp_socket(cr, com_lamp, com_lamp_glass, lamp_amber);
    engrave(cr, {66, com_lamp.y}, 9, "POWER");
    engrave(cr, {84, com_switch_y - 17}, 9, "ON");
    engrave(cr, {84, com_switch_y + 17}, 9, "OFF");
}

static void draw_com_switch(cairo_t* cr, double degrees) {
    draw_toggle(cr, com_switch_pivot, 9, degrees, 19, 10);
}

static void add_figure_knob(Pictures& pictures, const FigureKnob& knob) {
    for (int k = 0; k < int(knob.figures.size()); ++k)
        pictures.push_back({knob.bitmap + k, knob.width, knob.height, BitDepth::palette8,
                            [&knob, k](cairo_t* cr) { draw_figure_knob(cr, knob, k); }});
}

void add_com_pictures(Pictures& pictures) {
    pictures.push_back({2240, com_width, com_height, BitDepth::palette8, draw_com_face});
    add_figure_knob(pictures, com_digit_knob);
    add_figure_knob(pictures, com_channel_knob);
    pictures.push_back({2270, 50, 52, BitDepth::palette8,
                        [](cairo_t* cr) { draw_com_switch(cr, 90); }});  // off: lever down
    pictures.push_back({2271, 50, 52, BitDepth::palette8,
                        [](cairo_t* cr) { draw_com_switch(cr, 270); }});  // on: lever up
    pictures.push_back({2260, 11, 11, BitDepth::palette8,
                        [](cairo_t* cr) { draw_lit_lamp(cr, 11, 11, lamp_amber); }});
}
