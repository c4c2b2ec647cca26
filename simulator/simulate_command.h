// The script command `simulate on|off|windows`: switches the simulator's
// model on or off, or answers the panel windows it holds open.
#pragma once

#include "host/script.h"
#include "simulator/simulator_model.h"

inline constexpr const char* simulate_usage = "simulate on|off|windows";

ScriptCommand simulate_command(SimulatorModel& model);
