// The bitmaps and sounds the native library carries, as the simulator and
// the gauges rely on them: exactly the expected ids, each bitmap of its size
// and depth with black kept for transparency, each sound in its format and
// chunk layout. And the generator's rules that make them so: which painted
// pixels turn transparent, quantization that keeps black for those alone,
// and the bitmap files' layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "module/native_resources.h"
#include "resources/dib.h"
#include "resources/quantize.h"
#include "resources/raster.h"
#include "tests/resource_checks.h"

namespace {

using Key = std::pair<std::string, uint32_t>;  // type, id

std::map<Key, const NativeResource*> resources_by_key() {
    std::map<Key, const NativeResource*> found;
    for (const NativeResource* r = native_resources; r->type; ++r)
        found.emplace(Key{r->type, r->id}, r);
    return found;
}

bool expected_resource(const std::string& type, uint32_t id) {
    for (const expected::Bitmap& bitmap : expected::bitmaps)
        if (type == "BITMAP" && bitmap.id == id)
            return true;
    for (const expected::Sound& sound : expected::sounds)
        if (type == "WAVE" && sound.id == id)
            return true;
    return false;
}

TEST(Resources, TableHoldsOnlyExpectedResourcesEachOnce) {
    std::map<Key, int> seen;
    for (const NativeResource* r = native_resources; r->type; ++r) {
        EXPECT_TRUE(expected_resource(r->type, r->id)) << r->type << " " << r->id << " is unexpected";
        int times = ++seen[Key{r->type, r->id}];
        EXPECT_EQ(times, 1) << r->type << " " << r->id << " appears twice";
    }
}

TEST(Resources, EveryBitmapIsPresent) {
    auto found = resources_by_key();
    std::string missing;
    for (const expected::Bitmap& bitmap : expected::bitmaps)
        if (!found.count({"BITMAP", bitmap.id}))
            missing += " " + std::to_string(bitmap.id);
    EXPECT_EQ(missing, "") << "bitmaps missing";
}

TEST(Resources, BitmapsHaveTheirSizeDepthAndTransparentBlack) {
    auto found = resources_by_key();
    for (const expected::Bitmap& bitmap : expected::bitmaps) {
        auto r = found.find({"BITMAP", bitmap.id});
        if (r != found.end()) {
            EXPECT_EQ(expected::check_bitmap(bitmap, r->second->data, r->second->size), "")
                << "bitmap " << bitmap.id;
        }
    }
}

TEST(Resources, SoundsHaveTheirFormatAndChunkLayout) {
    auto found = resources_by_key();
    for (const expected::Sound& sound : expected::sounds) {
        auto r = found.find({"WAVE", sound.id});
        ASSERT_NE(r, found.end()) << "sound " << sound.id << " missing";
        EXPECT_EQ(expected::check_sound(sound, r->second->data, r->second->size), "")
            << "sound " << sound.id;
    }
}

struct PixelCase {
    uint32_t argb;  // premultiplied
    Rgb carried;
};

TEST(Generator, PixelsBelowHalfAlphaTurnTransparentOthersKeepTheirColourAboveBlack) {
    const PixelCase cases[] = {
        {0x00000000, {0, 0, 0}},        // untouched
        {0x7F7F7F7F, {0, 0, 0}},        // white, alpha just below one half
        {0x80808080, {255, 255, 255}},  // white, alpha one half: un-premultiplied
        {0x80400020, {128, 0, 64}},
        {0xFF123456, {0x12, 0x34, 0x56}},
        {0xFF000000, {8, 8, 8}},        // painted black is lifted
        {0xFF070007, {8, 8, 8}},
        {0xFF000800, {0, 8, 0}},        // already clear of black
    };
    for (const PixelCase& c : cases) {
        Rgb carried = carried_pixel(c.argb);
        EXPECT_TRUE(carried == c.carried) << std::hex << c.argb << " gives " << int(carried.r) << ","
                                          << int(carried.g) << "," << int(carried.b);
    }
}

// A colour sweep with transparent holes, above a few rows of near-black
// painted pixels of three hues: reduced to few colours, those merge into an
// average darker than any of them, which must still be a painted colour.
Raster busy_raster() {
    Raster raster{64, 64, {}};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgb dark[] = {{8, 0, 0}, {0, 8, 0}, {0, 0, 8}};
            Rgb sweep = {uint8_t(x * 4), uint8_t(y * 4), uint8_t(255 - x * 4)};
            bool hole = (x / 8 + y / 8) % 3 == 0;
            raster.pixels.push_back(y >= 60 ? dark[x % 3] : hole ? transparent_black : sweep);
        }
    return raster;
}

void expect_black_for_transparent_only(const Raster& raster, const IndexedImage& image,
                                       size_t colours) {
    ASSERT_LE(image.palette.size(), colours);
    EXPECT_TRUE(image.palette[0] == transparent_black);
    for (size_t i = 1; i < image.palette.size(); ++i)
        EXPECT_TRUE(painted_colour(image.palette[i]) == image.palette[i]) << "entry " << i;
    for (size_t i = 0; i < raster.pixels.size(); ++i)
        ASSERT_EQ(image.indices[i] == 0, raster.pixels[i] == transparent_black) << "pixel " << i;
}

TEST(Generator, QuantizingKeepsIndexZeroBlackForTheTransparentPixelsAlone) {
    Raster raster = busy_raster();
    for (int colours : {256, 16})
        expect_black_for_transparent_only(raster, quantize(raster, colours), colours);
}

TEST(Generator, FewColoursAreKeptExactly) {
    Raster raster{3, 1, {{200, 10, 10}, transparent_black, {8, 8, 8}}};
    IndexedImage image = quantize(raster, 16);
    EXPECT_TRUE(expand(image).pixels == raster.pixels);
    expect_black_for_transparent_only(raster, image, 16);
}

// A bitmap file's pixel at (x, y from the top), read back from its bytes.
Rgb pixel_of(const Bytes& file, int x, int y) {
    expected::Fields fields{file.data(), file.size()};
    int width = fields.u32(18), height = fields.u32(22), bits = fields.u16(28);
    size_t stride = (size_t(width) * bits + 31) / 32 * 4;
    size_t row = fields.u32(10) + (height - 1 - y) * stride;
    if (bits == 24)
        return {file[row + 3 * x + 2], file[row + 3 * x + 1], file[row + 3 * x]};
    uint32_t byte = file[row + x * bits / 8];
    uint32_t index = bits == 8 ? byte : x % 2 ? byte & 0xF : byte >> 4;
    size_t entry = 14 + 40 + 4 * index;
    return {file[entry + 2], file[entry + 1], file[entry]};
}

TEST(Generator, BitmapFilesHoldTheirRowsBottomUpPaddedWithTheirPalette) {
    // Odd width: every depth pads its rows. One pixel transparent.
    Raster raster{5, 3, {}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            raster.pixels.push_back(x == 1 && y == 1 ? transparent_black
                                                     : Rgb{uint8_t(40 * x + 20), uint8_t(80 * y + 30), 100});
    expected::Bitmap wanted = {1, 5, 3, 0};
    for (int bits : {24, 8, 4}) {
        IndexedImage image = quantize(raster, 1 << std::min(bits, 8));
        Bytes file = bits == 24 ? bitmap_file(raster) : bitmap_file(image, bits);
        Raster shown = bits == 24 ? raster : expand(image);
        wanted.bits = bits;
        expected::Fields header{file.data(), file.size()};
        EXPECT_EQ(header.tag(0).substr(0, 2), "BM");
        EXPECT_EQ(header.u32(2), file.size()) << bits << " bits";
        EXPECT_EQ(header.u32(10), 14 + 40 + 4 * image.palette.size() * (bits != 24));
        EXPECT_EQ(expected::check_bitmap(wanted, file.data() + 14, file.size() - 14), "");
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_TRUE(pixel_of(file, x, y) == shown.pixels[y * 5 + x])
                    << bits << " bits, pixel " << x << "," << y;
    }
}

}  // namespace
