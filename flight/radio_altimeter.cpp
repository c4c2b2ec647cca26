// Radio altimeter: the height above the ground (token 614, metres, less the
// antenna's 3.2) from 0 to 2500 feet, the decision-height marker (token 615)
// and its knob, geared twenty to one, and the decision-height lamp (token
// 616, dark while token 60 is exactly 1). The knob's halves raise and lower
// the decision height (key events 66321, 66322; value 1 below 300 feet).
#include <algorithm>
#include <array>
#include <cmath>

#include "flight/flight.h"
#include "module/elements.h"
#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"
#include "module/sim_units.h"

constexpr double radio_fine_steps_below = 91.4399970739201;  // 300 feet
constexpr double radio_decision_height_top = 761.9999756160008;  // 2500 feet
constexpr double radio_knob_gearing = 20;

static double GAUGE_CALL radio_height(Needle* pointer) {
    return pointer->var.value.d - radio_antenna_height;
}

static double GAUGE_CALL radio_lamp(Icon* lamp) {
    if (lookup_double(token_decision_lamp_inhibit) == 1) return 0;
    return lamp->var.value.d;
}

static uint32_t radio_step_value(double decision_height) {
    return decision_height < radio_fine_steps_below ? 1 : 0;
}

static int32_t GAUGE_CALL radio_decision_up(ClickRecord*, uint32_t) {
    double height = lookup_double(token_decision_height);
    if (!(height >= radio_decision_height_top))
        trigger_key_event(key_decision_height_up, radio_step_value(height));
    return 0;
}

static int32_t GAUGE_CALL radio_decision_down(ClickRecord*, uint32_t) {
    double height = lookup_double(token_decision_height);
    if (!(height <= 0)) trigger_key_event(key_decision_height_down, radio_step_value(height));
    return 0;
}

// The segment of the rows to interpolate `value` on: the first that holds it
// when it lies strictly inside the table, else the end segment nearer to it.
static uint32_t radio_segment(const Nonlinearity* rows, uint32_t count, double value) {
    double first = rows[0].value;
    double last = rows[count - 1].value;
    if (value > std::min(first, last) && value < std::max(first, last)) {
        for (uint32_t i = 0; i + 1 < count; ++i)
            if (value >= std::min(rows[i].value, rows[i + 1].value) &&
                value <= std::max(rows[i].value, rows[i + 1].value))
                return i;
    }
    return std::abs(value - last) <= std::abs(value - first) ? count - 2 : 0;
}

double radio_table_angle(const Nonlinearity* rows, uint32_t count, double value) {
    if (!rows || count < 2) return 0;
    uint32_t i = radio_segment(rows, count, value);
    double span = rows[i + 1].value - rows[i].value;
    if (span == 0) return rows[i].angle;
    return rows[i].angle + (value - rows[i].value) * (rows[i + 1].angle - rows[i].angle) / span;
}

// The knob turns twenty times the marker's angle. The marker is the third
// element of the chain.
static double GAUGE_CALL radio_knob(Needle* knob) {
    ElementHeader* marker = knob->header.gauge ? chain_element(knob->header.gauge, 3) : nullptr;
    if (!marker || marker->kind != ElementKind::needle) return 0;
    const Needle* table_needle = element_as<Needle>(marker);
    return radio_table_angle(table_needle->table, table_needle->table_size, knob->var.value.d) *
           radio_knob_gearing;
}

// Metres: 0 at the top, 100 feet at the right, 300 at the bottom, 1000 at the
// left, 2500 a little left of the top, where the needle stops.
constexpr std::array<Nonlinearity, 9> radio_height_rows = {{
    {{152, 40}, -0.3047999902464003}, {{152, 40}, 0},
    {{277, 150}, 30.47999902464003},  {{152, 276}, 91.4399970739201},
    {{61, 227}, 152.39999512320017},  {{35, 150}, 304.79999024640034},
    {{75, 58}, 609.5999804928007},    {{94, 50}, 761.9999756160008},
    {{94, 50}, 30479.694224649786},
}};
// The pointer and the marker each hold their own copy.
constinit std::array<Nonlinearity, 9> radio_pointer_table = radio_height_rows;
constinit std::array<Nonlinearity, 9> radio_marker_table = radio_height_rows;

constinit auto radio_altimeter_elements = chain(
    static_image({.bitmap = 3280, .flags = 0x4003}),
    needle({.bitmap = 3290, .position = {152, 150}, .pivot = {14, 14}, .flags = 0x4083,
            .token = token_radio_height, .table = radio_pointer_table, .value = radio_height,
            .failure = {fail_electrical_panels, fail_action_zero}}),
    needle({.bitmap = 3300, .position = {152, 150}, .pivot = {0, 8}, .flags = 0x4083,
            .token = token_decision_height, .table = radio_marker_table}),
    static_image({.bitmap = 3340, .flags = 0x3}),
    icon({.bitmap = 3310, .position = {10, 10}, .flags = 0x7, .token = token_decision_lamp,
          .frames = 2, .value = radio_lamp,
          .failure = {fail_electrical_panels, fail_action_no_draw}}),
    needle({.bitmap = 3330, .position = {277, 277}, .pivot = {33, 33}, .flags = 0x83,
            .token = token_decision_height, .value = radio_knob}));

constinit auto radio_altimeter_mouse = mouse_areas(
    whole_gauge(43540),
    child_area({.box = {244, 244, 33, 66}, .cursor = cursor_down,
                .flags = mouse_left_repeat, .handler = radio_decision_down}),
    child_area({.box = {277, 244, 33, 66}, .cursor = cursor_up,
                .flags = mouse_left_repeat, .handler = radio_decision_up}),
    end_parent());

constinit GaugeHeader radio_altimeter = gauge({.name = "Radio_Altimeter", .width = 100,
                                               .elements = radio_altimeter_elements.list,
                                               .mouse = radio_altimeter_mouse.data()});
