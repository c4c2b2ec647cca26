/*
 * Finds a module's bitmaps and sounds by walking the resource table in its native hooks. Both
 * public look-ups share one search, which matches the id and the type name and returns a view of
 * the table's own bytes, not a copy.
 */
#include "host/module_resources.h"

#include <cstring>

#include "module/native_hooks.h"

// The native library lists its resources in a table of its hooks; a library
// without the hooks shows the host none.
static const NativeResource* resource_table(const ModuleBinding& module) {
    return module.native_hooks ? module.native_hooks->resources : nullptr;
}

bool resources_reachable(const ModuleBinding& module) {
    return resource_table(module) != nullptr;
}

static std::optional<std::span<const uint8_t>> find_resource(const ModuleBinding& module,
                                                             const char* type, int32_t id) {
    // Cast to unsigned below, a negative id would become a large number that an entry might carry.
    if (id < 0) return std::nullopt;
    // An entry with a null type ends the table; a null table skips the loop.
    for (const NativeResource* r = resource_table(module); r && r->type; ++r)
        if (r->id == uint32_t(id) && std::strcmp(r->type, type) == 0)
            return std::span<const uint8_t>(r->data, r->size);
    return std::nullopt;
}

std::optional<std::span<const uint8_t>> find_bitmap_resource(const ModuleBinding& module,
                                                             int32_t id) {
    return find_resource(module, "BITMAP", id);
}

std::optional<std::span<const uint8_t>> find_sound_resource(const ModuleBinding& module,
                                                            int32_t id) {
    return find_resource(module, "WAVE", id);
}
