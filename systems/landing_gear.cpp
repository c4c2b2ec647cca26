// Landing gear. The lever shows the gear handle (token 331) and moves it with
// key event 65570. The gear lights show each leg's position (tokens 332, 334,
// 333): green when down and locked, red blinking on the running time (token
// 604) while in transit. The gear-forgotten lamp lights and sounds the horn
// when low (token 614), slow (token 61) and at low left engine speed (token
// 625) with the leg of token 332 still up. Both lamp gauges test with a
// press of their button.
#include "systems/landing_gear.h"

#include <cmath>
#include <iterator>

#include "module/declare.h"
#include "module/lamp_test.h"
#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"
#include "module/sound.h"

constexpr double gear_handle_down_above = 8000;
constexpr double gear_leg_locked_above = 16300;
constexpr double gear_leg_up_below = 50;

constexpr double gear_warning_height_below = 61;
constexpr double gear_warning_speed_below = 180;
constexpr double gear_warning_leg_below = 100;
constexpr double gear_warning_n2_below = 90;

constinit LampTest gear_test{};
constinit LampTest gear_warning_test{};
constinit GaugeSound gear_warning_sound{};

double gear_lever_frame(double handle) {
    return handle > gear_handle_down_above ? 1 : 0;
}

double gear_green_frame(double leg) {
    return leg > gear_leg_locked_above ? lamp_lit : lamp_dark;
}

// fmod keeps the sign of the time and gives NaN for an infinite one: the
// lamp is then dark, as before the clock started.
double gear_red_frame(double leg, double time, double period) {
    if (leg > gear_leg_locked_above || leg < gear_leg_up_below) return lamp_dark;
    return std::fmod(time, period) > period / 2 ? lamp_lit : lamp_dark;
}

bool gear_warning_holds(double radio_height, double airspeed, double leg, double engine_speed) {
    return radio_height < gear_warning_height_below && airspeed < gear_warning_speed_below &&
           leg < gear_warning_leg_below && engine_speed < gear_warning_n2_below;
}

// The lever.

static double GAUGE_CALL gear_lever_handle(Icon* handle) {
    return gear_lever_frame(handle->var.value.d);
}

constinit auto gear_lever_elements = chain(
    static_image({.bitmap = 3230, .flags = 0x3}),
    icon({.bitmap = 3240, .flags = 0x3, .token = token_gear_handle, .frames = 2, .scale = 1,
          .value = gear_lever_handle}));

constinit auto gear_lever_mouse = mouse_areas(
    whole_gauge(43824),
    child_area({.box = {5, 10, 60, 80}, .cursor = cursor_down, .flags = mouse_left_repeat,
                .key_event = key_gear_toggle}),
    end_parent());

constinit GaugeHeader gear_lever = gauge({.name = "Gear_Lever", .width = 40,
                                          .elements = gear_lever_elements.list,
                                          .mouse = gear_lever_mouse.data()});

// The gear lights: one row of lamps per leg. The three red lamps blink with
// slightly different periods, so they drift in and out of step.
struct GearLeg {
    uint32_t token;
    PixPoint red;
    PixPoint green;
    double blink_period;      // seconds
};

constexpr GearLeg gear_legs[] = {
    // middle row, top row, bottom row
    {.token = token_nose_leg, .red = {95, 30}, .green = {6, 29}, .blink_period = 0.53},
    {.token = token_right_leg, .red = {83, 4}, .green = {22, 4}, .blink_period = 0.52},
    {.token = token_left_leg, .red = {83, 52}, .green = {22, 52}, .blink_period = 0.51},
};
static_assert(std::size(gear_legs) == 3, "the chain below holds three rows of lamps");

// One countdown for all six lamps: every lamp's evaluation takes a step.
static double GAUGE_CALL gear_green_lamp(Icon* lamp) {
    if (lamp_test_step(gear_test)) return lamp_lit;
    return gear_green_frame(lamp->var.value.d);
}

template <int leg>
static double GAUGE_CALL gear_red_lamp(Icon* lamp) {
    if (lamp_test_step(gear_test)) return lamp_lit;
    return gear_red_frame(lamp->var.value.d, lookup_double(token_elapsed_time),
                          gear_legs[leg].blink_period);
}

static int32_t GAUGE_CALL gear_test_click(ClickRecord*, uint32_t) {
    lamp_test_start(gear_test);
    return 0;
}

constexpr Icon gear_lamp(int32_t bitmap, PixPoint position, uint32_t token, ValueFn<Icon> value) {
    return icon({.bitmap = bitmap, .position = position, .flags = 0x7, .token = token,
                 .frames = 1, .scale = 1, .value = value,
                 .failure = {fail_electrical_panels, fail_action_no_draw}});
}

constexpr int32_t gear_red_bitmap = 3220;
constexpr int32_t gear_green_bitmap = 3210;

template <int leg>
constexpr Icon gear_red() {
    return gear_lamp(gear_red_bitmap, gear_legs[leg].red, gear_legs[leg].token,
                     gear_red_lamp<leg>);
}

constexpr Icon gear_green(int leg) {
    return gear_lamp(gear_green_bitmap, gear_legs[leg].green, gear_legs[leg].token,
                     gear_green_lamp);
}

constinit auto gear_lights_elements = chain(
    static_image({.bitmap = 3200, .flags = 0x3}),
    gear_red<0>(), gear_green(0),
    gear_red<1>(), gear_green(1),
    gear_red<2>(), gear_green(2));

constinit auto gear_lights_mouse = mouse_areas(
    whole_gauge(43825),
    child_area({.box = {49, 5, 23, 23}, .flags = mouse_left_repeat, .handler = gear_test_click}),
    end_parent());

constinit GaugeHeader gear_lights = gauge({.name = "Gear_Lights", .width = 40,
                                           .elements = gear_lights_elements.list,
                                           .mouse = gear_lights_mouse.data()});

// The gear-forgotten lamp. Its horn is asked for at every update while the
// warning holds; a request while it still plays lets it run on, so it sounds
// over and over for as long.
static double GAUGE_CALL gear_warning_lamp(Icon* lamp) {
    double airspeed = lookup_double(token_indicated_airspeed);
    double leg = lookup_double(token_nose_leg);
    double engine_speed = lookup_double(token_left_n2);
    if (lamp_test_step(gear_warning_test)) return lamp_lit;
    if (!gear_warning_holds(lamp->var.value.d, airspeed, leg, engine_speed)) return lamp_dark;
    sound_play(gear_warning_sound);
    return lamp_lit;
}

static int32_t GAUGE_CALL gear_warning_test_click(ClickRecord*, uint32_t) {
    lamp_test_start(gear_warning_test);
    return 0;
}

static void GAUGE_CALL gear_warning_service(GaugeHeader*, int32_t service,
                                            uintptr_t resource_module) {
    sound_service(gear_warning_sound, sound_warning_horn, service, resource_module);
}

constinit auto gear_forgotten_light_elements = chain(
    static_image({.bitmap = 4000, .flags = 0x3}),
    icon({.bitmap = 4010, .flags = 0x7, .token = token_radio_height, .frames = 1, .scale = 1,
          .value = gear_warning_lamp, .failure = {fail_electrical_panels, fail_action_none}}));

constinit auto gear_forgotten_light_mouse = mouse_areas(
    whole_gauge(),
    tooltip_text("Gear down forgotten light"),
    child_area({.box = {0, 0, 50, 50}, .flags = mouse_left_repeat,
                .handler = gear_warning_test_click}),
    end_parent());

constinit GaugeHeader gear_forgotten_light = gauge({.name = "Gear_Forgotten_Light", .width = 52,
                                                    .elements = gear_forgotten_light_elements.list,
                                                    .mouse = gear_forgotten_light_mouse.data(),
                                                    .callback = gear_warning_service});
