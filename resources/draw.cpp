/*
 * Paints the parts of instrument pictures onto a cairo context that the caller owns, from plain
 * strokes and fills up to shaded screws, switch bats and knobs. Most shapes follow one course:
 * start a fresh path, set a colour or gradient, then fill or stroke, which also empties the path.
 * The larger parts are layered from the smaller ones, back to front. The context is the shared
 * state: colour, line width, cap and font stay as the last call left them, so a caller sets what
 * it needs before drawing on its own. Angles for table needles come from the host's needle code,
 * so marks and needles agree.
 */
#include "resources/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "module/needle_angles.h"
#include "host/picture_fonts.h"

using std::numbers::pi;

// Shifts 16, 8 and 0 pick red, green and blue, scaled to 0..1 as cairo expects: 0x8A in the middle
// byte gives 138 / 255, about 0.54.
static double channel(uint32_t rgb, int shift) {
    return ((rgb >> shift) & 0xFF) / 255.0;
}

void set_colour(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0));
}

// Screen y grows downward, so adding the sine turns clockwise: 90 degrees lies straight below the
// centre. A negative radius lands on the opposite side, which screw relies on for its slot.
Point polar(Point centre, double radius, double degrees) {
    return {centre.x + radius * std::cos(radians(degrees)),
            centre.y + radius * std::sin(radians(degrees))};
}

// Halves round away from zero: 117.5 becomes 118 and -0.5 becomes -1.
static PixPoint nearest_pixel(Point point) {
    return {static_cast<int32_t>(std::lround(point.x)), static_cast<int32_t>(std::lround(point.y))};
}

// atan2 yields negative angles for points above `from`; a full turn is added to those. From (0, 0)
// to (0, -5) it gives -90, returned as 270.
double direction(Point from, Point to) {
    double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180 / pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The simulator's rule, as the host applies it to every table needle, on the
// table's points taken to the nearest pixel: gauges declare their tables in
// whole pixels, so a mark lies exactly where the needle will point.
double table_angle(Point pivot, std::span<const TableRow> table, double value) {
    std::vector<Nonlinearity> rows(table.size());
    for (size_t i = 0; i < table.size(); ++i)
        rows[i] = {.point = nearest_pixel(table[i].point), .value = table[i].value, .angle = 0};
    // This must come before the lookup: the rows start with angle 0, and the lookup is given only
    // rows and value, so whatever depends on the pivot has to be in the rows by then. The table is
    // rebuilt on every call.
    fill_table_angles(rows.data(), rows.size(), nearest_pixel(pivot));
    return table_angle(rows.data(), rows.size(), value);
}

// Clearing the path first matters: with a current point left over, cairo_arc would join it to the
// circle by a line.
static void circle_path(cairo_t* cr, Point centre, double radius) {
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * pi);
}

void annulus_path(cairo_t* cr, Point centre, double inner, double outer) {
    circle_path(cr, centre, outer);
    // The new sub-path keeps a line from being drawn between the two circles. The inner one runs
    // the opposite way, so under the winding rule the two cancel inside it and leave the hole. An
    // inner radius of 0 gives a full disc.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, centre.x, centre.y, inner, 2 * pi, 0);
}

void fill_circle(cairo_t* cr, Point centre, double radius, uint32_t rgb) {
    circle_path(cr, centre, radius);
    set_colour(cr, rgb);
    cairo_fill(cr);
}

// The stroke straddles the radius: radius 58 and width 2 cover 57 to 59.
void ring(cairo_t* cr, Point centre, double radius, double width, uint32_t rgb) {
    circle_path(cr, centre, radius);
    cairo_set_line_width(cr, width);
    set_colour(cr, rgb);
    cairo_stroke(cr);
}

void fill_rect(cairo_t* cr, double x, double y, double w, double h, uint32_t rgb) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    set_colour(cr, rgb);
    cairo_fill(cr);
}

void stroke_path(cairo_t* cr, double width, cairo_line_cap_t cap, uint32_t rgb) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, cap);
    set_colour(cr, rgb);
    cairo_stroke(cr);
}

static void segment_path(cairo_t* cr, Point from, Point to) {
    cairo_new_path(cr);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
}

// Butt caps end the stroke exactly at the two radii. A negative inner radius carries it through
// the centre to the far side.
void tick(cairo_t* cr, Point centre, double inner, double outer, double degrees, double width,
          uint32_t rgb) {
    segment_path(cr, polar(centre, inner, degrees), polar(centre, outer, degrees));
    stroke_path(cr, width, CAIRO_LINE_CAP_BUTT, rgb);
}

// The angle is taken about the scale's pivot but the mark is drawn about its centre. Where the two
// differ, the mark is parallel to the needle's direction rather than in line with the pivot.
void graduation(cairo_t* cr, const Scale& scale, double value, Ticks ticks, uint32_t rgb) {
    tick(cr, scale.centre, ticks.inner, ticks.outer, scale.angle(value), ticks.width, rgb);
}

void text_centred(cairo_t* cr, Point at, double size, const std::string& text, uint32_t rgb,
                  const char* font, Weight weight) {
    // Font and size must be set before measuring, since the extents are those of the current font.
    select_picture_font(cr, font, weight == Weight::bold);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_new_path(cr);
    // Centres the inked box, not the advance width, by taking off the bearings from the origin to
    // the ink. With width 20, bearing 1 and at.x 50, the origin is 39 and the ink spans 40 to 60.
    // Strings of different ink height therefore get different baselines at the same `at.y`.
    cairo_move_to(cr, at.x - extents.width / 2 - extents.x_bearing,
                  at.y - extents.height / 2 - extents.y_bearing);
    set_colour(cr, rgb);
    cairo_show_text(cr, text.c_str());
}

void needle_right(cairo_t* cr, Point pivot, double length, double tail, double width,
                  uint32_t rgb) {
    cairo_new_path(cr);
    // The blade is full width at the tail, half width one `width` short of the end, then comes to
    // a point. With length 60, tail 10 and width 4 it is 4 wide at -10, 2 wide at 56 and ends at
    // 60.
    cairo_move_to(cr, pivot.x - tail, pivot.y - width / 2);
    cairo_line_to(cr, pivot.x + length - width, pivot.y - width / 4);
    cairo_line_to(cr, pivot.x + length, pivot.y);
    cairo_line_to(cr, pivot.x + length - width, pivot.y + width / 4);
    cairo_line_to(cr, pivot.x - tail, pivot.y + width / 2);
    cairo_close_path(cr);
    set_colour(cr, rgb);
    cairo_fill(cr);
}

static void add_stop(cairo_pattern_t* pattern, double offset, uint32_t rgb) {
    cairo_pattern_add_color_stop_rgb(pattern, offset, channel(rgb, 16), channel(rgb, 8),
                                     channel(rgb, 0));
}

// Takes over the caller's reference to the pattern, which must not be used afterwards. The context
// holds its own reference while the pattern is its source.
static void fill_with(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// The cap at 255 keeps a brightened channel from spilling into its neighbour. There is no lower
// limit, so the factor must not be negative. At 0.7, 0xD02020 becomes 0x921616: 208 gives 145.6,
// rounded to 146, and 32 gives 22.
uint32_t shade(uint32_t rgb, double factor) {
    uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        double value = std::min(255.0, std::round(channel(rgb, shift) * 255 * factor));
        result |= static_cast<uint32_t>(value) << shift;
    }
    return result;
}

// Nothing is clipped here, so `t` must stay within 0 to 1. Black to white at 0.2 gives 51 in each
// channel, 0x333333.
uint32_t mix(uint32_t from, uint32_t to, double t) {
    uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        double value = channel(from, shift) + (channel(to, shift) - channel(from, shift)) * t;
        result |= static_cast<uint32_t>(std::round(value * 255)) << shift;
    }
    return result;
}

// Four corner arcs run clockwise from the top right; cairo joins each to the last by a line, which
// makes the sides, and closing the path adds the top edge. The radius may be at most half the
// shorter side, where the ends become half circles, as with a height of 13 and radius 6.5.
void fill_rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius,
                       uint32_t rgb) {
    cairo_new_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
    cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
    set_colour(cr, rgb);
    cairo_fill(cr);
}

// The light falls from the upper left: highlights sit there on every part.
static Point highlight(Point centre, double radius) {
    return {centre.x - radius * 0.35, centre.y - radius * 0.4};
}

void lit_lens(cairo_t* cr, Point centre, double radius, uint32_t rgb) {
    // Halving the radius keeps the pale core near the middle: for a lens of radius 10 it sits 1.75
    // left and 2 up. The gradient ends on the lens's own rim, so the darkest stop falls at the
    // edge all round.
    Point core = highlight(centre, radius * 0.5);
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(core.x, core.y, 0, centre.x, centre.y, radius);
    add_stop(glow, 0, mix(rgb, 0xFFFFFF, 0.7));
    add_stop(glow, 0.45, rgb);
    add_stop(glow, 1, shade(rgb, 0.7));
    circle_path(cr, centre, radius);
    fill_with(cr, glow);
}

void dark_lens(cairo_t* cr, Point centre, double radius, uint32_t rgb) {
    cairo_pattern_t* glass =
        cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
    add_stop(glass, 0, mix(shade(rgb, 0.3), 0x101010, 0.3));
    add_stop(glass, 1, mix(shade(rgb, 0.15), 0x101010, 0.3));
    circle_path(cr, centre, radius);
    fill_with(cr, glass);
    fill_circle(cr, highlight(centre, radius), radius * 0.18, mix(shade(rgb, 0.4), 0xFFFFFF, 0.3));
}

void metal_ring(cairo_t* cr, Point centre, double inner, double outer) {
    Point light = highlight(centre, outer);
    // The light point mirrored through the centre, so the middle of the ring gets the halfway
    // grey. Past both points cairo holds the end colours.
    Point dark = {2 * centre.x - light.x, 2 * centre.y - light.y};
    cairo_pattern_t* metal = cairo_pattern_create_linear(light.x, light.y, dark.x, dark.y);
    add_stop(metal, 0, 0xD0D0D0);
    add_stop(metal, 1, 0x404040);
    annulus_path(cr, centre, inner, outer);
    fill_with(cr, metal);
}

void screw(cairo_t* cr, Point centre, double radius, double degrees) {
    metal_ring(cr, centre, 0, radius);
    // The slot spans 80 percent of the head through its centre and is kept at least 1 pixel wide:
    // radius 3 would give 0.9 and gets 1, radius 4 gets 1.2.
    tick(cr, centre, -radius * 0.8, radius * 0.8, degrees, std::max(1.0, radius * 0.3), 0x282828);
}

std::array<Point, 4> corners(double width, double height, double inset) {
    return {Point{inset, inset}, Point{width - inset, inset}, Point{inset, height - inset},
            Point{width - inset, height - inset}};
}

void corner_screws(cairo_t* cr, double width, double height, double inset, double radius,
                   double degrees) {
    for (Point corner : corners(width, height, inset)) screw(cr, corner, radius, degrees);
}

// The shaft is 0.6 of `width` across at the pivot and 0.8 at the tip, shaded across its breadth.
// The ball is painted last to cover the shaft's square end, and it reaches half a width past
// `length`: length 42 and width 12 extend 48 from the pivot.
void toggle_bat(cairo_t* cr, Point pivot, double degrees, double length, double width) {
    Point tip = polar(pivot, length, degrees);
    Point root_left = polar(pivot, width * 0.3, degrees - 90);
    Point root_right = polar(pivot, width * 0.3, degrees + 90);
    Point tip_left = polar(tip, width * 0.4, degrees - 90);
    Point tip_right = polar(tip, width * 0.4, degrees + 90);
    cairo_pattern_t* chrome =
        cairo_pattern_create_linear(root_left.x, root_left.y, root_right.x, root_right.y);
    add_stop(chrome, 0, 0x585C60);
    add_stop(chrome, 0.35, 0xF0F0F0);
    add_stop(chrome, 1, 0x70757A);
    cairo_new_path(cr);
    cairo_move_to(cr, root_left.x, root_left.y);
    cairo_line_to(cr, tip_left.x, tip_left.y);
    cairo_line_to(cr, tip_right.x, tip_right.y);
    cairo_line_to(cr, root_right.x, root_right.y);
    cairo_close_path(cr);
    fill_with(cr, chrome);
    Point ball = highlight(tip, width / 2);
    cairo_pattern_t* shine =
        cairo_pattern_create_radial(ball.x, ball.y, 0, tip.x, tip.y, width / 2);
    add_stop(shine, 0, 0xFFFFFF);
    add_stop(shine, 1, 0x60656A);
    circle_path(cr, tip, width / 2);
    fill_with(cr, shine);
}

void knob(cairo_t* cr, Point centre, double radius) {
    constexpr int ridges = 28;
    fill_circle(cr, centre, radius, 0x1C1C1C);
    // The floating-point 360.0 spaces the ridges evenly, about 12.86 degrees apart; whole-number
    // division would give 12 and leave a gap of 24 degrees. The metal disc and cap drawn next
    // leave only the ridged rim showing, and the index goes on top.
    for (int i = 0; i < ridges; ++i)
        tick(cr, centre, radius * 0.78, radius, i * 360.0 / ridges, std::max(1.0, radius * 0.09),
             0x5A5A5A);
    metal_ring(cr, centre, 0, radius * 0.74);
    fill_circle(cr, centre, radius * 0.62, 0x2E2E2E);
    tick(cr, centre, radius * 0.15, radius * 0.95, 0, std::max(1.5, radius * 0.12), 0xF0F0F0);
}

void fill_polygon(cairo_t* cr, std::initializer_list<Point> corners, uint32_t rgb) {
    cairo_new_path(cr);
    // After a new path there is no current point, so the first cairo_line_to only sets the start.
    for (Point corner : corners) cairo_line_to(cr, corner.x, corner.y);
    cairo_close_path(cr);
    set_colour(cr, rgb);
    cairo_fill(cr);
}

void fill_regular_polygon(cairo_t* cr, Point centre, double radius, int sides,
                          double first_corner, uint32_t rgb) {
    cairo_new_path(cr);
    for (int k = 0; k < sides; ++k) {
        Point corner = polar(centre, radius, first_corner + 360.0 / sides * k);
        cairo_line_to(cr, corner.x, corner.y);
    }
    cairo_close_path(cr);
    set_colour(cr, rgb);
    cairo_fill(cr);
}

void radial_index(cairo_t* cr, Point centre, double degrees, double base, double half_span,
                  double tip, uint32_t rgb) {
    fill_polygon(cr,
                 {polar(centre, base, degrees - half_span),
                  polar(centre, base, degrees + half_span), polar(centre, tip, degrees)},
                 rgb);
}

void stroke_line(cairo_t* cr, Point from, Point to, double width, uint32_t rgb) {
    segment_path(cr, from, to);
    stroke_path(cr, width, CAIRO_LINE_CAP_ROUND, rgb);
}

void instrument_case(cairo_t* cr, int width, int height, Point centre, double radius) {
    fill_rect(cr, 0, 0, width, height, 0x26292C);
    fill_circle(cr, centre, radius, 0x151515);
}

void clip_outside(cairo_t* cr, int width, int height, Point centre, double radius) {
    cairo_new_path(cr);
    // Under the even-odd rule the circle's inside is enclosed twice and drops out, leaving the
    // rectangle around it. The winding rule is put back for later fills. The clip itself stays, so
    // callers save the context first.
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * pi);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void case_outside(cairo_t* cr, int width, int height, Point centre, double radius) {
    cairo_save(cr);
    clip_outside(cr, width, height, centre, radius);
    // Radius 0 leaves out the black face, so only the grey plate is painted.
    instrument_case(cr, width, height, centre, 0);
    cairo_restore(cr);
}

void arc_band(cairo_t* cr, Point centre, double radius, double width, double from, double to,
              uint32_t rgb) {
    cairo_new_path(cr);
    // cairo raises the end angle by full turns until it is past the start, so a band from 300 to
    // 30 crosses 0 and spans 90 degrees.
    cairo_arc(cr, centre.x, centre.y, radius, radians(from), radians(to));
    stroke_path(cr, width, CAIRO_LINE_CAP_BUTT, rgb);
}

void radial_text(cairo_t* cr, Point centre, double radius, double degrees, double size,
                 const std::string& text, uint32_t rgb) {
    Point at = polar(centre, radius, degrees);
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    // The extra 90 degrees turns the text's top outward: at the top of the dial, direction 270, it
    // makes a full turn and the text is upright.
    cairo_rotate(cr, radians(degrees + 90));
    text_centred(cr, {0, 0}, size, text, rgb);
    cairo_restore(cr);
}

void turn_about(cairo_t* cr, Point centre, double degrees) {
    // Cairo applies the last transform to the coordinates first: the centre moves to the origin,
    // the turn happens there, then it moves back. Repeated calls add up.
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, radians(degrees));
    cairo_translate(cr, -centre.x, -centre.y);
}

void figure_strip(cairo_t* cr, Run run, double cell_width, double cell_height,
                  const std::string& figures, double size, uint32_t face, uint32_t ink) {
    double cells = figures.size();
    bool down = run == Run::down;
    fill_rect(cr, 0, 0, down ? cell_width : cell_width * cells,
              down ? cell_height * cells : cell_height, face);
    for (size_t i = 0; i < figures.size(); ++i) {
        Point centre = down ? Point{cell_width / 2, cell_height * (i + 0.5)}
                            : Point{cell_width * (i + 0.5), cell_height / 2};
        // Each cell takes one byte of `figures`, so only single-byte characters work. In a
        // downward strip with cells 20 high, the third figure is centred at 50.
        text_centred(cr, centre, size, figures.substr(i, 1), ink);
    }
}

void draw_nothing(cairo_t*) {}
