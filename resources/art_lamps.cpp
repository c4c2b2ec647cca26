// Lamps: each housing shows its lamps dark, and each lit frame paints only
// the glowing glass over the dark glass, leaving the rest pure black so the
// housing shows through.
#include "resources/art_controls.h"

#include "resources/draw.h"

#include <initializer_list>
#include <iterator>
#include <utility>

namespace control_art {

constexpr uint32_t lamp_red = 0xFF3020;
constexpr uint32_t lamp_amber = 0xFFA018;
constexpr uint32_t lamp_yellow = 0xFFE030;
constexpr uint32_t lamp_green = 0x30E040;
constexpr uint32_t lamp_blue = 0x3878FF;
constexpr uint32_t lamp_white = 0xF4F4FF;

// Round lamps: glass of radius `lens` in a bezel out to `bezel`.
static void draw_dark_lamp(cairo_t* cr, Point centre, double lens, double bezel, uint32_t rgb) {
    metal_ring(cr, centre, lens, bezel);
    dark_lens(cr, centre, lens, rgb);
}

// Annunciators: a square capsule whose glass carries an engraved legend, read
// faintly while dark and in dark letters on the lit glass.
struct Annunciator {
    uint32_t housing;
    uint32_t first_frame;
    int frames;
    int size;
    uint32_t colour;
    const char* legend;
    const char* second_line;  // nullptr for a one-line legend
};

constexpr Annunciator annunciators[] = {
    {.housing = 1200, .first_frame = 1201, .frames = 1, .size = 40, .colour = lamp_red,
     .legend = "FIRE", .second_line = nullptr},
    // its three frames glow brighter as the flaps come down
    {.housing = 480, .first_frame = 490, .frames = 3, .size = 40, .colour = lamp_amber,
     .legend = "FLAPS", .second_line = nullptr},
    {.housing = 1210, .first_frame = 1211, .frames = 1, .size = 40, .colour = lamp_yellow,
     .legend = "SPEED", .second_line = "BRAKE"},
    // tanks 3 and 6 of its side empty; the left and right lamps share it
    {.housing = 2450, .first_frame = 2460, .frames = 1, .size = 37, .colour = lamp_red,
     .legend = "FUEL", .second_line = "3 + 6"},
};

constexpr double annunciator_inset = 4;

static void annunciator_face_path(cairo_t* cr, int size) {
    double side = size - 2 * annunciator_inset;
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
        cairo_paint_with_alpha(cr, 1 - brightness);
    }
    cairo_restore(cr);
    draw_legend(cr, lamp, shade(shade(lamp.colour, brightness), 0.25));
}

// Gear lights: three green lamps (leg down and locked) on the left, three
// red ones (leg in transit) on the right, around the test button. Positions
// are the top-left corners of the 20-pixel lamp pictures.
constexpr Point gear_green_lamps[] = {{6, 29}, {22, 4}, {22, 52}};
constexpr Point gear_red_lamps[] = {{95, 30}, {83, 4}, {83, 52}};
constexpr int gear_lamp_size = 20;
constexpr double gear_lens = 7.5;
constexpr double gear_bezel = 9.5;

static Point centre_of(Point corner, int size) {
    return {corner.x + size / 2.0, corner.y + size / 2.0};
}

static void draw_gear_lights_housing(cairo_t* cr) {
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

static void draw_lit_gear_lamp(cairo_t* cr, uint32_t colour) {
    lit_lens(cr, centre_of({0, 0}, gear_lamp_size), gear_lens, colour);
}

// Gear down forgotten: one large red lamp with its legend on the glass.
constexpr Point gear_warning_centre = {26, 26};
constexpr double gear_warning_lens = 19;

// Set a little below the centre, clear of the glint on the glass.
static void draw_gear_warning_legend(cairo_t* cr, uint32_t ink) {
    text_centred(cr, {gear_warning_centre.x, gear_warning_centre.y + 3}, 10, "GEAR", ink);
}

static void draw_gear_warning_housing(cairo_t* cr) {
    draw_dark_lamp(cr, gear_warning_centre, gear_warning_lens, 25, lamp_red);
    draw_gear_warning_legend(cr, 0x602020);
}

static void draw_lit_gear_warning(cairo_t* cr) {
    lit_lens(cr, gear_warning_centre, gear_warning_lens, lamp_red);
    draw_gear_warning_legend(cr, 0x600808);
}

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

static void draw_marker_housing(cairo_t* cr) {
    draw_panel_plate(cr, 30, 98, 3);
    text_centred(cr, {15, 3.8}, 5.5, "MARKER", label_white);
    for (const MarkerLamp& lamp : marker_lamps) {
        draw_dark_lamp(cr, lamp.centre, marker_lens, 13.5, lamp.colour);
        text_centred(cr, lamp.centre, 9, lamp.letter, shade(lamp.colour, 0.45));
    }
}

static void draw_lit_markers(cairo_t* cr, unsigned lit) {
    for (int k = 0; k < static_cast<int>(std::size(marker_lamps)); ++k) {
        if (!(lit & 1u << k)) continue;
        const MarkerLamp& lamp = marker_lamps[k];
        lit_lens(cr, lamp.centre, marker_lens, lamp.colour);
        text_centred(cr, lamp.centre, 9, lamp.letter, shade(lamp.colour, 0.4));
    }
}

// Fuel tanks plan: the aircraft from above, its tanks outlined, one lamp per
// tank and side that glows amber at ten percent left and red when empty.
// Positions are the top-left corners of the 13-pixel lamp pictures.
constexpr Point tank_lamps[] = {
    {116, 64}, {33, 64},             // tank 7, right and left
    {89, 131}, {61, 131},            // tank 6
    {88, 88},  {62, 88},             // tank 5
    {75, 104},                       // tank 3
    {88, 66},  {62, 66},             // tank 2
    {88, 21},  {60, 21},             // tank 1
};
static_assert(std::size(tank_lamps) == 11, "the lamps of the tank plan");
constexpr int tank_lamp_size = 13;
constexpr double tank_lens = 5.5;
constexpr uint32_t plan_line = 0x9AA0A6;

struct TankLabel {
    const char* number;
    Point at;
    double size;
};

constexpr TankLabel tank_labels[] = {
    {"1", {81.5, 27.5}, 9}, {"2", {81.5, 72.5}, 9}, {"5", {81.5, 94.5}, 9},
    {"3", {67, 112.5}, 9},  {"6", {81.5, 137.5}, 9}, {"8", {81.5, 155}, 7},
    {"7", {39.5, 86}, 9},   {"7", {123.5, 86}, 9},
};

// The left half of an outline, top to bottom, closed by its mirror image
// about the fuselage's axis.
static void outline_mirrored(cairo_t* cr, std::initializer_list<Point> left_half) {
    constexpr double axis = 81.5;
    cairo_new_path(cr);
    for (Point p : left_half) cairo_line_to(cr, p.x, p.y);
    for (auto p = std::rbegin(left_half); p != std::rend(left_half); ++p)
        cairo_line_to(cr, 2 * axis - p->x, p->y);
    cairo_close_path(cr);
}

static void fill_and_outline(cairo_t* cr, uint32_t fill) {
    set_colour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    set_colour(cr, plan_line);
    cairo_stroke(cr);
}

static void draw_tank_plan(cairo_t* cr) {
    constexpr uint32_t airframe = 0x363B40;
    constexpr uint32_t tank = 0x24282C;
    draw_panel_plate(cr, 164, 164, 6);
    outline_mirrored(cr, {{81.5, 1}, {71, 4}, {63, 10}, {58.5, 18}, {57, 28}, {4, 96},
                          {4, 106}, {57, 124}, {60, 162}});
    fill_and_outline(cr, airframe);
    outline_mirrored(cr, {{81.5, 5}, {72, 8}, {65, 13}, {61, 20}, {59.5, 40}});
    fill_and_outline(cr, tank);
    for (auto [top, bottom] : {std::pair{43.0, 84.0}, {86.0, 102.0}, {104.0, 121.0},
                               {123.0, 148.0}}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, 59.5, top, 44, bottom - top);
        fill_and_outline(cr, tank);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 66, 150.5, 31, 9);
    fill_and_outline(cr, tank);
    for (double side : {1.0, -1.0}) {
        auto wing = [side](double x) { return 81.5 + side * (x - 81.5); };
        cairo_new_path(cr);
        cairo_move_to(cr, wing(55), 36);
        cairo_line_to(cr, wing(26), 72);
        cairo_line_to(cr, wing(26), 88);
        cairo_line_to(cr, wing(55), 98);
        cairo_close_path(cr);
        fill_and_outline(cr, tank);
    }
    for (const TankLabel& label : tank_labels)
        text_centred(cr, label.at, label.size, label.number, label_white);
    // G and D, the left and right sides as the fuel quantity needles are marked
    text_centred(cr, {16, 146}, 10, "G", label_white);
    text_centred(cr, {147, 146}, 10, "D", label_white);
    for (Point corner : tank_lamps)
        draw_dark_lamp(cr, centre_of(corner, tank_lamp_size), tank_lens, tank_lamp_size / 2.0,
                       lamp_amber);
}

static void draw_lit_tank_lamp(cairo_t* cr, uint32_t colour) {
    lit_lens(cr, centre_of({0, 0}, tank_lamp_size), tank_lens, colour);
}

void add_lamp_pictures(Pictures& pictures) {
    for (const Annunciator& lamp : annunciators) {
        pictures.push_back({lamp.housing, lamp.size, lamp.size, BitDepth::palette8,
                            [&lamp](cairo_t* cr) { draw_annunciator_housing(cr, lamp); }});
        for (int k = 0; k < lamp.frames; ++k)
            pictures.push_back({lamp.first_frame + k, lamp.size, lamp.size, BitDepth::palette8,
                                [&lamp, k](cairo_t* cr) { draw_lit_annunciator(cr, lamp, k); }});
    }

    pictures.push_back({3200, 120, 79, BitDepth::palette8, draw_gear_lights_housing});
    pictures.push_back({3210, gear_lamp_size, gear_lamp_size, BitDepth::palette8,
                        [](cairo_t* cr) { draw_lit_gear_lamp(cr, lamp_green); }});
    pictures.push_back({3220, gear_lamp_size, gear_lamp_size, BitDepth::palette8,
                        [](cairo_t* cr) { draw_lit_gear_lamp(cr, lamp_red); }});

    pictures.push_back({4000, 52, 52, BitDepth::palette8, draw_gear_warning_housing});
    pictures.push_back({4010, 52, 52, BitDepth::palette8, draw_lit_gear_warning});

    pictures.push_back({4060, 30, 98, BitDepth::palette8, draw_marker_housing});
    for (int k = 0; k < static_cast<int>(std::size(marker_frames)); ++k)
        pictures.push_back({4070u + k, 30, 98, BitDepth::palette8,
                            [k](cairo_t* cr) { draw_lit_markers(cr, marker_frames[k]); }});

    pictures.push_back({2380, 164, 164, BitDepth::palette8, draw_tank_plan});
    pictures.push_back({2390, tank_lamp_size, tank_lamp_size, BitDepth::palette8,
                        [](cairo_t* cr) { draw_lit_tank_lamp(cr, lamp_red); }});
    pictures.push_back({2391, tank_lamp_size, tank_lamp_size, BitDepth::palette8,
                        [](cairo_t* cr) { draw_lit_tank_lamp(cr, lamp_amber); }});
}

}  // namespace control_art
