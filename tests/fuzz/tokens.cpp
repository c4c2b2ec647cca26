// Feeds arbitrary token values (NaN, infinities, huge, negative, any bit
// pattern, as doubles or as 32-bit integers) to one or two gauges of the
// module, linked into this process, through updates, clicks of every kind on
// every clickable box and tooltips. The sanitizers catch any read or write outside
// a buffer and any undefined conversion in the module's callbacks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "host/panel_host.h"
#include "tests/fuzz/drive.h"

extern "C" LinkageHead Linkage;
extern "C" ModuleImports ImportTable;

// After the two bytes that choose the gauges, each record: a token number (two bytes, little-endian, taken below 1000,
// where every token the gauges read lies), a kind byte (even sets a double,
// odd an integer) and eight bytes of value. A record whose
// kind byte has its high bit set is followed by an update and a round of
// clicks on one box of each gauge, the one the kind byte's other six bits
// name; the input ends with an update and clicks on every box.
constexpr size_t record_size = 11;
constexpr uint32_t token_numbers = 1000;

static void set_token(PanelHost& host, const uint8_t* record) {
    uint32_t token = (record[0] | uint32_t{record[1]} << 8) % token_numbers;
    if (token == 0) return;
    if (record[2] & 1) {
        uint32_t value;
        std::memcpy(&value, record + 3, sizeof value);
        host.tokens().set_unsigned(token, value);
    } else {
        double value;
        std::memcpy(&value, record + 3, sizeof value);
        host.tokens().set_double(token, value);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < chooser_bytes) return -1;
    std::ostream discard(nullptr);
    PanelHost host(discard);
    host.attach({.linkage = &Linkage, .imports = &ImportTable, .resource_module = 0});
    for (const GaugeHeader* gauge : chosen_gauges(host, data))
        host.install(gauge->name, gauge->name, {});
    for (size_t at = chooser_bytes; at + record_size <= size; at += record_size) {
        set_token(host, data + at);
        if (!(data[at + 2] & 0x80)) continue;
        host.update();
        for (const auto& instance : host.instances())
            click_one(host, *instance, data[at + 2] >> 1 & 0x3F);
    }
    host.update();
    for (const auto& instance : host.instances()) click_everywhere(host, *instance);
    host.detach();
    return 0;
}
