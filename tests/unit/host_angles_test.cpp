// Needle angles: the table angles the host fills at install, and the angle
// of a value by interpolation and by carrying the end segments on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/element_values.h"
#include "module/needle_angles.h"

namespace {

// Two steps are checked together: fill_table_angles turns each entry's point into an angle as seen
// from the needle's position, then table_angle turns a value into an angle on the filled table.
// The cases share one pivot and four points around it, and `filled` builds every table from them
// with its angles at 0, so the fill has to come before any lookup. Angles are in degrees and
// clockwise on the screen, because y grows downward.
constexpr PixPoint pivot = {100, 100};
// Seen from the pivot these lie at 0, 90, 180 and 270 degrees. Their distances differ (50, 80, 80
// and 60 pixels), so only the direction may count.
constexpr PixPoint right = {150, 100}, below = {100, 180}, left = {20, 100}, above = {100, 40};

struct Entry {
    PixPoint point;
    double value;
};

std::vector<Nonlinearity> filled(const std::vector<Entry>& entries) {
    std::vector<Nonlinearity> table;
    for (const Entry& e : entries) table.push_back({e.point, e.value, 0});
    fill_table_angles(table.data(), table.size(), pivot);
    return table;
}

struct AngleCase {
    const char* what;
    std::vector<Entry> table;
    // Needs one angle for each table entry, since the test indexes it by the table's size.
    std::vector<double> angles;   // as filled
    double value;
    double angle;
};

// Angles never fall from one entry to the next: a point that would step back gets a full turn
// added, so below then right is 90 then 360, and the middle is 225. Outside the table the end
// segment's slope goes on: 180 degrees over 50 units is 3.6 a unit, so 200 gives 270 + 720 = 990.
const AngleCase angle_cases[] = {
    {"on an entry", {{right, 0}, {below, 10}, {left, 20}}, {0, 90, 180}, 10, 90},
    {"between entries", {{right, 0}, {below, 10}, {left, 20}}, {0, 90, 180}, 15, 135},
    {"before the first", {{right, 0}, {below, 10}, {left, 20}}, {0, 90, 180}, -5, -45},
    {"beyond the last", {{right, 0}, {below, 10}, {left, 20}}, {0, 90, 180}, 30, 270},
    {"first direction not at 0", {{below, 0}, {left, 1}}, {90, 180}, 0.5, 135},
    {"decreasing, between", {{above, 100}, {right, 50}, {below, 0}}, {270, 360, 450}, 75, 315},
    {"decreasing, beyond the last", {{above, 100}, {right, 50}, {below, 0}}, {270, 360, 450},
     -50, 540},
    {"decreasing, before the first", {{above, 100}, {right, 50}, {below, 0}}, {270, 360, 450},
     150, 180},
    {"shared point stands still", {{right, 0}, {below, 10}, {below, 20}}, {0, 90, 90}, 15, 90},
    {"end stop holds beyond", {{right, 0}, {below, 10}, {below, 20}}, {0, 90, 90}, 99, 90},
    {"anticlockwise step turns almost a full turn", {{below, 0}, {right, 1}}, {90, 360}, 0.5,
     225},
    {"half-turn table goes round", {{above, 0}, {below, 50}}, {270, 450}, 200, 990},
    {"wraps past 360", {{above, 0}, {right, 10}, {below, 20}, {left, 30}, {above, 40}, {right, 50}},
     {270, 360, 450, 540, 630, 720}, 45, 675},
};

TEST(HostAngles, TableAnglesAndValues) {
    for (const AngleCase& c : angle_cases) {
        std::vector<Nonlinearity> table = filled(c.table);
        for (size_t i = 0; i < table.size(); ++i)
            EXPECT_NEAR(table[i].angle, c.angles[i], 1e-9) << c.what << ", entry " << i;
        EXPECT_NEAR(table_angle(table.data(), table.size(), c.value), c.angle, 1e-9) << c.what;
    }
}

TEST(HostAngles, DirectionIsMeasuredFromTheNeedlePosition) {
    // 30 degrees below the x axis as seen from the pivot: clockwise on screen.
    std::vector<Nonlinearity> table = filled({{{100 + 866, 100 + 500}, 0}});
    // 866 and 500 only approximate the cosine and sine of 30 degrees, hence the wide tolerance.
    EXPECT_NEAR(table[0].angle, 30, 0.01);
    table = filled({{{100 + 866, 100 - 500}, 0}});
    // The first entry is not given as -30: its angle is brought into the turn from 0 to 360.
    EXPECT_NEAR(table[0].angle, 330, 0.01);
}

TEST(HostAngles, NeedleWithoutTableTurnsByItsValue) {
    Needle needle{};
    // The zeroed needle has no table, so the value is the angle itself, neither wrapped at 360 nor
    // held at 0.
    EXPECT_EQ(needle_angle(needle, 725.5), 725.5);
    EXPECT_EQ(needle_angle(needle, -30), -30);
}

TEST(HostAngles, NotANumberStaysNotANumber) {
    std::vector<Nonlinearity> table = filled({{right, 0}, {below, 10}});
    EXPECT_TRUE(std::isnan(table_angle(table.data(), table.size(), NAN)));
}

}  // namespace
