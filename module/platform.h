// The narrow platform interface below the module's sound service: resources,
// a memory RIFF file, an audio device with its buffers, the host window and
// the loading program's file name. The Windows back end (platform_win32.cpp)
// is a thin layer over the real system; the portable one (platform_native.cpp)
// is our own stand-in that a host can observe and make fail.
//
// Every call that can fail says so by a null or false result and leaves
// nothing behind on failure; whatever a call hands out is given back by its
// partner (free, close, give back, release).
#pragma once

#include <cstdint>

using HostWindow = void*;     // the simulator's main window, or null
struct AudioDevice;
struct AudioBuffer;
struct MemoryFile;
struct FoundResource;
struct LoadedResource;

// --- The loading program --------------------------------------------------

// The file name of the program that loaded the module (not the module's
// own), as Windows gives it: a path with drive and directories. Writes at most
// `size` bytes, the zero included, and always ends the text.
void program_file_name(char* into, uint32_t size);

// The top-level window of that class, with any title, or null.
HostWindow find_top_level_window(const char* window_class);

// --- Resources -------------------------------------------------------------

// A resource of type "WAVE" with that numeric id in the resource module.
FoundResource* resource_find_wave(uintptr_t resource_module, uint32_t id);
LoadedResource* resource_load(uintptr_t resource_module, FoundResource* found);
const void* resource_lock(LoadedResource* loaded);
uint32_t resource_size(uintptr_t resource_module, FoundResource* found);
void resource_free(LoadedResource* loaded);

// --- A RIFF file in memory ---------------------------------------------------

constexpr uint32_t riff_id(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 |
           uint32_t(uint8_t(text[2])) << 16 | uint32_t(uint8_t(text[3])) << 24;
}

// RIFF fields are little-endian.
inline uint16_t riff_u16(const uint8_t* bytes) {
    return uint16_t(bytes[0] | bytes[1] << 8);
}

inline uint32_t riff_u32(const uint8_t* bytes) {
    return uint32_t(riff_u16(bytes)) | uint32_t(riff_u16(bytes + 2)) << 16;
}

struct RiffChunk {
    uint32_t id;              // four characters, the first in the lowest byte
    uint32_t size;            // of the chunk's data, without the pad byte of an odd size
    uint32_t form_type;       // of a 'RIFF' chunk: the first four bytes of its data
    uint32_t data_offset;     // where the chunk's data starts in the file
};

// Reads `size` bytes at `bytes`, which must outlive the file.
MemoryFile* riff_open_memory(const void* bytes, uint32_t size);
// From the current position, into the first 'RIFF' chunk of that form type,
// skipping other chunks; the position is then after the form type.
bool riff_descend_form(MemoryFile* file, uint32_t form_type, RiffChunk* riff);
// From the current position, into the first chunk of that id inside the
// parent, skipping other chunks; the position is then the chunk's data.
bool riff_find_chunk(MemoryFile* file, const RiffChunk& parent, uint32_t id, RiffChunk* chunk);
// Exactly `size` bytes from the current position, or false.
bool riff_read(MemoryFile* file, void* into, uint32_t size);
// To just after the chunk (and its pad byte).
bool riff_ascend(MemoryFile* file, const RiffChunk& chunk);
void riff_close(MemoryFile* file);

// --- Global memory ---------------------------------------------------------

// A block of `size` bytes, or null.
uint8_t* memory_take(uint32_t size);
void memory_give_back(uint8_t* block);

// --- Audio -------------------------------------------------------------------

// A PCM wave format as a 'fmt ' chunk begins.
struct WaveFormat {
    uint16_t format_tag;      // 1: PCM
    uint16_t channels;
    uint32_t samples_per_second;
    uint32_t average_bytes_per_second;
    uint16_t block_align;     // bytes of one sample of every channel
    uint16_t bits_per_sample;
};

// Where a locked buffer's bytes are: the first part and, when the locked span
// wraps around the buffer's end, the second (else null and 0).
struct BufferRegions {
    void* first;
    uint32_t first_size;
    void* second;
    uint32_t second_size;
};

// On the default audio device.
AudioDevice* audio_create_device();
// The normal cooperative level, on the host window.
bool audio_set_cooperative_level(AudioDevice* device, HostWindow window);
// A secondary buffer of `size` bytes in the format, with those buffer flags;
// null on failure, and for no device.
AudioBuffer* audio_create_buffer(AudioDevice* device, const WaveFormat& format, uint32_t size,
                                 uint32_t flags);
// The buffer's first `size` bytes.
bool audio_lock_buffer(AudioBuffer* buffer, uint32_t size, BufferRegions* regions);
bool audio_unlock_buffer(AudioBuffer* buffer, const BufferRegions& regions);
// The play position back to the buffer's start.
bool audio_rewind_buffer(AudioBuffer* buffer);
// From the current position; flags 0 plays once.
bool audio_play_buffer(AudioBuffer* buffer, uint32_t flags);
void audio_release_buffer(AudioBuffer* buffer);
void audio_release_device(AudioDevice* device);
