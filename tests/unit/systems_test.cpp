// The rules behind the systems gauges: the press-to-test countdown, the gear
// lamps and the gear-forgotten warning, the lamps' frames and the handles'
// positions, for ordinary values, at their limits and for values that
// compare with nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "systems/brakes.h"
#include "module/lamp_test.h"
#include "systems/landing_gear.h"
#include "systems/warning_lights.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// A start takes 27 evaluations lit; the 28th is no longer a test. A restart
// in the middle counts 27 again from there.
TEST(LampTest, LastsTwentySevenEvaluationsFromTheLastStart) {
    LampTest test{};
    EXPECT_FALSE(lamp_test_step(test));
    lamp_test_start(test);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(lamp_test_step(test)) << i;
    lamp_test_start(test);
    for (int i = 0; i < 27; ++i) ASSERT_TRUE(lamp_test_step(test)) << i;
    EXPECT_FALSE(lamp_test_step(test));
    EXPECT_EQ(test.active, 0);
}

TEST(GearLamps, GreenWhenLockedRedBlinkingInTransit) {
    struct Case {
        double leg, time;
        double green, red;
    };
    // Period 0.52 s: lit when the time into the period is above 0.26 s.
    const Case cases[] = {
        {16301, 0.4, 0, -1},  {16300, 0.4, -1, 0},   {16300, 0.1, -1, -1},
        {50, 0.4, -1, 0},     {49, 0.4, -1, -1},     {-inf, 0.4, -1, -1},
        {inf, 0.4, 0, -1},    {nan, 0.4, -1, 0},     {8000, 0.26, -1, -1},
        {8000, 0.9, -1, 0},   {8000, 1.1, -1, -1},   {8000, -0.4, -1, -1},
        {8000, inf, -1, -1},  {8000, nan, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "leg " << c.leg << " at " << c.time);
        EXPECT_EQ(gear_green_frame(c.leg), c.green);
        EXPECT_EQ(gear_red_frame(c.leg, c.time, 0.52), c.red);
    }
}

TEST(GearLever, DownAbove8000) {
    EXPECT_EQ(gear_lever_frame(8000), 0);
    EXPECT_EQ(gear_lever_frame(8001), 1);
    EXPECT_EQ(gear_lever_frame(nan), 0);
}

// Each condition alone keeps the warning off at its limit.
TEST(GearWarning, NeedsAllFourBelowTheirLimits) {
    struct Case {
        double height, speed, leg, n2;
        bool holds;
    };
    const Case cases[] = {
        {60, 179, 99, 89, true},   {61, 179, 99, 89, false},  {60, 180, 99, 89, false},
        {60, 179, 100, 89, false}, {60, 179, 99, 90, false},  {-inf, -inf, -inf, -inf, true},
        {nan, 179, 99, 89, false}, {60, 179, nan, 89, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gear_warning_holds(c.height, c.speed, c.leg, c.n2), c.holds)
            << c.height << " m, " << c.speed << " kt, leg " << c.leg << ", N2 " << c.n2;
}

TEST(WarningLampFrame, HighestThresholdPassedStrictly) {
    const double flaps[] = {5000, 10000, 16000};
    struct Case {
        double value, frame;
    };
    const Case cases[] = {
        {5000, -1}, {5001, 0}, {10000, 0}, {10001, 1}, {16000, 1},
        {16001, 2}, {inf, 2},  {-inf, -1}, {nan, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(warning_lamp_frame(c.value, flaps), c.frame) << c.value;
    const double fire[] = {0};
    EXPECT_EQ(warning_lamp_frame(0, fire), -1);
    EXPECT_EQ(warning_lamp_frame(5e-324, fire), 0);
}

TEST(HandleFrame, AboveOrExactly) {
    const HandleRule brake = {HandleRule::above, 16300};
    const HandleRule chute = {HandleRule::exactly, 1};
    EXPECT_EQ(handle_frame(brake, 16300), 0);
    EXPECT_EQ(handle_frame(brake, 16301), 1);
    EXPECT_EQ(handle_frame(brake, nan), 0);
    EXPECT_EQ(handle_frame(chute, 1), 1);
    EXPECT_EQ(handle_frame(chute, 0.5), 0);
    EXPECT_EQ(handle_frame(chute, 2), 0);
    EXPECT_EQ(handle_frame(chute, nan), 0);
}

}  // namespace
