// The live panel's frames against the small panel, driven as a page drives
// them but without a server: a frame is the picture gaugehost panel draws
// of the same state, a page that showed the frame before is told only the
// boxes around the pixels that changed, and a window is drawn only while a
// page watches it (or asked for it lately). A box's PNG file holds its
// pixels.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/host_error.h"
#include "host/script.h"
#include "panel/panel_config.h"
#include "panel/panel_window.h"
#include "serve/box_png.h"
#include "serve/live_panel.h"
#include "simulator/parked_state.h"
#include "simulator/simulate_command.h"
#include "simulator/simulator_model.h"

namespace {

using namespace std::chrono_literals;

constexpr size_t main_window = 0;
constexpr size_t radio_window = 1;
constexpr const char* light_switch = "Landing_Lights_Switch";

std::string test_file(const std::string& name) {
    const char* directory = std::getenv("SERVE_TEST_DIR");
    return std::string(directory ? directory : ".") + "/" + name;
}

class LivePanelTest : public testing::Test {
protected:
    void SetUp() override { start_panel(); }
    void TearDown() override {
        if (panel_) panel_->stop();
    }

    void start_panel() {
        LiveOptions options;
        options.config = test_file("panel.cfg");
        options.scenario = test_file("tuned.gsc");
        panel_ = std::make_unique<LivePanel>(options, warnings_);
        panel_->start();
    }

    // The first frame after `after`, asked for as a page polls.
    FrameUpdate next_frame(size_t window, uint64_t after) {
        for (auto give_up = std::chrono::steady_clock::now() + 5s;
             std::chrono::steady_clock::now() < give_up; std::this_thread::sleep_for(10ms))
            if (std::optional<FrameUpdate> update = panel_->frame_after(window, after))
                return *update;
        ADD_FAILURE() << "no frame of window " << window << " after " << after;
        return {};
    }

    // Waits for the update thread to draw more than `frames` frames.
    bool drawn_beyond(uint64_t frames) {
        for (auto give_up = std::chrono::steady_clock::now() + 5s;
             std::chrono::steady_clock::now() < give_up; std::this_thread::sleep_for(10ms))
            if (panel_->stats().frames > frames) return true;
        return false;
    }

    // The gauge's place on the main window, as the page is told it.
    PixBox place_of(const std::string& gauge) {
        nlohmann::json description = panel_->description();
        for (const nlohmann::json& placed : description["windows"][main_window]["gauges"])
            if (placed["name"] == gauge) return {placed["x"], placed["y"], placed["w"], placed["h"]};
        ADD_FAILURE() << "no gauge " << gauge;
        return {};
    }

    void click_switch() {
        PixBox place = place_of(light_switch);
        panel_->click(main_window, light_switch, place.x + place.w / 2.0,
                      place.y + place.h / 2.0, ClickKind::left);
    }

    std::ostringstream warnings_;
    std::unique_ptr<LivePanel> panel_;
};

bool inside(const PixBox& box, const PixBox& outer) {
    return box.x >= outer.x && box.y >= outer.y && box.x + box.w <= outer.x + outer.w &&
           box.y + box.h <= outer.y + outer.h;
}

bool in_any(int32_t x, int32_t y, const std::vector<PixBox>& boxes) {
    for (const PixBox& box : boxes)
        if (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h) return true;
    return false;
}

// Every pixel that differs between the pictures lies in one of the boxes,
// and each box is tight: a pixel on each of its four edges differs.
void expect_boxes_hold_the_changes(const GaugePicture& before, const GaugePicture& after,
                                   const std::vector<PixBox>& boxes) {
    ASSERT_FALSE(boxes.empty());
    for (int32_t y = 0; y < after.height; ++y)
        for (int32_t x = 0; x < after.width; ++x)
            if (!in_any(x, y, boxes)) {
                ASSERT_EQ(after.at(x, y), before.at(x, y)) << "at " << x << "," << y;
            }
    auto differs = [&](int32_t x, int32_t y) { return after.at(x, y) != before.at(x, y); };
    for (const PixBox& box : boxes) {
        SCOPED_TRACE(testing::Message() << box.x << "," << box.y << " " << box.w << "x" << box.h);
        bool top = false, bottom = false, left = false, right = false;
        for (int32_t x = box.x; x < box.x + box.w; ++x) {
            top = top || differs(x, box.y);
            bottom = bottom || differs(x, box.y + box.h - 1);
        }
        for (int32_t y = box.y; y < box.y + box.h; ++y) {
            left = left || differs(box.x, y);
            right = right || differs(box.x + box.w - 1, y);
        }
        EXPECT_TRUE(top && bottom && left && right);
    }
}

// gaugehost panel's picture of the window in the live panel's state at its
// start: parked, the model on, the scenario run.
GaugePicture panel_picture(size_t window, double scale = 1) {
    std::ostringstream events, warnings;
    ModuleLibrary library(default_module_path());
    PanelHost host(events);
    host.attach(library.binding());
    PanelConfig config = read_panel_config(test_file("panel.cfg"));
    SimulatorModel model(host);
    auto scenario = [&](PanelHost& panel) {
        model.switch_on();
        set_parked_state(panel.tokens());
        std::ifstream script(test_file("tuned.gsc"));
        std::ostringstream out, errors;
        EXPECT_EQ(run_script(panel, script, "tuned.gsc", out, errors, {},
                             {simulate_command(model)}),
                  0)
            << errors.str();
        panel.update();
        return true;
    };
    return *compose_window(host, config, config.windows[window], scenario, false, {}, warnings,
                           scale);
}

// The module serves one host at a time in a process, so the pictures are
// drawn while no live panel runs.
TEST_F(LivePanelTest, AWindowsFrameIsThePanelsPictureOfIt) {
    panel_->stop();
    panel_.reset();
    const GaugePicture expected[] = {panel_picture(main_window), panel_picture(radio_window)};
    start_panel();
    panel_->set_window_open(radio_window, true);
    for (size_t window : {main_window, radio_window}) {
        SCOPED_TRACE(window);
        panel_->watch_window(window);
        FrameUpdate update = next_frame(window, 0);
        ASSERT_TRUE(update.frame);
        EXPECT_EQ(update.frame->picture().pixels, expected[window].pixels);
    }
}

// The main window's airspeed dial is placed at half its bitmaps' size: a
// page asking for more frame pixels has them (to the next quarter) up to
// twice the window's, the picture gaugehost panel draws at that scale;
// asking for fewer than
// the window's gives the window's. Each change of scale is a whole frame,
// even for a page that showed the frame before.
TEST_F(LivePanelTest, AWindowIsDrawnAtTheLargestScaleAskedThatItsBitmapsHold) {
    panel_->stop();
    panel_.reset();
    const GaugePicture sharp = panel_picture(main_window, 2);
    start_panel();
    struct Step {
        double asked;
        double drawn;
        int32_t w, h;
    };
    const Step steps[] = {{1.4, 1.5, 600, 450}, {5, 2, 800, 600}, {0.5, 1, 400, 300}};
    FrameUpdate last;
    std::optional<double> watched;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.asked);
        panel_->watch_window(main_window, step.asked);
        if (watched) panel_->unwatch_window(main_window, *watched);
        watched = step.asked;
        uint64_t after = last.frame ? last.frame->sequence() : 0;
        FrameUpdate update = next_frame(main_window, after);
        while (update.frame && update.frame->scale() != step.drawn)
            update = next_frame(main_window, after = update.frame->sequence());
        ASSERT_TRUE(update.frame);
        EXPECT_EQ(update.frame->picture().width, step.w);
        EXPECT_EQ(update.frame->picture().height, step.h);
        ASSERT_EQ(update.boxes.size(), 1u);
        EXPECT_EQ(std::tuple(update.boxes[0].w, update.boxes[0].h), std::tuple(step.w, step.h));
        if (step.drawn == 2) {
            EXPECT_EQ(update.frame->picture().pixels, sharp.pixels);
        }
        last = update;
    }
}

// The switch's click changes its own picture; a page that showed the frame
// before redraws only boxes inside the switch's place, around the pixels
// that changed, and every pixel outside them is as it was.
TEST_F(LivePanelTest, AClickChangesOnlyTheBoxOfTheGaugeClicked) {
    panel_->watch_window(main_window);
    FrameUpdate before = next_frame(main_window, 0);
    ASSERT_TRUE(before.frame);
    click_switch();
    FrameUpdate after = next_frame(main_window, before.frame->sequence());
    ASSERT_TRUE(after.frame);
    ASSERT_FALSE(after.boxes.empty());
    for (const PixBox& box : after.boxes)
        EXPECT_TRUE(inside(box, place_of(light_switch)))
            << box.x << "," << box.y << " " << box.w << "x" << box.h;
    expect_boxes_hold_the_changes(before.frame->picture(), after.frame->picture(), after.boxes);
}

// Drawn while a page watches, or for 2 s after a page asked for a frame;
// watched again, drawn whole at once, the change made meanwhile included
// in what a page that showed the frame before is sent.
TEST_F(LivePanelTest, DrawsAWindowOnlyWhileAPageShowsItAndWholeWhenWatchedAgain) {
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(panel_->stats().frames, 0u) << "drawn with no page showing it";
    panel_->watch_window(main_window);
    panel_->watch_window(main_window);
    ASSERT_TRUE(drawn_beyond(0));
    FrameUpdate first = next_frame(main_window, 0);
    ASSERT_TRUE(first.frame);
    panel_->unwatch_window(main_window);
    panel_->unwatch_window(main_window);
    std::this_thread::sleep_for(2200ms);  // past the 2 s a poll keeps it drawn
    uint64_t frames = panel_->stats().frames;
    click_switch();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(panel_->stats().frames, frames) << "drawn while unwatched";
    panel_->watch_window(main_window);
    ASSERT_TRUE(drawn_beyond(frames));
    FrameUpdate whole = next_frame(main_window, first.frame->sequence());
    ASSERT_TRUE(whole.frame);
    EXPECT_NE(whole.frame->picture().pixels, first.frame->picture().pixels);
    expect_boxes_hold_the_changes(first.frame->picture(), whole.frame->picture(), whole.boxes);
}

// --- Loading again --------------------------------------------------------------

// The test panel's text with `from` replaced by `to`, as an editor's
// change of it leaves it.
PanelConfig edited_panel(const std::string& from, const std::string& to) {
    std::ifstream file(test_file("panel.cfg"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return parse_panel_config(text, test_file("panel.cfg"));
}

std::vector<uint32_t> box_pixels(const GaugePicture& picture, const PixBox& box) {
    std::vector<uint32_t> pixels;
    for (int32_t y = box.y; y < box.y + box.h; ++y)
        for (int32_t x = box.x; x < box.x + box.w; ++x) pixels.push_back(picture.at(x, y));
    return pixels;
}

bool logged(LivePanel& panel, const std::string& kind) {
    for (const LiveEvent& event : panel.events_after(0, 0ms))
        if (nlohmann::json::parse(event.json)["kind"] == kind) return true;
    return false;
}

// The airspeed dial moved across the main window: the page watching it is
// sent the window whole, the dial's pixels where it was moved to and the
// background where it was; the event log and the switch's token stay.
TEST_F(LivePanelTest, LoadedAgainTheWindowShowsTheGaugeWhereItWasMoved) {
    panel_->watch_window(main_window);
    click_switch();
    FrameUpdate before = next_frame(main_window, 0);
    ASSERT_TRUE(before.frame);
    PixBox was = place_of("Airspeed");
    panel_->reload(edited_panel("Airspeed, 10, 10, 150", "Airspeed, 245, 145, 150"));
    PixBox now = place_of("Airspeed");
    EXPECT_EQ(std::tuple(now.x, now.y, now.w, now.h), std::tuple(245, 145, was.w, was.h));
    FrameUpdate after = next_frame(main_window, before.frame->sequence());
    ASSERT_TRUE(after.frame);
    ASSERT_EQ(after.boxes.size(), 1u);
    EXPECT_EQ(after.boxes[0].w, 400);
    EXPECT_EQ(box_pixels(after.frame->picture(), now), box_pixels(before.frame->picture(), was));
    EXPECT_EQ(after.frame->picture().at(was.x + was.w / 2, was.y + was.h / 2), 0xFF282828u);
    // the switch, clicked before, is drawn as it was: its token stayed
    PixBox at_switch = place_of(light_switch);
    EXPECT_EQ(box_pixels(after.frame->picture(), at_switch),
              box_pixels(before.frame->picture(), at_switch));
    EXPECT_TRUE(logged(*panel_, "click"));
    EXPECT_EQ(panel_->description()["windows"][main_window]["gauges"][0]["key"], "gauge00");
}

// A window added before another in the file comes after the windows that
// were there; a window gone moves those after it down, its open state and
// watchers with it, and an unwatch of an index no longer there does
// nothing.
TEST_F(LivePanelTest, LoadedAgainTheWindowsThatStayKeepTheirOrderAndState) {
    panel_->set_window_open(radio_window, true);
    panel_->watch_window(radio_window);
    panel_->reload(edited_panel("[Window01]", "[Window02]\nsize_mm=50,50\n\n[Window01]"));
    nlohmann::json windows = panel_->description()["windows"];
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(std::tuple(windows[0]["section"], windows[1]["section"], windows[2]["section"]),
              std::tuple("Window00", "Window01", "Window02"));
    panel_->reload(edited_panel("[Window00]\nsize_mm=400,300", "[Window00]\nsize_mm=0,0"));
    windows = panel_->description()["windows"];
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]["section"], "Window01");
    EXPECT_EQ(panel_->state()["open"], nlohmann::json::array({0}));
    panel_->unwatch_window(radio_window);
    FrameUpdate whole = next_frame(0, 0);
    ASSERT_TRUE(whole.frame);
    EXPECT_EQ(whole.frame->picture().width, 350);
}

// A configuration that cannot load is refused with its file and line, and
// the panel runs on as it was: its windows, its gauges answering clicks.
TEST_F(LivePanelTest, AConfigurationThatCannotLoadLeavesThePanelAsItWas) {
    nlohmann::json description = panel_->description();
    try {
        panel_->reload(edited_panel("size_mm=350,300\n", ""));
        ADD_FAILURE() << "loaded";
    } catch (const HostError& error) {
        EXPECT_NE(std::string(error.what()).find("panel.cfg:16: [Window01] has neither size_mm="),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(panel_->description(), description);
    panel_->watch_window(main_window);
    FrameUpdate before = next_frame(main_window, 0);
    ASSERT_TRUE(before.frame);
    click_switch();
    EXPECT_TRUE(next_frame(main_window, before.frame->sequence()).frame);
}

// A panel of no window runs, says it has none, and takes windows later.
TEST(LivePanelWithoutWindows, RunsAndTakesWindowsLater) {
    LiveOptions options;
    options.config = test_file("new.cfg");
    options.panel = parse_panel_config("", options.config);
    std::ostringstream warnings;
    LivePanel panel(options, warnings);
    panel.start();
    EXPECT_EQ(panel.window_count(), 0u);
    EXPECT_EQ(panel.description()["windows"], nlohmann::json::array());
    EXPECT_THROW(panel.frame_after(0, 0), RequestError);
    panel.reload(read_panel_config(test_file("panel.cfg")));
    EXPECT_EQ(panel.window_count(), 2u);
    panel.watch_window(main_window);
    std::optional<FrameUpdate> drawn;
    for (int tries = 0; !drawn && tries < 500; ++tries, std::this_thread::sleep_for(10ms))
        drawn = panel.frame_after(main_window, 0);
    EXPECT_TRUE(drawn);
    panel.stop();
}

GaugePicture decoded_png(const std::string& png) {
    int width = 0, height = 0, channels = 0;
    unsigned char* rgba = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                int(png.size()), &width, &height, &channels, 4);
    if (!rgba) return {0, 0, {}};
    GaugePicture picture{width, height, {}};
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        const unsigned char* p = rgba + i * 4;
        picture.pixels.push_back(uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 |
                                 uint32_t(p[1]) << 8 | p[2]);
    }
    stbi_image_free(rgba);
    return picture;
}

// An editor's panel draws every catalogue gauge as --render draws it at
// rest (installed alone, one update), and its windows as a panel served
// for flying draws them; a panel served for flying draws no palette.
TEST(LivePanelPalette, HoldsEveryGaugeAsItsRenderDrawsIt) {
    const GaugePicture expected[] = {panel_picture(main_window), panel_picture(radio_window)};
    GaugePicture rendered;
    size_t gauges = 0;
    int32_t default_width = 0;  // where a gauge line without a size puts it
    {
        ModuleLibrary library(default_module_path());
        PanelHost host;
        host.attach(library.binding());
        gauges = host.catalogue().size();
        host.install("Airspeed", "Airspeed", std::nullopt);
        host.update();
        rendered = render_instance(*host.find("Airspeed"), host.resources());
        default_width = int32_t(host.find("Airspeed")->header()->width);
    }
    LiveOptions options;
    options.config = test_file("panel.cfg");
    options.scenario = test_file("tuned.gsc");
    std::ostringstream warnings;
    {
        LivePanel flying(options, warnings);
        EXPECT_TRUE(flying.palette().empty());
        EXPECT_FALSE(flying.description().contains("editing"));
    }
    options.editing = true;
    LivePanel editing(options, warnings);
    EXPECT_EQ(editing.description()["editing"], true);
    ASSERT_EQ(editing.palette().size(), gauges);
    for (const PaletteGauge& gauge : editing.palette()) {
        SCOPED_TRACE(gauge.gauge);
        EXPECT_FALSE(gauge.png.empty());
        EXPECT_TRUE(gauge.w && gauge.h);
        if (gauge.gauge != "Airspeed") continue;
        GaugePicture drawn = decoded_png(gauge.png);
        EXPECT_EQ(std::tuple(drawn.width, drawn.height), std::tuple(rendered.width, rendered.height));
        EXPECT_EQ(drawn.pixels, rendered.pixels);
        EXPECT_EQ(gauge.w, default_width);
    }
    editing.start();
    editing.set_window_open(radio_window, true);
    for (size_t window : {main_window, radio_window}) {
        SCOPED_TRACE(window);
        editing.watch_window(window);
        std::optional<FrameUpdate> drawn;
        for (int tries = 0; !drawn && tries < 500; ++tries, std::this_thread::sleep_for(10ms))
            drawn = editing.frame_after(window, 0);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->frame->picture().pixels, expected[window].pixels);
    }
    editing.stop();
}

// A box's file decodes to the box's pixels, straight alpha kept: boxes at
// the picture's corners and inside it, of one pixel and of all.
TEST(BoxPng, HoldsTheBoxsPixels) {
    GaugePicture picture{37, 23, {}};
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x) {
            uint32_t alpha = (x + y) % 5 == 0 ? uint32_t(x * 7) : 0xFF;
            picture.pixels.push_back(alpha << 24 | uint32_t(x * 6) << 16 | uint32_t(y * 11) << 8 |
                                     uint32_t((x * y) & 0xFF));
        }
    for (const PixBox& box : {PixBox{0, 0, 37, 23}, PixBox{5, 3, 20, 9}, PixBox{36, 22, 1, 1},
                              PixBox{0, 10, 37, 1}}) {
        SCOPED_TRACE(testing::Message() << box.x << "," << box.y << " " << box.w << "x" << box.h);
        std::string png = encode_box_png(picture, box);
        int width = 0, height = 0, channels = 0;
        unsigned char* rgba = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                    int(png.size()), &width, &height, &channels, 4);
        ASSERT_NE(rgba, nullptr) << stbi_failure_reason();
        EXPECT_EQ(std::tuple(width, height, channels), std::tuple(box.w, box.h, 4));
        std::vector<uint32_t> decoded, expected;
        for (int32_t y = 0; y < box.h; ++y)
            for (int32_t x = 0; x < box.w; ++x) {
                const unsigned char* p = rgba + (size_t(y) * size_t(box.w) + size_t(x)) * 4;
                decoded.push_back(uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 |
                                  uint32_t(p[1]) << 8 | p[2]);
                expected.push_back(picture.at(box.x + x, box.y + y));
            }
        stbi_image_free(rgba);
        EXPECT_EQ(decoded, expected);
    }
}

}  // namespace
