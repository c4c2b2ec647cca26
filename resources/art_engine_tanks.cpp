// The fuel system's lamps: the tanks plan with a lamp for each tank, and the
// annunciator for tanks 3 and 6 empty.
#include "resources/art_engine.h"

#include "resources/fittings.h"

#include <initializer_list>
#include <iterator>
#include <utility>

using namespace fittings;

namespace {

// Tanks 3 and 6 of its side empty; the left and right lamps share it.
constexpr Annunciator tanks_3_6_empty = {
    .housing = 2450, .first_frame = 2460, .frames = 1, .size = 37, .colour = lamp_red,
    .legend = "FUEL", .second_line = "3 + 6"};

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
void outline_mirrored(cairo_t* cr, std::initializer_list<Point> left_half) {
    constexpr double axis = 81.5;
    cairo_new_path(cr);
    for (Point p : left_half) cairo_line_to(cr, p.x, p.y);
    for (auto p = std::rbegin(left_half); p != std::rend(left_half); ++p)
        cairo_line_to(cr, 2 * axis - p->x, p->y);
    cairo_close_path(cr);
}

void fill_and_outline(cairo_t* cr, uint32_t fill) {
    set_colour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    set_colour(cr, plan_line);
    cairo_stroke(cr);
}

void draw_tank_plan(cairo_t* cr) {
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

void draw_lit_tank_lamp(cairo_t* cr, uint32_t colour) {
    lit_lens(cr, centre_of({0, 0}, tank_lamp_size), tank_lens, colour);
}

}  // namespace

void add_tank_lamp_pictures(Pictures& pictures) {
    add_annunciator_pictures(pictures, tanks_3_6_empty);

    pictures.push_back({2380, 164, 164, BitDepth::palette8, draw_tank_plan});
    pictures.push_back({2390, tank_lamp_size, tank_lamp_size, BitDepth::palette8,
                        [](cairo_t* cr) { draw_lit_tank_lamp(cr, lamp_red); }});
    pictures.push_back({2391, tank_lamp_size, tank_lamp_size, BitDepth::palette8,
                        [](cairo_t* cr) { draw_lit_tank_lamp(cr, lamp_amber); }});
}
