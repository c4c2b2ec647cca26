// Accelerometer: the load factor (token 351, 624 units per g) with a current
// needle and two memory needles for the lowest and highest values since the
// last reset, and the current value in g in the dial's tooltip.
#include "flight/flight.h"
#include "module/panel.h"
#include "module/sim_tokens.h"
#include "module/sim_units.h"


// Token units; all start at 0 g when the module loads.
constinit double accelerometer_current = 0;
// In token units. It starts at 0 and can only fall between resets, so a dip to 0.5 g (312) goes
// unrecorded until a reset has raised it to the load of the moment.
constinit double accelerometer_minimum = 0;
constinit double accelerometer_maximum = 0;

// Passes the reading through unchanged but also stores it, because the tooltip callback is given
// no needle to read from.
static double GAUGE_CALL accelerometer_current_needle(Needle* needle) {
    accelerometer_current = needle->var.value.d;
    return accelerometer_current;
}

static double GAUGE_CALL accelerometer_minimum_needle(Needle* needle) {
    // The comparison is also false for NaN, so a bad reading leaves the memory as it was.
    if (needle->var.value.d < accelerometer_minimum) accelerometer_minimum = needle->var.value.d;
    return accelerometer_minimum;
}

static double GAUGE_CALL accelerometer_maximum_needle(Needle* needle) {
    if (needle->var.value.d > accelerometer_maximum) accelerometer_maximum = needle->var.value.d;
    return accelerometer_maximum;
}

// Looks the load up afresh, as a click brings no needle with it. Both memories take the same
// value, 624 at a steady 1 g, and spread apart again from there.
static int32_t GAUGE_CALL accelerometer_reset(ClickRecord*, uint32_t) {
    accelerometer_minimum = accelerometer_maximum = lookup_double(token_load_factor);
    return 0;
}

// Ignores its arguments and converts the last stored reading: 1560 units give 2.5 g.
static double GAUGE_CALL accelerometer_g(double, uint32_t, const char*, ModuleVar*, GaugeHeader*) {
    return accelerometer_current / load_per_g;
}

// Token units; the needles rest on their stops below -5 g and above 10 g.
constinit Nonlinearity accelerometer_current_table[] = {
    {{205, 203}, -6240}, {{205, 203}, -3120}, {{37, 135}, 624}, {{224, 171}, 6240}, {{224, 171}, 12480},
};
// The middle row here is 0 g, while the current needle's table has 1 g (624) there, so the two
// tables cannot be swapped.
constinit Nonlinearity accelerometer_memory_table[] = {
    {{201, 201}, -6240}, {{201, 201}, -3120}, {{44, 167}, 0}, {{223, 169}, 6240}, {{223, 169}, 12480},
};

// The three needles read the same token; what sets them apart is the bitmap, the table and the
// callback.
static constexpr Needle accelerometer_needle(int32_t bitmap, Table table, ValueFn<Needle> value) {
    return needle({.bitmap = bitmap, .position = {135, 135}, .pivot = {52, 17}, .flags = 0x4083,
                   .token = token_load_factor, .table = table, .value = value,
                   .failure = {fail_engine, fail_action_none}});
}

constinit auto accelerometer_elements = chain(
    static_image({.bitmap = 1050, .flags = 0x4003}),
    accelerometer_needle(1060, accelerometer_current_table, accelerometer_current_needle),
    accelerometer_needle(1070, accelerometer_memory_table, accelerometer_minimum_needle),
    accelerometer_needle(1070, accelerometer_memory_table, accelerometer_maximum_needle),
    static_image({.bitmap = 1080, .flags = 0x3}));

constinit TooltipArg accelerometer_tooltip_g = tooltip_argument(accelerometer_g);

// The reset button's tooltip and click boxes must stay equal. They begin at y 212, where the
// dial's tooltip box ends.
constinit auto accelerometer_mouse = mouse_areas(
    whole_gauge(),
    parent_area({0, 0, 264, 212}),
    tooltip_with_argument("Accelerometer (%1!4.2f! g)", &accelerometer_tooltip_g),
    end_parent(),
    parent_area({20, 212, 52, 52}),
    tooltip_text("Accelerometer reset button"),
    end_parent(),
    child_area({.box = {20, 212, 52, 52}, .flags = mouse_left_repeat,
                .handler = accelerometer_reset}),
    end_parent());

constinit GaugeHeader accelerometer = gauge({.name = "Accelerometer", .width = 100,
                                             .elements = accelerometer_elements.list,
                                             .mouse = accelerometer_mouse.data()});
