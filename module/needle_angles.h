// Needle angles: degrees, clockwise on screen, 0 being the needle's bitmap as
// drawn (table needles are drawn pointing right from their pivot).
#pragma once

#include <cstddef>

#include "module/host_records.h"

// Fills each entry's angle from its point as seen from the needle's position:
// the first entry's direction, clockwise from the positive x axis, in
// [0, 360); each next one the previous angle plus the clockwise turn to its
// own direction, in [0, 360). Angles thus grow along the table.
void fill_table_angles(Nonlinearity* table, size_t count, PixPoint position);

// The angle for a value: linear between neighbouring entries, and along the
// first or last segment beyond the table's ends. Tables may run in
// increasing or decreasing value.
double table_angle(const Nonlinearity* table, size_t count, double value);
