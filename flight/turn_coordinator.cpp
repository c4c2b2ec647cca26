// Turn coordinator: the turn needle (token 70, 256 units per needle unit),
// the ball in its curved tube (token 69, positive to the right) and the
// warning flag, shown while token 755 is 20 or below.
#include "flight/flight.h"
#include "module/sim_tokens.h"

constexpr double turn_flag_hidden_above = 20;
constexpr double turn_rate_per_unit = 0.00390625;

// The ball rises by the square of its displacement (scaled by the slider's y
// scale), following the tube's curve.
static double GAUGE_CALL turn_ball_height(Slider* ball) {
    return ball->y_var.value.d * ball->y_var.value.d;
}

static double GAUGE_CALL turn_flag(Icon* flag) {
    return flag->var.value.d > turn_flag_hidden_above ? -1 : 0;
}

static double GAUGE_CALL turn_rate(Needle* needle) {
    return needle->var.value.d * turn_rate_per_unit;
}

// 4.5 units 45 degrees either side of straight up, and no further.
constinit Nonlinearity turn_needle_table[] = {
    {{87, 156}, -5}, {{87, 156}, -4.5}, {{153, 156}, 4.5}, {{153, 156}, 5},
};

constinit auto turn_coordinator_elements = chain(
    static_image({.bitmap = 1000, .flags = 0x4003}),
    slider({.bitmap = 1020, .position = {107, 111}, .flags = 0x4083,
            .x = {.token = token_ball, .scale = 0.515625},
            .y = {.token = token_ball, .scale = -0.00030517578125, .value = turn_ball_height}}),
    icon({.bitmap = 1030, .position = {79, 64}, .flags = 0x4003,
          .token = token_turn_flag_condition, .frames = 1, .scale = 1, .value = turn_flag}),
    needle({.bitmap = 1010, .position = {120, 189}, .pivot = {30, 12}, .flags = 0x4083,
            .token = token_turn_rate, .table = turn_needle_table, .value = turn_rate,
            .failure = {fail_turn_coordinator, fail_action_freeze}}),
    static_image({.bitmap = 1040, .flags = 0x3}));

constinit auto turn_coordinator_mouse = mouse_areas(whole_gauge(), tooltip_help(12432), end_parent());

constinit GaugeHeader turn_coordinator = gauge({.name = "Turn_Coordinator", .width = 100,
                                                .elements = turn_coordinator_elements.list,
                                                .mouse = turn_coordinator_mouse.data()});
