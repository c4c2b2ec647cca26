// The key events FlightGear is sent: one row a key event, each the one or
// two property changes it makes.
#include "simulator/flightgear_commands.h"

#include <algorithm>
#include <cmath>

#include "host/text.h"
#include "simulator/flightgear_codes.h"

namespace {

consteval size_t command_field(std::string_view property) {
    for (size_t i = 0; i < command_field_count; ++i)
        if (command_fields[i].property == property) return i;
    throw "not a property of the panel's input";
}

// A step is worked out from the value shown, and a replaced field is
// carried from it when a later field changes: every field but the last
// needs the stream to show its property. The last one, the altitude the
// autopilot holds, is only ever sent with the altitude lock beside it.
consteval bool every_field_shown_but_the_last() {
    for (size_t i = 0; i + 1 < command_field_count; ++i)
        if (shown_field(i) == stream_field_count) return false;
    return true;
}
static_assert(every_field_shown_but_the_last());

double shown_number(const StreamPacket& shown, size_t field) {
    size_t stream = shown_field(field);
    return stream < stream_field_count ? shown[stream].number : 0;
}

// What a row does with its field: the key event's value, when it carries
// one, in its own units.
struct Change {
    enum class Kind { none, step, step_to, toggle, squawk_digit, replace_number, replace_text };
    Kind kind = Kind::none;
    size_t field = 0;
    double amount = 0;                      // a step; the squawk digit's place and sign
    double (*target)(uint32_t value) = nullptr;  // for step_to and replace_number
    const char* text = nullptr;            // for replace_text
};

struct CommandRow {
    uint32_t event;
    Change first;
    Change second = {};
};

consteval Change step(std::string_view property, double amount) {
    return {.kind = Change::Kind::step, .field = command_field(property), .amount = amount};
}
// The property stepped to the value the key event carries, from the value
// shown: a gauge works out a new setting from its token, which the stream
// fed, so steps sent before the stream shows the first add up as the
// clicks did.
consteval Change step_to(std::string_view property, double (*target)(uint32_t)) {
    return {.kind = Change::Kind::step_to, .field = command_field(property), .target = target};
}
consteval Change toggle(std::string_view property) {
    return {.kind = Change::Kind::toggle, .field = command_field(property)};
}
// One digit of the squawk, 0 to 7 around, the others left alone: place
// 1000, 100, 10 or 1, negative for down.
consteval Change squawk_digit(double place) {
    return {.kind = Change::Kind::squawk_digit,
            .field = command_field("/instrumentation/transponder/id-code"), .amount = place};
}
consteval Change replace(std::string_view property, double (*target)(uint32_t)) {
    return {.kind = Change::Kind::replace_number, .field = command_field(property),
            .target = target};
}
consteval Change replace(std::string_view property, const char* text) {
    return {.kind = Change::Kind::replace_text, .field = command_field(property), .text = text};
}

double degrees(uint32_t value) { return value; }
// The throttle key events carry 0 (idle) to 16384 (full).
double throttle(uint32_t value) { return std::clamp(value / 16384.0, 0.0, 1.0); }
// The radio compass's set event carries the tenths of kHz as BCD digits.
double adf_khz(uint32_t value) { return from_bcd(value) / 10.0; }
// The held altitude, feet, a signed 32-bit value.
double feet(uint32_t value) { return static_cast<int32_t>(value); }

constexpr double millibar_in_inhg = 1 / 33.8638866667;
constexpr double com_channel_mhz = 0.025;
constexpr double nav_channel_mhz = 0.05;

constexpr const char* com = "/instrumentation/comm[0]/frequencies/selected-mhz";
constexpr const char* nav1 = "/instrumentation/nav[0]/frequencies/selected-mhz";
constexpr const char* nav2 = "/instrumentation/nav[1]/frequencies/selected-mhz";
constexpr const char* adf = "/instrumentation/adf[0]/frequencies/selected-khz";
constexpr const char* heading_lock = "/autopilot/locks/heading";
constexpr const char* altitude_lock = "/autopilot/locks/altitude";

// FlightGear's autopilot modes by their lock names: the wing leveller is
// the autopilot engaged with no mode; an empty lock is off.
constexpr CommandRow command_rows[] = {
    // COM1: 1 MHz and 25 kHz steps; FlightGear carries a step past .975
    // into the MHz.
    {65636, step(com, -1)},
    {65637, step(com, +1)},
    {65638, step(com, -com_channel_mhz)},
    {65639, step(com, +com_channel_mhz)},
    // NAV1 and NAV2: 1 MHz and 50 kHz steps.
    {65640, step(nav1, -1)},
    {65641, step(nav1, +1)},
    {65642, step(nav1, -nav_channel_mhz)},
    {65643, step(nav1, +nav_channel_mhz)},
    {65644, step(nav2, -1)},
    {65645, step(nav2, +1)},
    {65646, step(nav2, -nav_channel_mhz)},
    {65647, step(nav2, +nav_channel_mhz)},
    // The radio compass: 1 and 0.1 kHz steps, and a frequency set.
    {66542, step(adf, +1)},
    {66543, step(adf, -1)},
    {66462, step(adf, +0.1)},
    {66461, step(adf, -0.1)},
    {66122, step_to(adf, adf_khz)},
    // The squawk's digits, up and down.
    {65651, squawk_digit(+1000)},
    {65652, squawk_digit(+100)},
    {65653, squawk_digit(+10)},
    {65654, squawk_digit(+1)},
    {66455, squawk_digit(-1000)},
    {66456, squawk_digit(-100)},
    {66457, squawk_digit(-10)},
    {66458, squawk_digit(-1)},
    // The altimeter's setting, 1 millibar up and down, in inches of mercury.
    {65883, step("/instrumentation/altimeter/setting-inhg", +millibar_in_inhg)},
    {65884, step("/instrumentation/altimeter/setting-inhg", -millibar_in_inhg)},
    // The selected heading and the two selected courses, degrees.
    {66042, step_to("/autopilot/settings/heading-bug-deg", degrees)},
    {65716, step_to("/instrumentation/nav[0]/radials/selected-deg", degrees)},
    {65717, step_to("/instrumentation/nav[1]/radials/selected-deg", degrees)},
    // Switches and handles, each to its other position.
    {66375, toggle("/instrumentation/nav[0]/slaved-to-gps")},
    {65570, toggle("/controls/gear/gear-down")},
    {65752, toggle("/controls/gear/brake-parking")},
    {65751, toggle("/controls/lighting/landing-lights")},
    {66240, toggle("/controls/lighting/taxi-light")},
    {66379, toggle("/controls/lighting/nav-lights")},
    {65750, toggle("/controls/lighting/panel-norm")},
    {66378, toggle("/controls/lighting/beacon")},
    {66377, toggle("/controls/lighting/strobe")},
    // The throttles, 0 to 16384 to 0 to 1.
    {65820, replace("/controls/engines/engine[0]/throttle", throttle)},
    {65821, replace("/controls/engines/engine[1]/throttle", throttle)},
    // Autopilot: engaged and disengaged; heading, localizer and approach
    // modes on and off; altitude hold on, its altitude in feet, off.
    {65792, replace(heading_lock, "wing-leveler")},
    {65791, replace(heading_lock, ""), replace(altitude_lock, "")},
    {65807, replace(heading_lock, "dg-heading-hold")},
    {65815, replace(heading_lock, "wing-leveler")},
    {65811, replace(heading_lock, "nav1-hold")},
    {65819, replace(heading_lock, "wing-leveler")},
    {65806, replace(heading_lock, "nav1-hold"), replace(altitude_lock, "gs1-hold")},
    {65814, replace(heading_lock, "wing-leveler"), replace(altitude_lock, "")},
    {66103, replace(altitude_lock, "altitude-hold")},
    {66124, replace("/autopilot/settings/target-altitude-ft", feet)},
    {66104, replace(altitude_lock, "")},
};

// The squawk with one digit stepped, 0 to 7 around: the step from the code
// shown.
double squawk_step(double shown, double place_and_sign) {
    // A code out of the squawk's range (the aircraft's own oddity) counts
    // from its nearest end.
    auto code = static_cast<uint32_t>(std::clamp(std::round(shown), 0.0, 9999.0));
    auto place = static_cast<uint32_t>(std::abs(place_and_sign));
    uint32_t digit = code / place % 10;
    uint32_t next = place_and_sign > 0 ? (digit + 1) % 8 : (digit + 7) % 8;
    return (static_cast<double>(next) - digit) * place;
}

void apply(const Change& change, uint32_t value, const StreamPacket& shown,
           CommandPacket& packet) {
    double now = shown_number(shown, change.field);
    switch (change.kind) {
    case Change::Kind::none: return;
    case Change::Kind::step: packet.add(change.field, change.amount); return;
    case Change::Kind::step_to: packet.add(change.field, change.target(value) - now); return;
    case Change::Kind::toggle: packet.add(change.field, now != 0 ? -now : 1); return;
    case Change::Kind::squawk_digit:
        packet.add(change.field, squawk_step(now, change.amount));
        return;
    case Change::Kind::replace_number: packet.replace(change.field, change.target(value)); return;
    case Change::Kind::replace_text: packet.replace(change.field, std::string(change.text)); return;
    }
}

}  // namespace

void CommandPacket::add(size_t field, double step) {
    changes_[field].set = true;
    changes_[field].number += step;
    touch(field);
}

void CommandPacket::replace(size_t field, double value) {
    changes_[field].set = true;
    changes_[field].number = value;
    touch(field);
}

void CommandPacket::replace(size_t field, std::string text) {
    changes_[field].set = true;
    changes_[field].text = std::move(text);
    touch(field);
}

std::optional<FieldValue> CommandPacket::replaced_value(size_t field) const {
    const Change& change = changes_[field];
    CommandField::Kind kind = command_fields[field].kind;
    if (!change.set || kind == CommandField::Kind::relative) return std::nullopt;
    if (kind == CommandField::Kind::replaced_text)
        return FieldValue{.state = FieldValue::State::text, .text = change.text};
    return FieldValue{.state = FieldValue::State::number, .number = change.number};
}

std::string CommandPacket::line(const StreamPacket& shown) const {
    std::string line;
    for (size_t field = 0; field < last_; ++field) {
        if (field != 0) line += '\t';
        const Change& change = changes_[field];
        const CommandField::Kind kind = command_fields[field].kind;
        if (kind == CommandField::Kind::relative) {
            line += format_number(change.number);
        } else if (change.set) {
            line += kind == CommandField::Kind::replaced_text ? change.text : format_number(change.number);
        } else {
            // Carried as shown; a property the aircraft lacks goes as 0 or
            // an empty text.
            size_t stream = shown_field(field);
            const FieldValue none;
            const FieldValue& value = stream < stream_field_count ? shown[stream] : none;
            line += kind == CommandField::Kind::replaced_text ? value.text : format_number(value.number);
        }
    }
    return line + '\n';
}

bool add_key_event(uint32_t event, uint32_t value, const StreamPacket& shown,
                   CommandPacket& packet) {
    for (const CommandRow& row : command_rows) {
        if (row.event != event) continue;
        apply(row.first, value, shown, packet);
        apply(row.second, value, shown, packet);
        return true;
    }
    return false;
}
