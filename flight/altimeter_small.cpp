// Small altimeter: the altitude in feet (token 74) as a five-character number
// right-aligned on the face.
#include <cmath>

#include "flight/flight.h"
#include "module/numbers.h"

constexpr uint32_t token_altitude = 74;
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

constinit auto altimeter_small_elements = chain(
    static_image({.bitmap = 4180, .flags = 0x4003}),
    string_element({.position = {105, 78}, .box = {100, 27}, .flags = 0x4003,
                    .tokens = {token_altitude}, .foreground = 0xFFFFFF,
                    .background = 0x000000, .highlight = 0xFFFFFF, .font = "Arial",
                    .weight = 700, .max_chars = altimeter_small_chars,
                    .value = altimeter_small_text,
                    .failure = {fail_pitot_static, fail_action_no_draw}}),
    static_image({.bitmap = 4190, .flags = 0x3}));

constinit auto altimeter_small_mouse = mouse_areas(whole_gauge(), tooltip_help(12369), end_parent());

constinit GaugeHeader altimeter_small = gauge({.name = "Altimeter_Small", .width = 100,
                                               .elements = altimeter_small_elements.list,
                                               .mouse = altimeter_small_mouse.data()});
