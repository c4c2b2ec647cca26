// The rules of the navigation indicators as functions of the token values
// and the receivers' power: what the VOR pointer, bars, flags, readout and
// knob do, the RMI needles' sources, the marker lamp test's count, and the
// autopilot switch's choice of key event.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "module/host_records.h"
#include "nav/nav.h"

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The RMI is the one gauge of the module without a mouse area list: the
// simulator must see none at all, not an empty one.
TEST(RmiDeclaration, HasNoMouseAreaList) {
    EXPECT_EQ(rmi.mouse, nullptr);
    EXPECT_NE(rmi_switch.mouse, nullptr);
}

TEST(VorCoursePointer, ShowsHeadingMinusCourseOutsideTheRestingRanges) {
    struct Case {
        double heading, course, shown;
    };
    const Case cases[] = {
        {10, 350, -340},   // unwrapped: the same direction as 20
        {300, 10, 290},    // beyond 135: shown, the same direction as -70
        {100, 100, 0},
        {145, 100, 45},    // the bounds themselves are shown
        {55, 100, -45},
        {235, 100, 135},
        {0, 135, -135},
        {146, 100, 90},    // 46 rests
        {100, 146, 90},    // -46 rests
        {234, 100, 90},    // 134 rests
        {280, 100, 180},   // on the reciprocal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heading) + " " + std::to_string(c.course));
        EXPECT_EQ(vor_course_pointer(c.heading, c.course, 1, true), c.shown);
    }
}

TEST(VorCoursePointer, RestsWithoutSignalOrPower) {
    EXPECT_EQ(vor_course_pointer(10, 20, 0, true), vor_pointer_rest);
    EXPECT_EQ(vor_course_pointer(10, 20, 1, false), vor_pointer_rest);
    EXPECT_EQ(vor_course_pointer(10, 20, 0x80000000u, true), -10);
}

TEST(VorReceiverGate, BarsAndFlagsRestWithTheReceiverOff) {
    EXPECT_EQ(vor_gated(-127, true), -127);
    EXPECT_EQ(vor_gated(-127, false), 0);
    EXPECT_EQ(vor_gated(1, false), 0);  // the glide slope flag shows OFF
    EXPECT_EQ(vor_signal_flag(1, true), 1);
    EXPECT_EQ(vor_signal_flag(0xFFFFFFFFu, true), 1);
    EXPECT_EQ(vor_signal_flag(0, true), 0);
    EXPECT_EQ(vor_signal_flag(1, false), 0);
}

TEST(VorCourseKnob, StepsByOneOrTenAndWraps) {
    struct Case {
        int32_t course;
        uint32_t flags;
        int32_t down, up;
    };
    const Case cases[] = {
        {0, mouse_left, 359, 1},
        {359, mouse_left, 358, 0},
        {0, mouse_right, 350, 10},
        {355, mouse_right, 345, 5},
        {349, mouse_right, 339, 359},
        {350, mouse_right, 340, 0},
        {9, mouse_right, 359, 19},
        {10, mouse_right, 0, 20},
        // Both bits: the left click counts.
        {100, mouse_left | mouse_right | mouse_repeat, 99, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.course) + " " + std::to_string(c.flags));
        EXPECT_EQ(vor_course_decreased(c.course, c.flags), c.down);
        EXPECT_EQ(vor_course_increased(c.course, c.flags), c.up);
    }
}

TEST(VorCourseKnob, NeverOverflowsAtTheEndsOfTheIntegerRange) {
    for (uint32_t flags : {uint32_t{mouse_left}, uint32_t{mouse_right}}) {
        EXPECT_EQ(vor_course_decreased(INT32_MIN, flags),
                  flags == mouse_left ? 359 : INT32_MIN + 350);
        EXPECT_EQ(vor_course_increased(INT32_MAX, flags),
                  flags == mouse_left ? 0 : INT32_MAX - 350);
    }
}

TEST(VorCourseText, ThreeCharactersForAnyCourse) {
    struct Case {
        double course;
        const char* text;
    };
    const Case cases[] = {
        {0, "000"},        {7, "007"},           {45, "045"},        {359.4, "359"},
        {359.7, "360"},    {360, "360"},         {998.4, "998"},     {999.4, "999"},
        {999.5, "---"},    {1e300, "---"},       {-0.4, "000"},      {-0.5, "-01"},
        {-5, "-05"},       {-99.4, "-99"},       {-99.5, "---"},     {infinity, "---"},
        {-infinity, "---"}, {not_a_number, "---"}, {0.5, "001"},     {2.5, "003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.course);
        char text[5] = "xxxx";
        vor_course_text(text, 4, c.course);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(VorCourseText, WritesNothingIntoATooSmallBuffer) {
    char text[4] = "abc";
    vor_course_text(text, 3, 123);
    EXPECT_STREQ(text, "abc");
}

TEST(RmiNeedle1, FollowsTheSelectedSourceAndRestsWhenItIsOff) {
    EXPECT_EQ(rmi_needle1_token(false), 39u);
    EXPECT_EQ(rmi_needle1_token(true), 550u);
    struct Case {
        bool vor1;
        uint32_t nav_flags;
        bool nav1, adf;
        double shown;
    };
    const Case cases[] = {
        {false, 0, false, true, 33},
        {false, 0, true, false, 90},     // the ADF off, whatever NAV1 does
        {false, 0x80, true, true, 33},   // the VOR flag bit means nothing to the ADF
        {true, 0, true, false, 33},
        {true, 0, false, true, 90},      // NAV1 off
        {true, 0x80, true, true, 90},    // the flag bit rests it
        {true, 0xFFFFFF7Fu, true, true, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vor1) + " " + std::to_string(c.nav_flags) + " " +
                     std::to_string(c.nav1) + " " + std::to_string(c.adf));
        EXPECT_EQ(rmi_needle1(33, c.vor1, c.nav_flags, c.nav1, c.adf), c.shown);
    }
}

TEST(RmiNeedle2, RestsWithTheSecondReceiverOff) {
    EXPECT_EQ(rmi_needle2(271, true), 271);
    EXPECT_EQ(rmi_needle2(271, false), rmi_needle_rest);
}

// A test shows the test frame for exactly 27 evaluations, the last of them
// ending it; then the marker shows again, or nothing with the receiver off.
TEST(MarkerLamp, TestLastsTwentySevenEvaluations) {
    LampTest test{};
    EXPECT_EQ(marker_lamp(test, 2, true), 2);
    EXPECT_EQ(marker_lamp(test, 2, false), 0);
    lamp_test_start(test);
    for (int call = 1; call <= 27; ++call) {
        SCOPED_TRACE(call);
        EXPECT_EQ(marker_lamp(test, 2, call % 2 == 0), marker_test_frame);
        EXPECT_EQ(test.active, call < 27 ? 1 : 0);
    }
    EXPECT_EQ(marker_lamp(test, 2, true), 2);
    EXPECT_EQ(marker_lamp(test, 3, false), 0);
}

TEST(MarkerLamp, AClickDuringATestCountsAgainFromTheStart) {
    LampTest test{};
    lamp_test_start(test);
    for (int call = 0; call < 20; ++call) marker_lamp(test, 1, true);
    lamp_test_start(test);
    for (int call = 0; call < 26; ++call) EXPECT_EQ(marker_lamp(test, 1, true), 4);
    EXPECT_EQ(test.active, 1);
    EXPECT_EQ(marker_lamp(test, 1, true), 4);
    EXPECT_EQ(marker_lamp(test, 1, true), 1);
}

TEST(AutopilotSwitch, DisengagesOrEngagesWithTheDirector) {
    struct Case {
        double engaged, director;
        uint32_t event;
    };
    const Case cases[] = {
        {1, 0, 65791},
        {1, 1, 65791},
        {0.5, not_a_number, 65791},
        {0, 1, 65792},
        {-1, 0.1, 65792},
        {-infinity, infinity, 65792},
        {0, 0, 0},
        {not_a_number, not_a_number, 0},
        {0, -infinity, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.engaged) + " " + std::to_string(c.director));
        EXPECT_EQ(autopilot_switch_event(c.engaged, c.director), c.event);
    }
}
