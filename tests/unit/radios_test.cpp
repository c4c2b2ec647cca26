// The radios' arithmetic: the BCD frequency and code decoders for every
// 32-bit value, encode_bcd and decode_bcd, the ADF's bands and its display text; and the
// receiver states the navigation indicators read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>

#include "host/module_resources.h"
#include "host/panel_host.h"
#include "module/native_resources.h"
#include "radios/radio_states.h"
#include "radios/radios.h"

extern "C" LinkageHead Linkage;
extern "C" ModuleImports ImportTable;

TEST(RadioDecoders, ComAndNavFrequencies) {
    struct Case {
        uint32_t bcd;
        double mhz, hundredths;
    };
    const Case cases[] = {
        {0x1845, 118, 45},
        {0x1800, 118, 0},
        {0x1802, 118, 2},
        {0x2305, 123, 5},
        {0x3597, 135, 97},
        {0x0800, 108, 0},    // NAV's lowest
        {0x1235, 112, 35},
        {0x1795, 117, 95},
        {0x0000, 100, 0},    // below both bands: the reading of its digits
        {0x0999, 109, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.bcd);
        EXPECT_EQ(radio_mhz_from_bcd(c.bcd), c.mhz);
        EXPECT_EQ(radio_hundredths_from_bcd(c.bcd), c.hundredths);
    }
}

// Nibbles above 9 read as 9, bits above the four digits are no part of the
// frequency: every value stays within 100 to 199 MHz and 0 to 99 hundredths,
// which the knobs' ten frames and the drums carry.
TEST(RadioDecoders, EveryValueDecodesWithinTheDigitsTheRadiosShow) {
    struct Case {
        uint32_t bcd;
        double mhz, hundredths;
    };
    const Case cases[] = {
        {0x1F45, 119, 45},
        {0xFFFF, 199, 99},
        {0x18FA, 118, 99},
        {0x180A, 118, 9},
        {0x18A0, 118, 90},
        {0x00011845, 118, 45},
        {0xFFFFFFFF, 199, 99},
        {0x80000000, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.bcd);
        EXPECT_EQ(radio_mhz_from_bcd(c.bcd), c.mhz);
        EXPECT_EQ(radio_hundredths_from_bcd(c.bcd), c.hundredths);
    }
}

TEST(RadioDecoders, AdfFrequency) {
    struct Case {
        uint32_t khz_bcd, tenths_word;
        double khz, tenths;
    };
    const Case cases[] = {
        {0x0410, 0, 410, 0},
        {0x0234, 0x0105, 1234, 5},
        {0x0850, 0x0001, 850, 1},
        {0x0200, 0x0100, 1200, 0},
        {0x0999, 0x0109, 1999, 9},
        // Beyond the three digits and the thousands flag: nibbles above 9
        // read as 9, higher bits are ignored, tenths above 9 read as 9.
        {0x0FFF, 0, 999, 0},
        {0x1410, 0, 410, 0},
        {0xFFFFFFFF, 0xFFFFFFFF, 1999, 9},
        {0x0410, 0x000A, 410, 9},
        {0x0410, 0x0200, 1410, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.khz_bcd << ' ' << c.tenths_word);
        EXPECT_EQ(adf_khz_from_bcd(c.khz_bcd, c.tenths_word), c.khz);
        EXPECT_EQ(adf_tenths_from_word(c.tenths_word), c.tenths);
    }
}

TEST(RadioDecoders, TransponderCodeOfOctalDigits) {
    struct Case {
        uint32_t bcd;
        double code;
    };
    const Case cases[] = {
        {0x1200, 1200}, {0x7777, 7777}, {0x7700, 7700}, {0x0000, 0}, {0x0017, 17},
        // A nibble above 7 reads as 7: the rings carry 0 to 7.
        {0x0089, 77}, {0xFFFF, 7777}, {0x00011200, 1200}, {0xFFFFFFFF, 7777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.bcd);
        EXPECT_EQ(iff_code_from_bcd(c.bcd), c.code);
    }
}

TEST(EncodeBcd, WritesDecimalDigitsAsHexadecimalDigits) {
    struct Case {
        uint32_t n, bcd;
    };
    const Case cases[] = {
        {0, 0},
        {7, 0x7},
        {4100, 0x4100},
        {8500, 0x8500},
        {12345, 0x12345},
        {99999999, 0x99999999},
        // Past eight digits the highest fall away.
        {123456789, 0x23456789},
        {4294967295u, 0x94967295},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(encode_bcd(c.n), c.bcd);
    }
}

// What the simulator's side reads back from a key event's value or a token:
// all eight digits, a nibble above 9 as 9.
TEST(DecodeBcd, ReadsEveryNibbleAsADecimalDigit) {
    struct Case {
        uint32_t bcd, n;
    };
    const Case cases[] = {
        {0, 0},
        {0x4100, 4100},
        {0x99999999, 99999999},
        {0x94967295, 94967295},
        {0xFA, 99},
        {0xFFFFFFFF, 99999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.bcd);
        EXPECT_EQ(decode_bcd(c.bcd), c.n);
    }
}

TEST(AdfBands, ChoiceAtInstallAndTheDialAngle) {
    struct Case {
        double khz, band, angle;
    };
    const Case cases[] = {
        {200, 1, 0},     {410, 1, 105},   {410.1, 2, 0.04}, {850, 2, 176},
        {850.5, 3, 0.15}, {1750, 3, 270}, {100, 1, -50},    {1999.9, 3, 344.97},
        {0, 1, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.khz);
        double band = adf_band_for(c.khz);
        EXPECT_EQ(band, c.band);
        ASSERT_NE(adf_band_row(band), nullptr);
        EXPECT_NEAR(adf_dial_angle(*adf_band_row(band), c.khz), c.angle, 1e-9);
    }
}

// The selected band's rule, whichever band the frequency lies in.
TEST(AdfBands, AFrequencyOutsideTheSelectedBandTurnsTheDiskBeyondItsScale) {
    EXPECT_NEAR(adf_dial_angle(*adf_band_row(1), 600), 200, 1e-9);
    EXPECT_NEAR(adf_dial_angle(*adf_band_row(3), 400), -135, 1e-9);
}

TEST(AdfBands, OnlyOneTwoAndThreeAreBands) {
    for (double band : {0.0, 1.5, 4.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(adf_band_row(band), nullptr) << band;
    EXPECT_EQ(adf_band_row(2)->lower_khz, 410);
}

static std::string adf_display(double khz) {
    char text[adf_display_chars + 2];
    std::memset(text, '#', sizeof text);
    write_adf_display(text, khz);
    EXPECT_EQ(text[adf_display_chars + 1], '#') << "written past the display's buffer";
    return text;
}

TEST(AdfDisplay, FourFiguresThePointAndTheTenths) {
    EXPECT_EQ(adf_display(410), "0410.0");
    EXPECT_EQ(adf_display(850), "0850.0");
    EXPECT_EQ(adf_display(1234.5), "1234.5");
    EXPECT_EQ(adf_display(200.1), "0200.1");
    EXPECT_EQ(adf_display(1999.9), "1999.9");
    EXPECT_EQ(adf_display(5), "0005.0");
    EXPECT_EQ(adf_display(9999.9), "9999.9");
    EXPECT_EQ(adf_display(0), "0000.0");
}

// What six characters cannot show leaves the display blank.
TEST(AdfDisplay, ValuesSixCharactersCannotHoldShowBlank) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (double khz : {10000.0, 9999.96, 1e300, infinity, -infinity, -0.1,
                       std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(adf_display(khz), "      ") << khz;
}

// The navigation indicators read the receiver switches through the
// read-only states: they follow each radio's own switch and nothing else.
TEST(RadioStates, FollowTheirOwnReceiverSwitches) {
    std::ostream discard(nullptr);
    PanelHost host(discard);
    host.attach({.linkage = &Linkage, .imports = &ImportTable, .resource_module = 0});
    Instance& nav1 = host.install("Radio_NAV1", "nav1", {});
    Instance& nav2 = host.install("Radio_NAV2", "nav2", {});
    Instance& adf = host.install("Radio_ADF_N", "adf", {});
    ASSERT_FALSE(nav1_power || nav2_power || adf_power);

    host.click(nav1, {38, 40}, ClickKind::left);  // NAV1's lever up
    EXPECT_TRUE(nav1_power);
    EXPECT_FALSE(nav2_power || adf_power);
    host.click(nav2, {38, 40}, ClickKind::left);
    host.click(adf, {270, 250}, ClickKind::left);  // the ADF's mode switch
    EXPECT_TRUE(nav1_power && nav2_power && adf_power);

    host.reinstall(nav2);  // NAV2 comes back off; NAV1 keeps its switch
    host.reinstall(nav1);
    EXPECT_TRUE(nav1_power);
    EXPECT_FALSE(nav2_power);

    host.click(nav1, {38, 70}, ClickKind::left);  // lever down
    host.click(adf, {270, 250}, ClickKind::left);
    EXPECT_FALSE(nav1_power || nav2_power || adf_power);
    host.detach();
}

// The ADF's scale disk as the module carries it: each band's scale has its
// graduations where the disk, turned by that band's dial angle, brings them
// under the hairline at the top. The disk turns about its pivot (98, 98)
// by 270 degrees plus the dial angle, so the mark of f lies (f - lower) ×
// degrees per kHz anticlockwise of the bitmap's right.
TEST(AdfScaleDisk, GraduationsStandOnTheBandsDialAngles) {
    const NativeResource* resource = native_resources;
    while (resource->type && !(std::string(resource->type) == "BITMAP" && resource->id == 3450))
        ++resource;
    ASSERT_NE(resource->type, nullptr);
    Bitmap disk = decode_dib({resource->data, resource->size}, 3450);
    constexpr double pivot = 98;
    // Where each band's graduations run, from the pivot.
    constexpr double graduation_radius[] = {53.5, 68.5, 83.5};
    auto lit = [&](double radius, double degrees) {
        for (double r = radius - 1; r <= radius + 1; r += 0.5) {
            int x = int(std::lround(pivot + r * std::cos(degrees * std::numbers::pi / 180)));
            int y = int(std::lround(pivot + r * std::sin(degrees * std::numbers::pi / 180)));
            uint32_t rgb = disk.at(x, y);
            if (((rgb >> 16) & 0xFF) >= 0x60 || ((rgb >> 8) & 0xFF) >= 0x60 || (rgb & 0xFF) >= 0x60)
                return true;
        }
        return false;
    };
    for (size_t b = 0; b < std::size(adf_bands); ++b) {
        const AdfBand& band = adf_bands[b];
        for (double khz : {band.lower_khz, band.lower_khz + 100, band.upper_khz}) {
            SCOPED_TRACE(testing::Message() << "band " << b + 1 << ", " << khz << " kHz");
            double bearing = 270 + adf_dial_angle(band, khz);
            EXPECT_TRUE(lit(graduation_radius[b], 270 - bearing));
            // 5 kHz away, where no scale has a graduation, nothing is marked
            // beside the scale's line.
            EXPECT_FALSE(lit(graduation_radius[b] + 1.5, 270 - bearing + 5 * band.degrees_per_khz));
        }
    }
}
