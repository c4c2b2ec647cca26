// A digital readout: a face, one line of white text on black in bold Arial,
// and the rim over both; the whole gauge carries a host text as its tooltip.
// The readouts differ only by their row and their text callback.
#pragma once

#include "module/dial_gauge.h"

struct ReadoutRow {
    const char* name;
    uint32_t width;           // millimetres
    int32_t face;
    int32_t rim;
    PixPoint position;        // of the text's box
    PixPoint box;
    uint32_t token;
    uint16_t max_chars;
    ValueFn<StringElement> text;
    Failure failure;
    uint32_t tooltip;         // host text id
};

struct ReadoutGauge {
    Chain<StaticImage, StringElement, StaticImage> elements;
    DialMouse mouse;
    GaugeHeader header;

    constexpr explicit ReadoutGauge(const ReadoutRow& row)
        : elements(static_image({.bitmap = row.face, .flags = 0x4003}),
                   string_element({.position = row.position, .box = row.box, .flags = 0x4003,
                                   .tokens = {row.token}, .foreground = 0xFFFFFF,
                                   .background = 0x000000, .highlight = 0xFFFFFF,
                                   .font = "Arial", .weight = 700, .max_chars = row.max_chars,
                                   .value = row.text, .failure = row.failure}),
                   static_image({.bitmap = row.rim, .flags = 0x3})),
          mouse(dial_tooltip(row.tooltip)),
          header(gauge({.name = row.name, .width = row.width, .elements = elements.list,
                        .mouse = mouse.data()})) {}
    ReadoutGauge(const ReadoutGauge&) = delete;
};
