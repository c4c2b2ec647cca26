// The host's pictures: bitmaps decoded out of the module's resources, the
// gauge's size taken from its root bitmap, and each element kind drawn where
// its value puts it, over a fixture module whose bitmaps are built here.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "host/host_error.h"
#include "host/module_resources.h"
#include "host/render.h"
#include "host/script.h"
#include "host_fake_module.h"
#include "module/native_hooks.h"

namespace {

// --- Fixture bitmaps --------------------------------------------------------

void put_u16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    bytes[at] = uint8_t(value);
    bytes[at + 1] = uint8_t(value >> 8);
}

void put_u32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    put_u16(bytes, at, value & 0xFFFF);
    put_u16(bytes, at + 2, value >> 16);
}

// A bitmap resource as Windows stores one: a 40-byte information header,
// the palette (blue, green, red, 0), then the rows bottom up (top down for
// `top_down`), each padded to 4 bytes. `pixel` gives a palette index for 4
// and 8 bits, a colour 0xRRGGBB for 24.
struct DibLayout {
    int width;
    int height;
    int bits;
    std::vector<uint32_t> palette;  // 0xRRGGBB; its size is the header's colours used
    std::function<uint32_t(int x, int y)> pixel;
    bool top_down = false;
};

// The vector starts zeroed, and the code counts on it: the header fields not written below, among
// them the compression at offset 16, and the row padding stay 0, and 4-bit pixels are combined
// into empty bytes.
std::vector<uint8_t> make_dib(const DibLayout& layout) {
    // Rounds the row up to whole 32-bit words. Five pixels of 4 bits are 20 bits and take 4 bytes;
    // three pixels of 24 bits are 72 bits and take 12.
    size_t row_bytes = (size_t(layout.width) * layout.bits + 31) / 32 * 4;
    size_t pixels_at = 40 + layout.palette.size() * 4;
    std::vector<uint8_t> bytes(pixels_at + row_bytes * layout.height);
    put_u32(bytes, 0, 40);
    put_u32(bytes, 4, uint32_t(layout.width));
    // A negative height, stored in two's complement, marks rows kept top down.
    put_u32(bytes, 8, uint32_t(layout.top_down ? -layout.height : layout.height));
    put_u16(bytes, 12, 1);
    put_u16(bytes, 14, uint32_t(layout.bits));
    put_u32(bytes, 32, uint32_t(layout.palette.size()));
    // Written low byte first, 0xRRGGBB comes out as blue, green, red, 0, the order a palette entry
    // needs.
    for (size_t i = 0; i < layout.palette.size(); ++i) put_u32(bytes, 40 + i * 4, layout.palette[i]);
    for (int y = 0; y < layout.height; ++y) {
        // `y` counts from the top of the picture. In a bottom-up bitmap of 3 rows, picture row 0
        // is therefore stored as row 2.
        int stored = layout.top_down ? y : layout.height - 1 - y;
        uint8_t* row = bytes.data() + pixels_at + size_t(stored) * row_bytes;
        for (int x = 0; x < layout.width; ++x) {
            uint32_t p = layout.pixel(x, y);
            if (layout.bits == 4)
                row[x / 2] |= uint8_t(x % 2 ? p : p << 4);
            else if (layout.bits == 8)
                row[x] = uint8_t(p);
            else
                for (int c = 0; c < 3; ++c) row[x * 3 + c] = uint8_t(p >> (8 * c));
        }
    }
    return bytes;
}

// A 24-bit bitmap whose colours `rgb` gives.
std::vector<uint8_t> rgb_dib(int width, int height, std::function<uint32_t(int x, int y)> rgb) {
    return make_dib({width, height, 24, {}, std::move(rgb)});
}

std::vector<uint8_t> solid_dib(int width, int height, uint32_t rgb) {
    return rgb_dib(width, height, [=](int, int) { return rgb; });
}

// The resource table of a fixture module, as the native library exports it.
class FixtureArt {
public:
    // Keeps the bytes in `blobs_` and a pointer to them in `table_`. A deque does not move its
    // elements when it grows at the end, so earlier entries stay valid.
    void add(uint32_t id, std::vector<uint8_t> bytes) {
        blobs_.push_back(std::move(bytes));
        table_.push_back({"BITMAP", id, blobs_.back().data(), uint32_t(blobs_.back().size())});
    }

    // Call this once, after the last add. It closes the table with an entry whose type is null,
    // and an entry added later would stand behind that end. The result points into this object,
    // which must outlive the host using it, so the tests declare the art before the bench.
    NativeHooks* hooks() {
        table_.push_back({nullptr, 0, nullptr, 0});
        hooks_.resources = table_.data();
        return &hooks_;
    }

private:
    std::deque<std::vector<uint8_t>> blobs_;
    std::vector<NativeResource> table_;
    NativeHooks hooks_{};
};

// --- Fixture gauges ---------------------------------------------------------

constexpr int32_t background_id = 100;
constexpr uint32_t grey = 0x404040;
constexpr uint32_t opaque_grey = 0xFF000000 | grey;

// A gauge named "Fixture" of the given elements, root first, each the only
// child of the one before it.
class FixtureGauge {
public:
    // Overwrites the `children` of every element but the last, and keeps pointers to the caller's
    // elements, which must outlive the gauge. `lists_` gets its full size at the start, so the
    // addresses handed out stay valid. The first list serves as the gauge's root list.
    FixtureGauge(std::vector<ElementHeader*> chain, MouseRect* mouse = nullptr)
        : elements_(std::move(chain)), lists_(elements_.size()) {
        for (size_t i = 0; i < elements_.size(); ++i) lists_[i] = {elements_[i], nullptr};
        for (size_t i = 1; i < elements_.size(); ++i) elements_[i - 1]->children = lists_[i].data();
        header = fake_gauge("Fixture", lists_[0].data(), mouse);
    }
    GaugeHeader header;

private:
    std::vector<ElementHeader*> elements_;
    std::vector<std::array<ElementHeader*, 2>> lists_;
};

// A host attached to a fixture module of one gauge, with the fixture's
// bitmaps (none when `hooks` is null).
struct Bench {
    // The fixture's hooks are put into the binding before the attach, so the host has them from
    // the start. The gauge is held by address and must outlive the bench.
    Bench(FixtureGauge& gauge, NativeHooks* hooks) : module(fake_module(&gauge.header)) {
        ModuleBinding binding = module.binding();
        binding.native_hooks = hooks;
        host.attach(binding);
    }
    // "fixture" is the instance name that the expected error messages quote.
    Instance& install() { return host.install("Fixture", "fixture", std::nullopt); }
    // Draws the state the last update left. A token set after that update does not reach the
    // picture, so tests update before drawing.
    GaugePicture draw(Instance& instance) { return render_instance(instance, host.resources()); }

    std::ostringstream events;
    PanelHost host{events};
    FakeModule<1> module;
};

StaticImage grey_background() {
    return fake_element<StaticImage>(ElementKind::static_image, background_id);
}

// Accepts a colour blended a little at a rotated edge: each channel may be off by 0x30, but the
// pixel must be fully opaque. The grey background can't pass for red, as its red channel is 0xBF
// away.
bool near(uint32_t argb, uint32_t rgb) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((argb >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 0x30) return false;
    return argb >> 24 == 0xFF;
}

std::string hex(uint32_t argb) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", argb);
    return text;
}

// Catches HostError only; any other exception escapes and fails the test. When nothing is thrown
// the text "(no error)" comes back, so a comparison with an expected message fails readably.
std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const HostError& error) {
        return error.what();
    }
    return "(no error)";
}

// --- Decoding ----------------------------------------------------------------

// stb_image reads BMP files: given the file header, it decodes the same
// bytes on its own.
std::vector<uint32_t> stb_decode(const std::vector<uint8_t>& dib, size_t palette_entries) {
    std::vector<uint8_t> file(14);
    file[0] = 'B';
    file[1] = 'M';
    put_u32(file, 2, uint32_t(14 + dib.size()));
    // The pixels start after the 14-byte file header, the 40-byte information header and four
    // bytes for each palette entry.
    put_u32(file, 10, uint32_t(14 + 40 + palette_entries * 4));
    file.insert(file.end(), dib.begin(), dib.end());
    int width = 0, height = 0, channels = 0;
    unsigned char* rgb = stbi_load_from_memory(file.data(), int(file.size()), &width, &height,
                                               &channels, 3);
    // An ASSERT would need a function returning void, so a failed load is only recorded here. The
    // `rgb &&` in the loop below then keeps the null pointer from being read.
    EXPECT_NE(rgb, nullptr) << stbi_failure_reason();
    std::vector<uint32_t> pixels;
    // Packs the pixels as 0xRRGGBB with the top byte 0, the form in which the test compares them
    // with the host's decoded bitmap.
    for (int i = 0; rgb && i < width * height; ++i)
        pixels.push_back(uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 |
                         rgb[3 * i + 2]);
    stbi_image_free(rgb);
    return pixels;
}

TEST(HostBitmaps, DecodeTheThreeDepthsAsAnIndependentReaderDoes) {
    std::vector<uint32_t> sixteen;
    // Each channel climbs at its own pace without carrying into the next, up to 0xE2C5A8 for index
    // 15, so swapped channels would show.
    for (uint32_t i = 0; i < 16; ++i) sixteen.push_back(i * 0x0F0D0B + 0x010203);
    std::vector<uint32_t> three = {0xFF0000, 0x00FF00, 0x0000FF};
    auto index = [](int modulus) {
        return [=](int x, int y) { return uint32_t(x + 3 * y) % modulus; };
    };
    // Differs by column and by row: pixel (2, 1) is 0x356697. Mirrored or upside-down rows would
    // not match.
    auto shades = [](int x, int y) { return uint32_t(0x102030 * (x + 1) + 0x050607 * y); };
    struct {
        const char* name;
        DibLayout layout;
    } cases[] = {
        // Odd widths: rows padded to 4 bytes, a 4-bit row ending mid-byte.
        {"4-bit", {5, 3, 4, sixteen, index(16)}},
        {"8-bit, short palette", {3, 4, 8, three, index(3)}},
        {"8-bit, top down", {3, 2, 8, three, index(3), true}},
        {"24-bit", {3, 2, 24, {}, shades}},
    };
    for (const auto& c : cases) {
        // Both decoders get the same bytes, so a mistake in how the fixture fills a pixel can't
        // pass for a decoding error; the size is checked against the layout itself.
        std::vector<uint8_t> dib = make_dib(c.layout);
        Bitmap bitmap = decode_dib(dib, 1);
        EXPECT_EQ(bitmap.width, c.layout.width) << c.name;
        EXPECT_EQ(bitmap.height, c.layout.height) << c.name;
        EXPECT_EQ(bitmap.pixels, stb_decode(dib, c.layout.palette.size())) << c.name;
    }
}

TEST(HostBitmaps, ABitmapTheHostCannotReadIsAnErrorNamingIt) {
    // Takes 56 bytes: 40 of header, 8 of palette and two rows padded to 4. Dropping one byte
    // therefore gives "need 56", and byte 48 is the first pixel of the first stored row.
    std::vector<uint8_t> good = make_dib({2, 2, 8, {0, 0xFFFFFF}, [](int, int) { return 1u; }});
    struct {
        std::function<void(std::vector<uint8_t>&)> spoil;
        const char* says;
    } cases[] = {
        {[](auto& b) { put_u32(b, 16, 1); }, "is compressed (compression 1)"},
        {[](auto& b) { put_u16(b, 14, 16); }, "has 16 bits a pixel"},
        {[](auto& b) { put_u32(b, 0, 12); }, "has an information header of 12 bytes"},
        {[](auto& b) { put_u32(b, 4, 0); }, "claims a size of 0 x 2 pixels"},
        {[](auto& b) { b.pop_back(); }, "need 56"},
        {[](auto& b) { b.resize(20); }, "shorter than a bitmap information header"},
        {[](auto& b) { b[48] = 2; }, "colour index 2 beyond its palette of 2"},
    };
    for (const auto& c : cases) {
        // Each case spoils a fresh copy in one place, so the message can only come from that
        // change.
        std::vector<uint8_t> dib = good;
        c.spoil(dib);
        std::string error = error_of([&] { decode_dib(dib, 77); });
        EXPECT_TRUE(error.starts_with("bitmap 77 ")) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// --- The gauge's size ----------------------------------------------------------

std::vector<PixPoint> clicks;

int32_t GAUGE_CALL record_click(ClickRecord* click, uint32_t) {
    clicks.push_back(click->point);
    return 0;
}

// The whole gauge's region has a tooltip; a child box reaches past the
// gauge's right and bottom edges (40 x 30). Inside the gauge both answer;
// beyond it only a gauge of unknown size (its root bitmap missing) does.
TEST(HostGaugeSize, ThePointsBeyondTheRootBitmapAreOffTheGauge) {
    struct {
        int32_t root_bitmap;
        PixPoint point;
        bool clicked;
        bool tooltip;
    } cases[] = {
        {background_id, {35, 15}, true, true},
        {background_id, {45, 15}, false, false},
        {background_id, {35, 35}, false, false},
        {999, {45, 15}, true, true},
    };
    for (const auto& c : cases) {
        StaticImage root = fake_element<StaticImage>(ElementKind::static_image, c.root_bitmap);
        // The parent's empty rectangle stands for the whole gauge, which is why its tooltip
        // answers at points far from (0, 0).
        MouseRect areas[] = {parent_area({0, 0, 0, 0}), tooltip_entry("whole gauge"),
                             child_area({30, 10, 20, 30}, mouse_left, record_click), end_parent(),
                             end_of_list()};
        FixtureGauge gauge({&root.header}, areas);
        FixtureArt art;
        art.add(background_id, solid_dib(40, 30, grey));
        Bench bench(gauge, art.hooks());
        // A root bitmap that is merely missing must not stop the install; the 999 case depends on
        // this. One that is present but can't be decoded does stop it, as the next test shows.
        Instance& instance = bench.install();
        clicks.clear();
        bench.host.click(instance, c.point, ClickKind::left);
        std::string at = "root " + std::to_string(c.root_bitmap) + " at (" +
                         std::to_string(c.point.x) + ", " + std::to_string(c.point.y) + ")";
        EXPECT_EQ(!clicks.empty(), c.clicked) << at;
        Tooltip tooltip = bench.host.tooltip(instance, c.point);
        EXPECT_EQ(tooltip.form == Tooltip::Form::text, c.tooltip) << at;
    }
}

TEST(HostGaugeSize, AnUndecodableRootBitmapStopsTheInstall) {
    StaticImage root = grey_background();
    FixtureGauge gauge({&root.header});
    FixtureArt art;
    std::vector<uint8_t> compressed = solid_dib(4, 4, grey);
    put_u32(compressed, 16, 1);
    art.add(background_id, compressed);
    Bench bench(gauge, art.hooks());
    // The bench is built outside `error_of`, so the error has to come from the install and not
    // from attaching the module.
    EXPECT_EQ(error_of([&] { bench.install(); }),
              "bitmap 100 is compressed (compression 1); the host reads uncompressed bitmaps");
}

// --- Drawing ---------------------------------------------------------------------

constexpr uint32_t red = 0xFF0000;

// A needle 18 pixels long pointing right from its pivot, on a table that
// turns it up for 0, right for 90 and down for 180. Its tip passes the
// table point of its value and nowhere near the others.
TEST(HostRender, ANeedlePointsAtTheTablePointOfItsValue) {
    StaticImage background = grey_background();
    Needle needle = fake_element<Needle>(ElementKind::needle, 200, {20, 20});
    // The pivot within the 18 x 3 picture: its left end, in the middle row. That pixel is put at
    // the needle's position (20, 20).
    needle.header.offset = {0, 1};
    needle.var.id = 5;
    // All three points lie 15 pixels from the pivot, within reach of the 18-pixel needle.
    Nonlinearity table[] = {{{20, 5}, 0, 0}, {{35, 20}, 90, 0}, {{20, 35}, 180, 0}};
    needle.table = table;
    needle.table_size = 3;
    FixtureGauge gauge({&background.header, &needle.header});
    FixtureArt art;
    art.add(background_id, solid_dib(40, 40, grey));
    art.add(200, solid_dib(18, 3, red));
    Bench bench(gauge, art.hooks());
    Instance& instance = bench.install();
    struct {
        double value;
        PixPoint lit;
        PixPoint dark;
    } cases[] = {
        {0, {20, 5}, {35, 20}},
        {90, {35, 20}, {20, 5}},
        {180, {20, 35}, {35, 20}},
        {45, {27, 13}, {27, 27}},  // halfway: clockwise from up, so up and to the right
    };
    // One instance serves every case, so a needle left over from the case before would light a
    // dark point. The lit points allow for blended edges; the dark ones must be exactly the
    // background.
    for (const auto& c : cases) {
        bench.host.tokens().set_double(5, c.value);
        bench.host.update();
        GaugePicture picture = bench.draw(instance);
        EXPECT_TRUE(near(picture.at(c.lit.x, c.lit.y), red))
            << "value " << c.value << ": " << hex(picture.at(c.lit.x, c.lit.y));
        EXPECT_EQ(picture.at(c.dark.x, c.dark.y), opaque_grey) << "value " << c.value;
    }
}

TEST(HostRender, AnIconDrawsTheFrameOfItsValueOrNothing) {
    constexpr uint32_t frame_colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
    StaticImage background = grey_background();
    Icon icon = fake_element<Icon>(ElementKind::icon, 300, {10, 10});
    icon.frames = 3;
    icon.var.id = 7;
    FixtureGauge gauge({&background.header, &icon.header});
    FixtureArt art;
    art.add(background_id, solid_dib(40, 40, grey));
    // Frame k is the bitmap numbered k above the element's own: 300, 301 and 302.
    for (uint32_t k = 0; k < 3; ++k) art.add(300 + k, solid_dib(4, 4, frame_colours[k]));
    Bench bench(gauge, art.hooks());
    Instance& instance = bench.install();
    struct {
        double value;
        int frame;  // -1: nothing drawn
    } cases[] = {
        {-1, -1}, {0, 0}, {0.9, 0}, {1.5, 1}, {2, 2}, {3, -1},
        {NAN, -1}, {INFINITY, -1}, {-INFINITY, -1},
    };
    for (const auto& c : cases) {
        bench.host.tokens().set_double(7, c.value);
        bench.host.update();
        uint32_t expected = c.frame < 0 ? opaque_grey : 0xFF000000 | frame_colours[c.frame];
        EXPECT_EQ(bench.draw(instance).at(11, 11), expected) << "value " << c.value;
        // The drawn flag set by the update and the picture must agree.
        EXPECT_EQ(instance.elements()[1].drawn, c.frame >= 0) << "value " << c.value;
    }
}

// A strip of four cells of 10 rows seen through a window of 10 rows whose
// top row is pure black: the strip never shows there.
TEST(HostRender, AMovingImageShowsTheCellOfItsValueThroughItsWindow) {
    constexpr uint32_t cell_colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    StaticImage background = grey_background();
    MovingImage moving = fake_element<MovingImage>(ElementKind::moving_image, 400, {10, 10});
    moving.y_var.id = 8;
    FixtureGauge gauge({&background.header, &moving.header});
    FixtureArt art;
    art.add(background_id, solid_dib(40, 40, grey));
    art.add(400, rgb_dib(4, 40, [&](int, int y) { return cell_colours[y / 10]; }));
    // The window is the bitmap numbered one above the strip. Its black row hides the strip, so the
    // background shows at y 10.
    art.add(401, rgb_dib(4, 10, [](int, int y) { return y == 0 ? 0x000000u : 0xFFFFFFu; }));
    Bench bench(gauge, art.hooks());
    Instance& instance = bench.install();
    struct {
        double min, max, value;
        int cell;
    } cases[] = {
        {0, 3, 0, 0}, {0, 3, 1, 1}, {0, 3, 3, 3},
        {0, 3, 7, 3}, {0, 3, -2, 0},     // held to the strip's ends
        {3, 0, 1, 2},                    // a scale running down
        {5, 5, 7, 0}, {0, 3, NAN, 0},    // no scale, no value: the strip's start
    };
    for (const auto& c : cases) {
        // The scale is changed in the instance's own copy. The install has already copied the
        // declaration, so a change to `moving` would come too late.
        MovingImage& copy = *element_as<MovingImage>(instance.elements()[1].element);
        copy.min_y = c.min;
        copy.max_y = c.max;
        bench.host.tokens().set_double(8, c.value);
        bench.host.update();
        GaugePicture picture = bench.draw(instance);
        // Row 15 is the middle of the window, well away from a cell's edge, so a rounding
        // difference of a row can't change the colour. Row 20 is the first one below the window.
        EXPECT_EQ(picture.at(11, 15), 0xFF000000 | cell_colours[c.cell]) << "value " << c.value;
        EXPECT_EQ(picture.at(11, 10), opaque_grey) << "value " << c.value;
        EXPECT_EQ(picture.at(11, 20), opaque_grey) << "value " << c.value;
    }
}

// A yellow marker 7 pixels right of the sprite's centre pixel; the
// picture's black is transparent (flag 0x1). The mask, 22 x 38, has its
// top-left corner at the position (18, 2); the texture centre (20, 20) is
// where the sprite's centre goes.
TEST(HostRender, ASpriteTurnsAnticlockwiseAboutItsTextureCentreWithinItsMask) {
    constexpr uint32_t yellow = 0xFFFF00;
    StaticImage background = grey_background();
    Sprite sprite = fake_element<Sprite>(ElementKind::sprite, 500, {18, 2});
    sprite.header.offset = {20, 20};
    sprite.header.flags = draw_transparent;
    sprite.x_var.id = 11;
    sprite.y_var.id = 12;
    sprite.rotation_var.id = 13;
    sprite.x_scale = 2;
    sprite.y_scale = 3;
    sprite.rotation_scale = 2;
    FixtureGauge gauge({&background.header, &sprite.header});
    FixtureArt art;
    art.add(background_id, solid_dib(40, 40, grey));
    // The centre pixel is (10, 10) and the marker's middle is (17, 10). With the centre placed at
    // (20, 20) and no rotation, the marker shows around (27, 20).
    art.add(500, rgb_dib(21, 21, [&](int x, int y) {
                return x >= 16 && x <= 18 && y >= 9 && y <= 11 ? yellow : 0x000000u;
            }));
    art.add(501, solid_dib(22, 38, 0xFFFFFF));
    Bench bench(gauge, art.hooks());
    Instance& instance = bench.install();
    struct {
        double x, y, rotation;
        // Empty when the marker is expected to fall outside the mask and only the dark point is
        // checked.
        std::optional<PixPoint> lit;
        PixPoint dark;
    } cases[] = {
        {0, 0, 0, PixPoint{27, 20}, {20, 27}},
        {0, 0, 45, PixPoint{20, 13}, {20, 27}},  // 90 degrees anticlockwise: up, not down
        {0, 0, 90, std::nullopt, {13, 20}},      // turned left, out of the mask
        {3, 0, 0, PixPoint{33, 20}, {27, 20}},
        {0, -2, 0, PixPoint{27, 14}, {27, 20}},
    };
    for (const auto& c : cases) {
        bench.host.tokens().set_double(11, c.x);
        bench.host.tokens().set_double(12, c.y);
        bench.host.tokens().set_double(13, c.rotation);
        bench.host.update();
        GaugePicture picture = bench.draw(instance);
        std::string at = "x " + std::to_string(c.x) + " y " + std::to_string(c.y) + " rotation " +
                         std::to_string(c.rotation);
        if (c.lit) {
            EXPECT_TRUE(near(picture.at(c.lit->x, c.lit->y), yellow))
                << at << ": " << hex(picture.at(c.lit->x, c.lit->y));
        }
        EXPECT_EQ(picture.at(c.dark.x, c.dark.y), opaque_grey) << at;
    }
}

// A 4 x 4 image, pure black in its first pixel, nearly black in its second.
TEST(HostRender, PureBlackIsTransparentOnlyUnderFlag1) {
    for (uint32_t flags : {0u, uint32_t(draw_transparent)}) {
        StaticImage background = grey_background();
        StaticImage image = fake_element<StaticImage>(ElementKind::static_image, 600, {10, 10});
        image.header.flags = flags;
        FixtureGauge gauge({&background.header, &image.header});
        FixtureArt art;
        art.add(background_id, solid_dib(40, 40, grey));
        art.add(600, rgb_dib(4, 4, [](int x, int y) {
                    return y == 0 && x == 0 ? 0x000000u : y == 0 && x == 1 ? 0x010101u : 0xFFFFFFu;
                }));
        Bench bench(gauge, art.hooks());
        Instance& instance = bench.install();
        bench.host.update();
        GaugePicture picture = bench.draw(instance);
        // Without the flag black is painted as opaque black. The neighbour 0x010101 must be
        // painted in both runs, so the match has to be exact.
        EXPECT_EQ(picture.at(10, 10), flags ? opaque_grey : 0xFF000000) << "flags " << flags;
        EXPECT_EQ(picture.at(11, 10), 0xFF010101) << "flags " << flags;
        EXPECT_EQ(picture.at(12, 12), 0xFFFFFFFF) << "flags " << flags;
    }
}

// Nothing lies below the root, so its black pixels must keep alpha 0 and not be filled with some
// default colour.
TEST(HostRender, TheRootUnderFlag1LeavesThePictureTransparent) {
    StaticImage background = grey_background();
    background.header.flags = draw_transparent;
    FixtureGauge gauge({&background.header});
    FixtureArt art;
    art.add(background_id, rgb_dib(4, 4, [](int x, int) { return x < 2 ? 0x000000u : grey; }));
    Bench bench(gauge, art.hooks());
    Instance& instance = bench.install();
    bench.host.update();
    GaugePicture picture = bench.draw(instance);
    EXPECT_EQ(picture.at(0, 0) >> 24, 0u);
    EXPECT_EQ(picture.at(3, 0), opaque_grey);
}

TEST(HostRender, HiddenAndNotDrawnOnFailureLeaveTheBackground) {
    constexpr uint32_t magenta = 0xFF00FF;
    // The last two rows differ only in the action: being failed does not hide an element by
    // itself. The first row shows that a no_draw record does nothing until its failure is set.
    struct {
        uint32_t flags;
        uint32_t action;
        bool failed;
        bool shows;
    } cases[] = {
        {0, fail_action_no_draw, false, true},
        {draw_hidden, fail_action_no_draw, false, false},
        {0, fail_action_no_draw, true, false},
        {0, fail_action_none, true, true},
    };
    for (const auto& c : cases) {
        StaticImage background = grey_background();
        StaticImage image = fake_element<StaticImage>(ElementKind::static_image, 700, {10, 10});
        image.header.flags = c.flags;
        FailureRecord failures[] = {{fail_airspeed, c.action, nullptr}, {0, 0, nullptr}};
        image.header.failures = failures;
        FixtureGauge gauge({&background.header, &image.header});
        FixtureArt art;
        art.add(background_id, solid_dib(40, 40, grey));
        art.add(700, solid_dib(4, 4, magenta));
        Bench bench(gauge, art.hooks());
        Instance& instance = bench.install();
        // Set before the update, because that is where the host decides whether the element is
        // drawn.
        if (c.failed) bench.host.fail(fail_airspeed);
        bench.host.update();
        EXPECT_EQ(bench.draw(instance).at(11, 11), c.shows ? 0xFF000000 | magenta : opaque_grey)
            << "flags " << c.flags << " action " << c.action << " failed " << c.failed;
    }
}

// A slider two pixels a unit to the right: 2.5 before the failure, 4.5
// after it.
TEST(HostRender, FailedElementsDrawByTheValueTheHostKeeps) {
    // The slider starts at x 10 and its picture is a single pixel. With no action it follows the
    // new value, 10 + 4.5 * 2 = 19; frozen it stays at 10 + 2.5 * 2 = 15; zeroed it returns to 10.
    struct {
        uint32_t action;
        int32_t x;
    } cases[] = {{fail_action_none, 19}, {fail_action_freeze, 15}, {fail_action_zero, 10}};
    for (const auto& c : cases) {
        StaticImage background = grey_background();
        Slider slider = fake_element<Slider>(ElementKind::slider, 800, {10, 10});
        slider.x_var.id = 9;
        slider.x_scale = 2;
        FailureRecord failures[] = {{fail_engine, c.action, nullptr}, {0, 0, nullptr}};
        slider.header.failures = failures;
        FixtureGauge gauge({&background.header, &slider.header});
        FixtureArt art;
        art.add(background_id, solid_dib(40, 40, grey));
        art.add(800, solid_dib(1, 1, red));
        Bench bench(gauge, art.hooks());
        Instance& instance = bench.install();
        bench.host.tokens().set_double(9, 2.5);
        // This update has to run before the failure, so that freeze has the value 2.5 to hold.
        bench.host.update();
        bench.host.fail(fail_engine);
        bench.host.tokens().set_double(9, 4.5);
        bench.host.update();
        GaugePicture picture = bench.draw(instance);
        EXPECT_EQ(picture.at(c.x, 10), 0xFF000000 | red) << "action " << c.action;
        for (int32_t x : {10, 15, 19}) {
            if (x == c.x) continue;
            EXPECT_EQ(picture.at(x, 10), opaque_grey) << "action " << c.action << " x " << x;
        }
    }
}

// The host must have allocated `text` with room for three bytes; both tests using this set
// max_chars to 4. The returned 0 plays no part in what they check.
double GAUGE_CALL write_hh(StringElement* string) {
    std::strcpy(string->text, "HH");
    return 0;
}

// "HH" in red (0x0000FF as the element gives colours, 0xBBGGRR) on blue, in
// a box of 48 x 24 at (4, 8) with characters 14 pixels high, centred both
// ways (format 0x25).
TEST(HostRender, AStringIsDrawnInItsColoursCentredInItsBox) {
    StaticImage background = grey_background();
    StringElement string = fake_element<StringElement>(ElementKind::string, -1, {4, 8});
    string.box = {48, 24};
    string.char_height = 14;
    // The element keeps red in the low byte, while the picture is 0xAARRGGBB. Red letters are
    // therefore looked for as 0xFFFF0000 and the blue ground as 0xFF0000FF.
    string.foreground = 0x0000FF;
    string.background = 0xFF0000;
    std::strcpy(string.font, "Arial");
    string.weight = 700;
    string.format = 0x25;
    string.max_chars = 4;
    string.value_fn = write_hh;
    FixtureGauge gauge({&background.header, &string.header});
    FixtureArt art;
    art.add(background_id, solid_dib(60, 40, grey));
    Bench bench(gauge, art.hooks());
    Instance& instance = bench.install();
    bench.host.update();
    GaugePicture picture = bench.draw(instance);

    // The limits start inside out, so the first red pixel sets all four. If none is found `right`
    // stays -1, which the assertion after the loop catches before the limits are used.
    int left = 60, right = -1, top = 40, bottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            bool in_box = x >= 4 && x < 52 && y >= 8 && y < 32;
            uint32_t pixel = picture.at(x, y);
            if (!in_box) {
                // Outside the box the background must be untouched. Inside it, only pixels of the
                // full foreground colour count as lettering; blended edges are passed over.
                EXPECT_EQ(pixel, opaque_grey) << "outside the box at " << x << ", " << y;
            } else if (pixel == 0xFFFF0000) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    EXPECT_EQ(picture.at(4, 8), 0xFF0000FF);
    EXPECT_EQ(picture.at(51, 31), 0xFF0000FF);
    ASSERT_GE(right, 0) << "no pixel in the foreground colour";
    // The box covers x 4 to 51 and y 8 to 31, so its middle is (27.5, 19.5). The margin of 1.5
    // leaves room for the shape of the letters and for rounding.
    EXPECT_NEAR((left + right) / 2.0, 4 + 23.5, 1.5);
    EXPECT_NEAR((top + bottom) / 2.0, 8 + 11.5, 1.5);
    EXPECT_GT(right - left, 12);  // both letters, not one
    EXPECT_LT(bottom - top, 14);  // capitals within the 14-pixel cell
}

// The box's corner must show the gauge's grey, while the letters are still painted. Character
// height and weight are not set here, so the test asks only for some fully white pixel in the box
// and not for where it lies.
TEST(HostRender, AStringOnBlackUnderFlag1ShowsWhatLiesBelow) {
    StaticImage background = grey_background();
    StringElement string = fake_element<StringElement>(ElementKind::string, -1, {4, 8});
    string.header.flags = draw_transparent;
    string.box = {32, 24};
    string.foreground = 0xFFFFFF;
    std::strcpy(string.font, "Arial");
    string.format = 0x25;
    string.max_chars = 4;
    string.value_fn = write_hh;
    FixtureGauge gauge({&background.header, &string.header});
    FixtureArt art;
    art.add(background_id, solid_dib(40, 40, grey));
    Bench bench(gauge, art.hooks());
    Instance& instance = bench.install();
    bench.host.update();
    GaugePicture picture = bench.draw(instance);
    EXPECT_EQ(picture.at(4, 8), opaque_grey);
    bool white = false;
    for (int y = 8; y < 32; ++y)
        for (int x = 4; x < 36; ++x) white = white || picture.at(x, y) == 0xFFFFFFFF;
    EXPECT_TRUE(white);
}

// --- Errors and files -----------------------------------------------------------------

std::string render_error(Bench& bench, Instance& instance) {
    return error_of([&] { bench.draw(instance); });
}

TEST(HostRender, ADrawnElementWithoutItsBitmapIsAnErrorNamingBoth) {
    StaticImage background = grey_background();
    Icon icon = fake_element<Icon>(ElementKind::icon, 300, {10, 10});
    icon.frames = 2;
    icon.var.id = 7;
    FixtureGauge gauge({&background.header, &icon.header});
    FixtureArt art;
    art.add(background_id, solid_dib(40, 40, grey));
    // Frame 1, bitmap 301, is left out on purpose. Token 7 is not set at first, so the icon shows
    // frame 0 and draws without trouble. The gap becomes an error only when the value asks for
    // that frame.
    art.add(300, solid_dib(4, 4, red));
    Bench bench(gauge, art.hooks());
    Instance& instance = bench.install();
    bench.host.update();
    EXPECT_NO_THROW(bench.draw(instance));
    bench.host.tokens().set_double(7, 1);
    bench.host.update();
    EXPECT_EQ(render_error(bench, instance),
              "element 2 of 'fixture' (icon) draws frame 1, bitmap 301, but the module holds no "
              "bitmap 301");
}

TEST(HostRender, AModuleWithoutHooksGivesNoPicture) {
    StaticImage background = grey_background();
    FixtureGauge gauge({&background.header});
    // Without hooks the gauge still installs and updates; only drawing fails, because the
    // picture's size would come from the root bitmap.
    Bench bench(gauge, nullptr);
    Instance& instance = bench.install();
    bench.host.update();
    EXPECT_EQ(render_error(bench, instance),
              "cannot draw 'fixture', whose size is unknown: the module holds no bitmap 100 (it "
              "exports no TarvaneNativeHooks, through which the native library shows its "
              "resources), the root's bitmap");
}

class HostPicture : public testing::Test {
protected:
    HostPicture() {
        // The flag set below makes the black corner transparent, so the file must carry alpha.
        // Elsewhere the factor is at most 4, which gives 0x4080C0 with no carry between channels.
        art.add(background_id, rgb_dib(3, 2, [](int x, int y) {
                    return x == 0 && y == 0 ? 0x000000u : 0x102030u * uint32_t(x + 2 * y);
                }));
        background.header.flags = draw_transparent;
    }
    // Runs after failed tests too. A file that was never written makes the removal fail, and that
    // result is ignored.
    ~HostPicture() override { std::remove(path.c_str()); }

    StaticImage background = grey_background();
    FixtureGauge gauge{{&background.header}};
    FixtureArt art;
    // One file a test and a process: ctest runs the tests side by side, and
    // other build trees' runs share the temporary folder.
    std::string path = testing::TempDir() + "host_render_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(getpid()) + ".png";
};

// The PNG file holds the picture as drawn, its transparent pixel included.
TEST_F(HostPicture, APngFileHoldsThePictureAsDrawn) {
    Bench bench(gauge, art.hooks());
    Instance& instance = bench.install();
    bench.host.update();
    GaugePicture picture = bench.draw(instance);
    write_png(picture, path);
    int width = 0, height = 0, channels = 0;
    unsigned char* rgba = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(rgba, nullptr) << stbi_failure_reason();
    ASSERT_EQ(width, 3);
    ASSERT_EQ(height, 2);
    for (int i = 0; i < width * height; ++i) {
        // stb_image hands out red, green, blue, alpha; they are repacked as 0xAARRGGBB to match
        // the picture.
        uint32_t argb = uint32_t(rgba[4 * i + 3]) << 24 | uint32_t(rgba[4 * i]) << 16 |
                        uint32_t(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2];
        EXPECT_EQ(argb, picture.pixels[size_t(i)]) << "pixel " << i;
    }
    // The transparent pixel is 0 throughout: its colour channels are cleared as well as its alpha.
    EXPECT_EQ(picture.at(0, 0), 0u);
    EXPECT_EQ(picture.at(2, 1), 0xFF000000 | 0x102030u * 4);
    stbi_image_free(rgba);
}

TEST_F(HostPicture, TheRenderCommandWritesThePictureOrStopsTheScript) {
    Bench bench(gauge, art.hooks());
    // Clears away a file an earlier run may have left, so that finding it afterwards proves this
    // script wrote it.
    std::remove(path.c_str());
    std::istringstream script("install Fixture as f\nupdate\nrender f " + path +
                              "\nrender nobody " + path + "\n");
    std::ostringstream out, errors;
    // The script stops at its fourth line with status 2 and names that line. The picture written
    // by the third line stays on disk.
    EXPECT_EQ(run_script(bench.host, script, "t.gsc", out, errors), 2);
    EXPECT_EQ(errors.str(), "gaugehost: t.gsc:4: no live instance named 'nobody'\n");
    EXPECT_TRUE(std::ifstream(path).good());

    // Runs on the same host, so it installs under a new name and does not depend on whether `f` is
    // still live.
    std::istringstream unwritable("install Fixture as g\nrender g /no/such/directory/g.png\n");
    // Empties the stream; otherwise the first script's message would still be in the text compared
    // below.
    errors.str("");
    EXPECT_EQ(run_script(bench.host, unwritable, "t.gsc", out, errors), 2);
    EXPECT_EQ(errors.str(),
              "gaugehost: t.gsc:2: cannot write picture '/no/such/directory/g.png': No such file "
              "or directory\n");
}

}  // namespace
