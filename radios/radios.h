// The radio stack's control boxes: COM1, the two NAV receivers, the radio
// compass (ADF) and the IFF transponder; and the rules by which they read the
// simulator's frequency and code tokens.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "module/bcd.h"
#include "module/declare.h"
#include "module/sound.h"

// One NAV receiver's own state: its receiver switch and volume knob, and the
// frequency last decoded from its token.
struct NavState {
    int32_t power;            // receiver switch: 0 OFF, 1 on
    int32_t volume;           // volume knob: 0 turned down, 1 turned up
    double mhz;               // whole MHz
    double hundredths;        // hundredths of a MHz, 0 to 99
};

// One NAV receiver's control box; the two differ only by their row.
struct NavRow {
    const char* name;
    int32_t background;
    uint32_t token;           // the frequency
    uint32_t key_mhz_down;
    uint32_t key_mhz_up;
    uint32_t key_step_down;   // one channel step, of the simulator's size
    uint32_t key_step_up;
    const char* tooltip;      // one insert: the frequency in MHz
    TooltipFn tooltip_mhz;    // returns the frequency of `state`
    bool resets_on_install;   // switch and knob back to OFF and down at every install
    NavState* state;
};

struct NavRadio {
    Chain<StaticImage, MovingImage, MovingImage, MovingImage, MovingImage, Icon, Needle, Needle,
          Icon, Icon, Icon>
        elements;
    TooltipArg frequency_argument;
    std::array<MouseRect, 16> mouse;
    GaugeHeader header;
    NavRow row;
    GaugeSound click;         // sound effect 30, shared by the gauge's instances

    constexpr explicit NavRadio(const NavRow& row);
    NavRadio(const NavRadio&) = delete;
};

extern NavRadio radio_nav1, radio_nav2;
extern GaugeHeader radio_com, radio_adf, radio_iff;

// A radio's drums, digit windows and label strip look lit only while the
// radio has power. Their callbacks set or clear the luminous bit on every
// call and then clear the refresh bit.
inline void radio_light(ElementHeader& element, bool powered) {
    if (powered)
        element.flags |= draw_lit;
    else
        element.flags &= ~uint32_t{draw_lit};
    element.flags &= ~uint32_t{draw_refresh};
}

// The simulator keeps frequencies and codes as BCD digits, one to a nibble.
// The decoders read the token's 32-bit value and are defined for every value:
// only the digits the radio has are read (the bits above them are ignored)
// and a nibble above the highest digit reads as that digit, so nothing
// decodes past what the knobs, drums and wheels carry.

// COM1 (token 23) and NAV (tokens 24, 27) frequencies: four digits with the
// leading 1 of the MHz left out, 0x1845 for 118.45 MHz; the COM's leave out
// everything below 10 kHz as well. The whole MHz, 100 to 199: 0x0845 reads
// as 108.
double radio_mhz_from_bcd(uint32_t bcd);
double decode_com_mhz(uint32_t token);
double decode_nav_mhz(uint32_t token);

// The last digit and the tens digit of a whole number of MHz or hundredths,
// as the knobs and drums show them.
inline double radio_last_digit(double number) {
    return number - 10 * std::floor(number / 10);
}

inline double radio_tens_digit(double number) {
    return std::floor((number - 100 * std::floor(number / 100)) / 10);
}

// The hundredths of a MHz in the low byte, 0 to 99.
double radio_hundredths_from_bcd(uint32_t bcd);
double decode_radio_hundredths(uint32_t token);

// ADF: token 16 holds the hundreds, tens and units of kHz as three digits;
// token 18 the tenths in its low byte, plus 256 from 1000 kHz up. The whole
// kHz, 0 to 1999, and the tenths, 0 to 9.
double adf_khz_from_bcd(uint32_t khz_bcd, uint32_t tenths_word);
double adf_tenths_from_word(uint32_t tenths_word);
double decode_adf_khz();
double decode_adf_tenths();

// The transponder (token 38): four octal digits, 0x1200 for code 1200. The
// code, 0 to 7777.
double iff_code_from_bcd(uint32_t bcd);
double decode_iff_code(uint32_t token);

// The ADF's bands, band b being adf_bands[b - 1]: the edges and how far the
// scale disk turns per kHz from the lower edge.
struct AdfBand {
    double lower_khz;
    double upper_khz;
    double degrees_per_khz;
};
inline constexpr AdfBand adf_bands[] = {
    {.lower_khz = 200, .upper_khz = 410, .degrees_per_khz = 0.5},
    {.lower_khz = 410, .upper_khz = 850, .degrees_per_khz = 0.4},
    {.lower_khz = 850, .upper_khz = 1750, .degrees_per_khz = 0.3},
};

// The row of band 1, 2 or 3; null for any other value.
const AdfBand* adf_band_row(double band);

// The band chosen for a frequency at install; a shared edge belongs to the
// lower band, and a frequency beyond the ends to the end band.
double adf_band_for(double khz);

// The scale disk's angle for a frequency on a band, by that band's rule
// whether the frequency lies in it or not.
double adf_dial_angle(const AdfBand& band, double khz);

// The display's text for a frequency: four figures, the point and the
// tenths, 0410.0 or 1234.5. `text` holds at least adf_display_chars and the
// zero. Six characters show up to 9999.9 kHz: any other value (negative,
// larger, NaN) writes six spaces, as the display shows while off.
constexpr size_t adf_display_chars = 6;
void write_adf_display(char* text, double khz);
void write_adf_display_off(char* text);
