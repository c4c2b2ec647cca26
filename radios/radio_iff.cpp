// IFF transponder: the code (token 38, four octal digits in BCD) on two code
// wheels and four lit digit windows, stepped digit by digit (key events 66455
// to 66458 down, 65651 to 65654 up) while the MASTER knob is at NORM; the
// MASTER knob with its lamps and the MODE 2 and MODE 3 switches, with the
// knob click (sound 30).
#include <cmath>

#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"
#include "radios/radios.h"

constexpr uint32_t iff_highest_digit = 7;

static constinit int32_t iff_master = 0;
static constinit int32_t iff_mode2 = 0;
static constinit int32_t iff_mode3 = 0;
static constinit double iff_code = 0;
static constinit GaugeSound iff_sound{};

double iff_code_from_bcd(uint32_t bcd) {
    return 1000 * bcd_digit(bcd, 3, iff_highest_digit) + 100 * bcd_digit(bcd, 2, iff_highest_digit) +
           10 * bcd_digit(bcd, 1, iff_highest_digit) + bcd_digit(bcd, 0, iff_highest_digit);
}

double decode_iff_code(uint32_t token) {
    return iff_code_from_bcd(lookup_unsigned(token));
}

// The digits of a code.
static double iff_thousands(double code) {
    return std::floor(code / 1000);
}

static double iff_hundreds(double code) {
    return std::floor((code - 1000 * std::floor(code / 1000)) / 100);
}

static double iff_tens(double code) {
    return std::floor((code - 100 * std::floor(code / 100)) / 10);
}

static double iff_units(double code) {
    return code - 10 * std::floor(code / 10);
}

// Every ring and window reads the code afresh.
static double iff_refreshed_code() {
    iff_code = decode_iff_code(token_transponder_code);
    return iff_code;
}

static double GAUGE_CALL iff_label_strip(Icon* strip) {
    radio_light(strip->header, iff_master != 0);
    return 0;
}

static double GAUGE_CALL iff_units_ring(Needle*) {
    return iff_units(iff_refreshed_code());
}

static double GAUGE_CALL iff_tens_ring(Needle*) {
    return iff_tens(iff_refreshed_code());
}

static double GAUGE_CALL iff_hundreds_ring(Needle*) {
    return iff_hundreds(iff_refreshed_code());
}

static double GAUGE_CALL iff_thousands_ring(Needle*) {
    return iff_thousands(iff_refreshed_code());
}

// The windows show the code whatever the MASTER knob; they glow only at NORM.
static double iff_window(MovingImage* window, double (*digit)(double)) {
    double code = iff_refreshed_code();
    radio_light(window->header, iff_master != 0);
    return digit(code);
}

static double GAUGE_CALL iff_units_window(MovingImage* window) {
    return iff_window(window, iff_units);
}

static double GAUGE_CALL iff_tens_window(MovingImage* window) {
    return iff_window(window, iff_tens);
}

static double GAUGE_CALL iff_hundreds_window(MovingImage* window) {
    return iff_window(window, iff_hundreds);
}

static double GAUGE_CALL iff_thousands_window(MovingImage* window) {
    return iff_window(window, iff_thousands);
}

static double GAUGE_CALL iff_mode3_switch(Icon*) {
    return iff_mode3;
}

static double GAUGE_CALL iff_mode2_switch(Icon*) {
    return iff_mode2;
}

static double GAUGE_CALL iff_lamp(Icon*) {
    return iff_master ? 0 : -1;
}

static double GAUGE_CALL iff_master_knob(Icon*) {
    return iff_master ? 1 : 0;
}

// The box sets no bounds: past 7 or below 0 is the simulator's business.
static void iff_step(uint32_t key_event) {
    if (iff_master) trigger_key_event(key_event, 0);
}

// Each step button's handler sends its own digit's key event.
template <uint32_t key_event>
static int32_t GAUGE_CALL iff_step_click(ClickRecord*, uint32_t) {
    iff_step(key_event);
    return 0;
}

static void iff_flip(int32_t& flag) {
    flag = flag ? 0 : 1;
    sound_play(iff_sound);
}

static int32_t GAUGE_CALL iff_master_click(ClickRecord*, uint32_t) {
    iff_flip(iff_master);
    return 0;
}

static int32_t GAUGE_CALL iff_mode2_click(ClickRecord*, uint32_t) {
    iff_flip(iff_mode2);
    return 0;
}

static int32_t GAUGE_CALL iff_mode3_click(ClickRecord*, uint32_t) {
    iff_flip(iff_mode3);
    return 0;
}

static void GAUGE_CALL iff_service(GaugeHeader*, int32_t service, uintptr_t resource_module) {
    sound_service(iff_sound, sound_knob_click, service, resource_module);
    if (service == service_pre_update) iff_refreshed_code();
}

// Each ring stands on 0 under the wheel's windows and turns 30 degrees
// clockwise a digit, to 7 at the wheel's lower left.
constinit Nonlinearity iff_right_wheel_table[] = {{{267, 228}, 0}, {{240, 331}, 7}};
constinit Nonlinearity iff_left_wheel_table[] = {{{111, 228}, 0}, {{84, 331}, 7}};

constexpr Failure iff_panel_failure = {fail_electrical_panels, fail_action_no_draw};

// A wheel's outer ring carries its first digit, the inner ring its second;
// each turns about its centre.
struct IffRing {
    int32_t bitmap;
    PixPoint centre;
};
constexpr IffRing iff_outer_ring = {.bitmap = 3180, .centre = {59, 59}};
constexpr IffRing iff_inner_ring = {.bitmap = 3190, .centre = {45, 45}};

static constexpr Needle iff_ring(IffRing ring, PixPoint wheel, Table table,
                                 ValueFn<Needle> digit) {
    return needle({.bitmap = ring.bitmap, .position = wheel, .pivot = ring.centre, .flags = 0x83,
                   .table = table, .value = digit, .failure = iff_panel_failure});
}

// Strip 3120 reads 0, 9, 8 ... 1, 0 from the left in cells of 10 pixels:
// its x range from 10 down to 0 brings digit d behind the window.
static constexpr MovingImage iff_digit_window(PixPoint position, uint32_t token,
                                              ValueFn<MovingImage> digit) {
    return moving_image({.bitmap = 3120, .position = position, .flags = 0x83,
                         .x = {.token = token, .min = 10, .max = 0, .value = digit},
                         .failure = iff_panel_failure});
}

constinit auto radio_iff_elements = chain(
    static_image({.bitmap = 3110, .flags = 0x3}),
    icon({.bitmap = 3170, .position = {0, 203}, .flags = 0x4003, .frames = 1, .scale = 1,
          .value = iff_label_strip, .failure = iff_panel_failure}),
    iff_ring(iff_inner_ring, {267, 284}, iff_right_wheel_table, iff_units_ring),
    iff_ring(iff_outer_ring, {267, 284}, iff_right_wheel_table, iff_tens_ring),
    iff_ring(iff_inner_ring, {111, 284}, iff_left_wheel_table, iff_hundreds_ring),
    iff_ring(iff_outer_ring, {111, 284}, iff_left_wheel_table, iff_thousands_ring),
    iff_digit_window({262, 241}, token_transponder_code, iff_units_window),
    iff_digit_window({262, 228}, 0, iff_tens_window),
    iff_digit_window({106, 241}, token_transponder_code, iff_hundreds_window),
    iff_digit_window({106, 228}, token_transponder_code, iff_thousands_window),
    icon({.bitmap = 3150, .position = {205, 99}, .flags = 0x3, .frames = 2, .scale = 1,
          .value = iff_mode3_switch}),
    icon({.bitmap = 3150, .position = {208, 5}, .flags = 0x3, .frames = 2, .scale = 1,
          .value = iff_mode2_switch}),
    icon({.bitmap = 3140, .position = {172, 228}, .flags = 0x7, .frames = 1, .scale = 1,
          .value = iff_lamp, .failure = iff_panel_failure}),
    icon({.bitmap = 3140, .position = {49, 19}, .flags = 0x7, .frames = 1, .scale = 1,
          .value = iff_lamp, .failure = iff_panel_failure}),
    icon({.bitmap = 3130, .position = {65, 31}, .flags = 0x3, .frames = 2, .scale = 1,
          .value = iff_master_knob}));

// Down buttons left of each window, up buttons right of it; the thousands and
// tens on the upper row, the hundreds and units on the lower.
static constexpr MouseRect iff_button(PixPoint at, int32_t cursor, MouseHandler handler) {
    return child_area({.box = {at.x, at.y, 26, 26}, .cursor = cursor, .flags = mouse_left_repeat,
                       .handler = handler});
}

constinit auto radio_iff_mouse = mouse_areas(
    whole_gauge(),
    tooltip_help(12672),
    child_area({.box = {65, 31, 137, 137}, .handler = iff_master_click}),
    iff_button({79, 213}, cursor_down, iff_step_click<key_transponder_thousands_down>),
    iff_button({117, 213}, cursor_up, iff_step_click<key_transponder_thousands_up>),
    iff_button({79, 240}, cursor_down, iff_step_click<key_transponder_hundreds_down>),
    iff_button({117, 240}, cursor_up, iff_step_click<key_transponder_hundreds_up>),
    iff_button({235, 213}, cursor_down, iff_step_click<key_transponder_tens_down>),
    iff_button({273, 213}, cursor_up, iff_step_click<key_transponder_tens_up>),
    iff_button({235, 240}, cursor_down, iff_step_click<key_transponder_units_down>),
    iff_button({273, 240}, cursor_up, iff_step_click<key_transponder_units_up>),
    child_area({.box = {208, 5, 42, 96}, .handler = iff_mode2_click}),
    child_area({.box = {205, 99, 42, 96}, .handler = iff_mode3_click}),
    end_parent());

constinit GaugeHeader radio_iff = gauge({.name = "Radio_IFF_XPDR", .width = 100,
                                         .elements = radio_iff_elements.list,
                                         .mouse = radio_iff_mouse.data(),
                                         .callback = iff_service});
