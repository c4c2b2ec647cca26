// Altimeter: three pointers for the altitude in feet (token 74), a counter of
// four drums for the barometric setting in millibars (token 75), and the
// setting knob, whose halves send the setting down and up key events.
#include <algorithm>
#include <cmath>

#include "flight/flight.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"

double altimeter_drum_position(double setting, double place, double span, double turn) {
    double whole = place * std::floor(setting / place);
    double roll = (setting - whole - place + span) * (place / span);
    double position = whole + (roll > 0 ? roll : 0);
    return position - turn * std::floor(position / turn);
}

// The x limits carry the drum's place value and roll span; the y limits run
// from ten times the place value at the top of the strip (digit 0, then
// 9 ... 1, 0) down to 0.
static double GAUGE_CALL altimeter_drum(MovingImage* drum) {
    return altimeter_drum_position(drum->y_var.value.d, drum->min_x, drum->max_x,
                                   std::max(drum->min_y, drum->max_y));
}

static constexpr MovingImage altimeter_drum_of_place(PixPoint position, double place) {
    return moving_image({.bitmap = 450, .position = position, .flags = 0x4083,
                         .x = {.min = place, .max = 1},
                         .y = {.token = token_pressure_setting, .min = 10 * place, .max = 0,
                               .value = altimeter_drum}});
}

// Each pointer stands up at 0 and down at its second row, turning on
// without end: once per 100 000, 10 000 and 1000 feet.
constinit Nonlinearity altimeter_ten_thousands_table[] = {{{151, 102}, 0}, {{151, 202}, 50000}};
constinit Nonlinearity altimeter_thousands_table[] = {{{151, 102}, 0}, {{151, 202}, 5000}};
constinit Nonlinearity altimeter_hundreds_table[] = {{{151, 102}, 0}, {{151, 202}, 500}};
// Half a turn of the knob from 1013 to 1070 millibars.
constinit Nonlinearity altimeter_knob_table[] = {{{173, 317}, 1013}, {{127, 317}, 1070}};

static constexpr Needle altimeter_pointer(int32_t bitmap, PixPoint pivot, Table table) {
    return needle({.bitmap = bitmap, .position = {151, 152}, .pivot = pivot, .flags = 0x4083,
                   .token = token_altitude, .table = table,
                   .failure = {fail_pitot_static, fail_action_freeze}});
}

constinit auto altimeter_elements = chain(
    static_image({.bitmap = 410, .flags = 0x4003}),
    altimeter_drum_of_place({165, 221}, 1),
    altimeter_drum_of_place({153, 221}, 10),
    altimeter_drum_of_place({141, 221}, 100),
    altimeter_drum_of_place({129, 221}, 1000),
    altimeter_pointer(440, {5, 3}, altimeter_ten_thousands_table),
    altimeter_pointer(430, {38, 13}, altimeter_thousands_table),
    altimeter_pointer(420, {50, 10}, altimeter_hundreds_table),
    static_image({.bitmap = 460, .flags = 0x3}),
    needle({.bitmap = 470, .position = {150, 317}, .pivot = {23, 23}, .flags = 0x83,
            .token = token_pressure_setting, .table = altimeter_knob_table}));

constinit auto altimeter_mouse = mouse_areas(
    whole_gauge(),
    tooltip_help(12369),
    child_area({.box = {127, 294, 23, 46}, .cursor = cursor_down,
                .flags = mouse_left_repeat, .key_event = key_pressure_setting_down}),
    child_area({.box = {150, 294, 23, 46}, .cursor = cursor_up,
                .flags = mouse_left_repeat, .key_event = key_pressure_setting_up}),
    end_parent());

constinit GaugeHeader altimeter = gauge({.name = "Altimeter", .width = 100,
                                         .elements = altimeter_elements.list,
                                         .mouse = altimeter_mouse.data()});
