// wine_panel MODULE [UPDATES]: the real Tarvane.gau, loaded as the simulator
// loads it, flies the whole panel for UPDATES updates (default 600): tokens
// moving, every box clicked at every update, every gauge killed and
// installed again every 20 updates and the module reloaded every 500, so
// that the real system's sound devices and buffers come and go.
// Fails when the process's memory (the bytes it has committed and its
// working set, as Windows counts them) grows from the hundredth update on by
// more than wine's own drift and its bookkeeping per life.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "tests/lifecycle/panel_run.h"

constexpr uint64_t short_updates = 600;
constexpr uint64_t settling_updates = 100;
constexpr uint64_t updates_per_life = 20;
constexpr uint64_t updates_per_load = 500;
// Wine's heap and loader move by some pages over a long run (up to about
// 64 KiB in 10^4 updates).
constexpr SIZE_T page_drift_allowed = 256 * 1024;
// Every life kills every sounding gauge, so wine closes its one shared audio
// device and opens it afresh at the next install. Wine 8's ALSA driver keeps
// a new audio session (52 bytes and 4 per channel, in the process heap) for
// every client opened without a session id and never frees it, and its Unix
// side holds some 50 bytes more: about 110 bytes a life, measured with the
// module's holdings balanced; flat when a sounding gauge stays installed or
// no device opens. The sound buffers that one life leaks when the module
// keeps them (some 60 KiB) still outgrow the allowance within a short run.
constexpr SIZE_T wine_bytes_per_life = 128;

struct Memory {
    SIZE_T committed;
    SIZE_T working_set;
};

static Memory process_memory() {
    // Wine leaves PROCESS_MEMORY_COUNTERS_EX's PrivateUsage at 0; it counts
    // the committed private bytes as PagefileUsage, as Windows does too.
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        fail_test("wine_panel: GetProcessMemoryInfo failed (error " +
                  std::to_string(GetLastError()) + ")");
    return {counters.PagefileUsage, counters.WorkingSetSize};
}

// What wine may add from the settling update to the last one.
static SIZE_T growth_allowed(uint64_t updates) {
    uint64_t lives = updates / updates_per_life - settling_updates / updates_per_life;
    return page_drift_allowed + SIZE_T(lives) * wine_bytes_per_life;
}

static void check_growth(const char* what, SIZE_T settled, SIZE_T peak, SIZE_T allowed) {
    SIZE_T grown = peak > settled ? peak - settled : 0;
    std::printf("wine_panel: %s %lu bytes at update %llu, at most %lu bytes after\n", what,
                (unsigned long)settled, (unsigned long long)settling_updates, (unsigned long)peak);
    if (grown > allowed)
        fail_test(std::string("wine_panel: the ") + what + " grew by " + std::to_string(grown) +
                  " bytes, more than " + std::to_string(allowed) + " allowed");
}

int main(int argc, char** argv) {
    const char* usage = "wine_panel MODULE [UPDATES]";
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 64;
    }
    uint64_t updates = length_argument(argc, argv, 2, short_updates, usage);
    try {
        std::ostream discard(nullptr);
        PanelHost host(discard);
        LoadedPanel panel(host, argv[1]);
        install_every_gauge(host);
        Memory settled{}, peak{};
        for (uint64_t update = 1; update <= updates; ++update) {
            fly_step(host, update);
            if (update % updates_per_load == 0) {
                panel.reload();
                install_every_gauge(host);
            } else if (update % updates_per_life == 0) {
                kill_every_instance(host);
                install_every_gauge(host);
            }
            Memory now = process_memory();
            if (update == settling_updates) settled = peak = now;
            if (update > settling_updates) {
                peak.committed = std::max(peak.committed, now.committed);
                peak.working_set = std::max(peak.working_set, now.working_set);
            }
        }
        if (updates <= settling_updates) {
            std::printf("wine_panel: %llu updates, too few to compare memory after update %llu\n",
                        (unsigned long long)updates, (unsigned long long)settling_updates);
            return 0;
        }
        std::printf("wine_panel: %llu updates\n", (unsigned long long)updates);
        SIZE_T allowed = growth_allowed(updates);
        check_growth("committed memory", settled.committed, peak.committed, allowed);
        check_growth("working set", settled.working_set, peak.working_set, allowed);
    } catch (const HostError& error) {
        fail_test(std::string("wine_panel: ") + error.what());
    }
    return 0;
}
