// Panel controls: the registration plate, the window toggle buttons and the
// fuel tanks card that its button opens.
#include "resources/art.h"

#include "resources/draw.h"

#include <cmath>
#include <iterator>
#include <string>

namespace {

// The simulator writes the registration over the plate in the plate's own
// colours, white on black. Both elements draw with the transparency flag, so
// a pure black plate would vanish and leave the letters floating on the panel:
// the plate is painted just above black to stay a visible black plate.
void draw_registration_plate(cairo_t* cr) {
    fill_rounded_rect(cr, 0, 0, 150, 25, 2, 0x3A3A3A);
    fill_rounded_rect(cr, 1, 1, 148, 23, 1.5, 0x101010);
}

// Window toggle buttons: a 19-pixel key whose face, the clickable square
// inset by 3 pixels, carries a pictogram of what the button opens.

constexpr int button_size = 19;
constexpr uint32_t pictogram_white = 0xE0E0E0;

void draw_button_key(cairo_t* cr) {
    fill_rounded_rect(cr, 0, 0, button_size, button_size, 3, 0x141414);
    fill_rounded_rect(cr, 1, 1, 16.5, 16.5, 2.5, 0x767676);
    fill_rounded_rect(cr, 1.8, 1.8, 16.2, 16.2, 2, 0x1E1E1E);
    fill_rounded_rect(cr, 2, 2, 15, 15, 1.5, 0x3A3A3A);
}

void draw_map(cairo_t* cr) {
    fill_polygon(cr, {{4, 5}, {8, 4}, {11, 5}, {15, 4}, {15, 14}, {11, 15}, {8, 14}, {4, 15}},
                 0xE8DFB8);
    fill_polygon(cr, {{8, 4}, {11, 5}, {11, 15}, {8, 14}}, 0xBFB48C);
    stroke_line(cr, {5.5, 12}, {9, 8.5}, 1.2, 0xD03020);
    stroke_line(cr, {9, 8.5}, {13.5, 10}, 1.2, 0xD03020);
}

void draw_kneeboard(cairo_t* cr) {
    fill_rounded_rect(cr, 4.5, 3.5, 10, 12.5, 1, 0x9A6430);
    fill_rect(cr, 5.7, 5.8, 7.6, 9.2, 0xF4F4F4);
    fill_rounded_rect(cr, 7.3, 2.6, 4.4, 2.8, 0.8, 0xC0C0C0);
    for (double y : {8.0, 10.2, 12.4}) stroke_line(cr, {7, y}, {12, y}, 0.8, 0x606060);
}

// The control tower: glazed cab on a shaft.
void draw_atc(cairo_t* cr) {
    fill_rect(cr, 5.5, 3.5, 8, 1.6, pictogram_white);
    fill_polygon(cr, {{4, 5.1}, {15, 5.1}, {13.2, 9}, {5.8, 9}}, 0x60B8E8);
    stroke_line(cr, {9.5, 5.3}, {9.5, 8.8}, 0.7, 0x3A3A3A);
    fill_polygon(cr, {{8, 9}, {11, 9}, {11.6, 15}, {7.4, 15}}, pictogram_white);
    fill_rect(cr, 5.5, 15, 8, 1.6, pictogram_white);
}

void draw_radios(cairo_t* cr) {
    fill_rounded_rect(cr, 3, 4.5, 13, 10, 1, 0xC8C8C8);
    fill_rect(cr, 4.3, 5.8, 10.4, 3.6, 0x141414);
    for (double x : {5.2, 7.6, 10.0, 12.4}) fill_rect(cr, x, 6.6, 1.5, 2, 0xFFA020);
    fill_circle(cr, {6.5, 12}, 1.6, 0x303030);
    fill_circle(cr, {12.5, 12}, 1.6, 0x303030);
}

// A hand-held receiver showing a magenta route.
void draw_gps(cairo_t* cr) {
    fill_rounded_rect(cr, 5, 2.5, 9, 14, 1.5, 0xB8B8B8);
    fill_rect(cr, 6.2, 3.8, 6.6, 7, 0x98C8A0);
    stroke_line(cr, {7.3, 9.6}, {9.3, 6.8}, 1, 0xC020C0);
    stroke_line(cr, {9.3, 6.8}, {11.8, 5.2}, 1, 0xC020C0);
    for (double x : {7.2, 9.5, 11.8}) fill_circle(cr, {x, 13.3}, 0.9, 0x404040);
}

// Two throttle levers in their quadrant.
void draw_throttle(cairo_t* cr) {
    fill_rounded_rect(cr, 3.5, 13, 12, 3, 1, 0x8A8A8A);
    stroke_line(cr, {8, 14}, {6.8, 6.5}, 1.4, 0xB0B0B0);
    stroke_line(cr, {11, 14}, {12.2, 8}, 1.4, 0xB0B0B0);
    fill_rounded_rect(cr, 4.6, 4, 4.4, 2.8, 0.8, pictogram_white);
    fill_rounded_rect(cr, 10, 5.5, 4.4, 2.8, 0.8, pictogram_white);
}

void draw_compass(cairo_t* cr) {
    ring(cr, {9.5, 9.5}, 6, 1.1, pictogram_white);
    fill_polygon(cr, {{9.5, 3.8}, {11.1, 9.5}, {7.9, 9.5}}, 0xE83030);
    fill_polygon(cr, {{9.5, 15.2}, {11.1, 9.5}, {7.9, 9.5}}, pictogram_white);
}

void draw_close(cairo_t* cr) {
    stroke_line(cr, {5.5, 5.5}, {13.5, 13.5}, 2.2, 0xE84848);
    stroke_line(cr, {13.5, 5.5}, {5.5, 13.5}, 2.2, 0xE84848);
}

void draw_electricity(cairo_t* cr) {
    fill_polygon(cr, {{11.5, 3}, {5.5, 10.5}, {9, 10.5}, {7.5, 16}, {13.5, 8.5}, {10, 8.5}},
                 0xF8D030);
}

// The runway ahead in perspective, as the landing view shows it.
void draw_landing_view(cairo_t* cr) {
    fill_polygon(cr, {{8.2, 4}, {10.8, 4}, {15, 15.5}, {4, 15.5}}, 0x8A8A8A);
    for (double y : {5.0, 8.0, 11.5}) stroke_line(cr, {9.5, y}, {9.5, y + 1.6}, 0.8, 0xF0F0F0);
    stroke_line(cr, {5, 14.5}, {14, 14.5}, 0.9, 0xF0F0F0);
}

// The combiner glass with its horizon and flight path marker.
void draw_hud(cairo_t* cr) {
    constexpr uint32_t symbology = 0x50FF50;
    cairo_new_path(cr);
    cairo_rectangle(cr, 3.5, 3.5, 12, 12);
    cairo_set_line_width(cr, 1);
    set_colour(cr, 0xA0A0A0);
    cairo_stroke(cr);
    stroke_line(cr, {5, 11.5}, {8, 11.5}, 0.8, symbology);
    stroke_line(cr, {11, 11.5}, {14, 11.5}, 0.8, symbology);
    ring(cr, {9.5, 8}, 1.5, 0.9, symbology);
    stroke_line(cr, {6.3, 8}, {8, 8}, 0.9, symbology);
    stroke_line(cr, {11, 8}, {12.7, 8}, 0.9, symbology);
    stroke_line(cr, {9.5, 6.5}, {9.5, 5.2}, 0.9, symbology);
}

// A radio compass dial, its needle on the beacon.
void draw_adf(cairo_t* cr) {
    constexpr Point centre = {9.5, 9.5};
    ring(cr, centre, 6.3, 1, pictogram_white);
    for (int k = 0; k < 8; ++k) tick(cr, centre, 4.3, 5.8, k * 45, 0.8, pictogram_white);
    constexpr double bearing = 300;
    Point head = polar(centre, 2, bearing);
    fill_polygon(cr, {polar(centre, 5.8, bearing), polar(head, 2.2, bearing - 90),
                      polar(head, 2.2, bearing + 90)},
                 0xFFD040);
    stroke_line(cr, head, polar(centre, 4.5, bearing + 180), 1.1, 0xFFD040);
}

// A fuel pump with its hose and nozzle.
void draw_fuel(cairo_t* cr) {
    fill_rounded_rect(cr, 4.5, 4, 6.5, 11, 1, 0xD0D0D0);
    fill_rect(cr, 5.6, 5.2, 4.3, 3, 0x303030);
    fill_rect(cr, 3.5, 14.6, 8.5, 1.6, 0xD0D0D0);
    stroke_line(cr, {11, 6.5}, {13.5, 7.5}, 1, 0xD0D0D0);
    stroke_line(cr, {13.5, 7.5}, {13.5, 12}, 1, 0xD0D0D0);
    fill_rect(cr, 12.7, 11.5, 1.6, 2.6, 0xD0D0D0);
}

struct ToggleButton {
    uint32_t bitmap;
    BitDepth depth;
    void (*pictogram)(cairo_t*);
};

constexpr ToggleButton toggle_buttons[] = {
    {.bitmap = 70, .depth = BitDepth::rgb24, .pictogram = draw_kneeboard},
    {.bitmap = 80, .depth = BitDepth::rgb24, .pictogram = draw_map},
    {.bitmap = 90, .depth = BitDepth::rgb24, .pictogram = draw_atc},
    {.bitmap = 110, .depth = BitDepth::rgb24, .pictogram = draw_radios},
    {.bitmap = 120, .depth = BitDepth::rgb24, .pictogram = draw_gps},
    {.bitmap = 130, .depth = BitDepth::rgb24, .pictogram = draw_throttle},
    {.bitmap = 140, .depth = BitDepth::rgb24, .pictogram = draw_compass},
    {.bitmap = 150, .depth = BitDepth::palette8, .pictogram = draw_close},
    {.bitmap = 160, .depth = BitDepth::rgb24, .pictogram = draw_electricity},
    {.bitmap = 170, .depth = BitDepth::palette8, .pictogram = draw_landing_view},
    {.bitmap = 180, .depth = BitDepth::palette8, .pictogram = draw_hud},
    {.bitmap = 190, .depth = BitDepth::palette8, .pictogram = draw_adf},
    {.bitmap = 200, .depth = BitDepth::palette8, .pictogram = draw_fuel},
};
static_assert(std::size(toggle_buttons) == 13, "the pictured 19-pixel buttons");

// The fuel tanks card: capacity of each tank the panel numbers, in kilograms
// as the fuel quantity dial reads. Tanks 1 and 2 are the volumes the fuel
// quantity gauge counts; tanks 5 and 6 share one tank of the simulator, tank
// 5 its lower 46.8 %.

constexpr double kg_per_gallon = 2.9944689768;
constexpr double tanks_5_6_gallons = 180;
constexpr double tank_5_share = 0.468181848526;

struct FuelTank {
    const char* name;
    int count;  // 2 for a left and right pair
    double gallons;
};

constexpr FuelTank fuel_tanks[] = {
    {.name = "1", .count = 2, .gallons = 240},
    {.name = "2", .count = 2, .gallons = 156},
    {.name = "3", .count = 1, .gallons = 100},
    {.name = "5", .count = 2, .gallons = tanks_5_6_gallons * tank_5_share},
    {.name = "6", .count = 2, .gallons = tanks_5_6_gallons * (1 - tank_5_share)},
    {.name = "7", .count = 2, .gallons = 130},
    {.name = "8", .count = 1, .gallons = 80},
};
static_assert(std::size(fuel_tanks) == 7, "tanks 1, 2, 3, 5, 6, 7 and 8");

long kilograms(double gallons) {
    return std::lround(gallons * kg_per_gallon);
}

long total_kilograms() {
    double gallons = 0;
    for (const FuelTank& tank : fuel_tanks) gallons += tank.count * tank.gallons;
    return kilograms(gallons);
}

void draw_fuel_tanks_card(cairo_t* cr) {
    constexpr uint32_t ink = 0x202020;
    constexpr double name_x = 18;
    constexpr double pair_x = 50;
    constexpr double capacity_x = 74;
    fill_rounded_rect(cr, 0, 0, 100, 145, 4, 0x6E6A5E);
    fill_rounded_rect(cr, 1.5, 1.5, 97, 142, 3, 0xECE6D2);
    fill_rect(cr, 1.5, 4, 97, 17, 0x2E3A48);
    text_centred(cr, {50, 12.5}, 9, "FUEL TANKS", 0xF0F0F0);
    text_centred(cr, {name_x, 29}, 7, "TANK", 0x505050, "Arial", Weight::normal);
    text_centred(cr, {capacity_x, 29}, 7, "KG", 0x505050, "Arial", Weight::normal);
    stroke_line(cr, {6, 34}, {94, 34}, 0.8, 0x808080);
    double y = 42;
    for (const FuelTank& tank : fuel_tanks) {
        text_centred(cr, {name_x, y}, 9, tank.name, ink);
        if (tank.count == 2)
            text_centred(cr, {pair_x, y}, 9, "2 \u00D7", ink, "Arial", Weight::normal);
        text_centred(cr, {capacity_x, y}, 9, std::to_string(kilograms(tank.gallons)), ink, "Arial",
                     Weight::normal);
        y += 12.5;
    }
    stroke_line(cr, {6, y - 4}, {94, y - 4}, 0.8, 0x808080);
    text_centred(cr, {name_x + 4, y + 5}, 8, "TOTAL", ink);
    text_centred(cr, {capacity_x, y + 5}, 9, std::to_string(total_kilograms()), ink);
}

}  // namespace

void add_control_pictures(Pictures& pictures) {
    pictures.push_back({60, 150, 25, BitDepth::palette8, draw_registration_plate});
    pictures.push_back({100, button_size, button_size, BitDepth::palette8, draw_nothing});
    for (const ToggleButton& button : toggle_buttons) {
        pictures.push_back({button.bitmap, button_size, button_size, button.depth,
                            [&button](cairo_t* cr) {
                                draw_button_key(cr);
                                button.pictogram(cr);
                            }});
    }
    pictures.push_back({210, 100, 145, BitDepth::palette8, draw_fuel_tanks_card});
}
