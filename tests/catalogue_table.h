// The gauge catalogue as panel configurations address it, shared by the unit
// tests (the native library) and the Windows checker (the DLL): every gauge
// in the order of the module's gauge list, its default width in millimetres,
// and whether it has a gauge callback and a mouse area list.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "module/host_records.h"

namespace expected {

// Holds the expected gauge list as a constant table and compares a real list with it.
// catalogue_faults walks both in step, matching by position and not by name, and gathers a line of
// text for each difference instead of stopping at the first. Once the walk ends it checks the
// length. Because position decides, one gauge inserted or dropped midway shifts the rest and can
// report a fault for many rows after it.
struct CatalogueRow {
    // Compared character for character, case included, and also used to label the row's faults.
    const char* name;
    uint32_t width;
    // Only the presence of a callback is recorded, not which function it is; the same holds for
    // mouse.
    bool callback;
    bool mouse;
};

// clang-format off
inline constexpr std::array<CatalogueRow, 68> catalogue = {{
    {"Registration", 150, true, true},
    {"Map_Toggle", 19, false, true},
    {"Kneeboard_Toggle", 19, false, true},
    {"ATC_Toggle", 19, false, true},
    {"Invisible_Toggle", 19, true, true},
    {"Radios_Toggle", 19, true, true},
    {"GPS_Toggle", 19, true, true},
    {"Throttle_Toggle", 19, true, true},
    {"Compass_Toggle", 19, true, true},
    {"Close_Subpanel", 19, true, true},
    {"Landing_View_Toggle", 19, true, true},
    {"Electricity_Toggle", 19, true, true},
    {"HUD_Toggle", 19, true, true},
    {"ADF_Toggle", 19, true, true},
    {"Fuel_Toggle", 19, true, true},
    {"Radio_NAV1", 100, true, true},
    {"Radio_NAV2", 100, true, true},
    {"Radio_COM", 100, true, true},
    {"Radio_IFF_XPDR", 100, true, true},
    {"Radio_ADF_N", 100, true, true},
    {"Vertical_Speed", 100, false, true},
    {"Airspeed", 100, false, true},
    {"Gyromagnetic_Compass", 120, false, true},
    {"Turn_Coordinator", 100, false, true},
    {"Accelerometer", 100, false, true},
    {"Altimeter", 100, false, true},
    {"Attitude_Indicator", 100, true, true},
    {"Machmeter", 100, false, true},
    {"RMI", 100, false, false},
    {"VOR1", 100, false, true},
    {"VOR2", 100, false, true},
    {"Altimeter_Small", 100, false, true},
    {"Turn_Compass_Small", 100, false, true},
    {"Engine_RPM", 100, false, true},
    {"Exhaust_Temp", 100, false, true},
    {"Engine_Corrected_N1", 100, false, true},
    {"Main_Fuel_Quantity_B", 100, false, true},
    {"Fuel_Tanks_Lights_B", 100, false, true},
    {"Throttle_Quadrant", 150, false, true},
    {"Fuel_Pressure", 100, false, true},
    {"Oil_Pressure", 100, false, true},
    {"Breguet_Timer", 100, false, true},
    {"Elevator_Position", 100, false, true},
    {"Parking_Brake", 80, true, true},
    {"Shooting_Sight", 30, false, true},
    {"Parachute", 80, true, true},
    {"Flaps_Position", 100, false, true},
    {"Whiskey_Compass", 100, false, true},
    {"Radio_Altimeter", 100, false, true},
    {"OMI_Lights", 100, false, true},
    {"Flaps_Light", 30, false, true},
    {"Fire_Light", 40, true, true},
    {"Speed_Brake_Light", 40, false, true},
    {"Red_Fuel_Light_Left_B", 30, false, true},
    {"Red_Fuel_Light_Right_B", 30, false, true},
    {"Gear_Lights", 40, false, true},
    {"Gear_Forgotten_Light", 52, true, true},
    {"Shooting_Sight_Switch", 30, false, true},
    {"Fuel_Tanks_Toggle_B", 50, true, true},
    {"Gear_Lever", 40, false, true},
    {"RMI_Switch", 30, true, true},
    {"NAV_GPS_AP_Switches", 43, true, true},
    {"Landing_Lights_Switch", 20, true, true},
    {"Taxi_Lights_Switch", 20, true, true},
    {"Navigation_Lights_Switch", 20, true, true},
    {"Panel_Lights_Switch", 20, true, true},
    {"Recognition_Lights_Switch", 20, true, true},
    {"Formation_Lights_Switch", 20, true, true},
}};
// clang-format on

// What differs between a gauge list and the catalogue, one line each; none
// when the list holds exactly the catalogue's gauges in order, then a null.
inline std::vector<std::string> catalogue_faults(GaugeHeader* const* gauges) {
    std::vector<std::string> faults;
    size_t count = 0;
    // The null test comes first, so a short list ends the walk before anything is dereferenced.
    // The second test keeps the index within the 68 rows. For a longer list the last entry read is
    // gauges[68], so the list must either end in a null or have at least 69 readable entries.
    for (; gauges[count] && count < catalogue.size(); ++count) {
        const GaugeHeader& gauge = *gauges[count];
        const CatalogueRow& row = catalogue[count];
        // Counts from one for the reader: index 1 gives "gauge 2 (Map_Toggle): ". The name is the
        // expected one, so the label holds even when the gauge's own name is wrong or null.
        std::string at = "gauge " + std::to_string(count + 1) + " (" + row.name + "): ";
        // The null test must precede strcmp, which needs two valid strings; a null name is
        // reported as "(null)".
        if (!gauge.name || std::strcmp(gauge.name, row.name) != 0)
            faults.push_back(at + "named " + (gauge.name ? gauge.name : "(null)"));
        // The message gives the width found, not the one expected: a Map_Toggle of 20 instead of
        // 19 yields "gauge 2 (Map_Toggle): width 20".
        if (gauge.width != row.width)
            faults.push_back(at + "width " + std::to_string(gauge.width));
        // Both sides are reduced to yes or no before comparing. They differ inside this branch, so
        // the expected value alone tells which wording fits: a row that wants a callback means the
        // gauge has none.
        if ((gauge.callback != nullptr) != row.callback)
            faults.push_back(at + (row.callback ? "no gauge callback" : "a gauge callback"));
        // RMI is the only row that expects no mouse area list.
        if ((gauge.mouse != nullptr) != row.mouse)
            faults.push_back(at + (row.mouse ? "no mouse area list" : "a mouse area list"));
    }
    // Catches both wrong lengths. A list of 67 stops at its null with count 67 and is reported as
    // holding 67, not 68. A longer one stops with count 68 but a further entry that isn't null,
    // which adds "more than ".
    if (count != catalogue.size() || gauges[count])
        faults.push_back("the list holds " + std::string(gauges[count] ? "more than " : "") +
                         std::to_string(count) + " gauges before its null, not " +
                         std::to_string(catalogue.size()));
    // An empty result means that names, widths, callbacks, mouse lists and length all agree.
    return faults;
}

}  // namespace expected
