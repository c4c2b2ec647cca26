#include "host/module_resources.h"

#include <windows.h>

#include "host/host_error.h"

// Resource ids are 16-bit: MAKEINTRESOURCE takes nothing else.
static constexpr int32_t largest_resource_id = 0xFFFF;

bool resources_reachable(const ModuleBinding&) {
    return true;
}

// The DLL's bitmap resources, as the simulator reaches them through the
// resource module it hands each gauge at install. Their memory lives as long
// as the DLL stays loaded.
static std::optional<std::span<const uint8_t>> find_resource(const ModuleBinding& module,
                                                             const char* type,
                                                             const char* what, int32_t id) {
    if (id <= 0 || id > largest_resource_id) return std::nullopt;
    HMODULE library = reinterpret_cast<HMODULE>(module.resource_module);
    HRSRC found = FindResourceA(library, MAKEINTRESOURCEA(id), type);
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(library, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        throw HostError(std::string(what) + " " + std::to_string(id) +
                        " does not load from the module");
    return std::span<const uint8_t>(static_cast<const uint8_t*>(data),
                                    SizeofResource(library, found));
}

std::optional<std::span<const uint8_t>> find_bitmap_resource(const ModuleBinding& module,
                                                             int32_t id) {
    return find_resource(module, RT_BITMAP, "bitmap", id);
}

std::optional<std::span<const uint8_t>> find_sound_resource(const ModuleBinding& module,
                                                            int32_t id) {
    return find_resource(module, "WAVE", "sound", id);
}
