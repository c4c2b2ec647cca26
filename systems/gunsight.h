// The gunsight, drawn over the panel, and an invisible switch that can be
// placed anywhere: a click on either, or on the sight's base, shows or hides
// the sight.
#pragma once

#include "module/host_records.h"

extern GaugeHeader shooting_sight, shooting_sight_switch;
