// The key events FlightGear is sent, as the lines its generic protocol
// reads: each row's property change, the steps of one moment added up, the
// replaced fields before the last change carried as the stream shows them.
#include <gtest/gtest.h>

#include <vector>

#include "simulator/flightgear_commands.h"
#include "tests/flightgear/flightgear_fixture.h"

namespace {

// One key event as a case sends it. The value defaults to 0, so a row whose event needs no
// parameter can be written with the id alone, as in {65637}.
struct KeyEvent {
    uint32_t event;
    uint32_t value = 0;
};

// The line for the fields given, 0 (no step) for the relative ones before
// the last.
std::string line_of(std::map<size_t, std::string> fields) {
    // The map is ordered, so its last key is the highest field index, and the line ends there. The
    // map must hold at least one entry, since rbegin() of an empty map can't be read.
    size_t last = fields.rbegin()->first;
    std::string line;
    for (size_t i = 0; i <= last; ++i) {
        if (i) line += '\t';
        // A field given as an empty text is written empty, while a field not given becomes 0. {{2,
        // "-1"}} makes "0", "0" and "-1" with tabs between. A replaced field before the last must
        // therefore be given with the text it carries, or 0 is expected for it. The map is taken
        // by value because operator[] needs one that isn't const.
        line += fields.count(i) ? fields[i] : "0";
    }
    return line + '\n';
}

// The index of a command field, for the expected lines.
size_t field(std::string_view property) {
    for (size_t i = 0; i < command_field_count; ++i)
        if (command_fields[i].property == property) return i;
    // ADD_FAILURE marks the test as failed without leaving it, which works in a function that
    // returns a value, where the ASSERT macros don't compile. The index 0 returned after it just
    // lets the caller go on.
    ADD_FAILURE() << "no command field " << property;
    return 0;
}

// The throttles are replaced fields that come before the autopilot locks, so a line that reaches a
// lock has to carry both of them. That is why the autopilot cases name them.
constexpr const char* throttle_1 = "/controls/engines/engine[0]/throttle";
constexpr const char* throttle_2 = "/controls/engines/engine[1]/throttle";

}  // namespace

TEST(FlightGearCommands, SendsEachKeyEventAsItsPropertyChange) {
    struct Case {
        const char* what;
        std::vector<KeyEvent> events;
        // What the stream last reported, from which a set or a toggle works out its step: an ADF
        // set to 410.0 kHz with 385 shown gives 25, and a gear handle shown as true gives -1. A
        // switch whose field is left empty counts as off, so the beacon with nothing shown steps
        // by 1.
        StreamFields shown;
        std::string line;
    };
    const size_t squawk = field("/instrumentation/transponder/id-code");
    const size_t heading_lock = field("/autopilot/locks/heading");
    const size_t altitude_lock = field("/autopilot/locks/altitude");
    // The squawk rows pin that a digit wraps by itself and carries nothing into its neighbour.
    // Units up from 1277 turn 7 into 0, a step of -7 to 1270, not 1 to 1278. Hundreds down from
    // 1000 turn 0 into 7, a step of 700 to 1700. The throttle rows divide by 16384, so 8192 is
    // 0.5. With the autopilot off and no throttle shown, both throttles are carried as 0, and the
    // two locks are written empty.
    const Case cases[] = {
        {"COM 1 MHz up ten times", std::vector<KeyEvent>(10, {65637}), {}, line_of({{0, "10"}})},
        {"COM 25 kHz down", {{65638}}, {}, line_of({{0, "-0.025"}})},
        {"NAV1 50 kHz up", {{65643}}, {}, line_of({{1, "0.05"}})},
        {"NAV2 1 MHz down", {{65644}}, {}, line_of({{2, "-1"}})},
        {"ADF 1 kHz up, 0.1 kHz down", {{66542}, {66461}}, {}, line_of({{3, "0.9"}})},
        {"ADF set to 410.0 kHz from 385",
         {{66122, 0x4100}},
         {{"/instrumentation/adf[0]/frequencies/selected-khz", "385"}},
         line_of({{3, "25"}})},
        {"squawk thousands up from 1200", {{65651}}, {{"/instrumentation/transponder/id-code", "1200"}},
         line_of({{squawk, "1000"}})},
        {"squawk units up from 1277, around to 0", {{65654}},
         {{"/instrumentation/transponder/id-code", "1277"}}, line_of({{squawk, "-7"}})},
        {"squawk hundreds down from 1000, around to 7", {{66456}},
         {{"/instrumentation/transponder/id-code", "1000"}}, line_of({{squawk, "700"}})},
        {"altimeter setting up a millibar", {{65883}}, {},
         line_of({{field("/instrumentation/altimeter/setting-inhg"), "0.02952998307"}})},
        {"heading bug to 95 from 90, then to 96 before the stream shows it",
         {{66042, 95}, {66042, 96}},
         {{"/autopilot/settings/heading-bug-deg", "90"}},
         line_of({{field("/autopilot/settings/heading-bug-deg"), "11"}})},
        {"NAV2 course to 0 from 359", {{65717, 0}},
         {{"/instrumentation/nav[1]/radials/selected-deg", "359"}},
         line_of({{field("/instrumentation/nav[1]/radials/selected-deg"), "-359"}})},
        {"gear handle, down to up", {{65570}}, {{"/controls/gear/gear-down", "true"}},
         line_of({{field("/controls/gear/gear-down"), "-1"}})},
        {"landing lights, off to on", {{65751}}, {{"/controls/lighting/landing-lights", "false"}},
         line_of({{field("/controls/lighting/landing-lights"), "1"}})},
        {"panel lights at 0.4 to off", {{65750}}, {{"/controls/lighting/panel-norm", "0.4"}},
         line_of({{field("/controls/lighting/panel-norm"), "-0.4"}})},
        {"parking brake, released to set", {{65752}}, {{"/controls/gear/brake-parking", "0"}},
         line_of({{field("/controls/gear/brake-parking"), "1"}})},
        {"recognition lights: the beacon", {{66378}}, {},
         line_of({{field("/controls/lighting/beacon"), "1"}})},
        {"left throttle to half", {{65820, 8192}}, {}, line_of({{field(throttle_1), "0.5"}})},
        {"right throttle full, the left carried as shown", {{65821, 16384}},
         {{throttle_1, "0.9"}}, line_of({{field(throttle_1), "0.9"}, {field(throttle_2), "1"}})},
        {"heading mode on, the throttles carried", {{65807}},
         {{throttle_1, "0.9"}, {throttle_2, "0.8"}},
         line_of({{field(throttle_1), "0.9"}, {field(throttle_2), "0.8"},
                  {heading_lock, "dg-heading-hold"}})},
        {"altitude hold at 1200 feet, the heading lock carried",
         {{66103}, {66124, 1200}},
         {{throttle_1, "1"}, {throttle_2, "1"}, {"/autopilot/locks/heading", "wing-leveler"}},
         line_of({{field(throttle_1), "1"}, {field(throttle_2), "1"}, {heading_lock, "wing-leveler"},
                  {altitude_lock, "altitude-hold"},
                  {field("/autopilot/settings/target-altitude-ft"), "1200"}})},
        {"autopilot off: both locks empty", {{65791}}, {},
         line_of({{field(throttle_1), "0"}, {field(throttle_2), "0"}, {heading_lock, ""},
                  {altitude_lock, ""}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandPacket packet;
        StreamPacket shown = stream_packet(c.shown);
        // The events of a case share one packet, so steps on the same property are summed before
        // the line is made: 1 kHz up and 0.1 kHz down leave 0.9.
        for (const KeyEvent& e : c.events) EXPECT_TRUE(add_key_event(e.event, e.value, shown, packet));
        // The shown packet is needed a second time here, because line() takes from it the replaced
        // fields that stand before the last change and that no event has set.
        EXPECT_EQ(packet.line(shown), c.line);
    }
}

TEST(FlightGearCommands, LeavesTheKeyEventsFlightGearHasNoPropertyFor) {
    // NAV audio, the flight director, the decision height, the braking
    // parachute, a panel window.
    for (uint32_t event : {65832u, 65837u, 66288u, 66321u, 66390u, 66507u}) {
        CommandPacket packet;
        // A false result tells the caller that the event is still unanswered. The packet must stay
        // empty as well, or a line would be sent for an event that was refused.
        EXPECT_FALSE(add_key_event(event, 0, stream_packet({}), packet)) << event;
        EXPECT_TRUE(packet.empty());
    }
}

// The stepping rows one by one: each moves its own property, by its step
// and in its direction.
TEST(FlightGearCommands, EachStepMovesItsPropertyItsWay) {
    struct Case {
        uint32_t event;
        const char* property;
        // The step is compared as text, so a row checks the way the number is written too: -0.025
        // without an exponent or trailing zeros.
        const char* step;
    };
    constexpr const char* com = "/instrumentation/comm[0]/frequencies/selected-mhz";
    constexpr const char* nav1 = "/instrumentation/nav[0]/frequencies/selected-mhz";
    constexpr const char* nav2 = "/instrumentation/nav[1]/frequencies/selected-mhz";
    constexpr const char* adf = "/instrumentation/adf[0]/frequencies/selected-khz";
    constexpr const char* squawk = "/instrumentation/transponder/id-code";
    const Case cases[] = {
        {65636, com, "-1"}, {65637, com, "1"}, {65638, com, "-0.025"}, {65639, com, "0.025"},
        {65640, nav1, "-1"}, {65641, nav1, "1"}, {65642, nav1, "-0.05"}, {65643, nav1, "0.05"},
        {65644, nav2, "-1"}, {65645, nav2, "1"}, {65646, nav2, "-0.05"}, {65647, nav2, "0.05"},
        {66542, adf, "1"}, {66543, adf, "-1"}, {66462, adf, "0.1"}, {66461, adf, "-0.1"},
        // From the squawk 3456: each digit up and down by one.
        {65651, squawk, "1000"}, {65652, squawk, "100"}, {65653, squawk, "10"}, {65654, squawk, "1"},
        {66455, squawk, "-1000"}, {66456, squawk, "-100"}, {66457, squawk, "-10"}, {66458, squawk, "-1"},
        {65884, "/instrumentation/altimeter/setting-inhg", "-0.02952998307"},
        // Switches that are off go on.
        {66375, "/instrumentation/nav[0]/slaved-to-gps", "1"},
        {66240, "/controls/lighting/taxi-light", "1"},
        {66379, "/controls/lighting/nav-lights", "1"},
        {66377, "/controls/lighting/strobe", "1"},
        // Courses to 10 degrees from 0.
        {65716, "/instrumentation/nav[0]/radials/selected-deg", "10"},
    };
    // With 3456 none of the digits is a 0 or a 7, so no step up or down wraps, and a digit's step
    // is plainly 1, 10, 100 or 1000. The switches and the course are left empty and count as off
    // and 0.
    StreamPacket shown = stream_packet({{"/instrumentation/transponder/id-code", "3456"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        CommandPacket packet;
        // The value 10 goes with every event, but it matters to the course row alone. The other
        // rows expect the same step whatever the value.
        ASSERT_TRUE(add_key_event(c.event, 10, shown, packet));
        EXPECT_EQ(packet.line(shown), line_of({{field(c.property), c.step}}));
    }
}

TEST(FlightGearCommands, EachAutopilotModeSetsItsLocks) {
    struct Case {
        uint32_t event;
        const char* heading;   // null: the line stops before the lock
        const char* altitude;  // null: the line stops before it
    };
    const Case cases[] = {
        {65792, "wing-leveler", nullptr},       // engaged
        {65807, "dg-heading-hold", nullptr},    // heading mode on
        {65815, "wing-leveler", nullptr},       // and off
        {65811, "nav1-hold", nullptr},          // localizer on
        {65819, "wing-leveler", nullptr},       // and off
        {65806, "nav1-hold", "gs1-hold"},       // approach on
        {65814, "wing-leveler", ""},            // and off
        {66104, "dg-heading-hold", ""},         // altitude hold off, the heading lock carried
    };
    // The heading lock shown differs from wing-leveler and nav1-hold, so rows expecting those
    // prove that the lock was replaced and not carried. The altitude hold row expects the shown
    // text back, since that event leaves the heading lock alone.
    StreamPacket shown = stream_packet({{"/autopilot/locks/heading", "dg-heading-hold"},
                                        {throttle_1, "0.5"}, {throttle_2, "0.5"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        CommandPacket packet;
        ASSERT_TRUE(add_key_event(c.event, 0, shown, packet));
        std::map<size_t, std::string> fields = {{field(throttle_1), "0.5"}, {field(throttle_2), "0.5"},
                                                {field("/autopilot/locks/heading"), c.heading}};
        // This tests the pointer, not the text. An empty string is not null, so it adds an
        // altitude field with nothing in it and the line ends in a tab before its line end. Null
        // leaves the field out and the line stops at the heading lock.
        if (c.altitude) fields[field("/autopilot/locks/altitude")] = c.altitude;
        EXPECT_EQ(packet.line(shown), line_of(fields));
    }
}
