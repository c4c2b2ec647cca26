// What the whole-life fuzz targets do to the gauges an input drives: the
// gauges its first bytes choose, a click of every kind and a tooltip at the
// centre of one clickable box or of every one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/host_error.h"
#include "host/mouse_map.h"
#include "host/panel_host.h"

// The first two bytes of an input name the gauges it drives, each taken
// modulo the catalogue's length (68 gauges, fewer than a byte's 256 values):
// every gauge is reachable alone (the same gauge twice is installed once) and
// every pair together, such as a NAV radio and the VOR it tunes. Driving two
// gauges instead of all 68 is what makes the targets fast.
constexpr size_t chooser_bytes = 2;

inline std::vector<const GaugeHeader*> chosen_gauges(const PanelHost& host,
                                                     const uint8_t* chooser) {
    std::vector<const GaugeHeader*> catalogue = host.catalogue();
    std::vector<const GaugeHeader*> chosen;
    if (catalogue.empty()) return chosen;
    chosen.push_back(catalogue[chooser[0] % catalogue.size()]);
    const GaugeHeader* second = catalogue[chooser[1] % catalogue.size()];
    if (second != chosen[0]) chosen.push_back(second);
    return chosen;
}

// A click of every kind and a tooltip at the centre of a clickable box.
inline void click_box(PanelHost& host, Instance& instance, const MouseChild& child) {
    PixPoint centre = {child.box.x + child.box.w / 2, child.box.y + child.box.h / 2};
    for (ClickKind kind : {ClickKind::left, ClickKind::right, ClickKind::repeat, ClickKind::drag})
        host.click(instance, centre, kind);
    try {
        host.tooltip(instance, centre);
    } catch (const HostError&) {
        // A tooltip the host cannot format is the host's report, not a fault.
    }
}

inline void click_everywhere(PanelHost& host, Instance& instance) {
    MouseMap map = map_mouse_areas(instance.header()->mouse, {0, 0, 0, 0});
    for (const MouseChild& child : map.children) click_box(host, instance, child);
}

// The clicks of one box, the one `choice` names modulo the instance's count.
inline void click_one(PanelHost& host, Instance& instance, uint32_t choice) {
    MouseMap map = map_mouse_areas(instance.header()->mouse, {0, 0, 0, 0});
    if (!map.children.empty())
        click_box(host, instance, map.children[choice % map.children.size()]);
}
