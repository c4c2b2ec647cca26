// Lines of FlightGear's stream made up for the tests: every field empty (a
// property the aircraft lacks) but the flight model running, the simulated
// time and the fields given.
#pragma once

#include <map>
#include <string>

#include "simulator/flightgear_stream.h"

using StreamFields = std::map<std::string, std::string>;

inline std::string stream_line(const StreamFields& given) {
    StreamFields fields = {{"/sim/fdm-initialized", "true"}, {"/sim/time/elapsed-sec", "10"}};
    for (const auto& [property, text] : given) fields[property] = text;
    std::string line(stream_layout);
    for (const StreamField& field : stream_fields) {
        line += '\t';
        auto it = fields.find(field.property);
        if (it != fields.end()) line += it->second;
    }
    return line + '\n';
}

inline StreamPacket stream_packet(const StreamFields& given) {
    return read_stream_packet(stream_line(given)).packet;
}
