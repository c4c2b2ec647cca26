// The live panel's server in process: requests as a page (or anything
// else on this machine) may send them, and what it answers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

#include "module/sim_key_events.h"
#include "serve/live_panel.h"
#include "serve/live_server.h"
#include "tests/flightgear/flightgear_fixture.h"
#include "tests/serve/page_socket.h"
#include "tests/flightgear/flightgear_udp.h"

namespace {

using nlohmann::json;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Answer = http::response<http::string_body>;
using Headers = std::vector<std::pair<std::string, std::string>>;

// The value the key event carries for the radios. The requests and the list of open windows use
// the window's index instead, which is 1.
constexpr uint32_t radio_stack_window = 50;
// The id of the switch click in the module's table of sounds.
constexpr int switch_click_sound = 10;

// A socket of this machine's, from `from`, connected to the server at `to`.
int connected_socket(int port, const char* from = "127.0.0.1", const char* to = "127.0.0.1") {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) return -1;
    sockaddr_in here{};
    here.sin_family = AF_INET;
    inet_pton(AF_INET, from, &here.sin_addr);
    sockaddr_in to_address{};
    to_address.sin_family = AF_INET;
    to_address.sin_port = htons(uint16_t(port));
    inet_pton(AF_INET, to, &to_address.sin_addr);
    if (::bind(sock, reinterpret_cast<sockaddr*>(&here), sizeof here) != 0 ||
        connect(sock, reinterpret_cast<sockaddr*>(&to_address), sizeof to_address) != 0) {
        close(sock);
        return -1;
    }
    return sock;
}

void send_text(int sock, const std::string& text) {
    ASSERT_EQ(write(sock, text.data(), text.size()), ssize_t(text.size()));
}

// What the server writes on the socket until it closes it, or `wait`
// passes without a byte; `closed` tells which.
std::string read_until_closed(int sock, std::chrono::milliseconds wait, bool* closed = nullptr) {
    std::string answer;
    char buffer[4096];
    for (;;) {
        pollfd ready{sock, POLLIN, 0};
        if (poll(&ready, 1, int(wait.count())) <= 0) {
            if (closed) *closed = false;
            return answer;
        }
        ssize_t n = read(sock, buffer, sizeof buffer);
        if (n <= 0) {
            if (closed) *closed = true;
            return answer;
        }
        answer.append(buffer, size_t(n));
    }
}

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
        server_ = std::make_unique<LiveServer>(*panel_, limits());
        port_ = server_->bind(0, address());
        panel_->start();
        listener_ = std::thread([this] { server_->listen(); });
    }
    void TearDown() override {
        panel_->stop();
        server_->stop();
        listener_.join();
    }

    virtual void configure(LiveOptions&) {}
    virtual ServerLimits limits() { return {}; }
    virtual std::string address() const { return "127.0.0.1"; }

    std::string host() const { return address() + ":" + std::to_string(port_); }

    // One request on a connection of its own.
    Answer request(http::verb method, const std::string& target, const std::string& body = "",
                   const Headers& headers = {}, const char* type = "application/json") {
        asio::io_context context;
        beast::tcp_stream stream(context);
        stream.connect(tcp::endpoint(asio::ip::make_address(address()), uint16_t(port_)));
        stream.expires_after(std::chrono::seconds(10));
        http::request<http::string_body> sent(method, target, 11);
        sent.set(http::field::host, host());
        if (method == http::verb::post) {
            sent.set(http::field::content_type, type);
            sent.body() = body;
            sent.prepare_payload();
        }
        for (const auto& [name, value] : headers) sent.set(name, value);
        http::write(stream, sent);
        beast::flat_buffer buffer;
        http::response_parser<http::string_body> parser;
        parser.body_limit(64 << 20);
        http::read(stream, buffer, parser);
        return parser.release();
    }
    Answer get(const std::string& target, const Headers& headers = {}) {
        return request(http::verb::get, target, "", headers);
    }
    Answer post(const std::string& target, const std::string& body,
                const char* type = "application/json") {
        return request(http::verb::post, target, body, {}, type);
    }
    json get_json(const std::string& target) { return json::parse(get(target).body()); }

    // Asks for the window's frame until there is one newer than `after`.
    Answer newest_frame(int window, const std::string& after) {
        std::string target = "/api/frame?window=" + std::to_string(window) + "&after=" + after;
        Answer frame = get(target);
        for (int tries = 0; tries < 100 && frame.result_int() != 200; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            frame = get(target);
        }
        return frame;
    }

    std::ostringstream warnings_;
    std::unique_ptr<LivePanel> panel_;
    std::unique_ptr<LiveServer> server_;
    int port_ = 0;
    std::thread listener_;
};

std::string error_of(const Answer& answer) {
    json body = json::parse(answer.body(), nullptr, false);
    return body.is_object() && body.contains("error") ? body["error"].get<std::string>()
                                                      : "(no error message: " + answer.body() + ")";
}

struct BadRequest {
    const char* method;
    const char* path;
    // Null for GET rows, which send no body.
    const char* body;
    int status;
    // A part of the expected error text is enough; the test searches for it.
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
    {"POST", "/api/click", R"({"window": 0, "gauge": "Airspeed", "x": 20, "y": 20, "kind": "left", "page": "a b"})",
     400, "field 'page': \"a b\" is no page id"},
    {"POST", "/api/click", R"({"window": 0, "gauge": "Airspeed", "x": 20, "y": 20, "kind": "left", "page": 7})",
     400, "field 'page' takes a string, not 7"},
    {"POST", "/api/speaker", R"({"page": "", "speaker": true})", 400, "field 'page': \"\" is no page id"},
    {"POST", "/api/speaker", R"({"page": "tablet"})", 400, "missing field 'speaker'"},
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
        Answer result = std::string(bad.method) == "GET" ? get(bad.path) : post(bad.path, bad.body);
        EXPECT_EQ(result.result_int(), bad.status);
        EXPECT_NE(error_of(result).find(bad.message), std::string::npos) << error_of(result);
    }
    // the panel is still there
    EXPECT_EQ(get("/api/state").result_int(), 200);
}

TEST_F(LiveServerTest, TurnsAwayRequestsNotFromItsOwnPages) {
    auto result = get("/api/panel", {{"Host", "tarvane.example:80"}});
    EXPECT_EQ(result.result_int(), 403);
    EXPECT_NE(error_of(result).find("the Host header \"tarvane.example:80\" does not name this server"),
              std::string::npos);
    result = request(http::verb::post, "/api/window", R"({"window": 1, "open": true})",
                     {{"Origin", "http://tarvane.example"}});
    EXPECT_EQ(result.result_int(), 403);
    result = post("/api/window", R"({"window": 1, "open": true})", "text/plain");
    EXPECT_EQ(result.result_int(), 415);
    result = post("/api/window", std::string(20000, ' '));
    EXPECT_EQ(result.result_int(), 413);
    EXPECT_EQ(panel_->state()["open"], json::array({0}));
}

// A connection from 127.0.0.2 reaches a socket bound to 127.0.0.1 on
// Linux; the server answers it 403.
TEST_F(LiveServerTest, TurnsAwayAPeerThatIsNotThisAddress) {
    int sock = connected_socket(port_, "127.0.0.2");
    ASSERT_GE(sock, 0);
    send_text(sock, "GET /api/panel HTTP/1.1\r\nHost: " + host() + "\r\nConnection: close\r\n\r\n");
    std::string answer = read_until_closed(sock, std::chrono::seconds(5));
    close(sock);
    EXPECT_EQ(answer.rfind("HTTP/1.1 403", 0), 0u) << answer;
    EXPECT_NE(answer.find("only this machine may connect, not 127.0.0.2"), std::string::npos);
}

// The radios' button, clicked at its window pixel, sends its key event;
// the window opens and is drawn from the next update on.
TEST_F(LiveServerTest, AClickOnTheRadiosButtonOpensTheRadioStack) {
    auto result = post("/api/click", R"({"window": 0, "gauge": "Radios_Toggle", "x": 314, "y": 24, "kind": "left"})");
    ASSERT_EQ(result.result_int(), 200) << result.body();
    bool key_sent = false, opened = false;
    for (const LiveEvent& event : panel_->events_after(0, std::chrono::milliseconds(0))) {
        json e = json::parse(event.json);
        key_sent |= e["kind"] == "key" && e["event"] == key_panel_window_toggle &&
                    e["value"] == radio_stack_window;
        opened |= e["kind"] == "windows" && e["open"] == json::array({0, 1});
    }
    EXPECT_TRUE(key_sent);
    EXPECT_TRUE(opened);
    Answer frame = newest_frame(1, "0");
    ASSERT_EQ(frame.result_int(), 200);
    EXPECT_EQ(frame.at("Content-Type"), "image/png");
    EXPECT_EQ(frame.body().substr(1, 3), "PNG");
    std::string sequence(frame.at("X-Frame"));
    EXPECT_EQ(get(("/api/frame?window=1&after=" + sequence).c_str()).result_int(), 204);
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
    ASSERT_EQ(post("/api/click", click).result_int(), 200);
    ASSERT_EQ(post("/api/click", click).result_int(), 200);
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
    ASSERT_EQ(post("/api/click", click).result_int(), 200);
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

// A click made on a page: its line, its key event and the switch's sound
// it started name the page; the radios' keys, sent by the update, do not.
TEST_F(LiveServerTest, AClickMadeOnAPageMarksItsEventsWithThePage) {
    ASSERT_EQ(post("/api/click", R"({"window": 0, "gauge": "Landing_Lights_Switch", "x": 220, "y": 80,)"
                                 R"( "kind": "left", "page": "tablet-1"})").result_int(), 200);
    std::map<std::string, json> by_kind;
    for (const LiveEvent& event : panel_->events_after(0, std::chrono::milliseconds(0))) {
        json e = json::parse(event.json);
        if (e.contains("page")) {
            by_kind[e["kind"]] = e;
        } else if (e["kind"] == "key" || e["kind"] == "sound") {
            EXPECT_FALSE(e.contains("click")) << e;
        }
    }
    for (const char* kind : {"click", "key", "sound"}) ASSERT_TRUE(by_kind.count(kind)) << kind;
    for (const auto& [kind, e] : by_kind) EXPECT_EQ(e["page"], "tablet-1") << e;
    EXPECT_EQ(by_kind["key"]["click"], true);
    EXPECT_EQ(by_kind["sound"]["sound"], switch_click_sound);
}

// The speaker is the last page to claim it; a page that never had it
// cannot let it go for another; each change is a line of the log.
TEST_F(LiveServerTest, TheLastPageToClaimTheSpeakerHasIt) {
    auto speaker = [&](const char* body) {
        Answer result = post("/api/speaker", body);
        EXPECT_EQ(result.result_int(), 200) << result.body();
        return json::parse(result.body())["speaker"];
    };
    EXPECT_EQ(panel_->state()["speaker"], nullptr);
    EXPECT_EQ(speaker(R"({"page": "a", "speaker": true})"), "a");
    EXPECT_EQ(speaker(R"({"page": "b", "speaker": true})"), "b");
    EXPECT_EQ(speaker(R"({"page": "a", "speaker": false})"), "b");
    EXPECT_EQ(panel_->state()["speaker"], "b");
    EXPECT_EQ(speaker(R"({"page": "b", "speaker": false})"), nullptr);
    std::vector<json> told;
    for (const LiveEvent& event : panel_->events_after(0, std::chrono::milliseconds(0))) {
        json e = json::parse(event.json);
        if (e["kind"] == "speaker") told.push_back(e["page"]);
    }
    EXPECT_EQ(json(told), json::array({"a", "b", nullptr}));
}

// The radio's tooltip formats the frequency the scenario tuned.
// A page showing one frame of a window gets of the next only the box that
// changed: here the airspeed's needle, inside the dial's place (10, 10)
// 150 x 150 as far as scaling reaches.
TEST_F(LiveServerTest, APageShowingAFrameGetsOnlyWhatChangedSince) {
    Answer whole = newest_frame(0, "0");
    ASSERT_EQ(whole.result_int(), 200);
    EXPECT_EQ(whole.at("X-Frame-Box"), "0,0,400,300");
    ASSERT_EQ(post("/api/tokens", R"({"tokens": {"61": 400}})").result_int(), 200);
    Answer changed = newest_frame(0, std::string(whole.at("X-Frame")));
    ASSERT_EQ(changed.result_int(), 200);
    int x, y, w, h;
    ASSERT_EQ(std::sscanf(std::string(changed.at("X-Frame-Box")).c_str(), "%d,%d,%d,%d", &x, &y,
                          &w, &h), 4);
    EXPECT_GE(x, 10 - 8);
    EXPECT_GE(y, 10 - 8);
    EXPECT_LE(x + w, 160 + 8);
    EXPECT_LE(y + h, 160 + 8);
    EXPECT_GT(w * h, 100);
}

// A page outlives a restart of the server by reconnecting; its
// frame and event numbers are those of the run before, ahead of this one's.
TEST_F(LiveServerTest, APageFromAnEarlierRunGetsTheWholeFrameAndTheLog) {
    Answer frame = newest_frame(0, "1000000");
    ASSERT_EQ(frame.result_int(), 200);
    EXPECT_EQ(frame.at("X-Frame-Box"), "0,0,400,300");
    ASSERT_EQ(post("/api/window", R"({"window": 1, "open": true})").result_int(), 200);
    std::vector<LiveEvent> events = panel_->events_after(1000000, std::chrono::milliseconds(0));
    ASSERT_FALSE(events.empty());
    // its first line among them, wherever a repeat has moved it since
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const LiveEvent& event) {
        return json::parse(event.json)["entry"] == 1;
    }));
}

TEST_F(LiveServerTest, AnswersTooltipsAndSounds) {
    auto tooltip = get("/api/tooltip?window=1&gauge=Radio_COM&x=12&y=12");
    ASSERT_EQ(tooltip.result_int(), 200) << tooltip.body();
    EXPECT_EQ(json::parse(tooltip.body()),
              (json{{"form", "text"}, {"text", "Communications Radio COM1 - 118.450 MHz"},
                    {"clicks", json::array()}}));
    auto sound = get(("/api/sound?id=" + std::to_string(switch_click_sound)).c_str());
    ASSERT_EQ(sound.result_int(), 200);
    EXPECT_EQ(sound.body().substr(0, 4), "RIFF");
    EXPECT_EQ(sound.body().substr(8, 4), "WAVE");
}

// A switch names the simulator's text for it by number: the page shows our
// words for the switch with the number beside them.
TEST_F(LiveServerTest, AnswersAHostTextInOurWords) {
    auto tooltip = get("/api/tooltip?window=0&gauge=Landing_Lights_Switch&x=210&y=20");
    ASSERT_EQ(tooltip.result_int(), 200) << tooltip.body();
    EXPECT_EQ(json::parse(tooltip.body()),
              (json{{"form", "help"}, {"help", 43838},
                    {"text", "Landing lights switch: click to turn the landing lights on or off "
                             "(help 43838)"},
                    {"clicks", json::array()}}));
}

// A tooltip names the kinds of click the point takes: a page on a touch
// screen makes a long press a right click only where one is taken.
TEST_F(LiveServerTest, ATooltipNamesTheClicksThePointTakes) {
    struct Case {
        const char* query;
        json clicks;
    };
    const Case cases[] = {
        {"window=0&gauge=Landing_Lights_Switch&x=220&y=80", {"left"}},
        {"window=1&gauge=Radio_COM&x=60&y=30", {"left", "repeat"}},
        {"window=0&gauge=Airspeed&x=80&y=80", json::array()},
    };
    for (const Case& one : cases) {
        auto tooltip = get(("/api/tooltip?" + std::string(one.query)).c_str());
        ASSERT_EQ(tooltip.result_int(), 200) << one.query << ": " << tooltip.body();
        EXPECT_EQ(json::parse(tooltip.body())["clicks"], one.clicks) << one.query;
    }
}

TEST_F(LiveServerTest, SaysThereIsNoFlightGearLink) {
    EXPECT_EQ(json::parse(get("/api/flightgear").body()), (json{{"state", "off"}}));
    EXPECT_EQ(json::parse(get("/api/panel").body())["flightgear"], false);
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
    json tokens = json::parse(get("/api/state").body())["tokens"];
    EXPECT_EQ(tokens["61"], 0);
    EXPECT_EQ(tokens["614"], 3.2);
    for (const char* heading : {"84", "81", "83"}) EXPECT_EQ(tokens[heading], 270) << heading;
    EXPECT_EQ(tokens["289"], 8388608);
    EXPECT_EQ(tokens["332"], 16384);
    auto tooltip = get("/api/tooltip?window=1&gauge=Radio_COM&x=12&y=12");
    EXPECT_EQ(json::parse(tooltip.body())["text"], "Communications Radio COM1 - 121.800 MHz");
}

// The panel flown through the link: FlightGear's side is a socket of the
// test's, the stream sent to the link's port, the property changes read
// from its own.
class FlightGearServerTest : public LiveServerTest {
protected:
    void configure(LiveOptions& options) override {
        // Stream port 0 lets the system choose, and the tests read the number from the link's
        // state. The test's socket is a member, so it is already open when SetUp calls this.
        options.flightgear = FlightGearPorts{.stream = 0, .commands = flightgear_.port()};
    }

    json link() { return json::parse(get("/api/flightgear").body()); }

    // Waits for the update thread to have polled the link up to `taken`.
    json link_after(uint64_t taken) {
        // Gives up after 100 tries and returns the last state, so a packet that never arrived
        // shows up in the caller's checks.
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
    EXPECT_EQ(json::parse(get("/api/panel").body())["flightgear"], true);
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
                                     {"before_flight", 0}, {"out_of_order", 0},
                                     {"time_jump", 0}}));
    EXPECT_NE(live["last_problem"].get<std::string>().find("truncated packet"), std::string::npos)
        << live["last_problem"];
    auto tooltip = get("/api/tooltip?window=1&gauge=Radio_COM&x=12&y=12");
    EXPECT_EQ(json::parse(tooltip.body())["text"], "Communications Radio COM1 - 118.700 MHz");
}

// While the stream drives the flight state the page may not set it; the
// COM units knob's click goes to FlightGear as its property change line.
TEST_F(FlightGearServerTest, LeavesTheFlightStateToTheStreamAndSendsTheClicks) {
    uint16_t stream = link()["stream_port"];
    flightgear_.send_to(stream,
                        stream_line({{"/instrumentation/comm[0]/frequencies/selected-mhz", "118.7"}}));
    ASSERT_EQ(link_after(1)["state"], "live");
    auto refused = post("/api/tokens", R"({"tokens": {"61": 300}})");
    EXPECT_EQ(refused.result_int(), 409);
    EXPECT_EQ(error_of(refused), "FlightGear drives the flight state while its link is live");
    // the knob's upper half at (133, 30) of the dial's 240 x 200 pixels
    json place = json::parse(get("/api/panel").body())["windows"][1]["gauges"][0];
    double x = place["x"].get<double>() + place["w"].get<double>() * 133 / 240;
    double y = place["y"].get<double>() + place["h"].get<double>() * 30 / 200;
    auto click = post("/api/click", json{{"window", 1}, {"gauge", "Radio_COM"}, {"x", x},
                                         {"y", y}, {"kind", "left"}}.dump());
    ASSERT_EQ(click.result_int(), 200) << click.body();
    EXPECT_EQ(flightgear_.receive(), "1\n");
    EXPECT_EQ(link()["lines_sent"], 1);
}

}  // namespace

namespace {

// A header's first bytes, more to come: what a slow client holds open.
std::string unfinished_head(int port) {
    return "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nAcc";
}

// A few hundred clients each trickling a request's head: the server holds
// them all and answers an ordinary request meanwhile.
TEST_F(LiveServerTest, AnswersWhileHundredsOfSlowClientsTrickleTheirHeads) {
    constexpr int slow = 300;
    std::vector<int> held;
    std::string head = unfinished_head(port_);
    for (int i = 0; i < slow; ++i) {
        int sock = connected_socket(port_);
        ASSERT_GE(sock, 0) << i;
        send_text(sock, head.substr(0, 1));
        held.push_back(sock);
    }
    for (size_t byte = 1; byte < 4; ++byte) {
        for (int sock : held) send_text(sock, head.substr(byte, 1));
        Answer state = get("/api/state");
        EXPECT_EQ(state.result_int(), 200);
        EXPECT_GE(server_->counts().connections, uint64_t(slow));
    }
    for (int sock : held) {
        bool closed = true;
        read_until_closed(sock, std::chrono::milliseconds(0), &closed);
        EXPECT_FALSE(closed);
        close(sock);
    }
}

class LimitedServerTest : public LiveServerTest {
protected:
    ServerLimits limits() override {
        ServerLimits small;
        small.connections = 8;
        small.connections_per_peer = 5;
        return small;
    }
};

// Past a limit a connection is answered 503, naming it, and closed; a
// connection that closes gives its place back.
TEST_F(LimitedServerTest, TurnsAwayConnectionsPastItsLimits) {
    struct Turned {
        const char* from;
        int held;  // connections held from there first
        const char* message;
    };
    const Turned turned[] = {
        {"127.0.0.1", 5, "too many connections open from 127.0.0.1 (5); try again"},
        {"127.0.0.3", 3, "too many connections open (8); try again"},
    };
    std::vector<int> held;
    std::string head = unfinished_head(port_);
    for (const Turned& turn : turned) {
        SCOPED_TRACE(turn.from);
        for (int i = 0; i < turn.held; ++i) {
            held.push_back(connected_socket(port_, turn.from));
            ASSERT_GE(held.back(), 0);
            send_text(held.back(), head);
        }
        int past = connected_socket(port_, turn.from);
        ASSERT_GE(past, 0);
        bool closed = false;
        std::string answer = read_until_closed(past, std::chrono::seconds(5), &closed);
        close(past);
        EXPECT_TRUE(closed);
        EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;
        EXPECT_NE(answer.find(turn.message), std::string::npos) << answer;
    }
    EXPECT_EQ(server_->counts().refused, 2u);
    close(held.front());
    int status = 0;
    for (int tries = 0; tries < 100 && status != 200; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        status = get("/api/state").result_int();
    }
    EXPECT_EQ(status, 200);
    for (size_t i = 1; i < held.size(); ++i) close(held[i]);
}

class DeadlineServerTest : public LiveServerTest {
protected:
    ServerLimits limits() override {
        ServerLimits quick;
        quick.header_time = quick.body_time = quick.idle_time = std::chrono::milliseconds(300);
        return quick;
    }
};

// Each phase of a request ends at its deadline, which here is short (the
// server's own are 5 s and more): the connection is closed.
TEST_F(DeadlineServerTest, ClosesAConnectionAtEachPhasesDeadline) {
    struct Phase {
        const char* what;
        std::string sent;
        const char* answered;  // the head of what the server wrote first, if anything
    };
    const std::string host_line = "Host: " + host() + "\r\n";
    const Phase phases[] = {
        {"a head never finished", unfinished_head(port_), ""},
        {"a body never finished",
         "POST /api/view HTTP/1.1\r\n" + host_line +
             "Content-Type: application/json\r\nContent-Length: 20\r\n\r\n{\"night\"",
         ""},
        {"a kept connection left idle", "GET /api/state HTTP/1.1\r\n" + host_line + "\r\n",
         "HTTP/1.1 200"},
    };
    uint64_t timed_out = server_->counts().timed_out;
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.what);
        int sock = connected_socket(port_);
        ASSERT_GE(sock, 0);
        send_text(sock, phase.sent);
        bool closed = false;
        std::string answer = read_until_closed(sock, std::chrono::seconds(4), &closed);
        close(sock);
        EXPECT_TRUE(closed);
        EXPECT_EQ(answer.substr(0, std::strlen(phase.answered)), phase.answered);
    }
    // counted as the server's timer closes the socket, a moment after
    for (int tries = 0; tries < 100 && server_->counts().timed_out < timed_out + 3; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server_->counts().timed_out, timed_out + 3);
}

// A frame message's head, and a box's PNG file's width and height (its
// IHDR chunk: big-endian, at bytes 16 and 20).
json frame_head(const std::string& message) {
    uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = size << 8 | uint8_t(message[size_t(i)]);
    return json::parse(message.substr(4, size));
}

std::pair<uint32_t, uint32_t> png_size(std::string_view png) {
    auto word = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | uint8_t(png[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

// The page's socket carries each shown window's frames, whole first, and the
// event log: a click on the radios' button comes back as its key event and
// the window opened, and the radio stack's first frame follows.
TEST_F(LiveServerTest, ASocketCarriesTheFramesAndTheEventsAfterAClick) {
    PageSocket page(port_, "http://" + host());
    websocket::response_type response;
    ASSERT_FALSE(page.handshake(response)) << response;
    page.send({{"show", {0, 1}}, {"after", 0}});
    bool clicked = false, key_sent = false, opened = false;
    std::map<int, json> first_frames;
    for (int messages = 0; messages < 200 && !(key_sent && opened && first_frames.size() == 2);
         ++messages) {
        PageSocket::Message message = page.next();
        if (!message.binary) {
            json events = json::parse(message.bytes).at("events");
            for (const json& event : events) {
                key_sent |= event["kind"] == "key" && event["event"] == key_panel_window_toggle &&
                            event["value"] == radio_stack_window;
                opened |= event["kind"] == "windows" && event["open"] == json::array({0, 1});
            }
        } else {
            json head = frame_head(message.bytes);
            int window = head["window"];
            if (first_frames.count(window)) continue;
            first_frames[window] = head;
            ASSERT_EQ(head["boxes"].size(), 1u);
            const json& box = head["boxes"][0];
            size_t start = 4 + frame_head(message.bytes).dump().size();
            std::string_view png = std::string_view(message.bytes).substr(start);
            EXPECT_EQ(png.size(), box["bytes"].get<size_t>());
            EXPECT_EQ(png.substr(1, 3), "PNG");
            EXPECT_EQ(png_size(png), std::make_pair(box["w"].get<uint32_t>(), box["h"].get<uint32_t>()));
        }
        if (!clicked && first_frames.count(0)) {
            clicked = true;
            ASSERT_EQ(post("/api/click", R"({"window": 0, "gauge": "Radios_Toggle", "x": 314, "y": 24, "kind": "left"})")
                          .result_int(), 200);
        }
    }
    EXPECT_TRUE(key_sent);
    EXPECT_TRUE(opened);
    ASSERT_EQ(first_frames.size(), 2u);
    EXPECT_EQ(first_frames[0]["boxes"][0], (json{{"x", 0}, {"y", 0}, {"w", 400}, {"h", 300},
                                                 {"bytes", first_frames[0]["boxes"][0]["bytes"]}}));
    EXPECT_EQ(first_frames[1]["boxes"][0]["w"], 350);
    EXPECT_EQ(first_frames[1]["boxes"][0]["h"], 300);
    EXPECT_EQ(server_->counts().sockets, 1u);
}

// A page asking for twice the main window's pixels has them (its dial is
// placed at half its bitmaps' size): the head says the scale, the box is
// in the frame's pixels. A scale that is no number above 0, or scales that
// are not one for each window shown, close the socket saying so.
TEST_F(LiveServerTest, ASocketTakesTheScaleEachWindowIsShownAt) {
    {
        PageSocket page(port_, "http://" + host());
        websocket::response_type response;
        ASSERT_FALSE(page.handshake(response)) << response;
        page.send({{"show", {0}}, {"scales", {2}}});
        PageSocket::Message message = page.next();
        while (!message.binary) message = page.next();
        json head = frame_head(message.bytes);
        EXPECT_EQ(head["scale"], 2.0);
        ASSERT_EQ(head["boxes"].size(), 1u);
        EXPECT_EQ(head["boxes"][0]["w"], 800);
        EXPECT_EQ(head["boxes"][0]["h"], 600);
    }
    struct Bad {
        json message;
        const char* reason;
    };
    const Bad bad[] = {
        {{{"show", {0}}, {"scales", {0}}}, "field 'scales' takes numbers above 0, not 0"},
        {{{"show", {0}}, {"scales", {"2"}}}, "field 'scales' takes numbers above 0, not \"2\""},
        {{{"show", {0, 1}}, {"scales", {2}}}, "field 'scales' takes a list of one scale for each window shown, not [2]"},
    };
    for (const Bad& one : bad) {
        SCOPED_TRACE(one.message.dump());
        PageSocket page(port_, "http://" + host());
        websocket::response_type response;
        ASSERT_FALSE(page.handshake(response)) << response;
        page.send(one.message);
        EXPECT_EQ(page.close_reason(), one.reason);
    }
}

TEST_F(LiveServerTest, RefusesASocketForAnotherSitesPage) {
    PageSocket page(port_, "http://tarvane.example");
    websocket::response_type response;
    EXPECT_TRUE(page.handshake(response));
    EXPECT_EQ(response.result_int(), 403);
    EXPECT_NE(response.body().find("a page of \\\"http://tarvane.example\\\" may not act on this panel"),
              std::string::npos) << response.body();
    Answer plain = get("/api/socket");
    EXPECT_EQ(plain.result_int(), 426);
    EXPECT_EQ(error_of(plain), "/api/socket is the page's WebSocket: it takes an upgrade");
}

// Bound to 127.0.0.2 (Linux routes all of 127.0.0.0/8 to this machine),
// the server listens beyond this machine's own address: every request
// needs the pairing token, as ?pair= once, then as its cookie.
class PairedServerTest : public LiveServerTest {
protected:
    std::string address() const override { return "127.0.0.2"; }
    std::string token() const { return server_->pairing_token().value_or(""); }
    Headers with_cookie() const { return {{"Cookie", "theme=dark; tarvane_pair=" + token()}}; }
    Headers as_its_page() const {
        Headers headers = with_cookie();
        headers.push_back({"Origin", "http://" + host()});
        return headers;
    }
};

TEST_F(PairedServerTest, AnswersARequestWithoutTheToken401AndNothingElse) {
    std::string right = token();
    ASSERT_EQ(right.size(), 32u);
    EXPECT_EQ(right.find_first_not_of("0123456789abcdef"), std::string::npos) << right;
    std::string wrong = right;
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    struct Unpaired {
        const char* what;
        std::string target;
        Headers headers;
    };
    const Unpaired unpaired[] = {
        {"the page", "/", {}},
        {"a page file", "/app.js", {}},
        {"the API", "/api/panel", {}},
        {"a frame", "/api/frame?window=0", {}},
        {"a wrong token", "/?pair=" + wrong, {}},
        {"the token cut short", "/?pair=" + right.substr(0, 31), {}},
        {"the token in capitals", "/?pair=" + [&] {
             std::string upper = right;
             for (char& c : upper) c = char(std::toupper(uint8_t(c)));
             return upper;
         }(), {}},
        {"the token given twice", "/?pair=" + right + "&pair=" + right, {}},
        {"a wrong cookie", "/api/panel", {{"Cookie", "tarvane_pair=" + wrong}}},
        {"the token in another cookie", "/api/panel", {{"Cookie", "pair=" + right}}},
    };
    for (const Unpaired& request : unpaired) {
        SCOPED_TRACE(request.what);
        Answer answer = get(request.target, request.headers);
        EXPECT_EQ(answer.result_int(), 401);
        EXPECT_EQ(answer[http::field::content_type], "text/plain; charset=utf-8");
        EXPECT_NE(answer.body().find("opens only from the link gaugehost serve printed"),
                  std::string::npos) << answer.body();
        EXPECT_EQ(answer.count(http::field::set_cookie), 0u);
        EXPECT_EQ(answer.body().find(wrong), std::string::npos);
    }
    Answer click = request(http::verb::post, "/api/window", R"({"window": 1, "open": true})",
                           {{"Origin", "http://" + host()}});
    EXPECT_EQ(click.result_int(), 401);
    EXPECT_EQ(panel_->state()["open"], json::array({0}));
    PageSocket page(port_, "http://" + host(), address());
    websocket::response_type response;
    EXPECT_TRUE(page.handshake(response));
    EXPECT_EQ(response.result_int(), 401);
}

// The token in the query is traded for the cookie, by a redirect that
// takes it out of the address bar; with the cookie the page, its API and
// its socket answer, from any peer.
TEST_F(PairedServerTest, TradesTheTokenForACookieThatOpensEverything) {
    EXPECT_EQ(server_->urls(), std::vector<std::string>{"http://" + host() + "/?pair=" + token()});
    for (const char* path : {"/", "/index.html"}) {
        Answer paired = get(std::string(path) + "?pair=" + token());
        EXPECT_EQ(paired.result_int(), 303);
        EXPECT_EQ(paired[http::field::location], path);
        EXPECT_EQ(paired[http::field::set_cookie],
                  "tarvane_pair=" + token() + "; HttpOnly; SameSite=Strict; Path=/");
    }
    EXPECT_EQ(get("//tarvane.example?pair=" + token())[http::field::location], "/");

    Answer page = get("/", with_cookie());
    EXPECT_EQ(page.result_int(), 200);
    EXPECT_EQ(page[http::field::content_type].substr(0, 9), "text/html");
    Answer described = get("/api/panel", with_cookie());
    ASSERT_EQ(described.result_int(), 200);
    EXPECT_EQ(json::parse(described.body())["windows"].size(), 2u);
    Answer opened = request(http::verb::post, "/api/window", R"({"window": 1, "open": true})",
                            as_its_page());
    EXPECT_EQ(opened.result_int(), 200) << opened.body();
    EXPECT_EQ(panel_->state()["open"], json::array({0, 1}));

    PageSocket socket(port_, "http://" + host(), address(), with_cookie());
    websocket::response_type response;
    ASSERT_FALSE(socket.handshake(response)) << response;
    socket.send({{"show", {0}}});
    bool framed = false;
    for (int messages = 0; messages < 50 && !framed; ++messages) framed = socket.next().binary;
    EXPECT_TRUE(framed);

    int sock = connected_socket(port_, "127.0.0.3", "127.0.0.2");
    ASSERT_GE(sock, 0);
    send_text(sock, "GET /api/state HTTP/1.1\r\nHost: " + host() + "\r\nCookie: tarvane_pair=" +
                        token() + "\r\nConnection: close\r\n\r\n");
    std::string answer = read_until_closed(sock, std::chrono::seconds(5));
    close(sock);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
}

TEST_F(PairedServerTest, RefusesAHostOrAPageOfAnotherAddress) {
    std::string port = std::to_string(port_);
    for (const std::string& other : {"127.0.0.1:" + port, "localhost:" + port, std::string("127.0.0.2:1")}) {
        SCOPED_TRACE(other);
        Headers headers = with_cookie();
        headers.push_back({"Host", other});
        Answer answer = get("/api/panel", headers);
        EXPECT_EQ(answer.result_int(), 403);
        EXPECT_NE(error_of(answer).find("does not name this server (" + host() + ")"), std::string::npos)
            << error_of(answer);
    }
    Headers elsewhere = with_cookie();
    elsewhere.push_back({"Origin", "http://127.0.0.1:" + port});
    EXPECT_EQ(request(http::verb::post, "/api/window", R"({"window": 1, "open": true})", elsewhere)
                  .result_int(), 403);
}

// On 0.0.0.0 a Host names one of this machine's addresses, as the URLs
// printed do; localhost and the loopback address only from this machine.
class WildcardServerTest : public PairedServerTest {
protected:
    std::string address() const override { return "0.0.0.0"; }
    int status(const std::string& peer, const std::string& host) {
        std::string written = server_->answer("GET /api/state HTTP/1.1\r\nHost: " + host +
                                                  "\r\nCookie: tarvane_pair=" + token() + "\r\n\r\n",
                                              peer);
        return std::atoi(written.substr(9, 3).c_str());
    }
};

TEST_F(WildcardServerTest, TakesTheMachinesAddressesAndLocalhostFromItself) {
    std::string port = std::to_string(port_);
    EXPECT_EQ(status("127.0.0.1", "127.0.0.1:" + port), 200);
    EXPECT_EQ(status("127.0.0.1", "localhost:" + port), 200);
    EXPECT_EQ(status("192.0.2.7", "localhost:" + port), 403);
    EXPECT_EQ(status("192.0.2.7", "127.0.0.1:" + port), 403);
    EXPECT_EQ(status("192.0.2.7", "tarvane.example:" + port), 403);
    EXPECT_EQ(status("192.0.2.7", "0.0.0.0:" + port), 403);
    for (const std::string& url : server_->urls()) {
        SCOPED_TRACE(url);
        std::string suffix = "/?pair=" + token();
        ASSERT_EQ(url.rfind("http://", 0), 0u);
        ASSERT_GT(url.size(), suffix.size());
        ASSERT_EQ(url.substr(url.size() - suffix.size()), suffix);
        std::string named = url.substr(7, url.size() - 7 - suffix.size());
        EXPECT_EQ(named.substr(named.rfind(':') + 1), port);
        std::string peer = named == "127.0.0.1:" + port ? "127.0.0.1" : "192.0.2.7";
        EXPECT_EQ(status(peer, named), 200);
        EXPECT_EQ(status(peer, named.substr(0, named.rfind(':')) + ":1"), 403);
    }
}

// On :: the server takes IPv4 connections too, their peers seen as IPv4:
// one from this machine names the server as 127.0.0.1.
class DualStackServerTest : public PairedServerTest {
protected:
    std::string address() const override { return "::"; }
};

TEST_F(DualStackServerTest, TakesAnIPv4ConnectionAsFromItsOwnAddress) {
    int sock = connected_socket(port_);
    ASSERT_GE(sock, 0);
    send_text(sock, "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                        "\r\nCookie: tarvane_pair=" + token() + "\r\nConnection: close\r\n\r\n");
    std::string answer = read_until_closed(sock, std::chrono::seconds(5));
    close(sock);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
}

}  // namespace
