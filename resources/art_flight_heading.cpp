// Pictures of the heading and turn instruments: the gyromagnetic compass
// with its turning card, selected-heading pointer, mode switch and knob; the
// standby magnetic compass, whose heading strip is seen through a window;
// the turn needle and ball; and the heading readout of the reduced panel.
#include "resources/art_flight.h"

#include <iterator>

using namespace flight_art;

namespace {

// ---- "Gyromagnetic_Compass" ------------------------------------------------

// The card turns about the pivot of the selected-heading pointer; its mask
// lies at (10, 10) on the gauge, its texture centre on the pivot.
constexpr Point compass_pivot = {150, 151};
constexpr Point card_origin = {10, 10};
constexpr Point card_middle = pixel_centre({140, 140});
constexpr double card_radius = 139;
constexpr double compass_opening = 140;

void compass_case(cairo_t* cr) {
    instrument_case(cr, 300, 300, compass_pivot, compass_opening);
}

void compass_card(cairo_t* cr) {
    fill_circle(cr, card_middle, card_radius, 0x1C1C1C);
    for (int heading = 0; heading < 360; heading += 5) {
        bool ten = heading % 10 == 0;
        tick(cr, card_middle, ten ? 121 : 128, 137, heading_direction(heading), ten ? 2.4 : 1.4,
             marking);
    }
    for (int i = 0; i < int(std::size(compass_figures)); ++i) {
        bool cardinal = i % 3 == 0;
        radial_text(cr, card_middle, 106, heading_direction(i * 30), cardinal ? 24 : 19,
                    compass_figures[i], i == 0 ? accent : marking);
    }
    ring(cr, card_middle, 84, 1.2, 0x707070);
}

void compass_card_mask(cairo_t* cr) {
    Point centre = pixel_centre(relative(compass_pivot, card_origin));
    fill_circle(cr, centre, card_radius, window_mask);
}

// Drawn pointing up, as the simulator shows it when the selected heading is
// under the lubber line: an arrow over the card, its head on the figures.
void selected_heading_pointer(cairo_t* cr) {
    constexpr Point pivot = pixel_centre({20, 128});
    stroke_line(cr, {pivot.x, pivot.y + 80}, {pivot.x, pivot.y - 100}, 3, accent);
    fill_polygon(cr, {{pivot.x, 2}, {pivot.x + 9, 30}, {pivot.x - 9, 30}}, accent);
    fill_rect(cr, pivot.x - 9, pivot.y + 78, 18, 5, accent);
}

// The lubber line at the top, index marks every 45 degrees on the bezel and
// the aircraft in the middle, over the card.
void compass_glass(cairo_t* cr) {
    round_glass(cr, 300, 300, compass_pivot, compass_opening);
    for (int heading = 45; heading < 360; heading += 45)
        tick(cr, compass_pivot, compass_opening - 2, compass_opening + 6,
             heading_direction(heading), 3, marking);
    radial_index(cr, compass_pivot, 270, compass_opening + 4, 4, compass_opening - 16, accent);
    constexpr Point nose = {150, 126};
    stroke_line(cr, nose, {150, 182}, 5, marking);
    stroke_line(cr, {120, 150}, {180, 150}, 5, marking);
    stroke_line(cr, {138, 176}, {162, 176}, 4, marking);
}

// The mode switch: a lever on a small plate, toward DG in mode 0 (free
// gyro), SET in mode 1 (gyro, set from the card) and MAG in mode 2
// (magnetic).
struct CompassMode {
    Point label;
    const char* text;
};

constexpr Point mode_lever_pivot = {28, 38};
constexpr CompassMode compass_modes[] = {{{43, 22}, "DG"}, {{28, 11}, "SET"}, {{13, 22}, "MAG"}};

void compass_mode_switch(cairo_t* cr, int mode) {
    fill_rounded_rect(cr, 1, 1, 54, 54, 6, 0x3A3D40);
    fill_rounded_rect(cr, 3, 3, 50, 50, 5, 0x202224);
    for (const CompassMode& position : compass_modes)
        text_centred(cr, position.label, 8, position.text, marking);
    metal_ring(cr, mode_lever_pivot, 0, 7);
    toggle_bat(cr, mode_lever_pivot, direction(mode_lever_pivot, compass_modes[mode].label), 12,
               7);
}

void compass_knob(cairo_t* cr) {
    knob(cr, pixel_centre({28, 28}), 26);
}

// ---- "Whiskey_Compass" -----------------------------------------------------

// The housing's window, where the moving image shows the strip.
constexpr double housing_window_x = 20, housing_window_y = 50;
constexpr double housing_window_w = 76, housing_window_h = 23;

// The strip carries headings falling to the right by 30 degrees a figure
// from 60 at its left end, 17 figures. Its moving image runs the window over
// the strip's spare length in 360 degrees, from its left end at heading 360
// to its right end at heading 0, so north stands in the window's middle at
// both ends.
constexpr double strip_width = 292;
constexpr double strip_travel = strip_width - housing_window_w;
constexpr double strip_pixels_per_degree = strip_travel / 360;
constexpr int strip_first_heading = 60;
constexpr int strip_figures = 17;
constexpr double strip_first_figure = 2;  // the middle of the heading-60 figure

constexpr double strip_x(int heading) {
    return strip_first_figure + (strip_first_heading - heading) * strip_pixels_per_degree;
}

static_assert(strip_x(0) == housing_window_w / 2);
static_assert(strip_x(-360) == strip_travel + housing_window_w / 2);

const char* compass_figure(int heading) {
    return compass_figures[(heading / 30 % 12 + 12) % 12];
}

// A deviation card: the compass heading to steer for each heading wanted.
constexpr const char* deviation_for[] = {"FOR", "N", "E", "S", "W"};
constexpr const char* deviation_steer[] = {"STEER", "0", "89", "181", "272"};
constexpr double deviation_columns[] = {27, 51, 67, 83, 99};

void whiskey_housing(cairo_t* cr) {
    fill_rect(cr, 0, 0, 117, 153, case_grey);
    fill_polygon(cr, {{36, 0}, {81, 0}, {72, 24}, {45, 24}}, 0x4A4D50);
    screw(cr, {48, 8}, 3.5, 30);
    screw(cr, {69, 8}, 3.5, 120);
    fill_rounded_rect(cr, 5, 22, 107, 80, 12, 0x3A3D40);
    fill_rounded_rect(cr, 9, 26, 99, 72, 10, 0x1E2022);
    fill_rounded_rect(cr, housing_window_x - 5, housing_window_y - 5, housing_window_w + 10,
                      housing_window_h + 10, 6, 0x606468);
    fill_rect(cr, housing_window_x, housing_window_y, housing_window_w, housing_window_h,
              0x101214);
    double lubber_x = housing_window_x + housing_window_w / 2;
    stroke_line(cr, {lubber_x, housing_window_y - 3}, {lubber_x, housing_window_y + 25}, 2,
                accent);
    text_centred(cr, {58.5, 88}, 9, "COMPASS", marking, "Arial", Weight::normal);
    fill_rect(cr, 12, 108, 93, 38, 0xE8E4D8);
    stroke_line(cr, {16, 126}, {101, 126}, 0.8, ink);
    for (int column = 0; column < int(std::size(deviation_columns)); ++column) {
        double x = deviation_columns[column];
        text_centred(cr, {x, 117}, 7, deviation_for[column], ink, "Arial", Weight::normal);
        text_centred(cr, {x, 136}, 7, deviation_steer[column], ink, "Arial", Weight::normal);
    }
}

// White figures and graduations every 10 degrees on a transparent strip:
// between them the housing's dark window and lubber line show.
void whiskey_strip(cairo_t* cr) {
    constexpr int last_heading = strip_first_heading - 30 * (strip_figures - 1);
    for (int heading = strip_first_heading; heading >= last_heading; heading -= 30)
        text_centred(cr, {strip_x(heading), 8}, 11, compass_figure(heading), marking);
    for (int heading = strip_first_heading; heading >= last_heading; heading -= 10) {
        double top = heading % 30 == 0 ? 15 : 18;
        stroke_line(cr, {strip_x(heading), top}, {strip_x(heading), 22}, 1.2, marking);
    }
}

void whiskey_window(cairo_t* cr) {
    fill_rect(cr, 0, 0, housing_window_w, housing_window_h, window_mask);
}

// ---- "Turn_Coordinator" ----------------------------------------------------

constexpr Point turn_face_centre = {119, 119};
constexpr double turn_face = 112;
constexpr Point turn_pivot = {120, 189};
constexpr Point flag_hole = {91, 76};
constexpr Point flag_origin = {79, 64};  // the flag icon's place

// Needle units: 4.5 turns the needle 45 degrees from straight up, to its
// stops; the marks at 3 units stand for the standard-rate (two-minute) turn.
constexpr TableRow turn_table[] = {
    {-5, {87, 156}}, {-4.5, {87, 156}}, {4.5, {153, 156}}, {5, {153, 156}},
};
constexpr Scale turn_needle_scale = pixel_scale(turn_pivot, turn_table);
constexpr double standard_rate = 3;

// The ball's path: the slider, at (107, 111), moves it 0.515625 pixels per
// unit of token 69 and up by units² × 10/32768 pixels, so the tube rises
// toward its ends.
constexpr Point ball_origin = {107, 111};
constexpr Point ball_rest = {120, 130};
constexpr double ball_x_per_unit = 0.515625;
constexpr double ball_rise_per_unit_squared = 10.0 / 32768;
constexpr double ball_radius = 12;
constexpr double tube_half_length = 78;

Point tube_point(double across) {
    double units = across / ball_x_per_unit;
    return {ball_rest.x + across, ball_rest.y - units * units * ball_rise_per_unit_squared};
}

void tube_path(cairo_t* cr) {
    cairo_new_path(cr);
    for (double across = -tube_half_length; across <= tube_half_length; across += 2) {
        Point p = tube_point(across);
        cairo_line_to(cr, p.x, p.y);
    }
}

void stroke_tube(cairo_t* cr, double width, uint32_t rgb) {
    tube_path(cr);
    stroke_path(cr, width, CAIRO_LINE_CAP_ROUND, rgb);
}

void turn_dial(cairo_t* cr) {
    instrument_case(cr, 238, 238, turn_face_centre, turn_face);
    for (double rate : {-standard_rate, 0.0, standard_rate})
        graduation(cr, turn_needle_scale, rate, {138, 154, 7}, marking);
    text_centred(cr, turn_needle_scale.at(-4.4, 122), 18, "L", marking);
    text_centred(cr, turn_needle_scale.at(4.4, 122), 18, "R", marking);
    stroke_tube(cr, ball_radius * 2 + 7, 0x5A5A5A);
    stroke_tube(cr, ball_radius * 2 + 3, 0xD8D6C8);
    fill_circle(cr, flag_hole, 10, 0x0C0C0C);
    text_centred(cr, {120, 214}, 11, "2 MIN TURN", marking);
}

void turn_ball(cairo_t* cr) {
    constexpr Point centre = relative(ball_rest, ball_origin);
    fill_circle(cr, centre, ball_radius, 0x1A1A1A);
    fill_circle(cr, {centre.x - 4, centre.y - 4}, 3, 0x8A8A8A);
}

void turn_flag(cairo_t* cr) {
    constexpr Point centre = relative(flag_hole, flag_origin);
    fill_circle(cr, centre, 11.5, 0xD42020);
    stroke_line(cr, polar(centre, 7, 225), polar(centre, 7, 45), 3.5, 0xFFFFFF);
    stroke_line(cr, polar(centre, 7, 315), polar(centre, 7, 135), 3.5, 0xFFFFFF);
}

void turn_needle(cairo_t* cr) {
    dial_needle(cr, {30, 12}, 150, 24, 9, 11);
}

// Over the ball, the tube's two centring wires; around the flag, the rim of
// its hole.
void turn_glass(cairo_t* cr) {
    round_glass(cr, 238, 238, turn_face_centre, turn_face);
    for (double side : {-1.0, 1.0}) {
        double x = ball_rest.x + side * (ball_radius + 2);
        stroke_line(cr, {x, ball_rest.y - 16}, {x, ball_rest.y + 16}, 2, 0x202020);
    }
    metal_ring(cr, flag_hole, 9, 13);
    pivot_cap(cr, turn_pivot, 6);
}

// ---- "Turn_Compass_Small" --------------------------------------------------

// The heading string sits at (90, 33), 60 × 27, white on the window's black.
constexpr double heading_x = 90, heading_y = 33, heading_w = 60, heading_h = 27;
constexpr double plate_inset = 6;

void heading_readout_face(cairo_t* cr) {
    fill_rect(cr, 0, 0, 238, 94, case_grey);
    fill_rounded_rect(cr, plate_inset, plate_inset, 238 - 2 * plate_inset, 94 - 2 * plate_inset,
                      8, dark_face);
    readout_window(cr, heading_x, heading_y, heading_w, heading_h);
    text_centred(cr, {52, heading_y + heading_h / 2}, 18, "HDG", marking);
    Point aircraft = {190, heading_y + heading_h / 2};
    stroke_line(cr, {aircraft.x, aircraft.y - 16}, {aircraft.x, aircraft.y + 14}, 4, accent);
    stroke_line(cr, {aircraft.x - 16, aircraft.y - 2}, {aircraft.x + 16, aircraft.y - 2}, 4,
                accent);
    stroke_line(cr, {aircraft.x - 7, aircraft.y + 12}, {aircraft.x + 7, aircraft.y + 12}, 3,
                accent);
}

void heading_readout_rim(cairo_t* cr) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 238, 94);
    cairo_rectangle(cr, plate_inset, plate_inset, 238 - 2 * plate_inset, 94 - 2 * plate_inset);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    fill_rect(cr, 0, 0, 238, 94, 0x3A3D40);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, plate_inset, plate_inset, 238 - 2 * plate_inset, 94 - 2 * plate_inset);
    cairo_set_line_width(cr, 1.5);
    set_colour(cr, 0x70757A);
    cairo_stroke(cr);
}

}  // namespace

void add_heading_pictures(Pictures& pictures) {
    using enum BitDepth;
    pictures.insert(pictures.end(), {
        {390, 300, 300, palette8, compass_case},
        {380, 280, 280, palette8, compass_card},
        {381, 280, 280, palette8, compass_card_mask},
        {370, 40, 218, palette8, selected_heading_pointer},
        {360, 300, 300, palette8, compass_glass},
        {350, 56, 56, palette8, [](cairo_t* cr) { compass_mode_switch(cr, 0); }},
        {351, 56, 56, palette8, [](cairo_t* cr) { compass_mode_switch(cr, 1); }},
        {352, 56, 56, palette8, [](cairo_t* cr) { compass_mode_switch(cr, 2); }},
        {340, 56, 56, palette8, compass_knob},
        {2470, 117, 153, palette8, whiskey_housing},
        {2480, 292, 23, palette8, whiskey_strip},
        {2481, 76, 23, palette8, whiskey_window},
        {1000, 238, 238, palette8, turn_dial},
        {1020, 26, 38, palette8, turn_ball},
        {1030, 24, 24, palette8, turn_flag},
        {1010, 184, 24, palette8, turn_needle},
        {1040, 238, 238, palette8, turn_glass},
        {4200, 238, 94, palette8, heading_readout_face},
        {4210, 238, 94, palette8, heading_readout_rim},
    });
}
