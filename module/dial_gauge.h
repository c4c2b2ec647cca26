// A dial gauge: a dial, one needle over it, and the glass over both; nothing
// clickable. The instruments of this design differ only by their row.
#pragma once

#include <array>

#include "module/declare.h"

// The whole gauge's region with its tooltip or help id, closed; room for
// each form, the rest ends the list.
using DialMouse = std::array<MouseRect, 4>;

// A host text as the tooltip of the whole dial.
constexpr DialMouse dial_tooltip(uint32_t help_id) {
    return {whole_gauge(), tooltip_help(help_id), end_parent(), end_of_list()};
}

// A host help id on the whole dial's region, without a tooltip entry.
constexpr DialMouse dial_help(uint32_t help_id) {
    return {whole_gauge(help_id), end_parent(), end_of_list(), end_of_list()};
}

// A text with one insert, filled by the argument's callback.
constexpr DialMouse dial_tooltip_argument(const char* text, TooltipArg* argument) {
    return {whole_gauge(), tooltip_with_argument(text, argument), end_parent(), end_of_list()};
}

struct DialRow {
    const char* name;
    uint32_t width;           // millimetres
    StaticImageFields dial;
    NeedleFields needle;
    StaticImageFields glass;
    DialMouse mouse;
};

struct DialGauge {
    Chain<StaticImage, Needle, StaticImage> elements;
    DialMouse mouse;
    GaugeHeader header;

    constexpr explicit DialGauge(const DialRow& row)
        : elements(static_image(row.dial), needle(row.needle), static_image(row.glass)),
          mouse(row.mouse),
          header(gauge({.name = row.name, .width = row.width, .elements = elements.list,
                        .mouse = mouse.data()})) {}
    DialGauge(const DialGauge&) = delete;
};
