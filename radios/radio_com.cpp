// COM radio: four digit knobs on the COM1 frequency (token 23, BCD) that step
// it by 1 MHz (key events 65636, 65637) and 25 kHz (65638, 65639) within
// 118.000 to 135.975 MHz, a power switch with its amber lamp and the knob
// click (sound 30), and the frequency in the tooltip.
#include <cmath>

#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"
#include "radios/radios.h"

static constinit int32_t com_power = 0;
static constinit double com_mhz = 0;
static constinit double com_hundredths = 0;
static constinit GaugeSound com_sound{};

// The thousands and hundreds nibbles are the tens and units of the MHz,
// whose hundreds are always 1.
double radio_mhz_from_bcd(uint32_t bcd) {
    return 100 + 10 * bcd_digit(bcd, 3) + bcd_digit(bcd, 2);
}

double radio_hundredths_from_bcd(uint32_t bcd) {
    return 10 * bcd_digit(bcd, 1) + bcd_digit(bcd, 0);
}

double decode_com_mhz(uint32_t token) {
    return radio_mhz_from_bcd(lookup_unsigned(token));
}

double decode_radio_hundredths(uint32_t token) {
    return radio_hundredths_from_bcd(lookup_unsigned(token));
}

static double GAUGE_CALL com_tenths_knob(Icon*) {
    return std::floor(com_hundredths / 10);
}

static double GAUGE_CALL com_units_knob(Icon*) {
    return radio_last_digit(com_mhz);
}

static double GAUGE_CALL com_tens_knob(Icon*) {
    return radio_tens_digit(com_mhz);
}

// The simulator keeps the 25 kHz channels to two decimals: .x0, .x2, .x5 and
// .x7 are 00, 25, 50 and 75 (frames 0 to 3); any other last digit shows 00.
static double com_channel(double hundredths) {
    double digit = radio_last_digit(hundredths);
    if (digit == 2) return 1;
    if (digit == 5) return 2;
    if (digit == 7) return 3;
    return 0;
}

static double GAUGE_CALL com_channel_knob(Icon*) {
    return com_channel(com_hundredths);
}

static double GAUGE_CALL com_power_switch(Icon*) {
    return com_power ? 1 : 0;
}

static double GAUGE_CALL com_power_lamp(Icon*) {
    return com_power ? 0 : -1;
}

// MHz, with the half of 5 kHz that the two decimals of .x25 and .x75 leave
// out: 0x1802 is 118.025.
static double GAUGE_CALL com_tooltip_mhz(double, uint32_t, const char*, ModuleVar*, GaugeHeader*) {
    double channel = com_channel(com_hundredths);
    double half_step = channel == 1 || channel == 3 ? 0.005 : 0;
    return com_mhz + com_hundredths / 100 + half_step;
}

static void com_send(uint32_t key_event, int times) {
    for (int i = 0; i < times; ++i) trigger_key_event(key_event, 0);
}

static void com_refresh_mhz() {
    com_mhz = decode_com_mhz(token_com1_frequency);
}

// The tenths and 25 kHz knobs refresh the hundredths but test the MHz last
// decoded.
static void com_refresh_hundredths() {
    com_hundredths = decode_radio_hundredths(token_com1_frequency);
}

static int32_t GAUGE_CALL com_tens_down(ClickRecord*, uint32_t) {
    com_refresh_mhz();
    if (com_mhz >= 128) com_send(key_com1_mhz_down, 10);
    return 0;
}

static int32_t GAUGE_CALL com_tens_up(ClickRecord*, uint32_t) {
    com_refresh_mhz();
    if (com_mhz <= 125) com_send(key_com1_mhz_up, 10);
    return 0;
}

static int32_t GAUGE_CALL com_units_down(ClickRecord*, uint32_t) {
    com_refresh_mhz();
    if (com_mhz > 118) com_send(key_com1_mhz_down, 1);
    return 0;
}

static int32_t GAUGE_CALL com_units_up(ClickRecord*, uint32_t) {
    com_refresh_mhz();
    if (com_mhz < 135) com_send(key_com1_mhz_up, 1);
    return 0;
}

// A tenth of a MHz is four 25 kHz steps.
static int32_t GAUGE_CALL com_tenths_down(ClickRecord*, uint32_t) {
    com_refresh_hundredths();
    if (com_mhz >= 118) com_send(key_com1_channel_down, 4);
    return 0;
}

static int32_t GAUGE_CALL com_tenths_up(ClickRecord*, uint32_t) {
    com_refresh_hundredths();
    if (com_mhz <= 135) com_send(key_com1_channel_up, 4);
    return 0;
}

static int32_t GAUGE_CALL com_channel_down(ClickRecord*, uint32_t) {
    com_refresh_hundredths();
    if (com_mhz >= 118) com_send(key_com1_channel_down, 1);
    return 0;
}

static int32_t GAUGE_CALL com_channel_up(ClickRecord*, uint32_t) {
    com_refresh_hundredths();
    if (com_mhz <= 135) com_send(key_com1_channel_up, 1);
    return 0;
}

// The switch is the box's own: it lights the lamp and does not gate tuning.
static int32_t GAUGE_CALL com_power_click(ClickRecord*, uint32_t) {
    com_power = com_power ? 0 : 1;
    sound_play(com_sound);
    return 0;
}

static void GAUGE_CALL com_service(GaugeHeader*, int32_t service, uintptr_t resource_module) {
    sound_service(com_sound, sound_knob_click, service, resource_module);
    if (service == service_pre_update) {
        com_refresh_mhz();
        com_refresh_hundredths();
    }
}

constexpr Failure com_avionics_failure = {fail_electrical_avionics, fail_action_no_draw};

constinit auto radio_com_elements = chain(
    static_image({.bitmap = 2240, .flags = 0x3}),
    icon({.bitmap = 2280, .position = {147, 8}, .flags = 0x83, .frames = 10,
          .value = com_tenths_knob}),
    icon({.bitmap = 2280, .position = {94, 8}, .flags = 0x83, .frames = 10,
          .value = com_units_knob, .failure = com_avionics_failure}),
    icon({.bitmap = 2280, .position = {41, 8}, .flags = 0x83, .frames = 10,
          .value = com_tens_knob}),
    icon({.bitmap = 2290, .position = {194, 8}, .flags = 0x83, .frames = 4,
          .value = com_channel_knob}),
    icon({.bitmap = 2270, .position = {23, 143}, .flags = 0x3, .frames = 2, .scale = 1,
          .value = com_power_switch}),
    icon({.bitmap = 2260, .position = {27, 118}, .flags = 0x7, .frames = 1, .scale = 1,
          .value = com_power_lamp, .failure = com_avionics_failure}));

constinit TooltipArg com_tooltip_argument = tooltip_argument(com_tooltip_mhz);

// The two 25 kHz halves overlap from x = 214 to 219, where stepping down
// wins: it comes first.
constinit auto radio_com_mouse = mouse_areas(
    whole_gauge(42753),
    tooltip_with_argument("Communications Radio COM1 - %1!07.3f! MHz", &com_tooltip_argument),
    child_area({.box = {41, 8, 26, 52}, .cursor = cursor_down, .flags = mouse_left_repeat,
                .handler = com_tens_down}),
    child_area({.box = {67, 8, 26, 52}, .cursor = cursor_up, .flags = mouse_left_repeat,
                .handler = com_tens_up}),
    child_area({.box = {94, 8, 26, 52}, .cursor = cursor_down, .flags = mouse_left_repeat,
                .handler = com_units_down}),
    child_area({.box = {120, 8, 26, 52}, .cursor = cursor_up, .flags = mouse_left_repeat,
                .handler = com_units_up}),
    child_area({.box = {147, 8, 26, 52}, .cursor = cursor_down, .flags = mouse_left_repeat,
                .handler = com_tenths_down}),
    child_area({.box = {173, 8, 26, 52}, .cursor = cursor_up, .flags = mouse_left_repeat,
                .handler = com_tenths_up}),
    child_area({.box = {200, 8, 20, 52}, .cursor = cursor_down, .flags = mouse_left_repeat,
                .handler = com_channel_down}),
    child_area({.box = {214, 8, 20, 52}, .cursor = cursor_up, .flags = mouse_left_repeat,
                .handler = com_channel_up}),
    child_area({.box = {23, 143, 50, 50}, .handler = com_power_click}),
    end_parent());

constinit GaugeHeader radio_com = gauge({.name = "Radio_COM", .width = 100,
                                         .elements = radio_com_elements.list,
                                         .mouse = radio_com_mouse.data(),
                                         .callback = com_service});
