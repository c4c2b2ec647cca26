// What the module asks of the simulator, as typed events, and the list of
// subscribers the host core publishes them to: the transcript printer, the
// simulator's model, the FlightGear link, the live panel's event log.
// Publishing walks the list and allocates nothing, as the host's update
// must not.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

// A key event the module sent (trigger_key_event, or a mouse area's event).
struct KeyEvent {
    uint32_t id;
    uint32_t value;
    // A subscriber answered it in the simulator's place (the FlightGear
    // link sent it to FlightGear): the simulator's model leaves it alone.
    bool taken = false;
};

// A panel window the module opened or closed (panel_window_toggle).
struct WindowToggle {
    uint32_t id;
};

// A sound resource the module started playing.
struct SoundStarted {
    uint32_t id;
};

// A token the module looked up (lookup_var or initialize_var).
struct TokenLookup {
    uint32_t token;
};

// One virtual per event kind, each a no-op until overridden.
class HostEventSubscriber {
public:
    virtual ~HostEventSubscriber() = default;
    // Asked of every subscriber in turn before any sees the key event; the
    // first to answer true has taken it.
    virtual bool take_key_event(const KeyEvent&) { return false; }
    virtual void key_event(const KeyEvent&) {}
    virtual void window_toggled(const WindowToggle&) {}
    virtual void sound_started(const SoundStarted&) {}
    virtual void token_looked_up(const TokenLookup&) {}
};

class HostEvents {
public:
    // In order of subscription; subscribing twice adds nothing. A
    // subscriber unsubscribes before it ends (from both lists).
    void subscribe(HostEventSubscriber& subscriber);
    void unsubscribe(HostEventSubscriber& subscriber);
    bool subscribed(const HostEventSubscriber& subscriber) const;
    // The module looks tokens up many times an update, and only the tools
    // that report what a gauge reads want to hear of it: the look-ups go to
    // a list of their own, empty but for them.
    void subscribe_lookups(HostEventSubscriber& subscriber);

    void publish(KeyEvent event) const;
    void publish(const WindowToggle& event) const;
    void publish(const SoundStarted& event) const;
    void publish(const TokenLookup& event) const {
        for (HostEventSubscriber* subscriber : lookup_subscribers_)
            subscriber->token_looked_up(event);
    }

private:
    std::vector<HostEventSubscriber*> subscribers_;
    std::vector<HostEventSubscriber*> lookup_subscribers_;
};

// The transcript's lines, as the host has always written them: "key ID
// VALUE", "window ID" (signed) and "sound ID", each flushed at once.
class TranscriptPrinter : public HostEventSubscriber {
public:
    explicit TranscriptPrinter(std::ostream& out) : out_(out) {}
    void key_event(const KeyEvent& event) override;
    void window_toggled(const WindowToggle& event) override;
    void sound_started(const SoundStarted& event) override;

private:
    std::ostream& out_;
};
