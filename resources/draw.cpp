#include "resources/draw.h"

#include <cmath>

constexpr double pi = 3.14159265358979323846;

static double radians(double degrees) {
    return degrees * pi / 180;
}

void set_colour(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}

Point polar(Point centre, double radius, double degrees) {
    return {centre.x + radius * std::cos(radians(degrees)),
            centre.y + radius * std::sin(radians(degrees))};
}

double direction(Point from, Point to) {
    double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180 / pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

void fill_circle(cairo_t* cr, Point centre, double radius, uint32_t rgb) {
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * pi);
    set_colour(cr, rgb);
    cairo_fill(cr);
}

void ring(cairo_t* cr, Point centre, double radius, double width, uint32_t rgb) {
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * pi);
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

void tick(cairo_t* cr, Point centre, double inner, double outer, double degrees, double width,
          uint32_t rgb) {
    Point from = polar(centre, inner, degrees);
    Point to = polar(centre, outer, degrees);
    cairo_new_path(cr);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    set_colour(cr, rgb);
    cairo_stroke(cr);
}

void text_centred(cairo_t* cr, Point at, double size, const std::string& text, uint32_t rgb,
                  const char* font, Weight weight) {
    cairo_select_font_face(cr, font, CAIRO_FONT_SLANT_NORMAL,
                           weight == Weight::bold ? CAIRO_FONT_WEIGHT_BOLD
                                                  : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_new_path(cr);
    cairo_move_to(cr, at.x - extents.width / 2 - extents.x_bearing,
                  at.y - extents.height / 2 - extents.y_bearing);
    set_colour(cr, rgb);
    cairo_show_text(cr, text.c_str());
}

void needle_right(cairo_t* cr, Point pivot, double length, double tail, double width,
                  uint32_t rgb) {
    cairo_new_path(cr);
    cairo_move_to(cr, pivot.x - tail, pivot.y - width / 2);
    cairo_line_to(cr, pivot.x + length - width, pivot.y - width / 4);
    cairo_line_to(cr, pivot.x + length, pivot.y);
    cairo_line_to(cr, pivot.x + length - width, pivot.y + width / 4);
    cairo_line_to(cr, pivot.x - tail, pivot.y + width / 2);
    cairo_close_path(cr);
    set_colour(cr, rgb);
    cairo_fill(cr);
}
