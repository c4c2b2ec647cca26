#include "simulator/parked_state.h"

namespace {

// Heights in metres, as the tokens hold them.
constexpr double feet = 1 / 3.28084;
// Pressures in pounds per square foot.
constexpr double bar = 2087.91;
constexpr double full_tank = 8388608;
constexpr double leg_down = 16384;

// Temperatures in degrees Rankine.
constexpr double rankine(double celsius) {
    return (celsius + 273.15) * 1.8;
}

constexpr ParkedToken parked[] = {
    // Radios: on the airfield's frequencies, the radios' own switches off.
    {.token = 23, .value = 0x2180, .code = true,
     .what = "COM1 121.800 MHz (BCD, the leading 1 left out), the ground frequency"},
    {.token = 24, .value = 0x1090, .code = true, .what = "NAV1 110.90 MHz, runway 27's localizer"},
    {.token = 27, .value = 0x1360, .code = true, .what = "NAV2 113.60 MHz, a VOR"},
    {.token = 16, .value = 0x385, .code = true,
     .what = "ADF 385 kHz (BCD hundreds, tens, units), the outer marker's beacon"},
    {.token = 38, .value = 0x7000, .code = true, .what = "transponder code 7000, VFR in Europe"},
    {.token = 45, .value = 270, .what = "VOR1 course 270, the runway's"},
    {.token = 54, .value = 300, .what = "VOR2 course 300"},

    // Flight instruments: on the ground, standard pressure, heading 270.
    {.token = 74, .value = 300, .what = "altitude 300 feet, the airfield's elevation"},
    {.token = 75, .value = 1013, .what = "altimeter setting 1013 millibars, standard"},
    {.token = 84, .value = 270, .what = "gyro heading 270"},
    {.token = 81, .value = 270, .what = "magnetic heading 270"},
    {.token = 83, .value = 270, .what = "standby compass heading 270"},
    {.token = 855, .value = 270, .what = "selected heading 270"},
    {.token = 351, .value = 624, .what = "load factor 1 g (624 per g)"},
    {.token = 755, .value = 30, .what = "turn indicator powered (its flag shows at 20 and below)"},
    {.token = 614, .value = 3.2,
     .what = "radio height 3.2 metres, the antenna's height on the wheels: the dial reads 0 feet"},
    {.token = 615, .value = 200 * feet, .what = "decision height 200 feet (metres)"},
    {.token = 557, .value = 10 * 3600, .what = "time of day 10:00 (seconds)"},

    // Engines at idle: 4200 rpm (52.5 units of 80 rpm), fan speed 40 units,
    // exhaust 350 degrees Celsius, fuel pressure 1.5 bar, oil pressure 3 bar.
    {.token = 625, .value = 52.5, .what = "left engine speed N2, 4200 rpm"},
    {.token = 644, .value = 52.5, .what = "right engine speed N2, 4200 rpm"},
    {.token = 626, .value = 40, .what = "left engine corrected fan speed N1"},
    {.token = 645, .value = 40, .what = "right engine corrected fan speed N1"},
    {.token = 567, .value = rankine(350),
     .what = "left exhaust gas temperature, 350 degrees Celsius (Rankine)"},
    {.token = 577, .value = rankine(350),
     .what = "right exhaust gas temperature, 350 degrees Celsius"},
    {.token = 425, .value = 1.5 * bar,
     .what = "left fuel pressure, 1.5 bar (pounds per square foot)"},
    {.token = 464, .value = 1.5 * bar, .what = "right fuel pressure, 1.5 bar"},
    {.token = 418, .value = 3 * bar, .what = "left oil pressure, 3 bar"},
    {.token = 457, .value = 3 * bar, .what = "right oil pressure, 3 bar"},

    // Every tank full.
    {.token = 289, .value = full_tank, .what = "tank 1, full (8388608)"},
    {.token = 291, .value = full_tank, .what = "tank 2 left, full"},
    {.token = 293, .value = full_tank, .what = "tanks 5 and 6 left, full"},
    {.token = 295, .value = full_tank, .what = "tank 7 left, full"},
    {.token = 297, .value = full_tank, .what = "tank 2 right, full"},
    {.token = 299, .value = full_tank, .what = "tanks 5 and 6 right, full"},
    {.token = 301, .value = full_tank, .what = "tank 7 right, full"},
    {.token = 383, .value = full_tank, .what = "tank 3, full"},

    // Gear down and locked, the parking brake set, the navigation lights on.
    {.token = 331, .value = leg_down, .what = "gear handle down (16384)"},
    {.token = 332, .value = leg_down, .what = "nose leg down and locked (16384)"},
    {.token = 333, .value = leg_down, .what = "left leg down and locked"},
    {.token = 334, .value = leg_down, .what = "right leg down and locked"},
    {.token = 323, .value = 32767, .what = "parking brake set (32767)"},
    {.token = 619, .value = 1, .what = "navigation lights on"},
};

}  // namespace

std::span<const ParkedToken> parked_state() {
    return parked;
}

void set_parked_state(TokenStore& tokens) {
    for (const ParkedToken& row : parked) {
        if (row.code)
            tokens.set_unsigned(row.token, uint32_t(row.value));
        else
            tokens.set_double(row.token, row.value);
    }
}
