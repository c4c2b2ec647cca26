// What the native programs measure: the audio stand-in's holdings and the
// process's resident size.
#pragma once

#include <unistd.h>

#include <fstream>
#include <string>

#include "module/native_hooks.h"
#include "tests/lifecycle/panel_run.h"

inline bool holds_nothing(const NativeHoldings& held) {
    return held.resources == 0 && held.memory_files == 0 && held.memory_blocks == 0 &&
           held.devices == 0 && held.buffers == 0;
}

inline std::string holdings_text(const NativeHoldings& held) {
    return std::to_string(held.resources) + " resources, " + std::to_string(held.memory_files) +
           " memory files, " + std::to_string(held.memory_blocks) + " memory blocks, " +
           std::to_string(held.devices) + " devices, " + std::to_string(held.buffers) + " buffers";
}

inline long resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) fail_test("cannot read /proc/self/statm");
    return resident * sysconf(_SC_PAGESIZE);
}

// Once settled, the resident size may move by some pages with the
// allocator's bins; the sound buffers of a panel leaked every cycle or
// round outgrow that within a short run.
constexpr long resident_growth_allowed = 64 * 1024;

// Fails the program, named by `program`, when the resident size grew past
// what is allowed.
inline void fail_if_grown(const std::string& program, long grown) {
    if (grown > resident_growth_allowed)
        fail_test(program + ": the resident size grew by " + std::to_string(grown) +
                  " bytes, more than " + std::to_string(resident_growth_allowed) + " allowed");
}
