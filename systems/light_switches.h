// Light switches: levers that show a light's state as the simulator reports
// it and toggle the light, with a click, when pressed.
#pragma once

#include <array>

#include "module/declare.h"
#include "module/sound.h"

// One switch: its lever pictures, the light's token and toggle key event, and
// the host text of its tooltip.
struct LightSwitchRow {
    const char* name;
    uint32_t width;           // millimetres
    int32_t base;             // base plate; the lever is `lever` (down) and `lever` + 1 (up)
    int32_t lever;
    uint32_t token;           // the light: 0 off, 1 on
    uint32_t key_event;       // toggles the light
    PixBox box;               // the clickable lever
    uint32_t help_id;
};

struct LightSwitch {
    Chain<StaticImage, Icon> elements;
    std::array<MouseRect, 5> mouse;  // parent, tooltip, lever, end of parent, end
    GaugeHeader header;
    uint32_t key_event;
    GaugeSound click;         // sound effect 10, shared by the gauge's instances

    constexpr explicit LightSwitch(const LightSwitchRow& row);
    LightSwitch(const LightSwitch&) = delete;
};

extern LightSwitch landing_lights_switch, taxi_lights_switch, navigation_lights_switch,
    panel_lights_switch, recognition_lights_switch, formation_lights_switch;
