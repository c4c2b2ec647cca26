// lifecycle [CYCLES]: the native module through CYCLES lives of the whole
// panel (default 30): every gauge installed, flown for a few updates with
// every box clicked, killed, and the module unloaded and loaded again. Built
// with LeakSanitizer, which fails the run at exit on any block nobody points
// to any more; the program itself fails when the audio stand-in still holds
// anything once every gauge is killed, or when the resident size keeps
// growing after the first cycles (memory held and never given back, which
// no leak check sees).
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "tests/lifecycle/native_checks.h"
#include "tests/lifecycle/panel_run.h"

constexpr uint64_t short_cycles = 30;
constexpr uint64_t steps_per_cycle = 3;
// Allocator caches and the loader settle during the first cycles.
constexpr uint64_t settling_cycles = 10;

static void live_once(PanelHost& host, LoadedPanel& panel, uint64_t cycle) {
    const NativeHoldings& held = panel.binding().native_hooks->held;
    install_every_gauge(host);
    if (held.devices == 0 || held.buffers == 0)
        fail_test("lifecycle: cycle " + std::to_string(cycle) +
                  ": the installed panel holds no sound device or buffer, so sound is not exercised");
    for (uint64_t step = 0; step < steps_per_cycle; ++step)
        fly_step(host, cycle * steps_per_cycle + step);
    kill_every_instance(host);
    if (!holds_nothing(held))
        fail_test("lifecycle: cycle " + std::to_string(cycle) +
                  ": with every gauge killed the module still holds " + holdings_text(held));
    panel.reload();
}

int main(int argc, char** argv) {
    uint64_t cycles = length_argument(argc, argv, 1, short_cycles, "lifecycle [CYCLES]");
    try {
        std::ostream discard(nullptr);
        PanelHost host(discard);
        LoadedPanel panel(host, default_module_path());
        if (!panel.binding().native_hooks)
            fail_test("lifecycle: the module exports no native hooks to count its holdings by");
        uint64_t settled_after = std::min(settling_cycles, cycles);
        long settled = 0;
        for (uint64_t cycle = 0; cycle < cycles; ++cycle) {
            live_once(host, panel, cycle);
            if (cycle + 1 == settled_after) settled = resident_bytes();
        }
        long grown = resident_bytes() - settled;
        std::printf("lifecycle: %llu cycles, the resident size grew by %ld bytes after cycle %llu\n",
                    (unsigned long long)cycles, grown, (unsigned long long)settled_after);
        fail_if_grown("lifecycle", grown);
    } catch (const HostError& error) {
        fail_test(std::string("lifecycle: ") + error.what());
    }
    return 0;
}
