// Pictures of the panel clock: a 12-hour dial with a 15-minute chronograph
// counter below the centre, the rotating bezel graduated in 60 minutes with
// its triangle index, the hands, and the case with the start/stop and reset
// pushers.
#include "resources/art_flight.h"

#include <string>

using namespace flight_art;

namespace {

// All hands but the counter's turn about the centre; the bezel turns about it
// too, its texture centre on it and its mask at (18, 15).
constexpr Point clock_pivot = {131, 130};
constexpr Point counter_pivot = {131, 173};
constexpr Point clock_centre = pixel_centre(clock_pivot);
constexpr Point counter_centre = pixel_centre(counter_pivot);
constexpr double dial_radius = 92;
constexpr Point bezel_mask_origin = {18, 15};
constexpr Point bezel_middle = pixel_centre({117, 117});
constexpr double bezel_inner = 93;
constexpr double bezel_outer = 112;  // as far as the mask lets it show
constexpr double counter_radius = 26;

constexpr Point start_stop_pusher = {125, 286};
constexpr Point reset_pusher = {217, 283};

constexpr uint32_t case_metal = 0x34373A;
constexpr uint32_t lume = 0xE8F0E0;

// The hands' tables, in seconds: each hand stands up at 0 and down at its
// second row, so the hour hand turns in 12 hours, the minute and seconds
// hands in their 60 marks, the counter in 15 minutes.
constexpr TableRow hour_table[] = {{0, {131, 30}}, {21600, {131, 230}}};
constexpr TableRow seconds_table[] = {{0, {131, 30}}, {30, {131, 230}}};
constexpr TableRow counter_table[] = {{0, {131, 143}}, {450, {131, 203}}};
constexpr Scale hours = pixel_scale(clock_pivot, hour_table);
constexpr Scale marks = pixel_scale(clock_pivot, seconds_table);  // minutes for the minute hand
constexpr Scale counter = pixel_scale(counter_pivot, counter_table);

constexpr Figure counter_figures[] = {{300, "5"}, {600, "10"}, {900, "15"}};

// The bezel steps 6 degrees a minute mark, 0 at the top.
double bezel_mark_direction(int mark) {
    return mark * 6 - 90;
}

void pusher(cairo_t* cr, Point at, double radius, const char* label) {
    metal_ring(cr, at, 0, radius);
    fill_circle(cr, at, radius * 0.72, 0x202224);
    text_centred(cr, at, 8, label, marking);
}

void clock_case(cairo_t* cr) {
    fill_rect(cr, 0, 0, 264, 323, case_grey);
    fill_rounded_rect(cr, 80, 200, 164, 118, 16, case_metal);
    fill_circle(cr, clock_centre, 126, case_metal);
    pusher(cr, start_stop_pusher, 24, "START");
    pusher(cr, reset_pusher, 18, "RESET");
}

void counter_dial(cairo_t* cr) {
    ring(cr, counter_centre, counter_radius, 1.2, 0x909090);
    graduate(cr, counter, 0, 840, 60, {21, counter_radius - 1, 1});
    graduate(cr, counter, 0, 600, 300, {18, counter_radius - 1, 2});
    number(cr, counter, counter_figures, 12, 8);
}

void clock_dial(cairo_t* cr) {
    clock_case(cr);
    fill_circle(cr, clock_centre, bezel_outer + 2, 0x101010);
    fill_circle(cr, clock_centre, dial_radius, dark_face);
    graduate(cr, marks, 0, 59, 1, {85, 91, 1.2});
    graduate(cr, marks, 0, 55, 5, {80, 91, 3});
    // The six is left out: the counter takes its place.
    for (int hour = 1; hour <= 12; ++hour)
        if (hour != 6)
            text_centred(cr, hours.at(hour * 3600, 68), 17, std::to_string(hour), marking);
    counter_dial(cr);
}

// Knurled at its rim, graduated in minutes with figures every ten and the
// triangle index at 0.
void bezel(cairo_t* cr) {
    ring(cr, bezel_middle, (bezel_inner + bezel_outer + 3) / 2, bezel_outer + 3 - bezel_inner + 1,
         0x1C1C1C);
    for (int ridge = 0; ridge < 120; ++ridge)
        tick(cr, bezel_middle, bezel_outer - 4, bezel_outer + 3, ridge * 3, 1.4, 0x5A5A5A);
    for (int mark = 1; mark < 60; ++mark)
        tick(cr, bezel_middle, bezel_inner, bezel_inner + (mark % 5 == 0 ? 6 : 3.5),
             bezel_mark_direction(mark), mark % 5 == 0 ? 2 : 1, marking);
    for (int mark = 10; mark < 60; mark += 10)
        radial_text(cr, bezel_middle, bezel_inner + 11, bezel_mark_direction(mark), 9,
                    std::to_string(mark), marking);
    radial_index(cr, bezel_middle, bezel_mark_direction(0), bezel_outer - 5, 4, bezel_inner,
                 accent);
}

void bezel_mask(cairo_t* cr) {
    Point middle = pixel_centre(relative(clock_pivot, bezel_mask_origin));
    ring(cr, middle, (bezel_inner + bezel_outer) / 2, bezel_outer - bezel_inner, window_mask);
}

// Sword hands with luminous centres, pointing right from their pivots.
void sword_hand(cairo_t* cr, Point pivot_pixel, double length, double width, double boss_radius) {
    Point pivot = pixel_centre(pivot_pixel);
    needle_right(cr, pivot, length, pivot_pixel.x, width, needle_white);
    needle_right(cr, {pivot.x + 8, pivot.y}, length - 16, 0, width - 4, lume);
    fill_circle(cr, pivot, boss_radius, 0x2A2A2A);
}

void hour_hand(cairo_t* cr) {
    sword_hand(cr, {6, 6}, 68, 10, 5);
}

void minute_hand(cairo_t* cr) {
    sword_hand(cr, {7, 7}, 90, 9, 6);
}

void counter_hand(cairo_t* cr) {
    constexpr Point pivot = pixel_centre({6, 6});
    needle_right(cr, pivot, 21, 4, 3.5, accent);
    fill_circle(cr, pivot, 3, accent);
}

void seconds_hand(cairo_t* cr) {
    constexpr Point pivot = pixel_centre({8, 8});
    needle_right(cr, pivot, 90, 7, 2.5, accent);
    fill_circle(cr, pivot, 4.5, accent);
}

// The case over the bezel's edge, and the caps on the hands' pivots.
void clock_glass(cairo_t* cr) {
    cairo_save(cr);
    clip_outside(cr, 264, 323, clock_centre, bezel_outer);
    clock_case(cr);
    cairo_restore(cr);
    ring(cr, clock_centre, bezel_outer + 1, 2, 0x707478);
    pivot_cap(cr, clock_pivot, 3.5);
    pivot_cap(cr, counter_pivot, 2.5);
}

}  // namespace

void add_clock_pictures(Pictures& pictures) {
    using enum BitDepth;
    pictures.insert(pictures.end(), {
        {1130, 264, 323, palette8, clock_dial},
        {1190, 234, 234, palette8, bezel},
        {1191, 234, 234, palette8, bezel_mask},
        {1170, 80, 12, palette8, hour_hand},
        {1160, 100, 14, palette8, minute_hand},
        {1150, 29, 12, palette8, counter_hand},
        {1140, 100, 16, palette8, seconds_hand},
        {1180, 264, 323, palette8, clock_glass},
    });
}
