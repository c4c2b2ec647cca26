// The engine and fuel instruments of both engines and the throttle quadrant.
#pragma once

#include <cstdint>

#include "module/dial_gauge.h"
#include "module/host_records.h"
#include "module/lamp_test.h"

// Two needles over one dial, the right engine's drawn first, and the glass
// over both; nothing clickable. The left (G) and right (D) needles are twins
// that differ in token, position and table, or in their value callbacks.
struct TwinDialRow {
    const char* name;
    uint32_t width;           // millimetres
    StaticImageFields dial;
    NeedleFields right;
    NeedleFields left;
    StaticImageFields glass;
    DialMouse mouse;
};

struct TwinDial {
    Chain<StaticImage, Needle, Needle, StaticImage> elements;
    DialMouse mouse;
    GaugeHeader header;

    constexpr explicit TwinDial(const TwinDialRow& row)
        : elements(static_image(row.dial), needle(row.right), needle(row.left),
                   static_image(row.glass)),
          mouse(row.mouse),
          header(gauge({.name = row.name, .width = row.width, .elements = elements.list,
                        .mouse = mouse.data()})) {}
    TwinDial(const TwinDial&) = delete;
};

// A fixed text as the tooltip of the whole dial, whose region may also carry
// a host help id (0 for none).
constexpr DialMouse dial_help_and_tooltip(uint32_t help_id, const char* text) {
    return {whole_gauge(help_id), tooltip_text(text), end_parent(), end_of_list()};
}

// The engine speed dial of N2 and of corrected N1: a small pointer per
// engine over its own hundreds scale, and the two engines' main pointers on
// the thousands scale at the centre. The two gauges differ only by their
// row; each holds its own tables, which the simulator fills with angles.
struct SpeedDialRow {
    const char* name;
    uint32_t left_token;      // engine 1
    uint32_t right_token;     // engine 2
    DialMouse mouse;
};

struct SpeedDial {
    Nonlinearity right_small_table[2];
    Nonlinearity left_small_table[2];
    Nonlinearity right_main_table[2];
    Nonlinearity left_main_table[2];
    Chain<StaticImage, Needle, Needle, Needle, Needle, StaticImage> elements;
    DialMouse mouse;
    GaugeHeader header;

    constexpr explicit SpeedDial(const SpeedDialRow& row);
    SpeedDial(const SpeedDial&) = delete;
};

// The red light of one side: lit while tanks 3 and 6 of that side are both
// empty, or for a while after its test button is pressed.
struct RedFuelLightRow {
    const char* name;
    uint32_t tank_5_6_token;  // the side's tanks 5 and 6, read on demand
    Failure failure;
    const char* tooltip;
};

struct RedFuelLight {
    Chain<StaticImage, Icon> elements;
    std::array<MouseRect, 5> mouse;  // parent, tooltip, test button, end of parent, end
    GaugeHeader header;
    uint32_t tank_5_6_token;
    LampTest test;            // shared by the gauge's instances

    constexpr explicit RedFuelLight(const RedFuelLightRow& row);
    RedFuelLight(const RedFuelLight&) = delete;
};

extern SpeedDial engine_rpm, engine_corrected_n1;
extern TwinDial exhaust_temp, fuel_pressure, oil_pressure, main_fuel_quantity_b;
extern RedFuelLight red_fuel_light_left_b, red_fuel_light_right_b;
extern GaugeHeader fuel_tanks_lights_b, throttle_quadrant;

// The pure rules behind them.

// Kilograms of one side's main tanks from the simulator's levels of tank 1
// and of that side's tank 2 (8388608 full), held within the quantity
// needle's table: NaN reads 0, anything past the stops reads the stop.
double fuel_main_kilograms(double tank_1_level, double tank_2_level);

// The frame of a tank's light for its level: 0 red, 1 amber, -1 dark.
double fuel_whole_tank_light(double level);
double fuel_tank_5_light(double level);  // the lower part of the tanks 5 and 6 level
double fuel_tank_6_light(double level);  // the upper part

// The red light's frame: the test's frame while a test runs, counting it
// down by one evaluation; else lit (0) when tank 3 is exactly empty and the
// side's tank 6 is empty, dark (-1) otherwise.
double red_fuel_light_frame(LampTest& test, double tank_3_level, double tank_5_6_level);

// The throttle set by a click `y` pixels below the top of an area `height`
// pixels high: 1 at the top, 0 at the bottom, held at 1 above the area and
// at 0 below it; 0 where the quotient is undefined (no height, y = 0).
double throttle_lever_fraction(int32_t y, int32_t height);

// Where a lever is drawn for the simulator's lever position (0 idle, 1
// full): within its slot, NaN at idle.
double throttle_lever_position(double position);

// The throttle key event's value for a fraction: 0 (idle) to 16384 (full).
uint32_t throttle_event_value(double fraction);
