// NAV radios: the two navigation receivers' control boxes.
#include "radios/radio_states.h"

static constinit int32_t nav1_receiver_on = 0;
static constinit int32_t nav2_receiver_on = 0;
constinit const int32_t& nav1_power = nav1_receiver_on;
constinit const int32_t& nav2_power = nav2_receiver_on;
