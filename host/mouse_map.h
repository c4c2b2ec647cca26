// A gauge's mouse area list resolved to gauge pixels: the regions its parent
// entries open (each box relative to the enclosing region's box, a box of
// (0, 0, 0, 0) standing for the whole gauge) and the clickable child boxes.
#pragma once

#include <optional>
#include <vector>

#include "module/host_records.h"

enum class ClickKind { left, right, repeat, drag };

// The mouse flags the simulator passes a handler for a click of that kind.
uint32_t click_flags(ClickKind kind);
// Whether an area with these mouse flags takes a click of that kind.
bool admits(uint32_t area_flags, ClickKind kind);

bool box_contains(const PixBox& box, PixPoint point);

struct MouseRegion {
    PixBox box;
    int depth;                  // 0 the whole gauge, 1 a top-level parent, ...
    const MouseRect* parent;    // null for the whole gauge itself
    const MouseRect* tooltip;   // its first tooltip entry, or null
};

struct MouseChild {
    MouseRect* area;
    PixBox box;
};

struct MouseMap {
    std::vector<MouseRegion> regions;  // in the order they open
    std::vector<MouseChild> children;  // in list order
};

// `list` may be null (a gauge without mouse areas). `gauge` is the whole
// gauge's box.
MouseMap map_mouse_areas(MouseRect* list, PixBox gauge);

// The first child in list order whose box holds the point and that takes the
// click kind.
std::optional<MouseChild> hit_child(const MouseMap& map, PixPoint point, ClickKind kind);

// The innermost region holding the point that has a tooltip entry or a help
// id; the first one in list order among equally deep ones.
const MouseRegion* tooltip_region(const MouseMap& map, PixPoint point);
