// The NAV-GPS and autopilot switches: their plate, with a bushing for each,
// and the two levers, icons the gauge places on the plate over their
// bushings, one picture per position.
#include "resources/art_nav.h"

#include "resources/fittings.h"

#include <iterator>

using namespace fittings;

namespace {

// Where each lever's picture lies on the plate, and where it pivots in it.
constexpr Point nav_gps_lever_at = {11, 11};
constexpr Point nav_gps_pivot = {7.5, 21};
constexpr Point autopilot_lever_at = {1, 60};
constexpr Point autopilot_pivot = {21, 7.5};

Point on_plate(Point lever_at, Point pivot) {
    return {lever_at.x + pivot.x, lever_at.y + pivot.y};
}

constexpr BatFrame bat_frames[] = {
    // NAV-GPS: NAV, GPS
    {.bitmap = 4040, .width = 15, .height = 42, .pivot = nav_gps_pivot, .degrees = up,
     .length = 15, .tip_width = 7},
    {.bitmap = 4041, .width = 15, .height = 42, .pivot = nav_gps_pivot, .degrees = down,
     .length = 15, .tip_width = 7},
    // autopilot: off, engaged
    {.bitmap = 4050, .width = 42, .height = 15, .pivot = autopilot_pivot, .degrees = left,
     .length = 15, .tip_width = 7},
    {.bitmap = 4051, .width = 42, .height = 15, .pivot = autopilot_pivot, .degrees = right,
     .length = 15, .tip_width = 7},
};
static_assert(std::size(bat_frames) == 4, "two positions of two switches");

// NAV-GPS switch at the top (NAV up, GPS down), autopilot switch below it
// (off to the left, engaged to the right).
void draw_nav_gps_ap_plate(cairo_t* cr) {
    draw_panel_plate(cr, 43, 87, 3);
    text_centred(cr, {18.5, 5.5}, 7, "NAV", label_white);
    text_centred(cr, {18.5, 57}, 7, "GPS", label_white);
    text_centred(cr, {9, 81}, 7, "OFF", label_white);
    text_centred(cr, {35, 81}, 7, "AP", label_white);
    draw_bushing(cr, on_plate(nav_gps_lever_at, nav_gps_pivot), 6);
    draw_bushing(cr, on_plate(autopilot_lever_at, autopilot_pivot), 6);
}

}  // namespace

void add_nav_gps_ap_pictures(Pictures& pictures) {
    pictures.push_back({4030, 43, 87, BitDepth::palette8, draw_nav_gps_ap_plate});
    add_bat_pictures(pictures, bat_frames);
}
