// Window toggle buttons: small gauges that open, close or toggle the
// simulator's panel windows, or send one fixed key event.
#pragma once

#include <array>

#include "module/declare.h"

// One button as the catalogue knows it. A key event of 0 makes the button
// configurable: its parameter string says what a click does.
struct ToggleButtonRow {
    const char* name;
    uint32_t width;           // millimetres
    int32_t bitmap;
    uint32_t help_id;         // host text of the whole button, 0 for none
    PixBox box;               // the clickable part
    uint32_t key_event;
    const char* tooltip;      // a fixed text, or null
};

// The parent, an optional tooltip, the child, the end of the parent and the
// end of the list; an unused last entry stays zero, another end of list.
constexpr size_t toggle_button_areas = 6;

struct ToggleButton {
    Chain<StaticImage> elements;
    std::array<MouseRect, toggle_button_areas> mouse;
    GaugeHeader header;

    constexpr explicit ToggleButton(const ToggleButtonRow& row);
    ToggleButton(const ToggleButton&) = delete;
};

extern ToggleButton map_toggle, kneeboard_toggle, atc_toggle, invisible_toggle, radios_toggle,
    gps_toggle, throttle_toggle, compass_toggle, close_subpanel, landing_view_toggle,
    electricity_toggle, hud_toggle, adf_toggle, fuel_toggle, fuel_tanks_toggle_b;
