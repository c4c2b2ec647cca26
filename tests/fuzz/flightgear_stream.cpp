// Feeds arbitrary bytes to the FlightGear link as one datagram of its
// stream: the reader takes it or drops it with the problem named, a taken
// packet feeds the tokens and shapes the property change lines, and nothing
// reads or writes outside its buffers (the sanitizers watch).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "simulator/flightgear_commands.h"
#include "simulator/flightgear_stream.h"

// A step, a step from the value shown, a switch, a squawk digit, a
// replaced number and text: one key event of each kind.
static constexpr uint32_t key_events[] = {65637, 66042, 66122, 65570, 65651, 65820, 66103, 66124};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view datagram(reinterpret_cast<const char*>(data), size);
    StreamReading reading = read_stream_packet(datagram);
    if (reading.drop.has_value() == reading.problem.empty()) __builtin_trap();
    if (reading.drop) return 0;
    TokenStore tokens;
    feed_tokens(reading.packet, tokens);
    CommandPacket packet;
    for (uint32_t event : key_events)
        if (!add_key_event(event, static_cast<uint32_t>(size * 2654435761u), reading.packet, packet))
            __builtin_trap();
    std::string line = packet.line(reading.packet);
    if (line.empty() || line.back() != '\n') __builtin_trap();
    return 0;
}
