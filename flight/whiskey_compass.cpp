// Standby magnetic compass: the heading (token 83) on a strip seen through
// the window under the lubber line.
#include "flight/flight.h"
#include "module/sim_tokens.h"

// 360 degrees at the strip's left end, 0 at its right: headings fall toward
// the right, and the ends repeat past north.
constinit auto whiskey_compass_elements = chain(
    static_image({.bitmap = 2470, .flags = 0x3}),
    moving_image({.bitmap = 2480, .position = {20, 50}, .flags = 0x4083,
                  .x = {.token = token_standby_heading, .min = 360, .max = 0},
                  .y = {.min = 360, .max = 360},
                  .failure = {fail_magnetic_compass, fail_action_none}}));

constinit auto whiskey_compass_mouse = mouse_areas(whole_gauge(43895), end_parent());

constinit GaugeHeader whiskey_compass = gauge({.name = "Whiskey_Compass", .width = 100,
                                               .elements = whiskey_compass_elements.list,
                                               .mouse = whiskey_compass_mouse.data()});
