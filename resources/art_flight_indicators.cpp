// Pictures of the accelerometer (load factor with its two memory needles and
// reset button), the radio altimeter (height, decision-height marker, knob
// and lamp) and the two control surface indicators (elevator and flaps).
#include "resources/art_flight.h"

using namespace flight_art;

namespace {

// ---- "Accelerometer" -------------------------------------------------------

constexpr Point accelerometer_pivot = {135, 135};
constexpr double accelerometer_face = 116;

// g; the dial follows the current needle's table (the memory needles' own
// tables agree with it to a few degrees). Below -5 g and above 10 g the
// needles rest on their stops.
constexpr TableRow load_table[] = {
    {-10, {205, 203}}, {-5, {205, 203}}, {1, {37, 135}}, {10, {224, 171}}, {20, {224, 171}},
};
// Angles follow from the tip points as seen from the pivot: 1 g at (37, 135) lies straight left,
// -5 g about 44 degrees below the right-hand horizontal and 10 g about 22 below it. The scale so
// runs clockwise through bottom, left and top at some 22.5 degrees per g, with only about 22
// degrees between its two ends.
constexpr Scale load = pixel_scale(accelerometer_pivot, load_table);

constexpr Figure load_figures[] = {
    {-4, "-4"}, {-2, "-2"}, {0, "0"}, {2, "2"}, {4, "4"}, {6, "6"}, {8, "8"}, {10, "10"},
};

// About 136 px from the pivot, so the 20 px ring around it just clears the 116 px face and sits on
// the case.
constexpr Point reset_button = {46, 238};

void accelerometer_dial(cairo_t* cr) {
    instrument_case(cr, 264, 264, accelerometer_pivot, accelerometer_face);
    // The three passes share the outer radius 99 and go from fine to heavy, so a longer, wider
    // mark covers the finer one at the same value: at 2 g all three coincide and the one from
    // radius 80 shows.
    graduate(cr, load, -4, 10, 0.5, {90, 99, 1.5});
    graduate(cr, load, -4, 10, 1, {85, 99, 2.6});
    graduate(cr, load, load_figures, {80, 99, 3.6});
    number(cr, load, load_figures, 66, 20);
    // The pin stands at -5 g, where the table stops the needle; the graduations begin at -4 and
    // leave it clear.
    fill_circle(cr, load.at(-5, 96), 3, 0x808080);  // the stop pin
    text_centred(cr, {135, 176}, 22, "G", marking);
}

void current_needle(cairo_t* cr) {
    // The pivot and lengths depend on the 145 by 34 size listed for picture 1060: 52 + 90 puts the
    // tip at 142, just inside the width. memory_needle has the same size and pivot, so change them
    // together.
    dial_needle(cr, {52, 17}, 90, 40, 9, 11);
}

// Slim and orange, so that the current needle shows beside them.
void memory_needle(cairo_t* cr) {
    constexpr Point pivot = pixel_centre({52, 17});
    needle_right(cr, pivot, 92, 24, 4, accent);
    fill_circle(cr, pivot, 5, accent);
}

void accelerometer_glass(cairo_t* cr) {
    round_glass(cr, 264, 264, accelerometer_pivot, accelerometer_face);
    // An inner radius of 0 makes the ring a full disc; the dark circle painted over it leaves a 6
    // px metal rim.
    metal_ring(cr, reset_button, 0, 20);
    fill_circle(cr, reset_button, 14, 0x202224);
    text_centred(cr, reset_button, 8, "RESET", marking);
    pivot_cap(cr, accelerometer_pivot, 6);
}

// ---- "Radio_Altimeter" -----------------------------------------------------

constexpr Point radio_altimeter_pivot = {152, 150};
constexpr double radio_altimeter_face = 134;

// Feet; zero at the top, strongly widened low down, stopping at 2500.
constexpr TableRow height_table[] = {
    {-1, {152, 40}},    {0, {152, 40}},     {100, {277, 150}}, {300, {152, 276}},
    {500, {61, 227}},   {1000, {35, 150}},  {2000, {75, 58}},  {2500, {94, 50}},
    {99999, {94, 50}},
};
// The first 100 ft take a quarter turn, as do 100 to 300 and 300 to 1000, while 1000 to 2500 gets
// only 60 degrees. The paired end rows hold the pointer still outside 0 to 2500.
constexpr Scale height = pixel_scale(radio_altimeter_pivot, height_table);

// 2500 has no figure; the dial marks it in the accent colour instead. 1500 has no table row and
// falls between those for 1000 and 2000.
constexpr Figure height_figures[] = {
    {0, "0"},     {50, "50"},   {100, "100"},   {200, "200"},   {300, "300"},
    {400, "400"}, {500, "500"}, {1000, "1000"}, {1500, "1500"}, {2000, "2000"},
};

// Graduation steps where the scale widens and narrows.
struct Stretch {
    double from;
    double to;
    double step;
};

// Steps grow as the scale narrows: 10 ft near the ground and 20 ft above 100 both average 9
// degrees between marks. Each step must divide its stretch evenly for a mark to fall on the next
// boundary.
constexpr Stretch height_stretches[] = {
    {0, 100, 10}, {100, 300, 20}, {300, 500, 50}, {500, 1000, 100}, {1000, 2500, 250},
};

// The decision-height lamp: an icon at (10, 10) drawn over the glass, its
// lens centred in it. The glass carries the lamp's rim and its lens unlit,
// so the icon's lit frame is the lens alone and its dark frame shows the
// glass: by night the rim darkens with the glass while the lit lens keeps
// its light.
constexpr Point lamp_origin = {10, 10};
constexpr Point lamp_centre = {25, 25};  // in the icon
constexpr double lamp_lens = 17;
constexpr uint32_t decision_amber = 0xFFA818;

void radio_altimeter_dial(cairo_t* cr) {
    instrument_case(cr, 310, 310, radio_altimeter_pivot, radio_altimeter_face);
    for (const Stretch& stretch : height_stretches)
        graduate(cr, height, stretch.from, stretch.to, stretch.step, {112, 122, 1.5});
    graduate(cr, height, height_figures, {104, 122, 3.2});
    graduation(cr, height, 2500, {100, 122, 4}, accent);  // the scale's end
    number(cr, height, height_figures, 88, 15);
    text_centred(cr, {152, 108}, 13, "RADIO ALT", marking);
    text_centred(cr, {152, 196}, 13, "FEET", marking);
}

void height_pointer(cairo_t* cr) {
    dial_needle(cr, {14, 14}, 114, 10, 9, 12);
}

// A bug at the rim, on the scale's edge.
void decision_height_marker(cairo_t* cr) {
    constexpr Point pivot = pixel_centre({0, 8});
    // The pivot is on the picture's left edge, so the 112 px width spans the whole radius and only
    // its last 14 px are painted. The point faces inward and the flat back meets the inner ends of
    // the graduations at 112.
    fill_polygon(cr,
                 {{98, pivot.y}, {110, pivot.y - 7}, {112, pivot.y - 7}, {112, pivot.y + 7},
                  {110, pivot.y + 7}},
                 accent);
}

void decision_lamp_socket(cairo_t* cr) {
    Point centre = {lamp_origin.x + lamp_centre.x, lamp_origin.y + lamp_centre.y};
    metal_ring(cr, centre, lamp_lens, lamp_lens + 5);
    dark_lens(cr, centre, lamp_lens, decision_amber);
    text_centred(cr, centre, 12, "DH", 0x4A3A1A);
}

void radio_altimeter_glass(cairo_t* cr) {
    round_glass(cr, 310, 310, radio_altimeter_pivot, radio_altimeter_face);
    pivot_cap(cr, radio_altimeter_pivot, 6);
    decision_lamp_socket(cr);
}

// A pixel wider than the unlit lens, whose edge it would leave showing.
void decision_lamp_lit(cairo_t* cr) {
    lit_lens(cr, lamp_centre, lamp_lens + 1, decision_amber);
    text_centred(cr, lamp_centre, 12, "DH", ink);
}

void decision_knob(cairo_t* cr) {
    knob(cr, pixel_centre({33, 33}), 31);
}

// ---- "Elevator_Position" ---------------------------------------------------

constexpr Point elevator_pivot = {46, 57};
// The pivot lies 11 px left of this centre, which leaves the needle more room on the right. Case
// and glass use the face centre; scale, figures and cap use the pivot.
constexpr Point elevator_face_centre = {57, 57};
constexpr double elevator_face = 52;

// Degrees, positive up; the needle stops beyond 21 up and 20 down.
constexpr TableRow elevator_table[] = {
    {50, {71, 18}},  {21, {71, 18}},   {20, {72, 21}},   {10, {85, 31}},
    {0, {93, 57}},   {-10, {85, 83}},  {-20, {73, 94}},  {-50, {73, 94}},
};
// The first 10 degrees of elevator turn the needle about 34 degrees, the next 10 only about 20.
constexpr Scale elevator = pixel_scale(elevator_pivot, elevator_table);

// Down values are lettered without a minus sign; UP and DN on the dial tell the sides apart.
constexpr Figure elevator_figures[] = {
    {20, "20"}, {10, "10"}, {0, "0"}, {-10, "10"}, {-20, "20"},
};

void elevator_dial(cairo_t* cr) {
    instrument_case(cr, 114, 114, elevator_face_centre, elevator_face);
    graduate(cr, elevator, -20, 20, 5, {38, 43, 1.3});
    graduate(cr, elevator, elevator_figures, {34, 44, 2.4});
    number(cr, elevator, elevator_figures, 51, 8);
    text_centred(cr, {24, 30}, 9, "UP", marking);
    text_centred(cr, {24, 84}, 9, "DN", marking);
    text_centred(cr, {22, 57}, 8, "ELEV", marking, "Arial", Weight::normal);
}

void elevator_needle(cairo_t* cr) {
    needle_right(cr, pixel_centre({0, 2}), 42, 0, 3.5, needle_white);
}

void elevator_glass(cairo_t* cr) {
    round_glass(cr, 114, 114, elevator_face_centre, elevator_face);
    pivot_cap(cr, elevator_pivot, 4);
}

// ---- "Flaps_Position" ------------------------------------------------------

constexpr Point flaps_pivot = {173, 75};
constexpr Point flaps_face_centre = {123, 123};
constexpr double flaps_face = 114;

// Degrees of flap: token 330 counts 546 per degree, and its 20-degree row
// reads 10900.
constexpr double flap_units_per_degree = 546;
constexpr TableRow flaps_table[] = {
    {30, {173, 196}}, {10900 / flap_units_per_degree, {112, 182}}, {10, {66, 138}}, {0, {52, 75}},
};
// The needle sweeps a quarter turn, from straight left at 0 to straight down at 30, about 3
// degrees per degree of flap.
constexpr Scale flaps = pixel_scale(flaps_pivot, flaps_table);

// The 20 takes its value from row 1, 10900 / 546 or about 19.96, so it sits exactly on that row's
// point. Inserting a row before it would move the figure.
constexpr Figure flaps_figures[] = {
    {0, "0"}, {10, "10"}, {flaps_table[1].value, "20"}, {30, "30"},
};

void flaps_dial(cairo_t* cr) {
    instrument_case(cr, 246, 246, flaps_face_centre, flaps_face);
    graduate(cr, flaps, 0, 30, 5, {110, 123, 1.8});
    graduate(cr, flaps, flaps_figures, {102, 123, 3.6});
    number(cr, flaps, flaps_figures, 88, 20);
    text_centred(cr, {108, 40}, 16, "FLAPS", marking);
    text_centred(cr, {200, 140}, 12, "DEG", marking, "Arial", Weight::normal);
}

void flaps_needle(cairo_t* cr) {
    // The tip, 104 px out, overlaps the figured marks, which start at 102, and stops short of the
    // fine ones at 110.
    needle_right(cr, pixel_centre({5, 4}), 104, 4, 6, needle_white);
}

void flaps_glass(cairo_t* cr) {
    round_glass(cr, 246, 246, flaps_face_centre, flaps_face);
    pivot_cap(cr, flaps_pivot, 6);
}

}  // namespace

void add_indicator_pictures(Pictures& pictures) {
    using enum BitDepth;
    pictures.insert(pictures.end(), {
        {1050, 264, 264, palette8, accelerometer_dial},
        {1060, 145, 34, palette8, current_needle},
        {1070, 145, 34, palette8, memory_needle},
        {1080, 264, 264, palette8, accelerometer_glass},
        {3280, 310, 310, palette8, radio_altimeter_dial},
        {3290, 130, 28, palette8, height_pointer},
        {3300, 112, 18, palette8, decision_height_marker},
        {3340, 310, 310, palette8, radio_altimeter_glass},
        {3310, 50, 50, palette8, draw_nothing},
        {3311, 50, 50, palette8, decision_lamp_lit},
        {3330, 66, 66, palette8, decision_knob},
        {1450, 114, 114, palette8, elevator_dial},
        {1460, 43, 4, palette8, elevator_needle},
        {1470, 114, 114, palette8, elevator_glass},
        {2350, 246, 246, palette8, flaps_dial},
        {2360, 110, 8, palette8, flaps_needle},
        {2370, 246, 246, palette8, flaps_glass},
    });
}
