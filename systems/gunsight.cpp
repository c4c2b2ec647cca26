// Gunsight. The sight is the module's own state: nothing is read from or
// sent to the simulator, and nothing sounds. Both gauges flip it with a
// click; the sight's icon hides itself while it is off.
#include "systems/gunsight.h"

#include <array>

#include "module/declare.h"

// 1 drawn, 0 hidden; shared by both gauges and all their instances, and
// written only by the click below.
static constinit int32_t sight_shown = 1;

static int32_t GAUGE_CALL sight_flip(ClickRecord*, uint32_t) {
    sight_shown = sight_shown == 0 ? 1 : 0;
    return 0;
}

// The icon's one picture; its second declared frame is never selected.
static double GAUGE_CALL sight_reticle(Icon* sight) {
    if (sight_shown)
        sight->header.flags &= ~uint32_t{draw_hidden};
    else
        sight->header.flags |= draw_hidden;
    return 0;
}

// Both gauges: a fixed tooltip over the whole gauge and one box that flips
// the sight.
constexpr std::array<MouseRect, 5> sight_mouse(const char* tooltip, PixBox box) {
    return mouse_areas(whole_gauge(), tooltip_text(tooltip),
                       child_area({.box = box, .handler = sight_flip}), end_parent());
}

// Its background is black all over, so with the transparency flag nothing of
// it shows; it gives the gauge its size.
constinit auto shooting_sight_elements = chain(
    static_image({.bitmap = 2300, .flags = 0x3}),
    icon({.bitmap = 2310, .flags = 0x3, .frames = 2, .scale = 1, .value = sight_reticle}));

// The box is the sight's base, its lowest 80 rows; it stays active while the
// sight is hidden, so the sight can be brought back where it was.
constinit auto shooting_sight_mouse = sight_mouse("Shooting sight", {0, 250, 235, 80});

constinit GaugeHeader shooting_sight = gauge({.name = "Shooting_Sight", .width = 30,
                                              .elements = shooting_sight_elements.list,
                                              .mouse = shooting_sight_mouse.data()});

// A black square: an invisible button.
constinit auto shooting_sight_switch_elements = chain(static_image({.bitmap = 2320, .flags = 0x3}));

constinit auto shooting_sight_switch_mouse = sight_mouse("Shooting sight switch", {0, 0, 20, 20});

constinit GaugeHeader shooting_sight_switch = gauge({.name = "Shooting_Sight_Switch", .width = 30,
                                                     .elements = shooting_sight_switch_elements.list,
                                                     .mouse = shooting_sight_switch_mouse.data()});
