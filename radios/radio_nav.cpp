// NAV radios: the two navigation receivers' control boxes. Each shows its
// frequency (token 24 or 27, BCD) on drums and two knobs that step it, has a
// receiver switch with its lamp and a volume knob with the knob click
// (sound 30), and turns the simulator's NAV audio on (key event 65837) while
// both are up, off (65832) otherwise, at every update.
#include <cmath>

#include "module/gauge_of.h"
#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"
#include "radios/radio_states.h"
#include "radios/radios.h"

// The MHz knobs keep the frequency within 108 to 117.xx MHz.
constexpr double nav_lowest_mhz = 108;
constexpr double nav_highest_mhz = 117;

static constinit NavState nav1_state{};
static constinit NavState nav2_state{};

// The navigation indicators read the receiver switches; only this file writes
// them.
constinit const int32_t& nav1_power = nav1_state.power;
constinit const int32_t& nav2_power = nav2_state.power;

double decode_nav_mhz(uint32_t token) {
    return radio_mhz_from_bcd(lookup_unsigned(token));
}

static NavRadio* nav_radio_of(const GaugeHeader* gauge);

static NavState* nav_state_of(const ElementHeader& element) {
    NavRadio* radio = element.gauge ? nav_radio_of(element.gauge) : nullptr;
    return radio ? radio->row.state : nullptr;
}

// The drums show the frequency whether the receiver is on or not; they look
// lit only while it is on.
static NavState* nav_lit_state(ElementHeader& element) {
    NavState* state = nav_state_of(element);
    if (state) radio_light(element, state->power != 0);
    return state;
}

static double GAUGE_CALL nav_hundredths_drum(MovingImage* drum) {
    NavState* state = nav_lit_state(drum->header);
    return state ? radio_last_digit(state->hundredths) : 0;
}

static double GAUGE_CALL nav_tenths_drum(MovingImage* drum) {
    NavState* state = nav_lit_state(drum->header);
    return state ? std::floor(state->hundredths / 10) : 0;
}

static double GAUGE_CALL nav_units_drum(MovingImage* drum) {
    NavState* state = nav_lit_state(drum->header);
    return state ? radio_last_digit(state->mhz) : 0;
}

// The tens drum carries 0 and 1 only: a frequency from 120 MHz up, which the
// simulator never tunes, shows 1.
static double GAUGE_CALL nav_tens_drum(MovingImage* drum) {
    NavState* state = nav_lit_state(drum->header);
    if (!state) return 0;
    return std::fmin(radio_tens_digit(state->mhz), 1);
}

static double GAUGE_CALL nav_hundreds_digit(Icon* digit) {
    nav_lit_state(digit->header);
    return 0;
}

static double GAUGE_CALL nav_khz_knob(Needle* knob) {
    NavState* state = nav_state_of(knob->header);
    return state ? state->hundredths : 0;
}

static double GAUGE_CALL nav_mhz_knob(Needle* knob) {
    NavState* state = nav_state_of(knob->header);
    return state ? state->mhz : 0;
}

// The volume knob runs before the receiver switch at every update; between
// them they send audio on twice while both are up, and audio off once or
// twice otherwise.
static double GAUGE_CALL nav_volume_knob(Icon* knob) {
    NavState* state = nav_state_of(knob->header);
    if (!state) return 0;
    if (!state->volume) {
        trigger_key_event(key_nav_audio_off, 0);
        return 0;
    }
    if (state->power) trigger_key_event(key_nav_audio_on, 0);
    return 1;
}

static double GAUGE_CALL nav_receiver_switch(Icon* lever) {
    NavState* state = nav_state_of(lever->header);
    if (!state) return 0;
    if (!state->power) {
        trigger_key_event(key_nav_audio_off, 0);
        return 0;
    }
    if (state->volume) trigger_key_event(key_nav_audio_on, 0);
    return 1;
}

static double GAUGE_CALL nav_receiver_lamp(Icon* lamp) {
    NavState* state = nav_state_of(lamp->header);
    return state && state->power ? 0 : -1;
}

// Each receiver's tooltip argument is its own callback: the simulator hands
// it nothing that names the gauge.
template <NavState& state>
static double GAUGE_CALL nav_tooltip_mhz(double, uint32_t, const char*, ModuleVar*, GaugeHeader*) {
    return state.mhz + state.hundredths / 100;
}

static NavRadio* nav_clicked(const ClickRecord* click) {
    return click->gauge ? nav_radio_of(click->gauge) : nullptr;
}

static void nav_refresh_mhz(NavRadio& radio) {
    radio.row.state->mhz = decode_nav_mhz(radio.row.token);
}

static void nav_refresh_hundredths(NavRadio& radio) {
    radio.row.state->hundredths = decode_radio_hundredths(radio.row.token);
}

// With the receiver off the knobs send nothing.
static int32_t GAUGE_CALL nav_mhz_down(ClickRecord* click, uint32_t) {
    if (NavRadio* radio = nav_clicked(click)) {
        nav_refresh_mhz(*radio);
        if (radio->row.state->mhz > nav_lowest_mhz && radio->row.state->power)
            trigger_key_event(radio->row.key_mhz_down, 0);
    }
    return 0;
}

static int32_t GAUGE_CALL nav_mhz_up(ClickRecord* click, uint32_t) {
    if (NavRadio* radio = nav_clicked(click)) {
        nav_refresh_mhz(*radio);
        if (radio->row.state->mhz < nav_highest_mhz && radio->row.state->power)
            trigger_key_event(radio->row.key_mhz_up, 0);
    }
    return 0;
}

// The channel steps have no bound of the box's own: the simulator decides
// what happens past .95 and .00.
static int32_t GAUGE_CALL nav_step_down(ClickRecord* click, uint32_t) {
    if (NavRadio* radio = nav_clicked(click)) {
        nav_refresh_hundredths(*radio);
        if (radio->row.state->power) trigger_key_event(radio->row.key_step_down, 0);
    }
    return 0;
}

static int32_t GAUGE_CALL nav_step_up(ClickRecord* click, uint32_t) {
    if (NavRadio* radio = nav_clicked(click)) {
        nav_refresh_hundredths(*radio);
        if (radio->row.state->power) trigger_key_event(radio->row.key_step_up, 0);
    }
    return 0;
}

// A click on the half of the lever or knob that matches its position does
// nothing. Switching off silences the audio at once; switching on leaves it
// to the next update.
static int32_t GAUGE_CALL nav_receiver_off(ClickRecord* click, uint32_t) {
    NavRadio* radio = nav_clicked(click);
    if (radio && radio->row.state->power) {
        radio->row.state->power = 0;
        sound_play(radio->click);
        trigger_key_event(key_nav_audio_off, 0);
    }
    return 0;
}

static int32_t GAUGE_CALL nav_receiver_on(ClickRecord* click, uint32_t) {
    NavRadio* radio = nav_clicked(click);
    if (radio && !radio->row.state->power) {
        radio->row.state->power = 1;
        sound_play(radio->click);
    }
    return 0;
}

static int32_t GAUGE_CALL nav_volume_down(ClickRecord* click, uint32_t) {
    NavRadio* radio = nav_clicked(click);
    if (radio && radio->row.state->volume) {
        radio->row.state->volume = 0;
        sound_play(radio->click);
    }
    return 0;
}

static int32_t GAUGE_CALL nav_volume_up(ClickRecord* click, uint32_t) {
    NavRadio* radio = nav_clicked(click);
    if (radio && !radio->row.state->volume) {
        radio->row.state->volume = 1;
        sound_play(radio->click);
    }
    return 0;
}

static void nav_install(NavRadio& radio, uintptr_t resource_module) {
    if (radio.row.resets_on_install) {
        radio.row.state->power = 0;
        radio.row.state->volume = 0;
    }
    trigger_key_event(key_nav_audio_off, 0);
    sound_install(radio.click, sound_knob_click, resource_module);
}

static void GAUGE_CALL nav_service(GaugeHeader* gauge, int32_t service, uintptr_t resource_module) {
    NavRadio* radio = nav_radio_of(gauge);
    if (!radio) return;
    if (service == service_pre_install) nav_install(*radio, resource_module);
    if (service == service_pre_update) {
        nav_refresh_mhz(*radio);
        nav_refresh_hundredths(*radio);
    }
    if (service == service_pre_kill) sound_release(radio->click);
}

// Both radios' knobs: the MHz knob stands up at 108 and down at 112 MHz; the
// kHz knob turns with the hundredths toward the same two points.
constinit Nonlinearity nav_khz_knob_table[] = {{{79, 11}, 50}, {{79, 79}, 0}};
constinit Nonlinearity nav_mhz_knob_table[] = {{{79, 11}, 108}, {{79, 79}, 112}};

constexpr Failure nav_avionics_failure = {fail_electrical_avionics, fail_action_no_draw};

// Strip 2050 holds 0 to 9 and 0 again in cells of 18 pixels, strip 2060 0
// and 1: value d brings digit d behind the window.
static constexpr MovingImage nav_drum(int32_t strip, PixPoint position, double top,
                                      ValueFn<MovingImage> digit) {
    return moving_image({.bitmap = strip, .position = position, .flags = 0x83,
                         .y = {.min = 0, .max = top, .value = digit},
                         .failure = nav_avionics_failure});
}

// A knob's two halves inside its region: down on the left, up on the right.
static constexpr PixBox nav_knob_half_down = {0, 0, 17, 34};
static constexpr PixBox nav_knob_half_up = {17, 0, 17, 34};

constexpr NavRadio::NavRadio(const NavRow& row)
    : elements(static_image({.bitmap = row.background, .flags = 0x3}),
               nav_drum(2050, {159, 36}, 10, nav_hundredths_drum),
               nav_drum(2050, {146, 36}, 10, nav_tenths_drum),
               nav_drum(2050, {128, 36}, 10, nav_units_drum),
               nav_drum(2060, {115, 36}, 1, nav_tens_drum),
               icon({.bitmap = 2070, .position = {102, 36}, .flags = 0x83, .frames = 1,
                     .value = nav_hundreds_digit, .failure = nav_avionics_failure}),
               needle({.bitmap = 2040, .position = {195, 45}, .pivot = {17, 17}, .flags = 0x83,
                       .table = nav_khz_knob_table, .value = nav_khz_knob}),
               needle({.bitmap = 2040, .position = {79, 45}, .pivot = {17, 17}, .flags = 0x83,
                       .table = nav_mhz_knob_table, .value = nav_mhz_knob}),
               icon({.bitmap = 2090, .position = {225, 47}, .flags = 0x3, .frames = 2,
                     .scale = 1, .value = nav_volume_knob, .failure = nav_avionics_failure}),
               icon({.bitmap = 2080, .position = {25, 32}, .flags = 0x3, .frames = 2,
                     .scale = 1, .value = nav_receiver_switch}),
               icon({.bitmap = 2200, .position = {272, 44}, .flags = 0x7, .frames = 1,
                     .scale = 1, .value = nav_receiver_lamp, .failure = nav_avionics_failure})),
      frequency_argument(tooltip_argument(row.tooltip_mhz)),
      mouse(mouse_areas(
          whole_gauge(),
          tooltip_with_argument(row.tooltip, &frequency_argument),
          parent_area({62, 28, 34, 34}),
          child_area({.box = nav_knob_half_down, .cursor = cursor_down,
                      .flags = mouse_left_repeat, .handler = nav_mhz_down}),
          child_area({.box = nav_knob_half_up, .cursor = cursor_up,
                      .flags = mouse_left_repeat, .handler = nav_mhz_up}),
          end_parent(),
          parent_area({178, 28, 34, 34}),
          child_area({.box = nav_knob_half_down, .cursor = cursor_down,
                      .flags = mouse_left_repeat, .handler = nav_step_down}),
          child_area({.box = nav_knob_half_up, .cursor = cursor_up,
                      .flags = mouse_left_repeat, .handler = nav_step_up}),
          end_parent(),
          child_area({.box = {25, 58, 28, 26}, .handler = nav_receiver_off}),
          child_area({.box = {25, 32, 28, 26}, .handler = nav_receiver_on}),
          child_area({.box = {225, 47, 17, 34}, .handler = nav_volume_down}),
          child_area({.box = {242, 47, 17, 34}, .handler = nav_volume_up}),
          end_parent())),
      header(gauge({.name = row.name, .width = 100, .elements = elements.list,
                    .mouse = mouse.data(), .callback = nav_service})),
      row(row),
      click{} {}

// NAV2 comes back OFF and turned down at every install; NAV1 keeps its
// switch and knob for as long as the module stays loaded.
constinit NavRadio radio_nav1{{
    .name = "Radio_NAV1",
    .background = 2030,
    .token = token_nav1_frequency,
    .key_mhz_down = key_nav1_mhz_down,
    .key_mhz_up = key_nav1_mhz_up,
    .key_step_down = key_nav1_channel_down,
    .key_step_up = key_nav1_channel_up,
    .tooltip = "Navigation Radio NAV1 - %1!07.3f! MHz",
    .tooltip_mhz = nav_tooltip_mhz<nav1_state>,
    .resets_on_install = false,
    .state = &nav1_state,
}};

constinit NavRadio radio_nav2{{
    .name = "Radio_NAV2",
    .background = 2230,
    .token = token_nav2_frequency,
    .key_mhz_down = key_nav2_mhz_down,
    .key_mhz_up = key_nav2_mhz_up,
    .key_step_down = key_nav2_channel_down,
    .key_step_up = key_nav2_channel_up,
    .tooltip = "Navigation Radio NAV2 - %1!07.3f! MHz",
    .tooltip_mhz = nav_tooltip_mhz<nav2_state>,
    .resets_on_install = true,
    .state = &nav2_state,
}};

static NavRadio* const nav_radios[] = {&radio_nav1, &radio_nav2};

static NavRadio* nav_radio_of(const GaugeHeader* gauge) {
    return gauge_of(gauge, nav_radios);
}
