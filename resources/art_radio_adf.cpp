// Radio compass (ADF) control box: the frequency scale disk turning behind a
// curved tuning window under a fixed hairline, the band label disk behind the
// band window inside it, the band knob, the tuning crank, the digital
// frequency display, the volume knob, the mode switch and its green lamp.
#include "resources/art_radio.h"

#include <cmath>
#include <string>

constexpr int adf_width = 360;
constexpr int adf_height = 308;
constexpr double up = 270;

// Both disks turn about the same point of the face.
constexpr Point disk_centre = {168, 150};
constexpr double disk_radius = 96;

// The scale disk is a needle: the simulator turns it by 270° plus the dial
// angle, which grows by `degrees_per_khz` from the band's lower edge. So the
// mark of frequency f sits (f − lower) × degrees_per_khz anticlockwise of the
// bitmap's right, and reaches the hairline at the top when tuned.
constexpr Point scale_disk_pivot = {98, 98};

struct AdfScale {
    double lower_khz;
    double upper_khz;
    double degrees_per_khz;
    double radius;  // of the scale's line; its marks and figures stand outside it
    double minor_khz;
    double figure_khz;
    uint32_t ink;  // the band's own colour, on the scale and in the band window
};

// Across the tuning window (51 to 96 from the centre) each scale takes 15
// pixels: its line, its marks outward from it, a gap, its figures, and a
// gap before the next scale's line.
constexpr double scale_major_mark = 4;
constexpr double scale_minor_mark = 2.5;
constexpr double scale_figure_radius = 8.5;  // beyond the line, to the figures' middle
constexpr double scale_figure_size = 7;

constexpr AdfScale adf_scales[] = {
    {.lower_khz = 200, .upper_khz = 410, .degrees_per_khz = 0.5, .radius = 52,
     .minor_khz = 10, .figure_khz = 50, .ink = 0xF0F0F0},
    {.lower_khz = 410, .upper_khz = 850, .degrees_per_khz = 0.4, .radius = 67,
     .minor_khz = 10, .figure_khz = 50, .ink = 0xF0D040},
    {.lower_khz = 850, .upper_khz = 1750, .degrees_per_khz = 0.3, .radius = 82,
     .minor_khz = 50, .figure_khz = 100, .ink = 0x70D0F0},
};
static_assert(std::size(adf_scales) == 3, "one scale per band");

constexpr const char* band_names[] = {"200\u2013410", "410\u2013850", "850\u20131750"};
static_assert(std::size(band_names) == std::size(adf_scales));

// The tuning window: the upper part of the scale disk, its hairline on top.
constexpr double tuning_inner = 51;
constexpr double tuning_outer = disk_radius;
constexpr double tuning_half_span = 48;

// The band window inside it, seen through mask 3441 at (91, 54) of the face.
constexpr double band_inner = 29;
constexpr double band_outer = 47;
constexpr double band_half_span = 50;
constexpr Point band_mask_origin = {91, 54};

constexpr Point display_origin = {190, 14};
constexpr double display_width = 60;
constexpr double display_height = 20;
constexpr Point lamp = {301.5, 17.5};
constexpr double lamp_glass = 11.5;

constexpr Point volume_knob = {62, 220};  // centre of its 74 × 74 icon at (25, 183)
constexpr double volume_radius = 26;
constexpr double volume_down = 180;
constexpr double volume_up = 315;

constexpr Point mode_switch = {276, 254};  // centre of its 78 × 78 icon at (237, 215)
constexpr double mode_radius = 32;
constexpr double mode_off = up;
constexpr double mode_on = 0;

static void sector(cairo_t* cr, Point centre, double inner, double outer, double half_span,
                   uint32_t rgb) {
    arc_band(cr, centre, (inner + outer) / 2, outer - inner, up - half_span, up + half_span, rgb);
}

static void draw_tuning_window(cairo_t* cr, bool open) {
    constexpr double rim = 2.5;
    sector(cr, disk_centre, tuning_inner - rim, tuning_outer + rim, tuning_half_span + 2,
           shade(radio_face, 1.6));
    if (open) cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    sector(cr, disk_centre, tuning_inner, tuning_outer, tuning_half_span, 0x181A1C);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    stroke_line(cr, polar(disk_centre, tuning_inner - 1, up), polar(disk_centre, tuning_outer + 1, up),
                1.5, 0xFF5020);
}

static void draw_band_window_rim(cairo_t* cr) {
    constexpr double rim = 1.5;
    sector(cr, disk_centre, band_inner - rim, band_outer + rim, band_half_span + 2,
           shade(radio_face, 1.6));
    sector(cr, disk_centre, band_inner, band_outer, band_half_span, 0x181A1C);
}

// The volume knob's travel: graduations from its down to its up position.
static void draw_volume_scale(cairo_t* cr) {
    constexpr int steps = 6;
    for (int i = 0; i <= steps; ++i) {
        double at = volume_down + (volume_up - volume_down) * i / steps;
        bool end = i == 0 || i == steps;
        tick(cr, volume_knob, volume_radius + 4, volume_radius + (end ? 10 : 7), at, end ? 2 : 1,
             radio_ink);
    }
    engrave(cr, polar(volume_knob, volume_radius + 19, volume_down), 7, "MIN");
    engrave(cr, polar(volume_knob, volume_radius + 19, volume_up), 7, "MAX");
}

// The mode switch's two positions, marked where its pointer stands.
static void draw_mode_marks(cairo_t* cr) {
    for (double at : {mode_off, mode_on})
        tick(cr, mode_switch, mode_radius + 3, mode_radius + 9, at, 2, radio_ink);
    engrave(cr, polar(mode_switch, mode_radius + 18, mode_off), 8, "OFF");
    engrave(cr, polar(mode_switch, mode_radius + 24, mode_on), 8, "ADF");
}

// The band knob and the crank step down on their left half and up on their
// right half; the crank's marks stand clear of the circle its grip sweeps.
static void draw_step_marks(cairo_t* cr) {
    constexpr Point band_knob = {164, 161};
    constexpr Point crank_hub = {166, 252};
    constexpr double crank_clear = 58;
    engrave(cr, {100, band_knob.y}, 9, "BAND");
    engrave_arrow(cr, {band_knob.x - 40, band_knob.y}, 5, 180);
    engrave_arrow(cr, {band_knob.x + 40, band_knob.y}, 5, 0);
    engrave(cr, {100, 292}, 9, "TUNE");
    for (double side : {-1.0, 1.0}) {
        Point mark = {crank_hub.x + side * crank_clear, crank_hub.y};
        engrave_arrow(cr, mark, 5, side < 0 ? 180 : 0);
        text_centred(cr, {mark.x, mark.y + 14}, 7, side < 0 ? "DEC" : "INC", radio_dim_ink);
    }
}

// Beside the tuning window, which scale belongs to which band, in the
// scales' own colours.
static void draw_band_legend(cairo_t* cr) {
    constexpr Point heading = {310, 78};
    constexpr double row_pitch = 15;
    engrave(cr, heading, 8, "SCALES");
    for (size_t b = 0; b < std::size(adf_scales); ++b) {
        double y = heading.y + row_pitch * (b + 1);
        stroke_line(cr, {278, y}, {288, y}, 2, adf_scales[b].ink);
        text_centred(cr, {318, y}, 8, band_names[b], adf_scales[b].ink);
    }
}

// The face: the background with the tuning window glazed over, and the
// front plate over the scale disk with the window open.
static void draw_adf_face(cairo_t* cr, bool tuning_window_open) {
    draw_radio_face(cr, adf_width, adf_height);
    draw_tuning_window(cr, tuning_window_open);
    draw_band_window_rim(cr);
    engrave(cr, {85, 22}, 12, "RADIO COMPASS");
    text_centred(cr, {85, 38}, 7, "200 \u2013 1750 kHz", radio_dim_ink);
    draw_window_rim(cr, display_origin.x, display_origin.y, display_width, display_height);
    engrave(cr, {266, 24}, 8, "kHz");
    draw_lamp_socket(cr, lamp, lamp_glass, lamp_green);
    engrave(cr, {lamp.x, 42}, 7, "PWR");
    draw_band_legend(cr);
    draw_step_marks(cr);
    engrave(cr, {volume_knob.x, 264}, 9, "VOL");
    draw_volume_scale(cr);
    draw_mode_marks(cr);
}

static void draw_scale(cairo_t* cr, const AdfScale& scale) {
    auto bearing = [&](double khz) { return -(khz - scale.lower_khz) * scale.degrees_per_khz; };
    arc_band(cr, scale_disk_pivot, scale.radius, 1, bearing(scale.upper_khz), 0, scale.ink);
    for (double khz = scale.lower_khz; khz <= scale.upper_khz; khz += scale.minor_khz) {
        bool figure = khz == scale.lower_khz || std::fmod(khz, scale.figure_khz) == 0;
        tick(cr, scale_disk_pivot, scale.radius,
             scale.radius + (figure ? scale_major_mark : scale_minor_mark), bearing(khz), 1,
             scale.ink);
        if (figure)
            radial_text(cr, scale_disk_pivot, scale.radius + scale_figure_radius, bearing(khz),
                        scale_figure_size, std::to_string(int(khz)), scale.ink);
    }
}

// The quarter of the disk that no scale reaches, seen only with a frequency
// below the selected band, carries the scales' unit.
static void draw_scale_disk(cairo_t* cr) {
    fill_circle(cr, scale_disk_pivot, disk_radius, 0x1C1C1E);
    for (const AdfScale& scale : adf_scales) draw_scale(cr, scale);
    radial_text(cr, scale_disk_pivot, 72, 70, 9, "kHz", radio_dim_ink);
}

// Band b's name a quarter turn anticlockwise of band b − 1's: the simulator
// turns the disk clockwise a quarter turn per band above the first, which
// brings the selected band's name to the top.
static void draw_band_disk(cairo_t* cr) {
    constexpr Point centre = {97.5, 97.5};
    constexpr double name_radius = (band_inner + band_outer) / 2;
    fill_circle(cr, centre, disk_radius, 0x1C1C1E);
    for (size_t b = 0; b < std::size(adf_scales); ++b)
        radial_text(cr, centre, name_radius, up - 90.0 * b, 9, band_names[b], adf_scales[b].ink);
}

static void draw_band_mask(cairo_t* cr) {
    Point centre = relative(disk_centre, band_mask_origin);
    sector(cr, centre, band_inner, band_outer, band_half_span, 0xFFFFFF);
}

// The eight-sided band knob, its white pointer along the bitmap's right.
static void draw_band_knob(cairo_t* cr) {
    constexpr Point centre = {38, 38};
    fill_regular_polygon(cr, centre, 30, 8, 22.5, 0x6A6E72);
    fill_regular_polygon(cr, centre, 28, 8, 22.5, 0x3A3E42);
    metal_ring(cr, centre, 0, 8);
    stroke_line(cr, polar(centre, 10, 0), polar(centre, 25, 0), 3, 0xF4F4F4);
}

// The crank: hub on the pivot, arm to the right, a round grip at its end.
static void draw_crank(cairo_t* cr) {
    constexpr Point hub = {24, 21};
    constexpr Point grip = {62, 21};
    fill_polygon(cr, {{hub.x, hub.y - 6}, {grip.x, grip.y - 4}, {grip.x, grip.y + 4},
                      {hub.x, hub.y + 6}},
                 0x8C9094);
    stroke_line(cr, {hub.x, hub.y - 4}, {grip.x, grip.y - 2.5}, 1.2, 0xD0D4D8);
    metal_ring(cr, hub, 0, 13);
    fill_circle(cr, hub, 4, 0x2A2A2A);
    fill_circle(cr, grip, 10, 0x55595E);
    fill_circle(cr, grip, 8.5, 0x222426);
    fill_circle(cr, {grip.x - 3, grip.y - 3}, 2.5, 0x5A5E62);
}

void add_adf_pictures(Pictures& pictures) {
    pictures.push_back({3370, adf_width, adf_height, BitDepth::palette8,
                        [](cairo_t* cr) { draw_adf_face(cr, false); }});
    pictures.push_back({3450, 195, 195, BitDepth::palette8, draw_scale_disk});
    pictures.push_back({3460, adf_width, adf_height, BitDepth::palette8,
                        [](cairo_t* cr) { draw_adf_face(cr, true); }});
    pictures.push_back({3390, 78, 42, BitDepth::palette8, draw_crank});
    pictures.push_back({3380, 76, 76, BitDepth::palette8, draw_band_knob});
    pictures.push_back({3440, 195, 195, BitDepth::palette8, draw_band_disk});
    pictures.push_back({3441, 151, 76, BitDepth::palette8, draw_band_mask});
    pictures.push_back({3420, 74, 74, BitDepth::palette8, [](cairo_t* cr) {
                            draw_knob_at(cr, {37, 37}, volume_radius, volume_down);
                        }});
    pictures.push_back({3421, 74, 74, BitDepth::palette8, [](cairo_t* cr) {
                            draw_knob_at(cr, {37, 37}, volume_radius, volume_up);
                        }});
    pictures.push_back({3410, 23, 23, BitDepth::palette8,
                        [](cairo_t* cr) { draw_lit_lamp(cr, 23, 23, lamp_green); }});
    pictures.push_back({3400, 78, 78, BitDepth::palette8, [](cairo_t* cr) {
                            draw_pointer_knob(cr, {39, 39}, mode_radius, mode_off);
                        }});
    pictures.push_back({3401, 78, 78, BitDepth::palette8, [](cairo_t* cr) {
                            draw_pointer_knob(cr, {39, 39}, mode_radius, mode_on);
                        }});
}
