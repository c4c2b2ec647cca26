// The simulator's host texts for its window buttons, by the names a window
// button's parameter string may give after "h". Header only, so that the
// tools outside the module read the same table.
#pragma once

#include <cstdint>
#include <iterator>

struct TooltipWindowName {
    const char* name;
    uint32_t help_id;
};

inline constexpr TooltipWindowName tooltip_window_names[] = {
    {.name = "TOGGLE_RADIO_WINDOW",      .help_id = 43910},
    {.name = "TOGGLE_GPS_WINDOW",        .help_id = 43911},
    {.name = "TOGGLE_THROTTLE_WINDOW",   .help_id = 43912},
    {.name = "TOGGLE_COMPASS_WINDOW",    .help_id = 43913},
    {.name = "TOGGLE_FUEL_WINDOW",       .help_id = 43914},
    {.name = "TOGGLE_COLLECTIVE_WINDOW", .help_id = 43915},
};
static_assert(std::size(tooltip_window_names) == 6);
