// The pictures of the radio control boxes, one file per radio, and the parts
// their faces share; add_radio_pictures gathers them.
#pragma once

#include "resources/art.h"
#include "resources/draw.h"

#include <cstdint>

// The boxes are dark grey with white engraved lettering.
constexpr uint32_t radio_face = 0x2F3337;
constexpr uint32_t radio_ink = 0xE8E8E4;
constexpr uint32_t radio_dim_ink = 0x9A9EA2;
// Drums and digit windows: white figures on black drums, as they look lit.
constexpr uint32_t drum_face = 0x161616;
constexpr uint32_t drum_ink = 0xF4F4F0;

constexpr uint32_t lamp_amber = 0xFFA028;
constexpr uint32_t lamp_green = 0x40E040;

void add_com_pictures(Pictures& pictures);
void add_nav_receiver_pictures(Pictures& pictures);
void add_adf_pictures(Pictures& pictures);
void add_iff_pictures(Pictures& pictures);

// A box's face filling a w × h picture, with a screw in each corner.
void draw_radio_face(cairo_t* cr, int w, int h);

// White engraved lettering.
void engrave(cairo_t* cr, Point at, double size, const char* text);

// A window cut into the face: a dark rim around its opening.
void draw_window_rim(cairo_t* cr, double x, double y, double w, double h);

// Where a lamp icon sits: its bezel on the face and its glass unlit. The icon
// draws the same glass lit over it.
void draw_lamp_socket(cairo_t* cr, Point centre, double glass_radius, uint32_t rgb);

// A lamp icon of w × h: its glass lit, the corners left to the bezel below.
void draw_lit_lamp(cairo_t* cr, int w, int h, uint32_t rgb);

// A window's mask: all of it shows the strip behind it.
void draw_open_window(cairo_t* cr, int w, int h);

// A round knurled knob, its white index turned to `degrees`.
void draw_knob_at(cairo_t* cr, Point centre, double radius, double degrees);

// A selector knob: a bar grip across a round skirt, its white pointer end
// towards `degrees`.
void draw_pointer_knob(cairo_t* cr, Point centre, double radius, double degrees);

// An engraved arrowhead pointing towards `degrees`, marking which way a
// knob's half steps.
void engrave_arrow(cairo_t* cr, Point at, double size, double degrees);

// A toggle switch from the front: the bushing at `pivot`, the bat towards
// `degrees` (up or down).
void draw_toggle(cairo_t* cr, Point pivot, double bushing_radius, double degrees, double length,
                 double tip_width);
