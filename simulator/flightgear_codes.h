// The radios' codes as the gauges read them from their tokens, worked out
// from FlightGear's frequencies in MHz and kHz and its squawk in decimal, and
// back (encode_bcd and decode_bcd). A value no code can
// hold gives NaN (the token keeps its value).
#pragma once

#include <cstdint>

#include "simulator/key_reactions.h"

// COM and NAV frequencies: the hundredths of a MHz with the leading 1 left
// out, 118.45 MHz as 0x1845 and 108.00 as 0x0800; below 10 kHz is dropped
// (118.025 is 0x1802). 100 to 199.99 MHz.
double encode_radio_mhz(double mhz);

// The radio compass: the hundreds, tens and units of kHz in one token, the
// tenths plus 256 from 1000 kHz up in another (1234.5 kHz is 0x0234 and
// 0x0105). 0 to 1999.9 kHz.
struct AdfCode {
    double units;
    double tenths;
};
AdfCode encode_adf_khz(double khz);

// The squawk, each of its four digits 0 to 7: 7700 is 0x7700.
double encode_squawk(double code);
