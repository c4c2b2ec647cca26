// Sound effects: the four WAVE resources the module carries, played through
// the platform's audio. Each sounding gauge owns one device and one buffer
// holding its one effect, shared by the gauge's instances. Sound is a
// decoration: the first failure anywhere turns it off for the whole module
// for as long as it stays loaded, and every gauge goes on working silently.
#pragma once

#include <cstdint>

#include "module/host_records.h"
#include "module/platform.h"

enum SoundId : uint32_t {
    sound_switch_click = 10,  // 16-bit, 0.087 s
    sound_handle = 20,        // 8-bit, 0.467 s
    sound_knob_click = 30,    // 16-bit, 0.136 s
    sound_warning_horn = 40,  // 8-bit, 5.0 s
};

struct GaugeSound {
    uintptr_t resource_module;  // service 2's extra value
    HostWindow window;
    AudioDevice* device;
    AudioBuffer* buffer;
};

// The steps a sounding gauge takes, as its gauge callback and handlers call
// them.
HostWindow find_host_window();
int create_device(HostWindow window, AudioDevice** device);
uint32_t load_sound(AudioDevice* device, AudioBuffer** buffer, uint32_t sound_id,
                    uintptr_t resource_module);
int play_sound(AudioBuffer** buffer, uint32_t flags);
void release_buffer(AudioBuffer** buffer);
void release_device(AudioDevice** device);

// Service 2: keep the resource module, find the host window, create the
// device on it and load the sound.
void sound_install(GaugeSound& sound, uint32_t sound_id, uintptr_t resource_module);
// A handler's click: play once, from where the buffer stands.
void sound_play(GaugeSound& sound);
// Service 12: release the buffer, then the device.
void sound_release(GaugeSound& sound);
// Whether sound_service acts at a service: only at install and kill, so a
// gauge may skip finding its sound at every update.
constexpr bool sound_service_acts(int32_t service) {
    return service == service_pre_install || service == service_pre_kill;
}

// A sounding gauge's part of its gauge callback: install at service 2,
// release at service 12, nothing at any other service. Inline, as every
// sounding gauge's callback runs it at every update.
inline void sound_service(GaugeSound& sound, uint32_t sound_id, int32_t service,
                          uintptr_t resource_module) {
    if (service == service_pre_install) sound_install(sound, sound_id, resource_module);
    if (service == service_pre_kill) sound_release(sound);
}

// Whether sound is still on for the module.
bool sound_enabled();
