// Which gauges read a parameter string, and which keys, observed: each key's
// probes are run through the standard script and compared with the gauge
// run with a parameter string that holds only a comment.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "reference/survey.h"
#include "reference/tables.h"

struct ParameterReading {
    const ParameterKeySet* set;
    std::vector<const ParameterKey*> keys;  // those at work on the gauge
    std::vector<const ParameterKey*> idle;  // those of its set that change nothing here
};

// For every surveyed gauge that reads keys, the key set of which it reads the
// most. Raises HostError for a gauge that reads as many keys of two sets, or
// that answers to a parameter string yet to no key the tables describe: the
// tables then no longer describe the module.
std::map<std::string, ParameterReading> observe_parameter_readers(
    const std::string& module_path, const std::vector<GaugeSurvey>& bare);
