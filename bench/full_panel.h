// The whole catalogue on one host: every gauge installed once under its own
// name, without a parameter string, as a panel holding all of them would,
// and the tokens set to a flight state by a host script.
#pragma once

#include <ostream>
#include <string>

#include "host/panel_host.h"

// A stream that takes what it is given and keeps nothing (its buffer is
// null, so writing to it allocates nothing).
std::ostream& discarded();

void install_catalogue(PanelHost& host);

// Runs the script's lines against the host; raises HostError naming the file
// when one fails.
void set_flight_state(PanelHost& host, const std::string& script);
