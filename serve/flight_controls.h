// The flight state a pilot sets from the live panel's page, one control a
// row: what the slider shows, in the pilot's units, and the token variables
// the simulator would fill from it. A token's value is the control's value
// times `factor`, plus `offset`.
#pragma once

#include <array>
#include <cstdint>
#include <span>

struct FlightControl {
    const char* name;   // the page's and the request's word for it
    const char* label;
    const char* unit;
    double min, max, step;
    double factor;
    double offset;
    std::array<uint32_t, 8> tokens;  // the first `token_count` count
    uint32_t token_count;

    std::span<const uint32_t> token_list() const { return {tokens.data(), token_count}; }
};

std::span<const FlightControl> flight_controls();

// The control that sets the token, or null.
const FlightControl* control_of_token(uint32_t token);
