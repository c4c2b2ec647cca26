// The rules of the engine, fuel and throttle gauges, for every input the
// simulator or a click can hand them: the throttle from a click's height,
// the levers' drawn positions, the main tanks' kilograms, the tank lights and
// the red light's lamp test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/engine.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double full = 8388608;

struct LeverClick {
    int32_t y;
    int32_t height;
    uint32_t value;
};

// From the top of the area (full) to its bottom (idle), held beyond both,
// and defined where the quotient is not: an area without height.
TEST(Throttle, EventValueFromTheClicksHeight) {
    const LeverClick cases[] = {
        {0, 258, 16384},          {129, 258, 8192},         {100, 258, 10033},
        {257, 258, 63},           {258, 258, 0},            {259, 258, 0},
        {-1, 258, 16384},         {INT32_MIN, 258, 16384},  {INT32_MAX, 258, 0},
        {0, 0, 0},                {1, 0, 0},                {-1, 0, 16384},
        {INT32_MIN, 1, 16384},    {INT32_MAX, INT32_MIN, 16384},
        {10, -258, 16384},        {-10, -258, 16384 * 248 / 258},
    };
    for (const LeverClick& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " height " << c.height);
        double fraction = throttle_lever_fraction(c.y, c.height);
        EXPECT_GE(fraction, 0);
        EXPECT_LE(fraction, 1);
        EXPECT_EQ(throttle_event_value(fraction), c.value);
    }
}

TEST(Throttle, LeverStaysInItsSlot) {
    const double cases[][2] = {
        {0.25, 0.25}, {0, 0}, {1, 1}, {1.5, 1}, {-0.2, 0}, {nan, 0}, {inf, 1}, {-inf, 0},
        {1e308, 1},   {-0.0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(throttle_lever_position(c[0]), c[1]) << c[0];
}

// (level of tank 1 × 240 + level of tank 2 × 156) gallons of 2.9944689768 kg,
// within the needle's stops at -1 and 1200.
TEST(FuelQuantity, KilogramsOfTheMainTanks) {
    const double cases[][3] = {
        {full, full, 1185.8097148128},
        {full, 0, 718.672554432},
        {0, full / 4, 116.7842900952},
        {0, 0, 0},
        {2 * full, 2 * full, 1200},
        {-full, 0, -1},
        {inf, 0, 1200},
        {-inf, full, -1},
        {nan, full, 0},
        {inf, -inf, 0},
        {1e308, 1e308, 1200},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(fuel_main_kilograms(c[0], c[1]), c[2], 1e-9) << c[0] << ", " << c[1];
}

constexpr double red = 0, amber = 1, dark = -1;

struct LightCase {
    double level;
    double whole, tank_5, tank_6;
};

TEST(TankLights, FrameForEachLevel) {
    const LightCase cases[] = {
        {0, red, red, red},
        {-0.0, red, red, red},
        {1, amber, amber, red},
        {-1, amber, amber, red},
        {-inf, amber, amber, red},
        {392739.4, amber, dark, red},
        {838860.8, dark, dark, red},
        {3927394.0, dark, dark, amber},
        {4373515.4, dark, dark, dark},
        {full, dark, dark, dark},
        {inf, dark, dark, dark},
        {nan, dark, dark, dark},
    };
    for (const LightCase& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(fuel_whole_tank_light(c.level), c.whole);
        EXPECT_EQ(fuel_tank_5_light(c.level), c.tank_5);
        EXPECT_EQ(fuel_tank_6_light(c.level), c.tank_6);
    }
}

TEST(RedFuelLight, LitOnlyWhenTank3AndTank6AreEmpty) {
    LampTest idle{};
    EXPECT_EQ(red_fuel_light_frame(idle, 0, 3927393), red);
    EXPECT_EQ(red_fuel_light_frame(idle, 0, 3927394), dark);
    EXPECT_EQ(red_fuel_light_frame(idle, 1e-300, 0), dark);
    EXPECT_EQ(red_fuel_light_frame(idle, nan, 0), dark);
    EXPECT_EQ(red_fuel_light_frame(idle, 0, nan), dark);
    EXPECT_EQ(red_fuel_light_frame(idle, 0, -inf), red);
}

// A test lights the lamp for 27 evaluations whatever the tanks hold, then
// lets it show the tanks again; a new press restarts the count.
TEST(RedFuelLight, TestLastsTwentySevenEvaluations) {
    LampTest test{};
    lamp_test_start(test);
    for (int evaluation = 1; evaluation <= 27; ++evaluation)
        EXPECT_EQ(red_fuel_light_frame(test, full, full), red) << evaluation;
    EXPECT_EQ(red_fuel_light_frame(test, full, full), dark);
    EXPECT_EQ(test.active, 0);

    lamp_test_start(test);
    for (int evaluation = 1; evaluation <= 20; ++evaluation) red_fuel_light_frame(test, full, full);
    lamp_test_start(test);
    for (int evaluation = 1; evaluation <= 27; ++evaluation)
        EXPECT_EQ(red_fuel_light_frame(test, full, full), red) << evaluation;
    EXPECT_EQ(red_fuel_light_frame(test, full, full), dark);
}

}  // namespace
