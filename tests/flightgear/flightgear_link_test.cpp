// The link over real UDP sockets on 127.0.0.1: what a poll takes and
// counts, when the link is live, where the module's key events go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "simulator/flightgear_fgfs.h"
#include "simulator/flightgear_link.h"
#include "simulator/simulator_model.h"
#include "tests/flightgear/flightgear_fixture.h"
#include "tests/flightgear/flightgear_udp.h"

namespace {

using namespace std::chrono_literals;

std::string airspeed_line(const char* elapsed, const char* knots) {
    return stream_line({{"/sim/time/elapsed-sec", elapsed},
                        {"/instrumentation/airspeed-indicator/indicated-speed-kt", knots}});
}

// Polls until a packet is taken: loopback datagrams are there at once, but
// the test does not bet on it.
bool poll_until_taken(FlightGearLink& link, PanelHost& host,
                      FlightGearLink::Clock::time_point now = FlightGearLink::Clock::now()) {
    for (int i = 0; i < 100; ++i) {
        if (link.poll(host, now)) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

struct LinkFixture : testing::Test {
    std::ostringstream events;
    PanelHost host{events};
    TestSocket flightgear;
    FlightGearLink link{{.stream = 0, .commands = flightgear.port()}};
};

}  // namespace

TEST_F(LinkFixture, TakesTheNewestGoodPacketAndCountsWhatItDrops) {
    EXPECT_FALSE(link.live());
    flightgear.send_to(link.stream_port(), stream_line({{"/sim/fdm-initialized", "false"}}));
    flightgear.send_to(link.stream_port(), "garbage\n");
    flightgear.send_to(link.stream_port(), airspeed_line("10", "100"));
    flightgear.send_to(link.stream_port(), airspeed_line("12", "120"));
    flightgear.send_to(link.stream_port(), airspeed_line("11", "110"));  // came late
    std::string truncated = airspeed_line("13", "130");
    flightgear.send_to(link.stream_port(), truncated.substr(0, truncated.size() / 2));
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(poll_until_taken(link, host));

    EXPECT_EQ(host.tokens().number(61), 120);
    EXPECT_EQ(link.counts().taken, 2u);
    EXPECT_EQ(link.dropped(StreamDrop::before_flight), 1u);
    EXPECT_EQ(link.dropped(StreamDrop::foreign), 1u);
    EXPECT_EQ(link.dropped(StreamDrop::out_of_order), 1u);
    EXPECT_EQ(link.dropped(StreamDrop::truncated), 1u);
    EXPECT_NE(link.last_problem().find("truncated"), std::string::npos) << link.last_problem();
    EXPECT_TRUE(link.live());
    EXPECT_FALSE(link.live(FlightGearLink::Clock::now() + FlightGearLink::live_window));
}

TEST_F(LinkFixture, TakesAFreshStartOfFlightGearAfterAPause) {
    auto start = FlightGearLink::Clock::now();
    flightgear.send_to(link.stream_port(), airspeed_line("500", "100"));
    ASSERT_TRUE(poll_until_taken(link, host, start));
    // A short pause: FlightGear's time going back, with no packet after it
    // following on, is held.
    flightgear.send_to(link.stream_port(), airspeed_line("1", "90"));
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(link.poll(host, start + 1s));
    EXPECT_EQ(link.dropped(StreamDrop::time_jump), 1u);
    // Started afresh after more than the live window: its time runs from 0.
    flightgear.send_to(link.stream_port(), airspeed_line("1", "80"));
    ASSERT_TRUE(poll_until_taken(link, host, start + 10s));
    EXPECT_EQ(host.tokens().number(61), 80);
}

// One datagram far ahead once froze the page at its values until the link
// was lost: every real packet after it looked late.
TEST_F(LinkFixture, KeepsFollowingTheStreamPastAForgedPacketFarAhead) {
    auto start = FlightGearLink::Clock::now();
    flightgear.send_to(link.stream_port(), airspeed_line("10", "100"));
    flightgear.send_to(link.stream_port(), airspeed_line("1e9", "999"));
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(poll_until_taken(link, host, start));
    EXPECT_EQ(host.tokens().number(61), 100);
    flightgear.send_to(link.stream_port(), airspeed_line("10.1", "101"));
    ASSERT_TRUE(poll_until_taken(link, host, start + 100ms));
    EXPECT_EQ(host.tokens().number(61), 101);
    EXPECT_EQ(link.dropped(StreamDrop::time_jump), 1u);
    EXPECT_EQ(link.dropped(StreamDrop::out_of_order), 0u);
    EXPECT_NE(link.last_problem().find("time_jump packet: simulated time 1000000000"),
              std::string::npos) << link.last_problem();
}

// The key events the link leaves to the simulator's side, and the toggles.
struct PassedOn : HostEventSubscriber {
    std::vector<uint32_t> events;
    std::vector<uint32_t> windows;
    void key_event(const KeyEvent& event) override {
        if (!event.taken) events.push_back(event.id);
    }
    void window_toggled(const WindowToggle& event) override { windows.push_back(event.id); }
};

TEST_F(LinkFixture, SendsTheKeyEventsFlightGearTakesWhileLiveAndPassesTheRestOn) {
    PassedOn passed_on;
    host.events().subscribe(passed_on);  // before the link: taking comes first all the same
    link.subscribe(host);

    // Not live: the model of the simulator's side answers everything.
    host.send_key_event(65637, 0);
    link.flush();
    EXPECT_EQ(passed_on.events, std::vector<uint32_t>{65637});
    EXPECT_EQ(link.counts().lines_sent, 0u);

    flightgear.send_to(link.stream_port(),
                       stream_line({{"/instrumentation/comm[0]/frequencies/selected-mhz", "118.7"}}));
    ASSERT_TRUE(poll_until_taken(link, host));
    host.send_key_event(65637, 0);   // COM 1 MHz up, twice in one moment
    host.send_key_event(65637, 0);
    host.send_key_event(66390, 0);   // the braking parachute: FlightGear has none
    host.toggle_window(10);
    link.poll(host);
    EXPECT_EQ(flightgear.receive(), "2\n");
    EXPECT_EQ(link.counts().lines_sent, 1u);
    EXPECT_EQ(passed_on.events, (std::vector<uint32_t>{65637, 66390}));
    EXPECT_EQ(passed_on.windows, std::vector<uint32_t>{10});
    EXPECT_EQ(events.str(), "key 65637 0\nkey 65637 0\nkey 65637 0\nkey 66390 0\nwindow 10\n");

    // The model switched on and off beside it leaves the link taking.
    SimulatorModel model(host);
    model.switch_on();
    model.switch_off();
    host.send_key_event(65637, 0);
    link.flush();
    EXPECT_EQ(link.counts().lines_sent, 2u);
    EXPECT_EQ(passed_on.events.size(), 2u);
    host.events().unsubscribe(passed_on);
}

// Heading mode on, then altitude hold off before the stream shows the
// heading mode: the second line carries the heading lock as sent, not as
// the stream last showed it, which would switch the mode off again.
TEST_F(LinkFixture, CarriesAReplacedPropertyAsSentUntilTheStreamCanShowIt) {
    auto start = FlightGearLink::Clock::now();
    flightgear.send_to(link.stream_port(), stream_line({{"/autopilot/locks/heading", ""},
                                                        {"/autopilot/locks/altitude", "altitude-hold"}}));
    ASSERT_TRUE(poll_until_taken(link, host, start));
    auto heading_lock_of = [](const std::string& line) {
        size_t tabs = 0, at = 0;
        while (tabs < 20) tabs += line[at++] == '\t';
        return line.substr(at, line.find_first_of("\t\n", at) - at);
    };

    ASSERT_TRUE(link.send(65807, 0));
    link.flush(start);
    ASSERT_TRUE(link.send(66104, 0));
    link.flush(start + 100ms);
    EXPECT_EQ(heading_lock_of(flightgear.receive().value_or("")), "dg-heading-hold");
    EXPECT_EQ(heading_lock_of(flightgear.receive().value_or("")), "dg-heading-hold");
    // Long after, the stream's value is FlightGear's own.
    ASSERT_TRUE(link.send(66104, 0));
    link.flush(start + 5s);
    EXPECT_EQ(heading_lock_of(flightgear.receive().value_or("")), "");
}

TEST(FlightGearLink, SaysWhichPortItCannotHave) {
    TestSocket taken;
    try {
        FlightGearLink link({.stream = taken.port(), .commands = 5501});
        FAIL() << "bound a port already taken";
    } catch (const FlightGearError& error) {
        EXPECT_NE(std::string(error.what()).find("127.0.0.1:" + std::to_string(taken.port())),
                  std::string::npos) << error.what();
    }
}

// FlightGear finds a protocol file by its path from its own Protocol
// folder, without ".xml".
TEST(FlightGearFgfs, NamesTheProtocolFilesFromFlightGearsProtocolFolder) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("fgfs-args-" + std::to_string(getpid()));
    fs::create_directories(root / "share" / "flightgear" / "Protocol");
    fs::path panel = root / "my panel" / "Protocol";
    fs::create_directories(panel);
    for (const char* file : {"tarvane_out.xml", "tarvane_in.xml"}) std::ofstream(panel / file) << "";

    FgfsLinkOptions options{.fg_root = root / "share" / "flightgear", .protocol_dir = panel,
                            .stream_port = 6000, .command_port = 6001, .rate_hz = 10};
    std::vector<std::string> arguments = fgfs_link_arguments(options);
    EXPECT_EQ(arguments, (std::vector<std::string>{
                             "--generic=socket,out,10,127.0.0.1,6000,udp,../../../my panel/Protocol/tarvane_out",
                             "--generic=socket,in,10,127.0.0.1,6001,udp,../../../my panel/Protocol/tarvane_in"}));
    EXPECT_EQ(shell_line({"--a=b,c", "it's here"}), "--a=b,c 'it'\\''s here'");

    fs::remove(panel / "tarvane_in.xml");
    EXPECT_THROW(fgfs_link_arguments(options), FlightGearError);
    fs::path comma = root / "a,b";
    fs::create_directories(comma);
    for (const char* file : {"tarvane_out.xml", "tarvane_in.xml"}) std::ofstream(comma / file) << "";
    options.protocol_dir = comma;
    EXPECT_THROW(fgfs_link_arguments(options), FlightGearError);
    fs::remove_all(root);
}
