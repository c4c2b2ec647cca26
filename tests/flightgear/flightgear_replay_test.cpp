// A stream recorded once from a live FlightGear (autopilot_turn.stream: a
// Cessna 172P turning on its autopilot, COM1 tuned twice from the panel)
// sent to the link over UDP one packet at a time: after
// each packet the gauges show what FlightGear flew, read back through the
// host as a script reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "host/panel_host.h"
#include "host/script.h"
#include "simulator/flightgear_link.h"
#include "tests/flightgear/flightgear_udp.h"

// Both are defined by the module under test and named with C linkage, so the linker finds them by
// their plain names. The test hands their addresses to the host.
extern "C" LinkageHead Linkage;
extern "C" ModuleImports ImportTable;

namespace {

std::vector<std::string> recorded_lines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    // getline takes the line end off and it is put back, because a packet has to end with one. A
    // file that can't be opened gives an empty list, which the size check in the test catches.
    for (std::string line; std::getline(file, line);) lines.push_back(line + '\n');
    return lines;
}

// A property's text in a recorded line, found by its place in the stream.
std::string field_text(const std::string& line, size_t field) {
    std::istringstream fields(line.substr(0, line.size() - 1));
    std::string text;
    // The layout word stands before field 0, so the text wanted is in column field + 1. For field
    // 0 the loop runs twice and keeps the second text. The field must exist in the line, as a read
    // past the end would leave the text of the last column.
    for (size_t i = 0; i <= field + 1; ++i) std::getline(fields, text, '\t');
    return text;
}

double field_number(const std::string& line, size_t field) {
    // stod throws when the text is empty, so this is for properties the recorded aircraft has.
    return std::stod(field_text(line, field));
}

// The answer of a script query.
std::string ask(PanelHost& host, const std::string& query) {
    std::ostringstream out;
    run_command(host, query, out);
    std::string answer = out.str();
    // The answer lies between the arrow and the closing line end. The 4 skips the arrow with its
    // spaces, and the 5 takes off those four characters and the line end. In "q -> 120" plus a
    // line end the arrow is at 1 of 9 characters, which leaves 9 - 1 - 5 = 3, the text 120.
    return answer.substr(answer.find(" -> ") + 4, answer.size() - answer.find(" -> ") - 5);
}

double ask_number(PanelHost& host, const std::string& query) { return std::stod(ask(host, query)); }

// Polls for about half a second at most until the count of taken packets passes the one given. The
// caller must read that count before it sends, or a packet taken early would go unnoticed.
bool poll_taken(FlightGearLink& link, PanelHost& host, uint64_t before) {
    for (int i = 0; i < 100; ++i) {
        link.poll(host);
        if (link.counts().taken > before) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

TEST(FlightGearReplay, TheGaugesFollowARecordedFlight) {
    std::vector<std::string> lines = recorded_lines(FLIGHTGEAR_STREAMS_DIR "/autopilot_turn.stream");
    // Also stops the test when the recording is missing, since the loop below would then check
    // nothing.
    ASSERT_GT(lines.size(), 600u);

    std::ostringstream events;
    PanelHost host(events);
    host.attach({.linkage = &Linkage, .imports = &ImportTable, .resource_module = 0});
    for (const char* gauge : {"Airspeed", "Altimeter", "Attitude_Indicator", "Turn_Compass_Small",
                              "Radio_COM"})
        run_command(host, std::string("install ") + gauge, events);
    TestSocket flightgear;
    // Port 0 lets the system choose a free one, which stream_port() then reports.
    FlightGearLink link({.stream = 0, .commands = flightgear.port()});

    constexpr size_t airspeed = stream_field("/instrumentation/airspeed-indicator/indicated-speed-kt");
    constexpr size_t altitude = stream_field("/instrumentation/altimeter/indicated-altitude-ft");
    constexpr size_t pitch = stream_field("/orientation/pitch-deg");
    constexpr size_t roll = stream_field("/orientation/roll-deg");
    constexpr size_t heading = stream_field("/instrumentation/heading-indicator/indicated-heading-deg");
    constexpr size_t com = stream_field("/instrumentation/comm[0]/frequencies/selected-mhz");
    constexpr size_t flying = stream_field("/sim/fdm-initialized");

    uint64_t waiting = 0;
    std::set<std::string> com_shown;
    double highest_bank = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        SCOPED_TRACE(testing::Message() << "recorded packet " << n + 1);
        uint64_t taken = link.counts().taken;
        flightgear.send_to(link.stream_port(), line);
        // Packets from before the flight model runs must be dropped. There is no count of taken
        // packets to wait for here, so a short sleep gives the datagram time to arrive before the
        // one poll.
        if (field_text(line, flying) != "true") {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            link.poll(host);
            ASSERT_EQ(link.counts().taken, taken);
            ++waiting;
            continue;
        }
        ASSERT_TRUE(poll_taken(link, host, taken));
        // The update has to come between the poll and the questions, so that the gauges work from
        // the packet just taken.
        run_command(host, "update", events);

        EXPECT_NEAR(ask_number(host, "value Airspeed 2"), field_number(line, airspeed), 1e-6);
        EXPECT_NEAR(ask_number(host, "value Altimeter 8"), field_number(line, altitude), 1e-6);
        EXPECT_NEAR(ask_number(host, "value Attitude_Indicator 4"), -field_number(line, roll), 1e-6);
        // The gauge pins its pitch at 40 degrees either way, so a recorded 45 would be expected as
        // 40.
        EXPECT_NEAR(ask_number(host, "value Attitude_Indicator 3 y"),
                    std::clamp(field_number(line, pitch), -40.0, 40.0), 1e-6);
        char degrees[8];
        // The heading is rounded and padded to three digits: 7.6 becomes 008. The remainder by
        // 1000 bounds the width and does not wrap a circle, so 359.6 is expected as 360, not 000.
        std::snprintf(degrees, sizeof degrees, "\"%03d\"",
                      static_cast<int>(std::lround(field_number(line, heading))) % 1000);
        EXPECT_EQ(ask(host, "text Turn_Compass_Small 2"), degrees);
        char frequency[64];
        std::snprintf(frequency, sizeof frequency, "\"Communications Radio COM1 - %07.3f MHz\"",
                      field_number(line, com));
        std::string tooltip = ask(host, "tooltip Radio_COM 10 10");
        EXPECT_EQ(tooltip, frequency);
        // A set keeps one copy of each tooltip, so hundreds of packets come down to the distinct
        // frequencies shown during the flight.
        com_shown.insert(tooltip);
        highest_bank = std::max(highest_bank, ask_number(host, "value Attitude_Indicator 4"));
    }
    EXPECT_EQ(link.dropped(StreamDrop::before_flight), waiting);
    // Without such packets in the recording the branch that expects a drop would never have run.
    EXPECT_GT(waiting, 0u);
    // The flight: COM1 tuned twice from the panel, the autopilot's turn to
    // the left (the bank token positive).
    EXPECT_EQ(com_shown, (std::set<std::string>{"\"Communications Radio COM1 - 118.700 MHz\"",
                                                "\"Communications Radio COM1 - 119.700 MHz\"",
                                                "\"Communications Radio COM1 - 119.725 MHz\""}));
    EXPECT_GT(highest_bank, 30);
    EXPECT_TRUE(link.live());
    host.detach();
}
