/*
 * Holds the fixed table that ties the sliders of the live panel's page to the simulator's token
 * variables, and finds rows in it. The live panel describes its sliders from the whole table, and
 * traces a token sent to it back to its row to check the value against that row's range. The table
 * is constant, so both functions can be called from any thread without a lock.
 */
#include "serve/flight_controls.h"

#include <iterator>

#include "module/sim_tokens.h"
#include "module/sim_units.h"

namespace {

// Vertical speed is metres per second x 256: one foot a minute is a
// sixtieth of a foot's metres, x 256.
constexpr double feet_per_minute = metres_per_foot / 60 * vertical_speed_per_mps;
constexpr double full_tank_per_percent = full_tank / 100;
constexpr double leg_down_per_percent = full_travel / 100;
// The inverse, because a factor multiplies the pilot's value: rpm times this gives N2 units.
constexpr double n2_per_rpm = 1.0 / rpm_per_n2_unit;

// A worked row: 30 degrees of right bank is stored as 30 x -1 + 0 = -30, and a turn rate of 3 as 3
// x 256 = 768. Zero on the radio height slider stores the antenna height, not 0. A token belongs
// in one row only, since the lookup stops at the first match.
constexpr FlightControl controls[] = {
    {.name = "airspeed", .label = "Airspeed", .unit = "kt", .min = 0, .max = 800, .step = 1,
     .factor = 1, .offset = 0, .tokens = {token_indicated_airspeed}, .token_count = 1},
    {.name = "altitude", .label = "Altitude", .unit = "ft", .min = -1000, .max = 60000,
     .step = 10, .factor = 1, .offset = 0, .tokens = {token_altitude}, .token_count = 1},
    {.name = "vertical_speed", .label = "Vertical speed", .unit = "ft/min", .min = -6000,
     .max = 6000, .step = 50, .factor = feet_per_minute, .offset = 0,
     .tokens = {token_vertical_speed},
     .token_count = 1},
    // gyro, magnetic and standby compass heading alike
    {.name = "heading", .label = "Heading", .unit = "deg", .min = 0, .max = 359, .step = 1,
     .factor = 1, .offset = 0,
     .tokens = {token_gyro_heading, token_magnetic_heading, token_standby_heading},
     .token_count = 3},
    {.name = "pitch", .label = "Pitch", .unit = "deg nose up", .min = -90, .max = 90,
     .step = 0.5, .factor = 1, .offset = 0, .tokens = {token_pitch}, .token_count = 1},
    // the simulator's bank is negative to the right
    {.name = "bank", .label = "Bank", .unit = "deg right", .min = -90, .max = 90, .step = 1,
     .factor = -1, .offset = 0, .tokens = {token_bank}, .token_count = 1},
    // 256 units a needle unit; a standard-rate turn is 3
    {.name = "turn_rate", .label = "Turn rate", .unit = "needle units right", .min = -6,
     .max = 6, .step = 0.1, .factor = 256, .offset = 0, .tokens = {token_turn_rate},
     .token_count = 1},
    {.name = "left_engine", .label = "Left engine N2", .unit = "rpm", .min = 0, .max = 10000,
     .step = 50, .factor = n2_per_rpm, .offset = 0, .tokens = {token_left_n2}, .token_count = 1},
    {.name = "right_engine", .label = "Right engine N2", .unit = "rpm", .min = 0,
     .max = 10000, .step = 50, .factor = n2_per_rpm, .offset = 0, .tokens = {token_right_n2},
     .token_count = 1},
    // every tank alike: 1, 2 left and right, 5 and 6 left and right, 7 left
    // and right, 3
    {.name = "fuel", .label = "Fuel", .unit = "% full", .min = 0, .max = 100, .step = 1,
     .factor = full_tank_per_percent, .offset = 0,
     .tokens = {token_tank_1, token_tank_2_left, token_tank_2_right, token_tank_5_6_left,
     token_tank_5_6_right, token_tank_7_left, token_tank_7_right, token_tank_3}, .token_count = 8},
    {.name = "radio_height", .label = "Radio height", .unit = "ft", .min = 0, .max = 10000,
     .step = 10, .factor = metres_per_foot, .offset = radio_antenna_height,
     .tokens = {token_radio_height},
     .token_count = 1},
    // the three legs alike: nose, left, right
    {.name = "gear_legs", .label = "Gear legs", .unit = "% down", .min = 0, .max = 100,
     .step = 1, .factor = leg_down_per_percent, .offset = 0, .tokens = {token_nose_leg,
     token_left_leg, token_right_leg},
     .token_count = 3},
};
// Adding or removing a row means changing this number. It does not check a row's token_count,
// which must match its token list by hand.
static_assert(std::size(controls) == 12);

}  // namespace

// The span views static storage, so it stays valid for the whole run; its order is the order in
// which the page is given the controls.
std::span<const FlightControl> flight_controls() {
    return controls;
}

const FlightControl* control_of_token(uint32_t token) {
    // token_list() ends at token_count, so the zeros filling the rest of a row's array are not
    // compared.
    for (const FlightControl& control : controls)
        for (uint32_t each : control.token_list())
            if (each == token) return &control;
    // The live panel's set_tokens refuses a request on this null.
    return nullptr;
}
