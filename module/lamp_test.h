// Press to test, as every lamp gauge has it: a click arms a countdown of
// lamp evaluations, and each evaluation while it runs shows the lamp lit
// whatever its tokens say. Holding the button repeats the
// click, which restarts the countdown, so the lamp stays lit while held.
#pragma once

#include <cstdint>

struct LampTest {
    int32_t active;           // 1 while a test runs
    int32_t countdown;        // lamp evaluations left in it
};

constexpr int32_t lamp_test_length = 27;

// Icon frames of a one-frame lamp: its lit picture, or nothing drawn, so
// that the dark lamp of the background shows.
constexpr double lamp_lit = 0;
constexpr double lamp_dark = -1;

constexpr void lamp_test_start(LampTest& test) {
    test.countdown = lamp_test_length;
    test.active = 1;
}

// One lamp evaluation: true when a test was running, which this evaluation
// then shows lit; the evaluation that brings the countdown to 0 is the test's
// last.
constexpr bool lamp_test_step(LampTest& test) {
    if (!test.active) return false;
    test.countdown -= 1;
    if (test.countdown <= 0) test.active = 0;
    return true;
}
