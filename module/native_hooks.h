// What the portable back end of the native library lets a host see and
// steer, since no operating system stands behind it: the resources compiled
// into the library, the audio stand-in's injected failures and its report of
// sounds started, the file name of the program that loaded the module, and
// the window class the module last looked up. The native library exports it
// as `TarvaneNativeHooks` beside the two records; the Windows DLL has nothing
// of the kind, its host being the real system.
#pragma once

#include <cstdint>

#include "module/native_resources.h"

// The audio steps a host can make fail, as bits of `failing_steps`.
enum AudioStep : uint32_t {
    audio_step_device = 1 << 0,       // create the sound device
    audio_step_cooperative = 1 << 1,  // set its cooperative level
    audio_step_resource = 1 << 2,     // find, load or lock the resource
    audio_step_memfile = 1 << 3,      // open the memory file or read its chunks
    audio_step_memory = 1 << 4,       // get memory for the data
    audio_step_buffer = 1 << 5,       // create the buffer
    audio_step_lock = 1 << 6,         // lock the buffer
    audio_step_play = 1 << 7,         // play
};

constexpr uint32_t native_file_name_size = 260;
constexpr uint32_t native_class_name_size = 64;

// What the stand-in holds at the moment: each count goes up when the module
// takes an object and down when it gives it back, so a module that leaks
// nothing is back at zero once every sounding gauge is killed.
struct NativeHoldings {
    uint32_t resources;       // loaded and not yet freed
    uint32_t memory_files;
    uint32_t memory_blocks;
    uint32_t devices;
    uint32_t buffers;
};

struct NativeHooks {
    // The library's own: its resources, ended by an entry of null type.
    const NativeResource* resources;
    // The window class of the module's last host window lookup, "" for none.
    char window_class[native_class_name_size];
    NativeHoldings held;

    // The host's: its clock in seconds, told of every play request that
    // starts a sound (with the sound's resource id), the steps that fail,
    // and the loading program's file name as Windows would give it.
    double (*host_time)();
    void (*sound_started)(uint32_t sound_id);
    uint32_t failing_steps;
    char program_file_name[native_file_name_size];
};

extern "C" NativeHooks TarvaneNativeHooks;
