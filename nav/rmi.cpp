// RMI: a compass card on the heading (token 84) under two bearing needles;
// needle 2 shows the second NAV receiver's bearing (token 59), needle 1 the
// ADF bearing (token 39) or VOR1's (token 550, rested by bit 0x80 of token
// 46) as "RMI_Switch" selects. A needle rests pointing right while its
// source is off. The switch sends no key event; it clicks (sound 10).
#include "nav/nav.h"

#include "module/panel.h"
#include "module/sim_tokens.h"
#include "module/sound.h"
#include "radios/radio_states.h"

constexpr uint32_t rmi_nav1_rest_bit = 0x80;

static constinit int32_t rmi_switch_vor1 = 0;
constinit const int32_t& rmi_vor1_selected = rmi_switch_vor1;
static constinit GaugeSound rmi_switch_sound{};

uint32_t rmi_needle1_token(bool vor1_selected) {
    return vor1_selected ? token_nav1_bearing : token_adf_bearing;
}

double rmi_needle1(double bearing, bool vor1_selected, uint32_t nav_flags, bool nav1_on,
                   bool adf_on) {
    if (!vor1_selected) return adf_on ? bearing : rmi_needle_rest;
    bool rested = (nav_flags & rmi_nav1_rest_bit) != 0 || !nav1_on;
    return rested ? rmi_needle_rest : bearing;
}

double rmi_needle2(double bearing, bool nav2_on) {
    return nav2_on ? bearing : rmi_needle_rest;
}

// The host refreshed the value before this call, under the token number the
// needle held until now: a new source shows from the next update on.
static double GAUGE_CALL rmi_needle1_value(Needle* needle) {
    bool vor1 = rmi_vor1_selected != 0;
    double bearing = needle->var.value.d;
    needle->var.id = rmi_needle1_token(vor1);
    uint32_t nav_flags = vor1 ? lookup_unsigned(token_nav1_flags) : 0;
    return rmi_needle1(bearing, vor1, nav_flags, nav1_power != 0, adf_power != 0);
}

static double GAUGE_CALL rmi_needle2_value(Needle* needle) {
    return rmi_needle2(needle->var.value.d, nav2_power != 0);
}

// Both needles turn about the dial centre: 0 up, 180 down.
constinit Nonlinearity rmi_needle_table[] = {{{140, 38}, 0}, {{140, 238}, 180}};

constexpr Failure rmi_panel_failure = {fail_electrical_panels, fail_action_freeze};

constinit auto rmi_elements = chain(
    static_image({.bitmap = 1220, .flags = 0x4003}),
    sprite({.bitmap = 1230, .position = {34, 22}, .centre = {140, 138}, .flags = 0x4083,
            .x = {.scale = 1}, .y = {.scale = 1},
            .rotation = {.token = token_gyro_heading, .scale = 1},
            .failure = rmi_panel_failure}),
    needle({.bitmap = 1250, .position = {140, 138}, .pivot = {94, 18}, .flags = 0x4083,
            .token = token_nav2_bearing, .table = rmi_needle_table, .value = rmi_needle2_value,
            .failure = rmi_panel_failure}),
    needle({.bitmap = 1240, .position = {140, 138}, .pivot = {95, 13}, .flags = 0x4083,
            .token = token_nav1_bearing, .table = rmi_needle_table, .value = rmi_needle1_value,
            .failure = rmi_panel_failure}),
    static_image({.bitmap = 1260, .flags = 0x3}));

constinit GaugeHeader rmi = gauge({.name = "RMI", .width = 100, .elements = rmi_elements.list});

// ---- RMI_Switch: a knob between RC (the ADF) and VOR1 ----

static double GAUGE_CALL rmi_switch_knob(Icon*) {
    return rmi_switch_vor1 != 0 ? 1 : 0;
}

static int32_t GAUGE_CALL rmi_switch_click(ClickRecord*, uint32_t) {
    rmi_switch_vor1 = rmi_switch_vor1 == 0 ? 1 : 0;
    sound_play(rmi_switch_sound);
    return 0;
}

static void GAUGE_CALL rmi_switch_service(GaugeHeader*, int32_t service,
                                          uintptr_t resource_module) {
    sound_service(rmi_switch_sound, sound_switch_click, service, resource_module);
}

constinit auto rmi_switch_elements = chain(
    static_image({.bitmap = 3350, .flags = 0x3}),
    icon({.bitmap = 3360, .flags = 0x3, .frames = 2, .scale = 1, .value = rmi_switch_knob}));

// The tooltip has no closing parenthesis: the text stays as pilots know it.
constinit auto rmi_switch_mouse = mouse_areas(
    whole_gauge(),
    tooltip_text("RMI switch (ADF<->VOR1"),
    child_area({.box = {11, 0, 60, 30}, .handler = rmi_switch_click}),
    end_parent());

constinit GaugeHeader rmi_switch = gauge({.name = "RMI_Switch", .width = 30,
                                          .elements = rmi_switch_elements.list,
                                          .mouse = rmi_switch_mouse.data(),
                                          .callback = rmi_switch_service});
