// The units the simulator keeps its token values and key event values in,
// and the conversions to them that the gauges and the simulator's side
// share. Header only, so that the tools outside the module read the same
// numbers.
#pragma once

#include <cstdint>

// Heights: the international foot, as FlightGear's feet convert; and the
// simulator's own rounding of it, 3.28084 feet a metre, by which it steps its
// heights in feet (50 feet is 50 of these) and the gauges mark theirs.
inline constexpr double metres_per_foot = 0.3048;
inline constexpr double metres_per_rounded_foot = 1 / 3.28084;

// Token 65: metres per second × 256.
inline constexpr double vertical_speed_per_mps = 256;
// Token 70: degrees a second × 256.
inline constexpr double turn_rate_per_degps = 256;
// Token 64: Mach × 20480.
inline constexpr double mach_one = 20480;
// Token 351: g × 624.
inline constexpr double load_per_g = 624;

// Pressures, in pounds per square foot.
inline constexpr double psf_per_bar = 2087.91;
inline constexpr double psf_per_psi = 144;
// The altimeter setting, millibars.
inline constexpr double millibars_per_inhg = 33.8638866667;

// An engine's speed N2 counts units of 80 rpm.
inline constexpr double rpm_per_n2_unit = 80;

// A tank's level when full.
inline constexpr double full_tank = 8388608;
// Gear legs and handle down, speed brake out.
inline constexpr double full_travel = 16384;
// A throttle key event's value at full.
inline constexpr double throttle_full = 16384;
inline constexpr double full_flaps = 16383;
inline constexpr double parking_brake_set = 32767;

// Token 18 holds the ADF's tenths plus this from 1000 kHz up.
inline constexpr uint32_t adf_thousand_flag = 256;

// The radio altimeter's antenna stands this many metres above the ground on
// the wheels: token 614 reads it on the ground, the gauge's 0 feet.
inline constexpr double radio_antenna_height = 3.2;
