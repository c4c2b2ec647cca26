// What the fuzz targets do to every instance: a click of every kind and a
// tooltip at the centre of every clickable box.
#pragma once

#include "host/host_error.h"
#include "host/mouse_map.h"
#include "host/panel_host.h"

inline void click_everywhere(PanelHost& host, Instance& instance) {
    MouseMap map = map_mouse_areas(instance.header()->mouse, {0, 0, 0, 0});
    for (const MouseChild& child : map.children) {
        PixPoint centre = {child.box.x + child.box.w / 2, child.box.y + child.box.h / 2};
        for (ClickKind kind : {ClickKind::left, ClickKind::right, ClickKind::repeat,
                               ClickKind::drag})
            host.click(instance, centre, kind);
        try {
            host.tooltip(instance, centre);
        } catch (const HostError&) {
            // A tooltip the host cannot format is the host's report, not a fault.
        }
    }
}
