// The full-panel update as callgrind counts it: every gauge installed, the
// flight state set, the host warmed up, then instrumentation on for exactly
// UPDATES updates. Run it under
//   valgrind --tool=callgrind --instr-atstart=no tarvane-update-driver ...
// so that nothing else is counted.
#include <valgrind/callgrind.h>

#include <charconv>
#include <iostream>
#include <string>

#include "bench/full_panel.h"
#include "host/exit_status.h"
#include "host/host_error.h"
#include "host/loader.h"

// Enough for every gauge's state to settle (timers started, lamps tested)
// before counting starts.
static constexpr int warm_up_updates = 100;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tarvane-update-driver FLIGHT.gsc UPDATES\n";
        return status_bad;
    }
    std::string count = argv[2];
    int updates = 0;
    auto parsed = std::from_chars(count.data(), count.data() + count.size(), updates);
    if (parsed.ec != std::errc() || parsed.ptr != count.data() + count.size() || updates < 1) {
        std::cerr << "tarvane-update-driver: UPDATES must be a positive number, not '" << count
                  << "'\n";
        return status_bad;
    }
    try {
        ModuleLibrary library(default_module_path());
        PanelHost host(discarded());
        host.attach(library.binding());
        install_catalogue(host);
        set_flight_state(host, argv[1]);
        for (int i = 0; i < warm_up_updates; ++i) host.update();
        CALLGRIND_START_INSTRUMENTATION;
        for (int i = 0; i < updates; ++i) host.update();
        CALLGRIND_STOP_INSTRUMENTATION;
        host.detach();
    } catch (const HostError& error) {
        std::cerr << "tarvane-update-driver: " << error.what() << "\n";
        return status_failure;
    }
    return status_done;
}
