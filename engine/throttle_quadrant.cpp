// Throttle quadrant: the two throttle levers drawn from the simulator's lever
// positions (tokens 558 and 568, 0 idle to 1 full), set from the height of a
// click or drag on a lever's column (key events 65820 and 65821, 0 to 16384),
// or both at once from the strip between the columns.
#include <cmath>

#include "engine/engine.h"
#include "module/numbers.h"
#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"
#include "module/sim_units.h"


// A lever stands 158 pixels higher at full throttle than at idle.
constexpr double lever_travel = 158;
constexpr uint32_t lever_click_and_drag = mouse_left | mouse_drag;

double throttle_lever_fraction(int32_t y, int32_t height) {
    double fraction = 1 - double(y) / double(height);
    if (!(fraction > 0)) return 0;
    if (!(fraction < 1)) return 1;
    return fraction;
}

uint32_t throttle_event_value(double fraction) {
    return as_event_value(truncate_to_int(throttle_full * fraction));
}

double throttle_lever_position(double position) {
    if (!(position > 0)) return 0;
    if (position > 1) return 1;
    return position;
}

static double GAUGE_CALL throttle_lever(Slider* lever) {
    return throttle_lever_position(lever->y_var.value.d);
}

// The throttle for the click's height in its area; none without an area.
static bool throttle_clicked(const ClickRecord* click, uint32_t& value) {
    if (!click || !click->area) return false;
    value = throttle_event_value(throttle_lever_fraction(click->point.y, click->area->box.h));
    return true;
}

static int32_t GAUGE_CALL throttle_left(ClickRecord* click, uint32_t) {
    uint32_t value;
    if (throttle_clicked(click, value)) trigger_key_event(key_throttle1_set, value);
    return 0;
}

static int32_t GAUGE_CALL throttle_right(ClickRecord* click, uint32_t) {
    uint32_t value;
    if (throttle_clicked(click, value)) trigger_key_event(key_throttle2_set, value);
    return 0;
}

static int32_t GAUGE_CALL throttle_both(ClickRecord* click, uint32_t) {
    uint32_t value;
    if (!throttle_clicked(click, value)) return 0;
    trigger_key_event(key_throttle1_set, value);
    trigger_key_event(key_throttle2_set, value);
    return 0;
}

constinit auto throttle_quadrant_elements = chain(
    static_image({.bitmap = 3250, .flags = 0x3}),
    slider({.bitmap = 3260, .position = {0, 158}, .flags = 0x3, .x = {.scale = 1},
            .y = {.token = token_left_throttle, .scale = -lever_travel, .value = throttle_lever}}),
    slider({.bitmap = 3270, .position = {111, 158}, .flags = 0x3, .x = {.scale = 1},
            .y = {.token = token_right_throttle, .scale = -lever_travel,
                  .value = throttle_lever}}));

constexpr PixBox left_column = {3, 0, 90, 258};
constexpr PixBox right_column = {121, 0, 90, 258};
constexpr PixBox centre_strip = {93, 0, 28, 258};

constinit auto throttle_quadrant_mouse = mouse_areas(
    whole_gauge(),
    parent_area(left_column),
    tooltip_help(12705),
    end_parent(),
    parent_area(right_column),
    tooltip_help(12706),
    end_parent(),
    child_area({.box = left_column, .flags = lever_click_and_drag, .handler = throttle_left}),
    child_area({.box = right_column, .flags = lever_click_and_drag, .handler = throttle_right}),
    child_area({.box = centre_strip, .flags = lever_click_and_drag, .handler = throttle_both}),
    end_parent());

constinit GaugeHeader throttle_quadrant = gauge({.name = "Throttle_Quadrant", .width = 150,
                                                 .elements = throttle_quadrant_elements.list,
                                                 .mouse = throttle_quadrant_mouse.data()});
