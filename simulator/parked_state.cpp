/*
 * Keeps the token values of a parked aeroplane in one table and writes them into a TokenStore in a
 * single pass. set_parked_state chooses the store's unsigned or double setter by each row's code
 * flag, while parked_state hands out the same rows for reading, so a listing made from them agrees
 * with what is set. The values are in the tokens' own units, converted from feet, bar and degrees
 * Celsius by the constants and the function at the top.
 */
#include "simulator/parked_state.h"

#include "module/sim_tokens.h"
#include "module/sim_units.h"

namespace {

// Heights in metres, as the tokens hold them.
constexpr double feet = metres_per_rounded_foot;
// Pressures in pounds per square foot.
constexpr double bar = psf_per_bar;

// Temperatures in degrees Rankine.
constexpr double rankine(double celsius) {
    // The offset has to be added before scaling, because Rankine counts from absolute zero: 350
    // degrees Celsius gives 623.15 * 1.8 = 1121.67.
    return (celsius + 273.15) * 1.8;
}

// A row with code set needs its value in hexadecimal, since its nibbles are the digits: COM1's
// 0x2180 comes back from band_khz as 121800 kHz. Token 18, the ADF tenths, has no row, so while it
// is 0 the ADF stands at 385.0 kHz. The gear handle and the parking brake take the same constants
// as their toggle rows in key_reactions.cpp, which puts them at the upper end, from where a toggle
// goes to 0.
constexpr ParkedToken parked[] = {
    // Radios: on the airfield's frequencies, the radios' own switches off.
    {.token = token_com1_frequency, .value = 0x2180, .code = true,
     .what = "COM1 121.800 MHz (BCD, the leading 1 left out), the ground frequency"},
    {.token = token_nav1_frequency, .value = 0x1090, .code = true,
     .what = "NAV1 110.90 MHz, runway 27's localizer"},
    {.token = token_nav2_frequency, .value = 0x1360, .code = true,
     .what = "NAV2 113.60 MHz, a VOR"},
    {.token = token_adf_khz, .value = 0x385, .code = true,
     .what = "ADF 385 kHz (BCD hundreds, tens, units), the outer marker's beacon"},
    {.token = token_transponder_code, .value = 0x7000, .code = true,
     .what = "transponder code 7000, VFR in Europe"},
    {.token = token_nav1_course, .value = 270, .what = "VOR1 course 270, the runway's"},
    {.token = token_nav2_course, .value = 300, .what = "VOR2 course 300"},

    // Flight instruments: on the ground, standard pressure, heading 270.
    {.token = token_altitude, .value = 300, .what = "altitude 300 feet, the airfield's elevation"},
    {.token = token_pressure_setting, .value = 1013,
     .what = "altimeter setting 1013 millibars, standard"},
    {.token = token_gyro_heading, .value = 270, .what = "gyro heading 270"},
    {.token = token_magnetic_heading, .value = 270, .what = "magnetic heading 270"},
    {.token = token_standby_heading, .value = 270, .what = "standby compass heading 270"},
    {.token = token_selected_heading, .value = 270, .what = "selected heading 270"},
    {.token = token_load_factor, .value = 624, .what = "load factor 1 g (624 per g)"},
    {.token = token_turn_flag_condition, .value = 30,
     .what = "turn indicator powered (its flag shows at 20 and below)"},
    {.token = token_radio_height, .value = radio_antenna_height,
     .what = "radio height 3.2 metres, the antenna's height on the wheels: the dial reads 0 feet"},
    {.token = token_decision_height, .value = 200 * feet,
     .what = "decision height 200 feet (metres)"},
    {.token = token_time_of_day, .value = 10 * 3600, .what = "time of day 10:00 (seconds)"},

    // Engines at idle: 4200 rpm (52.5 units of 80 rpm), fan speed 40 units,
    // exhaust 350 degrees Celsius, fuel pressure 1.5 bar, oil pressure 3 bar.
    {.token = token_left_n2, .value = 52.5, .what = "left engine speed N2, 4200 rpm"},
    {.token = token_right_n2, .value = 52.5, .what = "right engine speed N2, 4200 rpm"},
    {.token = token_left_corrected_n1, .value = 40, .what = "left engine corrected fan speed N1"},
    {.token = token_right_corrected_n1, .value = 40, .what = "right engine corrected fan speed N1"},
    {.token = token_left_exhaust, .value = rankine(350),
     .what = "left exhaust gas temperature, 350 degrees Celsius (Rankine)"},
    {.token = token_right_exhaust, .value = rankine(350),
     .what = "right exhaust gas temperature, 350 degrees Celsius"},
    {.token = token_left_fuel_pressure, .value = 1.5 * bar,
     .what = "left fuel pressure, 1.5 bar (pounds per square foot)"},
    {.token = token_right_fuel_pressure, .value = 1.5 * bar,
     .what = "right fuel pressure, 1.5 bar"},
    {.token = token_left_oil_pressure, .value = 3 * bar, .what = "left oil pressure, 3 bar"},
    {.token = token_right_oil_pressure, .value = 3 * bar, .what = "right oil pressure, 3 bar"},

    // Every tank full.
    {.token = token_tank_1, .value = full_tank, .what = "tank 1, full (8388608)"},
    {.token = token_tank_2_left, .value = full_tank, .what = "tank 2 left, full"},
    {.token = token_tank_5_6_left, .value = full_tank, .what = "tanks 5 and 6 left, full"},
    {.token = token_tank_7_left, .value = full_tank, .what = "tank 7 left, full"},
    {.token = token_tank_2_right, .value = full_tank, .what = "tank 2 right, full"},
    {.token = token_tank_5_6_right, .value = full_tank, .what = "tanks 5 and 6 right, full"},
    {.token = token_tank_7_right, .value = full_tank, .what = "tank 7 right, full"},
    {.token = token_tank_3, .value = full_tank, .what = "tank 3, full"},

    // Gear down and locked, the parking brake set, the navigation lights on.
    {.token = token_gear_handle, .value = full_travel, .what = "gear handle down (16384)"},
    {.token = token_nose_leg, .value = full_travel, .what = "nose leg down and locked (16384)"},
    {.token = token_left_leg, .value = full_travel, .what = "left leg down and locked"},
    {.token = token_right_leg, .value = full_travel, .what = "right leg down and locked"},
    {.token = token_parking_brake, .value = parking_brake_set, .what = "parking brake set (32767)"},
    {.token = token_navigation_lights, .value = 1, .what = "navigation lights on"},
};

}  // namespace

// Gives the table itself and not what a store holds now, so later changes to the tokens do not
// show here.
std::span<const ParkedToken> parked_state() {
    return parked;
}

// Writes the tokens that have a row and clears no others, so the rest are 0 afterwards only if
// they were 0 before. It has to run before anything whose values should last, since it sets the
// listed tokens again whatever they held.
void set_parked_state(TokenStore& tokens) {
    for (const ParkedToken& row : parked) {
        // The setter decides how the number is kept. COM1's 0x2180 goes in as the integer 8576,
        // whose nibbles are the digits 2, 1, 8 and 0; the bits of a double would not show them.
        // The cast loses nothing, as a double holds any 32-bit integer exactly.
        if (row.code)
            tokens.set_unsigned(row.token, uint32_t(row.value));
        else
            tokens.set_double(row.token, row.value);
    }
}
