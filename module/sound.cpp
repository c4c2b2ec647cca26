// Sound effects: each sounding gauge's device and buffer, filled from a WAVE
// resource and played once on request. The first failure anywhere switches
// sound off for the module until it is unloaded. Whatever a step took (the
// resource, the memory file, the data memory, a half-made buffer) is given
// back on every path, so a failure leaks nothing.
#include "module/sound.h"

#include <cstring>

#include "module/host_records.h"

constexpr uint32_t wave_form = riff_id("WAVE");
constexpr uint32_t format_chunk = riff_id("fmt ");
constexpr uint32_t data_chunk = riff_id("data");
// Volume, pan and frequency control, and the sound kept audible when the
// simulator's window loses the focus.
constexpr uint32_t sound_buffer_flags = 0x80E0;
// The format's fields as a 'fmt ' chunk begins; an 18-byte chunk adds a size
// of extra bytes that PCM leaves at 0.
constexpr uint32_t wave_format_bytes = 16;
constexpr uint32_t program_path_size = 260;

static constinit bool sound_on = true;

bool sound_enabled() {
    return sound_on;
}

static uint32_t sound_off() {
    sound_on = false;
    return 0;
}

// --- Host window -------------------------------------------------------------

struct Text {
    const char* start;
    uint32_t length;
};

// The name of a path without its drive, directories and extension, as the
// runtime's path split gives it: "FS9" of "C:\Games\FS9.EXE".
static Text file_name_part(const char* path) {
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/' || *c == ':') name = c + 1;
    const char* end = name + std::strlen(name);
    for (const char* c = end; c > name; --c)
        if (c[-1] == '.') {
            end = c - 1;
            break;
        }
    return {name, uint32_t(end - name)};
}

// Combat Flight Simulator (CFS.EXE, CFS2.EXE, CFS3.exe) names its main window
// MSCFSMAIN; the flight simulators name theirs FS98MAIN.
static const char* host_window_class(const char* program_path) {
    Text name = file_name_part(program_path);
    bool fourth_is_2 = name.length >= 4 && name.start[3] == '2';
    bool starts_with_c = name.length >= 1 && name.start[0] == 'C';
    return fourth_is_2 || starts_with_c ? "MSCFSMAIN" : "FS98MAIN";
}

HostWindow find_host_window() {
    char path[program_path_size];
    program_file_name(path, sizeof path);
    return find_top_level_window(host_window_class(path));
}

// --- Device ------------------------------------------------------------------

// Runs even while sound is off.
int create_device(HostWindow window, AudioDevice** device) {
    *device = audio_create_device();
    if (!*device) return sound_off();
    if (!audio_set_cooperative_level(*device, window)) {
        release_device(device);
        return sound_off();
    }
    return 1;
}

// --- Loading a sound ---------------------------------------------------------

// A sound read out of its resource: the format and the data in our memory.
struct Wave {
    WaveFormat format;
    uint8_t* data;
    uint32_t size;
};

static WaveFormat decode_wave_format(const uint8_t (&bytes)[wave_format_bytes]) {
    return {.format_tag = riff_u16(bytes),
            .channels = riff_u16(bytes + 2),
            .samples_per_second = riff_u32(bytes + 4),
            .average_bytes_per_second = riff_u32(bytes + 8),
            .block_align = riff_u16(bytes + 12),
            .bits_per_sample = riff_u16(bytes + 14)};
}

// The format from the start of 'fmt ' (other chunks before it are skipped),
// then 'data' after it. A 'fmt ' chunk too short for the format is refused
// rather than read on into the chunk after it.
static bool read_wave_format(MemoryFile* file, const RiffChunk& riff, WaveFormat* format) {
    RiffChunk chunk{};
    uint8_t bytes[wave_format_bytes];
    if (!riff_find_chunk(file, riff, format_chunk, &chunk) || chunk.size < wave_format_bytes ||
        !riff_read(file, bytes, wave_format_bytes) || !riff_ascend(file, chunk))
        return false;
    *format = decode_wave_format(bytes);
    return true;
}

static bool read_wave_data(MemoryFile* file, const RiffChunk& riff, Wave* wave) {
    RiffChunk chunk{};
    if (!riff_find_chunk(file, riff, data_chunk, &chunk)) return false;
    uint8_t* data = memory_take(chunk.size);
    if (!data) return false;
    if (!riff_read(file, data, chunk.size)) {
        memory_give_back(data);
        return false;
    }
    wave->data = data;
    wave->size = chunk.size;
    return true;
}

static bool read_wave_file(const void* bytes, uint32_t size, Wave* wave) {
    MemoryFile* file = riff_open_memory(bytes, size);
    if (!file) return false;
    RiffChunk riff{};
    bool read = riff_descend_form(file, wave_form, &riff) &&
                read_wave_format(file, riff, &wave->format) && read_wave_data(file, riff, wave);
    riff_close(file);
    return read;
}

static bool read_wave_resource(uintptr_t resource_module, uint32_t sound_id, Wave* wave) {
    FoundResource* found = resource_find_wave(resource_module, sound_id);
    if (!found) return false;
    LoadedResource* loaded = resource_load(resource_module, found);
    if (!loaded) return false;
    const void* bytes = resource_lock(loaded);
    bool read = bytes && read_wave_file(bytes, resource_size(resource_module, found), wave);
    resource_free(loaded);
    return read;
}

// Copies the data in from the start and sets the play position there.
static bool fill_buffer(AudioBuffer* buffer, const Wave& wave) {
    BufferRegions regions{};
    if (!audio_lock_buffer(buffer, wave.size, &regions)) return false;
    uint32_t first = wave.size < regions.first_size ? wave.size : regions.first_size;
    uint32_t rest = wave.size - first < regions.second_size ? wave.size - first : regions.second_size;
    std::memcpy(regions.first, wave.data, first);
    if (rest) std::memcpy(regions.second, wave.data + first, rest);
    return audio_unlock_buffer(buffer, regions) && audio_rewind_buffer(buffer);
}

uint32_t load_sound(AudioDevice* device, AudioBuffer** buffer, uint32_t sound_id,
                    uintptr_t resource_module) {
    if (!sound_on) return 0;
    *buffer = nullptr;
    Wave wave{};
    if (!read_wave_resource(resource_module, sound_id, &wave)) return sound_off();
    *buffer = audio_create_buffer(device, wave.format, wave.size, sound_buffer_flags);
    bool filled = *buffer && fill_buffer(*buffer, wave);
    memory_give_back(wave.data);
    if (!filled) {
        release_buffer(buffer);
        return sound_off();
    }
    return wave.size;
}

// --- Playing and releasing ---------------------------------------------------

int play_sound(AudioBuffer** buffer, uint32_t flags) {
    if (!sound_on || !*buffer) return 0;
    if (!audio_play_buffer(*buffer, flags)) {
        release_buffer(buffer);
        return sound_off();
    }
    return 1;
}

void release_buffer(AudioBuffer** buffer) {
    if (!*buffer) return;
    audio_release_buffer(*buffer);
    *buffer = nullptr;
}

void release_device(AudioDevice** device) {
    if (!*device) return;
    audio_release_device(*device);
    *device = nullptr;
}

// --- A sounding gauge --------------------------------------------------------

// The gauge keeps one device and one buffer for all its instances: a later
// install gives back what an earlier one made before making its own.
void sound_install(GaugeSound& sound, uint32_t sound_id, uintptr_t resource_module) {
    release_buffer(&sound.buffer);
    release_device(&sound.device);
    sound.resource_module = resource_module;
    sound.window = find_host_window();
    create_device(sound.window, &sound.device);
    load_sound(sound.device, &sound.buffer, sound_id, sound.resource_module);
}

void sound_play(GaugeSound& sound) {
    play_sound(&sound.buffer, 0);
}

void sound_release(GaugeSound& sound) {
    release_buffer(&sound.buffer);
    release_device(&sound.device);
}
