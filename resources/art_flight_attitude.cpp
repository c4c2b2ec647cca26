// Pictures of the attitude indicator and guidance control head: the horizon
// bar with its pitch ladder moving in a round window, the bank pointer and
// scale below it, the miniature aircraft, the heading selection ring, the
// warning flag, and around the bezel the mode lights, the ALT light and
// lever, the function selector, the heading knob and the aircraft adjusting
// knob.
#include "resources/art_flight.h"

#include <cstdlib>
#include <iterator>
#include <string>

using namespace flight_art;

namespace {

// The bank pointer and the heading ring turn about the centre of the round
// window; the horizon bar turns about its texture centre 4 pixels to the
// left, where the miniature aircraft's centre lies.
constexpr Point centre = {187, 150};
constexpr Point horizon_pivot = {183, 150};
constexpr double opening = 133;  // the glass's opening, bezel beyond

// The horizon bar's window, a mask at (97, 61); the simulator squeezes the
// bar's texture to 0.9 of its height.
constexpr Point horizon_mask_origin = {97, 61};
constexpr Point horizon_texture_middle = pixel_centre({91, 128});
constexpr double horizon_window = 78;
constexpr double texture_squeeze = 0.9;
constexpr double pitch_pixels_per_degree = 1.25;

// The bank pointer points down at wings level and turns with the bank.
constexpr TableRow bank_table[] = {{-90, {197, 150}}, {90, {177, 150}}};
constexpr Scale bank = pixel_scale(centre, bank_table);
constexpr double bank_pointer_tip = 88;
constexpr double bank_scale_inner = 89;

// The heading ring, a sprite of 262 × 262 whose mask lies at (37, 0).
constexpr Point ring_mask_origin = {37, 0};
constexpr Point ring_middle = pixel_centre({131, 131});
constexpr double ring_inner = 106;
constexpr double ring_outer = 131;

// The bottom of the face, between these directions, is the mode panel: the
// ring does not show there.
constexpr double mode_panel_from = 45;
constexpr double mode_panel_to = 135;

// The function selector's positions: off, heading, runway inverse (back
// course), runway normal (localizer), approach.
constexpr const char* mode_names[] = {"OFF", "HDG", "BC", "LOC", "APP"};
constexpr int modes = std::size(mode_names);

// The mode lights: an icon at (107, 235) whose frame k lights the lamp of
// selector position k, from the unlabelled off mark at the lower right round
// to the approach lamp at the lower left.
constexpr Point mode_lights_origin = {107, 235};
constexpr double mode_lamp_distance = 112;
constexpr double mode_label_distance = 125;
constexpr double mode_lamp_radius = 5.5;
constexpr double off_lamp_direction = 55;
constexpr double mode_lamp_spacing = 17.5;  // degrees
constexpr uint32_t mode_green = 0x50E070;

double mode_direction(int position) {
    return off_lamp_direction + mode_lamp_spacing * position;
}

// The ALT light, an icon at (67, 85) below the ALT lever. Its lamp sits in
// the icon's outer corner, set into the bezel's inner edge over the heading
// ring's outer ticks, so that the ring's figures pass clear of it; the glass
// is open over the lamp, and the ring's mask keeps the ring from showing
// through it.
constexpr Point alt_light_origin = {67, 85};
constexpr Point alt_light_centre = {73.5, 91.5};
constexpr double alt_lamp_radius = 6;
constexpr double alt_lamp_rim = 2;
constexpr uint32_t alt_amber = 0xFFB020;

// ---- Background ------------------------------------------------------------

void bank_mark(cairo_t* cr, double bank_degrees, double length, double width) {
    graduation(cr, bank, bank_degrees, {bank_scale_inner, bank_scale_inner + length, width},
               marking);
}

void bank_scale(cairo_t* cr) {
    for (double side : {-1, 1}) {
        for (double degrees : {10, 20, 45}) bank_mark(cr, side * degrees, 8, 2);
        for (double degrees : {30, 60, 90}) bank_mark(cr, side * degrees, 13, 3);
    }
    fill_polygon(cr,
                 {bank.at(0, bank_scale_inner), bank.at(-4, bank_scale_inner + 12),
                  bank.at(4, bank_scale_inner + 12)},
                 marking);
}

void mode_panel(cairo_t* cr) {
    for (int position = 0; position < modes; ++position) {
        Point lamp = polar(centre, mode_lamp_distance, mode_direction(position));
        metal_ring(cr, lamp, mode_lamp_radius, mode_lamp_radius + 2);
        dark_lens(cr, lamp, mode_lamp_radius, mode_green);
        if (position == 0)
            tick(cr, centre, mode_label_distance - 4, mode_label_distance + 4,
                 mode_direction(position), 2.5, marking);
        else
            text_centred(cr, polar(centre, mode_label_distance, mode_direction(position)), 9,
                         mode_names[position], marking);
    }
}

void attitude_background(cairo_t* cr) {
    instrument_case(cr, 362, 352, centre, opening);
    fill_circle(cr, centre, horizon_window + 1, 0x1C2633);
    bank_scale(cr);
    mode_panel(cr);
    dark_lens(cr, alt_light_centre, alt_lamp_radius, alt_amber);
}

// ---- Warning flag ----------------------------------------------------------

void warning_flag(cairo_t* cr) {
    fill_rounded_rect(cr, 1, 1, 48, 33, 4, 0xD42020);
    for (double x = -20; x < 50; x += 14)
        fill_polygon(cr, {{x, 34}, {x + 6, 34}, {x + 26, 1}, {x + 20, 1}}, 0xF0F0F0);
    fill_rounded_rect(cr, 8, 9, 34, 17, 2, 0xD42020);
    text_centred(cr, {25, 17.5}, 12, "OFF", 0xFFFFFF);
}

// ---- Horizon bar -----------------------------------------------------------

// Drawn in gauge pixels about the texture's centre, stretched so that the
// simulator's squeeze brings it back: a pitch of p degrees sits p × 1.25
// pixels from the horizon line, above it for the nose up.
void horizon_bar(cairo_t* cr) {
    cairo_translate(cr, horizon_texture_middle.x, horizon_texture_middle.y);
    cairo_scale(cr, 1, 1 / texture_squeeze);
    constexpr double half_width = 91;
    fill_rect(cr, -half_width, -6, 2 * half_width, 4, 0x3A78C8);
    fill_rect(cr, -half_width, 2, 2 * half_width, 4, 0x8A5A2A);
    fill_rect(cr, -half_width, -2, 2 * half_width, 4, 0xFFFFFF);
    constexpr double centre_gap = 10;
    // Rungs every 10 degrees, with halves near the horizon.
    for (int pitch = -60; pitch <= 60; pitch += 5) {
        bool ten = pitch % 10 == 0;
        if (pitch == 0 || (!ten && std::abs(pitch) > 20)) continue;
        double y = -pitch * pitch_pixels_per_degree;
        double half_length = ten ? 16 + std::abs(pitch) * 0.3 : 7;
        for (double side : {-1.0, 1.0})
            stroke_line(cr, {side * centre_gap, y}, {side * (centre_gap + half_length), y}, 1.5,
                        marking);
        if (ten)
            for (double side : {-1.0, 1.0})
                text_centred(cr, {side * (centre_gap + half_length + 9), y}, 8,
                             std::to_string(std::abs(pitch)), marking);
    }
}

void horizon_mask(cairo_t* cr) {
    fill_circle(cr, pixel_centre(relative(centre, horizon_mask_origin)), horizon_window,
                window_mask);
}

// ---- Bank pointer and miniature aircraft -----------------------------------

// A triangle at the end of an invisible arm, its tip on the bank scale.
void bank_pointer(cairo_t* cr) {
    constexpr Point pivot = pixel_centre({0, 6});
    fill_polygon(cr,
                 {{bank_pointer_tip - 16, pivot.y - 5.5},
                  {bank_pointer_tip, pivot.y},
                  {bank_pointer_tip - 16, pivot.y + 5.5}},
                 accent);
}

// Wings, centre dot and stand; with the setting at 0 the symbol's centre
// lies on the horizon bar's pivot.
void miniature_aircraft(cairo_t* cr) {
    constexpr Point slider_origin = {88, 143};
    constexpr Point middle = pixel_centre(relative(horizon_pivot, slider_origin));
    constexpr double span = 68;
    constexpr double root = 20;
    for (double side : {-1.0, 1.0}) {
        stroke_line(cr, {middle.x + side * span, middle.y}, {middle.x + side * root, middle.y}, 4,
                    accent);
        stroke_line(cr, {middle.x + side * root, middle.y},
                    {middle.x + side * (root - 7), middle.y + 7}, 4, accent);
    }
    fill_circle(cr, middle, 3.5, accent);
    fill_polygon(cr, {{middle.x, middle.y + 8}, {middle.x + 12, 33}, {middle.x - 12, 33}},
                 0x7A5020);
}

// ---- Heading ring ----------------------------------------------------------

void heading_ring(cairo_t* cr) {
    constexpr double band = ring_outer - ring_inner;
    ring(cr, ring_middle, (ring_inner + ring_outer) / 2, band, 0x2E3134);
    for (int heading = 0; heading < 360; heading += 5) {
        bool ten = heading % 10 == 0;
        tick(cr, ring_middle, ten ? ring_outer - 12 : ring_outer - 7, ring_outer - 1,
             heading_direction(heading), ten ? 2 : 1.2, marking);
    }
    for (int i = 0; i < int(std::size(compass_figures)); ++i)
        radial_text(cr, ring_middle, ring_inner + 8, heading_direction(i * 30), 11,
                    compass_figures[i], marking);
}

// The ring shows outside the horizon's surround, except over the mode panel
// and the ALT lamp.
void heading_ring_mask(cairo_t* cr) {
    Point middle = pixel_centre(relative(centre, ring_mask_origin));
    cairo_new_path(cr);
    cairo_arc(cr, middle.x, middle.y, ring_outer, radians(mode_panel_to),
              radians(mode_panel_from + 360));
    cairo_arc_negative(cr, middle.x, middle.y, ring_inner, radians(mode_panel_from + 360),
                       radians(mode_panel_to));
    cairo_close_path(cr);
    set_colour(cr, window_mask);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    fill_circle(cr, relative(alt_light_centre, ring_mask_origin), alt_lamp_radius + alt_lamp_rim,
                0);
}

// ---- Lights ----------------------------------------------------------------

void mode_light(cairo_t* cr, int position) {
    Point lamp = polar(centre, mode_lamp_distance, mode_direction(position));
    lit_lens(cr, relative(lamp, mode_lights_origin), mode_lamp_radius, mode_green);
}

void alt_light(cairo_t* cr) {
    lit_lens(cr, relative(alt_light_centre, alt_light_origin), alt_lamp_radius, alt_amber);
}

// ---- Glass and bezel -------------------------------------------------------

// With the lubber index over the heading ring at the top, and the ALT
// lamp's rim around an opening onto the lamp.
void attitude_glass(cairo_t* cr) {
    round_glass(cr, 362, 352, centre, opening);
    radial_index(cr, centre, 270, opening + 5, 4, ring_outer - 8, accent);
    metal_ring(cr, alt_light_centre, alt_lamp_radius, alt_lamp_radius + alt_lamp_rim);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    fill_circle(cr, alt_light_centre, alt_lamp_radius, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// ---- Controls on the bezel -------------------------------------------------

void heading_knob(cairo_t* cr) {
    knob(cr, pixel_centre({22, 22}), 20);
}

// The ALT lever on its plate: down released (frame 0), up engaged (frame 1).
void alt_lever(cairo_t* cr, bool engaged) {
    constexpr Point pivot = {38, 42};
    fill_rounded_rect(cr, 20, 1, 36, 71, 5, 0x3A3D40);
    fill_rounded_rect(cr, 22, 3, 32, 67, 4, 0x202224);
    text_centred(cr, {38, 11}, 10, "ALT", marking);
    metal_ring(cr, pivot, 0, 7);
    toggle_bat(cr, pivot, engaged ? 270 : 90, 20, 8);
}

// The function selector knob turned to position k, its five labels round
// the top, clockwise from off.
constexpr Point selector_centre = {46, 52};

double selector_direction(int position) {
    return 200 + 35 * position;
}

void function_selector(cairo_t* cr, int position) {
    for (int label = 0; label < modes; ++label)
        text_centred(cr, polar(selector_centre, 37, selector_direction(label)), 9,
                     mode_names[label], marking);
    cairo_save(cr);
    turn_about(cr, selector_centre, selector_direction(position));
    knob(cr, selector_centre, 24);
    cairo_restore(cr);
}

void aircraft_adjusting_knob(cairo_t* cr) {
    knob(cr, pixel_centre({24, 30}), 22);
}

}  // namespace

void add_attitude_pictures(Pictures& pictures) {
    using enum BitDepth;
    pictures.insert(pictures.end(), {
        {1350, 362, 352, palette8, attitude_background},
        {1330, 50, 35, palette8, warning_flag},
        {1340, 182, 256, palette8, horizon_bar},
        {1341, 182, 182, palette8, horizon_mask},
        {1320, 88, 12, palette8, bank_pointer},
        {1310, 190, 35, palette8, miniature_aircraft},
        {1300, 262, 262, palette8, heading_ring},
        {1301, 325, 352, palette8, heading_ring_mask},
        {1380, 26, 26, palette8, alt_light},
        {1280, 362, 352, palette8, attitude_glass},
        {1390, 44, 44, palette8, heading_knob},
        {1370, 57, 73, palette8, [](cairo_t* cr) { alt_lever(cr, false); }},
        {1371, 57, 73, palette8, [](cairo_t* cr) { alt_lever(cr, true); }},
        {1270, 60, 60, palette8, aircraft_adjusting_knob},
    });
    for (int position = 0; position < modes; ++position) {
        pictures.push_back({uint32_t(1290 + position), 180, 55, palette8,
                            [position](cairo_t* cr) { mode_light(cr, position); }});
        pictures.push_back({uint32_t(1360 + position), 92, 92, palette8,
                            [position](cairo_t* cr) { function_selector(cr, position); }});
    }
}
