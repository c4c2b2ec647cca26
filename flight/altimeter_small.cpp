// Small altimeter: the altitude in feet (token 74) as a five-character number
// right-aligned on the face.
#include <cmath>

#include "flight/flight.h"
#include "module/numbers.h"
#include "module/sim_tokens.h"

constexpr uint16_t altimeter_small_chars = 5;
// The largest number the five characters hold: higher altitudes show it.
constexpr double altimeter_small_top = 99999;

// The nearest whole number of feet; a negative altitude (or none at all,
// NaN) leaves the text as it stood.
static double GAUGE_CALL altimeter_small_text(StringElement* readout) {
    double altitude = readout->vars[0].value.d;
    if (!(altitude >= 0) || !readout->text) return altitude;
    double feet = std::min(std::round(altitude), altimeter_small_top);
    write_padded_number(readout->text, size_t{readout->max_chars} + 1,
                        static_cast<uint32_t>(feet), altimeter_small_chars, ' ');
    return altitude;
}

constinit ReadoutGauge altimeter_small{{
    .name = "Altimeter_Small",
    .width = 100,
    .face = 4180,
    .rim = 4190,
    .position = {105, 78},
    .box = {100, 27},
    .token = token_altitude,
    .max_chars = altimeter_small_chars,
    .text = altimeter_small_text,
    .failure = {fail_pitot_static, fail_action_no_draw},
    .tooltip = 12369,
}};
