// Switches, levers and handles of the aircraft's systems: the light
// switches, the gear lever, the parking brake and the braking parachute
// lever. Each is a base plate that the gauge draws first and the moving
// part, one picture per position, drawn over it at (0, 0).
#include "resources/art_systems.h"

#include "resources/fittings.h"

#include <iterator>

using namespace fittings;

namespace {

// Where each bat pivots in its picture.
constexpr Point tall_switch_pivot = {20, 79};
constexpr Point small_switch_pivot = {14, 32};

// Toggle switch bats, one picture per position.
constexpr BatFrame bat_frames[] = {
    // landing and taxi lights: off, on
    {.bitmap = 4170, .width = 40, .height = 158, .pivot = tall_switch_pivot, .degrees = down,
     .length = 42, .tip_width = 12},
    {.bitmap = 4171, .width = 40, .height = 158, .pivot = tall_switch_pivot, .degrees = up,
     .length = 42, .tip_width = 12},
    // navigation, panel, recognition and formation lights: off, on
    {.bitmap = 4150, .width = 28, .height = 64, .pivot = small_switch_pivot, .degrees = down,
     .length = 16, .tip_width = 8},
    {.bitmap = 4151, .width = 28, .height = 64, .pivot = small_switch_pivot, .degrees = up,
     .length = 16, .tip_width = 8},
};
static_assert(std::size(bat_frames) == 4, "two positions of two switch designs");

// Light switch plates: ON above the bushing, OFF below. The landing and taxi
// lights' plate is tall and screwed to the panel at both ends.
struct LightSwitchPlate {
    uint32_t bitmap;
    int width;
    int height;
    Point pivot;
    double bushing_radius;
    double label_size;
    double on_y;
    double off_y;
    bool screwed;
};

constexpr LightSwitchPlate light_switch_plates[] = {
    {.bitmap = 4160, .width = 40, .height = 158, .pivot = tall_switch_pivot, .bushing_radius = 10,
     .label_size = 10, .on_y = 22, .off_y = 136, .screwed = true},
    {.bitmap = 4140, .width = 28, .height = 64, .pivot = small_switch_pivot, .bushing_radius = 7,
     .label_size = 7, .on_y = 7, .off_y = 57, .screwed = false},
};

void draw_light_switch_plate(cairo_t* cr, const LightSwitchPlate& plate) {
    draw_panel_plate(cr, plate.width, plate.height, 3);
    if (plate.screwed) {
        screw(cr, {plate.pivot.x, 8}, 3, 30);
        screw(cr, {plate.pivot.x, plate.height - 8.0}, 3, 120);
    }
    text_centred(cr, {plate.pivot.x, plate.on_y}, plate.label_size, "ON", label_white);
    text_centred(cr, {plate.pivot.x, plate.off_y}, plate.label_size, "OFF", label_white);
    draw_bushing(cr, plate.pivot, plate.bushing_radius);
}

// Gear lever: a wheel-shaped knob on a rod running in a vertical slot.
constexpr Point gear_slot_centre = {35, 50};
constexpr double gear_knob_travel = 22;

void draw_gear_lever_housing(cairo_t* cr) {
    draw_panel_plate(cr, 70, 100, 5);
    corner_screws(cr, 70, 100, 7, 3, 45);
    text_centred(cr, {35, 8}, 9, "UP", label_white);
    text_centred(cr, {35, 93}, 9, "DOWN", label_white);
    fill_rounded_rect(cr, 30, 17, 10, 66, 5, 0x5A5E62);
    fill_rounded_rect(cr, 31, 18, 8, 64, 4, 0x121212);
}

void draw_gear_handle(cairo_t* cr, double degrees) {
    Point knob = polar(gear_slot_centre, gear_knob_travel, degrees);
    toggle_bat(cr, gear_slot_centre, degrees, gear_knob_travel, 7);
    fill_circle(cr, knob, 13, 0x1A1A1A);
    ring(cr, knob, 11, 1.2, 0x3A3A3A);
    metal_ring(cr, knob, 0, 9);
    fill_circle(cr, knob, 6.5, 0xC8C8C8);
    metal_ring(cr, knob, 0, 2.5);
}

// Parking brake: a red T-handle in a round socket, turned a quarter turn to
// set. Each position's label lies beyond the end of the handle that points at
// it: OFF to the right of the level handle, SET below the upright one.
constexpr Point brake_centre = {37.5, 40};

void draw_parking_brake_socket(cairo_t* cr) {
    draw_panel_plate(cr, 75, 70, 4);
    text_centred(cr, {37.5, 7.5}, 7, "PARK BRAKE", label_white);
    text_centred(cr, {67.5, 40}, 6, "OFF", label_white);
    text_centred(cr, {37.5, 66}, 6, "SET", label_white);
    metal_ring(cr, brake_centre, 17, 20);
    fill_circle(cr, brake_centre, 17, 0x161616);
}

void draw_parking_brake_handle(cairo_t* cr, double degrees) {
    cairo_save(cr);
    cairo_translate(cr, brake_centre.x, brake_centre.y);
    cairo_rotate(cr, radians(degrees));
    fill_rounded_rect(cr, -23, -6.5, 46, 13, 6.5, 0x8C1010);
    fill_rounded_rect(cr, -22, -5.5, 44, 9, 4.5, 0xD02020);
    fill_rounded_rect(cr, -19, -4.2, 38, 2.4, 1.2, 0xF07070);
    cairo_restore(cr);
    fill_circle(cr, brake_centre, 6.5, 0x8C1010);
    metal_ring(cr, brake_centre, 0, 3.5);
}

// Braking parachute: a lever on a pivot at the lower left, stowed upright and
// swung over to the right to deploy, along a quadrant guide.
constexpr Point chute_pivot = {42, 106};
constexpr double chute_arm = 66;
constexpr double chute_stowed = up;
constexpr double chute_pulled = right;

void draw_parachute_pivot(cairo_t* cr) {
    draw_panel_plate(cr, 154, 149, 6);
    corner_screws(cr, 154, 149, 9, 3.5, 60);
    cairo_new_path(cr);
    cairo_arc(cr, chute_pivot.x, chute_pivot.y, chute_arm, radians(chute_stowed),
              radians(chute_pulled + 360));
    stroke_path(cr, 9, CAIRO_LINE_CAP_ROUND, 0x141414);
    text_centred(cr, {112, 30}, 12, "BRAKE", 0xF0C020);
    text_centred(cr, {112, 45}, 12, "CHUTE", 0xF0C020);
    text_centred(cr, {chute_pivot.x + chute_arm, 136}, 9, "PULL", label_white);
    metal_ring(cr, chute_pivot, 10, 15);
}

void draw_parachute_lever(cairo_t* cr, double degrees) {
    constexpr uint32_t grip_yellow = 0xE8C020;
    cairo_save(cr);
    cairo_translate(cr, chute_pivot.x, chute_pivot.y);
    cairo_rotate(cr, radians(degrees));
    fill_rounded_rect(cr, 0, -5, chute_arm, 10, 3, 0x6A6E72);
    fill_rect(cr, 0, -3.5, chute_arm - 2, 3, 0xB8BCC0);
    fill_rounded_rect(cr, chute_arm - 6, -18, 13, 36, 5, 0x1A1A1A);
    cairo_new_path(cr);
    cairo_rectangle(cr, chute_arm - 5, -17, 11, 34);
    cairo_clip(cr);
    for (double y = -17; y < 17; y += 8)
        fill_polygon(cr, {{chute_arm - 5, y}, {chute_arm + 6, y - 5}, {chute_arm + 6, y - 1},
                          {chute_arm - 5, y + 4}},
                     grip_yellow);
    cairo_restore(cr);
    metal_ring(cr, chute_pivot, 0, 9);
    screw(cr, chute_pivot, 4, 30);
}

}  // namespace

void add_systems_switch_pictures(Pictures& pictures) {
    for (const LightSwitchPlate& plate : light_switch_plates)
        pictures.push_back({plate.bitmap, plate.width, plate.height, BitDepth::palette8,
                            [&plate](cairo_t* cr) { draw_light_switch_plate(cr, plate); }});
    add_bat_pictures(pictures, bat_frames);

    pictures.push_back({3230, 70, 100, BitDepth::palette8, draw_gear_lever_housing});
    pictures.push_back({3240, 70, 100, BitDepth::palette8,
                        [](cairo_t* cr) { draw_gear_handle(cr, up); }});
    pictures.push_back({3241, 70, 100, BitDepth::palette8,
                        [](cairo_t* cr) { draw_gear_handle(cr, down); }});

    pictures.push_back({1480, 75, 70, BitDepth::palette8, draw_parking_brake_socket});
    pictures.push_back({1490, 75, 70, BitDepth::palette8,
                        [](cairo_t* cr) { draw_parking_brake_handle(cr, 0); }});
    pictures.push_back({1491, 75, 70, BitDepth::palette8,
                        [](cairo_t* cr) { draw_parking_brake_handle(cr, 90); }});

    pictures.push_back({2330, 154, 149, BitDepth::palette8, draw_parachute_pivot});
    pictures.push_back({2340, 154, 149, BitDepth::palette8,
                        [](cairo_t* cr) { draw_parachute_lever(cr, chute_stowed); }});
    pictures.push_back({2341, 154, 149, BitDepth::palette8,
                        [](cairo_t* cr) { draw_parachute_lever(cr, chute_pulled); }});
}

