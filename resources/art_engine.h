// The engine family's pictures by file; add_engine_pictures (art_engine.cpp)
// gathers them.
#pragma once

#include "resources/art.h"

void add_tank_lamp_pictures(Pictures& pictures);  // tanks plan and its lamps, tanks 3 + 6 empty
