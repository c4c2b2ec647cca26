// The simulator's own numbers for its named panel windows: the names a
// window button's parameter string and a panel.cfg window's ident= may use.
// Header only, so that the tools outside the module read the same table.
#pragma once

#include <cstdint>
#include <iterator>

struct PanelWindowName {
    const char* name;
    int32_t id;
};

inline constexpr PanelWindowName panel_window_names[] = {
    {.name = "MAIN_PANEL",          .id = 0},
    {.name = "THROTTLE_PANEL",      .id = 10},
    {.name = "RADIO_STACK_PANEL",   .id = 50},
    {.name = "COMPASS_PANEL",       .id = 75},
    {.name = "MINI_CONTROLS_PANEL", .id = 100},
    {.name = "ANNUNCIATOR_PANEL",   .id = 125},
    {.name = "ANNUNCIATOR2_PANEL",  .id = 150},
    {.name = "IFR_MAIN_PANEL",      .id = 175},
    {.name = "COLLECTIVE_PANEL",    .id = 200},
    {.name = "GPS_PANEL",           .id = 225},
    {.name = "OVERHEAD_PANEL",      .id = 250},
};
static_assert(std::size(panel_window_names) == 11);
