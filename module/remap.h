// Engine-instance remapping: a gauge declared for engine 1 serves engine 1 to
// 4, named by a digit in its parameter string. The simulator numbers its
// per-engine token variables, key events and tooltip texts in runs, engine k's
// item lying (k - 1) steps above engine 1's; at install the instance's own
// copy of the declaration is moved to its engine.
#pragma once

#include <cstdint>

#include "module/host_records.h"

constexpr int engine_count = 4;

// The first of the keys "1", "2", "3", "4" found in the parameter string, in
// that order of testing; engine 1 when there is none or no string.
int engine_number(const char* parameters);

// The numbering whose steps a number is looked up in.
enum class StepTable {
    token,
    key_event,
    tooltip_text,
};

// number + (engine - 1) × its step; numbers outside every run, and engines
// outside 1 .. engine_count, stay as they are.
uint32_t remap_number(uint32_t number, StepTable table, int engine);

// Moves the tooltip texts and child key events of the mouse areas and the
// token variables of every element to the instance's engine, in place.
void remap_instance(GaugeHeader* gauge);

// Gauge callback of the per-engine gauges: remaps at pre-install, once per
// instance, and ignores every other service.
void GAUGE_CALL remap_service(GaugeHeader* gauge, int32_t service, uintptr_t extra);
