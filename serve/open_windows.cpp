/*
 * Keeps the set of open window ids, changed through set_window_open by two callbacks the host
 * holds between switch_on and switch_off.
 */
#include "serve/open_windows.h"

namespace {

// The window buttons' key events; the value is the window's id.
constexpr uint32_t key_panel_window_toggle = 66506;
constexpr uint32_t key_panel_window_open = 66507;
constexpr uint32_t key_panel_window_close = 66508;

}  // namespace

// The callbacks capture this, so the host must outlive the object.
OpenWindows::~OpenWindows() {
    switch_off();
}

void OpenWindows::switch_on() {
    host_.attach_simulator({
        .key_event = [this](uint32_t event, uint32_t value) { key_event(event, value); },
        .window_toggled = [this](uint32_t window) { set_window_open(window, !window_open(window)); },
    });
    on_ = true;
}

void OpenWindows::switch_off() {
    // Unless switched on, it leaves the host's callbacks alone, as they may be another's; open_ is
    // kept.
    if (on_) host_.attach_simulator({});
    on_ = false;
}

void OpenWindows::set_window_open(uint32_t window, bool open) {
    if (open) open_.insert(window);
    else open_.erase(window);
}

void OpenWindows::key_event(uint32_t event, uint32_t value) {
    // An id not in the set counts as closed: toggling 7 first inserts it, then erases it.
    if (event == key_panel_window_toggle) set_window_open(value, !window_open(value));
    if (event == key_panel_window_open) set_window_open(value, true);
    if (event == key_panel_window_close) set_window_open(value, false);
}
