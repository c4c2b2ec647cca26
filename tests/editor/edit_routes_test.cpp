// The editor's API on the live panel's server, in process: edits as a page
// sends them, what /api/edit and /api/panel then say and what the live
// panel draws, the edits refused, undo and redo, the diff, the save and its
// conflicts, a panel begun from no file, and the news every page's socket
// hears.
#include <gtest/gtest.h>

#include <boost/beast/http.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "editor/edit_routes.h"
#include "editor/edit_session.h"
#include "panel/panel_config.h"
#include "serve/live_panel.h"
#include "serve/live_server.h"
#include "tests/serve/page_socket.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
namespace http = boost::beast::http;

// A main window with the airspeed dial and a light switch, and a popup
// that its bitmap alone sizes.
constexpr const char* panel_text =
    "[Window Titles]\n"
    "Window00=Main\n"
    "Window01=Popup\n"
    "\n"
    "[Window00]\n"
    "size_mm=400,300\n"
    "background_color=40,40,40\n"
    "gauge00=Tarvane!Airspeed, 10, 10, 150\n"
    "gauge01=Tarvane!Landing_Lights_Switch, 200, 10, 40\n"
    "\n"
    "[Window01]\n"
    "file=popup.bmp\n"
    "visible=0\n";

constexpr const char* move_airspeed =
    R"({"edits": [{"op": "place", "section": "Window00", "key": "gauge00", "x": 245, "y": 145}]})";

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string file_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A 64 x 48 24-bit BMP file of one grey.
std::string grey_bmp() {
    auto u32 = [](uint32_t value) {
        return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    };
    const uint32_t width = 64, height = 48, pixels = width * height * 3;
    std::string bmp = "BM" + u32(54 + pixels) + u32(0) + u32(54);
    bmp += u32(40) + u32(width) + u32(height) + std::string{1, 0, 24, 0} + u32(0) + u32(pixels) +
           u32(2835) + u32(2835) + u32(0) + u32(0);
    return bmp + std::string(pixels, char(0x80));
}

struct Reply {
    unsigned status;
    std::string type;
    std::string body;
    json json_body() const { return json::parse(body, nullptr, false); }
    std::string error() const {
        json parsed = json_body();
        return parsed.is_object() && parsed.contains("error") ? parsed["error"].get<std::string>() : body;
    }
};

std::vector<uint32_t> box_pixels(const GaugePicture& picture, int32_t x, int32_t y, int32_t w,
                                 int32_t h) {
    std::vector<uint32_t> pixels;
    for (int32_t row = y; row < y + h; ++row)
        for (int32_t column = x; column < x + w; ++column) pixels.push_back(picture.at(column, row));
    return pixels;
}

class EditRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/edit_routes_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
        write_file(folder_ / "popup.bmp", grey_bmp());
        if (starts_with_a_file()) write_file(path(), panel_text);
        session_ = std::make_unique<EditSession>(path().string());
        LiveOptions options;
        options.config = path().string();
        options.panel = session_->config();
        options.editing = true;
        panel_ = std::make_unique<LivePanel>(options, warnings_);
        server_ = std::make_unique<LiveServer>(*panel_);
        routes_ = std::make_unique<EditRoutes>(*session_, *panel_, *server_);
        port_ = server_->bind(0);
        panel_->start();
        listener_ = std::thread([this] { server_->listen(); });
    }
    void TearDown() override {
        panel_->stop();
        server_->stop();
        listener_.join();
        routes_.reset();
        server_.reset();
        panel_.reset();
        std::filesystem::remove_all(folder_);
    }

    virtual bool starts_with_a_file() const { return true; }
    std::filesystem::path path() const { return folder_ / "panel.cfg"; }

    Reply request(const std::string& method, const std::string& target, const std::string& body = "") {
        std::string bytes = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                            std::to_string(port_) + "\r\n";
        if (method == "POST")
            bytes += "Content-Type: application/json\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\n";
        bytes += "\r\n" + body;
        std::string written = server_->answer(bytes);
        http::response_parser<http::string_body> parser;
        parser.eager(true);
        boost::beast::error_code error;
        parser.put(boost::asio::buffer(written), error);
        EXPECT_FALSE(error) << written;
        const auto& response = parser.get();
        return {response.result_int(), std::string(response[http::field::content_type]),
                response.body()};
    }
    json get(const std::string& target) {
        Reply reply = request("GET", target);
        EXPECT_EQ(reply.status, 200u) << target << ": " << reply.body;
        return reply.json_body();
    }
    json post(const std::string& target, const std::string& body = "{}") {
        Reply reply = request("POST", target, body);
        EXPECT_EQ(reply.status, 200u) << target << ": " << reply.body;
        return reply.json_body();
    }

    // The first frame of the window after `after`, asked for as a page polls.
    FrameUpdate next_frame(size_t window, uint64_t after) {
        for (auto give_up = std::chrono::steady_clock::now() + 5s;
             std::chrono::steady_clock::now() < give_up; std::this_thread::sleep_for(10ms))
            if (std::optional<FrameUpdate> update = panel_->frame_after(window, after)) return *update;
        ADD_FAILURE() << "no frame of window " << window << " after " << after;
        return {};
    }

    std::filesystem::path folder_;
    std::ostringstream warnings_;
    std::unique_ptr<EditSession> session_;
    std::unique_ptr<LivePanel> panel_;
    std::unique_ptr<LiveServer> server_;
    std::unique_ptr<EditRoutes> routes_;
    int port_ = 0;
    std::thread listener_;
};

// The airspeed dial moved: the step is told in the edit state and the
// panel's description, and the live panel draws the dial where it went.
TEST_F(EditRoutesTest, AnEditShowsInTheStateThePanelAndTheFrame) {
    panel_->watch_window(0);
    FrameUpdate before = next_frame(0, 0);
    ASSERT_TRUE(before.frame);
    json answer = post("/api/edit", move_airspeed);
    EXPECT_EQ(answer["made"], json::array({nullptr}));
    EXPECT_EQ(answer["state"], get("/api/edit"));
    json state = answer["state"];
    EXPECT_EQ(std::tuple(state["revision"], state["can_undo"], state["can_redo"], state["unsaved"]),
              std::tuple(1, true, false, true));
    json main = state["windows"][0];
    EXPECT_EQ(std::tuple(main["section"], main["window"], main["w"], main["h"], main["title"]),
              std::tuple("Window00", 0, 400, 300, "Main"));
    EXPECT_EQ(main["background_color"], json::array({40, 40, 40}));
    json dial = main["gauges"][0];
    EXPECT_EQ(std::tuple(dial["key"], dial["gauge"], dial["ours"], dial["x"], dial["y"], dial["w"],
                         dial["h"], dial["parameters"]),
              std::tuple("gauge00", "Airspeed", true, 245, 145, 150, nullptr, nullptr));
    json shown = get("/api/panel");
    EXPECT_EQ(shown["editing"], true);
    json placed = shown["windows"][0]["gauges"][0];
    EXPECT_EQ(std::tuple(placed["key"], placed["x"], placed["y"]), std::tuple("gauge00", 245, 145));
    // the popup, sized by its bitmap
    EXPECT_EQ(std::tuple(state["windows"][1]["w"], state["windows"][1]["h"]), std::tuple(64, 48));

    FrameUpdate after = next_frame(0, before.frame->sequence());
    ASSERT_TRUE(after.frame);
    int32_t w = placed["w"], h = placed["h"];
    EXPECT_EQ(box_pixels(after.frame->picture(), 245, 145, w, h),
              box_pixels(before.frame->picture(), 10, 10, w, h));
    EXPECT_EQ(after.frame->picture().at(10 + w / 2, 10 + h / 2), 0xFF282828u);
}

// Each request refused is answered with its status and why, and changes
// nothing: the edit state, the panel and the steps to redo are as they were.
TEST_F(EditRoutesTest, ARequestRefusedChangesNothing) {
    post("/api/edit", move_airspeed);
    post("/api/edit/undo");
    json state = get("/api/edit");
    json panel = get("/api/panel");
    struct Refused {
        const char* method;
        const char* target;
        const char* body;
        unsigned status;
        const char* error;
    };
    const Refused refusals[] = {
        {"POST", "/api/edit",
         R"({"edits": [{"op": "place", "section": "Window00", "key": "gauge09", "x": 1}]})", 400,
         "gauge09"},
        // the bitmap that sizes the popup taken away: the panel cannot load
        {"POST", "/api/edit", R"({"edits": [{"op": "window", "section": "Window01", "file": ""}]})",
         400, "the panel cannot load after that edit: "},
        {"POST", "/api/edit", R"({"edits": []})", 400, "field 'edits' takes a list of one edit or more"},
        {"POST", "/api/edit", R"({"edit": []})", 400, "unknown field 'edit'"},
        {"POST", "/api/edit", "[1]", 400, "the body is not a JSON object"},
        {"POST", "/api/edit?now=1", move_airspeed, 400, "unknown parameter 'now'"},
        {"POST", "/api/edit/save", R"({"now": true})", 400, "unknown field 'now'"},
        {"POST", "/api/edit/save", R"({"over_disk": 1})", 400, "field 'over_disk' takes true or false, not 1"},
        {"GET", "/api/edit?revision=1", "", 400, "unknown parameter 'revision'"},
        {"GET", "/api/edit/picture", "", 400, "missing parameter 'gauge'"},
        {"GET", "/api/edit/picture?gauge=Nothing", "", 400, "no gauge 'Nothing' in this module's catalogue"},
        {"GET", "/api/edit/picture?gauge=Airspeed&gauge=Airspeed", "", 400, "given more than once"},
        {"DELETE", "/api/edit", "", 405, "/api/edit takes GET, POST, not DELETE"},
    };
    for (const Refused& refused : refusals) {
        SCOPED_TRACE(std::string(refused.method) + " " + refused.target + " " + refused.body);
        Reply reply = request(refused.method, refused.target, refused.body);
        EXPECT_EQ(reply.status, refused.status);
        EXPECT_NE(reply.error().find(refused.error), std::string::npos) << reply.error();
    }
    EXPECT_EQ(get("/api/edit"), state);
    EXPECT_EQ(get("/api/panel"), panel);
    post("/api/edit/redo");
    EXPECT_EQ(get("/api/edit")["windows"][0]["gauges"][0]["x"], 245);
    Reply nothing = request("POST", "/api/edit/redo");
    EXPECT_EQ(nothing.status, 409u);
    EXPECT_EQ(nothing.error(), "there is nothing to redo");
}

// Undone, the dial is back on the panel where it was, and redone where it
// went; with no step left, undo is a conflict.
TEST_F(EditRoutesTest, UndoAndRedoMoveThePanelBackAndForth) {
    post("/api/edit", move_airspeed);
    auto dial_x = [&] { return get("/api/panel")["windows"][0]["gauges"][0]["x"]; };
    json undone = post("/api/edit/undo", "");
    EXPECT_EQ(std::tuple(undone["state"]["can_undo"], undone["state"]["can_redo"],
                         undone["state"]["revision"], undone["state"]["unsaved"]),
              std::tuple(false, true, 2, false));
    EXPECT_EQ(dial_x(), 10);
    json redone = post("/api/edit/redo");
    EXPECT_EQ(redone["state"]["windows"][0]["gauges"][0]["x"], 245);
    EXPECT_EQ(dial_x(), 245);
    post("/api/edit/undo");
    Reply refused = request("POST", "/api/edit/undo");
    EXPECT_EQ(refused.status, 409u);
    EXPECT_EQ(refused.error(), "there is nothing to undo");
}

// The diff shows the line changed; the save writes it, the file before kept
// as the backup; a save with nothing changed writes nothing.
TEST_F(EditRoutesTest, SaveWritesTheFileAndItsBackup) {
    post("/api/edit", move_airspeed);
    json diff = get("/api/edit/diff");
    EXPECT_EQ(diff["unsaved"], true);
    std::string text = diff["diff"];
    EXPECT_NE(text.find("\n-gauge00=Tarvane!Airspeed, 10, 10, 150\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n+gauge00=Tarvane!Airspeed, 245, 145, 150\n"), std::string::npos) << text;
    json saved = post("/api/edit/save");
    EXPECT_EQ(saved["saved"], true);
    EXPECT_EQ(saved["backup"], path().string() + ".bak");
    EXPECT_EQ(saved["state"]["unsaved"], false);
    EXPECT_EQ(file_text(path().string() + ".bak"), panel_text);
    std::string written = file_text(path());
    EXPECT_EQ(written, session_->text());
    EXPECT_NE(written.find("gauge00=Tarvane!Airspeed, 245, 145, 150\n"), std::string::npos);
    EXPECT_EQ(get("/api/edit/diff")["diff"], "");
    json again = post("/api/edit/save");
    EXPECT_EQ(std::tuple(again["saved"], again["backup"]), std::tuple(false, nullptr));
}

// Another program wrote the file since it was loaded: the save is refused
// and the file keeps what that program wrote, until the save is asked to
// save over it, keeping that program's file as the backup.
TEST_F(EditRoutesTest, SaveIsRefusedWhenTheFileChangedOnDiskUnlessAskedToSaveOverIt) {
    std::string theirs = std::string(panel_text) + "// changed by hand\n";
    write_file(path(), theirs);
    post("/api/edit", move_airspeed);
    Reply refused = request("POST", "/api/edit/save", R"({"over_disk": false})");
    EXPECT_EQ(refused.status, 409u);
    EXPECT_NE(refused.error().find("changed on disk"), std::string::npos) << refused.error();
    EXPECT_EQ(file_text(path()), theirs);
    EXPECT_EQ(get("/api/edit")["unsaved"], true);

    json saved = post("/api/edit/save", R"({"over_disk": true})");
    EXPECT_EQ(std::tuple(saved["saved"], saved["backup"], saved["state"]["unsaved"]),
              std::tuple(true, path().string() + ".bak", false));
    EXPECT_EQ(file_text(path().string() + ".bak"), theirs);
    EXPECT_EQ(file_text(path()), session_->text());
}

// What the live panel's load finds beyond the reader (a bitmap missing, a
// gauge line naming no gauge of the module) is among the state's problems
// with the reader's, each once, at the line it names; undone, the problems
// go with the step.
TEST_F(EditRoutesTest, TheStateListsTheProblemsTheLivePanelsLoadFinds) {
    EXPECT_EQ(get("/api/edit")["problems"], json::array());
    json state = post("/api/edit", R"({"edits": [
        {"op": "add", "section": "Window00", "gauge": "No_Such_Gauge", "x": 0, "y": 200, "w": 50, "h": 50},
        {"op": "window", "section": "Window00", "file": "gone.bmp"},
        {"op": "place", "section": "Window00", "key": "gauge01", "w": 0, "h": 40}]})")["state"];
    const std::string text = session_->text();
    struct Found {
        const char* line_start;  // the line it names begins so
        const char* what;        // and what it says begins so
    };
    const Found expected[] = {
        {"file=gone.bmp", "file=gone.bmp: no bitmap at '"},
        {"gauge01=", "gauge01=Tarvane!Landing_Lights_Switch: a width or height of 0 makes it invisible"},
        {"gauge02=Tarvane!No_Such_Gauge", "gauge02=Tarvane!No_Such_Gauge: no gauge of that name"},
    };
    const json& problems = state["problems"];
    ASSERT_EQ(problems.size(), std::size(expected)) << problems.dump(1);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(problems[i].dump());
        size_t at = text.find(std::string("\n") + expected[i].line_start);
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_EQ(problems[i]["line"], std::count(text.begin(), text.begin() + at + 1, '\n') + 1);
        EXPECT_EQ(problems[i]["kind"], "warning");
        EXPECT_EQ(problems[i]["what"].get<std::string>().rfind(expected[i].what, 0), 0u);
    }
    EXPECT_EQ(post("/api/edit/undo")["state"]["problems"], json::array());
}

// The palette lists the catalogue with each gauge's size, its picture and
// whether it reads a parameter string; what it reads in one is told in the
// page's UTF-8; the bitmaps beside the file are offered for a window's
// background.
TEST_F(EditRoutesTest, ThePaletteTheParametersAndTheBitmapsBesideTheFile) {
    json gauges = get("/api/edit/palette")["gauges"];
    ASSERT_EQ(gauges.size(), panel_->palette().size());
    json airspeed;
    for (const json& gauge : gauges)
        if (gauge["gauge"] == "Airspeed") airspeed = gauge;
    ASSERT_TRUE(airspeed.is_object());
    EXPECT_EQ(airspeed["picture"], "/api/edit/picture?gauge=Airspeed");
    Reply picture = request("GET", airspeed["picture"]);
    EXPECT_EQ(std::tuple(picture.status, picture.type), std::tuple(200u, "image/png"));
    EXPECT_EQ(picture.body.substr(1, 3), "PNG");
    EXPECT_EQ(airspeed["reads_parameters"], false);
    json plate = *std::find_if(gauges.begin(), gauges.end(),
                               [](const json& gauge) { return gauge["gauge"] == "Registration"; });
    EXPECT_EQ(plate["reads_parameters"], true);
    // "tF_AZÉR": the É sent as UTF-8, read by the plate in code page 1252
    json reading = get("/api/edit/parameters?gauge=Registration&text=tF_AZ%C3%89R");
    ASSERT_FALSE(reading["reads"].empty()) << reading;
    EXPECT_NE(reading["reads"][0].get<std::string>().find("the plate reads 'F AZ\u00c9R'"), std::string::npos)
        << reading;
    Reply not_cp1252 = request("GET", "/api/edit/parameters?gauge=Registration&text=%E2%98%83");
    EXPECT_EQ(not_cp1252.status, 400u);
    EXPECT_NE(not_cp1252.error().find("has no byte in code page 1252"), std::string::npos)
        << not_cp1252.error();
    EXPECT_EQ(get("/api/edit/bitmaps")["files"], json::array({"popup.bmp"}));
}

// A page's socket hears of every change of the edit state, whichever page
// made it.
TEST_F(EditRoutesTest, EveryPagesSocketHearsOfAnEdit) {
    PageSocket first(port_), second(port_);
    for (PageSocket* page : {&first, &second}) {
        boost::beast::websocket::response_type response;
        ASSERT_FALSE(page->handshake(response)) << response;
        page->send({{"show", json::array()}});
    }
    post("/api/edit", move_airspeed);
    post("/api/edit/undo");
    for (PageSocket* page : {&first, &second}) {
        std::vector<uint64_t> heard;
        while (heard.size() < 2) {
            PageSocket::Message message = page->next();
            json told = json::parse(message.bytes, nullptr, false);
            if (!message.binary && told.contains("edit")) heard.push_back(told["edit"]["revision"]);
        }
        EXPECT_EQ(heard, (std::vector<uint64_t>{1, 2}));
    }
}

class EditRoutesFromNoFileTest : public EditRoutesTest {
protected:
    bool starts_with_a_file() const override { return false; }
};

// A panel begun from no file: no window served, then a window and a gauge
// added, shown live, and the file made by the save (no backup: there was
// no file before).
TEST_F(EditRoutesFromNoFileTest, GetsAWindowAndAGaugeAndSaves) {
    EXPECT_EQ(get("/api/panel")["windows"], json::array());
    EXPECT_EQ(get("/api/edit")["windows"], json::array());
    json window = post("/api/edit", R"({"edits": [{"op": "add_window", "title": "Main", "w": 300, "h": 200}]})");
    std::string section = window["made"][0];
    json gauge = post("/api/edit", json{{"edits", {{{"op", "add"}, {"section", section},
                                                    {"gauge", "Airspeed"}, {"x", 20}, {"y", 30},
                                                    {"w", 100}, {"h", 100}}}}}.dump());
    std::string key = gauge["made"][0];
    json shown = get("/api/panel")["windows"];
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::tuple(shown[0]["width"], shown[0]["height"], shown[0]["title"]),
              std::tuple(300, 200, "Main"));
    ASSERT_EQ(shown[0]["gauges"].size(), 1u);
    EXPECT_EQ(std::tuple(shown[0]["gauges"][0]["key"], shown[0]["gauges"][0]["gauge"]),
              std::tuple(key, "Airspeed"));
    json saved = post("/api/edit/save");
    EXPECT_EQ(std::tuple(saved["saved"], saved["backup"]), std::tuple(true, nullptr));
    PanelConfig written = read_panel_config(path().string());
    ASSERT_EQ(written.windows.size(), 1u);
    EXPECT_EQ(written.windows[0].section, section);
    ASSERT_EQ(written.windows[0].gauges.size(), 1u);
    EXPECT_EQ(std::tuple(written.windows[0].gauges[0].gauge, written.windows[0].gauges[0].x),
              std::tuple("Airspeed", 20));
}

}  // namespace
