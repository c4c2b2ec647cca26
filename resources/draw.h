// Drawing helpers shared by the pictures. Angles are degrees clockwise on
// screen from the positive x axis (pointing right), as the simulator turns
// needles; colours are 0xRRGGBB.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <span>
#include <string>

struct Point {
    double x;
    double y;
};

constexpr double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// A gauge pixel in the bitmap of an element drawn at `origin`.
constexpr Point relative(Point gauge_point, Point origin) {
    return {gauge_point.x - origin.x, gauge_point.y - origin.y};
}

void set_colour(cairo_t* cr, uint32_t rgb);

// The point at `radius` from `centre` in the direction `degrees`.
Point polar(Point centre, double radius, double degrees);

// The direction from `from` to `to`, in [0, 360).
double direction(Point from, Point to);

// One row of a needle's nonlinearity table: at `value` the needle points from
// its position toward gauge pixel `point`.
struct TableRow {
    double value;
    Point point;
};

// The angle the simulator draws a needle at, pivoted at `pivot`, for `value`,
// by the host's own rule (module/needle_angles.h) on the table's points taken
// to the nearest pixel.
double table_angle(Point pivot, std::span<const TableRow> table, double value);

// The scale a table needle reads: the needle's pivot and its table, in the
// dial's own units (a linear rescaling of the token's keeps every angle), and
// the point the dial's graduations and figures are drawn about, the pivot
// unless given.
struct Scale {
    Point pivot;
    std::span<const TableRow> table;
    Point centre = pivot;

    double angle(double value) const { return table_angle(pivot, table, value); }
    Point at(double value, double radius) const { return polar(centre, radius, angle(value)); }
};

// A graduation's stroke: from `inner` to `outer` radius, `width` wide.
struct Ticks {
    double inner;
    double outer;
    double width;
};

// A graduation on the direction of `value`.
void graduation(cairo_t* cr, const Scale& scale, double value, Ticks ticks, uint32_t rgb);

// Begins a path around the ring between `inner` and `outer` radius.
void annulus_path(cairo_t* cr, Point centre, double inner, double outer);

void fill_circle(cairo_t* cr, Point centre, double radius, uint32_t rgb);
void ring(cairo_t* cr, Point centre, double radius, double width, uint32_t rgb);
void fill_rect(cairo_t* cr, double x, double y, double w, double h, uint32_t rgb);

// Strokes the current path `width` wide in `rgb`, its open ends `cap`.
void stroke_path(cairo_t* cr, double width, cairo_line_cap_t cap, uint32_t rgb);

// A graduation: a radial stroke from `inner` to `outer` radius.
void tick(cairo_t* cr, Point centre, double inner, double outer, double degrees, double width,
          uint32_t rgb);

enum class Weight { normal, bold };

// Text centred on `at`, in one of the pictures' fonts ("Arial" is drawn in
// Liberation Sans); `size` is the font's em size in pixels.
void text_centred(cairo_t* cr, Point at, double size, const std::string& text, uint32_t rgb,
                  const char* font = "Arial", Weight weight = Weight::bold);

// A needle pointing right from its pivot (the simulator turns it from there):
// a tapered blade of `length` ahead of the pivot and `tail` behind it.
void needle_right(cairo_t* cr, Point pivot, double length, double tail, double width,
                  uint32_t rgb);

// A colour with each channel scaled by `factor` and clipped: below 1 darker,
// above 1 lighter.
uint32_t shade(uint32_t rgb, double factor);

// A colour `t` of the way from `from` to `to`.
uint32_t mix(uint32_t from, uint32_t to, double t);

void fill_rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius,
                       uint32_t rgb);

// Round lamp glass of colour `rgb` seen from the front. Lit, it glows from a
// pale core; dark, it is the same glass unlit with a glint of cockpit light.
void lit_lens(cairo_t* cr, Point centre, double radius, uint32_t rgb);
void dark_lens(cairo_t* cr, Point centre, double radius, uint32_t rgb);

// A turned metal ring (lamp bezel, switch bushing) lit from the upper left.
void metal_ring(cairo_t* cr, Point centre, double inner, double outer);

// A slotted screw head, the slot along `degrees`.
void screw(cairo_t* cr, Point centre, double radius, double degrees);

// The points `inset` in from both edges at each corner of a `width` × `height`
// picture: top left, top right, bottom left, bottom right.
std::array<Point, 4> corners(double width, double height, double inset);

// A screw at each of the picture's corners, `inset` in from both edges.
void corner_screws(cairo_t* cr, double width, double height, double inset, double radius,
                   double degrees);

// The bat of a toggle switch seen from the front: a chromed lever from its
// pivot towards `degrees`, widening to a ball tip `width` across.
void toggle_bat(cairo_t* cr, Point pivot, double degrees, double length, double width);

// A knurled knob seen from the front, its white index pointing right: drawn
// as a needle, the simulator turns it from its centre.
void knob(cairo_t* cr, Point centre, double radius);

void fill_polygon(cairo_t* cr, std::initializer_list<Point> corners, uint32_t rgb);

// A regular polygon of `sides` corners `radius` from `centre`, the first in
// the direction `first_corner`.
void fill_regular_polygon(cairo_t* cr, Point centre, double radius, int sides,
                          double first_corner, uint32_t rgb);

// A triangular index on the direction `degrees` from `centre`: its base
// `half_span` degrees either side at `base` radius, its tip at `tip` radius.
void radial_index(cairo_t* cr, Point centre, double degrees, double base, double half_span,
                  double tip, uint32_t rgb);

// A straight stroke with round ends.
void stroke_line(cairo_t* cr, Point from, Point to, double width, uint32_t rgb);

// A round instrument's case seen from the front: a `width` × `height` plate of
// dark grey holding the black dial face of `radius` at `centre`.
void instrument_case(cairo_t* cr, int width, int height, Point centre, double radius);

// Limits what is drawn next, until cairo_restore, to the part of a
// `width` × `height` picture outside the circle.
void clip_outside(cairo_t* cr, int width, int height, Point centre, double radius);

// The case of instrument_case everywhere outside the circle, for the glass
// drawn over a dial. Painted there rather than on the dial, the case stays
// as dark as the panel by night when the dial is luminous, and only the
// face glows.
void case_outside(cairo_t* cr, int width, int height, Point centre, double radius);

// A coloured band along a dial, `width` wide at `radius` from `centre`, from
// the direction `from` clockwise to `to`.
void arc_band(cairo_t* cr, Point centre, double radius, double width, double from, double to,
              uint32_t rgb);

// Text centred at `radius` from `centre` in the direction `degrees`, turned so
// that its top faces outward, as the figures of a compass card.
void radial_text(cairo_t* cr, Point centre, double radius, double degrees, double size,
                 const std::string& text, uint32_t rgb);

// A compass card's figures every 30 degrees of heading, from north clockwise.
constexpr const char* compass_figures[] = {"N", "3", "6", "E", "12", "15",
                                           "S", "21", "24", "W", "30", "33"};

// Turns what is drawn next about `centre` by `degrees`, clockwise on screen;
// cairo_save and cairo_restore around it end the turn.
void turn_about(cairo_t* cr, Point centre, double degrees);

enum class Run { down, across };

// A drum or counter strip: the characters of `figures`, one to a cell of
// `cell_width` × `cell_height` from the top-left corner down or across, in
// `ink` on the drum's `face`. A moving image scrolls such a strip behind its
// window.
void figure_strip(cairo_t* cr, Run run, double cell_width, double cell_height,
                  const std::string& figures, double size, uint32_t face, uint32_t ink);

// Paints nothing: the picture stays pure black, which the simulator shows
// through where its element draws with flag 0x1; it only gives a gauge its
// size or a click spot, or an icon frame that shows what lies below.
void draw_nothing(cairo_t* cr);
