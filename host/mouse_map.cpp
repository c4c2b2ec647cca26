/*
 * Turns a gauge's flat mouse list into boxes in gauge pixels, then answers which child takes a
 * click and which region gives a tooltip. Parent and end entries nest like brackets, tracked by a
 * stack of open regions while the list is read once. The queries then scan only the finished map,
 * whose entries point back into the caller's list.
 */
#include "host/mouse_map.h"

uint32_t click_flags(ClickKind kind) {
    switch (kind) {
    case ClickKind::left: return mouse_left;
    case ClickKind::right: return mouse_right;
    case ClickKind::repeat: return mouse_left | mouse_repeat;
    case ClickKind::drag: return mouse_drag;
    }
    return 0;
}

bool admits(uint32_t area_flags, ClickKind kind) {
    switch (kind) {
    case ClickKind::left: return area_flags & mouse_left;
    case ClickKind::right: return area_flags & mouse_right;
    case ClickKind::repeat: return area_flags & mouse_repeat;
    case ClickKind::drag: return area_flags & mouse_drag;
    }
    return false;
}

bool box_contains(const PixBox& box, PixPoint point) {
    // Right and bottom edges are exclusive: x 10 with w 5 holds 10 to 14. The 64-bit sum keeps a
    // box of width INT32_MAX from overflowing.
    return point.x >= box.x && point.y >= box.y && int64_t(point.x) < int64_t(box.x) + box.w &&
           int64_t(point.y) < int64_t(box.y) + box.h;
}

static bool is_whole_gauge(const PixBox& box) {
    return box.x == 0 && box.y == 0 && box.w == 0 && box.h == 0;
}

static PixBox within(const PixBox& region, const PixBox& box) {
    // Only the corner moves, nothing is clipped: a box at (5, 5) in a region at (10, 20) lands at
    // (15, 25) and may reach beyond that region.
    return {region.x + box.x, region.y + box.y, box.w, box.h};
}

MouseMap map_mouse_areas(MouseRect* list, PixBox gauge) {
    MouseMap map;
    map.regions.push_back({gauge, 0, nullptr, nullptr});
    // Indices rather than pointers, since regions may reallocate as it grows.
    std::vector<size_t> open = {0};
    for (MouseRect* area = list; area && area->kind != MouseKind::end; ++area) {
        // The push_back below can invalidate this reference, so box and depth are read from it
        // first.
        MouseRegion& enclosing = map.regions[open.back()];
        switch (area->kind) {
        case MouseKind::parent: {
            PixBox box = is_whole_gauge(area->box) ? gauge : within(enclosing.box, area->box);
            int depth = enclosing.depth + 1;
            map.regions.push_back({box, depth, area, nullptr});
            open.push_back(map.regions.size() - 1);
            break;
        }
        case MouseKind::child:
            map.children.push_back({area, within(enclosing.box, area->box)});
            break;
        case MouseKind::end_parent:
            // An unmatched end leaves the whole gauge open.
            if (open.size() > 1) open.pop_back();
            break;
        case MouseKind::tooltip:
            if (!enclosing.tooltip) enclosing.tooltip = area;
            break;
        case MouseKind::end:
            break;
        }
    }
    return map;
}

std::optional<MouseChild> hit_child(const MouseMap& map, PixPoint point, ClickKind kind) {
    for (const MouseChild& child : map.children)
        if (box_contains(child.box, point) && admits(child.area->flags, kind)) return child;
    return std::nullopt;
}

static bool gives_tooltip(const MouseRegion& region) {
    return region.tooltip || (region.parent && region.parent->help_id != 0);
}

const MouseRegion* tooltip_region(const MouseMap& map, PixPoint point) {
    const MouseRegion* best = nullptr;
    for (const MouseRegion& region : map.regions)
        if (gives_tooltip(region) && box_contains(region.box, point) &&
            (!best || region.depth > best->depth))
            best = &region;
    return best;
}
