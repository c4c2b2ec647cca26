// The state a flight starts in, as the simulator would set it: parked on the
// ramp of an airfield 300 feet up, lined up with runway 27, both engines at
// idle, the parking brake set, the tanks full and the radios tuned within
// their bands. The live panel starts in it; every token the table leaves
// out stays 0 (standing still and level, flaps and speed brake in, the
// throttles closed, no fire, autopilot and director off, no radio signal).
#pragma once

#include <cstdint>
#include <span>

#include "host/tokens.h"

struct ParkedToken {
    uint32_t token;
    double value;
    // Set as the unsigned integer the simulator keeps BCD digits in (the
    // radio frequencies, the transponder code), else as a double.
    bool code = false;
    const char* what;  // what it stands for, with its units and encoding
};

std::span<const ParkedToken> parked_state();
void set_parked_state(TokenStore& tokens);
