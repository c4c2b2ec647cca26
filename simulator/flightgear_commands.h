// The module's key events as property changes to FlightGear, through its
// generic protocol's input (flightgear/Protocol/tarvane_in.xml): one text
// line a packet, the fields separated by tabs. FlightGear sets the property
// of every field the line holds and leaves those after its last field
// alone. So the relative fields (added to their properties: the radios'
// tuning steps, and every switch and setting worked out as a step from what
// the panel shows) come first, where 0 changes nothing, and the few
// properties that are replaced come last; a line goes up to the last field
// it changes, and a replaced field before that one carries the property's
// value as the stream last showed it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "simulator/flightgear_stream.h"

struct CommandField {
    enum class Kind { relative, replaced_number, replaced_text };
    const char* property;
    Kind kind;
};

inline constexpr CommandField command_fields[] = {
    {"/instrumentation/comm[0]/frequencies/selected-mhz", CommandField::Kind::relative},
    {"/instrumentation/nav[0]/frequencies/selected-mhz", CommandField::Kind::relative},
    {"/instrumentation/nav[1]/frequencies/selected-mhz", CommandField::Kind::relative},
    {"/instrumentation/adf[0]/frequencies/selected-khz", CommandField::Kind::relative},
    {"/instrumentation/transponder/id-code", CommandField::Kind::relative},
    {"/instrumentation/altimeter/setting-inhg", CommandField::Kind::relative},
    {"/autopilot/settings/heading-bug-deg", CommandField::Kind::relative},
    {"/instrumentation/nav[0]/radials/selected-deg", CommandField::Kind::relative},
    {"/instrumentation/nav[1]/radials/selected-deg", CommandField::Kind::relative},
    {"/instrumentation/nav[0]/slaved-to-gps", CommandField::Kind::relative},
    {"/controls/gear/gear-down", CommandField::Kind::relative},
    {"/controls/gear/brake-parking", CommandField::Kind::relative},
    {"/controls/lighting/landing-lights", CommandField::Kind::relative},
    {"/controls/lighting/taxi-light", CommandField::Kind::relative},
    {"/controls/lighting/nav-lights", CommandField::Kind::relative},
    {"/controls/lighting/panel-norm", CommandField::Kind::relative},
    {"/controls/lighting/beacon", CommandField::Kind::relative},
    {"/controls/lighting/strobe", CommandField::Kind::relative},
    {"/controls/engines/engine[0]/throttle", CommandField::Kind::replaced_number},
    {"/controls/engines/engine[1]/throttle", CommandField::Kind::replaced_number},
    {"/autopilot/locks/heading", CommandField::Kind::replaced_text},
    {"/autopilot/locks/altitude", CommandField::Kind::replaced_text},
    {"/autopilot/settings/target-altitude-ft", CommandField::Kind::replaced_number},
};
inline constexpr size_t command_field_count = std::size(command_fields);

// The stream field that shows a command field's property, or
// stream_field_count for none.
constexpr size_t shown_field(size_t command_field) {
    for (size_t i = 0; i < stream_field_count; ++i)
        if (std::string_view(stream_fields[i].property) == command_fields[command_field].property)
            return i;
    return stream_field_count;
}

// The line being made up from the key events of one moment: the steps of a
// relative field add up, a replaced field takes the last value set.
class CommandPacket {
public:
    void add(size_t field, double step);
    void replace(size_t field, double value);
    void replace(size_t field, std::string text);
    bool empty() const { return last_ == 0; }
    // The value a replaced field was set to, as the stream would show it;
    // none for a relative field or one not set.
    std::optional<FieldValue> replaced_value(size_t field) const;
    // The line, up to the last field changed; a replaced field not changed
    // before it carries its property's value from `shown`, the packet the
    // stream last gave (an empty field where it has none).
    std::string line(const StreamPacket& shown) const;
    void clear() { *this = CommandPacket(); }

private:
    struct Change {
        bool set = false;
        double number = 0;
        std::string text;
    };
    void touch(size_t field) { last_ = std::max(last_, field + 1); }
    std::array<Change, command_field_count> changes_{};
    size_t last_ = 0;  // one past the last field changed
};

// Adds a key event to the packet as the change FlightGear makes of it, the
// steps worked out from what the stream last showed; false for a key event
// that FlightGear is not sent (the model of the simulator's side answers it).
bool add_key_event(uint32_t event, uint32_t value, const StreamPacket& shown,
                   CommandPacket& packet);
