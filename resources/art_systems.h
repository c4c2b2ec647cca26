// The systems family's pictures by file; add_systems_pictures
// (art_systems.cpp) gathers them.
#pragma once

#include "resources/art.h"

void add_systems_switch_pictures(Pictures& pictures);  // light switches, gear, brake, parachute
void add_systems_lamp_pictures(Pictures& pictures);    // annunciators, gear lights
void add_gunsight_pictures(Pictures& pictures);
