// The flight instruments' dials as the module carries them: for the table
// rows that stand on a graduation, the dial has its mark on the line from
// the needle's position to the row's point, where the simulator points the
// needle at that value; and each table needle's bitmap points right from
// its pivot, as the simulator expects to turn it.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "host/module_resources.h"
#include "module/native_resources.h"

namespace {

Bitmap carried_bitmap(uint32_t id) {
    for (const NativeResource* r = native_resources; r->type; ++r)
        if (std::string(r->type) == "BITMAP" && r->id == id)
            return decode_dib({r->data, r->size}, int32_t(id));
    ADD_FAILURE() << "no bitmap " << id;
    return {0, 0, {}};
}

bool marking(uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) >= 0xB0 && ((rgb >> 8) & 0xFF) >= 0xB0 && (rgb & 0xFF) >= 0xB0;
}

struct Point {
    int x;
    int y;
};

struct Dial {
    const char* name;
    uint32_t bitmap;
    Point pivot;
    std::vector<Point> graduated_rows;  // points of table rows that sit on a mark
    double inner;                       // where the marks run, from the pivot
    double outer;
};

// Points from each gauge's needle tables; stops and rows between marks are
// left out.
const Dial dials[] = {
    {"Airspeed", 300, {150, 150},
     {{86, 249}, {35, 170}, {59, 79}, {116, 35}, {176, 35}, {256, 91}, {268, 180}, {217, 247},
      {136, 267}},
     106, 120},
    {"Vertical_Speed", 260, {151, 151},
     {{261, 170}, {187, 251}, {151, 265}, {105, 260}, {60, 221}, {38, 194}, {30, 151},
      {38, 108}, {57, 78}, {105, 43}, {151, 37}, {189, 45}, {267, 130}},
     106, 120},
    {"Machmeter", 1090, {150, 150}, {{195, 52}, {150, 250}, {107, 53}}, 106, 120},
    {"Altimeter", 410, {151, 152}, {{151, 102}, {151, 202}}, 114, 130},
    {"Accelerometer", 1050, {135, 135}, {{37, 135}, {224, 171}}, 86, 97},
    {"Radio_Altimeter", 3280, {152, 150},
     {{152, 40}, {277, 150}, {152, 276}, {61, 227}, {35, 150}, {75, 58}}, 106, 120},
    {"Elevator_Position", 1450, {46, 57},
     {{72, 21}, {85, 31}, {93, 57}, {85, 83}, {73, 94}}, 36, 43},
    {"Flaps_Position", 2350, {173, 75}, {{52, 75}, {66, 138}, {112, 182}, {173, 196}}, 104, 121},
    {"Breguet_Timer", 1130, {131, 130}, {{131, 30}, {131, 230}}, 82, 90},
    {"Attitude_Indicator bank", 1350, {187, 150}, {{197, 150}, {177, 150}}, 90, 100},
};

// Across the line from the pivot toward a row's point, at each half pixel
// of radius between `inner` and `outer`: whether the mark is there, and how
// far its middle lies beside the line. The simulator turns the needle about
// its pivot pixel's centre.
struct Crossing {
    double marked_share;  // of the radii
    double mean_offset;   // pixels, across the line
};

Crossing cross_line(const Bitmap& bitmap, Point pivot, Point toward, double inner, double outer) {
    constexpr double half_window = 2.5;
    double length = std::hypot(toward.x - pivot.x, toward.y - pivot.y);
    double dx = (toward.x - pivot.x) / length, dy = (toward.y - pivot.y) / length;
    int radii = 0, marked_radii = 0;
    double offsets = 0;
    for (double r = inner; r <= outer; r += 0.5, ++radii) {
        double sum = 0;
        int marked = 0;
        for (double across = -half_window; across <= half_window; across += 0.5) {
            int x = int(std::floor(pivot.x + 0.5 + r * dx - across * dy));
            int y = int(std::floor(pivot.y + 0.5 + r * dy + across * dx));
            if (marking(bitmap.at(x, y))) {
                sum += across;
                ++marked;
            }
        }
        if (marked) {
            ++marked_radii;
            offsets += sum / marked;
        }
    }
    return {double(marked_radii) / radii, marked_radii ? offsets / marked_radii : 0};
}

TEST(FlightDials, EachGraduatedRowHasItsMarkWhereTheNeedlePoints) {
    for (const Dial& dial : dials) {
        Bitmap bitmap = carried_bitmap(dial.bitmap);
        if (bitmap.pixels.empty()) continue;
        for (Point row : dial.graduated_rows) {
            Crossing crossing = cross_line(bitmap, dial.pivot, row, dial.inner, dial.outer);
            EXPECT_GE(crossing.marked_share, 0.8)
                << dial.name << ": no mark toward (" << row.x << ", " << row.y << ")";
            EXPECT_LE(std::abs(crossing.mean_offset), 0.75)
                << dial.name << ": the mark toward (" << row.x << ", " << row.y << ") lies "
                << crossing.mean_offset << " pixels beside the needle";
        }
    }
}

struct TableNeedle {
    const char* name;
    uint32_t bitmap;
    Point pivot;  // the needle's offset in its bitmap
};

const TableNeedle table_needles[] = {
    {"Airspeed", 310, {44, 29}},           {"Vertical_Speed", 280, {7, 7}},
    {"Machmeter", 1100, {51, 10}},         {"Altimeter ten thousands", 440, {5, 3}},
    {"Altimeter thousands", 430, {38, 13}}, {"Altimeter hundreds", 420, {50, 10}},
    {"Accelerometer current", 1060, {52, 17}}, {"Accelerometer memory", 1070, {52, 17}},
    {"Radio_Altimeter height", 3290, {14, 14}}, {"Elevator_Position", 1460, {0, 2}},
    {"Flaps_Position", 2360, {5, 4}},      {"Breguet_Timer hour", 1170, {6, 6}},
    {"Breguet_Timer minute", 1160, {7, 7}}, {"Breguet_Timer seconds", 1140, {8, 8}},
    {"Turn_Coordinator", 1010, {30, 12}},
};

TEST(FlightDials, TableNeedlesPointRightFromTheirPivot) {
    for (const TableNeedle& needle : table_needles) {
        Bitmap bitmap = carried_bitmap(needle.bitmap);
        if (bitmap.pixels.empty()) continue;
        int reach = needle.pivot.x + (bitmap.width - needle.pivot.x) * 3 / 4;
        for (int x = needle.pivot.x; x <= reach; ++x)
            EXPECT_NE(bitmap.at(x, needle.pivot.y), 0u)
                << needle.name << ": the blade misses pixel " << x << " of the pivot's row";
        EXPECT_EQ(bitmap.at(bitmap.width - 1, 0), 0u) << needle.name << ": its corner is painted";
    }
}

}  // namespace
