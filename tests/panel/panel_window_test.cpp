// Panel windows composed against the module: the background bitmap beside
// the panel.cfg (found without case, scaled to size_mm), a gauge drawn at
// its rectangle as its own picture shows it, the magenta outline of a gauge
// line of another module, and the night view's darkened and luminous
// pixels.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/host_error.h"
#include "host/loader.h"
#include "host/render.h"
#include "panel/panel_config.h"
#include "panel/panel_window.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t panel_lights_token = 10;

void put_u32(std::string& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes += char(value >> shift);
}

void put_u16(std::string& bytes, uint32_t value) {
    bytes += char(value);
    bytes += char(value >> 8);
}

// A 24-bit BMP file, 4 x 2 pixels: the left half `left`, the right half
// `right` (0xRRGGBB); rows bottom up, 12 bytes each, no padding needed.
std::string bmp_file(uint32_t left, uint32_t right) {
    std::string bytes = "BM";
    put_u32(bytes, 14 + 40 + 24);
    put_u32(bytes, 0);
    put_u32(bytes, 14 + 40);
    put_u32(bytes, 40);
    put_u32(bytes, 4);
    put_u32(bytes, 2);
    put_u16(bytes, 1);
    put_u16(bytes, 24);
    for (int i = 0; i < 6; ++i) put_u32(bytes, 0);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 4; ++x) {
            uint32_t rgb = x < 2 ? left : right;
            for (int shift : {0, 8, 16}) bytes += char(rgb >> shift);
        }
    return bytes;
}

uint32_t times(uint32_t argb, uint32_t rrggbb) {
    uint32_t out = argb & 0xFF000000u;
    for (int shift : {16, 8, 0})
        out |= (((argb >> shift) & 0xFF) * ((rrggbb >> shift) & 0xFF) + 127) / 255 << shift;
    return out;
}

std::ostream& discarded_warnings() {
    static std::ostringstream warnings;
    return warnings;
}

class PanelWindowTest : public testing::Test {
protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() /
                     ("panel_window_test_" + std::to_string(::getpid()));
        fs::create_directories(directory_);
        std::ofstream(directory_ / "panel.bmp", std::ios::binary)
            << bmp_file(0xC80000, 0x0000C8);
        host_.attach(library_.binding());
        Instance& airspeed = host_.install("Airspeed", "alone", std::nullopt);
        host_.update();
        gauge_ = render_instance(airspeed, host_.resources());
        host_.kill(airspeed);
    }
    void TearDown() override { fs::remove_all(directory_); }

    // The window of a panel.cfg holding the Airspeed at (20, 10) as large
    // as its own picture and, right of it, a gauge of another module.
    GaugePicture compose(bool night, bool panel_lights, std::ostream& warnings) {
        std::ostringstream text;
        text << "[Window00]\r\nfile=Panel.BMP\r\nsize_mm=" << width() << "," << height()
             << "\r\ngauge00=Tarvane!Airspeed, 20, 10, " << gauge_.width << ", " << gauge_.height
             << "\r\ngauge01=Cessna!Clock, " << other_x() << ", 10, 50, 40\r\n"
             << "[Color]\r\nNight=128,64,32\r\nLuminous=255,255,0\r\n";
        PanelConfig config = parse_panel_config(text.str(), (directory_ / "panel.cfg").string());
        auto scenario = [&](PanelHost& host) {
            host.tokens().set_double(panel_lights_token, panel_lights ? 1 : 0);
            host.update();
            return true;
        };
        return *compose_window(host_, config, select_window(config, std::nullopt), scenario,
                               night, {}, warnings);
    }

    int32_t width() const { return gauge_.width + 120; }
    int32_t height() const { return gauge_.height + 20; }
    int32_t other_x() const { return gauge_.width + 40; }

    fs::path directory_;
    ModuleLibrary library_{default_module_path()};
    std::ostringstream events_;
    PanelHost host_{events_};
    GaugePicture gauge_;
};

TEST_F(PanelWindowTest, DrawsTheBackgroundTheGaugeAndTheUnresolvedOutline) {
    std::ostringstream warnings;
    GaugePicture window = compose(false, false, warnings);
    ASSERT_EQ(window.width, width());
    ASSERT_EQ(window.height, height());
    // the 4 x 2 bitmap stretched over the window: red left, blue right
    EXPECT_EQ(window.at(5, 5), 0xFFC80000u);
    EXPECT_EQ(window.at(width() - 1, height() - 1), 0xFF0000C8u);
    // the gauge's own pixels at its place: its corner and its middle
    ASSERT_EQ(gauge_.at(0, 0) >> 24, 0xFFu);
    EXPECT_EQ(window.at(20, 10), gauge_.at(0, 0));
    EXPECT_EQ(window.at(20 + gauge_.width / 2, 10 + gauge_.height / 2),
              gauge_.at(gauge_.width / 2, gauge_.height / 2));
    EXPECT_EQ(window.at(19, 10), 0xFFC80000u);
    // the other module's gauge: a magenta frame along its rectangle
    EXPECT_EQ(window.at(other_x(), 40), 0xFFFF00FFu);
    EXPECT_EQ(window.at(other_x() + 49, 40), 0xFFFF00FFu);
    EXPECT_EQ(window.at(other_x() + 25, 45), 0xFF0000C8u);
    EXPECT_EQ(warnings.str(), "gaugehost: " + (directory_ / "panel.cfg").string() +
                                  ":5: gauge01=Cessna!Clock: not this module's gauge; "
                                  "outlined in magenta\n");
}

// By night the background takes the night colour; each element of the
// Airspeed too, but its luminous ones (its dial and needle, flags 0x4003 and
// 0x4083) take the luminous colour while the panel lights are on. The
// expected gauge is drawn alone, tinted element by element.
TEST_F(PanelWindowTest, DarkensByNightAndLightsTheLuminousElements) {
    Instance& alone = host_.install("Airspeed", "alone", std::nullopt);
    host_.update();
    auto tinted = [&](bool lights) {
        return render_instance(alone, host_.resources(), [lights](const ElementHeader& e) {
            return lights && (e.flags & 0x4000) ? 0xFFFF00u : 0x804020u;
        });
    };
    GaugePicture dark_gauge = tinted(false);
    GaugePicture lit_gauge = tinted(true);
    host_.kill(alone);
    int32_t lit_x = -1, lit_y = -1;
    for (int32_t y = 0; y < gauge_.height && lit_x < 0; ++y)
        for (int32_t x = 0; x < gauge_.width && lit_x < 0; ++x)
            if (lit_gauge.at(x, y) >> 24 == 0xFF && lit_gauge.at(x, y) != dark_gauge.at(x, y))
                lit_x = x, lit_y = y;
    ASSERT_GE(lit_x, 0);

    std::ostringstream warnings;
    GaugePicture dark = compose(true, false, warnings);
    EXPECT_EQ(dark.at(5, 5), times(0xFFC80000u, 0x804020));
    EXPECT_EQ(dark.at(20 + lit_x, 10 + lit_y), dark_gauge.at(lit_x, lit_y));
    GaugePicture lit = compose(true, true, warnings);
    EXPECT_EQ(lit.at(5, 5), times(0xFFC80000u, 0x804020));
    EXPECT_EQ(lit.at(20 + lit_x, 10 + lit_y), lit_gauge.at(lit_x, lit_y));
}

// Names from the file are code page 1252: a byte above 0x7F in one label
// leaves the labels and outlines after it drawn.
TEST_F(PanelWindowTest, OutlinesEveryUnresolvedGaugeWhateverItsName) {
    PanelConfig config = parse_panel_config(
        "[Window00]\nsize_mm=100,100\nbackground_color=0,0,0\n"
        "gauge00=Caf\xE9!Cr\xE8me, 0, 0, 40, 40\ngauge01=Other!Gauge, 50, 50, 40, 40\n",
        "panel.cfg");
    std::ostringstream warnings;
    GaugePicture window = *compose_window(host_, config, config.windows[0],
                                          [](PanelHost&) { return true; }, false,
                                          {.names = true}, warnings);
    EXPECT_EQ(window.at(0, 30), 0xFFFF00FFu);
    EXPECT_EQ(window.at(50, 80), 0xFFFF00FFu);
    EXPECT_EQ(window.at(89, 80), 0xFFFF00FFu);
}

// A background bitmap that is missing or cannot be read leaves the window
// in its background colour, else a neutral grey, the gauges drawn at their
// places and the warning naming the path looked at.
TEST_F(PanelWindowTest, DrawsAWindowWhoseBitmapItCannotReadInItsColour) {
    std::ofstream(directory_ / "broken.bmp", std::ios::binary) << std::string("BM") + std::string(30, '\x01');
    std::string path = (directory_ / "panel.cfg").string();
    const struct {
        std::string lines;
        uint32_t colour;
        std::string warning;
    } cases[] = {
        {"file=Bitmaps\\Missing.bmp\nbackground_color=10,20,30\n", 0xFF0A141Eu,
         ":3: file=Bitmaps\\Missing.bmp: no bitmap at '" + (directory_ / "Bitmaps/Missing.bmp").string() +
             "'; the window is drawn in its background_color"},
        {"file_1024=broken.bmp\n", 0xFF808080u,
         ":3: file_1024=broken.bmp: cannot read '" + (directory_ / "broken.bmp").string() + "': "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        PanelConfig config = parse_panel_config(
            "[Window00]\nsize_mm=300,200\n" + c.lines + "gauge00=Tarvane!Airspeed, 20, 10\n", path);
        std::ostringstream warnings;
        GaugePicture window = *compose_window(host_, config, config.windows[0],
                                              [](PanelHost& host) { host.update(); return true; },
                                              false, {}, warnings);
        ASSERT_EQ(window.width, 300);
        ASSERT_EQ(window.height, 200);
        EXPECT_EQ(window.at(5, 5), c.colour);
        EXPECT_EQ(window.at(20, 10), gauge_.at(0, 0));
        EXPECT_EQ(warnings.str().substr(0, 11 + path.size() + c.warning.size()),
                  "gaugehost: " + path + c.warning);
    }
}

// A width alone takes its height from the bitmap's shape (the 4 x 2 one),
// else the window's other size, else a 4:3 screen or a square texture.
TEST_F(PanelWindowTest, SizesAWindowGivenAWidthAlone) {
    std::string path = (directory_ / "panel.cfg").string();
    const struct {
        const char* text;
        PanelSize size;
        const char* warning;
    } cases[] = {
        {"[Window00]\nfile=panel.bmp\nsize_mm=600\n", {600, 300},
         ":3: size_mm=600 gives a width alone: 600x300 by the background bitmap's shape"},
        {"[Window00]\nsize_mm=558\n", {558, 419},
         ":2: size_mm=558 gives a width alone: 558x419 by a 4:3 screen's shape"},
        {"[VCockpit01]\npixel_size=1024\n", {1024, 1024},
         ":2: pixel_size=1024 gives a width alone: 1024x1024 by a square texture's shape"},
        {"[VCockpit01]\nsize_mm=512\npixel_size=1024,512\n", {512, 256},
         ":2: size_mm=512 gives a width alone: 512x256 by pixel_size's shape"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PanelConfig config = parse_panel_config(c.text, path);
        std::ostringstream warnings;
        LoadedWindow loaded = load_window(host_, config, config.windows[0], warnings);
        EXPECT_EQ(loaded.size, c.size);
        EXPECT_EQ(warnings.str(), "gaugehost: " + path + c.warning + "\n");
    }
}

TEST_F(PanelWindowTest, StopsAtAWindowThatNothingSizes) {
    std::string path = (directory_ / "panel.cfg").string();
    for (const char* text : {"[Window00]\nident=1\n", "[Window00]\nfile=missing.bmp\n"}) {
        SCOPED_TRACE(text);
        PanelConfig config = parse_panel_config(text, path);
        std::ostringstream warnings;
        try {
            load_window(host_, config, config.windows[0], warnings);
            ADD_FAILURE() << "no error";
        } catch (const HostError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, path.size() + 3), path + ":1:");
            EXPECT_NE(std::string(error.what()).find("has neither size_mm= nor a background bitmap"),
                      std::string::npos);
        }
    }
}

// An invisible gauge (a width or height of 0) is installed and run but not
// drawn, another module's is not outlined; an unused window is not loaded
// to be drawn, while its gauges are installed with the panel's.
TEST_F(PanelWindowTest, LoadsInvisibleGaugesAndUnusedWindowsWithoutDrawingThem) {
    PanelConfig config = parse_panel_config(
        "[Window00]\nsize_mm=100,100\nbackground_color=0,0,0\n"
        "gauge00=Tarvane!Airspeed,0,0,0,0\ngauge01=code!initandlogic,10,10,0,0\n"
        "[VCockpit01]\nsize_mm=0,0\ngauge00=Tarvane!Breguet_Timer,0,0\n",
        "panel.cfg");
    std::ostringstream warnings;
    std::vector<LoadedWindow> panel = load_panel(host_, config, warnings);
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_TRUE(panel[0].placed.empty());
    EXPECT_NE(host_.find("Airspeed"), nullptr);
    EXPECT_NE(host_.find("Breguet_Timer"), nullptr);
    host_.update();
    draw_window(host_, panel[0], false, {});
    GaugePicture window = read_picture(panel[0].canvas.get());
    EXPECT_TRUE(std::all_of(window.pixels.begin(), window.pixels.end(),
                            [](uint32_t pixel) { return pixel == 0xFF000000u; }));
    EXPECT_EQ(warnings.str(),
              "gaugehost: panel.cfg:4: gauge00=Tarvane!Airspeed: a width or height of 0 makes it "
              "invisible: installed and run, not drawn\n"
              "gaugehost: panel.cfg:5: gauge01=code!initandlogic: a width or height of 0 makes it "
              "invisible: listed, not outlined\n"
              "gaugehost: panel.cfg:7: [VCockpit01] is unused (size_mm=0,0): listed, not drawn\n");
}

// A gauge drawn into a canvas kept from before, whatever it holds, has the
// bytes of one drawn afresh: a light switch, whose bitmaps leave pixels
// transparent, and the Airspeed, whose dial covers every pixel.
TEST_F(PanelWindowTest, AGaugeDrawnIntoAKeptCanvasIsTheGaugeDrawnAfresh) {
    for (const char* gauge : {"Landing_Lights_Switch", "Airspeed"}) {
        SCOPED_TRACE(gauge);
        Instance& instance = host_.install(gauge, "kept", std::nullopt);
        host_.update();
        Surface canvas;
        BitmapSurfaces bitmaps;
        draw_instance(canvas, instance, host_.resources(), {}, bitmaps);
        cairo_t* cr = cairo_create(canvas.get());
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
        cairo_paint(cr);
        cairo_destroy(cr);
        draw_instance(canvas, instance, host_.resources(), {}, bitmaps);
        EXPECT_EQ(read_picture(canvas.get()).pixels,
                  render_instance(instance, host_.resources()).pixels);
        host_.kill(instance);
    }
}

// A window loaded once and drawn frame after frame, its gauges moving
// between frames, gives each frame the bytes of the window composed afresh
// in that state: the Airspeed at its own size, shrunk, and half off the
// window's edge, and a light switch, whose bitmaps leave pixels
// transparent, over a stretched background and over one at the window's
// own size, by day and by night.
TEST_F(PanelWindowTest, EachFrameOfALoadedWindowIsTheWindowComposedAfresh) {
    constexpr uint32_t airspeed_token = 61;
    constexpr uint32_t landing_lights_token = 14;
    std::ostringstream stretched;
    stretched << "[Window00]\nfile=panel.bmp\nsize_mm=" << width() << "," << height()
              << "\ngauge00=Tarvane!Airspeed, 20, 10, " << gauge_.width << ", " << gauge_.height
              << "\ngauge01=Tarvane!Airspeed, 5, 5, " << gauge_.width / 3
              << "\ngauge02=Tarvane!Landing_Lights_Switch, 30, 30, 20\n";
    std::string own_size = "[Window00]\nfile=panel.bmp\ngauge00=Tarvane!Airspeed, -7, -5, 12\n";
    struct Frame {
        double knots;
        bool lights;
        bool night;
    };
    auto set_state = [](PanelHost& host, const Frame& frame) {
        host.tokens().set_double(airspeed_token, frame.knots);
        host.tokens().set_double(landing_lights_token, frame.lights);
        host.update();
    };
    auto frame_of = [&](PanelHost& host, const PanelConfig& config, const Frame& frame) {
        auto scenario = [&](PanelHost& panel) {
            set_state(panel, frame);
            return true;
        };
        return *compose_window(host, config, config.windows[0], scenario, frame.night, {},
                               discarded_warnings());
    };
    for (const std::string& text : {stretched.str(), own_size}) {
        SCOPED_TRACE(text);
        PanelConfig config = parse_panel_config(text, (directory_ / "panel.cfg").string());
        LoadedWindow loaded = load_window(host_, config, config.windows[0], discarded_warnings());
        const Frame frames[] = {{0, false, false}, {250, true, false}, {250, true, false},
                                {250, false, true}, {250, false, false}, {480, true, true},
                                {0, false, false}};
        for (const Frame& frame : frames) {
            SCOPED_TRACE(frame.knots);
            set_state(host_, frame);
            draw_window(host_, loaded, frame.night, {});
            std::ostringstream events;
            PanelHost fresh{events};
            fresh.attach(library_.binding());
            GaugePicture expected = frame_of(fresh, config, frame);
            EXPECT_EQ(read_picture(loaded.canvas.get()).pixels, expected.pixels);
        }
    }
}

// A window that dropped its pictures, as a closed one does, draws its next
// frame, its gauges unchanged, as the window composed afresh.
TEST_F(PanelWindowTest, AWindowReleasedBetweenFramesDrawsTheNextAfresh) {
    PanelConfig config = parse_panel_config(
        "[Window00]\nsize_mm=140,120\ngauge00=Tarvane!Airspeed, 20, 20, 100, 80\n", "panel.cfg");
    LoadedWindow loaded = load_window(host_, config, config.windows[0], discarded_warnings());
    auto fly = [](PanelHost& host) {
        host.tokens().set_double(61, 250);
        host.update();
        return true;
    };
    fly(host_);
    draw_window(host_, loaded, false, {});
    release_pictures(loaded);
    draw_window(host_, loaded, false, {});
    std::ostringstream events;
    PanelHost fresh{events};
    fresh.attach(library_.binding());
    GaugePicture expected =
        *compose_window(fresh, config, config.windows[0], fly, false, {}, discarded_warnings());
    EXPECT_EQ(read_picture(loaded.canvas.get()).pixels, expected.pixels);
}

// A scenario between two frames that puts another gauge under a placed
// instance's name: the next frame draws that gauge in the place, as a
// window holding it from the start shows it, whichever way each is
// scaled (the Airspeed down, the light switch up, its picture reaching
// further around its place).
TEST_F(PanelWindowTest, AGaugeInstalledUnderAPlacedNameIsDrawnInItsPlace) {
    auto window_of = [](const std::string& gauge) {
        return parse_panel_config(
            "[Window00]\nsize_mm=140,120\ngauge00=Tarvane!" + gauge + ", 20, 20, 100, 80\n",
            "panel.cfg");
    };
    const std::pair<std::string, std::string> cases[] = {
        {"Airspeed", "Landing_Lights_Switch"}, {"Landing_Lights_Switch", "Airspeed"}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before + " then " + after);
        PanelConfig config = window_of(before);
        LoadedWindow loaded = load_window(host_, config, config.windows[0], discarded_warnings());
        host_.update();
        draw_window(host_, loaded, false, {});
        host_.kill(*host_.find(before));
        host_.install(after, before, std::nullopt);
        host_.update();
        find_instances(host_, loaded);
        draw_window(host_, loaded, false, {});
        host_.kill(*host_.find(before));
        std::ostringstream events;
        PanelHost fresh{events};
        fresh.attach(library_.binding());
        PanelConfig other = window_of(after);
        GaugePicture expected = *compose_window(fresh, other, other.windows[0],
                                                [](PanelHost& host) {
                                                    host.update();
                                                    return true;
                                                },
                                                false, {}, discarded_warnings());
        EXPECT_EQ(read_picture(loaded.canvas.get()).pixels, expected.pixels);
    }
}

// Copies of one gauge take the first names NAME#N that no live instance
// holds, whatever holds the others.
TEST_F(PanelWindowTest, CopiesOfAGaugeTakeTheFirstFreeNames) {
    host_.install("Airspeed", "Airspeed#2", std::nullopt);
    PanelConfig config = parse_panel_config(
        "[Window00]\nsize_mm=100,100\ngauge00=Tarvane!Airspeed, 0, 0, 10\n"
        "[Window01]\nsize_mm=100,100\ngauge00=Tarvane!Airspeed, 0, 0, 10\n"
        "gauge01=Tarvane!Airspeed, 10, 0, 10\n",
        "panel.cfg");
    LoadedWindow loaded = load_window(host_, config, config.windows[1], discarded_warnings());
    std::vector<std::string> installed;
    for (const auto& instance : host_.instances()) installed.push_back(instance->name());
    EXPECT_EQ(installed, (std::vector<std::string>{"Airspeed#2", "Airspeed", "Airspeed#3",
                                                   "Airspeed#4"}));
    EXPECT_EQ(loaded.placed[1].name, "Airspeed#4");
}

// The whole panel loaded on one host, as the live panel shows it: every
// gauge installed once, in file order, each window's own placed in it, and
// a popup's frame the window composed on its own.
TEST_F(PanelWindowTest, APanelLoadedWholePlacesEachWindowsGaugesOnOneHost) {
    std::ostringstream text;
    text << "[Window00]\nfile=panel.bmp\nsize_mm=" << width() << "," << height()
         << "\ngauge00=Tarvane!Airspeed, 20, 10, " << gauge_.width
         << "\ngauge01=Tarvane!Landing_Lights_Switch, 30, 30, 20\n"
         << "[Window01]\nbackground_color=10,20,30\nsize_mm=200,150\n"
         << "gauge00=Tarvane!Airspeed, 5, 5, 100\ngauge01=Cessna!Clock, 120, 5, 40, 40\n";
    std::string path = (directory_ / "panel.cfg").string();
    PanelConfig config = parse_panel_config(text.str(), path);
    std::ostringstream warnings;
    std::vector<LoadedWindow> panel = load_panel(host_, config, warnings);
    ASSERT_EQ(panel.size(), 2u);
    std::vector<std::string> installed;
    for (const auto& instance : host_.instances()) installed.push_back(instance->name());
    EXPECT_EQ(installed,
              (std::vector<std::string>{"Airspeed", "Landing_Lights_Switch", "Airspeed#2"}));
    ASSERT_EQ(panel[0].placed.size(), 2u);
    ASSERT_EQ(panel[1].placed.size(), 1u);
    EXPECT_EQ(panel[1].placed[0].name, "Airspeed#2");
    EXPECT_EQ(panel[1].size, (PanelSize{200, 150}));
    EXPECT_EQ(warnings.str(), "gaugehost: " + path +
                                  ":10: gauge01=Cessna!Clock: not this module's gauge; "
                                  "outlined in magenta\n");
    host_.tokens().set_double(61, 300);
    host_.update();
    draw_window(host_, panel[1], false, {});
    std::ostringstream events;
    PanelHost fresh{events};
    fresh.attach(library_.binding());
    auto scenario = [](PanelHost& host) {
        host.tokens().set_double(61, 300);
        host.update();
        return true;
    };
    GaugePicture expected = *compose_window(fresh, config, config.windows[1], scenario, false,
                                            {}, discarded_warnings());
    EXPECT_EQ(read_picture(panel[1].canvas.get()).pixels, expected.pixels);
}


// Boxes that overlap, one through another, become the box around them; one
// grown so may then overlap a box it did not before. Boxes that only touch
// stay apart.
TEST(UniteOverlapping, LeavesNoTwoBoxesOverlapping) {
    using Boxes = std::vector<PixBox>;
    struct Case {
        const char* what;
        Boxes boxes, united;
    };
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 0, 10, 10}, {20, 0, 10, 10}}},
        {"touching", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 10, 10}, {10, 0, 10, 10}}},
        {"one inside another", {{0, 0, 30, 30}, {5, 5, 5, 5}}, {{0, 0, 30, 30}}},
        {"a chain", {{0, 0, 10, 10}, {25, 0, 10, 10}, {8, 8, 20, 4}}, {{0, 0, 35, 12}}},
        {"grown over one before", {{15, 2, 4, 4}, {0, 0, 10, 10}, {8, 8, 14, 4}},
         {{0, 0, 22, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes boxes = c.boxes;
        unite_overlapping(boxes);
        auto key = [](const PixBox& b) { return std::tuple(b.x, b.y, b.w, b.h); };
        std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> got, want;
        for (const PixBox& b : boxes) got.push_back(key(b));
        for (const PixBox& b : c.united) want.push_back(key(b));
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

}  // namespace
