// Our own words for the simulator's texts that the module's gauges name by
// number, a region's help id or a tooltip entry of the host-text form. The
// simulator would show its own text there; we have none of its texts, so a
// pilot reads what the control is and what it does instead, with the number
// beside it.
#pragma once

#include <cstdint>
#include <string>

#include "host/panel_host.h"

// Our words for the number, or null when we have none (a panel line may
// give a window button any number from 40960 up).
const char* host_text(uint32_t id);

// The tooltip as a pilot reads it: a fixed or formatted text as it is; a
// host text as our words with the number beside them ("Panel lights switch:
// click to turn the panel lights on or off (help 43840)"), or the number
// alone ("help 40961") when we have no words for it; empty for none.
std::string tooltip_shown(const Tooltip& tooltip);
