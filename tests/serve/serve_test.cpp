// The live panel's server in process: requests as a page (or anything
// else on this machine) may send them, and what it answers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <thread>

#include "serve/live_panel.h"
#include "serve/live_server.h"
#include "tests/flightgear/flightgear_fixture.h"
#include "tests/flightgear/flightgear_udp.h"

namespace {

using nlohmann::json;

constexpr uint32_t key_panel_window_toggle = 66506;
constexpr uint32_t radio_stack_window = 50;
constexpr int switch_click_sound = 10;

class LiveServerTest : public testing::Test {
protected:
    void SetUp() override {
        const char* directory = std::getenv("SERVE_TEST_DIR");
        ASSERT_NE(directory, nullptr);
        LiveOptions options;
        options.config = std::string(directory) + "/panel.cfg";
        options.scenario = std::string(directory) + "/tuned.gsc";
        configure(options);
        panel_ = std::make_unique<LivePanel>(options, warnings_);
        server_ = std::make_unique<LiveServer>(*panel_);
        port_ = server_->bind(0);
        panel_->start();
        listener_ = std::thread([this] { server_->listen(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        client_->set_read_timeout(5);
    }
    // listen() may not have begun yet, and a stop before it does nothing.
    void TearDown() override {
        panel_->stop();
        std::atomic<bool> ended{false};
        std::thread joiner([&] {
            listener_.join();
            ended = true;
        });
        while (!ended) {
            server_->stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        joiner.join();
    }

    virtual void configure(LiveOptions&) {}

    httplib::Result post(const std::string& path, const std::string& body,
                         const char* type = "application/json") {
        return client_->Post(path.c_str(), body, type);
    }

    std::ostringstream warnings_;
    std::unique_ptr<LivePanel> panel_;
    std::unique_ptr<LiveServer> server_;
    int port_ = 0;
    std::thread listener_;
    std::unique_ptr<httplib::Client> client_;
};

std::string error_of(const httplib::Result& result) {
    json body = json::parse(result->body, nullptr, false);
    return body.is_object() && body.contains("error") ? body["error"].get<std::string>()
                                                      : "(no error message: " + result->body + ")";
}

struct BadRequest {
    const char* method;
    const char* path;
    const char* body;
    int status;
    const char* message;
};

// The panel has windows 0 (Airspeed at (10, 10) 150 x 150, the switch, the
// radios' button) and 1 (Radio_COM, Radio_NAV1).
const BadRequest bad_requests[] = {
    {"GET", "/api/frame", nullptr, 400, "missing parameter 'window'"},
    {"GET", "/api/frame?window=2", nullptr, 400, "window: \"2\" is not a whole number from 0 to 1"},
    {"GET", "/api/frame?window=-1", nullptr, 400, "window: \"-1\" is not a whole number"},
    {"GET", "/api/frame?window=0&after=soon", nullptr, 400, "after: \"soon\" is not a whole number"},
    {"GET", "/api/frame?window=0&zoom=2", nullptr, 400, "unknown parameter 'zoom'"},
    {"GET", "/api/frame?window=0&window=1", nullptr, 400, "parameter 'window' given more than once"},
    {"GET", "/api/tooltip?window=0&gauge=Clock&x=20&y=20", nullptr, 400,
     "no gauge 'Clock' on window 0 (Window00)"},
    {"GET", "/api/tooltip?window=1&gauge=Airspeed&x=20&y=20", nullptr, 400,
     "no gauge 'Airspeed' on window 1 (Window01)"},
    {"GET", "/api/tooltip?window=0&gauge=Airspeed&x=5&y=20", nullptr, 400,
     "the point (5, 20) lies outside gauge 'Airspeed', at (10, 10) 150 x 150"},
    {"GET", "/api/tooltip?window=0&gauge=Airspeed&x=20&y=1e999", nullptr, 400,
     "y: \"1e999\" is not a number"},
    {"GET", "/api/tooltip?window=0&gauge=Airspeed&x=nan&y=20", nullptr, 400,
     "x: nan is not a window pixel"},
    {"GET", "/api/tooltip?window=0&gauge=Airspeed&x=20", nullptr, 400, "missing parameter 'y'"},
    {"GET", "/api/sound?id=12345", nullptr, 400, "the module has no sound 12345"},
    {"GET", "/api/sound?id=0x10", nullptr, 400, "id: \"0x10\" is not a whole number"},
    {"GET", "/api/nowhere", nullptr, 404, "no such path: GET /api/nowhere"},
    // Bytes that are not UTF-8 are echoed as U+FFFD.
    {"GET", "/api/state\xFF", nullptr, 404, "no such path: GET /api/state\xEF\xBF\xBD"},
    {"GET", "/api/sound?id=%FF", nullptr, 400, "id: \"\xEF\xBF\xBD\" is not a whole number"},
    {"POST", "/api/click", "{\"window\": 0", 400, "the body is not JSON"},
    {"POST", "/api/click", "[1, 2]", 400, "the body is not a JSON object"},
    {"POST", "/api/click", R"({"window": 0, "gauge": "Airspeed", "x": 20, "y": 20})", 400,
     "missing field 'kind'"},
    {"POST", "/api/click", R"({"window": 0, "gauge": "Airspeed", "x": 20, "y": 20, "kind": "middle"})",
     400, "field 'kind': \"middle\" is not left, right, repeat or drag"},
    {"POST", "/api/click", R"({"window": -1, "gauge": "Airspeed", "x": 20, "y": 20, "kind": "left"})",
     400, "field 'window' takes a whole number from 0, not -1"},
    {"POST", "/api/click", R"({"window": 7, "gauge": "Airspeed", "x": 20, "y": 20, "kind": "left"})",
     400, "no window 7: the panel has 2"},
    {"POST", "/api/click", R"({"window": 0, "gauge": "Airspeed", "x": "20", "y": 20, "kind": "left"})",
     400, "field 'x' takes a number, not \"20\""},
    {"POST", "/api/click", R"({"window": 0, "gauge": "Airspeed", "x": 200, "y": 20, "kind": "right"})",
     400, "the point (200, 20) lies outside gauge 'Airspeed'"},
    {"POST", "/api/click", R"({"window": 0, "gauge": "Airspeed", "x": 20, "y": 20, "kind": "left", "button": 2})",
     400, "unknown field 'button'"},
    {"POST", "/api/tokens", R"({"tokens": {"999": 1}})", 400,
     "token 999 is not one of the flight controls' tokens"},
    {"POST", "/api/tokens", R"({"tokens": {"61": "fast"}})", 400, "token 61 takes a number, not \"fast\""},
    {"POST", "/api/tokens", R"({"tokens": {"sixty-one": 1}})", 400,
     "token: \"sixty-one\" is not a whole number from 0 to 4294967295"},
    {"POST", "/api/tokens", R"({"tokens": {"61": 1e308}})", 400,
     "token 61 (Airspeed) takes 0 to 800, not 1e+308"},
    {"POST", "/api/tokens", R"({"tokens": {"80": 91}})", 400,
     "token 80 (Bank) takes -90 to 90, not 91"},
    {"POST", "/api/tokens", R"({"tokens": {"61": 100, "291": -1}})", 400,
     "token 291 (Fuel) takes 0 to 8388608, not -1"},
    {"POST", "/api/tokens", R"({"tokens": {}})", 400, "field 'tokens' takes an object of token numbers and values"},
    {"POST", "/api/preset", R"({"name": "../../etc/passwd"})", 400, "no preset '../../etc/passwd'"},
    {"POST", "/api/view", R"({"overlays": {"grid": true}})", 400, "unknown overlay 'grid' (areas, names, tooltips)"},
    {"POST", "/api/view", R"({"night": 1})", 400, "field 'night' takes true or false, not 1"},
    {"POST", "/api/window", R"({"window": 2, "open": true})", 400, "no window 2: the panel has 2"},
    {"GET", "/api/flightgear?window=0", nullptr, 400, "unknown parameter 'window'"},
};

TEST_F(LiveServerTest, AnswersEveryBadRequestWithWhatIsWrong) {
    for (const BadRequest& bad : bad_requests) {
        SCOPED_TRACE(std::string(bad.method) + " " + bad.path + " " + (bad.body ? bad.body : ""));
        httplib::Result result = std::string(bad.method) == "GET" ? client_->Get(bad.path)
                                                                  : post(bad.path, bad.body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, bad.status);
        EXPECT_NE(error_of(result).find(bad.message), std::string::npos) << error_of(result);
    }
    // the panel is still there
    EXPECT_EQ(client_->Get("/api/state")->status, 200);
}

TEST_F(LiveServerTest, TurnsAwayRequestsNotFromItsOwnPages) {
    httplib::Headers foreign_host = {{"Host", "tarvane.example:80"}};
    auto result = client_->Get("/api/panel", foreign_host);
    EXPECT_EQ(result->status, 403);
    EXPECT_NE(error_of(result).find("the Host header \"tarvane.example:80\" does not name this server"),
              std::string::npos);
    httplib::Headers foreign_page = {{"Origin", "http://tarvane.example"}};
    result = client_->Post("/api/window", foreign_page, R"({"window": 1, "open": true})",
                           "application/json");
    EXPECT_EQ(result->status, 403);
    result = post("/api/window", R"({"window": 1, "open": true})", "text/plain");
    EXPECT_EQ(result->status, 415);
    result = post("/api/window", std::string(20000, ' '));
    EXPECT_EQ(result->status, 413);
    EXPECT_EQ(panel_->state()["open"], json::array({0}));
}

// A connection from 127.0.0.2 reaches a socket bound to 127.0.0.1 on
// Linux; the server answers it 403.
TEST_F(LiveServerTest, TurnsAwayAPeerThatIsNotThisAddress) {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.2", &from.sin_addr);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port_));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    ASSERT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    std::string request = "GET /api/panel HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                          "\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(write(sock, request.data(), request.size()), ssize_t(request.size()));
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = read(sock, buffer, sizeof buffer)) > 0;) answer.append(buffer, size_t(n));
    close(sock);
    EXPECT_EQ(answer.rfind("HTTP/1.1 403", 0), 0u) << answer;
    EXPECT_NE(answer.find("only this machine may connect, not 127.0.0.2"), std::string::npos);
}

// The radios' button, clicked at its window pixel, sends its key event;
// the window opens and is drawn from the next update on.
TEST_F(LiveServerTest, AClickOnTheRadiosButtonOpensTheRadioStack) {
    auto result = post("/api/click", R"({"window": 0, "gauge": "Radios_Toggle", "x": 314, "y": 24, "kind": "left"})");
    ASSERT_EQ(result->status, 200) << result->body;
    bool key_sent = false, opened = false;
    for (const LiveEvent& event : panel_->events_after(0, std::chrono::milliseconds(0))) {
        json e = json::parse(event.json);
        key_sent |= e["kind"] == "key" && e["event"] == key_panel_window_toggle &&
                    e["value"] == radio_stack_window;
        opened |= e["kind"] == "windows" && e["open"] == json::array({0, 1});
    }
    EXPECT_TRUE(key_sent);
    EXPECT_TRUE(opened);
    httplib::Result frame = client_->Get("/api/frame?window=1");
    for (int tries = 0; tries < 100 && frame->status != 200; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        frame = client_->Get("/api/frame?window=1");
    }
    ASSERT_EQ(frame->status, 200);
    EXPECT_EQ(frame->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(frame->body.substr(1, 3), "PNG");
    std::string sequence = frame->get_header_value("X-Frame");
    EXPECT_EQ(client_->Get(("/api/frame?window=1&after=" + sequence).c_str())->status, 204);
}

// The radio sends its audio key at every update: one line whose count
// and time grow, renumbered as the newest, so that a page coming back
// after a number gets that line again with its new count. A click is a
// line with the key event it sent; a click again at once is counted on
// both, one more than a second later makes lines of its own.
TEST_F(LiveServerTest, CountsAnEventThatComesAgainOnItsLine) {
    auto log = [&](uint64_t after) {
        std::vector<json> entries;
        for (const LiveEvent& event : panel_->events_after(after, std::chrono::milliseconds(0)))
            entries.push_back(json::parse(event.json));
        return entries;
    };
    auto is_radio = [](const json& e) { return e["kind"] == "key" && !e.contains("click"); };
    std::vector<json> early;
    for (int tries = 0; tries < 200; ++tries) {
        early = log(0);
        if (std::any_of(early.begin(), early.end(),
                        [&](const json& e) { return is_radio(e) && e["count"] >= 18; }))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::vector<json> radios;
    for (const json& e : early)
        if (is_radio(e)) radios.push_back(e);
    ASSERT_FALSE(radios.empty());
    for (const json& e : radios) {
        EXPECT_EQ(std::count_if(radios.begin(), radios.end(), [&](const json& other) {
            return other["event"] == e["event"] && other["value"] == e["value"];
        }), 1) << e;
        EXPECT_LT(e["first_time"].get<double>(), e["time"].get<double>()) << e;
    }
    const uint64_t seen = early.back()["sequence"];
    const json& radio = *std::max_element(radios.begin(), radios.end(), [](auto& a, auto& b) {
        return a["count"] < b["count"];
    });

    const std::string click = R"({"window": 0, "gauge": "Landing_Lights_Switch", "x": 220, "y": 80, "kind": "left"})";
    ASSERT_EQ(post("/api/click", click)->status, 200);
    ASSERT_EQ(post("/api/click", click)->status, 200);
    auto line_of = [](const std::vector<json>& entries, auto match) {
        auto found = std::find_if(entries.begin(), entries.end(), match);
        return found == entries.end() ? json() : *found;
    };
    auto clicked = [](const json& e) { return e["kind"] == "click"; };
    auto its_key = [](const json& e) { return e["kind"] == "key" && e.contains("click"); };
    // the clicks, and the radio's line again once an update has come since
    std::vector<json> later;
    json radio_again;
    for (int tries = 0; tries < 100 && radio_again.is_null(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        later = log(seen);
        radio_again = line_of(later, [&](const json& e) { return e["entry"] == radio["entry"]; });
    }
    json click_line = line_of(later, clicked);
    ASSERT_FALSE(click_line.is_null());
    EXPECT_EQ(click_line["gauge"], "Landing_Lights_Switch");
    EXPECT_EQ(click_line["button"], "left");
    EXPECT_EQ(click_line["count"], 2);
    json key_line = line_of(later, its_key);
    ASSERT_FALSE(key_line.is_null());
    EXPECT_EQ(key_line["count"], 2);
    EXPECT_EQ(key_line["entry"].get<uint64_t>(), click_line["entry"].get<uint64_t>() + 1);
    ASSERT_FALSE(radio_again.is_null());
    EXPECT_GT(radio_again["count"], radio["count"]);
    EXPECT_GT(radio_again["sequence"], radio["sequence"]);

    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    ASSERT_EQ(post("/api/click", click)->status, 200);
    std::vector<json> whole = log(0);
    std::vector<json> clicks;
    std::copy_if(whole.begin(), whole.end(), std::back_inserter(clicks), clicked);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0]["count"], 2);
    EXPECT_EQ(clicks[1]["count"], 1);
    // the log's numbers rise, oldest first
    for (size_t i = 1; i < whole.size(); ++i)
        EXPECT_LT(whole[i - 1]["sequence"], whole[i]["sequence"]);
}

// The radio's tooltip formats the frequency the scenario tuned.
// A page showing one frame of a window gets of the next only the box that
// changed: here the airspeed's needle, inside the dial's place (10, 10)
// 150 x 150 as far as scaling reaches.
TEST_F(LiveServerTest, APageShowingAFrameGetsOnlyWhatChangedSince) {
    auto newest_after = [&](const std::string& after) {
        httplib::Result frame = client_->Get(("/api/frame?window=0&after=" + after).c_str());
        for (int tries = 0; tries < 100 && frame->status != 200; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            frame = client_->Get(("/api/frame?window=0&after=" + after).c_str());
        }
        return frame;
    };
    httplib::Result whole = newest_after("0");
    ASSERT_EQ(whole->status, 200);
    EXPECT_EQ(whole->get_header_value("X-Frame-Box"), "0,0,400,300");
    ASSERT_EQ(post("/api/tokens", R"({"tokens": {"61": 400}})")->status, 200);
    httplib::Result changed = newest_after(whole->get_header_value("X-Frame"));
    ASSERT_EQ(changed->status, 200);
    int x, y, w, h;
    ASSERT_EQ(std::sscanf(changed->get_header_value("X-Frame-Box").c_str(), "%d,%d,%d,%d", &x, &y,
                          &w, &h), 4);
    EXPECT_GE(x, 10 - 8);
    EXPECT_GE(y, 10 - 8);
    EXPECT_LE(x + w, 160 + 8);
    EXPECT_LE(y + h, 160 + 8);
    EXPECT_GT(w * h, 100);
}

// The page keeps polling while the server is away; after a restart its
// frame and event numbers are those of the run before, ahead of this one's.
TEST_F(LiveServerTest, APageFromAnEarlierRunGetsTheWholeFrameAndTheLog) {
    const std::string path = "/api/frame?window=0&after=1000000";
    httplib::Result frame = client_->Get(path.c_str());
    for (int tries = 0; tries < 100 && frame->status != 200; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        frame = client_->Get(path.c_str());
    }
    ASSERT_EQ(frame->status, 200);
    EXPECT_EQ(frame->get_header_value("X-Frame-Box"), "0,0,400,300");
    ASSERT_EQ(post("/api/window", R"({"window": 1, "open": true})")->status, 200);
    std::vector<LiveEvent> events = panel_->events_after(1000000, std::chrono::milliseconds(0));
    ASSERT_FALSE(events.empty());
    // its first line among them, wherever a repeat has moved it since
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const LiveEvent& event) {
        return json::parse(event.json)["entry"] == 1;
    }));
}

TEST_F(LiveServerTest, AnswersTooltipsAndSounds) {
    auto tooltip = client_->Get("/api/tooltip?window=1&gauge=Radio_COM&x=12&y=12");
    ASSERT_EQ(tooltip->status, 200) << tooltip->body;
    EXPECT_EQ(json::parse(tooltip->body),
              (json{{"form", "text"}, {"text", "Communications Radio COM1 - 118.450 MHz"}}));
    auto sound = client_->Get(("/api/sound?id=" + std::to_string(switch_click_sound)).c_str());
    ASSERT_EQ(sound->status, 200);
    EXPECT_EQ(sound->body.substr(0, 4), "RIFF");
    EXPECT_EQ(sound->body.substr(8, 4), "WAVE");
}

// A switch names the simulator's text for it by number: the page shows our
// words for the switch with the number beside them.
TEST_F(LiveServerTest, AnswersAHostTextInOurWords) {
    auto tooltip = client_->Get("/api/tooltip?window=0&gauge=Landing_Lights_Switch&x=210&y=20");
    ASSERT_EQ(tooltip->status, 200) << tooltip->body;
    EXPECT_EQ(json::parse(tooltip->body),
              (json{{"form", "help"}, {"help", 43838},
                    {"text", "Landing lights switch: click to turn the landing lights on or off "
                             "(help 43838)"}}));
}

TEST_F(LiveServerTest, SaysThereIsNoFlightGearLink) {
    EXPECT_EQ(json::parse(client_->Get("/api/flightgear")->body), (json{{"state", "off"}}));
    EXPECT_EQ(json::parse(client_->Get("/api/panel")->body)["flightgear"], false);
}

// Started without a scenario, the aircraft stands parked.
class ParkedServerTest : public LiveServerTest {
protected:
    void configure(LiveOptions& options) override { options.scenario.reset(); }
};

// Still on the ground (the radio height is the antenna's, 0 feet on the
// dial), every compass on one heading, the tanks full, the gear down, COM1
// within its band.
TEST_F(ParkedServerTest, StartsParkedOnTheGroundWithTheRadiosTuned) {
    json tokens = json::parse(client_->Get("/api/state")->body)["tokens"];
    EXPECT_EQ(tokens["61"], 0);
    EXPECT_EQ(tokens["614"], 3.2);
    for (const char* heading : {"84", "81", "83"}) EXPECT_EQ(tokens[heading], 270) << heading;
    EXPECT_EQ(tokens["289"], 8388608);
    EXPECT_EQ(tokens["332"], 16384);
    auto tooltip = client_->Get("/api/tooltip?window=1&gauge=Radio_COM&x=12&y=12");
    EXPECT_EQ(json::parse(tooltip->body)["text"], "Communications Radio COM1 - 121.800 MHz");
}

// The panel flown through the link: FlightGear's side is a socket of the
// test's, the stream sent to the link's port, the property changes read
// from its own.
class FlightGearServerTest : public LiveServerTest {
protected:
    void configure(LiveOptions& options) override {
        options.flightgear = FlightGearPorts{.stream = 0, .commands = flightgear_.port()};
    }

    json link() { return json::parse(client_->Get("/api/flightgear")->body); }

    // Waits for the update thread to have polled the link up to `taken`.
    json link_after(uint64_t taken) {
        json state = link();
        for (int tries = 0; tries < 100 && state["taken"] < taken; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            state = link();
        }
        return state;
    }

    TestSocket flightgear_;
};

TEST_F(FlightGearServerTest, ShowsTheLinkWaitingThenLiveWithItsDrops) {
    json waiting = link();
    EXPECT_EQ(waiting["state"], "waiting");
    EXPECT_TRUE(waiting["seconds_since_packet"].is_null());
    EXPECT_EQ(json::parse(client_->Get("/api/panel")->body)["flightgear"], true);
    uint16_t stream = waiting["stream_port"];
    std::string good = stream_line({{"/instrumentation/comm[0]/frequencies/selected-mhz", "118.7"}});
    flightgear_.send_to(stream, "\xff\xfe not FlightGear\n");
    flightgear_.send_to(stream, good.substr(0, 40));
    flightgear_.send_to(stream, good);
    json live = link_after(1);
    EXPECT_EQ(live["state"], "live");
    EXPECT_EQ(live["taken"], 1);
    EXPECT_LT(live["seconds_since_packet"].get<double>(), 1.0);
    EXPECT_EQ(live["dropped"], (json{{"foreign", 1}, {"truncated", 1}, {"malformed", 0},
                                     {"before_flight", 0}, {"out_of_order", 0}}));
    EXPECT_NE(live["last_problem"].get<std::string>().find("truncated packet"), std::string::npos)
        << live["last_problem"];
    auto tooltip = client_->Get("/api/tooltip?window=1&gauge=Radio_COM&x=12&y=12");
    EXPECT_EQ(json::parse(tooltip->body)["text"], "Communications Radio COM1 - 118.700 MHz");
}

// While the stream drives the flight state the page may not set it; the
// COM units knob's click goes to FlightGear as its property change line.
TEST_F(FlightGearServerTest, LeavesTheFlightStateToTheStreamAndSendsTheClicks) {
    uint16_t stream = link()["stream_port"];
    flightgear_.send_to(stream,
                        stream_line({{"/instrumentation/comm[0]/frequencies/selected-mhz", "118.7"}}));
    ASSERT_EQ(link_after(1)["state"], "live");
    auto refused = post("/api/tokens", R"({"tokens": {"61": 300}})");
    EXPECT_EQ(refused->status, 409);
    EXPECT_EQ(error_of(refused), "FlightGear drives the flight state while its link is live");
    // the knob's upper half at (133, 30) of the dial's 240 x 200 pixels
    json place = json::parse(client_->Get("/api/panel")->body)["windows"][1]["gauges"][0];
    double x = place["x"].get<double>() + place["w"].get<double>() * 133 / 240;
    double y = place["y"].get<double>() + place["h"].get<double>() * 30 / 200;
    auto click = post("/api/click", json{{"window", 1}, {"gauge", "Radio_COM"}, {"x", x},
                                         {"y", y}, {"kind", "left"}}.dump());
    ASSERT_EQ(click->status, 200) << click->body;
    EXPECT_EQ(flightgear_.receive(), "1\n");
    EXPECT_EQ(link()["lines_sent"], 1);
}

}  // namespace
