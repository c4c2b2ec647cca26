// FlightGear's flight state as its generic protocol streams it to the panel
// (flightgear/Protocol/tarvane_out.xml): one text line a packet, the fields
// separated by tabs, each property as FlightGear writes it as text (an empty
// field for a property the aircraft does not have), and the token variables
// the gauges read worked out from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/tokens.h"

// The stream's fields after the layout word, in the order the protocol file
// lists them. A number field holds a number or a boolean ("true" and
// "false" read as 1 and 0); a text field any text (the autopilot's locks).
struct StreamField {
    enum class Kind { number, text };
    const char* property;
    Kind kind = Kind::number;
};

inline constexpr std::string_view stream_layout = "TVFG1";

inline constexpr StreamField stream_fields[] = {
    {"/sim/time/elapsed-sec"},
    {"/sim/fdm-initialized"},
    {"/instrumentation/airspeed-indicator/indicated-speed-kt"},
    {"/velocities/mach"},
    {"/velocities/vertical-speed-fps"},
    {"/instrumentation/altimeter/indicated-altitude-ft"},
    {"/instrumentation/altimeter/setting-inhg"},
    {"/orientation/pitch-deg"},
    {"/orientation/roll-deg"},
    {"/orientation/heading-deg"},
    {"/instrumentation/heading-indicator/indicated-heading-deg"},
    {"/orientation/heading-magnetic-deg"},
    {"/instrumentation/magnetic-compass/indicated-heading-deg"},
    {"/autopilot/settings/heading-bug-deg"},
    {"/instrumentation/slip-skid-ball/indicated-slip-skid"},
    {"/instrumentation/turn-indicator/indicated-turn-rate"},
    {"/instrumentation/turn-indicator/spin"},
    {"/accelerations/pilot-g"},
    {"/position/altitude-agl-ft"},
    {"/sim/time/local-day-seconds"},
    {"/fdm/jsbsim/fcs/elevator-pos-rad"},
    {"/surface-positions/flap-pos-norm"},
    {"/surface-positions/speedbrake-pos-norm"},
    {"/engines/engine[0]/rpm"},
    {"/engines/engine[1]/rpm"},
    {"/engines/engine[0]/n2"},
    {"/engines/engine[1]/n2"},
    {"/engines/engine[0]/n1"},
    {"/engines/engine[1]/n1"},
    {"/engines/engine[0]/egt-degf"},
    {"/engines/engine[1]/egt-degf"},
    {"/engines/engine[0]/fuel-px-psi"},
    {"/engines/engine[1]/fuel-px-psi"},
    {"/engines/engine[0]/oil-pressure-psi"},
    {"/engines/engine[1]/oil-pressure-psi"},
    {"/engines/engine[0]/on-fire"},
    {"/engines/engine[1]/on-fire"},
    {"/controls/engines/engine[0]/throttle"},
    {"/controls/engines/engine[1]/throttle"},
    {"/consumables/fuel/tank[0]/level-norm"},
    {"/consumables/fuel/tank[1]/level-norm"},
    {"/consumables/fuel/tank[2]/level-norm"},
    {"/consumables/fuel/tank[3]/level-norm"},
    {"/consumables/fuel/tank[4]/level-norm"},
    {"/consumables/fuel/tank[5]/level-norm"},
    {"/consumables/fuel/tank[6]/level-norm"},
    {"/consumables/fuel/tank[7]/level-norm"},
    {"/instrumentation/comm[0]/frequencies/selected-mhz"},
    {"/instrumentation/nav[0]/frequencies/selected-mhz"},
    {"/instrumentation/nav[1]/frequencies/selected-mhz"},
    {"/instrumentation/adf[0]/frequencies/selected-khz"},
    {"/instrumentation/transponder/id-code"},
    {"/instrumentation/nav[0]/heading-needle-deflection-norm"},
    {"/instrumentation/nav[0]/gs-needle-deflection-norm"},
    {"/instrumentation/nav[0]/in-range"},
    {"/instrumentation/nav[0]/gs-in-range"},
    {"/instrumentation/nav[0]/radials/selected-deg"},
    {"/instrumentation/nav[0]/heading-deg"},
    {"/instrumentation/nav[0]/slaved-to-gps"},
    {"/instrumentation/nav[1]/heading-needle-deflection-norm"},
    {"/instrumentation/nav[1]/gs-needle-deflection-norm"},
    {"/instrumentation/nav[1]/in-range"},
    {"/instrumentation/nav[1]/gs-in-range"},
    {"/instrumentation/nav[1]/radials/selected-deg"},
    {"/instrumentation/nav[1]/heading-deg"},
    {"/instrumentation/adf[0]/indicated-bearing-deg"},
    {"/instrumentation/marker-beacon/outer"},
    {"/instrumentation/marker-beacon/middle"},
    {"/instrumentation/marker-beacon/inner"},
    {"/controls/gear/gear-down"},
    {"/gear/gear[0]/position-norm"},
    {"/gear/gear[1]/position-norm"},
    {"/gear/gear[2]/position-norm"},
    {"/controls/gear/brake-parking"},
    {"/controls/lighting/landing-lights"},
    {"/controls/lighting/taxi-light"},
    {"/controls/lighting/nav-lights"},
    {"/controls/lighting/panel-norm"},
    {"/controls/lighting/beacon"},
    {"/controls/lighting/strobe"},
    {"/autopilot/locks/heading", StreamField::Kind::text},
    {"/autopilot/locks/altitude", StreamField::Kind::text},
};
inline constexpr size_t stream_field_count = std::size(stream_fields);

// The stream field of a property; a name not in the stream does not compile
// where it is used in a constant expression.
consteval size_t stream_field(std::string_view property) {
    for (size_t i = 0; i < stream_field_count; ++i)
        if (stream_fields[i].property == property) return i;
    throw "not a property of the stream";
}

// One field of a packet as it was read.
struct FieldValue {
    enum class State { absent, number, text };
    State state = State::absent;
    double number = 0;
    std::string text{};
    bool present() const { return state != State::absent; }
};

struct StreamPacket {
    std::array<FieldValue, stream_field_count> fields;
    double elapsed_seconds = 0;   // FlightGear's simulated time since its start
    int nan_fields = 0;           // number fields that read NaN or an infinity, left absent
    const FieldValue& operator[](size_t field) const { return fields[field]; }
};

// Why a datagram is not taken.
enum class StreamDrop {
    foreign,        // not a line of this layout: garbage, another protocol
    truncated,      // cut short: no line end, or fewer fields than the layout
    malformed,      // more fields than the layout, a number field that is not one, or a
                    // text field with a control character
    before_flight,  // FlightGear's flight model has not started: all zeros
    out_of_order,   // as old as the newest packet taken, or up to a minute older
    time_jump,      // far from the newest packet's time, not yet followed by the next packet
};
inline constexpr size_t stream_drop_count = 6;
static_assert(stream_drop_count == static_cast<size_t>(StreamDrop::time_jump) + 1);
const char* stream_drop_name(StreamDrop drop);

struct StreamReading {
    std::optional<StreamDrop> drop;  // empty for a packet to take
    std::string problem;             // what is wrong, for a dropped one
    StreamPacket packet;
};

// Reads one datagram. Never throws: what it cannot take is a drop with the
// problem named.
StreamReading read_stream_packet(std::string_view datagram);

// The order of the stream by FlightGear's simulated time. A packet taken
// becomes the newest; one as old as it, or up to jump_limit older, came
// late. A packet farther from it (either way) is held: one alone is a
// forgery or a stray, while FlightGear started afresh (its time from 0
// again) or a newest packet that was itself a stray is shown by the next
// packet following on from the held one, which is taken and becomes the
// newest. A restart is thus followed one packet late, and a lone packet far
// ahead freezes nothing.
class StreamOrder {
public:
    // Simulated seconds: a 2-second stop of FlightGear at 30 times real
    // time is a minute.
    static constexpr double jump_limit = 60;

    // Drops the packet read (late or held, the problem named) or takes it
    // as the newest. After `start_afresh` the next packet is taken as it
    // comes.
    void judge(StreamReading& reading);
    void start_afresh() {
        newest_.reset();
        held_.reset();
    }

private:
    std::optional<double> newest_;  // the newest packet's time
    std::optional<double> held_;    // the packet held last, until the next one
};

// The token variables of the gauges as the packet gives them. A token whose
// properties the packet lacks (the aircraft has none) keeps its value.
void feed_tokens(const StreamPacket& packet, TokenStore& tokens);
