// Gauges of one design share their callbacks; the simulator hands those an
// instance's copy of the header, so the gauge's row is found by its name.
#pragma once

#include <cstddef>
#include <cstring>

#include "module/host_records.h"

// The copy keeps the declaration's name pointer, which finds the row without
// comparing a character; a copy whose name lives elsewhere is found by its
// text. Names are unique in the catalogue, so both ways find the same row.
template <class Gauge, size_t Count>
Gauge* gauge_of(const GaugeHeader* instance, Gauge* const (&gauges)[Count]) {
    if (!instance || !instance->name) return nullptr;
    for (Gauge* gauge : gauges)
        if (instance->name == gauge->header.name) return gauge;
    for (Gauge* gauge : gauges)
        if (std::strcmp(instance->name, gauge->header.name) == 0) return gauge;
    return nullptr;
}
