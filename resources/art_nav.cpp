// Pictures of the navigation indicators: the course deviation indicator that
// "VOR1" and "VOR2" share (face, course pointer, deviation and glide slope
// bars, the ring drawn over them, OFF flags, bezel and course knob) and the
// RMI (dial, compass card with its mask, the two bearing needles, bezel) with
// its source switch. The dots and scales lie where the needles'
// nonlinearity tables put them. add_nav_pictures gathers the family: these
// and the NAV-GPS and autopilot switches and the marker beacon lamps.
#include "resources/art_nav.h"

#include "resources/fittings.h"

#include <cstdlib>
#include <string>

using namespace fittings;

namespace {

constexpr uint32_t marking = 0xF0F0F0;
constexpr uint32_t flag_red = 0xD82020;
constexpr uint32_t pointer_yellow = 0xF0C830;

// ---- Course deviation indicator ----

constexpr Point vor_centre = {159, 168};
constexpr double vor_face_radius = 128;
constexpr double vor_bezel_radius = 142;
// The ring over the needles leaves the face open out to this radius: the bars'
// pivots lie beyond it, the course pointer's tip within it.
constexpr double vor_open_radius = 78;

// 0 points up, 180 down: the pointer shows heading minus course.
constexpr TableRow vor_course_table[] = {{0, {159, 88}}, {180, {159, 248}}};
// The deviation bar hangs from above the face, the glide slope bar from its
// left; full scale is ±127 and ±119, five dots each way.
constexpr Point vor_deviation_pivot = {158, 93};
constexpr TableRow vor_deviation_table[] = {{127, {221, 168}}, {-127, {98, 168}}};
constexpr double vor_deviation_full_scale = 127;
constexpr Point vor_glide_pivot = {77, 168};
constexpr TableRow vor_glide_table[] = {{-119, {160, 107}}, {119, {160, 230}}};
constexpr double vor_glide_full_scale = 119;
constexpr int vor_dots = 5;
// The first dots lie only 10.4 px (deviation) and 10.7 px (glide slope) from
// the centre: the centre ring and the dots stay this small to stand apart.
constexpr double vor_dot_radius = 3.2;
constexpr double vor_centre_ring_radius = 4.5;

// The course readout's box, where the simulator writes the selected course.
constexpr double course_window_x = 130;
constexpr double course_window_y = 43;
constexpr double course_window_w = 66;
constexpr double course_window_h = 26;

constexpr Point vor_knob_centre = {40, 281};
constexpr double vor_knob_radius = 34;
constexpr Point vor_knob_label = {97, 306};

// Where a bar pivoted at `pivot` and turned by `table` to `value` crosses the
// line through its table's end points: the row of dots it reads on.
Point bar_crossing(Point pivot, std::span<const TableRow> table, double value) {
    double degrees = table_angle(pivot, table, value);
    Point along = polar({0, 0}, 1, degrees);
    Point a = table.front().point;
    Point b = table.back().point;
    Point chord = {b.x - a.x, b.y - a.y};
    // Solve pivot + t·along = a + s·chord for t.
    double cross = along.x * chord.y - along.y * chord.x;
    double t = ((a.x - pivot.x) * chord.y - (a.y - pivot.y) * chord.x) / cross;
    return {pivot.x + t * along.x, pivot.y + t * along.y};
}

void deviation_dots(cairo_t* cr) {
    for (int dot = -vor_dots; dot <= vor_dots; ++dot) {
        if (dot == 0) continue;
        double fraction = double(dot) / vor_dots;
        fill_circle(cr,
                    bar_crossing(vor_deviation_pivot, vor_deviation_table,
                                 fraction * vor_deviation_full_scale),
                    vor_dot_radius, marking);
        fill_circle(cr,
                    bar_crossing(vor_glide_pivot, vor_glide_table, fraction * vor_glide_full_scale),
                    vor_dot_radius, marking);
    }
    Point centre = {bar_crossing(vor_deviation_pivot, vor_deviation_table, 0).x,
                    bar_crossing(vor_glide_pivot, vor_glide_table, 0).y};
    ring(cr, centre, vor_centre_ring_radius, 1.5, marking);
}

// Heading against course, ±45° about the course (top) and about its
// reciprocal (bottom), a mark every 5°, figures at 30 and 45.
void course_scales(cairo_t* cr) {
    for (double about : {0.0, 180.0}) {
        for (int off = -45; off <= 45; off += 5) {
            double degrees = table_angle(vor_centre, vor_course_table, about + off);
            bool major = off % 15 == 0;
            tick(cr, vor_centre, major ? 82 : 87, 95, degrees, major ? 3 : 2, marking);
            if (off != 0 && std::abs(off) >= 30 && off % 15 == 0)
                text_centred(cr, polar(vor_centre, 106, degrees), 12, std::to_string(std::abs(off)),
                             marking);
        }
        double index = table_angle(vor_centre, vor_course_table, about);
        radial_index(cr, vor_centre, index, 96, 3.5, 84, marking);
    }
}

void course_window(cairo_t* cr) {
    fill_rounded_rect(cr, course_window_x - 4, course_window_y - 4, course_window_w + 8,
                      course_window_h + 8, 5, 0x5A5E62);
    fill_rect(cr, course_window_x, course_window_y, course_window_w, course_window_h, 0x101010);
}

void draw_vor_face(cairo_t* cr) {
    instrument_case(cr, 320, 320, vor_centre, vor_face_radius);
    course_scales(cr);
    course_window(cr);
    deviation_dots(cr);
    text_centred(cr, {56, 168}, 13, "GS", marking);
    text_centred(cr, {159, 280}, 13, "LOC", marking);
}

// The same face seen only outside the open centre: the bars and the course
// pointer pass under it.
void draw_vor_ring(cairo_t* cr) {
    // A hard edge: every pixel of the ring matches the face beneath it, so
    // no seam shows where the open centre begins.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    annulus_path(cr, vor_centre, vor_open_radius, vor_face_radius);
    cairo_clip(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    draw_vor_face(cr);
}

void draw_vor_bezel(cairo_t* cr) {
    case_outside(cr, 320, 320, vor_centre, vor_face_radius);
    // On the case beside the course knob, clear of the bezel.
    text_centred(cr, vor_knob_label, 12, "CRS", marking);
    metal_ring(cr, vor_centre, vor_face_radius, vor_bezel_radius);
    metal_ring(cr, vor_knob_centre, vor_knob_radius - 1, vor_knob_radius + 3);
    for (Point corner : {Point{22, 22}, Point{298, 22}, Point{298, 298}}) screw(cr, corner, 7, 45);
}

// An arrow from the tail fin through the pivot to its head at the right.
void draw_course_pointer(cairo_t* cr) {
    constexpr Point pivot = {39, 12};
    constexpr double head = 77;
    constexpr double tail = 37;
    constexpr double head_length = 18;
    fill_rect(cr, pivot.x - tail, pivot.y - 2, tail + head - head_length + 1, 4, pointer_yellow);
    fill_polygon(cr,
                 {{pivot.x + head, pivot.y},
                  {pivot.x + head - head_length, pivot.y - 9},
                  {pivot.x + head - head_length, pivot.y + 9}},
                 pointer_yellow);
    fill_rect(cr, pivot.x - tail, pivot.y - 7, 5, 14, pointer_yellow);
}

// The deviation and glide slope bars: a white bar the length of the bitmap.
void draw_bar(cairo_t* cr) {
    fill_rect(cr, 0, 0.5, 150, 3, marking);
}

void draw_gs_flag(cairo_t* cr) {
    fill_rounded_rect(cr, 0, 0, 20, 42, 3, flag_red);
    for (int letter = 0; letter < 3; ++letter)
        text_centred(cr, {10, 9.0 + letter * 12}, 11, letter == 0 ? "O" : "F", marking);
}

void draw_loc_flag(cairo_t* cr) {
    fill_rounded_rect(cr, 0, 0, 44, 20, 3, flag_red);
    text_centred(cr, {22, 10}, 13, "OFF", marking);
}

void draw_vor_knob(cairo_t* cr) {
    knob(cr, {37, 37}, vor_knob_radius);
}

// ---- RMI ----

constexpr Point rmi_centre = {140, 138};
constexpr double rmi_face_radius = 121;
constexpr double rmi_bezel_radius = 135;
// The card turns about the dial's centre, its own centre there; the mask
// stands with its top left corner at (34, 22) of the gauge.
constexpr double rmi_card_radius = 105;
constexpr Point rmi_card_centre = {105, 105};
constexpr Point rmi_mask_origin = {34, 22};

void draw_rmi_dial(cairo_t* cr) {
    instrument_case(cr, 276, 276, rmi_centre, rmi_face_radius);
    for (int mark = 1; mark < 8; ++mark)
        tick(cr, rmi_centre, 108, 118, 270 + mark * 45, 3, marking);
    radial_index(cr, rmi_centre, 270, 119, 4, 106, marking);
}

// Headings clockwise from north at the top, a mark every 5°, figures every 30°
// in tens of degrees with the cardinal points lettered.
void draw_rmi_card(cairo_t* cr) {
    fill_circle(cr, rmi_card_centre, rmi_card_radius, 0x242424);
    for (int heading = 0; heading < 360; heading += 5) {
        double degrees = 270 + heading;
        bool ten = heading % 10 == 0;
        tick(cr, rmi_card_centre, ten ? 91 : 97, rmi_card_radius - 1, degrees, ten ? 2.5 : 1.5,
             marking);
        if (heading % 30 == 0)
            radial_text(cr, rmi_card_centre, 79, degrees, heading % 90 == 0 ? 19 : 16,
                        compass_figures[heading / 30], marking);
    }
}

void draw_rmi_mask(cairo_t* cr) {
    fill_circle(cr, relative(rmi_centre, rmi_mask_origin), rmi_card_radius, marking);
}

// A bearing needle: an arrow head ahead of the pivot on one bar (needle 1) or
// two parallel bars (needle 2), the bars joined at the tail.
void rmi_needle(cairo_t* cr, Point pivot, double head, double tail, double head_half_width,
                int bars, uint32_t rgb) {
    constexpr double head_length = 26;
    constexpr double bar_width = 4;
    constexpr double bar_spacing = 10;
    double root = pivot.x + head - head_length;
    for (int bar = 0; bar < bars; ++bar) {
        double axis = pivot.y + (bars == 1 ? 0 : (bar - 0.5) * bar_spacing);
        fill_rect(cr, pivot.x - tail, axis - bar_width / 2, tail + head - head_length + 1,
                  bar_width, rgb);
    }
    double across = bars == 1 ? 10 : bar_spacing + bar_width;
    fill_rect(cr, pivot.x - tail, pivot.y - across / 2, 5, across, rgb);
    fill_polygon(cr,
                 {{pivot.x + head, pivot.y},
                  {root, pivot.y - head_half_width},
                  {root, pivot.y + head_half_width}},
                 rgb);
}

void draw_rmi_bezel(cairo_t* cr) {
    case_outside(cr, 276, 276, rmi_centre, rmi_face_radius);
    corner_screws(cr, 276, 276, 17, 6, 45);
    metal_ring(cr, rmi_centre, rmi_face_radius, rmi_bezel_radius);
    metal_ring(cr, rmi_centre, 0, 10);
}

// RMI source selector: a pointer knob turned up to the left at RC (the ADF)
// and up to the right at VOR1, a quarter turn and more apart so that either
// position reads at a glance; the labels stand beside the marks.
constexpr Point rmi_knob_centre = {41, 15};
constexpr double rmi_rc_degrees = 210;
constexpr double rmi_vor1_degrees = 330;
constexpr Point rmi_rc_label = {13, 10};
constexpr Point rmi_vor1_label = {68, 10};

void draw_rmi_switch_plate(cairo_t* cr) {
    draw_panel_plate(cr, 82, 30, 3);
    for (double degrees : {rmi_rc_degrees, rmi_vor1_degrees})
        tick(cr, rmi_knob_centre, 12, 16, degrees, 1.8, label_white);
    text_centred(cr, rmi_rc_label, 8, "RC", label_white);
    text_centred(cr, rmi_vor1_label, 8, "VOR1", label_white);
    fill_circle(cr, rmi_knob_centre, 11, 0x161616);
}

// A round skirt under a tapered pointer whose white index runs from the
// centre to its tip; the tail is plain.
void draw_rmi_knob(cairo_t* cr, double degrees) {
    metal_ring(cr, rmi_knob_centre, 0, 10.5);
    fill_circle(cr, rmi_knob_centre, 9.2, 0x26292C);
    cairo_save(cr);
    cairo_translate(cr, rmi_knob_centre.x, rmi_knob_centre.y);
    cairo_rotate(cr, radians(degrees));
    fill_polygon(cr, {{-8, -3.6}, {8, -3}, {12.5, 0}, {8, 3}, {-8, 3.6}}, 0x3C4044);
    fill_polygon(cr, {{-7.5, -2.8}, {8, -2.2}, {11, -0.4}, {-7.5, -0.4}}, 0x585D62);
    stroke_line(cr, {1, 0}, {11.5, 0}, 1.8, 0xF4F4F4);
    cairo_restore(cr);
    metal_ring(cr, rmi_knob_centre, 0, 2);
}

}  // namespace

void add_nav_pictures(Pictures& pictures) {
    constexpr auto p8 = BitDepth::palette8;

    pictures.push_back({3100, 320, 320, p8, draw_vor_face});
    pictures.push_back({3080, 116, 24, p8, draw_course_pointer});
    pictures.push_back({3030, 150, 4, p8, draw_bar});
    pictures.push_back({3090, 150, 4, p8, draw_bar});
    pictures.push_back({3040, 320, 320, p8, draw_vor_ring});
    // A flag's second frame shows nothing: the face shows through it.
    pictures.push_back({3050, 20, 42, p8, draw_gs_flag});
    pictures.push_back({3051, 20, 42, p8, draw_nothing});
    pictures.push_back({3070, 44, 20, p8, draw_loc_flag});
    pictures.push_back({3071, 44, 20, p8, draw_nothing});
    pictures.push_back({3020, 320, 320, p8, draw_vor_bezel});
    pictures.push_back({3000, 74, 74, p8, draw_vor_knob});

    pictures.push_back({1220, 276, 276, p8, draw_rmi_dial});
    pictures.push_back({1230, 210, 210, p8, draw_rmi_card});
    pictures.push_back({1231, 210, 221, p8, draw_rmi_mask});
    pictures.push_back({1240, 190, 26, p8, [](cairo_t* cr) {
                            rmi_needle(cr, {95, 13}, 94, 94, 11, 1, pointer_yellow);
                        }});
    pictures.push_back({1250, 190, 36, p8, [](cairo_t* cr) {
                            rmi_needle(cr, {94, 18}, 95, 93, 16, 2, marking);
                        }});
    pictures.push_back({1260, 276, 276, p8, draw_rmi_bezel});
    pictures.push_back({3350, 82, 30, p8, draw_rmi_switch_plate});
    pictures.push_back({3360, 82, 30, p8, [](cairo_t* cr) { draw_rmi_knob(cr, rmi_rc_degrees); }});
    pictures.push_back({3361, 82, 30, p8,
                        [](cairo_t* cr) { draw_rmi_knob(cr, rmi_vor1_degrees); }});

    add_nav_gps_ap_pictures(pictures);
    add_marker_pictures(pictures);
}
