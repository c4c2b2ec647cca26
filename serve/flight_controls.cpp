#include "serve/flight_controls.h"

#include <iterator>

namespace {

// One foot is 0.3048 m; vertical speed is metres per second x 256, so one
// foot a minute is 0.3048 / 60 x 256 units.
constexpr double feet_per_minute = 0.3048 / 60 * 256;
// The radio altimeter's antenna stands 3.2 m above the ground on the wheels.
constexpr double antenna_height_m = 3.2;
// A tank holds 8388608 when full; a gear leg 16384 down and locked.
constexpr double full_tank_per_percent = 8388608.0 / 100;
constexpr double leg_down_per_percent = 16384.0 / 100;
// Engine speed N2 counts units of 80 rpm.
constexpr double n2_per_rpm = 1.0 / 80;

constexpr FlightControl controls[] = {
    {.name = "airspeed", .label = "Airspeed", .unit = "kt", .min = 0, .max = 800, .step = 1,
     .factor = 1, .offset = 0, .tokens = {61}, .token_count = 1},
    {.name = "altitude", .label = "Altitude", .unit = "ft", .min = -1000, .max = 60000,
     .step = 10, .factor = 1, .offset = 0, .tokens = {74}, .token_count = 1},
    {.name = "vertical_speed", .label = "Vertical speed", .unit = "ft/min", .min = -6000,
     .max = 6000, .step = 50, .factor = feet_per_minute, .offset = 0, .tokens = {65},
     .token_count = 1},
    // gyro, magnetic and standby compass heading alike
    {.name = "heading", .label = "Heading", .unit = "deg", .min = 0, .max = 359, .step = 1,
     .factor = 1, .offset = 0, .tokens = {84, 81, 83}, .token_count = 3},
    {.name = "pitch", .label = "Pitch", .unit = "deg nose up", .min = -90, .max = 90,
     .step = 0.5, .factor = 1, .offset = 0, .tokens = {78}, .token_count = 1},
    // the simulator's bank is negative to the right
    {.name = "bank", .label = "Bank", .unit = "deg right", .min = -90, .max = 90, .step = 1,
     .factor = -1, .offset = 0, .tokens = {80}, .token_count = 1},
    // 256 units a needle unit; a standard-rate turn is 3
    {.name = "turn_rate", .label = "Turn rate", .unit = "needle units right", .min = -6,
     .max = 6, .step = 0.1, .factor = 256, .offset = 0, .tokens = {70}, .token_count = 1},
    {.name = "left_engine", .label = "Left engine N2", .unit = "rpm", .min = 0, .max = 10000,
     .step = 50, .factor = n2_per_rpm, .offset = 0, .tokens = {625}, .token_count = 1},
    {.name = "right_engine", .label = "Right engine N2", .unit = "rpm", .min = 0,
     .max = 10000, .step = 50, .factor = n2_per_rpm, .offset = 0, .tokens = {644},
     .token_count = 1},
    // every tank alike: 1, 2 left and right, 5 and 6 left and right, 7 left
    // and right, 3
    {.name = "fuel", .label = "Fuel", .unit = "% full", .min = 0, .max = 100, .step = 1,
     .factor = full_tank_per_percent, .offset = 0,
     .tokens = {289, 291, 297, 293, 299, 295, 301, 383}, .token_count = 8},
    {.name = "radio_height", .label = "Radio height", .unit = "ft", .min = 0, .max = 10000,
     .step = 10, .factor = 0.3048, .offset = antenna_height_m, .tokens = {614},
     .token_count = 1},
    // the three legs alike: nose, left, right
    {.name = "gear_legs", .label = "Gear legs", .unit = "% down", .min = 0, .max = 100,
     .step = 1, .factor = leg_down_per_percent, .offset = 0, .tokens = {332, 333, 334},
     .token_count = 3},
};
static_assert(std::size(controls) == 12);

}  // namespace

std::span<const FlightControl> flight_controls() {
    return controls;
}

const FlightControl* control_of_token(uint32_t token) {
    for (const FlightControl& control : controls)
        for (uint32_t each : control.token_list())
            if (each == token) return &control;
    return nullptr;
}
