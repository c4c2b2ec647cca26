// The receiver switch states that the navigation indicators read. Each is
// written only by the radio that owns it (radios/radio_nav.cpp owns the two
// NAV receivers', radios/radio_adf.cpp the ADF mode switch's); every other
// file sees it through these read-only names. Nonzero while the receiver is
// on.
#pragma once

#include <cstdint>

extern const int32_t& nav1_power;
extern const int32_t& nav2_power;
extern const int32_t& adf_power;
