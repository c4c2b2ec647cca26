// Panel clock: hour and minute hands on the time of day (token 557, seconds),
// a chronograph with a centre seconds hand and a 15-minute counter timed from
// the running time count (token 604, seconds), and a bezel turned one minute
// mark at a time. A push-button starts and stops the chronograph, a second
// one resets it.
#include <cmath>

#include "flight/flight.h"
#include "module/sim_tokens.h"

constexpr int32_t bezel_marks = 60;
constexpr double bezel_degrees_per_mark = 6;

constinit int32_t chronograph_running = 0;
constinit double chronograph_time = 0;       // seconds counted while running
constinit double chronograph_last_base = 0;  // token 604 at the last call
constinit int32_t bezel_position = 0;        // minute marks, -59 to 59

// Both chronograph hands call it at every update: the first call adds the
// time that passed, the second nothing, and both show the whole seconds.
// The time base is followed while stopped, so that time is never counted.
static double GAUGE_CALL chronograph(Needle* hand) {
    double base = hand->var.value.d;
    if (chronograph_running) chronograph_time += base - chronograph_last_base;
    chronograph_last_base = base;
    return std::floor(chronograph_time);
}

static double GAUGE_CALL bezel(Sprite*) {
    return bezel_position * bezel_degrees_per_mark;
}

static int32_t GAUGE_CALL chronograph_start_stop(ClickRecord*, uint32_t) {
    chronograph_running = chronograph_running == 0 ? 1 : 0;
    return 0;
}

// A running chronograph restarts from zero.
static int32_t GAUGE_CALL chronograph_reset(ClickRecord*, uint32_t) {
    chronograph_time = 0;
    return 0;
}

// The remainder truncates toward zero: back from 0 goes -1 ... -59, then 0.
static int32_t GAUGE_CALL bezel_forward(ClickRecord*, uint32_t) {
    bezel_position = (bezel_position + 1) % bezel_marks;
    return 0;
}

static int32_t GAUGE_CALL bezel_back(ClickRecord*, uint32_t) {
    bezel_position = (bezel_position - 1) % bezel_marks;
    return 0;
}

// Each hand stands up at 0 and down at its second row, turning on without
// end: once per 12 hours, per hour, per 15 minutes and per minute.
constinit Nonlinearity clock_hour_table[] = {{{131, 30}, 0}, {{131, 230}, 21600}};
constinit Nonlinearity clock_minute_table[] = {{{131, 30}, 0}, {{131, 230}, 1800}};
constinit Nonlinearity chronograph_counter_table[] = {{{131, 143}, 0}, {{131, 203}, 450}};
constinit Nonlinearity chronograph_seconds_table[] = {{{131, 30}, 0}, {{131, 230}, 30}};

constinit auto breguet_timer_elements = chain(
    static_image({.bitmap = 1130, .flags = 0x4003}),
    sprite({.bitmap = 1190, .position = {18, 15}, .centre = {131, 130}, .flags = 0x4083,
            .rotation = {.scale = 1, .value = bezel}}),
    needle({.bitmap = 1170, .position = {131, 130}, .pivot = {6, 6}, .flags = 0x4083,
            .token = token_time_of_day, .table = clock_hour_table}),
    needle({.bitmap = 1160, .position = {131, 130}, .pivot = {7, 7}, .flags = 0x4083,
            .token = token_time_of_day, .table = clock_minute_table}),
    needle({.bitmap = 1150, .position = {131, 173}, .pivot = {6, 6}, .flags = 0x4083,
            .token = token_elapsed_time, .table = chronograph_counter_table, .value = chronograph}),
    needle({.bitmap = 1140, .position = {131, 130}, .pivot = {8, 8}, .flags = 0x4083,
            .token = token_elapsed_time, .table = chronograph_seconds_table, .value = chronograph}),
    static_image({.bitmap = 1180, .flags = 0x3}));

constinit auto breguet_timer_mouse = mouse_areas(
    whole_gauge(),
    tooltip_help(12312),
    child_area({.box = {95, 256, 60, 60}, .handler = chronograph_start_stop}),
    child_area({.box = {195, 263, 44, 41}, .cursor = cursor_up,
                .flags = mouse_left_repeat, .handler = chronograph_reset}),
    child_area({.box = {6, 72, 46, 111}, .cursor = cursor_up,
                .flags = mouse_left_repeat, .handler = bezel_forward}),
    child_area({.box = {211, 72, 46, 111}, .cursor = cursor_down,
                .flags = mouse_left_repeat, .handler = bezel_back}),
    end_parent());

constinit GaugeHeader breguet_timer = gauge({.name = "Breguet_Timer", .width = 100,
                                             .elements = breguet_timer_elements.list,
                                             .mouse = breguet_timer_mouse.data()});
