// Reads arbitrary bytes as a gauge's parameter string with the grammar's own
// readers, no host in between: every character of the string looked up as a
// key (the others are found nowhere), the number, the panel window and the
// tooltip window after each, and the engine digit.
// Besides the sanitizers' watch, it checks what the readers promise: a key
// found lies in the string and is that key, a tooltip is none or a host text
// a button may carry, the engine is one of the four.
#include <cstddef>
#include <cstdint>
#include <string>

#include "module/params.h"
#include "module/remap.h"

namespace {

void check(bool promise) {
    if (!promise) __builtin_trap();
}

// The tooltip windows' own texts, 43910 to 43915, lie above it too.
constexpr uint32_t lowest_numeric_help_id = 40960;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The simulator hands over a zero-terminated string: nothing past a zero.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(text.find('\0') == std::string::npos ? size : text.find('\0'));
    const char* begin = text.c_str();
    bool looked_up[256] = {};
    for (char key : text) {
        if (looked_up[static_cast<uint8_t>(key)]) continue;
        looked_up[static_cast<uint8_t>(key)] = true;
        const char* at = find_key(begin, key);
        if (!at) continue;
        check(at >= begin && at < begin + text.size() && *at == key);
        read_number(at + 1);
        panel_window_id(at + 1);
        uint32_t help_id = window_help_id(at + 1);
        check(help_id == no_help_id || help_id >= lowest_numeric_help_id);
    }
    int engine = engine_number(begin);
    check(engine >= 1 && engine <= engine_count);
    return 0;
}
