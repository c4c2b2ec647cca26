// Gauges of one design share their callbacks; the simulator hands those an
// instance's copy of the header, so the gauge's row is found by its name.
#pragma once

#include <cstddef>
#include <cstring>

#include "module/host_records.h"

template <class Gauge, size_t Count>
Gauge* gauge_of(const GaugeHeader* instance, Gauge* const (&gauges)[Count]) {
    if (!instance || !instance->name) return nullptr;
    for (Gauge* gauge : gauges)
        if (std::strcmp(instance->name, gauge->header.name) == 0) return gauge;
    return nullptr;
}
