// The gauge reference, gauges.md: an introduction, the index by family, the
// parameter string keys, then one section per gauge in catalogue order.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "reference/manoeuvres.h"
#include "reference/parameters.h"
#include "reference/survey.h"
#include "reference/tables.h"

struct Reference {
    std::vector<GaugeSurvey> gauges;  // in catalogue order
    std::map<std::string, ParameterReading> readers;
    std::vector<ManoeuvreSet> manoeuvres;
};

// Raises HostError when the family table and the catalogue disagree.
void write_reference(std::ostream& out, const Reference& reference);
