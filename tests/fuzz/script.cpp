// Runs arbitrary bytes as a host script against a host with the module,
// linked into this process, attached afresh for each input: the script
// language's reader (words, numbers, element and axis names, quoting) and
// every command it reaches. Whatever the text, run_script runs it to its end
// or stops at a bad line with its message naming the script and the line.
//
// Kept fast: render lines are dropped (a picture file per input is the
// renderer's work, not the language's), and a line asking for more updates or
// a longer pan than is worth waiting for makes the input uninteresting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "host/panel_host.h"
#include "host/script.h"
#include "tests/fuzz/pans.h"

extern "C" LinkageHead Linkage;
extern "C" ModuleImports ImportTable;

namespace {

constexpr uint32_t updates_worth_trying = 1000;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view first_word(std::string_view line, size_t* after) {
    size_t start = 0;
    while (start < line.size() && is_blank(line[start])) ++start;
    size_t end = start;
    while (end < line.size() && !is_blank(line[end])) ++end;
    *after = end;
    return line.substr(start, end - start);
}

// An update count as the script reads it: 0x hex, else decimal, leading
// zeros and all; beyond what fits, the script itself reports the line.
bool updates_too_many(std::string_view rest) {
    size_t after = 0;
    std::string count(first_word(rest, &after));
    bool hex = count.size() > 2 && count[0] == '0' && (count[1] == 'x' || count[1] == 'X');
    unsigned long long value = std::strtoull(count.c_str() + (hex ? 2 : 0), nullptr, hex ? 16 : 10);
    return value > updates_worth_trying && value <= UINT32_MAX;
}

// Any "p" on the line might be a toggle button's pan instruction.
bool any_pan_too_far(const std::string& line) {
    for (size_t at = line.find('p'); at != std::string::npos; at = line.find('p', at + 1))
        if (pans_too_far_at(line.c_str() + at + 1)) return true;
    return false;
}

// The script without its render lines, or false for an input not worth
// running.
bool fast_script(std::string_view text, std::string* script) {
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        size_t after = 0;
        std::string_view command = first_word(line, &after);
        if (command == "update" && updates_too_many(line.substr(after))) return false;
        if (any_pan_too_far(std::string(line))) return false;
        if (command != "render") script->append(line).append("\n");
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string script;
    if (!fast_script({reinterpret_cast<const char*>(data), size}, &script)) return -1;
    std::ostream discard(nullptr);
    std::ostringstream errors;
    PanelHost host(discard);
    host.attach({.linkage = &Linkage, .imports = &ImportTable, .resource_module = 0});
    std::istringstream in(script);
    int status = run_script(host, in, "fuzz.gsc", discard, errors);
    if (status == 0 ? !errors.str().empty()
                    : status != 2 || errors.str().rfind("gaugehost: fuzz.gsc:", 0) != 0)
        __builtin_trap();
    host.detach();
    return 0;
}
