// Small heading readout: the gyro heading (token 84) as three digits with
// leading zeros.
#include <cmath>

#include "flight/flight.h"
#include "module/numbers.h"
#include "module/sim_tokens.h"

constexpr uint16_t turn_compass_small_chars = 3;
// From here on the heading would round to four digits.
constexpr double turn_compass_small_limit = 999.5;

// The nearest whole degree; a negative heading, one of 999.5 or more, or
// none at all (NaN) leaves the text as it stood.
static double GAUGE_CALL turn_compass_small_text(StringElement* readout) {
    double heading = readout->vars[0].value.d;
    if (!(heading >= 0 && heading < turn_compass_small_limit) || !readout->text) return heading;
    write_padded_number(readout->text, size_t{readout->max_chars} + 1,
                        static_cast<uint32_t>(std::round(heading)), turn_compass_small_chars,
                        '0');
    return heading;
}

constinit ReadoutGauge turn_compass_small{{
    .name = "Turn_Compass_Small",
    .width = 100,
    .face = 4200,
    .rim = 4210,
    .position = {90, 33},
    .box = {60, 27},
    .token = token_gyro_heading,
    .max_chars = turn_compass_small_chars,
    .text = turn_compass_small_text,
    .failure = {fail_electrical_panels, fail_action_no_draw},
    .tooltip = 12808,
}};
