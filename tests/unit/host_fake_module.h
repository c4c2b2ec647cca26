// A gauge module made in the test itself: the two records a host reads and
// builders for the records of a declaration, so the host core is driven
// without loading a library. Records are built zeroed and then given their
// fields, as a module's declaration leaves every other field zero.
#pragma once

#include <sstream>

#include "host/panel_host.h"
#include "module/elements.h"

template <size_t Count>
struct FakeModule {
    ModuleLinkage<Count> linkage{};
    ModuleImports imports{{import_panels_id, nullptr}, {0, nullptr}};

    ModuleBinding binding() { return {&linkage.head, &imports, 0x10000000}; }
};

template <class... Gauges>
FakeModule<sizeof...(Gauges)> fake_module(Gauges*... gauges) {
    FakeModule<sizeof...(Gauges)> module;
    module.linkage.head.id = 0x13;
    module.linkage.head.version = 0x900;
    GaugeHeader* list[] = {gauges...};
    for (size_t i = 0; i < sizeof...(Gauges); ++i) module.linkage.gauges[i] = list[i];
    return module;
}

inline GaugeHeader fake_gauge(const char* name, ElementHeader** elements, MouseRect* mouse = nullptr,
                              GaugeCallback callback = nullptr) {
    GaugeHeader gauge{};
    gauge.version = gauge_header_version;
    gauge.name = name;
    gauge.elements = elements;
    gauge.width = 100;
    gauge.mouse = mouse;
    gauge.callback = callback;
    return gauge;
}

template <class Element>
Element fake_element(ElementKind kind, int32_t bitmap, PixPoint position = {0, 0}) {
    Element element{};
    element.header.kind = kind;
    element.header.bitmap = bitmap;
    element.header.position = position;
    return element;
}

// Mouse list entries, boxes relative to the enclosing parent.
inline MouseRect mouse_entry(MouseKind kind, PixBox box = {0, 0, 0, 0}) {
    MouseRect area{};
    area.kind = kind;
    area.box = box;
    area.cursor = cursor_none;
    return area;
}
inline MouseRect parent_area(PixBox box, uint32_t help_id = 0) {
    MouseRect area = mouse_entry(MouseKind::parent, box);
    area.help_id = help_id;
    return area;
}
inline MouseRect child_area(PixBox box, uint32_t flags, MouseHandler handler) {
    MouseRect area = mouse_entry(MouseKind::child, box);
    area.flags = flags;
    area.action.handler = handler;
    return area;
}
inline MouseRect event_area(PixBox box, uint32_t flags, uint32_t event) {
    MouseRect area = mouse_entry(MouseKind::child, box);
    area.flags = flags;
    area.event = event;
    return area;
}
inline MouseRect tooltip_entry(const char* text, TooltipArg* args = nullptr, uint32_t count = 0,
                               uint32_t help_id = 0) {
    MouseRect area = mouse_entry(MouseKind::tooltip);
    area.help_id = help_id;
    area.event = count;
    area.action.text = text;
    area.args = args;
    return area;
}
inline MouseRect end_parent() {
    return mouse_entry(MouseKind::end_parent);
}
inline MouseRect end_of_list() {
    return mouse_entry(MouseKind::end);
}
