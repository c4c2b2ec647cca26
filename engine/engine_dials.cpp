// Engine dials of both engines: speed (N2, tokens 625 and 644), corrected
// fan speed (N1, tokens 626 and 645), exhaust temperature (tokens 567 and
// 577, degrees Rankine), fuel pressure (tokens 425 and 464) and oil pressure
// (tokens 418 and 457, pounds per square foot). The left needle shows engine
// 1, the right engine 2; the simulator turns every needle through its table,
// and the dials have no code of their own.
#include "engine/engine.h"
#include "module/sim_tokens.h"

// Every engine needle keeps reading while the engine fails.
constexpr Failure engine_needle_failure = {fail_engine, fail_action_none};

// ---- Engine speed ----

// One token unit is 80 rpm. Each pointer stands up at 0 and down at its
// second row, and turns on without a stop: a main pointer once per 10 000
// rpm (125 units), a small pointer once per 1000 rpm (12.5 units).
constexpr SpeedDial::SpeedDial(const SpeedDialRow& row)
    : right_small_table{{{213, 112}, 0}, {{213, 192}, 6.25}},
      left_small_table{{{90, 112}, 0}, {{90, 192}, 6.25}},
      right_main_table{{{150, 32}, 0}, {{150, 272}, 62.5}},
      left_main_table{{{150, 32}, 0}, {{150, 272}, 62.5}},
      elements(static_image({.bitmap = 1400, .flags = 0x4003}),
               needle({.bitmap = 1430, .position = {213, 152}, .pivot = {7, 8}, .flags = 0x4083,
                       .token = row.right_token, .table = right_small_table,
                       .failure = engine_needle_failure}),
               needle({.bitmap = 1430, .position = {90, 152}, .pivot = {7, 8}, .flags = 0x4083,
                       .token = row.left_token, .table = left_small_table,
                       .failure = engine_needle_failure}),
               needle({.bitmap = 1420, .position = {150, 152}, .pivot = {58, 14}, .flags = 0x4083,
                       .token = row.right_token, .table = right_main_table,
                       .failure = engine_needle_failure}),
               needle({.bitmap = 1410, .position = {150, 152}, .pivot = {58, 14}, .flags = 0x4083,
                       .token = row.left_token, .table = left_main_table,
                       .failure = engine_needle_failure}),
               static_image({.bitmap = 1440, .flags = 0x3})),
      mouse(row.mouse),
      header(gauge({.name = row.name, .width = 100, .elements = elements.list,
                    .mouse = mouse.data()})) {}

constinit SpeedDial engine_rpm{{
    .name = "Engine_RPM",
    .left_token = token_left_n2,
    .right_token = token_right_n2,
    .mouse = dial_help_and_tooltip(43810, "Engine RPM (N2)"),
}};

constinit SpeedDial engine_corrected_n1{{
    .name = "Engine_Corrected_N1",
    .left_token = token_left_corrected_n1,
    .right_token = token_right_corrected_n1,
    .mouse = dial_help_and_tooltip(0, "Engine RPM (Corrected N1)"),
}};

// ---- Exhaust temperature ----

// Degrees Rankine, 0 to 800 °C in steps of 100 (491.67 is 0 °C, 180 a
// hundred degrees), held on the 800 mark above it. The right needle turns
// anticlockwise from the lower right, the left one clockwise from the lower
// left; both tables run clockwise through their points.
constinit Nonlinearity exhaust_right_table[] = {
    {{237, 218}, 491.67},  {{208, 213}, 671.67},  {{183, 198}, 851.67},  {{166, 175}, 1031.67},
    {{161, 145}, 1211.67}, {{169, 120}, 1391.67}, {{186, 98}, 1571.67},  {{210, 84}, 1751.67},
    {{235, 78}, 1931.67},  {{235, 78}, 2111.67},
};
constinit Nonlinearity exhaust_left_table[] = {
    {{64, 79}, 2111.67},   {{64, 79}, 1931.67},   {{89, 83}, 1751.67},   {{114, 95}, 1571.67},
    {{133, 117}, 1391.67}, {{140, 145}, 1211.67}, {{135, 173}, 1031.67}, {{118, 197}, 851.67},
    {{95, 214}, 671.67},   {{66, 219}, 491.67},
};
static_assert(std::size(exhaust_right_table) == 10 && std::size(exhaust_left_table) == 10);

constinit TwinDial exhaust_temp{{
    .name = "Exhaust_Temp",
    .width = 100,
    .dial = {.bitmap = 2000, .flags = 0x4003},
    .right = {.bitmap = 2010, .position = {232, 148}, .pivot = {0, 3}, .flags = 0x4083,
              .token = token_right_exhaust, .table = exhaust_right_table,
              .failure = engine_needle_failure},
    .left = {.bitmap = 2010, .position = {70, 148}, .pivot = {0, 3}, .flags = 0x4083,
             .token = token_left_exhaust, .table = exhaust_left_table,
             .failure = engine_needle_failure},
    .glass = {.bitmap = 2020, .flags = 0x3},
    .mouse = dial_help(43805),
}};

// ---- Fuel and oil pressure ----

// Pounds per square foot, 2087.91 to the bar: 0 to 4 bar, the band at 2;
// each needle rests on its zero stop below 0 and on the 4 mark above it.
constinit Nonlinearity fuel_pressure_right_table[] = {
    {{192, 222}, -2087.91}, {{192, 222}, 0},        {{179, 200}, 2087.91}, {{167, 177}, 3131.865},
    {{160, 152}, 4175.82},  {{165, 125}, 5219.775}, {{177, 102}, 6263.73}, {{180, 87}, 7307.685},
    {{190, 78}, 8351.64},   {{190, 78}, 10439.55},
};
constinit Nonlinearity fuel_pressure_left_table[] = {
    {{113, 82}, 10439.55},  {{113, 82}, 8351.64},   {{124, 92}, 7307.685}, {{130, 101}, 6263.73},
    {{141, 125}, 5219.775}, {{146, 152}, 4175.82},  {{136, 175}, 3131.865}, {{128, 200}, 2087.91},
    {{117, 226}, 0},        {{117, 226}, -2087.91},
};
static_assert(std::size(fuel_pressure_right_table) == 10 &&
              std::size(fuel_pressure_left_table) == 10);

constinit TwinDial fuel_pressure{{
    .name = "Fuel_Pressure",
    .width = 100,
    .dial = {.bitmap = 4080, .flags = 0x4003},
    .right = {.bitmap = 4090, .position = {263, 152}, .pivot = {0, 2}, .flags = 0x4083,
              .token = token_right_fuel_pressure, .table = fuel_pressure_right_table,
              .failure = engine_needle_failure},
    .left = {.bitmap = 4090, .position = {42, 152}, .pivot = {0, 2}, .flags = 0x4083,
             .token = token_left_fuel_pressure, .table = fuel_pressure_left_table,
             .failure = engine_needle_failure},
    .glass = {.bitmap = 4100, .flags = 0x3},
    .mouse = dial_help(43820),
}};

// Pounds per square foot: marks at 0, 4 to 7, 10 and 20 bar; zero stop below
// 0, held on 20 above it.
constinit Nonlinearity oil_pressure_right_table[] = {
    {{237, 235}, -2087.91}, {{237, 235}, 0},        {{182, 195}, 8351.64},
    {{172, 177}, 10439.55}, {{168, 153}, 12527.46}, {{168, 132}, 14615.37},
    {{205, 89}, 20879.1},   {{230, 76}, 41758.2},   {{230, 76}, 62637.3},
};
constinit Nonlinearity oil_pressure_left_table[] = {
    {{73, 79}, 62637.3},    {{73, 79}, 41758.2},    {{100, 87}, 20879.1},
    {{132, 133}, 14615.37}, {{131, 153}, 12527.46}, {{128, 176}, 10439.55},
    {{121, 195}, 8351.64},  {{65, 236}, 0},         {{65, 236}, -2087.91},
};
static_assert(std::size(oil_pressure_right_table) == 9 && std::size(oil_pressure_left_table) == 9);

constinit TwinDial oil_pressure{{
    .name = "Oil_Pressure",
    .width = 100,
    .dial = {.bitmap = 4110, .flags = 0x4003},
    .right = {.bitmap = 4120, .position = {263, 152}, .pivot = {0, 2}, .flags = 0x4083,
              .token = token_right_oil_pressure, .table = oil_pressure_right_table,
              .failure = engine_needle_failure},
    .left = {.bitmap = 4120, .position = {42, 152}, .pivot = {0, 2}, .flags = 0x4083,
             .token = token_left_oil_pressure, .table = oil_pressure_left_table,
             .failure = engine_needle_failure},
    .glass = {.bitmap = 4130, .flags = 0x3},
    .mouse = dial_help(43854),
}};
