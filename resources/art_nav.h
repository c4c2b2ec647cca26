// The pictures of the navigation indicators, which the engine family's
// pictures take along.
#pragma once

#include "resources/art.h"

void add_nav_indicator_pictures(Pictures& pictures);  // VOR indicators and RMI
