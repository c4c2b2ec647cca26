// The simulator's key event numbers that the gauges send and the simulator's
// side answers, each with what its 32-bit value carries (none: the value is
// 0 and ignored). Header only, so that the tools outside the module read the
// same names.
#pragma once

#include <cstdint>

// Radios: whole-MHz and channel steps wrap within the band.
inline constexpr uint32_t key_com1_mhz_down = 65636;
inline constexpr uint32_t key_com1_mhz_up = 65637;
inline constexpr uint32_t key_com1_channel_down = 65638;  // 25 kHz
inline constexpr uint32_t key_com1_channel_up = 65639;
inline constexpr uint32_t key_nav1_mhz_down = 65640;
inline constexpr uint32_t key_nav1_mhz_up = 65641;
inline constexpr uint32_t key_nav1_channel_down = 65642;  // 50 kHz
inline constexpr uint32_t key_nav1_channel_up = 65643;
inline constexpr uint32_t key_nav2_mhz_down = 65644;
inline constexpr uint32_t key_nav2_mhz_up = 65645;
inline constexpr uint32_t key_nav2_channel_down = 65646;  // 50 kHz
inline constexpr uint32_t key_nav2_channel_up = 65647;
inline constexpr uint32_t key_adf_khz_up = 66542;
inline constexpr uint32_t key_adf_khz_down = 66543;
inline constexpr uint32_t key_adf_tenths_down = 66461;  // 0.1 kHz
inline constexpr uint32_t key_adf_tenths_up = 66462;
inline constexpr uint32_t key_adf_set = 66122;          // value: BCD tenths of kHz, 0x4100 for 410.0
inline constexpr uint32_t key_transponder_thousands_up = 65651;
inline constexpr uint32_t key_transponder_hundreds_up = 65652;
inline constexpr uint32_t key_transponder_tens_up = 65653;
inline constexpr uint32_t key_transponder_units_up = 65654;
inline constexpr uint32_t key_transponder_thousands_down = 66455;
inline constexpr uint32_t key_transponder_hundreds_down = 66456;
inline constexpr uint32_t key_transponder_tens_down = 66457;
inline constexpr uint32_t key_transponder_units_down = 66458;
inline constexpr uint32_t key_nav_audio_off = 65832;
inline constexpr uint32_t key_nav_audio_on = 65837;
inline constexpr uint32_t key_adf_audio_off = 65836;
inline constexpr uint32_t key_adf_audio_on = 65841;

// Heading and course; value: degrees.
inline constexpr uint32_t key_heading_bug_set = 66042;
inline constexpr uint32_t key_gyro_set = 65568;
inline constexpr uint32_t key_vor1_course_set = 65716;
inline constexpr uint32_t key_vor2_course_set = 65717;

// Flight instruments' settings.
inline constexpr uint32_t key_pressure_setting_up = 65883;    // 1 millibar
inline constexpr uint32_t key_pressure_setting_down = 65884;
inline constexpr uint32_t key_aircraft_symbol_up = 66318;
inline constexpr uint32_t key_aircraft_symbol_down = 66319;
inline constexpr uint32_t key_decision_height_up = 66321;     // value 1: the fine step
inline constexpr uint32_t key_decision_height_down = 66322;

// Autopilot and flight director.
inline constexpr uint32_t key_autopilot_off = 65791;
inline constexpr uint32_t key_autopilot_on = 65792;
inline constexpr uint32_t key_director_switch = 66288;
inline constexpr uint32_t key_altitude_hold_on = 66103;
inline constexpr uint32_t key_altitude_hold_off = 66104;
inline constexpr uint32_t key_held_altitude_set = 66124;      // value: feet, signed
inline constexpr uint32_t key_approach_mode_on = 65806;
inline constexpr uint32_t key_heading_mode_on = 65807;
inline constexpr uint32_t key_runway_inverse_mode_on = 65810;
inline constexpr uint32_t key_runway_normal_mode_on = 65811;
inline constexpr uint32_t key_approach_mode_off = 65814;
inline constexpr uint32_t key_heading_mode_off = 65815;
inline constexpr uint32_t key_runway_inverse_mode_off = 65818;
inline constexpr uint32_t key_runway_normal_mode_off = 65819;
inline constexpr uint32_t key_nav_gps_switch = 66375;

// Engines; value: 0 idle to throttle_full (module/sim_units.h).
inline constexpr uint32_t key_throttle1_set = 65820;
inline constexpr uint32_t key_throttle2_set = 65821;

// Lights, each a toggle.
inline constexpr uint32_t key_panel_lights = 65750;
inline constexpr uint32_t key_landing_lights = 65751;
inline constexpr uint32_t key_taxi_lights = 66240;
inline constexpr uint32_t key_formation_lights = 66377;
inline constexpr uint32_t key_recognition_lights = 66378;
inline constexpr uint32_t key_navigation_lights = 66379;

// Gear and brakes, each a toggle.
inline constexpr uint32_t key_gear_toggle = 65570;
inline constexpr uint32_t key_parking_brake = 65752;
inline constexpr uint32_t key_parachute = 66390;

// Windows and views. The panel window ones carry the window's identifier
// (module/panel_window_names.h); the view ones carry 0, and a larger pan is
// the step event sent several times.
inline constexpr uint32_t key_panel_window_toggle = 66506;
inline constexpr uint32_t key_panel_window_open = 66507;
inline constexpr uint32_t key_panel_window_close = 66508;
inline constexpr uint32_t key_toggle_map = 66432;
inline constexpr uint32_t key_toggle_kneeboard = 65876;
inline constexpr uint32_t key_toggle_atc = 65564;
inline constexpr uint32_t key_view_pan_reset = 65875;
inline constexpr uint32_t key_view_pan_left = 65735;
inline constexpr uint32_t key_view_pan_right = 65734;
