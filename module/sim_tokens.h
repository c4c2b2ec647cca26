// The simulator's token numbers that the gauges read and the simulator's
// side writes, each with the units or encoding the simulator keeps its value
// in. Header only, so that the tools outside the module read the same names.
#pragma once

#include <cstdint>

// Radios. Frequencies and codes are BCD, one digit a nibble (module/bcd.h).
inline constexpr uint32_t token_adf_khz = 16;          // BCD hundreds, tens, units of kHz
inline constexpr uint32_t token_adf_tenths = 18;       // tenths of kHz in the low byte, +256 from 1000 kHz
inline constexpr uint32_t token_com1_frequency = 23;   // BCD, 0xHHHH of 1HH.HH MHz
inline constexpr uint32_t token_nav1_frequency = 24;   // BCD, 0xHHHH of 1HH.HH MHz
inline constexpr uint32_t token_nav2_frequency = 27;   // BCD, 0xHHHH of 1HH.HH MHz
inline constexpr uint32_t token_transponder_code = 38;  // four BCD octal digits, 0x1200 for 1200
inline constexpr uint32_t token_adf_volume = 880;

// Navigation receivers and their needles.
inline constexpr uint32_t token_adf_bearing = 39;          // degrees from the nose
inline constexpr uint32_t token_nav1_deviation = 40;       // -127 to 127, full scale either side
inline constexpr uint32_t token_nav1_glide_slope = 41;     // 119 to -119, full scale either side
inline constexpr uint32_t token_nav1_signal = 43;          // non-zero: a station received
inline constexpr uint32_t token_nav1_glide_signal = 44;    // non-zero: a glide slope received
inline constexpr uint32_t token_nav1_course = 45;          // selected course, degrees
inline constexpr uint32_t token_nav1_flags = 46;
inline constexpr uint32_t token_nav2_deviation = 50;       // as NAV1's
inline constexpr uint32_t token_nav2_signal = 52;
inline constexpr uint32_t token_nav2_glide_signal = 53;
inline constexpr uint32_t token_nav2_course = 54;          // selected course, degrees
inline constexpr uint32_t token_nav2_bearing = 59;         // degrees, the station's
inline constexpr uint32_t token_nav1_bearing = 550;        // degrees, the station's
inline constexpr uint32_t token_nav2_glide_slope = 882;    // as NAV1's
inline constexpr uint32_t token_marker = 354;              // marker beacon received
inline constexpr uint32_t token_nav_gps = 848;             // navigation source: 0 NAV, 1 GPS

// Flight instruments.
inline constexpr uint32_t token_decision_lamp_inhibit = 60;  // exactly 1: the decision lamp dark
inline constexpr uint32_t token_indicated_airspeed = 61;   // knots
inline constexpr uint32_t token_mach = 64;                 // Mach × 20480
inline constexpr uint32_t token_vertical_speed = 65;       // metres per second × 256
inline constexpr uint32_t token_ball = 69;                 // -127 to 127, full deflection either side
inline constexpr uint32_t token_turn_rate = 70;            // degrees a second × 256
inline constexpr uint32_t token_altitude = 74;             // feet
inline constexpr uint32_t token_pressure_setting = 75;     // millibars
inline constexpr uint32_t token_pitch = 78;                // degrees, nose up
inline constexpr uint32_t token_bank = 80;                 // degrees, left wing down
inline constexpr uint32_t token_magnetic_heading = 81;     // degrees
inline constexpr uint32_t token_standby_heading = 83;      // degrees, the standby compass's
inline constexpr uint32_t token_gyro_heading = 84;         // degrees
inline constexpr uint32_t token_attitude_flag_condition = 279;
inline constexpr uint32_t token_attitude_flag_integer_condition = 288;
inline constexpr uint32_t token_load_factor = 351;         // g × 624
inline constexpr uint32_t token_time_of_day = 557;         // seconds since midnight
inline constexpr uint32_t token_elapsed_time = 604;        // seconds
inline constexpr uint32_t token_aircraft_symbol = 612;     // miniature-aircraft setting, -100 to 100
inline constexpr uint32_t token_radio_height = 614;        // metres, antenna above the ground
inline constexpr uint32_t token_decision_height = 615;     // metres
inline constexpr uint32_t token_decision_lamp = 616;
inline constexpr uint32_t token_turn_flag_condition = 755;  // gyro spin: 30 at full, the flag at 20 and below
inline constexpr uint32_t token_elevator = 782;            // radians
inline constexpr uint32_t token_selected_heading = 855;    // degrees, the heading bug

// Autopilot and flight director.
inline constexpr uint32_t token_autopilot = 103;           // engaged above 0
inline constexpr uint32_t token_altitude_hold = 108;       // non-zero: engaged
inline constexpr uint32_t token_director = 792;            // on above 0
inline constexpr uint32_t token_director_pitch = 793;      // degrees commanded
inline constexpr uint32_t token_director_bank = 794;       // degrees commanded

// Fuel: each tank's level, 0 to full_tank (module/sim_units.h).
inline constexpr uint32_t token_tank_1 = 289;              // both sides
inline constexpr uint32_t token_tank_2_left = 291;
inline constexpr uint32_t token_tank_5_6_left = 293;
inline constexpr uint32_t token_tank_7_left = 295;
inline constexpr uint32_t token_tank_2_right = 297;
inline constexpr uint32_t token_tank_5_6_right = 299;
inline constexpr uint32_t token_tank_7_right = 301;
inline constexpr uint32_t token_tank_3 = 383;

// Engines, engine 1 the left.
inline constexpr uint32_t token_left_oil_pressure = 418;   // pounds per square foot
inline constexpr uint32_t token_left_fuel_pressure = 425;  // pounds per square foot
inline constexpr uint32_t token_right_oil_pressure = 457;
inline constexpr uint32_t token_right_fuel_pressure = 464;
inline constexpr uint32_t token_left_throttle = 558;       // lever, 0 idle to 1 full
inline constexpr uint32_t token_left_exhaust = 567;        // degrees Rankine
inline constexpr uint32_t token_right_throttle = 568;
inline constexpr uint32_t token_right_exhaust = 577;
inline constexpr uint32_t token_left_n2 = 625;             // units of 80 rpm, or percent
inline constexpr uint32_t token_left_corrected_n1 = 626;
inline constexpr uint32_t token_right_n2 = 644;
inline constexpr uint32_t token_right_corrected_n1 = 645;
inline constexpr uint32_t token_left_engine_fire = 887;    // above 0 on fire
inline constexpr uint32_t token_right_engine_fire = 888;

// Lights, 0 off and 1 on.
inline constexpr uint32_t token_panel_lights = 10;
inline constexpr uint32_t token_landing_lights = 14;
inline constexpr uint32_t token_taxi_lights = 369;
inline constexpr uint32_t token_navigation_lights = 619;
inline constexpr uint32_t token_recognition_lights = 621;
inline constexpr uint32_t token_formation_lights = 622;

// Gear, brakes and surfaces.
inline constexpr uint32_t token_parking_brake = 323;       // 0 off to 32767 set
inline constexpr uint32_t token_speed_brake = 326;         // 0 in to 16384 out
inline constexpr uint32_t token_flaps = 330;               // 0 up to 16383 full
inline constexpr uint32_t token_gear_handle = 331;         // 0 up to 16384 down
inline constexpr uint32_t token_nose_leg = 332;            // 0 up to 16384 down and locked
inline constexpr uint32_t token_left_leg = 333;
inline constexpr uint32_t token_right_leg = 334;
inline constexpr uint32_t token_parachute = 866;           // 1 deployed
