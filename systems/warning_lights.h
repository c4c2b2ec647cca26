// Warning and status lamps: fire, flaps and speed brake. Each follows one
// token, lights one of its frames as the token passes its thresholds, and
// tests with a press on the lamp.
#pragma once

#include <array>
#include <span>

#include "module/declare.h"
#include "module/lamp_test.h"

constexpr size_t warning_lamp_max_frames = 3;

struct WarningLampRow {
    const char* name;
    uint32_t width;           // millimetres
    int32_t dark;             // the housing, lamp dark
    int32_t lit;              // frames lit to lit + frames - 1
    uint32_t frames;
    uint32_t failure_action;  // while the electrical panels fail
    uint32_t token;
    // Frame k lights when the token's value is above lit_above[k]; the
    // thresholds rise with the frames.
    std::array<double, warning_lamp_max_frames> lit_above;
    double test_frame;
    MouseRect tooltip;        // MouseRect{} for none
    GaugeCallback callback;
};

// The whole lamp is the test button; the tooltip entry comes first where
// there is one, and the rest ends the list.
using WarningLampMouse = std::array<MouseRect, 5>;

struct WarningLamp {
    Chain<StaticImage, Icon> elements;
    WarningLampMouse mouse;
    GaugeHeader header;
    std::array<double, warning_lamp_max_frames> lit_above;
    uint32_t frames;
    double test_frame;
    LampTest test;            // shared by the gauge's instances

    constexpr explicit WarningLamp(const WarningLampRow& row);
    WarningLamp(const WarningLamp&) = delete;
};

extern WarningLamp flaps_light, fire_light, speed_brake_light;

// The highest frame whose threshold `value` lies above, -1 (nothing drawn)
// when it lies above none; NaN lies above none.
double warning_lamp_frame(double value, std::span<const double> lit_above);
