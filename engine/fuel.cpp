// Fuel quantity and tank lights: the kilograms in the main tanks of each
// side, a plan of the tanks with one light per tank and side, and the red
// lights of tanks 3 and 6 with their test buttons. They read the simulator's
// tank levels (tokens 289, 291, 293, 295, 297, 299, 301 and 383; 8388608 is
// full, 0 empty) and send nothing.
//
// The aircraft's tanks 5 and 6 of a side are one simulator tank: tank 5 its
// lower 46.8 %, tank 6 the rest, which empties first.
#include <cmath>

#include "engine/engine.h"
#include "module/gauge_of.h"
#include "module/panel.h"
#include "module/sim_tokens.h"
#include "module/sim_units.h"

// Levels of a simulator tank at which its lights change.
constexpr double ten_percent_of_tank = 838860.8;
constexpr double ten_percent_of_tank_5 = 392739.4;
constexpr double tank_5_full_tank_6_empty = 3927394.0;
constexpr double ten_percent_of_tank_6 = 4373515.4;

// Gallons counted for each side's share of tank 1 and for a tank 2.
constexpr double fuel_tank_1_gallons = 240;
constexpr double fuel_tank_2_gallons = 156;
constexpr double fuel_kilograms_per_gallon = 2.9944689768;

constexpr double light_red = 0;
constexpr double light_amber = 1;
constexpr double light_dark = -1;

// ---- Main tanks' quantity ----

// The stops of the quantity needle's table: below 0 and from 1100 kg on.
constexpr double quantity_low_stop = -1;
constexpr double quantity_high_stop = 1200;

double fuel_main_kilograms(double tank_1_level, double tank_2_level) {
    double kilograms = (tank_1_level * fuel_tank_1_gallons + tank_2_level * fuel_tank_2_gallons) *
                       fuel_kilograms_per_gallon / full_tank;
    if (std::isnan(kilograms)) return 0;
    if (kilograms < quantity_low_stop) return quantity_low_stop;
    if (kilograms > quantity_high_stop) return quantity_high_stop;
    return kilograms;
}

static double GAUGE_CALL fuel_left_quantity(Needle*) {
    return fuel_main_kilograms(lookup_double(token_tank_1), lookup_double(token_tank_2_left));
}

static double GAUGE_CALL fuel_right_quantity(Needle*) {
    return fuel_main_kilograms(lookup_double(token_tank_1), lookup_double(token_tank_2_right));
}

// Kilograms: 0 at the lower left, 500 at the top, 1000 at the lower right;
// above 1000 the needle runs into the gap at the bottom and stops there from
// 1100. Both needles turn on this one table.
constinit Nonlinearity fuel_quantity_table[] = {
    {{85, 187}, -1},    {{85, 187}, 0},     {{105, 26}, 500},
    {{131, 187}, 1000}, {{107, 194}, 1100}, {{107, 194}, 1200},
};
static_assert(std::size(fuel_quantity_table) == 6);

constinit TwinDial main_fuel_quantity_b{{
    .name = "Main_Fuel_Quantity_B",
    .width = 100,
    .dial = {.bitmap = 2400, .flags = 0x4003},
    .right = {.bitmap = 2420, .position = {105, 107}, .pivot = {28, 9}, .flags = 0x4083,
              .table = fuel_quantity_table, .value = fuel_right_quantity,
              .failure = {fail_electrical_panels, fail_action_zero}},
    .left = {.bitmap = 2410, .position = {105, 107}, .pivot = {28, 9}, .flags = 0x4083,
             .table = fuel_quantity_table, .value = fuel_left_quantity,
             .failure = {fail_electrical_panels, fail_action_zero}},
    .glass = {.bitmap = 2430, .flags = 0x3},
    .mouse = dial_help_and_tooltip(0, "Fuel quantity main tanks (1+2)"),
}};

// ---- Tank lights ----

// Red when exactly empty, amber below ten percent; a NaN level lights
// nothing.
double fuel_whole_tank_light(double level) {
    if (level == 0) return light_red;
    if (level < ten_percent_of_tank) return light_amber;
    return light_dark;
}

double fuel_tank_5_light(double level) {
    if (level == 0) return light_red;
    if (level < ten_percent_of_tank_5) return light_amber;
    return light_dark;
}

double fuel_tank_6_light(double level) {
    if (level < tank_5_full_tank_6_empty) return light_red;
    if (level < ten_percent_of_tank_6) return light_amber;
    return light_dark;
}

static double GAUGE_CALL tank_whole_light(Icon* light) {
    return fuel_whole_tank_light(light->var.value.d);
}

static double GAUGE_CALL tank_5_light(Icon* light) {
    return fuel_tank_5_light(light->var.value.d);
}

static double GAUGE_CALL tank_6_light(Icon* light) {
    return fuel_tank_6_light(light->var.value.d);
}

// Frame 0 of the light is red (2390), frame 1 amber (2391).
static constexpr Icon tank_light(PixPoint position, uint32_t token, ValueFn<Icon> value) {
    return icon({.bitmap = 2390, .position = position, .flags = 0x7, .token = token, .frames = 2,
                 .scale = 1, .value = value,
                 .failure = {fail_electrical_panels, fail_action_none}});
}

// Tank 8 is drawn on the plan and has no light.
constinit auto fuel_tanks_lights_elements = chain(
    static_image({.bitmap = 2380, .flags = 0x3}),
    tank_light({116, 64}, token_tank_7_right, tank_whole_light),
    tank_light({33, 64}, token_tank_7_left, tank_whole_light),
    tank_light({89, 131}, token_tank_5_6_right, tank_6_light),
    tank_light({61, 131}, token_tank_5_6_left, tank_6_light),
    tank_light({88, 88}, token_tank_5_6_right, tank_5_light),
    tank_light({62, 88}, token_tank_5_6_left, tank_5_light),
    tank_light({75, 104}, token_tank_3, tank_whole_light),
    tank_light({88, 66}, token_tank_2_right, tank_whole_light),
    tank_light({62, 66}, token_tank_2_left, tank_whole_light),
    tank_light({88, 21}, token_tank_1, tank_whole_light),
    tank_light({60, 21}, token_tank_1, tank_whole_light));

constinit auto fuel_tanks_lights_mouse = mouse_areas(
    whole_gauge(),
    tooltip_text("Fuel tanks lights, ten percent left (amber) or empty (red)"),
    end_parent());

constinit GaugeHeader fuel_tanks_lights_b = gauge({.name = "Fuel_Tanks_Lights_B", .width = 100,
                                                   .elements = fuel_tanks_lights_elements.list,
                                                   .mouse = fuel_tanks_lights_mouse.data()});

// ---- Red lights of tanks 3 and 6 ----

double red_fuel_light_frame(LampTest& test, double tank_3_level, double tank_5_6_level) {
    if (lamp_test_step(test)) return light_red;
    if (tank_3_level == 0 && tank_5_6_level < tank_5_full_tank_6_empty) return light_red;
    return light_dark;
}

static RedFuelLight* red_fuel_light_of(const GaugeHeader* gauge);

static double GAUGE_CALL red_fuel_light_lamp(Icon* lamp) {
    RedFuelLight* light = red_fuel_light_of(lamp->header.gauge);
    if (!light) return light_dark;
    double tank_5_6_level = lookup_double(light->tank_5_6_token);
    return red_fuel_light_frame(light->test, lamp->var.value.d, tank_5_6_level);
}

static int32_t GAUGE_CALL red_fuel_light_test(ClickRecord* click, uint32_t) {
    if (RedFuelLight* light = red_fuel_light_of(click ? click->gauge : nullptr))
        lamp_test_start(light->test);
    return 0;
}

constexpr RedFuelLight::RedFuelLight(const RedFuelLightRow& row)
    : elements(static_image({.bitmap = 2450, .flags = 0x3}),
               icon({.bitmap = 2460, .flags = 0x7, .token = token_tank_3, .frames = 1,
                     .value = red_fuel_light_lamp, .failure = row.failure})),
      mouse(mouse_areas(whole_gauge(),
                        tooltip_text(row.tooltip),
                        child_area({.box = {0, 0, 37, 37}, .flags = mouse_left_repeat,
                                    .handler = red_fuel_light_test}),
                        end_parent())),
      header(gauge({.name = row.name, .width = 30, .elements = elements.list,
                    .mouse = mouse.data()})),
      tank_5_6_token(row.tank_5_6_token),
      test{} {}

constinit RedFuelLight red_fuel_light_left_b{{
    .name = "Red_Fuel_Light_Left_B",
    .tank_5_6_token = token_tank_5_6_left,
    .failure = {fail_electrical_panels, fail_action_no_draw},
    .tooltip = "Tanks #3 and #6 Left empty light",
}};

constinit RedFuelLight red_fuel_light_right_b{{
    .name = "Red_Fuel_Light_Right_B",
    .tank_5_6_token = token_tank_5_6_right,
    .failure = {fail_electrical_panels, fail_action_none},
    .tooltip = "Tanks #3 and #6 Right empty light",
}};

static RedFuelLight* const red_fuel_lights[] = {&red_fuel_light_left_b, &red_fuel_light_right_b};

static RedFuelLight* red_fuel_light_of(const GaugeHeader* gauge) {
    return gauge_of(gauge, red_fuel_lights);
}
