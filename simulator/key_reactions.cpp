/*
 * Lists the key events the simulator's side answers and what each does to a token or a named
 * state, and converts the radio tokens between their BCD codes and plain numbers. Two constant
 * tables carry the data: one row for each event with a reaction, and one for each event known to
 * change nothing a gauge reads. The lookups search a table by event number and give a pointer to
 * its row, or null. The conversions work in pairs, so that a frequency can be decoded, stepped as
 * an ordinary integer and encoded again. Nothing here writes a token or keeps changing state; the
 * rows only describe the change.
 */
#include "simulator/key_reactions.h"

#include <algorithm>
#include <iterator>

namespace {

// COM1 (token 23): the simulator tunes 118.000 to 136.975 MHz in 25 kHz
// channels; NAV1 (token 24) and NAV2 (token 27) 108.00 to 117.95 MHz in
// 50 kHz channels.
constexpr FrequencyBand com1 = {.token = 23, .lowest_mhz = 118, .highest_mhz = 136,
                                .channel_khz = 25, .quarter_channels = true};
// The limits are whole MHz, so 117 is the last MHz and 117.95 is reached by the 50 kHz channels
// within it. Without quarter channels a last digit of 2 or 7 is read as it stands: band_khz makes
// 112320 of 0x1232 here, where the COM1 band would give 112325.
constexpr FrequencyBand nav1 = {.token = 24, .lowest_mhz = 108, .highest_mhz = 117,
                                .channel_khz = 50, .quarter_channels = false};
// NAV2 has the same limits as NAV1 but needs its own band, because the radio rows name no token
// themselves: the band they point to carries it.
constexpr FrequencyBand nav2 = {.token = 27, .lowest_mhz = 108, .highest_mhz = 117,
                                .channel_khz = 50, .quarter_channels = false};

using enum ReactionKind;

// Heights in metres, as the tokens hold them.
constexpr double feet = 1 / 3.28084;

// The kind decides which of the other fields a row needs, and fields left out keep their defaults.
// Designated initialisers must follow the order in which KeyReaction declares its members. A row
// acts on a token, on the token of its band, or on a named state where no token is given; the on
// and off rows of one state must spell its name alike. Amounts are in the token's own unit: 50 *
// feet is 15.24 m, and 1.0 / 16384 turns a lever value of 8192 into 0.5. The text in `does`
// repeats these numbers, so change both together.
constexpr KeyReaction reactions[] = {
    // Radios. Frequencies and codes are BCD, one digit a nibble.
    {.event = 65636, .name = "COM1 MHz down", .kind = mhz_step, .amount = -1, .band = &com1,
     .does = "token 23 (COM1, BCD 0x1845 = 118.45 MHz) down 1 MHz; 118 wraps to 136"},
    {.event = 65637, .name = "COM1 MHz up", .kind = mhz_step, .amount = 1, .band = &com1,
     .does = "token 23 up 1 MHz; 136 wraps to 118"},
    {.event = 65638, .name = "COM1 25 kHz down", .kind = channel_step, .amount = -1,
     .band = &com1,
     .does = "token 23 down 25 kHz within the MHz (.000 wraps to .975; .025 is kept as .02)"},
    {.event = 65639, .name = "COM1 25 kHz up", .kind = channel_step, .amount = 1, .band = &com1,
     .does = "token 23 up 25 kHz within the MHz (.975 wraps to .000)"},
    {.event = 65640, .name = "NAV1 MHz down", .kind = mhz_step, .amount = -1, .band = &nav1,
     .does = "token 24 (NAV1, BCD 0x1235 = 112.35 MHz) down 1 MHz; 108 wraps to 117"},
    {.event = 65641, .name = "NAV1 MHz up", .kind = mhz_step, .amount = 1, .band = &nav1,
     .does = "token 24 up 1 MHz; 117 wraps to 108"},
    {.event = 65642, .name = "NAV1 50 kHz down", .kind = channel_step, .amount = -1,
     .band = &nav1, .does = "token 24 down 50 kHz within the MHz (.00 wraps to .95)"},
    {.event = 65643, .name = "NAV1 50 kHz up", .kind = channel_step, .amount = 1, .band = &nav1,
     .does = "token 24 up 50 kHz within the MHz (.95 wraps to .00)"},
    {.event = 65644, .name = "NAV2 MHz down", .kind = mhz_step, .amount = -1, .band = &nav2,
     .does = "token 27 (NAV2, BCD as NAV1) down 1 MHz; 108 wraps to 117"},
    {.event = 65645, .name = "NAV2 MHz up", .kind = mhz_step, .amount = 1, .band = &nav2,
     .does = "token 27 up 1 MHz; 117 wraps to 108"},
    {.event = 65646, .name = "NAV2 50 kHz down", .kind = channel_step, .amount = -1,
     .band = &nav2, .does = "token 27 down 50 kHz within the MHz (.00 wraps to .95)"},
    {.event = 65647, .name = "NAV2 50 kHz up", .kind = channel_step, .amount = 1, .band = &nav2,
     .does = "token 27 up 50 kHz within the MHz (.95 wraps to .00)"},
    {.event = 66543, .name = "ADF 1 kHz down", .kind = adf_khz_step, .amount = -1,
     .does = "tokens 16 and 18 (ADF: BCD hundreds, tens, units of kHz; tenths, +256 from "
             "1000 kHz) down 1 kHz; 100 wraps to 1799"},
    {.event = 66542, .name = "ADF 1 kHz up", .kind = adf_khz_step, .amount = 1,
     .does = "tokens 16 and 18 up 1 kHz; 1799 wraps to 100"},
    {.event = 66461, .name = "ADF 0.1 kHz down", .kind = adf_tenths_step, .amount = -1,
     .does = "token 18 down 0.1 kHz within the kHz (.0 wraps to .9)"},
    {.event = 66462, .name = "ADF 0.1 kHz up", .kind = adf_tenths_step, .amount = 1,
     .does = "token 18 up 0.1 kHz within the kHz (.9 wraps to .0)"},
    {.event = 66122, .name = "ADF set", .kind = adf_set,
     .does = "tokens 16 and 18 := the value, BCD tenths of kHz (0x4100 is 410.0 kHz)"},
    {.event = 66455, .name = "IFF thousands down", .kind = octal_digit_step, .token = 38,
     .amount = -1, .place = 3,
     .does = "token 38 (code, four BCD octal digits, 0x1200 = 1200) thousands digit down, "
             "0 wraps to 7"},
    {.event = 65651, .name = "IFF thousands up", .kind = octal_digit_step, .token = 38,
     .amount = 1, .place = 3, .does = "token 38 thousands digit up, 7 wraps to 0"},
    {.event = 66456, .name = "IFF hundreds down", .kind = octal_digit_step, .token = 38,
     .amount = -1, .place = 2, .does = "token 38 hundreds digit down, 0 wraps to 7"},
    {.event = 65652, .name = "IFF hundreds up", .kind = octal_digit_step, .token = 38,
     .amount = 1, .place = 2, .does = "token 38 hundreds digit up, 7 wraps to 0"},
    {.event = 66457, .name = "IFF tens down", .kind = octal_digit_step, .token = 38,
     .amount = -1, .place = 1, .does = "token 38 tens digit down, 0 wraps to 7"},
    {.event = 65653, .name = "IFF tens up", .kind = octal_digit_step, .token = 38, .amount = 1,
     .place = 1, .does = "token 38 tens digit up, 7 wraps to 0"},
    {.event = 66458, .name = "IFF units down", .kind = octal_digit_step, .token = 38,
     .amount = -1, .place = 0, .does = "token 38 units digit down, 0 wraps to 7"},
    {.event = 65654, .name = "IFF units up", .kind = octal_digit_step, .token = 38, .amount = 1,
     .place = 0, .does = "token 38 units digit up, 7 wraps to 0"},
    {.event = 65832, .name = "NAV audio off", .kind = set_constant, .state = "NAV audio",
     .amount = 0, .does = "the NAV receivers' audio off"},
    {.event = 65837, .name = "NAV audio on", .kind = set_constant, .state = "NAV audio",
     .amount = 1, .does = "the NAV receivers' audio on"},
    {.event = 65836, .name = "ADF audio off", .kind = set_constant, .state = "ADF audio",
     .amount = 0, .does = "the ADF audio off"},
    {.event = 65841, .name = "ADF audio on", .kind = set_constant, .state = "ADF audio",
     .amount = 1, .does = "the ADF audio on"},

    // Heading and course, in degrees.
    {.event = 66042, .name = "heading bug set", .kind = set_degrees, .token = 855,
     .does = "token 855 (selected heading) := the value in degrees, 0 to 359"},
    {.event = 65568, .name = "gyro set", .kind = set_degrees, .token = 84,
     .does = "token 84 (gyro heading) := the value in degrees, 0 to 359: the gyro set or "
             "slewed to it"},
    {.event = 65716, .name = "VOR1 course set", .kind = set_degrees, .token = 45,
     .does = "token 45 (NAV1 selected course) := the value in degrees, 0 to 359"},
    {.event = 65717, .name = "VOR2 course set", .kind = set_degrees, .token = 54,
     .does = "token 54 (NAV2 selected course) := the value in degrees, 0 to 359"},

    // Flight instruments' settings.
    {.event = 65884, .name = "altimeter setting down", .kind = step, .token = 75, .amount = -1,
     .low = 948, .high = 1084,
     .does = "token 75 (pressure setting, millibars) down 1, not below 948 (28 inHg)"},
    {.event = 65883, .name = "altimeter setting up", .kind = step, .token = 75, .amount = 1,
     .low = 948, .high = 1084,
     .does = "token 75 up 1 millibar, not above 1084 (32 inHg)"},
    {.event = 66322, .name = "decision height down", .kind = step, .token = 615,
     .amount = -50 * feet, .fine = -10 * feet, .low = 0, .high = 2500 * feet,
     .does = "token 615 (decision height, metres) down 50 feet, 10 feet with the value 1; "
             "not below 0"},
    {.event = 66321, .name = "decision height up", .kind = step, .token = 615,
     .amount = 50 * feet, .fine = 10 * feet, .low = 0, .high = 2500 * feet,
     .does = "token 615 up 50 feet, 10 feet with the value 1; not above 2500 feet"},
    {.event = 66319, .name = "miniature aircraft down", .kind = step, .token = 612,
     .amount = -5, .low = -100, .high = 100,
     .does = "token 612 (miniature-aircraft setting, -100 to 100) down 5"},
    {.event = 66318, .name = "miniature aircraft up", .kind = step, .token = 612, .amount = 5,
     .low = -100, .high = 100, .does = "token 612 up 5"},

    // Autopilot and flight director.
    {.event = 65792, .name = "autopilot on", .kind = set_constant, .token = 103, .amount = 1,
     .does = "token 103 (autopilot engaged, above 0) := 1"},
    {.event = 65791, .name = "autopilot off", .kind = set_constant, .token = 103, .amount = 0,
     .does = "token 103 := 0"},
    {.event = 66288, .name = "flight director switch", .kind = toggle, .token = 792,
     .amount = 1, .does = "token 792 (director, above 0 on) between 0 and 1"},
    {.event = 66103, .name = "altitude hold on", .kind = set_constant, .token = 108,
     .amount = 1, .does = "token 108 (altitude hold, non-zero engaged) := 1"},
    {.event = 66104, .name = "altitude hold off", .kind = set_constant, .token = 108,
     .amount = 0, .does = "token 108 := 0"},
    {.event = 66124, .name = "held altitude set", .kind = set_scaled,
     .state = "held altitude, feet", .amount = 1, .low = -100000, .high = 100000,
     .does = "the altitude held := the value, feet"},
    {.event = 65807, .name = "heading mode on", .kind = set_constant, .state = "heading mode",
     .amount = 1, .does = "the director's heading mode on"},
    {.event = 65815, .name = "heading mode off", .kind = set_constant, .state = "heading mode",
     .amount = 0, .does = "the director's heading mode off"},
    {.event = 65810, .name = "runway inverse mode on", .kind = set_constant,
     .state = "runway inverse mode", .amount = 1,
     .does = "the director's runway (inverse, back course) mode on"},
    {.event = 65818, .name = "runway inverse mode off", .kind = set_constant,
     .state = "runway inverse mode", .amount = 0,
     .does = "the director's runway (inverse) mode off"},
    {.event = 65811, .name = "runway normal mode on", .kind = set_constant,
     .state = "runway normal mode", .amount = 1,
     .does = "the director's runway (normal) mode on"},
    {.event = 65819, .name = "runway normal mode off", .kind = set_constant,
     .state = "runway normal mode", .amount = 0,
     .does = "the director's runway (normal) mode off"},
    {.event = 65806, .name = "approach mode on", .kind = set_constant, .state = "approach mode",
     .amount = 1, .does = "the director's approach mode on"},
    {.event = 65814, .name = "approach mode off", .kind = set_constant,
     .state = "approach mode", .amount = 0, .does = "the director's approach mode off"},
    {.event = 66375, .name = "NAV-GPS switch", .kind = toggle, .token = 848, .amount = 1,
     .does = "token 848 (navigation source, 0 NAV, 1 GPS) between 0 and 1"},

    // Engines.
    {.event = 65820, .name = "throttle 1 set", .kind = set_scaled, .token = 558,
     .amount = 1.0 / 16384, .low = 0, .high = 1,
     .does = "token 558 (left lever, 0 idle to 1 full) := the value / 16384 (0 to 16384)"},
    {.event = 65821, .name = "throttle 2 set", .kind = set_scaled, .token = 568,
     .amount = 1.0 / 16384, .low = 0, .high = 1,
     .does = "token 568 (right lever) := the value / 16384"},

    // Lights, 0 off and 1 on.
    {.event = 65751, .name = "landing lights", .kind = toggle, .token = 14, .amount = 1,
     .does = "token 14 (landing lights) between 0 and 1"},
    {.event = 66240, .name = "taxi lights", .kind = toggle, .token = 369, .amount = 1,
     .does = "token 369 (taxi lights) between 0 and 1"},
    {.event = 66379, .name = "navigation lights", .kind = toggle, .token = 619, .amount = 1,
     .does = "token 619 (navigation lights) between 0 and 1"},
    {.event = 65750, .name = "panel lights", .kind = toggle, .token = 10, .amount = 1,
     .does = "token 10 (panel lights) between 0 and 1"},
    {.event = 66378, .name = "recognition lights", .kind = toggle, .token = 621, .amount = 1,
     .does = "token 621 (recognition lights) between 0 and 1"},
    {.event = 66377, .name = "formation lights", .kind = toggle, .token = 622, .amount = 1,
     .does = "token 622 (formation lights) between 0 and 1"},

    // Gear and brakes.
    {.event = 65570, .name = "gear lever", .kind = toggle, .token = 331, .amount = 16384,
     .does = "token 331 (gear handle, 0 up to 16384 down) to its other end; the legs "
             "(tokens 332 to 334) are not moved"},
    {.event = 65752, .name = "parking brake", .kind = toggle, .token = 323, .amount = 32767,
     .does = "token 323 (parking brake, 0 off to 32767 set) to its other end"},
    {.event = 66390, .name = "braking parachute", .kind = toggle, .token = 866, .amount = 1,
     .does = "token 866 (braking parachute, 1 deployed) between 0 and 1"},

    // Panel windows, the value being the window's id.
    {.event = 66506, .name = "panel window toggle", .kind = window_toggle,
     .does = "the panel window of the value's id opened when closed, else closed"},
    {.event = 66507, .name = "panel window open", .kind = window_open,
     .does = "the panel window of the value's id opened"},
    {.event = 66508, .name = "panel window close", .kind = window_close,
     .does = "the panel window of the value's id closed"},
};

// Events that are recognised but have no reaction, each with the reason. No event stands in both
// tables, so a caller can tell a known event without effect from one that neither lookup finds. An
// event given a reaction should move out of this table.
constexpr UnmodelledKeyEvent unmodelled[] = {
    {.event = 66432, .name = "map window",
     .why = "opens its own map window, which no gauge reads"},
    {.event = 65876, .name = "kneeboard",
     .why = "opens its own kneeboard window, which no gauge reads"},
    {.event = 65564, .name = "ATC window",
     .why = "opens its own ATC window, which no gauge reads"},
    {.event = 65875, .name = "view pan reset",
     .why = "turns the pilot's view, which no gauge reads"},
    {.event = 65735, .name = "view pan left",
     .why = "turns the pilot's view, which no gauge reads"},
    {.event = 65734, .name = "view pan right",
     .why = "turns the pilot's view, which no gauge reads"},
};

}  // namespace

// The span is a view of the constant table, not a copy. It stays valid for the whole run, and the
// rows come in the order written above.
std::span<const KeyReaction> key_reactions() {
    return reactions;
}

// A view of the constant table, under the same terms as key_reactions().
std::span<const UnmodelledKeyEvent> unmodelled_key_events() {
    return unmodelled;
}

// Null means only that no reaction is listed; find_unmodelled_key_event may still know the event.
// The pointer leads into the constant table, so the caller neither frees it nor has to copy the
// row.
const KeyReaction* find_key_reaction(uint32_t event) {
    // A linear search comparing the `event` member of each row. The first match wins, so a second
    // row with the same event number would never be found.
    auto row = std::ranges::find(reactions, event, &KeyReaction::event);
    // The search gives the end of the array when nothing matches, which must not be dereferenced,
    // so it is turned into null here.
    return row == std::end(reactions) ? nullptr : row;
}

// Works as find_key_reaction does, on the table of events without a reaction; null when the event
// is not listed there.
const UnmodelledKeyEvent* find_unmodelled_key_event(uint32_t event) {
    auto row = std::ranges::find(unmodelled, event, &UnmodelledKeyEvent::event);
    return row == std::end(unmodelled) ? nullptr : row;
}

// Packs a number's decimal digits one to a nibble, units lowest: 975 becomes 0x975, and 0 stays 0.
uint32_t to_bcd(uint32_t n) {
    uint32_t bcd = 0;
    // Each pass takes the lowest digit and then divides it away. The limit of eight places keeps
    // the shift below 32 bits, beyond which it would be undefined; digits above the eighth are
    // dropped.
    for (int place = 0; n > 0 && place < 8; ++place, n /= 10) bcd |= (n % 10) << (4 * place);
    return bcd;
}

// The reverse of to_bcd for up to eight digits. The largest result, 99999999, fits the return
// type.
uint32_t from_bcd(uint32_t bcd) {
    uint32_t n = 0;
    // Goes from the highest nibble down, so leading zeros add nothing. A nibble of A to F is no
    // decimal digit and counts as 9: 0x1A gives 19. The place must be signed, as the loop ends
    // when it falls below 0.
    for (int place = 7; place >= 0; --place) n = 10 * n + std::min((bcd >> (4 * place)) & 0xFu, 9u);
    return n;
}

// The two low digits are hundredths of a MHz; the quarter channels' last
// digit 2 or 7 stands for 25 or 75 kHz.
uint32_t band_khz(const FrequencyBand& band, uint32_t bcd) {
    // The code leaves out the leading 1 of the frequency, so 100 is added back: 0x1845 has 0x18 in
    // its upper byte, which is 118 MHz. Bits above the low sixteen are ignored.
    uint32_t mhz = 100 + from_bcd(bcd >> 8 & 0xFF);
    uint32_t hundredths = from_bcd(bcd & 0xFF);
    uint32_t last = hundredths % 10;
    // Restores the 5 kHz that two decimals cannot hold. In 0x1802 the last digit is 2, so 5 is
    // added to 20 kHz and the result is 118025.
    uint32_t half = band.quarter_channels && (last == 2 || last == 7) ? 5 : 0;
    return 1000 * mhz + 10 * hundredths + half;
}

// The reverse of band_khz for frequencies on a band's channels. The value must lie from 100000 to
// 199999: below that the unsigned subtraction wraps round, and above it the MHz part needs a third
// digit and spills past sixteen bits.
uint32_t frequency_bcd(uint32_t khz) {
    uint32_t mhz = khz / 1000 - 100;
    // The division cuts off the last kHz digit: 118025 gives 02 and the code 0x1802, from which
    // band_khz finds the 25 kHz again by the final 2.
    uint32_t hundredths = khz % 1000 / 10;
    return to_bcd(mhz) << 8 | to_bcd(hundredths);
}

// Added to the tenths token from 1000 kHz up, since the kHz token has room for three digits only.
// It lies just above the low byte, so it never mixes with the tenths digit.
constexpr uint32_t adf_thousand_flag = 256;

// Joins the two ADF tokens into one integer, so that steps can carry across digits: 0x234 with 261
// (256 + 5) is 1234.5 kHz and gives 12345.
uint32_t adf_tenths_of_khz(uint32_t khz_token, uint32_t tenths_token) {
    // Any value from 256 up counts as one thousand, so the result cannot go beyond 19999.
    uint32_t thousands = tenths_token >= adf_thousand_flag ? 1000 : 0;
    // The mask takes the thousands flag away before the digit is read, and a low byte above 9 is
    // held at 9.
    uint32_t tenths = std::min(tenths_token & 0xFFu, 9u);
    return 10 * (thousands + from_bcd(khz_token & 0xFFF)) + tenths;
}

// Splits the integer back into the two tokens: 12345 gives 0x234 and 261. The pair reads back
// unchanged up to 19999; from 20000 the flag still stands for a single thousand, so higher
// thousands are lost.
AdfTokens adf_tokens(uint32_t tenths_of_khz) {
    uint32_t khz = tenths_of_khz / 10;
    // The remainder drops the thousands digit, which goes into the other token as the flag: 1799
    // kHz is stored as 0x799 with 256 added to the tenths.
    return {.khz = to_bcd(khz % 1000),
            .tenths = tenths_of_khz % 10 + (khz >= 1000 ? adf_thousand_flag : 0)};
}
