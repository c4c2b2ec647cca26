// Which panel windows the simulator shows, as the module's window toggles
// and the window buttons' key events open and close them (the event's
// value is the window's id).
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "host/panel_host.h"

class OpenWindows {
public:
    explicit OpenWindows(PanelHost& host) : host_(host) {}
    ~OpenWindows();
    OpenWindows(const OpenWindows&) = delete;
    OpenWindows& operator=(const OpenWindows&) = delete;

    void switch_on();
    void switch_off();
    bool window_open(uint32_t window) const { return open_.count(window) != 0; }
    void set_window_open(uint32_t window, bool open);
    std::vector<uint32_t> open_windows() const { return {open_.begin(), open_.end()}; }

private:
    void key_event(uint32_t event, uint32_t value);

    PanelHost& host_;
    bool on_ = false;
    std::set<uint32_t> open_;
};
