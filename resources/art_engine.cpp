// Pictures of the engine and fuel instruments and the throttle quadrant: the
// speed dial that the N2 and corrected N1 gauges share, the exhaust
// temperature, fuel and oil pressure dials with mirrored scales for the left
// (G) and right (D) engines, the main tanks' fuel quantity dial and the two
// throttle levers; add_engine_pictures gathers these and the fuel tank
// lamps. Every graduation lies on the direction in which the
// needle's nonlinearity table points for its value, so that a needle the
// simulator turns by that table reads on its mark.
#include "resources/art_engine.h"

#include "resources/draw.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

namespace {

constexpr uint32_t marking = 0xF0F0F0;
constexpr uint32_t limit_red = 0xE03030;
constexpr uint32_t normal_green = 0x30B050;
constexpr uint32_t needle_white = 0xF8F8F8;
constexpr uint32_t engine_amber = 0xF0B030;
constexpr uint32_t letter_black = 0x181818;

// A figure centred at `radius` on the direction of `value`.
void figure(cairo_t* cr, const Scale& scale, double value, double radius, double size,
            const std::string& text) {
    text_centred(cr, scale.at(value, radius), size, text, marking);
}

void band(cairo_t* cr, const Scale& scale, double from, double to, double radius, double width,
          uint32_t rgb) {
    double a = scale.angle(from);
    double b = scale.angle(to);
    arc_band(cr, scale.centre, radius, width, std::min(a, b), std::max(a, b), rgb);
}

// The glass over a round dial of `size` pixels square: the case around the
// face, its bezel, and a cap on each needle's pivot.
void round_glass(cairo_t* cr, int size, Point centre, double face_radius, double bezel_radius,
                 std::span<const Point> hubs, double hub_radius) {
    case_outside(cr, size, size, centre, face_radius);
    metal_ring(cr, centre, face_radius, bezel_radius);
    for (Point hub : hubs) metal_ring(cr, hub, 0, hub_radius);
}

// The two engines' pointers that share a pivot are told apart by colour and
// by a disk on the blade carrying the engine's letter, G (gauche, left) in
// white or D (droite, right) in amber; the disks sit at different distances
// from the pivot, so both letters read when the pointers overlap.
struct EnginePointer {
    const char* letter;
    uint32_t rgb;
    double disk_at;  // share of the blade's length from the pivot
};

constexpr EnginePointer left_engine_pointer = {"G", needle_white, 0.34};
constexpr EnginePointer right_engine_pointer = {"D", engine_amber, 0.74};

void lettered_pointer(cairo_t* cr, Point pivot, double length, double tail, double width,
                      double disk_radius, const EnginePointer& engine) {
    needle_right(cr, pivot, length, tail, width, engine.rgb);
    Point disk = {pivot.x + length * engine.disk_at, pivot.y};
    fill_circle(cr, disk, disk_radius, engine.rgb);
    text_centred(cr, disk, disk_radius * 1.5, engine.letter, letter_black);
}

// ---- Engine speed: one dial for "Engine_RPM" and "Engine_Corrected_N1" ----

// One token unit is 80 rpm: the main pointers turn once per 10 000 rpm, the
// small pointers once per 1000 rpm.
constexpr double units_per_thousand_rpm = 1000 / 80.0;
constexpr double units_per_hundred_rpm = 100 / 80.0;

constexpr Point rpm_centre = {150, 152};
constexpr double rpm_face_radius = 140;
constexpr double rpm_bezel_radius = 148;
constexpr TableRow rpm_main_table[] = {{0, {150, 32}}, {62.5, {150, 272}}};

constexpr Point rpm_left_small = {90, 152};
constexpr Point rpm_right_small = {213, 152};
constexpr double rpm_small_radius = 48;
constexpr TableRow rpm_left_small_table[] = {{0, {90, 112}}, {6.25, {90, 192}}};
constexpr TableRow rpm_right_small_table[] = {{0, {213, 112}}, {6.25, {213, 192}}};

// The main scale: 0 to 9 thousand rpm, a mark every 200.
void rpm_main_scale(cairo_t* cr) {
    Scale scale = {rpm_centre, rpm_main_table};
    for (int step = 0; step < 50; ++step) {
        double value = step * units_per_thousand_rpm / 5;
        bool major = step % 5 == 0;
        graduation(cr, scale, value, major ? Ticks{106, 122, 4} : Ticks{114, 122, 2}, marking);
        if (major) figure(cr, scale, value, 131, 18, std::to_string(step / 5));
    }
    // Between the paths of the two pointers' disks, which pass no nearer
    // the pivot than 74 (D) and no farther than 52 (G).
    text_centred(cr, {150, 211}, 12, "RPM ×1000", marking);
}

// A small scale: 0 to 9 hundred rpm, a mark every 50.
void rpm_small_scale(cairo_t* cr, const Scale& scale, const EnginePointer& engine) {
    ring(cr, scale.centre, rpm_small_radius, 1.5, marking);
    for (int step = 0; step < 20; ++step) {
        double value = step * units_per_hundred_rpm / 2;
        bool major = step % 2 == 0;
        graduation(cr, scale, value,
                   major ? Ticks{39, rpm_small_radius, 2.5} : Ticks{43, rpm_small_radius, 1.5},
                   marking);
        if (major) figure(cr, scale, value, 31, 11, std::to_string(step / 2));
    }
    // Inside the small scale, where neither main pointer's disk passes.
    text_centred(cr, {scale.pivot.x, scale.pivot.y + 17}, 13, engine.letter, engine.rgb);
}

void draw_rpm_dial(cairo_t* cr) {
    instrument_case(cr, 300, 300, rpm_centre, rpm_face_radius);
    rpm_main_scale(cr);
    rpm_small_scale(cr, {rpm_left_small, rpm_left_small_table}, left_engine_pointer);
    rpm_small_scale(cr, {rpm_right_small, rpm_right_small_table}, right_engine_pointer);
}

void draw_rpm_glass(cairo_t* cr) {
    constexpr Point hubs[] = {rpm_centre, rpm_left_small, rpm_right_small};
    round_glass(cr, 300, rpm_centre, rpm_face_radius, rpm_bezel_radius, hubs, 7);
}

// The pivot offsets the gauges declare for the speed pointers' bitmaps.
constexpr Point rpm_main_pivot = {58, 14};
constexpr Point rpm_small_pivot = {7, 8};

void draw_rpm_main_pointer(cairo_t* cr, const EnginePointer& engine) {
    lettered_pointer(cr, rpm_main_pivot, 116, 24, 8, 12, engine);
}

void draw_rpm_small_pointer(cairo_t* cr) {
    needle_right(cr, rpm_small_pivot, 47, 6, 5, needle_white);
}

// ---- Mirrored dials: exhaust temperature, fuel and oil pressure ----

constexpr Point mirrored_centre = {150, 150};
constexpr double mirrored_face_radius = 136;
constexpr double mirrored_bezel_radius = 148;

struct Mark {
    double value;
    const char* figure;  // none on a minor mark
    uint32_t rgb = marking;
};

struct Band {
    double from;
    double to;
    uint32_t rgb;
};

// Two needles pivoted left and right of the centre, each sweeping its own
// scale; the marks, bands and radii are the same on both sides.
struct MirroredDial {
    const char* title;
    const char* unit;
    Scale left;
    Scale right;
    Point left_letter;
    Point right_letter;
    double tick_outer;
    double major_length;
    double minor_length;
    double figure_radius;
    std::span<const Mark> marks;
    std::span<const Band> bands;
};

void mirrored_scale(cairo_t* cr, const MirroredDial& dial, const Scale& scale) {
    for (const Band& b : dial.bands) band(cr, scale, b.from, b.to, dial.tick_outer - 4, 8, b.rgb);
    for (const Mark& mark : dial.marks) {
        double length = mark.figure ? dial.major_length : dial.minor_length;
        graduation(cr, scale, mark.value,
                   {dial.tick_outer - length, dial.tick_outer, mark.figure ? 3.5 : 2}, mark.rgb);
        if (mark.figure) figure(cr, scale, mark.value, dial.figure_radius, 17, mark.figure);
    }
}

void draw_mirrored_dial(cairo_t* cr, const MirroredDial& dial) {
    instrument_case(cr, 300, 300, mirrored_centre, mirrored_face_radius);
    mirrored_scale(cr, dial, dial.left);
    mirrored_scale(cr, dial, dial.right);
    text_centred(cr, dial.left_letter, 18, left_engine_pointer.letter, left_engine_pointer.rgb);
    text_centred(cr, dial.right_letter, 18, right_engine_pointer.letter, right_engine_pointer.rgb);
    text_centred(cr, {150, 40}, 16, dial.title, marking);
    text_centred(cr, {150, 262}, 14, dial.unit, marking);
}

void draw_mirrored_glass(cairo_t* cr, const MirroredDial& dial) {
    Point hubs[] = {dial.left.pivot, dial.right.pivot};
    round_glass(cr, 300, mirrored_centre, mirrored_face_radius, mirrored_bezel_radius, hubs, 6);
}

// Exhaust temperature in degrees Rankine: 491.67 is 0 °C, 1.8 per degree.
constexpr double rankine(double celsius) {
    return 491.67 + celsius * 1.8;
}

constexpr TableRow exhaust_right_table[] = {
    {rankine(0), {237, 218}},   {rankine(100), {208, 213}}, {rankine(200), {183, 198}},
    {rankine(300), {166, 175}}, {rankine(400), {161, 145}}, {rankine(500), {169, 120}},
    {rankine(600), {186, 98}},  {rankine(700), {210, 84}},  {rankine(800), {235, 78}},
    {rankine(900), {235, 78}},
};
constexpr TableRow exhaust_left_table[] = {
    {rankine(900), {64, 79}},   {rankine(800), {64, 79}},   {rankine(700), {89, 83}},
    {rankine(600), {114, 95}},  {rankine(500), {133, 117}}, {rankine(400), {140, 145}},
    {rankine(300), {135, 173}}, {rankine(200), {118, 197}}, {rankine(100), {95, 214}},
    {rankine(0), {66, 219}},
};

// 0 to 800 °C, figures in hundreds, a mark every 50, the limit in red.
constexpr Mark exhaust_marks[] = {
    {rankine(0), "0"},   {rankine(50), nullptr},  {rankine(100), "1"}, {rankine(150), nullptr},
    {rankine(200), "2"}, {rankine(250), nullptr}, {rankine(300), "3"}, {rankine(350), nullptr},
    {rankine(400), "4"}, {rankine(450), nullptr}, {rankine(500), "5"}, {rankine(550), nullptr},
    {rankine(600), "6"}, {rankine(650), nullptr}, {rankine(700), "7"}, {rankine(750), nullptr},
    {rankine(800), "8", limit_red},
};
constexpr Band exhaust_bands[] = {{rankine(760), rankine(800), limit_red}};

constexpr MirroredDial exhaust_dial = {
    .title = "EGT",
    .unit = "°C ×100",
    .left = {{70, 148}, exhaust_left_table},
    .right = {{232, 148}, exhaust_right_table},
    .left_letter = {38, 148},
    .right_letter = {264, 148},
    .tick_outer = 71,
    .major_length = 14,
    .minor_length = 7,
    .figure_radius = 46,
    .marks = exhaust_marks,
    .bands = exhaust_bands,
};

// Pressures in pounds per square foot: 2087.91 make one bar.
constexpr double psf(double bar) {
    return bar * 2087.91;
}

// The fuel and oil pressure dials share one face: in bar, the needles pivoted
// at its sides with the engines' letters below them.
constexpr MirroredDial pressure_dial(const char* title, std::span<const TableRow> left_table,
                                     std::span<const TableRow> right_table,
                                     std::span<const Mark> marks, std::span<const Band> bands) {
    return {
        .title = title,
        .unit = "bar",
        .left = {{42, 152}, left_table},
        .right = {{263, 152}, right_table},
        .left_letter = {42, 184},
        .right_letter = {263, 184},
        .tick_outer = 105,
        .major_length = 16,
        .minor_length = 8,
        .figure_radius = 79,
        .marks = marks,
        .bands = bands,
    };
}

constexpr TableRow fuel_pressure_right_table[] = {
    {psf(-1), {192, 222}}, {psf(0), {192, 222}},   {psf(1), {179, 200}}, {psf(1.5), {167, 177}},
    {psf(2), {160, 152}},  {psf(2.5), {165, 125}}, {psf(3), {177, 102}}, {psf(3.5), {180, 87}},
    {psf(4), {190, 78}},   {psf(5), {190, 78}},
};
constexpr TableRow fuel_pressure_left_table[] = {
    {psf(5), {113, 82}},    {psf(4), {113, 82}},   {psf(3.5), {124, 92}},  {psf(3), {130, 101}},
    {psf(2.5), {141, 125}}, {psf(2), {146, 152}},  {psf(1.5), {136, 175}}, {psf(1), {128, 200}},
    {psf(0), {117, 226}},   {psf(-1), {117, 226}},
};

// 0 to 4 bar by halves, the normal band about 2.
constexpr Mark fuel_pressure_marks[] = {
    {psf(0), "0"},       {psf(0.5), nullptr}, {psf(1), "1"},
    {psf(1.5), nullptr}, {psf(2), "2"},       {psf(2.5), nullptr},
    {psf(3), "3"},       {psf(3.5), nullptr}, {psf(4), "4"},
};
constexpr Band fuel_pressure_bands[] = {{psf(1.5), psf(2.5), normal_green}};

constexpr MirroredDial fuel_pressure_dial =
    pressure_dial("FUEL", fuel_pressure_left_table, fuel_pressure_right_table,
                  fuel_pressure_marks, fuel_pressure_bands);

constexpr TableRow oil_pressure_right_table[] = {
    {psf(-1), {237, 235}}, {psf(0), {237, 235}}, {psf(4), {182, 195}},
    {psf(5), {172, 177}},  {psf(6), {168, 153}}, {psf(7), {168, 132}},
    {psf(10), {205, 89}},  {psf(20), {230, 76}}, {psf(30), {230, 76}},
};
constexpr TableRow oil_pressure_left_table[] = {
    {psf(30), {73, 79}},  {psf(20), {73, 79}},  {psf(10), {100, 87}},
    {psf(7), {132, 133}}, {psf(6), {131, 153}}, {psf(5), {128, 176}},
    {psf(4), {121, 195}}, {psf(0), {65, 236}},  {psf(-1), {65, 236}},
};

// Every bar up to 10, then 15 and 20; figures at 0, 5, 10 and 20.
constexpr Mark oil_pressure_marks[] = {
    {psf(0), "0"},      {psf(1), nullptr},  {psf(2), nullptr}, {psf(3), nullptr},
    {psf(4), nullptr},  {psf(5), "5"},      {psf(6), nullptr}, {psf(7), nullptr},
    {psf(8), nullptr},  {psf(9), nullptr},  {psf(10), "10"},   {psf(15), nullptr},
    {psf(20), "20"},
};

constexpr MirroredDial oil_pressure_dial =
    pressure_dial("OIL", oil_pressure_left_table, oil_pressure_right_table, oil_pressure_marks, {});

// The exhaust and pressure needles have no tail: their pivots lie on the
// bitmaps' left edges.
constexpr Point exhaust_needle_pivot = {0, 3};
constexpr Point pressure_needle_pivot = {0, 2};

void draw_exhaust_needle(cairo_t* cr) {
    needle_right(cr, exhaust_needle_pivot, 59, 0, 5, needle_white);
}

void draw_pressure_needle(cairo_t* cr) {
    needle_right(cr, pressure_needle_pivot, 103, 0, 4, needle_white);
}

// ---- Fuel quantity of the main tanks, kilograms ----

constexpr Point fuel_centre = {105, 107};
constexpr double fuel_face_radius = 93;
constexpr double fuel_bezel_radius = 104;
constexpr double fuel_tick_outer = 87;

// Zero at the lower left, 500 at the top, 1000 at the lower right; past 1000
// the needles run into the gap at the bottom and stop on the 1100 point.
constexpr TableRow fuel_quantity_table[] = {
    {-1, {85, 187}},    {0, {85, 187}},     {500, {105, 26}},
    {1000, {131, 187}}, {1100, {107, 194}}, {1200, {107, 194}},
};
constexpr double fuel_stop_kg = 1100;

void draw_fuel_quantity_dial(cairo_t* cr) {
    Scale scale = {fuel_centre, fuel_quantity_table};
    instrument_case(cr, 212, 212, fuel_centre, fuel_face_radius);
    for (int step = 0; step <= 20; ++step) {
        double kg = step * 50;
        bool major = step % 2 == 0;
        graduation(cr, scale, kg,
                   {fuel_tick_outer - (major ? 15 : 8), fuel_tick_outer, major ? 3.5 : 2}, marking);
        if (major) figure(cr, scale, kg, 63, 15, std::to_string(step / 2));
    }
    metal_ring(cr, scale.at(fuel_stop_kg, fuel_tick_outer - 6), 0, 4);
    text_centred(cr, {105, 72}, 12, "FUEL 1+2", marking);
    text_centred(cr, {105, 145}, 12, "kg ×100", marking);
}

void draw_fuel_quantity_glass(cairo_t* cr) {
    constexpr Point hubs[] = {fuel_centre};
    round_glass(cr, 212, fuel_centre, fuel_face_radius, fuel_bezel_radius, hubs, 7);
}

constexpr Point fuel_needle_pivot = {28, 9};

void draw_fuel_needle(cairo_t* cr, const EnginePointer& engine) {
    lettered_pointer(cr, fuel_needle_pivot, 81, 14, 6, 8, engine);
}

// ---- Throttle quadrant ----

// A lever's picture stands 158 pixels lower at idle than at full throttle;
// its grip's index line is `grip_index` below the picture's top.
constexpr double lever_travel = 158;
constexpr double grip_index = 22;
constexpr double grip_half_width = 43;
constexpr double grip_height = 36;
constexpr double stem_width = 10;
constexpr double lever_height = 126;

// The levers' columns across the quadrant, and where each lever's picture
// stands across (the left one at 0, the right one at 111).
constexpr double left_column = 48;
constexpr double right_column = 166;
constexpr double right_lever_x = 111;

constexpr double quadrant_width = 276;
constexpr double quadrant_height = 289;
constexpr uint32_t quadrant_grey = 0x2E3134;
constexpr uint32_t slot_black = 0x101010;

double index_height(double fraction) {
    return lever_travel * (1 - fraction) + grip_index;
}

void quadrant_slot(cairo_t* cr, double column) {
    fill_rounded_rect(cr, column - 7, 14, 14, quadrant_height - 24, 7, slot_black);
}

// Marks every tenth of the travel across the strip between the columns, and
// the idle and full stops named beside the right column.
void quadrant_scale(cairo_t* cr) {
    constexpr double strip_left = 97;
    constexpr double strip_right = 117;
    for (int tenth = 0; tenth <= 10; ++tenth) {
        double y = index_height(tenth / 10.0);
        double inset = tenth % 5 == 0 ? 0 : 5;
        stroke_line(cr, {strip_left + inset, y}, {strip_right - inset, y}, 2, marking);
    }
    for (auto [fraction, label] : {std::pair{1.0, "MAX"}, std::pair{0.0, "IDLE"}}) {
        double y = index_height(fraction);
        stroke_line(cr, {214, y}, {226, y}, 2, marking);
        text_centred(cr, {250, y}, 13, label, marking);
    }
}

void draw_quadrant(cairo_t* cr) {
    fill_rect(cr, 0, 0, quadrant_width, quadrant_height, quadrant_grey);
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 1.5, 1.5, quadrant_width - 3, quadrant_height - 3);
    set_colour(cr, 0x46494D);
    cairo_stroke(cr);
    quadrant_slot(cr, left_column);
    quadrant_slot(cr, right_column);
    quadrant_scale(cr);
    corner_screws(cr, quadrant_width, quadrant_height, 10, 5, 45);
}

// A throttle lever seen from the front: a black grip across its column with a
// white index on each end and the engine's letter in its colour, on a metal
// stem that runs down into the slot.
void draw_lever(cairo_t* cr, double column, const EnginePointer& engine) {
    cairo_pattern_t* metal = cairo_pattern_create_linear(column - stem_width / 2, 0,
                                                         column + stem_width / 2, 0);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.35, 0.36, 0.38);
    cairo_pattern_add_color_stop_rgb(metal, 0.4, 0.85, 0.86, 0.88);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.30, 0.31, 0.33);
    cairo_rectangle(cr, column - stem_width / 2, grip_height, stem_width,
                    lever_height - grip_height);
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);

    double left = column - grip_half_width;
    double top = grip_index - grip_height / 2;
    fill_rounded_rect(cr, left, top, 2 * grip_half_width, grip_height, 8, 0x3A3D40);
    fill_rounded_rect(cr, left + 2, top + 2, 2 * grip_half_width - 4, grip_height - 4, 7, 0x1E1F21);
    stroke_line(cr, {left + 3, grip_index}, {left + 14, grip_index}, 2.5, marking);
    stroke_line(cr, {column + grip_half_width - 14, grip_index},
                {column + grip_half_width - 3, grip_index}, 2.5, marking);
    text_centred(cr, {column, grip_index}, 20, engine.letter, engine.rgb);
}

}  // namespace

void add_engine_pictures(Pictures& pictures) {
    constexpr auto p8 = BitDepth::palette8;
    constexpr auto p4 = BitDepth::palette4;

    pictures.push_back({1400, 300, 300, p8, draw_rpm_dial});
    pictures.push_back({1410, 175, 28, p8, [](cairo_t* cr) { draw_rpm_main_pointer(cr, left_engine_pointer); }});
    pictures.push_back({1420, 175, 28, p8, [](cairo_t* cr) { draw_rpm_main_pointer(cr, right_engine_pointer); }});
    pictures.push_back({1430, 55, 16, p8, draw_rpm_small_pointer});
    pictures.push_back({1440, 300, 300, p8, draw_rpm_glass});

    pictures.push_back({2000, 300, 300, p8,
                        [](cairo_t* cr) { draw_mirrored_dial(cr, exhaust_dial); }});
    pictures.push_back({2010, 60, 6, p8, draw_exhaust_needle});
    pictures.push_back({2020, 300, 300, p8,
                        [](cairo_t* cr) { draw_mirrored_glass(cr, exhaust_dial); }});

    pictures.push_back({4080, 300, 300, p8,
                        [](cairo_t* cr) { draw_mirrored_dial(cr, fuel_pressure_dial); }});
    pictures.push_back({4090, 104, 6, p4, draw_pressure_needle});
    pictures.push_back({4100, 300, 300, p8,
                        [](cairo_t* cr) { draw_mirrored_glass(cr, fuel_pressure_dial); }});

    pictures.push_back({4110, 300, 300, p8,
                        [](cairo_t* cr) { draw_mirrored_dial(cr, oil_pressure_dial); }});
    pictures.push_back({4120, 104, 6, p4, draw_pressure_needle});
    pictures.push_back({4130, 300, 300, p8,
                        [](cairo_t* cr) { draw_mirrored_glass(cr, oil_pressure_dial); }});

    pictures.push_back({2400, 212, 212, p8, draw_fuel_quantity_dial});
    pictures.push_back({2410, 110, 18, p8, [](cairo_t* cr) { draw_fuel_needle(cr, left_engine_pointer); }});
    pictures.push_back({2420, 110, 18, p8, [](cairo_t* cr) { draw_fuel_needle(cr, right_engine_pointer); }});
    pictures.push_back({2430, 212, 212, p8, draw_fuel_quantity_glass});

    pictures.push_back({3250, 276, 289, p8, draw_quadrant});
    pictures.push_back({3260, 188, 126, p8, [](cairo_t* cr) { draw_lever(cr, left_column, left_engine_pointer); }});
    pictures.push_back({3270, 165, 126, p8,
                        [](cairo_t* cr) { draw_lever(cr, right_column - right_lever_x, right_engine_pointer); }});

    add_tank_lamp_pictures(pictures);
}
