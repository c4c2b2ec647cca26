// Marker beacon lamps: the lamp of the marker the simulator reports (token
// 354: 1 outer, 2 middle, 3 inner) lights while the NAV1 receiver is on; a
// click anywhere starts a lamp test that lights all three for 27 updates.
// No key event, no sound.
#include "nav/nav.h"

#include "module/sim_tokens.h"
#include "radios/radio_states.h"

// Shared by every instance: each instance's update shortens a running test.
static constinit LampTest marker_test{};

double marker_lamp(LampTest& test, double marker, bool nav1_on) {
    if (lamp_test_step(test)) return marker_test_frame;
    return nav1_on ? marker : 0;
}

static double GAUGE_CALL marker_lamps(Icon* lamps) {
    return marker_lamp(marker_test, lamps->var.value.d, nav1_power != 0);
}

static int32_t GAUGE_CALL marker_test_click(ClickRecord*, uint32_t) {
    lamp_test_start(marker_test);
    return 0;
}

constinit auto omi_lights_elements = chain(
    static_image({.bitmap = 4060, .flags = 0x3}),
    icon({.bitmap = 4070, .flags = 0x7, .token = token_marker, .frames = 5, .scale = 1,
          .value = marker_lamps, .failure = {fail_electrical_avionics, fail_action_no_draw}}));

// Each lamp's tooltip is the simulator's text for its marker: inner at the
// top, middle, outer at the bottom.
constinit auto omi_lights_mouse = mouse_areas(
    whole_gauge(),
    parent_area({0, 6, 30, 30}), tooltip_help(12578), end_parent(),
    parent_area({0, 37, 30, 30}), tooltip_help(12577), end_parent(),
    parent_area({0, 68, 30, 30}), tooltip_help(12576), end_parent(),
    child_area({.box = {0, 0, 30, 98}, .flags = mouse_left_repeat, .handler = marker_test_click}),
    end_parent());

constinit GaugeHeader omi_lights = gauge({.name = "OMI_Lights", .width = 100,
                                          .elements = omi_lights_elements.list,
                                          .mouse = omi_lights_mouse.data()});
