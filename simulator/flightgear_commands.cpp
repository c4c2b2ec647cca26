// The key events FlightGear is sent: one row a key event, each the one or
// two property changes it makes.
#include "simulator/flightgear_commands.h"

#include <algorithm>
#include <cmath>

#include "host/text.h"
#include "module/sim_key_events.h"
#include "module/sim_units.h"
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
// The throttle key events carry 0 (idle) to throttle_full.
double throttle(uint32_t value) { return std::clamp(value / throttle_full, 0.0, 1.0); }
// The radio compass's set event carries the tenths of kHz as BCD digits.
double adf_khz(uint32_t value) { return decode_bcd(value) / 10.0; }
// The held altitude, feet, a signed 32-bit value.
double feet(uint32_t value) { return static_cast<int32_t>(value); }

constexpr double millibar_in_inhg = 1 / millibars_per_inhg;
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
    {key_com1_mhz_down, step(com, -1)},
    {key_com1_mhz_up, step(com, +1)},
    {key_com1_channel_down, step(com, -com_channel_mhz)},
    {key_com1_channel_up, step(com, +com_channel_mhz)},
    // NAV1 and NAV2: 1 MHz and 50 kHz steps.
    {key_nav1_mhz_down, step(nav1, -1)},
    {key_nav1_mhz_up, step(nav1, +1)},
    {key_nav1_channel_down, step(nav1, -nav_channel_mhz)},
    {key_nav1_channel_up, step(nav1, +nav_channel_mhz)},
    {key_nav2_mhz_down, step(nav2, -1)},
    {key_nav2_mhz_up, step(nav2, +1)},
    {key_nav2_channel_down, step(nav2, -nav_channel_mhz)},
    {key_nav2_channel_up, step(nav2, +nav_channel_mhz)},
    // The radio compass: 1 and 0.1 kHz steps, and a frequency set.
    {key_adf_khz_up, step(adf, +1)},
    {key_adf_khz_down, step(adf, -1)},
    {key_adf_tenths_up, step(adf, +0.1)},
    {key_adf_tenths_down, step(adf, -0.1)},
    {key_adf_set, step_to(adf, adf_khz)},
    // The squawk's digits, up and down.
    {key_transponder_thousands_up, squawk_digit(+1000)},
    {key_transponder_hundreds_up, squawk_digit(+100)},
    {key_transponder_tens_up, squawk_digit(+10)},
    {key_transponder_units_up, squawk_digit(+1)},
    {key_transponder_thousands_down, squawk_digit(-1000)},
    {key_transponder_hundreds_down, squawk_digit(-100)},
    {key_transponder_tens_down, squawk_digit(-10)},
    {key_transponder_units_down, squawk_digit(-1)},
    // The altimeter's setting, 1 millibar up and down, in inches of mercury.
    {key_pressure_setting_up, step("/instrumentation/altimeter/setting-inhg", +millibar_in_inhg)},
    {key_pressure_setting_down, step("/instrumentation/altimeter/setting-inhg", -millibar_in_inhg)},
    // The selected heading and the two selected courses, degrees.
    {key_heading_bug_set, step_to("/autopilot/settings/heading-bug-deg", degrees)},
    {key_vor1_course_set, step_to("/instrumentation/nav[0]/radials/selected-deg", degrees)},
    {key_vor2_course_set, step_to("/instrumentation/nav[1]/radials/selected-deg", degrees)},
    // Switches and handles, each to its other position.
    {key_nav_gps_switch, toggle("/instrumentation/nav[0]/slaved-to-gps")},
    {key_gear_toggle, toggle("/controls/gear/gear-down")},
    {key_parking_brake, toggle("/controls/gear/brake-parking")},
    {key_landing_lights, toggle("/controls/lighting/landing-lights")},
    {key_taxi_lights, toggle("/controls/lighting/taxi-light")},
    {key_navigation_lights, toggle("/controls/lighting/nav-lights")},
    {key_panel_lights, toggle("/controls/lighting/panel-norm")},
    {key_recognition_lights, toggle("/controls/lighting/beacon")},
    {key_formation_lights, toggle("/controls/lighting/strobe")},
    // The throttles, 0 to 16384 to 0 to 1.
    {key_throttle1_set, replace("/controls/engines/engine[0]/throttle", throttle)},
    {key_throttle2_set, replace("/controls/engines/engine[1]/throttle", throttle)},
    // Autopilot: engaged and disengaged; heading, localizer and approach
    // modes on and off; altitude hold on, its altitude in feet, off.
    {key_autopilot_on, replace(heading_lock, "wing-leveler")},
    {key_autopilot_off, replace(heading_lock, ""), replace(altitude_lock, "")},
    {key_heading_mode_on, replace(heading_lock, "dg-heading-hold")},
    {key_heading_mode_off, replace(heading_lock, "wing-leveler")},
    {key_runway_normal_mode_on, replace(heading_lock, "nav1-hold")},
    {key_runway_normal_mode_off, replace(heading_lock, "wing-leveler")},
    {key_approach_mode_on, replace(heading_lock, "nav1-hold"), replace(altitude_lock, "gs1-hold")},
    {key_approach_mode_off, replace(heading_lock, "wing-leveler"), replace(altitude_lock, "")},
    {key_altitude_hold_on, replace(altitude_lock, "altitude-hold")},
    {key_held_altitude_set, replace("/autopilot/settings/target-altitude-ft", feet)},
    {key_altitude_hold_off, replace(altitude_lock, "")},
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
