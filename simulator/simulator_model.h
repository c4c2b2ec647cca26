// A model of what the simulator does with what the module asks of it: the
// key events change the simulator's tokens (simulator/key_reactions.h says
// how), the window toggles open and close panel windows. Off until switched
// on: then it is one of the host's event subscribers, and acts on every key
// event no subscriber before it took.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/panel_host.h"
#include "simulator/key_reactions.h"

class SimulatorModel : private HostEventSubscriber {
public:
    explicit SimulatorModel(PanelHost& host);   // not yet subscribed
    ~SimulatorModel() override;                 // unsubscribes if on
    SimulatorModel(const SimulatorModel&) = delete;
    SimulatorModel& operator=(const SimulatorModel&) = delete;

    // Subscribes to the host's events, or unsubscribes: the other
    // subscribers stay as they are.
    void switch_on();
    void switch_off();
    bool on() const;

    bool window_open(uint32_t window) const { return open_windows_.contains(window); }
    void set_window_open(uint32_t window, bool open);
    std::vector<uint32_t> open_windows() const;  // ascending

    // A state the model keeps for events whose tokens no gauge reads ("NAV
    // audio", "heading mode", ...): 0 until an event sets it.
    double state(std::string_view name) const;

    // What the simulator does with one key event or window toggle; the
    // host's events reach them while the model is on.
    void react(uint32_t event, uint32_t value);
    void toggle_window(uint32_t window);

private:
    void key_event(const KeyEvent& event) override;
    void window_toggled(const WindowToggle& event) override;
    double read(const KeyReaction& row) const;
    void write(const KeyReaction& row, double value);
    void apply(const KeyReaction& row, uint32_t value);
    void step_frequency(const KeyReaction& row);
    void step_adf(const KeyReaction& row);
    void set_adf(uint32_t tenths_of_khz);
    void step_octal_digit(const KeyReaction& row);

    PanelHost& host_;
    std::set<uint32_t> open_windows_;
    std::map<std::string, double, std::less<>> states_;
};

// The panel window id of a panel.cfg window's ident=: a number as it is, one
// of the simulator's window names (MAIN_PANEL, RADIO_STACK_PANEL, ...) as the
// simulator numbers it; none for anything else.
std::optional<uint32_t> panel_window_id_of_ident(std::string_view ident);
