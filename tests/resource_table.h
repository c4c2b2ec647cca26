// The module's resources as the simulator and the gauges rely on them: every
// bitmap by id with its size and bit depth, the four sounds with their
// formats and chunk layouts, and the version resource. Written out by hand
// from the gauges' element lists, one row per id; the unit tests check the
// native library against it and the Windows checker the DLL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace expected {

// French (France): every resource of the module.
constexpr uint16_t language = 1036;

struct Bitmap {
    uint32_t id;
    int width;
    int height;
    int bits;
};

// Each id once, where several gauges or elements share it. An icon of N
// frames reaches ids id to id+N-1; a moving image and a sprite reach id+1 as
// their window or mask.
constexpr Bitmap bitmaps[] = {
    // "Registration"
    {60, 150, 25, 8},
    // The window toggle buttons
    {70, 19, 19, 24},   // "Kneeboard_Toggle"
    {80, 19, 19, 24},   // "Map_Toggle"
    {90, 19, 19, 24},   // "ATC_Toggle"
    {100, 19, 19, 8},   // "Invisible_Toggle"
    {110, 19, 19, 24},  // "Radios_Toggle"
    {120, 19, 19, 24},  // "GPS_Toggle"
    {130, 19, 19, 24},  // "Throttle_Toggle"
    {140, 19, 19, 24},  // "Compass_Toggle"
    {150, 19, 19, 8},   // "Close_Subpanel"
    {160, 19, 19, 24},  // "Electricity_Toggle"
    {170, 19, 19, 8},   // "Landing_View_Toggle"
    {180, 19, 19, 8},   // "HUD_Toggle"
    {190, 19, 19, 8},   // "ADF_Toggle"
    {200, 19, 19, 8},   // "Fuel_Toggle"
    // "Fuel_Tanks_Toggle_B"
    {210, 100, 145, 8},
    // "Vertical_Speed"
    {260, 300, 300, 8}, {280, 140, 14, 8}, {290, 300, 300, 8},
    // "Airspeed"
    {300, 300, 300, 8}, {310, 160, 58, 8}, {320, 300, 300, 8},
    // "Gyromagnetic_Compass": card sprite 380 with mask 381, heading icon
    // 350-352
    {340, 56, 56, 8}, {350, 56, 56, 8}, {351, 56, 56, 8}, {352, 56, 56, 8},
    {360, 300, 300, 8}, {370, 40, 218, 8}, {380, 280, 280, 8}, {381, 280, 280, 8},
    {390, 300, 300, 8},
    // "Altimeter": drum 450 seen through 451
    {410, 300, 335, 8}, {420, 170, 20, 8}, {430, 104, 26, 8}, {440, 70, 6, 8},
    {450, 12, 242, 8}, {451, 12, 22, 8}, {460, 300, 335, 8}, {470, 46, 46, 8},
    // "Flaps_Light": background and 3 frames
    {480, 40, 40, 8}, {490, 40, 40, 8}, {491, 40, 40, 8}, {492, 40, 40, 8},
    // "Turn_Coordinator"
    {1000, 238, 238, 8}, {1010, 184, 24, 8}, {1020, 26, 38, 8}, {1030, 24, 24, 8},
    {1040, 238, 238, 8},
    // "Accelerometer"
    {1050, 264, 264, 8}, {1060, 145, 34, 8}, {1070, 145, 34, 8}, {1080, 264, 264, 8},
    // "Machmeter"
    {1090, 300, 300, 8}, {1100, 165, 20, 8}, {1120, 300, 300, 8},
    // "Breguet_Timer": sprite 1190 with mask 1191
    {1130, 264, 323, 8}, {1140, 100, 16, 8}, {1150, 29, 12, 8}, {1160, 100, 14, 8},
    {1170, 80, 12, 8}, {1180, 264, 323, 8}, {1190, 234, 234, 8}, {1191, 234, 234, 8},
    // "Fire_Light", "Speed_Brake_Light"
    {1200, 40, 40, 8}, {1201, 40, 40, 8},
    {1210, 40, 40, 8}, {1211, 40, 40, 8},
    // "RMI": card sprite 1230 with mask 1231
    {1220, 276, 276, 8}, {1230, 210, 210, 8}, {1231, 210, 221, 8}, {1240, 190, 26, 8},
    {1250, 190, 36, 8}, {1260, 276, 276, 8},
    // "Attitude_Indicator": sprites 1300 and 1340 with masks 1301 and 1341,
    // icons 1290-1294 (5 frames), 1360-1364 (5 frames), 1370-1371 (2 frames)
    {1270, 60, 60, 8}, {1280, 362, 352, 8},
    {1290, 180, 55, 8}, {1291, 180, 55, 8}, {1292, 180, 55, 8}, {1293, 180, 55, 8},
    {1294, 180, 55, 8},
    {1300, 262, 262, 8}, {1301, 325, 352, 8}, {1310, 190, 35, 8}, {1320, 88, 12, 8},
    {1330, 50, 35, 8}, {1340, 182, 256, 8}, {1341, 182, 182, 8}, {1350, 362, 352, 8},
    {1360, 92, 92, 8}, {1361, 92, 92, 8}, {1362, 92, 92, 8}, {1363, 92, 92, 8},
    {1364, 92, 92, 8},
    {1370, 57, 73, 8}, {1371, 57, 73, 8}, {1380, 26, 26, 8}, {1390, 44, 44, 8},
    // "Engine_RPM" and "Engine_Corrected_N1"
    {1400, 300, 300, 8}, {1410, 175, 28, 8}, {1420, 175, 28, 8}, {1430, 55, 16, 8},
    {1440, 300, 300, 8},
    // "Elevator_Position"
    {1450, 114, 114, 8}, {1460, 43, 4, 8}, {1470, 114, 114, 8},
    // "Parking_Brake"
    {1480, 75, 70, 8}, {1490, 75, 70, 8}, {1491, 75, 70, 8},
    // "Exhaust_Temp"
    {2000, 300, 300, 8}, {2010, 60, 6, 8}, {2020, 300, 300, 8},
    // "Radio_NAV1" and "Radio_NAV2" (backgrounds 2030 and 2230): drums 2050
    // and 2060 seen through 2051 and 2061
    {2030, 288, 95, 8}, {2040, 34, 34, 8}, {2050, 13, 198, 8}, {2051, 13, 18, 8},
    {2060, 13, 36, 8}, {2061, 13, 18, 8}, {2070, 13, 18, 8}, {2080, 28, 53, 8},
    {2081, 28, 53, 8}, {2090, 34, 34, 8}, {2091, 34, 34, 8}, {2200, 10, 10, 8},
    {2230, 288, 95, 8},
    // "Radio_COM": digit icons 2280-2289 (10 frames), 2290-2293 (4 frames),
    // power 2270-2271
    {2240, 240, 200, 8}, {2260, 11, 11, 8}, {2270, 50, 52, 8}, {2271, 50, 52, 8},
    {2280, 52, 52, 8}, {2281, 52, 52, 8}, {2282, 52, 52, 8}, {2283, 52, 52, 8},
    {2284, 52, 52, 8}, {2285, 52, 52, 8}, {2286, 52, 52, 8}, {2287, 52, 52, 8},
    {2288, 52, 52, 8}, {2289, 52, 52, 8},
    {2290, 46, 52, 8}, {2291, 46, 52, 8}, {2292, 46, 52, 8}, {2293, 46, 52, 8},
    // "Shooting_Sight": the sight icon 2310 has 2 frames, but its frame 1 is
    // never selected, so 2311 is no resource
    {2300, 235, 330, 8}, {2310, 235, 330, 8},
    // "Shooting_Sight_Switch"
    {2320, 20, 20, 8},
    // "Parachute"
    {2330, 154, 149, 8}, {2340, 154, 149, 8}, {2341, 154, 149, 8},
    // "Flaps_Position"
    {2350, 246, 246, 8}, {2360, 110, 8, 8}, {2370, 246, 246, 8},
    // "Fuel_Tanks_Lights_B"
    {2380, 164, 164, 8}, {2390, 13, 13, 8}, {2391, 13, 13, 8},
    // "Main_Fuel_Quantity_B"
    {2400, 212, 212, 8}, {2410, 110, 18, 8}, {2420, 110, 18, 8}, {2430, 212, 212, 8},
    // "Red_Fuel_Light_Left_B" and "Red_Fuel_Light_Right_B"
    {2450, 37, 37, 8}, {2460, 37, 37, 8},
    // "Whiskey_Compass": card 2480 seen through 2481
    {2470, 117, 153, 8}, {2480, 292, 23, 8}, {2481, 76, 23, 8},
    // "VOR1" and "VOR2"
    {3000, 74, 74, 8}, {3020, 320, 320, 8}, {3030, 150, 4, 8}, {3040, 320, 320, 8},
    {3050, 20, 42, 8}, {3051, 20, 42, 8}, {3070, 44, 20, 8}, {3071, 44, 20, 8},
    {3080, 116, 24, 8}, {3090, 150, 4, 8}, {3100, 320, 320, 8},
    // "Radio_IFF_XPDR": drum 3120 seen through 3121
    {3110, 375, 343, 24}, {3120, 110, 10, 8}, {3121, 10, 10, 8}, {3130, 137, 137, 8},
    {3131, 137, 137, 8}, {3140, 32, 32, 8}, {3150, 42, 96, 8}, {3151, 42, 96, 8},
    {3170, 280, 22, 8}, {3180, 118, 118, 8}, {3190, 90, 90, 8},
    // "Gear_Lights"
    {3200, 120, 79, 8}, {3210, 20, 20, 8}, {3220, 20, 20, 8},
    // "Gear_Lever"
    {3230, 70, 100, 8}, {3240, 70, 100, 8}, {3241, 70, 100, 8},
    // "Throttle_Quadrant"
    {3250, 276, 289, 8}, {3260, 188, 126, 8}, {3270, 165, 126, 8},
    // "Radio_Altimeter"
    {3280, 310, 310, 8}, {3290, 130, 28, 8}, {3300, 112, 18, 8}, {3310, 50, 50, 8},
    {3311, 50, 50, 8}, {3330, 66, 66, 8}, {3340, 310, 310, 8},
    // "RMI_Switch"
    {3350, 82, 30, 8}, {3360, 82, 30, 8}, {3361, 82, 30, 8},
    // "Radio_ADF_N": card sprite 3440 with mask 3441
    {3370, 360, 308, 8}, {3380, 76, 76, 8}, {3390, 78, 42, 8}, {3400, 78, 78, 8},
    {3401, 78, 78, 8}, {3410, 23, 23, 8}, {3420, 74, 74, 8}, {3421, 74, 74, 8},
    {3440, 195, 195, 8}, {3441, 151, 76, 8}, {3450, 195, 195, 8}, {3460, 360, 308, 8},
    // "Gear_Forgotten_Light"
    {4000, 52, 52, 8}, {4010, 52, 52, 8},
    // "NAV_GPS_AP_Switches"
    {4030, 43, 87, 8}, {4040, 15, 42, 8}, {4041, 15, 42, 8}, {4050, 42, 15, 8},
    {4051, 42, 15, 8},
    // "OMI_Lights": background and 5 frames
    {4060, 30, 98, 8}, {4070, 30, 98, 8}, {4071, 30, 98, 8}, {4072, 30, 98, 8},
    {4073, 30, 98, 8}, {4074, 30, 98, 8},
    // "Fuel_Pressure", "Oil_Pressure": 4-bit needles
    {4080, 300, 300, 8}, {4090, 104, 6, 4}, {4100, 300, 300, 8},
    {4110, 300, 300, 8}, {4120, 104, 6, 4}, {4130, 300, 300, 8},
    // "Navigation_Lights_Switch", "Panel_Lights_Switch",
    // "Recognition_Lights_Switch", "Formation_Lights_Switch"
    {4140, 28, 64, 8}, {4150, 28, 64, 8}, {4151, 28, 64, 8},
    // "Landing_Lights_Switch", "Taxi_Lights_Switch"
    {4160, 40, 158, 8}, {4170, 40, 158, 8}, {4171, 40, 158, 8},
    // "Altimeter_Small", "Turn_Compass_Small"
    {4180, 300, 124, 8}, {4190, 300, 124, 8},
    {4200, 238, 94, 8}, {4210, 238, 94, 8},
};

constexpr size_t count_bitmaps_of(int bits) {
    size_t count = 0;
    for (const Bitmap& bitmap : bitmaps)
        count += bitmap.bits == bits;
    return count;
}

static_assert(std::size(bitmaps) == 245);
static_assert(count_bitmaps_of(8) == 234);
static_assert(count_bitmaps_of(24) == 9);
static_assert(count_bitmaps_of(4) == 2);

constexpr bool ids_ascend() {
    for (size_t i = 1; i < std::size(bitmaps); ++i)
        if (bitmaps[i - 1].id >= bitmaps[i].id)
            return false;
    return true;
}

// In ascending order, so that every id appears once.
static_assert(ids_ascend());

// A painted pixel keeps at least this level in some channel, so that only
// the transparent pixels are pure black at 16 bits a pixel too.
constexpr int darkest_painted = 8;

// PCM, one channel, 22050 samples per second.
struct Sound {
    uint32_t id;
    int bits;
    uint32_t data_bytes;
    uint32_t format_bytes;  // 16, or 18 with cbSize 0
    const char* chunks;     // the chunks' four-character codes in file order
};

constexpr Sound sounds[] = {
    {10, 16, 3828, 16, "fmt data"},        // switch click, 0.087 s
    {20, 8, 10304, 16, "LISTfmt data"},    // handle pulled and latched, 0.467 s
    {30, 16, 6014, 16, "fmt dataLIST"},    // knob detent click, 0.136 s
    {40, 8, 110260, 18, "fmt factdata"},   // warning horn, 5.0 s
};

constexpr uint32_t sample_rate = 22050;

// File and product version 1.0.0.0; the strings in block 040904B0 (US
// English, Unicode), the one translation 0x0409, 0x04B0.
constexpr uint32_t version_high = 0x00010000;  // 1.0
constexpr uint32_t version_low = 0x00000000;   // .0.0
constexpr const char* version_block = "040904B0";
constexpr uint16_t version_translation[] = {0x0409, 0x04B0};

struct VersionString {
    const char* name;
    const char* value;
};

constexpr VersionString version_strings[] = {
    {"FileDescription", "Flight Simulator 2004 Gauge"},
    {"FileVersion", "1.0.0"},
    {"ProductVersion", "Version 2"},
    {"ProductName", "Tarvane Instruments"},
    {"CompanyName", "Tarvane Instruments"},
    {"LegalCopyright", "Copyright (C) Tarvane Instruments"},
};

}  // namespace expected
