// Air data dials: indicated airspeed (token 61, knots), vertical speed
// (token 65, metres per second × 256) and Mach number (token 64, Mach × 20480),
// each a needle turned by the host through its table; no code of their own.
#include "flight/flight.h"
#include "module/sim_tokens.h"

// Knots. Resting at the stop left of 700 below 0, and on 700 above it.
constinit Nonlinearity airspeed_table[] = {
    {{122, 269}, -1},  {{122, 269}, 0},   {{109, 264}, 80},  {{86, 249}, 100},
    {{60, 230}, 120},  {{35, 170}, 150},  {{59, 79}, 200},   {{116, 35}, 250},
    {{176, 35}, 300},  {{256, 91}, 400},  {{268, 180}, 500}, {{217, 247}, 600},
    {{136, 267}, 700}, {{136, 267}, 750},
};
static_assert(std::size(airspeed_table) == 14);

constinit DialGauge airspeed{{
    .name = "Airspeed",
    .width = 100,
    .dial = {.bitmap = 300, .flags = 0x4003},
    .needle = {.bitmap = 310, .position = {150, 150}, .pivot = {44, 29}, .flags = 0x4083,
               .token = token_indicated_airspeed, .table = airspeed_table,
               .failure = {fail_airspeed, fail_action_freeze}},
    .glass = {.bitmap = 320, .flags = 0x3},
    .mouse = dial_tooltip(12290),
}};

// Token units for ±500 to ±8500 feet per minute: 1 ft/min = 256 / (60 × 3.28084).
// Zero at the left, climb up and clockwise, held on the 8000 mark beyond it.
constinit Nonlinearity vertical_speed_table[] = {
    {{261, 170}, -11054.07964626945},  {{261, 170}, -10403.83966707713},
    {{187, 251}, -5201.919833538565},  {{151, 265}, -3901.4398751539243},
    {{105, 260}, -2600.9599167692827}, {{60, 221}, -1300.4799583846413},
    {{38, 194}, -650.2399791923207},   {{30, 151}, 0},
    {{38, 108}, 650.2399791923207},    {{57, 78}, 1300.4799583846413},
    {{105, 43}, 2600.9599167692827},   {{151, 37}, 3901.4398751539243},
    {{189, 45}, 5201.919833538565},    {{267, 130}, 10403.83966707713},
    {{267, 130}, 11054.07964626945},
};
static_assert(std::size(vertical_speed_table) == 15);

constinit DialGauge vertical_speed{{
    .name = "Vertical_Speed",
    .width = 100,
    .dial = {.bitmap = 260, .flags = 0x4003},
    .needle = {.bitmap = 280, .position = {151, 151}, .pivot = {7, 7}, .flags = 0x4083,
               .token = token_vertical_speed, .table = vertical_speed_table,
               .failure = {fail_vertical_speed, fail_action_freeze}},
    .glass = {.bitmap = 290, .flags = 0x3},
    .mouse = dial_tooltip(12441),
}};

// Mach × 20480: straight up at rest, in the gap between the ends of the scale,
// then 0.7 right of the top, 1.0 at the bottom, held on 1.3 left of the top.
constinit Nonlinearity machmeter_table[] = {
    {{150, 50}, 0}, {{195, 52}, 14336}, {{150, 250}, 20480}, {{107, 53}, 26624}, {{107, 53}, 40960},
};
static_assert(std::size(machmeter_table) == 5);

constinit DialGauge machmeter{{
    .name = "Machmeter",
    .width = 100,
    .dial = {.bitmap = 1090, .flags = 0x4003},
    .needle = {.bitmap = 1100, .position = {150, 150}, .pivot = {51, 10}, .flags = 0x4083,
               .token = token_mach, .table = machmeter_table},
    .glass = {.bitmap = 1120, .flags = 0x3},
    .mouse = dial_help(41441),
}};
