// Small heading readout: the gyro heading (token 84) as three digits with
// leading zeros.
#include <cmath>

#include "flight/flight.h"
#include "module/numbers.h"

constexpr uint32_t token_gyro_heading = 84;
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

constinit auto turn_compass_small_elements = chain(
    static_image({.bitmap = 4200, .flags = 0x4003}),
    string_element({.position = {90, 33}, .box = {60, 27}, .flags = 0x4003,
                    .tokens = {token_gyro_heading}, .foreground = 0xFFFFFF,
                    .background = 0x000000, .highlight = 0xFFFFFF, .font = "Arial",
                    .weight = 700, .max_chars = turn_compass_small_chars,
                    .value = turn_compass_small_text,
                    .failure = {fail_electrical_panels, fail_action_no_draw}}),
    static_image({.bitmap = 4210, .flags = 0x3}));

constinit auto turn_compass_small_mouse = mouse_areas(whole_gauge(), tooltip_help(12808), end_parent());

constinit GaugeHeader turn_compass_small = gauge({.name = "Turn_Compass_Small", .width = 100,
                                                  .elements = turn_compass_small_elements.list,
                                                  .mouse = turn_compass_small_mouse.data()});
