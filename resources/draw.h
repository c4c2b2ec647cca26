// Drawing helpers shared by the pictures. Angles are degrees clockwise on
// screen from the positive x axis (pointing right), as the simulator turns
// needles; colours are 0xRRGGBB.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

struct Point {
    double x;
    double y;
};

void set_colour(cairo_t* cr, uint32_t rgb);

// The point at `radius` from `centre` in the direction `degrees`.
Point polar(Point centre, double radius, double degrees);

// The direction from `from` to `to`, in [0, 360).
double direction(Point from, Point to);

void fill_circle(cairo_t* cr, Point centre, double radius, uint32_t rgb);
void ring(cairo_t* cr, Point centre, double radius, double width, uint32_t rgb);
void fill_rect(cairo_t* cr, double x, double y, double w, double h, uint32_t rgb);

// A graduation: a radial stroke from `inner` to `outer` radius.
void tick(cairo_t* cr, Point centre, double inner, double outer, double degrees, double width,
          uint32_t rgb);

enum class Weight { normal, bold };

// Text centred on `at`, in a font that fontconfig resolves ("Arial" gives
// Liberation Sans); `size` is the font's em size in pixels.
void text_centred(cairo_t* cr, Point at, double size, const std::string& text, uint32_t rgb,
                  const char* font = "Arial", Weight weight = Weight::bold);

// A needle pointing right from its pivot (the simulator turns it from there):
// a tapered blade of `length` ahead of the pivot and `tail` behind it.
void needle_right(cairo_t* cr, Point pivot, double length, double tail, double width,
                  uint32_t rgb);
