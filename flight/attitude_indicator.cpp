// Attitude indicator and guidance control head: the horizon bar moves with
// pitch (token 78) and turns with bank (token 80), or shows the difference
// from the director's commanded pitch and bank (tokens 793, 794) while a mode
// is selected; a bank pointer, the miniature aircraft (token 612), the
// heading ring and knob (token 855), a warning flag (tokens 279, 288). Around
// the bezel the five-position function selector, the ALT lever (token 108)
// and the knobs send the director's, modes' and altitude hold's key events,
// with the knob click (sound 30).
#include <algorithm>
#include <array>
#include <cmath>

#include "flight/flight.h"
#include "module/numbers.h"
#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"
#include "module/sound.h"

// Selector positions: 0 off, 1 heading, 2 runway inverse, 3 runway normal,
// 4 approach; the key event sent on entering each, and on leaving it downward.
constexpr uint32_t attitude_selector_top = 4;
constexpr std::array<uint32_t, 5> attitude_mode_entered = {
    0, key_heading_mode_on, key_runway_inverse_mode_on, key_runway_normal_mode_on,
    key_approach_mode_on};
constexpr std::array<uint32_t, 5> attitude_mode_left_down = {
    0, key_heading_mode_off, key_runway_inverse_mode_off, key_runway_normal_mode_off,
    key_approach_mode_off};

// Degrees of pitch the bar shows at most either way (50 pixels).
constexpr double attitude_pitch_limit = 40;

constinit uint32_t attitude_selector = 0;
constinit uint32_t attitude_hold_shown = 0;
constinit GaugeSound attitude_sound{};

static bool attitude_director_on() {
    return lookup_double(token_director) > 0;
}

static double GAUGE_CALL attitude_pitch(Sprite* bar) {
    double pitch = bar->y_var.value.d;
    if (attitude_selector != 0) pitch -= lookup_double(token_director_pitch);
    return std::clamp(pitch, -attitude_pitch_limit, attitude_pitch_limit);
}

static double GAUGE_CALL attitude_bank(Sprite* bar) {
    double bank = bar->rotation_var.value.d;
    if (attitude_selector != 0) bank -= lookup_double(token_director_bank);
    return bank;
}

static double GAUGE_CALL attitude_flag(Icon*) {
    bool shown = lookup_double(token_attitude_flag_condition) == 1 ||
                 lookup_unsigned(token_attitude_flag_integer_condition) != 0;
    return shown ? 0 : -1;
}

static double GAUGE_CALL attitude_selector_frame(Icon*) {
    return attitude_selector;
}

static double GAUGE_CALL attitude_alt_lever(Icon* lever) {
    attitude_hold_shown = lever->var.value.d == 0 ? 0 : 1;
    return attitude_hold_shown;
}

// Lit while altitude hold is engaged, nothing drawn otherwise.
static double GAUGE_CALL attitude_alt_light(Icon*) {
    return static_cast<double>(attitude_hold_shown) - 1;
}

static int32_t GAUGE_CALL attitude_selector_forward(ClickRecord*, uint32_t) {
    if (lookup_double(token_director) == 0) trigger_key_event(key_director_switch, 0);
    if (attitude_selector < attitude_selector_top) {
        ++attitude_selector;
        sound_play(attitude_sound);
        trigger_key_event(attitude_mode_entered[attitude_selector], 0);
    }
    return 0;
}

// Each step down re-sends the entering event of the position reached, then
// the leaving event of the position left; back at off the director goes off
// unless altitude hold keeps it.
static int32_t GAUGE_CALL attitude_selector_back(ClickRecord*, uint32_t) {
    if (attitude_selector == 0) return 0;
    uint32_t left = attitude_selector--;
    sound_play(attitude_sound);
    if (attitude_selector != 0) trigger_key_event(attitude_mode_entered[attitude_selector], 0);
    trigger_key_event(attitude_mode_left_down[left], 0);
    if (attitude_selector == 0) {
        if (attitude_director_on() && attitude_hold_shown == 0)
            trigger_key_event(key_director_switch, 0);
        if (lookup_double(token_autopilot) > 0) trigger_key_event(key_autopilot_off, 0);
    }
    return 0;
}

// The held altitude: the altitude to the nearest 100 feet.
static int32_t attitude_hold_altitude() {
    return truncate_to_int(std::floor((lookup_double(token_altitude) + 50) / 100) * 100);
}

static int32_t GAUGE_CALL attitude_alt_lever_click(ClickRecord*, uint32_t) {
    bool engaged = lookup_double(token_altitude_hold) != 0;
    double director = lookup_double(token_director);
    if (!engaged) {
        if (director == 0) trigger_key_event(key_director_switch, 0);
        int32_t altitude = attitude_hold_altitude();
        if (attitude_selector < attitude_selector_top) {
            trigger_key_event(key_altitude_hold_on, 0);
            trigger_key_event(key_held_altitude_set, as_event_value(altitude));
            attitude_hold_shown = 1;
            sound_play(attitude_sound);
        }
    } else {
        trigger_key_event(key_altitude_hold_off, 0);
        attitude_hold_shown = 0;
        sound_play(attitude_sound);
        if (attitude_selector == 0 && director > 0) trigger_key_event(key_director_switch, 0);
    }
    return 0;
}

// A left click steps the selected heading by a degree, a right click by ten,
// wrapping round 0 and 359.
static int32_t attitude_heading_down(int32_t heading, uint32_t flags) {
    if (flags & mouse_left) return heading > 0 ? heading - 1 : 359;
    return heading >= 10 ? heading - 10 : heading + 350;
}

static int32_t attitude_heading_up(int32_t heading, uint32_t flags) {
    if (flags & mouse_left) return heading < 359 ? heading + 1 : 0;
    return heading <= 349 ? heading + 10 : heading - 350;
}

static void attitude_set_heading(int32_t (*step)(int32_t, uint32_t), uint32_t flags) {
    if (!(flags & (mouse_left | mouse_right))) return;
    int32_t heading = truncate_to_int(lookup_double(token_selected_heading));
    trigger_key_event(key_heading_bug_set, as_event_value(step(heading, flags)));
}

static int32_t GAUGE_CALL attitude_heading_down_click(ClickRecord*, uint32_t flags) {
    attitude_set_heading(attitude_heading_down, flags);
    return 0;
}

static int32_t GAUGE_CALL attitude_heading_up_click(ClickRecord*, uint32_t flags) {
    attitude_set_heading(attitude_heading_up, flags);
    return 0;
}

static void GAUGE_CALL attitude_service(GaugeHeader*, int32_t service, uintptr_t resource_module) {
    sound_service(attitude_sound, sound_knob_click, service, resource_module);
}

// Bank pointer: ±90 degrees of bank either side of its pivot.
constinit Nonlinearity attitude_bank_pointer_table[] = {{{197, 150}, -90}, {{177, 150}, 90}};
// Heading knob: half a turn per 30 degrees of selected heading.
constinit Nonlinearity attitude_heading_knob_table[] = {{{171, 280}, 0}, {{171, 320}, 30}};
// Miniature aircraft adjusting knob, held at its stops at ±99.
constinit Nonlinearity attitude_adjusting_knob_table[] = {
    {{285, 338}, -100}, {{285, 338}, -99}, {{286, 277}, 0}, {{348, 280}, 99}, {{348, 280}, 100},
};

constexpr Failure attitude_gyro_failure = {fail_attitude, fail_action_none};
constexpr Failure attitude_panel_failure = {fail_electrical_panels, fail_action_no_draw};

constinit auto attitude_elements = chain(
    static_image({.bitmap = 1350, .flags = 0x4003}),
    icon({.bitmap = 1330, .position = {169, 68}, .flags = 0x4083, .frames = 1, .scale = 1,
          .value = attitude_flag}),
    sprite({.bitmap = 1340, .position = {97, 61}, .centre = {183, 150}, .flags = 0x4083,
            .y = {.token = token_pitch, .scale = 1.25, .value = attitude_pitch},
            .rotation = {.token = token_bank, .scale = -1, .value = attitude_bank},
            .texture_scale_x = 1, .texture_scale_y = 0.9f, .failure = attitude_gyro_failure}),
    needle({.bitmap = 1320, .position = {187, 150}, .pivot = {0, 6}, .flags = 0x4083,
            .token = token_bank, .table = attitude_bank_pointer_table,
            .failure = attitude_gyro_failure}),
    slider({.bitmap = 1310, .position = {88, 143}, .flags = 0x4003,
            .y = {.token = token_aircraft_symbol, .scale = -0.25}}),
    sprite({.bitmap = 1300, .position = {37, 0}, .centre = {187, 150}, .flags = 0x4083,
            .x = {.scale = 1}, .y = {.scale = 1},
            .rotation = {.token = token_selected_heading, .scale = 1},
            .failure = attitude_panel_failure}),
    icon({.bitmap = 1290, .position = {107, 235}, .flags = 0x4083, .frames = 5, .scale = 1,
          .value = attitude_selector_frame, .failure = attitude_panel_failure}),
    icon({.bitmap = 1380, .position = {67, 85}, .flags = 0x4083, .frames = 1, .scale = 1,
          .value = attitude_alt_light, .failure = attitude_panel_failure}),
    static_image({.bitmap = 1280, .flags = 0x3}),
    needle({.bitmap = 1390, .position = {171, 300}, .pivot = {22, 22}, .flags = 0x83,
            .token = token_selected_heading, .table = attitude_heading_knob_table,
            .special_flags = 0x2}),
    icon({.bitmap = 1370, .position = {24, 0}, .flags = 0x83, .token = token_altitude_hold,
          .frames = 2, .scale = 1, .value = attitude_alt_lever}),
    icon({.bitmap = 1360, .position = {0, 250}, .flags = 0x83, .frames = 5, .scale = 1,
          .value = attitude_selector_frame}),
    needle({.bitmap = 1270, .position = {310, 302}, .pivot = {24, 30}, .flags = 0x83,
            .token = token_aircraft_symbol, .table = attitude_adjusting_knob_table}));

constinit auto attitude_mouse = mouse_areas(
    whole_gauge(),
    parent_area({57, 61, 285, 185}), tooltip_help(12434), end_parent(),
    parent_area({110, 11, 161, 46}), tooltip_help(12393), end_parent(),
    parent_area({24, 0, 57, 60}), tooltip_help(12397), end_parent(),
    parent_area({286, 272, 60, 60}), tooltip_text("Plane adjusting button"), end_parent(),
    parent_area({0, 250, 92, 92}), tooltip_text("Function selector"), end_parent(),
    parent_area({148, 278, 46, 46}), tooltip_text("Heading selector button"), end_parent(),
    child_area({.box = {286, 272, 30, 60}, .cursor = cursor_down,
                .flags = mouse_left_repeat, .key_event = key_aircraft_symbol_down}),
    child_area({.box = {316, 272, 30, 60}, .cursor = cursor_up,
                .flags = mouse_left_repeat, .key_event = key_aircraft_symbol_up}),
    child_area({.box = {0, 250, 46, 92}, .cursor = cursor_down, .handler = attitude_selector_back}),
    child_area({.box = {46, 250, 46, 92}, .cursor = cursor_up, .handler = attitude_selector_forward}),
    child_area({.box = {45, 0, 57, 74}, .handler = attitude_alt_lever_click}),
    child_area({.box = {149, 278, 22, 44}, .cursor = cursor_down,
                .flags = mouse_left_right_repeat, .handler = attitude_heading_down_click}),
    child_area({.box = {171, 278, 22, 44}, .cursor = cursor_up,
                .flags = mouse_left_right_repeat, .handler = attitude_heading_up_click}),
    end_parent());

constinit GaugeHeader attitude_indicator = gauge({.name = "Attitude_Indicator", .width = 100,
                                                  .elements = attitude_elements.list,
                                                  .mouse = attitude_mouse.data(),
                                                  .callback = attitude_service});
