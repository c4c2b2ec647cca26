// The navigation family's pictures by file; add_nav_pictures (art_nav.cpp)
// gathers them.
#pragma once

#include "resources/art.h"

void add_nav_gps_ap_pictures(Pictures& pictures);  // NAV-GPS and autopilot switches
void add_marker_pictures(Pictures& pictures);      // marker beacon lamps
