#include "simulator/flightgear_codes.h"

#include <cmath>
#include <limits>

static constexpr double no_code = std::numeric_limits<double>::quiet_NaN();

uint32_t to_bcd(uint32_t n) {
    uint32_t code = 0;
    for (uint32_t shift = 0; n != 0; shift += 4, n /= 10) code |= (n % 10) << shift;
    return code;
}

uint32_t from_bcd(uint32_t code) {
    uint32_t n = 0;
    for (uint32_t scale = 1; code != 0; scale *= 10, code >>= 4) n += (code & 0xF) * scale;
    return n;
}

// Hundredths of a MHz from 100 MHz up; a nudge keeps 118.025, which
// FlightGear may hold as 118.02499999..., on its channel.
double encode_radio_mhz(double mhz) {
    double hundredths = std::floor(mhz * 100 + 1e-6);
    if (!(hundredths >= 10000 && hundredths < 20000)) return no_code;
    return to_bcd(static_cast<uint32_t>(hundredths) - 10000);
}

AdfCode encode_adf_khz(double khz) {
    double tenths = std::round(khz * 10);
    if (!(tenths >= 0 && tenths < 20000)) return {no_code, no_code};
    uint32_t all = static_cast<uint32_t>(tenths);
    uint32_t whole = all / 10;
    return {static_cast<double>(to_bcd(whole % 1000)),
            static_cast<double>(all % 10 + (whole >= 1000 ? 256 : 0))};
}

double encode_squawk(double code) {
    double whole = std::round(code);
    if (!(whole >= 0 && whole <= 7777)) return no_code;
    return to_bcd(static_cast<uint32_t>(whole));
}
