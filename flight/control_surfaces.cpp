// Control surface position dials: the elevator deflection (token 782,
// radians, positive up) with its angle in degrees in the tooltip, and the
// flap angle (token 330, 5460 per 10 degrees) followed smoothly.
#include "flight/flight.h"
#include "module/sim_tokens.h"

constexpr double degrees_per_radian = 57.29577951308232;
// The flap needle closes this part of the remaining gap at each update.
constexpr double flap_smoothing = 0.125;

constinit double elevator_angle = 0;     // radians
constinit double flaps_smoothed = 0;     // token units

static double GAUGE_CALL elevator_needle(Needle* needle) {
    elevator_angle = needle->var.value.d;
    return elevator_angle;
}

static double GAUGE_CALL elevator_degrees(double, uint32_t, const char*, ModuleVar*, GaugeHeader*) {
    return elevator_angle * degrees_per_radian;
}

double flaps_smoothed_step(double previous, double target) {
    return flap_smoothing * target + (1 - flap_smoothing) * previous;
}

static double GAUGE_CALL flaps_needle(Needle* needle) {
    flaps_smoothed = flaps_smoothed_step(flaps_smoothed, needle->var.value.d);
    return flaps_smoothed;
}

// Radians, falling: +20 degrees at the top (held above 21), 0 at the right,
// -20 at the bottom (held below).
constinit Nonlinearity elevator_table[] = {
    {{71, 18}, 0.8726646259971648},   {{71, 18}, 0.3665191429188092},
    {{72, 21}, 0.3490658503988659},   {{85, 31}, 0.17453292519943295},
    {{93, 57}, 0},                    {{85, 83}, -0.17453292519943295},
    {{73, 94}, -0.3490658503988659},  {{73, 94}, -0.8726646259971648},
};

constinit TooltipArg elevator_tooltip_degrees = tooltip_argument(elevator_degrees);

constinit DialGauge elevator_position{{
    .name = "Elevator_Position",
    .width = 100,
    .dial = {.bitmap = 1450, .flags = 0x4003},
    .needle = {.bitmap = 1460, .position = {46, 57}, .pivot = {0, 2}, .flags = 0x4083,
               .token = token_elevator, .table = elevator_table, .value = elevator_needle,
               .failure = {fail_electrical_panels, fail_action_zero}},
    .glass = {.bitmap = 1470, .flags = 0x3},
    .mouse = dial_tooltip_argument("Elevator pitch position indicator (%1!3.2f!\xB0)",
                                   &elevator_tooltip_degrees),
}};

// Falling: 30 degrees at the bottom, 0 at the left.
constinit Nonlinearity flaps_table[] = {
    {{173, 196}, 16380}, {{112, 182}, 10900}, {{66, 138}, 5460}, {{52, 75}, 0},
};

constinit DialGauge flaps_position{{
    .name = "Flaps_Position",
    .width = 100,
    .dial = {.bitmap = 2350, .flags = 0x4003},
    .needle = {.bitmap = 2360, .position = {173, 75}, .pivot = {5, 4}, .flags = 0x4083,
               .token = token_flaps, .table = flaps_table, .value = flaps_needle,
               .failure = {fail_electrical_panels, fail_action_none}},
    .glass = {.bitmap = 2370, .flags = 0x3},
    .mouse = dial_help(43812),
}};
