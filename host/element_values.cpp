/*
 * Maps element kinds to names and a needle's value to its angle.
 */
#include "host/element_values.h"

#include "module/needle_angles.h"

const char* kind_name(ElementKind kind) {
    switch (kind) {
    case ElementKind::static_image: return "static image";
    case ElementKind::needle: return "needle";
    case ElementKind::string: return "string element";
    case ElementKind::slider: return "slider";
    case ElementKind::icon: return "icon";
    case ElementKind::moving_image: return "moving image";
    case ElementKind::sprite: return "sprite";
    }
    // Reached only by a value outside the cases; without a default, compilers can warn of a
    // missing kind.
    return nullptr;
}

double needle_angle(const Needle& needle, double value) {
    if (!needle.table) return value;
    return table_angle(needle.table, needle.table_size, value);
}
