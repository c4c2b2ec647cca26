// What the reference cannot observe of the module and says from tables of its
// own: the family each gauge belongs to, and what the keys of a parameter
// string mean. Which gauge reads which keys is observed (parameters.h); the
// tables only name and explain.
#pragma once

#include <string>
#include <vector>

struct GaugeFamily {
    const char* title;
    std::vector<std::string> gauges;
};

// The families in the order the index lists them.
const std::vector<GaugeFamily>& gauge_families();

struct ParameterKey {
    const char* key;                 // as a panel designer writes it
    const char* meaning;
    // Parameter strings each of which puts the key to work on a gauge that
    // reads it: at least one of them changes what the gauge does.
    std::vector<std::string> probes;
};

struct ParameterKeySet {
    const char* readers;             // the gauges that read these keys, in words
    const char* example;             // a whole parameter string
    const char* rules;               // what holds for every key of the set
    std::vector<ParameterKey> keys;
};

const std::vector<ParameterKeySet>& parameter_key_sets();
