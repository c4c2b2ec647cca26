// Gyromagnetic compass: a card on the gyro heading (token 84) or, in the
// magnetic mode, the magnetic heading (token 81); a pointer and a knob for the
// selected heading (token 855, set by key event 66042); a three-position mode
// switch. In the middle mode a right click on the knob slews the gyro, and on
// the way down from the magnetic mode the gauge sets the gyro from the card
// (key event 65568).
#include "flight/flight.h"
#include "module/numbers.h"
#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"

// Modes 0 and 1 follow the gyro, mode 2 the magnetic heading.
constexpr uint32_t compass_magnetic_mode = 2;
constexpr uint32_t compass_slew_mode = 1;

constinit uint32_t compass_mode = 0;
constinit uint32_t compass_previous_mode = 0;
constinit double compass_card_heading = 0;
constinit double compass_card_heading_copy = 0;

static uint32_t compass_heading_token() {
    return compass_mode == compass_magnetic_mode ? token_magnetic_heading : token_gyro_heading;
}

// The card reads the token of the mode from the next update on; the value at
// hand is still the one of the token in force now.
static double GAUGE_CALL compass_card(Sprite* card) {
    card->rotation_var.id = compass_heading_token();
    compass_card_heading = compass_card_heading_copy = card->rotation_var.value.d;
    return compass_card_heading;
}

// The selected heading against the card.
static double GAUGE_CALL compass_pointer(Needle* pointer) {
    return pointer->var.value.d - lookup_double(compass_heading_token());
}

// Runs after the card at every update. Back from the magnetic mode, the gyro
// is set from the card at every update until the switch moves again.
static double GAUGE_CALL compass_switch(Icon*) {
    if (compass_previous_mode == compass_magnetic_mode && compass_mode == compass_slew_mode)
        trigger_key_event(key_gyro_set, as_event_value(truncate_to_int(compass_card_heading_copy)));
    if (compass_previous_mode == compass_slew_mode && compass_mode == compass_magnetic_mode)
        compass_card_heading = lookup_double(token_magnetic_heading);
    return compass_mode;
}

static int32_t GAUGE_CALL compass_mode_up(ClickRecord*, uint32_t) {
    if (compass_mode < compass_magnetic_mode) compass_previous_mode = compass_mode++;
    return 0;
}

static int32_t GAUGE_CALL compass_mode_down(ClickRecord*, uint32_t) {
    if (compass_mode > 0) compass_previous_mode = compass_mode--;
    return 0;
}

static int32_t compass_selected_heading() {
    return truncate_to_int(lookup_double(token_selected_heading));
}

static void compass_set_heading(int32_t heading) {
    trigger_key_event(key_heading_bug_set, as_event_value(heading));
}

// Counting down goes 1, 0, 359; counting up 359, 360, 1.
static int32_t compass_heading_down(int32_t heading) {
    return heading > 0 ? heading - 1 : 359;
}

static int32_t compass_heading_up(int32_t heading) {
    return heading < 360 ? heading + 1 : 1;
}

static int32_t GAUGE_CALL compass_knob_down(ClickRecord*, uint32_t flags) {
    if (flags & mouse_left) compass_set_heading(compass_heading_down(compass_selected_heading()));
    return 0;
}

// A right click in the slew mode first sets the gyro a degree past the card.
static int32_t GAUGE_CALL compass_knob_up(ClickRecord*, uint32_t flags) {
    if (flags & mouse_left) {
        compass_set_heading(compass_heading_up(compass_selected_heading()));
    } else if ((flags & mouse_right) && compass_mode == compass_slew_mode) {
        int32_t card = truncate_to_int(compass_card_heading);
        trigger_key_event(key_gyro_set, as_event_value(compass_heading_up(card)));
        compass_set_heading(compass_heading_up(compass_selected_heading()));
    }
    return 0;
}

// Half a turn of the knob per 30 degrees of selected heading.
constinit Nonlinearity compass_knob_table[] = {{{40, 249}, 0}, {{40, 289}, 30}};

constexpr Failure compass_panel_failure = {fail_electrical_panels, fail_action_freeze};

constinit auto gyromagnetic_compass_elements = chain(
    static_image({.bitmap = 390, .flags = 0x3}),
    sprite({.bitmap = 380, .position = {10, 10}, .centre = {150, 151}, .flags = 0x4083,
            .x = {.scale = 1}, .y = {.scale = 1},
            .rotation = {.token = token_gyro_heading, .scale = 1, .value = compass_card},
            .failure = compass_panel_failure}),
    needle({.bitmap = 370, .position = {150, 151}, .pivot = {20, 128}, .flags = 0x4083,
            .token = token_selected_heading, .value = compass_pointer,
            .failure = compass_panel_failure}),
    static_image({.bitmap = 360, .flags = 0x83}),
    icon({.bitmap = 350, .position = {231, 241}, .flags = 0x3, .frames = 3, .scale = 1,
          .value = compass_switch}),
    needle({.bitmap = 340, .position = {40, 269}, .pivot = {28, 28}, .flags = 0x83,
            .token = token_selected_heading, .table = compass_knob_table,
            .special_flags = 0x2}));

constinit auto gyromagnetic_compass_mouse = mouse_areas(
    whole_gauge(),
    tooltip_help(12436),
    child_area({.box = {231, 241, 28, 56}, .cursor = cursor_down, .handler = compass_mode_up}),
    child_area({.box = {259, 241, 28, 56}, .cursor = cursor_up, .handler = compass_mode_down}),
    child_area({.box = {12, 241, 28, 56}, .cursor = cursor_down,
                .flags = mouse_left_right_repeat, .handler = compass_knob_down}),
    child_area({.box = {40, 241, 28, 56}, .cursor = cursor_up,
                .flags = mouse_left_right_repeat, .handler = compass_knob_up}),
    end_parent());

constinit GaugeHeader gyromagnetic_compass = gauge({.name = "Gyromagnetic_Compass", .width = 120,
                                                    .elements = gyromagnetic_compass_elements.list,
                                                    .mouse = gyromagnetic_compass_mouse.data()});
