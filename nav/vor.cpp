// VOR indicators: the course deviation indicators of the two NAV receivers,
// one design of two rows. Each shows its receiver's course deviation and
// glide slope bars, glide slope and localizer OFF flags (VOR1: tokens 40, 41,
// 44, 43) and a course pointer of the heading (token 84) against the
// selected course (token 45), which its readout shows and its knob sets
// (key event 65716); VOR2's tokens and key event are in its row. While the
// receiver of the same number is off, the pointer, the flags and, on VOR1,
// the bars rest.
#include "nav/nav.h"

#include <cmath>
#include <cstring>

#include "module/gauge_of.h"
#include "module/numbers.h"
#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"
#include "radios/radio_states.h"

// Heading minus course, in degrees either way, over which the pointer rests;
// beyond it the difference is shown as it stands, unwrapped.
constexpr double vor_pointer_rests_above = 45;
// Both bounds are strict, so a difference of exactly 45 or 135 is still shown as it is.
constexpr double vor_pointer_rests_below = 135;
constexpr uint16_t vor_course_chars = 3;

// A plain function, so that a row can hold its address and the switch is read afresh at each call.
static bool nav1_on() {
    return nav1_power != 0;
}

static bool nav2_on() {
    return nav2_power != 0;
}

double vor_course_pointer(double heading, double course, uint32_t signal, bool powered) {
    if (!powered || signal == 0) return vor_pointer_rest;
    // The difference is not brought into -180 to 180: heading 350 with course 10 gives 340, which
    // lies outside the resting band and is returned as 340, not -20. Heading 100 with course 40
    // gives 60, so the pointer rests.
    double d = heading - course;
    double off = std::abs(d);
    bool rests = off > vor_pointer_rests_above && off < vor_pointer_rests_below;
    return rests ? vor_pointer_rest : d;
}

double vor_gated(double value, bool powered) {
    return powered ? value : 0;
}

double vor_signal_flag(uint32_t signal, bool powered) {
    return powered && signal > 0 ? 1 : 0;
}

int32_t vor_course_decreased(int32_t course, uint32_t mouse_flags) {
    // Left is tested first and wins if both bits are set; any other flags take the step of ten, so
    // the caller must filter out clicks of neither button. Left turns 0 into 359; right turns 10
    // into 0 and 5 into 355.
    if (mouse_flags & mouse_left) return course > 0 ? course - 1 : 359;
    return course >= 10 ? course - 10 : course + 350;
}

int32_t vor_course_increased(int32_t course, uint32_t mouse_flags) {
    // The mirror of the downward step: left turns 359 into 0; right turns 349 into 359 and 355
    // into 5.
    if (mouse_flags & mouse_left) return course < 359 ? course + 1 : 0;
    return course <= 349 ? course + 10 : course - 350;
}

void vor_course_text(char* text, size_t capacity, double course) {
    if (capacity < size_t{vor_course_chars} + 1) return;
    // Rounding comes before the range tests, so they judge the number that would be printed: 999.4
    // passes as 999, while 999.5 becomes 1000 and fails. A value such as -0.4 rounds to negative
    // zero, which compares equal to 0 and prints without a sign.
    double degrees = std::round(course);
    // The range is checked before the cast because converting a double that uint32_t cannot hold
    // is undefined. NaN fails both this test and the next, and so reaches the dashes.
    if (degrees >= 0 && degrees <= 999) {
        write_padded_number(text, capacity, static_cast<uint32_t>(degrees), vor_course_chars, '0');
    } else if (degrees < 0 && degrees >= -99) {
        // The sign uses one of the three places, leaving two digits: -7.2 gives "-07".
        text[0] = '-';
        write_padded_number(text + 1, capacity - 1, static_cast<uint32_t>(-degrees),
                            vor_course_chars - 1, '0');
    } else {
        // The count of four takes in the terminating zero.
        std::memcpy(text, "---", vor_course_chars + 1);
    }
}

// The callbacks serve both indicators and are handed only an element or a click, so they find
// their indicator by looking its gauge up here. An indicator left out of this list would not be
// found.
static const VorIndicator* const vor_indicators[] = {&vor1, &vor2};

static const VorIndicator* vor_of(const GaugeHeader* gauge) {
    return gauge_of(gauge, vor_indicators);
}

// A gauge that is not found counts as a receiver that is off.
static bool vor_powered(const ElementHeader& element) {
    const VorIndicator* vor = vor_of(element.gauge);
    return vor && vor->powered();
}

// The pointer's needle is declared without a token, as its angle depends on several; this callback
// looks them all up itself.
static double GAUGE_CALL vor_pointer(Needle* pointer) {
    const VorIndicator* vor = vor_of(pointer->header.gauge);
    if (!vor) return vor_pointer_rest;
    return vor_course_pointer(lookup_double(token_gyro_heading), lookup_double(vor->course_token),
                              lookup_unsigned(vor->signal_token), vor->powered());
}

// Attached only to the bars whose row marks them as gated.
static double GAUGE_CALL vor_bar(Needle* bar) {
    return vor_gated(bar->var.value.d, vor_powered(bar->header));
}

static double GAUGE_CALL vor_glide_flag(Icon* flag) {
    return vor_gated(flag->var.value.d, vor_powered(flag->header));
}

static double GAUGE_CALL vor_loc_flag(Icon* flag) {
    return vor_signal_flag(flag->var.value.u, vor_powered(flag->header));
}

// The readout does not ask for the receiver's power, so the course stays visible while the
// receiver is off. The capacity passed is the character limit plus the terminator, here 4, the
// least that vor_course_text accepts.
static double GAUGE_CALL vor_readout(StringElement* readout) {
    double course = readout->vars[0].value.d;
    if (readout->text) vor_course_text(readout->text, size_t{readout->max_chars} + 1, course);
    return course;
}

// The handlers work whether the receiver is on or off.
static void vor_set_course(const ClickRecord* click, uint32_t flags,
                           int32_t (*step)(int32_t, uint32_t)) {
    const VorIndicator* vor = vor_of(click->gauge);
    // The step functions treat whatever is not a left click as a right one, so other mouse events
    // must stop here.
    if (!vor || !(flags & (mouse_left | mouse_right))) return;
    int32_t course = truncate_to_int(lookup_double(vor->course_token));
    // The event carries the complete new course, not the step. Nothing is stored here: the next
    // click starts again from the simulator's token.
    trigger_key_event(vor->key_course_set, as_event_value(step(course, flags)));
}

static int32_t GAUGE_CALL vor_course_down(ClickRecord* click, uint32_t flags) {
    vor_set_course(click, flags, vor_course_decreased);
    return 0;
}

static int32_t GAUGE_CALL vor_course_up(ClickRecord* click, uint32_t flags) {
    vor_set_course(click, flags, vor_course_increased);
    return 0;
}

// The pointer turns about the dial centre, 0 up and 180 down; the bars sweep
// full scale across the dots; the knob turns half a turn per 30 degrees.
constinit Nonlinearity vor_pointer_table[] = {{{159, 88}, 0}, {{159, 248}, 180}};
constinit Nonlinearity vor_deviation_table[] = {{{221, 168}, 127}, {{98, 168}, -127}};
// Pixel rows count downwards, so a positive value moves the bar down the face.
constinit Nonlinearity vor_glide_table[] = {{{160, 107}, -119}, {{160, 230}, 119}};
// By this table 360 degrees make six whole turns, so the knob stands the same at 0 and at 360.
constinit Nonlinearity vor_knob_table[] = {{{40, 261}, 0}, {{40, 301}, 30}};

constexpr Needle vor_bar_needle(const VorBar& bar, Failure failure) {
    // Without a callback the bar takes its token's value ungated.
    ValueFn<Needle> value = bar.gated ? vor_bar : nullptr;
    if (bar.kind == VorBarKind::deviation)
        return needle({.bitmap = 3030, .position = {158, 93}, .pivot = {-7, 2}, .flags = 0x4083,
                       .token = bar.token, .table = vor_deviation_table, .value = value,
                       .failure = failure});
    return needle({.bitmap = 3090, .position = {77, 168}, .pivot = {0, 2}, .flags = 0x4083,
                   .token = bar.token, .table = vor_glide_table, .value = value,
                   .failure = failure});
}

// The array is exactly full with three help regions: 1 for the whole gauge, 6 for the regions, 2
// for the knob halves and 2 closing entries make 11. A further region needs a larger VorMouse.
constexpr VorMouse vor_mouse(const VorRow& row) {
    VorMouse areas{};
    size_t n = 0;
    areas[n++] = whole_gauge();
    for (const VorHelpArea& help : row.help) {
        if (help.help_id == 0) continue;
        areas[n++] = parent_area(help.box, help.help_id);
        areas[n++] = end_parent();
    }
    // The two click areas split the knob's 74 pixels: 3 to 39 steps down, 40 to 76 steps up.
    areas[n++] = child_area({.box = {3, 244, 37, 74}, .cursor = cursor_down,
                             .flags = mouse_left_right_repeat, .handler = vor_course_down});
    areas[n++] = child_area({.box = {40, 244, 37, 74}, .cursor = cursor_up,
                             .flags = mouse_left_right_repeat, .handler = vor_course_up});
    // Closes the whole-gauge area opened first, so both knob halves lie inside it.
    areas[n++] = end_parent();
    areas[n++] = end_of_list();
    return areas;
}

// The header keeps pointers into this object's own elements and mouse list. Those two members must
// therefore stay declared before it, and a copy would point into the original, hence the deleted
// copy constructor.
constexpr VorIndicator::VorIndicator(const VorRow& row)
    : elements(
          static_image({.bitmap = 3100, .flags = 0x4003,
                        .failure = {row.failure_key, fail_action_none}}),
          needle({.bitmap = 3080, .position = {159, 168}, .pivot = {39, 12}, .flags = 0x4083,
                  .table = vor_pointer_table, .value = vor_pointer,
                  .failure = {row.failure_key, fail_action_zero}}),
          vor_bar_needle(row.bars[0], {row.failure_key, fail_action_zero}),
          vor_bar_needle(row.bars[1], {row.failure_key, fail_action_zero}),
          static_image({.bitmap = 3040, .flags = 0x4083}),
          icon({.bitmap = 3050, .position = {75, 148}, .flags = 0x4083,
                .token = row.glide_flag_token, .frames = 2, .scale = 1, .value = vor_glide_flag,
                .failure = {row.failure_key, fail_action_zero}}),
          icon({.bitmap = 3070, .position = {134, 232}, .flags = 0x4083,
                .token = row.signal_token, .frames = 2, .scale = 1, .value = vor_loc_flag,
                .failure = {row.failure_key, fail_action_zero}}),
          string_element({.position = {130, 43}, .box = {66, 26}, .flags = 0x4003,
                          .tokens = {row.course_token, row.course_token},
                          .foreground = 0xFFFFFF, .background = 0x000000,
                          .highlight = 0xFFFFFF, .font = "Arial", .weight = 700,
                          .max_chars = vor_course_chars, .value = vor_readout,
                          .failure = {fail_electrical_avionics, fail_action_no_draw}}),
          static_image({.bitmap = 3020, .flags = 0x3}),
          needle({.bitmap = 3000, .position = {40, 281}, .pivot = {37, 37}, .flags = 0x83,
                  .token = row.course_token, .table = vor_knob_table})),
      mouse(vor_mouse(row)),
      header(gauge({.name = row.name, .width = 100, .elements = elements.list,
                    .mouse = mouse.data()})),
      powered(row.powered),
      signal_token(row.signal_token),
      course_token(row.course_token),
      key_course_set(row.key_course_set) {}

constexpr PixBox vor_dial_centre = {70, 70, 170, 170};
constexpr PixBox vor_upper_right = {253, 18, 56, 56};
constexpr PixBox vor_knob = {3, 244, 74, 74};

// The row is a temporary: the constructor copies out the fields that the callbacks need later.
constinit VorIndicator vor1{{
    .name = "VOR1",
    .powered = nav1_on,
    .failure_key = fail_vor1,
    .bars = {{{VorBarKind::deviation, token_nav1_deviation, true},
              {VorBarKind::glide_slope, token_nav1_glide_slope, true}}},
    .glide_flag_token = token_nav1_glide_signal,
    .signal_token = token_nav1_signal,
    .course_token = token_nav1_course,
    .key_course_set = key_vor1_course_set,
    .help = {{{vor_dial_centre, 43890}, {vor_upper_right, 43848}, {vor_knob, 43891}}},
}};

// Its bars follow the simulator whatever the receiver switch says.
constinit VorIndicator vor2{{
    .name = "VOR2",
    .powered = nav2_on,
    .failure_key = fail_vor2,
    .bars = {{{VorBarKind::glide_slope, token_nav2_glide_slope, false},
              {VorBarKind::deviation, token_nav2_deviation, false}}},
    .glide_flag_token = token_nav2_glide_signal,
    .signal_token = token_nav2_signal,
    .course_token = token_nav2_course,
    .key_course_set = key_vor2_course_set,
    .help = {{{vor_dial_centre, 43892}, {vor_knob, 43893}, {}}},
}};
