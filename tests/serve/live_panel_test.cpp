// The live panel's frames against the small panel, driven as a page drives
// them but without a server: a frame is the picture gaugehost panel draws
// of the same state, a page that showed the frame before is told only the
// boxes of the gauges that changed, and a window is drawn only while a
// page watches it (or asked for it lately).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/script.h"
#include "panel/panel_config.h"
#include "panel/panel_window.h"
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
        for (const nlohmann::json& placed : panel_->description()["windows"][main_window]["gauges"])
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
// before redraws only boxes inside the switch's place, and every pixel
// outside them is as it was.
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
    const GaugePicture& old_picture = before.frame->picture();
    const GaugePicture& new_picture = after.frame->picture();
    size_t changed_inside = 0;
    for (int32_t y = 0; y < new_picture.height; ++y)
        for (int32_t x = 0; x < new_picture.width; ++x) {
            bool changed = new_picture.at(x, y) != old_picture.at(x, y);
            if (!in_any(x, y, after.boxes)) {
                ASSERT_FALSE(changed) << "at " << x << "," << y;
            }
            changed_inside += changed;
        }
    EXPECT_GT(changed_inside, 0u);
}

// Drawn while a page watches, or for 2 s after a page asked for a frame;
// watched again, drawn whole at once, the change made meanwhile included.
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
    ASSERT_EQ(whole.boxes.size(), 1u);
    const PixBox& box = whole.boxes[0];
    EXPECT_EQ(std::tuple(box.x, box.y, box.w, box.h), std::tuple(0, 0, 400, 300));
    EXPECT_NE(whole.frame->picture().pixels, first.frame->picture().pixels);
}

}  // namespace
