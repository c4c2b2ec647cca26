// docs/simulator.md: the key events the simulator's model reacts to, and
// those it does not model with the reason, written from the reaction table.
#pragma once

#include <string>

std::string simulator_reference();
