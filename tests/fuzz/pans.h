// A toggle button's "p" of n steps sends n key events, as the designer asked;
// beyond this many a fuzz run would only wait on the loop, so the targets
// pass such inputs by.
#pragma once

#include <cstdint>

#include "module/params.h"

constexpr int32_t pan_steps_worth_trying = 1000;

inline bool pans_too_far_at(const char* after_p) {
    int32_t steps = read_number(after_p);
    return steps > pan_steps_worth_trying || steps < -pan_steps_worth_trying;
}

// The pan that a click would send for these parameters.
inline bool pans_too_far(const char* parameters) {
    const char* pan = find_key(parameters, 'p');
    return pan && pans_too_far_at(pan + 1);
}
