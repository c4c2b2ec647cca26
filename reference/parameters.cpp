/*
 * Finds out by experiment which parameter keys a gauge obeys. The gauge is run once with a comment
 * as its parameter string, then again for the probes of the keys, and a fingerprint that differs
 * shows the key at work. The set with the most working keys becomes the gauge's reading. Each
 * comparison costs a full run of the standard script, so the time grows with gauges, keys and
 * probes.
 */
#include "reference/parameters.h"

#include "host/host_error.h"

namespace {

// A parameter string that holds nothing but a comment. A gauge may answer to
// having a parameter string at all (a toggle button without one toggles the
// main panel), so a key is seen at work against this one, not against none.
constexpr const char* comment_only = "/";

// No picture is drawn for these runs, and the fingerprint holds text alone: a change visible just
// in the pixels would not count.
std::string fingerprint(const std::string& module_path, const std::string& gauge,
                        const std::optional<std::string>& parameters) {
    return survey_gauge(module_path, gauge, parameters, false).fingerprint;
}

// The first probe that makes a difference settles it and spares the remaining runs. A key without
// probes counts as idle.
bool reads_key(const std::string& module_path, const std::string& gauge,
               const std::string& neutral, const ParameterKey& key) {
    for (const std::string& probe : key.probes)
        if (fingerprint(module_path, gauge, probe) != neutral) return true;
    return false;
}

// Stores the addresses of the set and its keys, so the table must outlive the reading. Each key
// lands in exactly one of the two lists.
ParameterReading reading_of(const std::string& module_path, const std::string& gauge,
                            const std::string& neutral, const ParameterKeySet& set) {
    ParameterReading reading{&set, {}, {}};
    for (const ParameterKey& key : set.keys)
        (reads_key(module_path, gauge, neutral, key) ? reading.keys : reading.idle).push_back(&key);
    return reading;
}

}  // namespace

std::map<std::string, ParameterReading> observe_parameter_readers(
    const std::string& module_path, const std::vector<GaugeSurvey>& bare) {
    std::map<std::string, ParameterReading> readers;
    for (const GaugeSurvey& gauge : bare) {
        std::string neutral = fingerprint(module_path, gauge.name, comment_only);
        std::optional<ParameterReading> best;
        for (const ParameterKeySet& set : parameter_key_sets()) {
            ParameterReading reading = reading_of(module_path, gauge.name, neutral, set);
            if (reading.keys.empty()) continue;
            // Compared with the best set so far, before a larger one replaces it. Counts of 2 and
            // then 3 pick the second set; 2 and 2 throw at once, even if a later set would score
            // higher.
            if (best && best->keys.size() == reading.keys.size())
                throw HostError("gauge " + gauge.name + " reads as many keys of " +
                                best->set->readers + " as of " + set.readers +
                                " (reference/tables.cpp)");
            if (!best || reading.keys.size() > best->keys.size()) best = reading;
        }
        if (best) {
            readers[gauge.name] = *best;
        } else if (neutral != gauge.fingerprint) {
            // The bare survey ran without a parameter string, so a difference here means that the
            // gauge reacts to having one. A gauge with no difference and no working key simply
            // gets no entry.
            throw HostError("gauge " + gauge.name + " changes with the parameter string '" +
                            comment_only + "' but reads no key the reference describes "
                            "(reference/tables.cpp)");
        }
    }
    return readers;
}
