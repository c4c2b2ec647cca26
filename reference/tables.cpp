/*
 * Supplies the fixed wording of the reference: a grouping of gauge names under titles, and
 * explanations of the parameter keys that some gauges read. Each of the two accessors builds its
 * own table on the first call and hands out the same constant vector from then on. They share no
 * state and can be called in any order.
 */
#include "reference/tables.h"

// Vector order is meaningful, as the index follows it; moving an entry moves its family there.
// Each gauge name stands under one title only.
const std::vector<GaugeFamily>& gauge_families() {
    // A function-local static is initialised once, on first use, even when several threads arrive
    // together, and so does not depend on the start-up order of other source files.
    static const std::vector<GaugeFamily> families = {
        {"Window buttons and registration plate",
         {"Registration", "Map_Toggle", "Kneeboard_Toggle", "ATC_Toggle", "Invisible_Toggle",
          "Radios_Toggle", "GPS_Toggle", "Throttle_Toggle", "Compass_Toggle", "Close_Subpanel",
          "Landing_View_Toggle", "Electricity_Toggle", "HUD_Toggle", "ADF_Toggle", "Fuel_Toggle",
          "Fuel_Tanks_Toggle_B"}},
        {"Flight instruments",
         {"Vertical_Speed", "Airspeed", "Gyromagnetic_Compass", "Turn_Coordinator",
          "Accelerometer", "Altimeter", "Attitude_Indicator", "Machmeter", "Altimeter_Small",
          "Turn_Compass_Small", "Breguet_Timer", "Elevator_Position", "Flaps_Position",
          "Whiskey_Compass", "Radio_Altimeter"}},
        {"Engine and fuel instruments",
         {"Engine_RPM", "Exhaust_Temp", "Engine_Corrected_N1", "Main_Fuel_Quantity_B",
          "Fuel_Tanks_Lights_B", "Throttle_Quadrant", "Fuel_Pressure", "Oil_Pressure",
          "Red_Fuel_Light_Left_B", "Red_Fuel_Light_Right_B"}},
        {"Radios",
         {"Radio_NAV1", "Radio_NAV2", "Radio_COM", "Radio_IFF_XPDR", "Radio_ADF_N"}},
        {"Navigation indicators and switches",
         {"RMI", "VOR1", "VOR2", "OMI_Lights", "RMI_Switch", "NAV_GPS_AP_Switches"}},
        {"Systems: gear, lamps, brakes, gunsight, light switches",
         {"Parking_Brake", "Shooting_Sight", "Parachute", "Flaps_Light", "Fire_Light",
          "Speed_Brake_Light", "Gear_Lights", "Gear_Forgotten_Light", "Shooting_Sight_Switch",
          "Gear_Lever", "Landing_Lights_Switch", "Taxi_Lights_Switch", "Navigation_Lights_Switch",
          "Panel_Lights_Switch", "Recognition_Lights_Switch", "Formation_Lights_Switch"}},
    };
    // Returned by reference without a copy; the vector lasts until static objects are destroyed at
    // program exit.
    return families;
}

// Each set pairs rules common to its keys with one entry per key, given as spelling, meaning and
// probes.
const std::vector<ParameterKeySet>& parameter_key_sets() {
    // Adjacent literals join without a separator, so a piece that ends between words needs its own
    // trailing blank. Two probes cover a gauge that already has the first value: a button showing
    // bitmap 130 is unchanged by "b130" but changes with "b140". The plate's colour and font
    // probes start with a blank because those keys count only after the first one, while "tF_AZUR"
    // must start the string. In the plate's example the font comes last, since its name runs to
    // the end.
    static const std::vector<ParameterKeySet> sets = {
        {"the window toggle buttons",
         "tRADIO_STACK_PANEL hTOGGLE_RADIO_WINDOW",
         "Keys are single lower-case letters found anywhere, even inside a word, up to the "
         "first comment character (`/`, `#` or `'`): a remark must come after one. A window "
         "is a number or a name: MAIN_PANEL (0), THROTTLE_PANEL (10), RADIO_STACK_PANEL (50), "
         "COMPASS_PANEL (75), MINI_CONTROLS_PANEL (100), ANNUNCIATOR_PANEL (125), "
         "ANNUNCIATOR2_PANEL (150), IFR_MAIN_PANEL (175), COLLECTIVE_PANEL (200), GPS_PANEL "
         "(225), OVERHEAD_PANEL (250), right after its key. On a click every `o` is applied, "
         "then every `c`, then every `t`, then the first `p`; a button with a parameter string "
         "that holds none of them does nothing, one without a parameter string toggles the "
         "main panel.",
         {{"oWINDOW", "opens the window on each click", {"o50"}},
          {"cWINDOW", "closes the window on each click", {"c50"}},
          {"tWINDOW", "toggles the window on each click", {"t50"}},
          {"pN", "turns the view on each click: N steps right, -N steps left, 0 back ahead",
           {"p-1"}},
          {"aWINDOW", "closes the window once, when the button is first installed", {"a50"}},
          {"bN", "the button's picture: bitmap N, 100 to 210 in steps of 10; any other N "
                 "keeps the picture and the tooltip as they are",
           {"b130", "b140"}},
          {"hNAME", "the button's tooltip: TOGGLE_RADIO_WINDOW, TOGGLE_GPS_WINDOW, "
                    "TOGGLE_THROTTLE_WINDOW, TOGGLE_COMPASS_WINDOW, TOGGLE_FUEL_WINDOW, "
                    "TOGGLE_COLLECTIVE_WINDOW or a host text number of at least 40960; "
                    "anything else removes the tooltip",
           {"hTOGGLE_GPS_WINDOW", "hTOGGLE_RADIO_WINDOW"}}}},
        {"the registration plate",
         "tF_AZUR r255 g200 b0 fArial Black",
         "The text comes first; the colour and the font follow the first blank. A colour "
         "part out of 0 to 255 is taken as 255. Without a parameter string the plate reads "
         "N700MS in white.",
         {{"tTEXT", "at the very start: the registration, up to 7 characters, `_` for a blank",
           {"tF_AZUR"}},
          {"rN", "the red part of the text's colour, 0 to 255", {" r10"}},
          {"gN", "the green part", {" g10"}},
          {"bN", "the blue part", {" b10"}},
          {"fNAME", "the font, its name running to the end of the string", {" fFixedsys"}}}},
        {"the fire warning lamp",
         "2",
         "The first digit found counts.",
         {{"1 to 4", "the engine whose fire the lamp shows; engine 1 without a digit",
           {"2"}}}},
    };
    // Later calls skip the construction and return this same object.
    return sets;
}
