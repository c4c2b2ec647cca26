// The parking brake handle and the braking parachute lever: each shows the
// simulator's state of its device, and a click asks the simulator to work it,
// with the handle sound.
#pragma once

#include <array>

#include "module/declare.h"
#include "module/sound.h"

// When the handle shows set (or pulled): its token above a value, or equal
// to it exactly.
struct HandleRule {
    enum Kind { above, exactly } kind;
    double value;
};

struct HandleRow {
    const char* name;
    uint32_t width;           // millimetres
    int32_t base;
    int32_t handle;           // released; handle + 1 set or pulled
    uint32_t token;
    HandleRule set_when;
    uint32_t key_event;       // works the device
    PixBox box;               // the clickable handle
    uint32_t help_id;         // 0 for none
    const char* tooltip;      // a fixed text, or nullptr
};

// Parent, the fixed tooltip where there is one, the handle, end of parent;
// the rest ends the list.
using HandleMouse = std::array<MouseRect, 5>;

struct HandleGauge {
    Chain<StaticImage, Icon> elements;
    HandleMouse mouse;
    GaugeHeader header;
    HandleRule set_when;
    uint32_t key_event;
    GaugeSound sound;         // sound effect 20, shared by the gauge's instances

    constexpr explicit HandleGauge(const HandleRow& row);
    HandleGauge(const HandleGauge&) = delete;
};

extern HandleGauge parking_brake, parachute;

// 1 (set or pulled) or 0 (released); NaN is released.
double handle_frame(HandleRule rule, double value);
