#include "module/needle_angles.h"

#include <cmath>
#include <cstdint>

static constexpr double degrees_per_radian = 180.0 / 3.14159265358979323846;

// Screen y grows downward, so atan2 on screen coordinates already measures
// clockwise.
static double direction(PixPoint from, PixPoint to) {
    double degrees = std::atan2(double(to.y) - from.y, double(to.x) - from.x) * degrees_per_radian;
    return degrees < 0 ? degrees + 360 : degrees;
}

static double clockwise_turn(double from, double to) {
    double turn = std::fmod(to - from, 360.0);
    return turn < 0 ? turn + 360 : turn;
}

// Whether two points lie in the same direction from the position (the same
// point included), decided exactly on the integers: the turn between them is
// then 0, never a whole turn for a rounding of the two directions.
static bool same_direction(PixPoint position, PixPoint a, PixPoint b) {
    int64_t ax = int64_t{a.x} - position.x, ay = int64_t{a.y} - position.y;
    int64_t bx = int64_t{b.x} - position.x, by = int64_t{b.y} - position.y;
    return ax * by - ay * bx == 0 && ax * bx + ay * by >= 0;
}

void fill_table_angles(Nonlinearity* table, size_t count, PixPoint position) {
    for (size_t i = 0; i < count; ++i) {
        if (i == 0) {
            table[i].angle = direction(position, table[i].point);
            continue;
        }
        double turn = same_direction(position, table[i - 1].point, table[i].point)
                          ? 0
                          : clockwise_turn(direction(position, table[i - 1].point),
                                           direction(position, table[i].point));
        table[i].angle = table[i - 1].angle + turn;
    }
}

static bool within(double value, double a, double b) {
    return (a <= value && value <= b) || (b <= value && value <= a);
}

// The segment whose values hold the value, else the end segment on the
// value's side of the table.
static size_t segment_for(const Nonlinearity* table, size_t count, double value) {
    for (size_t i = 0; i + 1 < count; ++i)
        if (within(value, table[i].value, table[i + 1].value)) return i;
    bool increasing = table[count - 1].value >= table[0].value;
    bool before_first = increasing ? value < table[0].value : value > table[0].value;
    return before_first ? 0 : count - 2;
}

double table_angle(const Nonlinearity* table, size_t count, double value) {
    if (count == 0 || std::isnan(value)) return value;
    if (count == 1) return table[0].angle;
    size_t i = segment_for(table, count, value);
    const Nonlinearity& a = table[i];
    const Nonlinearity& b = table[i + 1];
    if (a.value == b.value) return b.angle;
    return a.angle + (value - a.value) * (b.angle - a.angle) / (b.value - a.value);
}
