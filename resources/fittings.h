// The fittings that gauges of several folders share: the grey plate the
// switches and lamps are mounted on with its engraved labels, the toggle
// switch bat and its bushing, round lamps and annunciator capsules.
#pragma once

#include "resources/art.h"
#include "resources/draw.h"

#include <cstdint>
#include <span>

namespace fittings {

// The panel the fittings are mounted on, their engraved labels.
constexpr uint32_t panel_grey = 0x2B2E31;
constexpr uint32_t panel_edge = 0x4A4E53;
constexpr uint32_t label_white = 0xE8E8E8;

// A panel plate filling a w × h picture, its corners rounded by `radius`.
void draw_panel_plate(cairo_t* cr, int w, int h, double radius);

// Where a bat or lever points.
constexpr double up = 270;
constexpr double down = 90;
constexpr double left = 180;
constexpr double right = 0;

// One position of a toggle switch bat, its picture alone.
struct BatFrame {
    uint32_t bitmap;
    int width;
    int height;
    Point pivot;
    double degrees;
    double length;
    double tip_width;
};

void add_bat_pictures(Pictures& pictures, std::span<const BatFrame> frames);

// The threaded bushing a bat comes out of, with its dark hole.
void draw_bushing(cairo_t* cr, Point pivot, double radius);

// Lamps: each housing shows its lamps dark, and each lit frame paints only
// the glowing glass over the dark glass, leaving the rest pure black so the
// housing shows through.
constexpr uint32_t lamp_red = 0xFF3020;
constexpr uint32_t lamp_amber = 0xFFA018;
constexpr uint32_t lamp_yellow = 0xFFE030;
constexpr uint32_t lamp_green = 0x30E040;
constexpr uint32_t lamp_blue = 0x3878FF;
constexpr uint32_t lamp_white = 0xF4F4FF;

// Round lamps: glass of radius `lens` in a bezel out to `bezel`.
void draw_dark_lamp(cairo_t* cr, Point centre, double lens, double bezel, uint32_t rgb);

// The centre of a `size`-pixel square picture placed with its top-left
// corner at `corner`.
Point centre_of(Point corner, int size);

// Annunciators: a square capsule whose glass carries an engraved legend, read
// faintly while dark and in dark letters on the lit glass.
struct Annunciator {
    uint32_t housing;
    uint32_t first_frame;
    int frames;
    int size;
    uint32_t colour;
    const char* legend;
    const char* second_line;  // nullptr for a one-line legend
};

// The housing with its glass dark, and one lit glass per frame.
void add_annunciator_pictures(Pictures& pictures, const Annunciator& lamp);

}  // namespace fittings
