// Registration plate: the aircraft's registration, configured by the
// instance's parameter string.
#pragma once

#include "module/host_records.h"

extern GaugeHeader registration;
