// FlightGear's decimal radio settings in the encodings the simulator's
// model keeps its tokens in.
#include "simulator/flightgear_codes.h"

#include <cmath>
#include <limits>

static constexpr double no_code = std::numeric_limits<double>::quiet_NaN();

// Hundredths of a MHz from 100 MHz up; a nudge keeps 118.025, which
// FlightGear may hold as 118.02499999..., on its channel.
double encode_radio_mhz(double mhz) {
    double hundredths = std::floor(mhz * 100 + 1e-6);
    if (!(hundredths >= 10000 && hundredths < 20000)) return no_code;
    return frequency_bcd(static_cast<uint32_t>(hundredths) * 10);
}

AdfCode encode_adf_khz(double khz) {
    double tenths = std::round(khz * 10);
    if (!(tenths >= 0 && tenths < 20000)) return {no_code, no_code};
    AdfTokens tokens = adf_tokens(static_cast<uint32_t>(tenths));
    return {static_cast<double>(tokens.khz), static_cast<double>(tokens.tenths)};
}

double encode_squawk(double code) {
    double whole = std::round(code);
    if (!(whole >= 0 && whole <= 7777)) return no_code;
    return encode_bcd(static_cast<uint32_t>(whole));
}
