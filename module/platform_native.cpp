// The platform of the native library: our own stand-in for what Windows gives
// the module. Resources come from the table compiled into the library, RIFF
// files are read by a reader of our own that never reads outside the bytes it
// was given, and the audio device is a recorder that plays nothing: a buffer
// keeps its data, and a play request on a buffer that is not playing starts
// it for its data's duration in the host's time and tells the host. The host
// steers all of it through `TarvaneNativeHooks`: the failing steps, its clock,
// the loading program's file name.
#include <cstdlib>
#include <cstring>

#include "module/native_hooks.h"
#include "module/platform.h"

// Until the host says otherwise, the module was loaded by the simulator from
// its usual place.
extern "C" {
constinit NativeHooks TarvaneNativeHooks = {
    .resources = native_resources,
    .window_class = "",
    .held = {},
    .host_time = nullptr,
    .sound_started = nullptr,
    .failing_steps = 0,
    .program_file_name = "C:\\Program Files\\Microsoft Games\\Flight Simulator 9\\FS9.EXE",
};
}

static constinit NativeHooks& hooks = TarvaneNativeHooks;

static bool fails(AudioStep step) {
    return (hooks.failing_steps & step) != 0;
}

// Without a host clock, time stands still.
static double host_now() {
    return hooks.host_time ? hooks.host_time() : 0;
}

static void copy_text(char* into, uint32_t size, const char* text) {
    if (size == 0) return;
    std::strncpy(into, text, size - 1);
    into[size - 1] = '\0';
}

// --- The loading program ---------------------------------------------------

void program_file_name(char* into, uint32_t size) {
    copy_text(into, size, hooks.program_file_name);
}

// The host stands for the simulator, whose main window is always there; the
// class asked for is what the host sees of the lookup.
static constinit char simulator_window = 0;

HostWindow find_top_level_window(const char* window_class) {
    copy_text(hooks.window_class, sizeof hooks.window_class, window_class);
    return &simulator_window;
}

// --- Resources -------------------------------------------------------------

// Loading runs step by step, so the buffer the service creates next holds
// the sound it found last.
static constinit uint32_t last_found_sound = 0;

static const NativeResource* as_entry(const void* resource) {
    return static_cast<const NativeResource*>(resource);
}

FoundResource* resource_find_wave(uintptr_t, uint32_t id) {
    for (const NativeResource* entry = hooks.resources; entry && entry->type; ++entry) {
        if (entry->id != id || std::strcmp(entry->type, "WAVE") != 0) continue;
        last_found_sound = id;
        return reinterpret_cast<FoundResource*>(const_cast<NativeResource*>(entry));
    }
    return nullptr;
}

LoadedResource* resource_load(uintptr_t, FoundResource* found) {
    ++hooks.held.resources;
    return reinterpret_cast<LoadedResource*>(found);
}

// The resource fault strikes at the lock, the last of the three steps, so
// that a loaded resource must be given back.
const void* resource_lock(LoadedResource* loaded) {
    if (fails(audio_step_resource)) return nullptr;
    return as_entry(loaded)->data;
}

uint32_t resource_size(uintptr_t, FoundResource* found) {
    return as_entry(found)->size;
}

void resource_free(LoadedResource*) {
    --hooks.held.resources;
}

// --- A RIFF file in memory ---------------------------------------------------

struct MemoryFile {
    const uint8_t* bytes;
    uint32_t size;
    uint32_t at;              // the position, never past `size`
};

constexpr uint32_t chunk_header_size = 8;   // id and size
constexpr uint32_t form_type_size = 4;
constexpr uint32_t riff_chunk = riff_id("RIFF");

MemoryFile* riff_open_memory(const void* bytes, uint32_t size) {
    if (!bytes) return nullptr;
    auto* file = static_cast<MemoryFile*>(std::malloc(sizeof(MemoryFile)));
    if (!file) return nullptr;
    *file = {static_cast<const uint8_t*>(bytes), size, 0};
    ++hooks.held.memory_files;
    return file;
}

// The chunk whose header starts at `at`, when the whole header lies before
// `end`. Offsets are 64-bit so that no size, however large, wraps around.
static bool chunk_at(const MemoryFile& file, uint64_t at, uint64_t end, RiffChunk* chunk) {
    if (at + chunk_header_size > end) return false;
    *chunk = {.id = riff_u32(file.bytes + at), .size = riff_u32(file.bytes + at + 4),
              .form_type = 0, .data_offset = uint32_t(at + chunk_header_size)};
    return true;
}

// Chunks are padded to an even size.
static uint64_t after_chunk(const RiffChunk& chunk) {
    return uint64_t(chunk.data_offset) + chunk.size + (chunk.size & 1);
}

static uint64_t end_of(const RiffChunk& chunk) {
    return uint64_t(chunk.data_offset) + chunk.size;
}

// The memory file fault strikes at the first chunk read, after the open, so
// that an opened file must be closed.
bool riff_descend_form(MemoryFile* file, uint32_t form_type, RiffChunk* riff) {
    if (fails(audio_step_memfile)) return false;
    RiffChunk chunk{};
    for (uint64_t at = file->at; chunk_at(*file, at, file->size, &chunk); at = after_chunk(chunk)) {
        uint64_t type_end = uint64_t(chunk.data_offset) + form_type_size;
        if (chunk.id != riff_chunk || chunk.size < form_type_size || type_end > file->size) continue;
        chunk.form_type = riff_u32(file->bytes + chunk.data_offset);
        if (chunk.form_type != form_type) continue;
        *riff = chunk;
        file->at = uint32_t(type_end);
        return true;
    }
    return false;
}

bool riff_find_chunk(MemoryFile* file, const RiffChunk& parent, uint32_t id, RiffChunk* chunk) {
    uint64_t end = end_of(parent) < file->size ? end_of(parent) : file->size;
    RiffChunk next{};
    for (uint64_t at = file->at; chunk_at(*file, at, end, &next); at = after_chunk(next)) {
        if (next.id != id) continue;
        *chunk = next;
        file->at = next.data_offset;
        return true;
    }
    return false;
}

bool riff_read(MemoryFile* file, void* into, uint32_t size) {
    if (uint64_t(file->at) + size > file->size) return false;
    std::memcpy(into, file->bytes + file->at, size);
    file->at += size;
    return true;
}

// A last chunk of odd size may end the file without its pad byte.
bool riff_ascend(MemoryFile* file, const RiffChunk& chunk) {
    if (end_of(chunk) > file->size) return false;
    uint64_t after = after_chunk(chunk);
    file->at = uint32_t(after < file->size ? after : file->size);
    return true;
}

void riff_close(MemoryFile* file) {
    std::free(file);
    --hooks.held.memory_files;
}

// --- Global memory ---------------------------------------------------------

// As on Windows, a block of no bytes cannot be had.
uint8_t* memory_take(uint32_t size) {
    if (fails(audio_step_memory) || size == 0) return nullptr;
    auto* block = static_cast<uint8_t*>(std::malloc(size));
    if (block) ++hooks.held.memory_blocks;
    return block;
}

void memory_give_back(uint8_t* block) {
    if (!block) return;
    std::free(block);
    --hooks.held.memory_blocks;
}

// --- The audio recorder ----------------------------------------------------

struct AudioDevice {
    bool cooperative;
};

struct AudioBuffer {
    WaveFormat format;
    uint8_t* data;
    uint32_t size;
    uint32_t sound_id;        // the resource its data came from
    bool started;
    double ends_at;           // host time at which the last start has played out
};

constexpr uint16_t wave_format_pcm = 1;
// The secondary buffer sizes and sample rates that DirectSound accepts.
constexpr uint32_t buffer_size_min = 4;
constexpr uint32_t buffer_size_max = 0x0FFFFFFF;
constexpr uint32_t sample_rate_min = 100;
constexpr uint32_t sample_rate_max = 200000;

// A PCM format whose fields agree with each other, as DirectSound asks of
// a buffer's format.
static bool playable_format(const WaveFormat& format) {
    bool pcm = format.format_tag == wave_format_pcm &&
               (format.channels == 1 || format.channels == 2) &&
               (format.bits_per_sample == 8 || format.bits_per_sample == 16);
    uint32_t block = uint32_t(format.channels) * format.bits_per_sample / 8;
    return pcm && format.block_align == block && format.samples_per_second >= sample_rate_min &&
           format.samples_per_second <= sample_rate_max &&
           format.average_bytes_per_second == format.samples_per_second * block;
}

static double duration(const AudioBuffer& buffer) {
    return double(buffer.size) / buffer.format.average_bytes_per_second;
}

static bool playing(const AudioBuffer& buffer) {
    return buffer.started && host_now() < buffer.ends_at;
}

AudioDevice* audio_create_device() {
    if (fails(audio_step_device)) return nullptr;
    auto* device = static_cast<AudioDevice*>(std::malloc(sizeof(AudioDevice)));
    if (!device) return nullptr;
    *device = {.cooperative = false};
    ++hooks.held.devices;
    return device;
}

bool audio_set_cooperative_level(AudioDevice* device, HostWindow) {
    if (fails(audio_step_cooperative)) return false;
    device->cooperative = true;
    return true;
}

AudioBuffer* audio_create_buffer(AudioDevice* device, const WaveFormat& format, uint32_t size,
                                 uint32_t) {
    if (fails(audio_step_buffer) || !device || !device->cooperative || !playable_format(format) ||
        size < buffer_size_min || size > buffer_size_max)
        return nullptr;
    auto* buffer = static_cast<AudioBuffer*>(std::malloc(sizeof(AudioBuffer)));
    auto* data = static_cast<uint8_t*>(std::calloc(size, 1));
    if (!buffer || !data) {
        std::free(buffer);
        std::free(data);
        return nullptr;
    }
    *buffer = {.format = format, .data = data, .size = size, .sound_id = last_found_sound,
               .started = false, .ends_at = 0};
    ++hooks.held.buffers;
    return buffer;
}

bool audio_lock_buffer(AudioBuffer* buffer, uint32_t size, BufferRegions* regions) {
    if (fails(audio_step_lock) || size > buffer->size) return false;
    *regions = {.first = buffer->data, .first_size = size, .second = nullptr, .second_size = 0};
    return true;
}

bool audio_unlock_buffer(AudioBuffer* buffer, const BufferRegions& regions) {
    return regions.first == buffer->data && regions.first_size <= buffer->size;
}

// A buffer that is playing plays on from its start.
bool audio_rewind_buffer(AudioBuffer* buffer) {
    if (playing(*buffer)) buffer->ends_at = host_now() + duration(*buffer);
    return true;
}

bool audio_play_buffer(AudioBuffer* buffer, uint32_t) {
    if (fails(audio_step_play)) return false;
    if (playing(*buffer)) return true;
    buffer->started = true;
    buffer->ends_at = host_now() + duration(*buffer);
    if (hooks.sound_started) hooks.sound_started(buffer->sound_id);
    return true;
}

void audio_release_buffer(AudioBuffer* buffer) {
    std::free(buffer->data);
    std::free(buffer);
    --hooks.held.buffers;
}

void audio_release_device(AudioDevice* device) {
    std::free(device);
    --hooks.held.devices;
}
