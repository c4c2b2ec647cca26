/*
 * Holds as constant tables what the simulator does with the module's key events, and converts
 * radio tokens between their stored digits and plain numbers. An event number leads through
 * find_key_reaction to a row whose kind says how to read its other fields; an event with no row
 * there may be in the second table, which gives a reason in place of a reaction. The converters
 * come in two pairs, band_khz with frequency_bcd and adf_tenths_of_khz with adf_tokens, so that a
 * frequency can be worked on in ordinary arithmetic and stored again. The functions keep no state
 * and can be called in any order.
 */
#include "simulator/key_reactions.h"

#include <algorithm>
#include <iterator>

#include "module/sim_key_events.h"
#include "module/sim_tokens.h"
#include "module/sim_units.h"

namespace {

// COM1 (token 23): the simulator tunes 118.000 to 136.975 MHz in 25 kHz
// channels; NAV1 (token 24) and NAV2 (token 27) 108.00 to 117.95 MHz in
// 50 kHz channels.
constexpr FrequencyBand com1 = {.token = token_com1_frequency, .lowest_mhz = 118,
.highest_mhz = 136,
                                .channel_khz = 25, .quarter_channels = true};
// The limits are whole MHz with the fraction left out, so 117 as the highest still covers 117.95,
// and a whole-MHz step up from there goes to 108.95. Multiples of 50 kHz fit in two decimals, so
// nothing is lost in storing them. quarter_channels has to stay false, or band_khz would add 5 kHz
// to a stored last digit of 2 or 7.
constexpr FrequencyBand nav1 = {.token = token_nav1_frequency, .lowest_mhz = 108,
.highest_mhz = 117,
                                .channel_khz = 50, .quarter_channels = false};
// The limits and channels equal NAV1's but the token differs, which is what lets the two receivers
// be tuned apart. A radio row points at its band and leaves its own token at 0, so a NAV2 row that
// pointed at nav1 would name the other receiver's token.
constexpr FrequencyBand nav2 = {.token = token_nav2_frequency, .lowest_mhz = 108,
.highest_mhz = 117,
                                .channel_khz = 50, .quarter_channels = false};

using enum ReactionKind;

// Heights in metres, as the tokens hold them.
constexpr double feet = metres_per_rounded_foot;

// Initializers must follow the order of KeyReaction's fields, and a field left out takes its
// default. The kind decides which fields count: band rows find their token through band, ADF rows
// name none because their kind implies tokens 16 and 18, and rows with a state are matched by its
// text, so the on and off rows must spell it alike. In a step row fine has the same sign as
// amount, as with -50 and -10 feet. For a throttle, a value of 8192 times 1/16384 gives 0.5. does
// must be filled in, since simulator_reference appends it to a string.
constexpr KeyReaction reactions[] = {
    // Radios. Frequencies and codes are BCD, one digit a nibble.
    {.event = key_com1_mhz_down, .name = "COM1 MHz down", .kind = mhz_step, .amount = -1,
     .band = &com1,
     .does = "token 23 (COM1, BCD 0x1845 = 118.45 MHz) down 1 MHz; 118 wraps to 136"},
    {.event = key_com1_mhz_up, .name = "COM1 MHz up", .kind = mhz_step, .amount = 1, .band = &com1,
     .does = "token 23 up 1 MHz; 136 wraps to 118"},
    {.event = key_com1_channel_down, .name = "COM1 25 kHz down", .kind = channel_step, .amount = -1,
     .band = &com1,
     .does = "token 23 down 25 kHz within the MHz (.000 wraps to .975; .025 is kept as .02)"},
    {.event = key_com1_channel_up, .name = "COM1 25 kHz up", .kind = channel_step, .amount = 1,
     .band = &com1,
     .does = "token 23 up 25 kHz within the MHz (.975 wraps to .000)"},
    {.event = key_nav1_mhz_down, .name = "NAV1 MHz down", .kind = mhz_step, .amount = -1,
     .band = &nav1,
     .does = "token 24 (NAV1, BCD 0x1235 = 112.35 MHz) down 1 MHz; 108 wraps to 117"},
    {.event = key_nav1_mhz_up, .name = "NAV1 MHz up", .kind = mhz_step, .amount = 1, .band = &nav1,
     .does = "token 24 up 1 MHz; 117 wraps to 108"},
    {.event = key_nav1_channel_down, .name = "NAV1 50 kHz down", .kind = channel_step, .amount = -1,
     .band = &nav1, .does = "token 24 down 50 kHz within the MHz (.00 wraps to .95)"},
    {.event = key_nav1_channel_up, .name = "NAV1 50 kHz up", .kind = channel_step, .amount = 1,
     .band = &nav1,
     .does = "token 24 up 50 kHz within the MHz (.95 wraps to .00)"},
    {.event = key_nav2_mhz_down, .name = "NAV2 MHz down", .kind = mhz_step, .amount = -1,
     .band = &nav2,
     .does = "token 27 (NAV2, BCD as NAV1) down 1 MHz; 108 wraps to 117"},
    {.event = key_nav2_mhz_up, .name = "NAV2 MHz up", .kind = mhz_step, .amount = 1, .band = &nav2,
     .does = "token 27 up 1 MHz; 117 wraps to 108"},
    {.event = key_nav2_channel_down, .name = "NAV2 50 kHz down", .kind = channel_step, .amount = -1,
     .band = &nav2, .does = "token 27 down 50 kHz within the MHz (.00 wraps to .95)"},
    {.event = key_nav2_channel_up, .name = "NAV2 50 kHz up", .kind = channel_step, .amount = 1,
     .band = &nav2,
     .does = "token 27 up 50 kHz within the MHz (.95 wraps to .00)"},
    {.event = key_adf_khz_down, .name = "ADF 1 kHz down", .kind = adf_khz_step, .amount = -1,
     .does = "tokens 16 and 18 (ADF: BCD hundreds, tens, units of kHz; tenths, +256 from "
             "1000 kHz) down 1 kHz; 100 wraps to 1799"},
    {.event = key_adf_khz_up, .name = "ADF 1 kHz up", .kind = adf_khz_step, .amount = 1,
     .does = "tokens 16 and 18 up 1 kHz; 1799 wraps to 100"},
    {.event = key_adf_tenths_down, .name = "ADF 0.1 kHz down", .kind = adf_tenths_step,
     .amount = -1,
     .does = "token 18 down 0.1 kHz within the kHz (.0 wraps to .9)"},
    {.event = key_adf_tenths_up, .name = "ADF 0.1 kHz up", .kind = adf_tenths_step, .amount = 1,
     .does = "token 18 up 0.1 kHz within the kHz (.9 wraps to .0)"},
    {.event = key_adf_set, .name = "ADF set", .kind = adf_set,
     .does = "tokens 16 and 18 := the value, BCD tenths of kHz (0x4100 is 410.0 kHz)"},
    {.event = key_transponder_thousands_down, .name = "IFF thousands down",
     .kind = octal_digit_step, .token = token_transponder_code,
     .amount = -1, .place = 3,
     .does = "token 38 (code, four BCD octal digits, 0x1200 = 1200) thousands digit down, "
             "0 wraps to 7"},
    {.event = key_transponder_thousands_up, .name = "IFF thousands up", .kind = octal_digit_step,
     .token = token_transponder_code,
     .amount = 1, .place = 3, .does = "token 38 thousands digit up, 7 wraps to 0"},
    {.event = key_transponder_hundreds_down, .name = "IFF hundreds down", .kind = octal_digit_step,
     .token = token_transponder_code,
     .amount = -1, .place = 2, .does = "token 38 hundreds digit down, 0 wraps to 7"},
    {.event = key_transponder_hundreds_up, .name = "IFF hundreds up", .kind = octal_digit_step,
     .token = token_transponder_code,
     .amount = 1, .place = 2, .does = "token 38 hundreds digit up, 7 wraps to 0"},
    {.event = key_transponder_tens_down, .name = "IFF tens down", .kind = octal_digit_step,
     .token = token_transponder_code,
     .amount = -1, .place = 1, .does = "token 38 tens digit down, 0 wraps to 7"},
    {.event = key_transponder_tens_up, .name = "IFF tens up", .kind = octal_digit_step,
     .token = token_transponder_code, .amount = 1,
     .place = 1, .does = "token 38 tens digit up, 7 wraps to 0"},
    {.event = key_transponder_units_down, .name = "IFF units down", .kind = octal_digit_step,
     .token = token_transponder_code,
     .amount = -1, .place = 0, .does = "token 38 units digit down, 0 wraps to 7"},
    {.event = key_transponder_units_up, .name = "IFF units up", .kind = octal_digit_step,
     .token = token_transponder_code, .amount = 1,
     .place = 0, .does = "token 38 units digit up, 7 wraps to 0"},
    {.event = key_nav_audio_off, .name = "NAV audio off", .kind = set_constant,
     .state = "NAV audio",
     .amount = 0, .does = "the NAV receivers' audio off"},
    {.event = key_nav_audio_on, .name = "NAV audio on", .kind = set_constant, .state = "NAV audio",
     .amount = 1, .does = "the NAV receivers' audio on"},
    {.event = key_adf_audio_off, .name = "ADF audio off", .kind = set_constant,
     .state = "ADF audio",
     .amount = 0, .does = "the ADF audio off"},
    {.event = key_adf_audio_on, .name = "ADF audio on", .kind = set_constant, .state = "ADF audio",
     .amount = 1, .does = "the ADF audio on"},

    // Heading and course, in degrees.
    {.event = key_heading_bug_set, .name = "heading bug set", .kind = set_degrees,
     .token = token_selected_heading,
     .does = "token 855 (selected heading) := the value in degrees, 0 to 359"},
    {.event = key_gyro_set, .name = "gyro set", .kind = set_degrees, .token = token_gyro_heading,
     .does = "token 84 (gyro heading) := the value in degrees, 0 to 359: the gyro set or "
             "slewed to it"},
    {.event = key_vor1_course_set, .name = "VOR1 course set", .kind = set_degrees,
     .token = token_nav1_course,
     .does = "token 45 (NAV1 selected course) := the value in degrees, 0 to 359"},
    {.event = key_vor2_course_set, .name = "VOR2 course set", .kind = set_degrees,
     .token = token_nav2_course,
     .does = "token 54 (NAV2 selected course) := the value in degrees, 0 to 359"},

    // Flight instruments' settings.
    {.event = key_pressure_setting_down, .name = "altimeter setting down", .kind = step,
     .token = token_pressure_setting, .amount = -1,
     .low = 948, .high = 1084,
     .does = "token 75 (pressure setting, millibars) down 1, not below 948 (28 inHg)"},
    {.event = key_pressure_setting_up, .name = "altimeter setting up", .kind = step,
     .token = token_pressure_setting, .amount = 1,
     .low = 948, .high = 1084,
     .does = "token 75 up 1 millibar, not above 1084 (32 inHg)"},
    {.event = key_decision_height_down, .name = "decision height down", .kind = step,
     .token = token_decision_height,
     .amount = -50 * feet, .fine = -10 * feet, .low = 0, .high = 2500 * feet,
     .does = "token 615 (decision height, metres) down 50 feet, 10 feet with the value 1; "
             "not below 0"},
    {.event = key_decision_height_up, .name = "decision height up", .kind = step,
     .token = token_decision_height,
     .amount = 50 * feet, .fine = 10 * feet, .low = 0, .high = 2500 * feet,
     .does = "token 615 up 50 feet, 10 feet with the value 1; not above 2500 feet"},
    {.event = key_aircraft_symbol_down, .name = "miniature aircraft down", .kind = step,
     .token = token_aircraft_symbol,
     .amount = -5, .low = -100, .high = 100,
     .does = "token 612 (miniature-aircraft setting, -100 to 100) down 5"},
    {.event = key_aircraft_symbol_up, .name = "miniature aircraft up", .kind = step,
     .token = token_aircraft_symbol, .amount = 5,
     .low = -100, .high = 100, .does = "token 612 up 5"},

    // Autopilot and flight director.
    {.event = key_autopilot_on, .name = "autopilot on", .kind = set_constant,
     .token = token_autopilot, .amount = 1,
     .does = "token 103 (autopilot engaged, above 0) := 1"},
    {.event = key_autopilot_off, .name = "autopilot off", .kind = set_constant,
     .token = token_autopilot, .amount = 0,
     .does = "token 103 := 0"},
    {.event = key_director_switch, .name = "flight director switch", .kind = toggle,
     .token = token_director,
     .amount = 1, .does = "token 792 (director, above 0 on) between 0 and 1"},
    {.event = key_altitude_hold_on, .name = "altitude hold on", .kind = set_constant,
     .token = token_altitude_hold,
     .amount = 1, .does = "token 108 (altitude hold, non-zero engaged) := 1"},
    {.event = key_altitude_hold_off, .name = "altitude hold off", .kind = set_constant,
     .token = token_altitude_hold,
     .amount = 0, .does = "token 108 := 0"},
    {.event = key_held_altitude_set, .name = "held altitude set", .kind = set_scaled,
     .state = "held altitude, feet", .amount = 1, .low = -100000, .high = 100000,
     .does = "the altitude held := the value, feet"},
    {.event = key_heading_mode_on, .name = "heading mode on", .kind = set_constant,
     .state = "heading mode",
     .amount = 1, .does = "the director's heading mode on"},
    {.event = key_heading_mode_off, .name = "heading mode off", .kind = set_constant,
     .state = "heading mode",
     .amount = 0, .does = "the director's heading mode off"},
    {.event = key_runway_inverse_mode_on, .name = "runway inverse mode on", .kind = set_constant,
     .state = "runway inverse mode", .amount = 1,
     .does = "the director's runway (inverse, back course) mode on"},
    {.event = key_runway_inverse_mode_off, .name = "runway inverse mode off", .kind = set_constant,
     .state = "runway inverse mode", .amount = 0,
     .does = "the director's runway (inverse) mode off"},
    {.event = key_runway_normal_mode_on, .name = "runway normal mode on", .kind = set_constant,
     .state = "runway normal mode", .amount = 1,
     .does = "the director's runway (normal) mode on"},
    {.event = key_runway_normal_mode_off, .name = "runway normal mode off", .kind = set_constant,
     .state = "runway normal mode", .amount = 0,
     .does = "the director's runway (normal) mode off"},
    {.event = key_approach_mode_on, .name = "approach mode on", .kind = set_constant,
     .state = "approach mode",
     .amount = 1, .does = "the director's approach mode on"},
    {.event = key_approach_mode_off, .name = "approach mode off", .kind = set_constant,
     .state = "approach mode", .amount = 0, .does = "the director's approach mode off"},
    {.event = key_nav_gps_switch, .name = "NAV-GPS switch", .kind = toggle, .token = token_nav_gps,
     .amount = 1,
     .does = "token 848 (navigation source, 0 NAV, 1 GPS) between 0 and 1"},

    // Engines.
    {.event = key_throttle1_set, .name = "throttle 1 set", .kind = set_scaled,
     .token = token_left_throttle,
     .amount = 1.0 / throttle_full, .low = 0, .high = 1,
     .does = "token 558 (left lever, 0 idle to 1 full) := the value / 16384 (0 to 16384)"},
    {.event = key_throttle2_set, .name = "throttle 2 set", .kind = set_scaled,
     .token = token_right_throttle,
     .amount = 1.0 / throttle_full, .low = 0, .high = 1,
     .does = "token 568 (right lever) := the value / 16384"},

    // Lights, 0 off and 1 on.
    {.event = key_landing_lights, .name = "landing lights", .kind = toggle,
     .token = token_landing_lights, .amount = 1,
     .does = "token 14 (landing lights) between 0 and 1"},
    {.event = key_taxi_lights, .name = "taxi lights", .kind = toggle, .token = token_taxi_lights,
     .amount = 1,
     .does = "token 369 (taxi lights) between 0 and 1"},
    {.event = key_navigation_lights, .name = "navigation lights", .kind = toggle,
     .token = token_navigation_lights, .amount = 1,
     .does = "token 619 (navigation lights) between 0 and 1"},
    {.event = key_panel_lights, .name = "panel lights", .kind = toggle, .token = token_panel_lights,
     .amount = 1,
     .does = "token 10 (panel lights) between 0 and 1"},
    {.event = key_recognition_lights, .name = "recognition lights", .kind = toggle,
     .token = token_recognition_lights, .amount = 1,
     .does = "token 621 (recognition lights) between 0 and 1"},
    {.event = key_formation_lights, .name = "formation lights", .kind = toggle,
     .token = token_formation_lights, .amount = 1,
     .does = "token 622 (formation lights) between 0 and 1"},

    // Gear and brakes.
    {.event = key_gear_toggle, .name = "gear lever", .kind = toggle, .token = token_gear_handle,
     .amount = full_travel,
     .does = "token 331 (gear handle, 0 up to 16384 down) to its other end; the legs "
             "(tokens 332 to 334) are not moved"},
    {.event = key_parking_brake, .name = "parking brake", .kind = toggle,
     .token = token_parking_brake, .amount = parking_brake_set,
     .does = "token 323 (parking brake, 0 off to 32767 set) to its other end"},
    {.event = key_parachute, .name = "braking parachute", .kind = toggle, .token = token_parachute,
     .amount = 1,
     .does = "token 866 (braking parachute, 1 deployed) between 0 and 1"},

    // Panel windows, the value being the window's id.
    {.event = key_panel_window_toggle, .name = "panel window toggle", .kind = window_toggle,
     .does = "the panel window of the value's id opened when closed, else closed"},
    {.event = key_panel_window_open, .name = "panel window open", .kind = window_open,
     .does = "the panel window of the value's id opened"},
    {.event = key_panel_window_close, .name = "panel window close", .kind = window_close,
     .does = "the panel window of the value's id closed"},
};

// Each why is the rest of a sentence: simulator_reference puts "The simulator" before it and a
// full stop after it, so a new reason starts with a verb in lower case and ends without
// punctuation. An event belongs here or in reactions, not in both, because neither lookup checks
// the other table.
constexpr UnmodelledKeyEvent unmodelled[] = {
    {.event = key_toggle_map, .name = "map window",
     .why = "opens its own map window, which no gauge reads"},
    {.event = key_toggle_kneeboard, .name = "kneeboard",
     .why = "opens its own kneeboard window, which no gauge reads"},
    {.event = key_toggle_atc, .name = "ATC window",
     .why = "opens its own ATC window, which no gauge reads"},
    {.event = key_view_pan_reset, .name = "view pan reset",
     .why = "turns the pilot's view, which no gauge reads"},
    {.event = key_view_pan_left, .name = "view pan left",
     .why = "turns the pilot's view, which no gauge reads"},
    {.event = key_view_pan_right, .name = "view pan right",
     .why = "turns the pilot's view, which no gauge reads"},
};

}  // namespace

// The span views the table itself, which has static storage, so pointers to its rows stay valid
// for the whole run. The rows come as they are written, grouped by control; a caller that needs
// them in event order sorts for itself, as by_event does.
std::span<const KeyReaction> key_reactions() {
    return reactions;
}

// These rows do not appear in key_reactions(), so a caller that wants both kinds of event must go
// through both spans, as simulator_reference does.
std::span<const UnmodelledKeyEvent> unmodelled_key_events() {
    return unmodelled;
}

// Null means that there is no reaction to the event, not that the event is unknown: the map
// window's event has its row in the other table. The caller must test for null before reading the
// row, and must not delete it, since it belongs to the constant table.
const KeyReaction* find_key_reaction(uint32_t event) {
    // The projection makes the search compare event numbers alone, from the first row down.
    // Nothing keeps the table in event order, so a binary search could miss rows. If two rows had
    // the same event, the later one would never be returned.
    auto row = std::ranges::find(reactions, event, &KeyReaction::event);
    // A failed search gives the position one past the last row, which must not be read, so it is
    // turned into null. The iterator of a built-in array is already a pointer, so a row that was
    // found can be returned as it is.
    return row == std::end(reactions) ? nullptr : row;
}

// Works as find_key_reaction does, on the other table. An event is in neither table only when both
// lookups return null.
const UnmodelledKeyEvent* find_unmodelled_key_event(uint32_t event) {
    auto row = std::ranges::find(unmodelled, event, &UnmodelledKeyEvent::event);
    return row == std::end(unmodelled) ? nullptr : row;
}

// The two low digits are hundredths of a MHz; the quarter channels' last
// digit 2 or 7 stands for 25 or 75 kHz.
uint32_t band_khz(const FrequencyBand& band, uint32_t bcd) {
    // The MHz digits sit in the second byte without their leading 1, so 100 is added back: 0x1845
    // gives 0x18, decoded as 18, and so 118 MHz. The shift binds tighter than the mask, so bits
    // above the fourth digit are ignored.
    uint32_t mhz = 100 + decode_bcd(bcd >> 8 & 0xFF);
    // The byte has to be decoded, not used as it is: 0x45 means 45 hundredths, while the plain
    // byte would count as 69.
    uint32_t hundredths = decode_bcd(bcd & 0xFF);
    uint32_t last = hundredths % 10;
    // Channels 25 kHz apart end in 0, 2, 5 or 7 when cut to two decimals, and only 2 and 7 have
    // lost something: .02 stands for .025 and .97 for .975, while .05 is exactly .050. On a band
    // without quarter channels a last digit of 2 is plain 20 kHz.
    uint32_t half = band.quarter_channels && (last == 2 || last == 7) ? 5 : 0;
    // For 0x1802 on COM1 this is 118000 + 20 + 5 = 118025, and for 0x1235 on NAV1 it is 112000 +
    // 350 + 0 = 112350. Whole kHz keep the channels exact, with no floating-point rounding.
    return 1000 * mhz + 10 * hundredths + half;
}

// Undoes band_khz for a frequency on one of the band's channels, and needs no band for it, since
// the 5 kHz it drops is what band_khz restores from the last digit. khz must lie between 100000
// and 199999: below that the unsigned subtraction wraps round to a huge number, and above it the
// MHz part no longer fits two digits.
uint32_t frequency_bcd(uint32_t khz) {
    uint32_t mhz = khz / 1000 - 100;
    // The remainder is taken first: 118025 % 1000 is 25, and 25 / 10 is 2, so .025 is stored as
    // .02. The division must cut off and not round, because .03 would end in a digit that band_khz
    // does not take for a quarter channel.
    uint32_t hundredths = khz % 1000 / 10;
    // The two parts are encoded apart, each below 100 so that it fills one byte, and then joined:
    // 18 and 2 become 0x18 and 0x02, and together 0x1802.
    return encode_bcd(mhz) << 8 | encode_bcd(hundredths);
}

// Both tokens are needed because the second holds the thousand as well as the tenths. 0x410 with 5
// gives 10 * 410 + 5 = 4105, and 0x799 with 256 + 9 gives 10 * 1799 + 9 = 17999. A single number
// lets a step or a wrap be done without handling digits and flag apart.
uint32_t adf_tenths_of_khz(uint32_t khz_token, uint32_t tenths_token) {
    // This is a comparison and not a bit test: a value from the flag upward counts as one thousand
    // and no more, which is enough for a range that ends below 2000 kHz.
    uint32_t thousands = tenths_token >= adf_thousand_flag ? 1000 : 0;
    // A low byte above 9 is no valid tenth and is held at 9; otherwise a 12 would carry into the
    // kHz and turn 410 into 411.2.
    uint32_t tenths = std::min(tenths_token & 0xFFu, 9u);
    // The mask keeps three digits, so higher bits in token 16 are ignored and the thousand comes
    // from the flag alone.
    return 10 * (thousands + decode_bcd(khz_token & 0xFFF)) + tenths;
}

// Undoes adf_tenths_of_khz: 4105 gives 0x410 and 5, and 17990 gives 0x799 and 256. The argument
// must stay below 20000, as the flag stands for a single thousand; 20000 itself would read back as
// 1000 kHz. Wrapping is left to the caller. Both tokens have to be stored, or a step from 999 to
// 1000 kHz would pair new digits with the old flag.
AdfTokens adf_tokens(uint32_t tenths_of_khz) {
    uint32_t khz = tenths_of_khz / 10;
    // The remainder drops the thousand, which the flag in the other field carries. 1000 kHz
    // therefore has the digits 000, and only the flag tells it from 0 kHz.
    return {.khz = encode_bcd(khz % 1000),
            .tenths = tenths_of_khz % 10 + (khz >= 1000 ? adf_thousand_flag : 0)};
}
