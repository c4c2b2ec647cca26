// Gauges of one design share their callbacks; the simulator hands those an
// instance's copy of the header, so the gauge's row is found by its name.
#pragma once

#include <cstddef>
#include <cstring>

#include "module/host_records.h"

// A copy whose name lives elsewhere than its declaration's: the row found
// by the name's text. Out of line, as it is hardly ever needed.
template <class Gauge, size_t Count>
[[gnu::noinline]] Gauge* gauge_by_name_text(const GaugeHeader* instance,
                                            Gauge* const (&gauges)[Count]) {
    if (!instance->name) return nullptr;
    for (Gauge* gauge : gauges)
        if (std::strcmp(instance->name, gauge->header.name) == 0) return gauge;
    return nullptr;
}

// The copy keeps the declaration's name pointer, which finds the row without
// comparing a character; a copy whose name lives elsewhere is found by its
// text. Names are unique in the catalogue, so both ways find the same row.
// Inline, as the callbacks look their row up at every update; the text
// comparison, hardly ever needed, stays out of line.
template <class Gauge, size_t Count>
[[gnu::always_inline]] inline Gauge* gauge_of(const GaugeHeader* instance,
                                              Gauge* const (&gauges)[Count]) {
    if (!instance) return nullptr;
    for (Gauge* gauge : gauges)
        if (instance->name == gauge->header.name) return gauge;
    return gauge_by_name_text(instance, gauges);
}
