// The platform on Windows: resources of the module's own file, the multimedia
// file functions over a memory file, global memory and DirectSound. Each call
// is the system's own; the handles the module holds are the system's objects.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include "module/platform.h"

// --- The loading program ---------------------------------------------------

// Null: the process's main module. A name that fills the buffer is cut short
// and, on older systems, left without its zero.
void program_file_name(char* into, uint32_t size) {
    // A zero size has to leave here, since size - 1 below would wrap round and put the zero far
    // outside the buffer.
    if (size == 0) return;
    DWORD length = GetModuleFileNameA(nullptr, into, size);
    // The length leaves out the zero when the path fits and equals size when it was cut: with 260
    // bytes, a longer path gives 260 and the zero goes to index 259. A failed call gives 0 and so
    // an empty string.
    into[length < size ? length : size - 1] = '\0';
}

HostWindow find_top_level_window(const char* window_class) {
    // The null title matches windows of any title, so the class alone decides; null when there is
    // no such window.
    return FindWindowA(window_class, nullptr);
}

// --- Resources -------------------------------------------------------------

static HMODULE as_module(uintptr_t resource_module) {
    return reinterpret_cast<HMODULE>(resource_module);
}

FoundResource* resource_find_wave(uintptr_t resource_module, uint32_t id) {
    return reinterpret_cast<FoundResource*>(
        FindResourceA(as_module(resource_module), MAKEINTRESOURCEA(id), "WAVE"));
}

LoadedResource* resource_load(uintptr_t resource_module, FoundResource* found) {
    return reinterpret_cast<LoadedResource*>(
        LoadResource(as_module(resource_module), reinterpret_cast<HRSRC>(found)));
}

const void* resource_lock(LoadedResource* loaded) {
    return LockResource(reinterpret_cast<HGLOBAL>(loaded));
}

uint32_t resource_size(uintptr_t resource_module, FoundResource* found) {
    return SizeofResource(as_module(resource_module), reinterpret_cast<HRSRC>(found));
}

void resource_free(LoadedResource* loaded) {
    FreeResource(reinterpret_cast<HGLOBAL>(loaded));
}

// --- A RIFF file in memory ---------------------------------------------------

static HMMIO as_mmio(MemoryFile* file) {
    return reinterpret_cast<HMMIO>(file);
}

// dwFlags stays 0, so the chunk isn't marked as changed and ascending from it doesn't try to write
// its size back.
static MMCKINFO to_mmio(const RiffChunk& chunk) {
    MMCKINFO info{};
    info.ckid = chunk.id;
    info.cksize = chunk.size;
    info.fccType = chunk.form_type;
    info.dwDataOffset = chunk.data_offset;
    return info;
}

static RiffChunk from_mmio(const MMCKINFO& info) {
    return {.id = info.ckid, .size = info.cksize, .form_type = info.fccType,
            .data_offset = info.dwDataOffset};
}

// The multimedia file functions read a memory file of the given bytes in
// place; they never write to it when it is opened for reading.
MemoryFile* riff_open_memory(const void* bytes, uint32_t size) {
    MMIOINFO info{};
    info.fccIOProc = FOURCC_MEM;
    // The cast only satisfies the field's type. The bytes aren't copied, so they must outlive the
    // open file.
    info.pchBuffer = static_cast<HPSTR>(const_cast<void*>(bytes));
    info.cchBuffer = LONG(size);
    return reinterpret_cast<MemoryFile*>(mmioOpenA(nullptr, &info, MMIO_READ));
}

bool riff_descend_form(MemoryFile* file, uint32_t form_type, RiffChunk* riff) {
    MMCKINFO info{};
    info.fccType = form_type;
    if (mmioDescend(as_mmio(file), &info, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR) return false;
    *riff = from_mmio(info);
    return true;
}

// The search starts at the current position and stops at the parent's end, so chunks must be asked
// for in file order. With a parent at data_offset 8 and size 1000 it ends at 1008. Success leaves
// the position at the chunk's data.
bool riff_find_chunk(MemoryFile* file, const RiffChunk& parent, uint32_t id, RiffChunk* chunk) {
    MMCKINFO outer = to_mmio(parent);
    MMCKINFO info{};
    info.ckid = id;
    if (mmioDescend(as_mmio(file), &info, &outer, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) return false;
    *chunk = from_mmio(info);
    return true;
}

bool riff_read(MemoryFile* file, void* into, uint32_t size) {
    // A short read at the end of the file returns fewer bytes and counts as failure.
    return mmioRead(as_mmio(file), static_cast<HPSTR>(into), LONG(size)) == LONG(size);
}

// Seeks by the chunk's own offset and size, however much of it was read, and past the pad byte of
// an odd size. After 16 bytes of an 18-byte chunk at offset 20, the position becomes 38.
bool riff_ascend(MemoryFile* file, const RiffChunk& chunk) {
    MMCKINFO info = to_mmio(chunk);
    return mmioAscend(as_mmio(file), &info, 0) == MMSYSERR_NOERROR;
}

void riff_close(MemoryFile* file) {
    mmioClose(as_mmio(file), 0);
}

// --- Global memory ---------------------------------------------------------

uint8_t* memory_take(uint32_t size) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!handle) return nullptr;
    auto* block = static_cast<uint8_t*>(GlobalLock(handle));
    // A zero size also ends here: the system gives a handle with no memory behind it, which can't
    // be locked.
    if (!block) GlobalFree(handle);
    return block;
}

void memory_give_back(uint8_t* block) {
    if (!block) return;
    // Callers keep just the address, so the handle is looked up from it; block must be the pointer
    // memory_take returned.
    HGLOBAL handle = GlobalHandle(block);
    GlobalUnlock(handle);
    GlobalFree(handle);
}

// --- Audio -------------------------------------------------------------------

static IDirectSound* as_device(AudioDevice* device) {
    return reinterpret_cast<IDirectSound*>(device);
}

static IDirectSoundBuffer* as_buffer(AudioBuffer* buffer) {
    return reinterpret_cast<IDirectSoundBuffer*>(buffer);
}

AudioDevice* audio_create_device() {
    IDirectSound* device = nullptr;
    if (FAILED(DirectSoundCreate(nullptr, &device, nullptr))) return nullptr;
    return reinterpret_cast<AudioDevice*>(device);
}

bool audio_set_cooperative_level(AudioDevice* device, HostWindow window) {
    return SUCCEEDED(as_device(device)->SetCooperativeLevel(static_cast<HWND>(window), DSSCL_NORMAL));
}

AudioBuffer* audio_create_buffer(AudioDevice* device, const WaveFormat& format, uint32_t size,
                                 uint32_t flags) {
    // load_sound passes its device on unchecked; null becomes an ordinary failure here.
    if (!device) return nullptr;
    WAVEFORMATEX wave{};
    wave.wFormatTag = format.format_tag;
    wave.nChannels = format.channels;
    wave.nSamplesPerSec = format.samples_per_second;
    wave.nAvgBytesPerSec = format.average_bytes_per_second;
    wave.nBlockAlign = format.block_align;
    wave.wBitsPerSample = format.bits_per_sample;
    DSBUFFERDESC description{};
    // DirectSound tells the structure's version by this size and refuses one it doesn't know.
    description.dwSize = sizeof description;
    description.dwFlags = flags;
    description.dwBufferBytes = size;
    // The format is needed only during the call, so a local will do.
    description.lpwfxFormat = &wave;
    IDirectSoundBuffer* buffer = nullptr;
    if (FAILED(as_device(device)->CreateSoundBuffer(&description, &buffer, nullptr))) return nullptr;
    return reinterpret_cast<AudioBuffer*>(buffer);
}

bool audio_lock_buffer(AudioBuffer* buffer, uint32_t size, BufferRegions* regions) {
    void* first = nullptr;
    void* second = nullptr;
    DWORD first_size = 0, second_size = 0;
    // Locks from offset 0, not from the play position. The regions are written only on success and
    // must go back unchanged to audio_unlock_buffer.
    if (FAILED(as_buffer(buffer)->Lock(0, size, &first, &first_size, &second, &second_size, 0)))
        return false;
    *regions = {first, first_size, second, second_size};
    return true;
}

bool audio_unlock_buffer(AudioBuffer* buffer, const BufferRegions& regions) {
    return SUCCEEDED(as_buffer(buffer)->Unlock(regions.first, regions.first_size, regions.second,
                                               regions.second_size));
}

bool audio_rewind_buffer(AudioBuffer* buffer) {
    return SUCCEEDED(as_buffer(buffer)->SetCurrentPosition(0));
}

bool audio_play_buffer(AudioBuffer* buffer, uint32_t flags) {
    // A buffer already playing carries on without restarting, and the call still succeeds.
    return SUCCEEDED(as_buffer(buffer)->Play(0, 0, flags));
}

void audio_release_buffer(AudioBuffer* buffer) {
    // The pointer is dead afterwards; release_buffer clears the caller's copy.
    as_buffer(buffer)->Release();
}

void audio_release_device(AudioDevice* device) {
    // Buffers made on the device must be released first, as sound_release does.
    as_device(device)->Release();
}
