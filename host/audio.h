// The host's side of the module's audio. On the native build the module's
// audio calls reach a recorder in the library that plays nothing: the host
// gives it its clock, publishes every sound it starts to the host's events,
// tells it which steps to fail and which program file name to show the
// module, and reads the window class the module looked up. All of that goes
// through the library's `TarvaneNativeHooks`. The Windows DLL has no hooks:
// there the real system plays, and what is set here is kept but unused.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/host_events.h"

struct NativeHooks;

class HostAudio {
public:
    HostAudio(const HostEvents& events, std::function<double()> clock);
    ~HostAudio();
    HostAudio(const HostAudio&) = delete;
    HostAudio& operator=(const HostAudio&) = delete;

    // A freshly loaded module's hooks, or null: they get the clock, the sound
    // report, the failing steps and the program file name set so far, which
    // thus outlive a reload.
    void attach(NativeHooks* hooks);
    void detach();

    // From now on the named step fails: device, cooperative, resource,
    // memfile, memory, buffer, lock or play; steps add up, and none clears
    // them all. Raises HostError for another word.
    void fault(std::string_view step);
    // The file name the module sees for the program that loaded it. Raises
    // HostError for a name too long for the module's buffer.
    void set_program_file_name(std::string name);
    // The class of the module's last host window lookup, if it made one.
    std::optional<std::string> window_class() const;

private:
    // What the library calls: plain functions, so they reach the audio side
    // attached last, as the panel services reach the host.
    static double attached_clock();
    static void attached_sound_started(uint32_t sound_id);
    void apply();

    const HostEvents& events_;
    std::function<double()> clock_;
    NativeHooks* hooks_ = nullptr;
    uint32_t failing_steps_ = 0;
    std::optional<std::string> program_file_name_;
};
