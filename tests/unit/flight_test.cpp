// The arithmetic of the flight instruments: the altimeter's drums, the
// radio altimeter knob's interpolation on its marker's table, flap smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flight/flight.h"

struct DrumCase {
    double setting;
    double units, tens, hundreds, thousands;
};

// Each drum's position on its strip of ten digits: d times the place value
// shows digit d.
TEST(AltimeterDrum, RollsEachDrumDuringTheLastMillibarBeforeItsCarry) {
    const DrumCase cases[] = {
        {1013, 3, 10, 0, 1000},
        {1013.5, 3.5, 10, 0, 1000},
        {1019.5, 9.5, 15, 0, 1000},
        {1019.9, 9.9, 19, 0, 1000},
        {1020, 0, 20, 0, 1000},
        {999.5, 9.5, 95, 950, 500},
        {0, 0, 0, 0, 0},
        {9999.25, 9.25, 92.5, 925, 9250},
    };
    for (const DrumCase& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_NEAR(altimeter_drum_position(c.setting, 1, 1, 10), c.units, 1e-9);
        EXPECT_NEAR(altimeter_drum_position(c.setting, 10, 1, 100), c.tens, 1e-9);
        EXPECT_NEAR(altimeter_drum_position(c.setting, 100, 1, 1000), c.hundreds, 1e-9);
        EXPECT_NEAR(altimeter_drum_position(c.setting, 1000, 1, 10000), c.thousands, 1e-9);
    }
}

TEST(AltimeterDrum, StaysWithinOneTurnForNegativeSettings) {
    EXPECT_NEAR(altimeter_drum_position(-2.5, 1, 1, 10), 7.5, 1e-9);
    double tens = altimeter_drum_position(-2.5, 10, 1, 100);
    EXPECT_GE(tens, 0);
    EXPECT_LT(tens, 100);
}

// Rows with angles already worked out: a flat start, two rising segments
// and a flat end, in rising value.
static Nonlinearity knob_rows[] = {
    {{0, 0}, -1, 10}, {{0, 0}, 0, 10}, {{0, 0}, 100, 110}, {{0, 0}, 300, 190}, {{0, 0}, 400, 190},
};

TEST(RadioTableAngle, InterpolatesOnTheSegmentHoldingTheValue) {
    struct Case {
        double value, angle;
    };
    const Case cases[] = {
        {0, 10},      // a row's own angle
        {50, 60},     // half way along the first rising segment
        {100, 110},   // the row shared by two segments
        {200, 150},
        {350, 190},   // on the flat end
        {-50, 10},    // below the table: the flat first segment carried on
        {5000, 190},  // above it: the flat last segment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(radio_table_angle(knob_rows, 5, c.value), c.angle);
    }
}

TEST(RadioTableAngle, CarriesASlopedEndSegmentOnBeyondTheTable) {
    Nonlinearity rows[] = {{{0, 0}, 0, 0}, {{0, 0}, 10, 90}};
    EXPECT_DOUBLE_EQ(radio_table_angle(rows, 2, 20), 180);
    EXPECT_DOUBLE_EQ(radio_table_angle(rows, 2, -10), -90);
}

TEST(RadioTableAngle, FallingTablesAndTooShortTables) {
    Nonlinearity falling[] = {{{0, 0}, 30, 0}, {{0, 0}, 10, 40}, {{0, 0}, 0, 60}};
    EXPECT_DOUBLE_EQ(radio_table_angle(falling, 3, 20), 20);
    EXPECT_DOUBLE_EQ(radio_table_angle(falling, 3, 5), 50);
    EXPECT_EQ(radio_table_angle(falling, 1, 5), 0);
    EXPECT_EQ(radio_table_angle(nullptr, 0, 5), 0);
}

TEST(FlapsSmoothing, ClosesAnEighthOfTheGapEachUpdate) {
    double flaps = 0;
    flaps = flaps_smoothed_step(flaps, 16380);
    EXPECT_DOUBLE_EQ(flaps, 2047.5);
    flaps = flaps_smoothed_step(flaps, 16380);
    EXPECT_NEAR(flaps, 3839.0625, 1e-9);
    for (int i = 2; i < 18; ++i) flaps = flaps_smoothed_step(flaps, 16380);
    EXPECT_GT(flaps, 0.9 * 16380);
    EXPECT_LT(flaps, 16380);
}
