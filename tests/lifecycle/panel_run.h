// A whole panel driven as the simulator drives it: every catalogue gauge
// installed together, tokens moving between updates, every clickable box
// clicked, the instances killed and the module loaded afresh. Shared by the
// lifecycle and fault programs, natively and under wine.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/loader.h"
#include "host/panel_host.h"
#include "tests/fuzz/drive.h"

// The tokens the gauges read all lie below this number.
constexpr uint32_t flight_token_count = 1000;

// Stops the program with its message and status 1: a test that has found a
// fault says what it found and stops.
[[noreturn]] inline void fail_test(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

// The length given as argument `position` (the last one, and optional), or
// the short default.
inline uint64_t length_argument(int argc, char** argv, int position, uint64_t short_length,
                                const char* usage) {
    if (argc == position) return short_length;
    char* end = nullptr;
    unsigned long long length = argc == position + 1 ? std::strtoull(argv[position], &end, 10) : 0;
    if (argc != position + 1 || !*argv[position] || *end || length == 0) {
        std::fprintf(stderr, "usage: %s\n", usage);
        std::exit(64);
    }
    return length;
}

// Every catalogue gauge, each once under its own name.
inline void install_every_gauge(PanelHost& host) {
    for (const GaugeHeader* gauge : host.catalogue()) host.install(gauge->name, gauge->name, {});
}

inline void reinstall_every_instance(PanelHost& host) {
    for (const auto& instance : host.instances()) host.reinstall(*instance);
}

inline void kill_every_instance(PanelHost& host) {
    while (!host.instances().empty()) host.kill(*host.instances().front());
}

// Every token a gauge may read moves with the step, across positive and
// negative values, so that needles turn, drums roll and lamps change.
inline void set_flight_tokens(PanelHost& host, uint64_t step) {
    for (uint32_t token = 1; token < flight_token_count; ++token)
        host.tokens().set_double(token, double(int((step * 7 + token * 13) % 211) - 60));
}

inline void click_every_instance(PanelHost& host) {
    for (const auto& instance : host.instances()) click_everywhere(host, *instance);
}

// One moment of flight: tokens moved, one update, every box clicked.
inline void fly_step(PanelHost& host, uint64_t step) {
    set_flight_tokens(host, step);
    host.update();
    click_every_instance(host);
}

// The module loaded into the process, with the host attached to it.
class LoadedPanel {
public:
    LoadedPanel(PanelHost& host, std::string path) : host_(host), path_(std::move(path)) {
        library_.emplace(path_);
        host_.attach(library_->binding());
    }
    ~LoadedPanel() { host_.detach(); }
    LoadedPanel(const LoadedPanel&) = delete;
    LoadedPanel& operator=(const LoadedPanel&) = delete;

    // Kills every instance, module deinit, unloads and loads the library
    // again, module init: all module state starts afresh.
    void reload() {
        host_.detach();
        library_->unload();
        library_.reset();
        library_.emplace(path_);
        host_.attach(library_->binding());
    }

    ModuleBinding binding() const { return library_->binding(); }

private:
    PanelHost& host_;
    std::string path_;
    std::optional<ModuleLibrary> library_;
};
