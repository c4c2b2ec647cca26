// Reads arbitrary bytes as the parameter string of each kind of gauge that
// reads one, as the editor tells a panel designer what it does. Besides the
// sanitizers' watch, it checks that every sentence is UTF-8, whatever code
// page 1252 bytes the string holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor/parameter_reading.h"

namespace {

void check(bool promise) {
    if (!promise) __builtin_trap();
}

bool is_utf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[at]);
        size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (size_t i = 1; i < length; ++i)
            if (static_cast<unsigned char>(text[at + i]) >> 6 != 0x2) return false;
        at += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::string_view gauge :
         {"Radios_Toggle", "Map_Toggle", "Registration", "Fire_Light", "Airspeed"}) {
        ParameterReading reading = read_parameters(gauge, text);
        for (const auto* sentences : {&reading.reads, &reading.warnings})
            for (const std::string& sentence : *sentences) check(is_utf8(sentence));
    }
    return 0;
}
