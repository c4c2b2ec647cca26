// Reads arbitrary bytes as a memory RIFF file through the native back end's
// reader, the way the sound service reads a WAVE resource and further: into
// the 'WAVE' form, then each chunk the service or the module's files hold is
// found, read as far as it claims and left. The sanitizers catch any read
// outside the bytes, whatever their sizes and offsets claim.
#include <cstddef>
#include <cstdint>

#include "module/platform.h"

constexpr uint32_t chunk_ids[] = {riff_id("fmt "), riff_id("LIST"), riff_id("fact"), riff_id("data")};
// Enough for any chunk of the module's own files.
constexpr uint32_t longest_read = 1 << 17;
// One buffer for every input: a fresh one each time would cost more than the
// reading.
static uint8_t into[longest_read];

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size > UINT32_MAX) return 0;
    MemoryFile* file = riff_open_memory(bytes, uint32_t(size));
    if (!file) return 0;
    RiffChunk riff{};
    if (riff_descend_form(file, riff_id("WAVE"), &riff)) {
        for (uint32_t id : chunk_ids) {
            RiffChunk chunk{};
            if (!riff_find_chunk(file, riff, id, &chunk)) continue;
            riff_read(file, into, chunk.size < longest_read ? chunk.size : longest_read);
            riff_ascend(file, chunk);
        }
    }
    riff_close(file);
    return 0;
}
