// Warning and status lamps. "Fire_Light" shows an engine's fire state (token
// 887 for engine 1; its gauge callback moves it to the engine its parameter
// string names), "Flaps_Light" the flaps position (token 330) in three
// steps of brightness, "Speed_Brake_Light" the speed brake position (token
// 326). A press on a lamp shows its test frame for 27 updates; none of them
// sends a key event or sounds.
#include "systems/warning_lights.h"

#include "module/gauge_of.h"
#include "module/remap.h"
#include "module/sim_tokens.h"

// Counts the thresholds passed, starting from the dark frame, so the count names the highest lit
// frame only because the thresholds rise. With the flaps' 5000, 10000 and 16000, a value of 12000
// passes two and gives frame 1; exactly 5000 passes none, as the comparison is strict.
double warning_lamp_frame(double value, std::span<const double> lit_above) {
    double frame = lamp_dark;
    for (double threshold : lit_above)
        if (value > threshold) frame += 1;
    return frame;
}

// Declared ahead: the callbacks below need it, yet the table it searches can only follow the
// lamps, whose constructor names those callbacks.
static WarningLamp* warning_lamp_of(const GaugeHeader* gauge);

static double GAUGE_CALL warning_lamp_value(Icon* icon) {
    WarningLamp* lamp = warning_lamp_of(icon->header.gauge);
    if (!lamp) return lamp_dark;
    // A running test wins over the token, so the lamp shows its test frame whatever the value is.
    if (lamp_test_step(lamp->test)) return lamp->test_frame;
    // Only the first `frames` thresholds count. The unused ones are 0, so a fire value of 1 would
    // otherwise pass all three and ask for frame 2 of a lamp that has one.
    return warning_lamp_frame(icon->var.value.d,
                              std::span(lamp->lit_above.data(), lamp->frames));
}

static int32_t GAUGE_CALL warning_lamp_test_click(ClickRecord* click, uint32_t) {
    if (WarningLamp* lamp = warning_lamp_of(click->gauge)) lamp_test_start(lamp->test);
    return 0;
}

constexpr WarningLampMouse warning_lamp_mouse(const MouseRect& tooltip) {
    MouseRect test = child_area({.box = {0, 0, 40, 40}, .flags = mouse_left_repeat,
                                 .handler = warning_lamp_test_click});
    // An empty tooltip is itself an end entry; put in the list, it would end it before the test
    // area.
    if (tooltip.kind == MouseKind::end)
        return {whole_gauge(), test, end_parent(), end_of_list(), end_of_list()};
    return {whole_gauge(), tooltip, test, end_parent(), end_of_list()};
}

// Written as a negated "less than" so that equal thresholds and NaN are refused too; one frame
// passes with nothing to compare.
constexpr bool thresholds_rise(const WarningLampRow& row) {
    for (uint32_t k = 1; k < row.frames; ++k)
        if (!(row.lit_above[k - 1] < row.lit_above[k])) return false;
    return true;
}

// The header points into this object's own `elements` and `mouse`, so both are declared, and so
// built, before it.
constexpr WarningLamp::WarningLamp(const WarningLampRow& row)
    : elements(static_image({.bitmap = row.dark, .flags = 0x3}),
               icon({.bitmap = row.lit, .flags = 0x7, .token = row.token, .frames = row.frames,
                     .scale = 1, .value = warning_lamp_value,
                     .failure = {fail_electrical_panels, row.failure_action}})),
      mouse(warning_lamp_mouse(row.tooltip)),
      header(gauge({.name = row.name, .width = row.width, .elements = elements.list,
                    .mouse = mouse.data(), .callback = row.callback})),
      lit_above(row.lit_above),
      frames(row.frames),
      test_frame(row.test_frame),
      test{} {
    // The frame count is checked first, which keeps thresholds_rise within the array.
    if (row.frames < 1 || row.frames > warning_lamp_max_frames || !thresholds_rise(row))
        declaration_error("a lamp's thresholds must rise with its one to three frames");
}

constinit WarningLamp flaps_light{{
    .name = "Flaps_Light", .width = 30, .dark = 480, .lit = 490, .frames = 3,
    .failure_action = fail_action_none, .token = token_flaps,
    .lit_above = {5000, 10000, 16000}, .test_frame = 1,
    .tooltip = tooltip_text("Flaps full down light"), .callback = nullptr}};

constinit WarningLamp fire_light{{
    .name = "Fire_Light", .width = 40, .dark = 1200, .lit = 1201, .frames = 1,
    .failure_action = fail_action_no_draw, .token = token_left_engine_fire,
    .lit_above = {0}, .test_frame = 0,
    .tooltip = tooltip_help(12336), .callback = remap_service}};

constinit WarningLamp speed_brake_light{{
    .name = "Speed_Brake_Light", .width = 40, .dark = 1210, .lit = 1211, .frames = 1,
    .failure_action = fail_action_no_draw, .token = token_speed_brake,
    .lit_above = {8000}, .test_frame = 0,
    .tooltip = {}, .callback = nullptr}};

// A new lamp needs an entry here as well as its definition, since the callbacks find their lamp
// through this table.
static WarningLamp* const warning_lamps[] = {&flaps_light, &fire_light, &speed_brake_light};

static WarningLamp* warning_lamp_of(const GaugeHeader* gauge) {
    return gauge_of(gauge, warning_lamps);
}
