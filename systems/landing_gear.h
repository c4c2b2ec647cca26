// Landing gear: the gear lever, the gear lights with their test button, and
// the gear-forgotten warning lamp with its horn.
#pragma once

#include "module/host_records.h"

extern GaugeHeader gear_lever, gear_lights, gear_forgotten_light;

// The pure rules behind them; each gives an icon frame, -1 for none.

// The handle is down above 8000.
double gear_lever_frame(double handle);

// A leg's position rises from 0 (up) past 16300 (down and locked).
double gear_green_frame(double leg);

// In transit (50 to 16300, both included) the red lamp blinks with period
// `period` seconds of the running time `time`, lit in the second half of
// each period.
double gear_red_frame(double leg, double time, double period);

// Low (radio height in metres), slow (knots), left engine N2 low and
// the leg of token 332 up.
bool gear_warning_holds(double radio_height, double airspeed, double leg, double engine_speed);
