// The module's bitmaps as the host draws them: found by resource id in the
// loaded module (natively in the resource table the library exports with its
// hooks, on Windows among the DLL's own resources) and decoded from the
// device-independent bitmap a resource holds.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/panel_host.h"

struct Bitmap {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top first, `width` to a row

    uint32_t at(int32_t x, int32_t y) const {
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
};

// Decodes a bitmap resource: a device-independent bitmap without the file
// header (an information header of 40 bytes or a later, larger version, the
// palette, then the rows bottom up, or top down for a negative height, each
// padded to 4 bytes), uncompressed, of 4, 8 or 24 bits a pixel. Raises
// HostError naming bitmap `id` and what is wrong for anything else.
Bitmap decode_dib(std::span<const uint8_t> dib, int32_t id);

// The bytes of the module's bitmap resource `id`; nothing if it has none.
std::optional<std::span<const uint8_t>> find_bitmap_resource(const ModuleBinding& module,
                                                             int32_t id);

// The bytes of the module's sound resource `id`, a whole RIFF WAVE file;
// nothing if it has none.
std::optional<std::span<const uint8_t>> find_sound_resource(const ModuleBinding& module,
                                                            int32_t id);

// Whether the host can see the module's resources at all: natively only
// through the hooks the library exports.
bool resources_reachable(const ModuleBinding& module);

class ModuleResources {
public:
    explicit ModuleResources(const ModuleBinding& module) : module_(module) {}

    // Null when the module holds no bitmap of that id. Raises HostError for
    // one the host cannot decode. Each bitmap is decoded once.
    const Bitmap* bitmap(int32_t id);

    // Why there is no bitmap `id`, for an error message.
    std::string missing(int64_t id) const;

private:
    ModuleBinding module_;
    std::map<int32_t, std::optional<Bitmap>> decoded_;
};
