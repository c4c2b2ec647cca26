// ADF radio: the radio compass receiver's control box.
#include "radios/radio_states.h"

static constinit int32_t adf_mode_on = 0;
constinit const int32_t& adf_power = adf_mode_on;
