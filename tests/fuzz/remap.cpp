// Remaps arbitrary numbers and gauges to arbitrary engines with the module's
// engine remap, no host in between. An input: records of six bytes (a number,
// four bytes little-endian; a step table byte; an engine byte, signed, so
// that engines outside 1 to 4 come too), as many as the first byte says
// (modulo 16), then the rest as a parameter string. Each record's number is
// remapped in its table and, in turn, stands in a declaration (a needle's
// token, a string's three, a tooltip text and a child's key event) that the
// parameter string moves to its engine.
//
// Besides the sanitizers' watch, it checks what the remap promises: engine 1
// and engines outside 1 to 4 keep every number; a higher engine moves a
// number up by a whole number of steps, never around 32 bits; a token or key
// event moved lands outside every run, so remapping it again keeps it; and
// an instance's every number is moved exactly as remap_number says.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "module/remap.h"

namespace {

constexpr size_t record_size = 6;
constexpr size_t most_records = 16;

struct Record {
    uint32_t number;
    StepTable table;
    int engine;
};

void check(bool promise) {
    if (!promise) __builtin_trap();
}

Record read_record(const uint8_t* bytes) {
    Record record{};
    std::memcpy(&record.number, bytes, sizeof record.number);
    record.table = static_cast<StepTable>(bytes[4] % 3);
    record.engine = static_cast<int8_t>(bytes[5]);
    return record;
}

void check_number(const Record& record) {
    uint32_t moved = remap_number(record.number, record.table, record.engine);
    if (record.engine <= 1 || record.engine > engine_count) {
        check(moved == record.number);
        return;
    }
    check(moved >= record.number);
    uint32_t engine1_step = remap_number(record.number, record.table, 2) - record.number;
    check(moved - record.number == uint32_t(record.engine - 1) * engine1_step);
    // Tooltip texts follow one another by one and may land on another
    // engine 1 text; tokens and key events lie in disjoint engine blocks.
    if (moved != record.number && record.table != StepTable::tooltip_text)
        for (int engine = 1; engine <= engine_count; ++engine)
            check(remap_number(moved, record.table, engine) == moved);
}

// A gauge holding the records' numbers: a root with a needle and a string
// below it, and a mouse list of a parent, a tooltip and a child.
struct EngineGauge {
    StaticImage root{};
    Needle needle{};
    StringElement text{};
    ElementHeader* below_root[3] = {&needle.header, &text.header, nullptr};
    ElementHeader* list[2] = {&root.header, nullptr};
    MouseRect mouse[5]{};
    GaugeHeader gauge{};

    EngineGauge(const uint32_t (&numbers)[6], const char* parameters) {
        root.header.kind = ElementKind::static_image;
        root.header.children = below_root;
        needle.header.kind = ElementKind::needle;
        needle.var.id = numbers[0];
        text.header.kind = ElementKind::string;
        for (int i = 0; i < 3; ++i) text.vars[i].id = numbers[1 + i];
        mouse[0].kind = MouseKind::parent;
        mouse[1].kind = MouseKind::tooltip;
        mouse[1].help_id = numbers[4];
        mouse[2].kind = MouseKind::child;
        mouse[2].event = numbers[5];
        mouse[3].kind = MouseKind::end_parent;
        mouse[4].kind = MouseKind::end;
        gauge.elements = list;
        gauge.mouse = mouse;
        gauge.parameters = parameters;
    }
    EngineGauge(const EngineGauge&) = delete;
};

void check_instance(const uint32_t (&numbers)[6], const std::string& parameters) {
    EngineGauge engine(numbers, parameters.c_str());
    remap_instance(&engine.gauge);
    int to = engine_number(parameters.c_str());
    check(engine.needle.var.id == remap_number(numbers[0], StepTable::token, to));
    for (int i = 0; i < 3; ++i)
        check(engine.text.vars[i].id == remap_number(numbers[1 + i], StepTable::token, to));
    check(engine.mouse[1].help_id == remap_number(numbers[4], StepTable::tooltip_text, to));
    check(engine.mouse[2].event == remap_number(numbers[5], StepTable::key_event, to));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return -1;
    size_t records = data[0] % most_records;
    if (size < 1 + records * record_size) return -1;
    uint32_t numbers[6] = {};
    for (size_t i = 0; i < records; ++i) {
        Record record = read_record(data + 1 + i * record_size);
        check_number(record);
        if (i < std::size(numbers)) numbers[i] = record.number;
    }
    size_t used = 1 + records * record_size;
    // The simulator hands over a zero-terminated string: nothing past a zero.
    std::string parameters(reinterpret_cast<const char*>(data) + used, size - used);
    parameters.resize(parameters.find('\0') == std::string::npos ? parameters.size()
                                                                 : parameters.find('\0'));
    check_instance(numbers, parameters);
    return 0;
}
