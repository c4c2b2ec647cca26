// The flight instruments.
#pragma once

#include "module/dial_gauge.h"
#include "module/host_records.h"
#include "module/readout_gauge.h"

extern DialGauge airspeed, vertical_speed, machmeter, elevator_position, flaps_position;
extern ReadoutGauge altimeter_small, turn_compass_small;
extern GaugeHeader attitude_indicator, altimeter, gyromagnetic_compass, whiskey_compass,
    turn_coordinator, accelerometer, radio_altimeter, breguet_timer;

// The pure rules behind a few of them.

// An altimeter drum of place value `place` on the setting: it stands on its
// digit until the drums below it are within `span` of turning over, then
// rolls on to the next digit with them; modulo `turn`, ten times the place.
double altimeter_drum_position(double setting, double place, double span, double turn);

// The angle for `value` on a needle table whose row angles the simulator
// has worked out: interpolated on the first segment that holds it when it
// lies strictly inside the table, else carried on along the end segment
// nearer to it. 0 for a table of fewer than two rows.
double radio_table_angle(const Nonlinearity* rows, uint32_t count, double value);

// The flap needle's next position: an eighth of the way from `previous` to
// `target`.
double flaps_smoothed_step(double previous, double target);
