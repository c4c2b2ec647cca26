#include "module/remap.h"

#include <iterator>
#include <span>

#include "module/elements.h"
#include "module/params.h"

namespace {

// A run of engine 1's numbers. Engine 2's block of the same items follows it
// directly, then engine 3's and engine 4's, so a run's step is its length.
struct StepRun {
    uint32_t first;
    uint32_t last;
    uint32_t step;
};

constexpr StepRun token_steps[] = {
    {.first = 127, .last = 161, .step = 35},
    {.first = 390, .last = 428, .step = 39},
    {.first = 558, .last = 567, .step = 10},
    {.first = 608, .last = 608, .step = 1},
    {.first = 624, .last = 642, .step = 19},
    {.first = 700, .last = 707, .step = 8},
    {.first = 732, .last = 733, .step = 2},
    {.first = 761, .last = 762, .step = 2},
    {.first = 801, .last = 801, .step = 1},
    {.first = 883, .last = 883, .step = 1},
    {.first = 887, .last = 887, .step = 1},
    {.first = 891, .last = 891, .step = 1},
    {.first = 895, .last = 895, .step = 1},
    {.first = 899, .last = 899, .step = 1},
};
static_assert(std::size(token_steps) == 14);

constexpr StepRun key_event_steps[] = {
    {.first = 65538, .last = 65538, .step = 1},
    {.first = 65820, .last = 65820, .step = 1},
    {.first = 65919, .last = 65919, .step = 1},
    {.first = 65923, .last = 65923, .step = 1},
    {.first = 65927, .last = 65932, .step = 6},
    {.first = 65963, .last = 65967, .step = 5},
    {.first = 65983, .last = 65987, .step = 5},
    {.first = 66003, .last = 66007, .step = 5},
    {.first = 66081, .last = 66083, .step = 3},
    {.first = 66126, .last = 66127, .step = 2},
    {.first = 66300, .last = 66300, .step = 1},
    {.first = 66313, .last = 66313, .step = 1},
    {.first = 66329, .last = 66330, .step = 2},
    {.first = 66340, .last = 66340, .step = 1},
    {.first = 66345, .last = 66345, .step = 1},
    {.first = 66349, .last = 66349, .step = 1},
    {.first = 66359, .last = 66359, .step = 1},
    {.first = 66363, .last = 66363, .step = 1},
    {.first = 66400, .last = 66400, .step = 1},
    {.first = 66420, .last = 66422, .step = 3},
    {.first = 66484, .last = 66484, .step = 1},
    {.first = 66488, .last = 66488, .step = 1},
    {.first = 66494, .last = 66494, .step = 1},
    {.first = 66537, .last = 66537, .step = 1},
    {.first = 66635, .last = 66635, .step = 1},
    {.first = 66640, .last = 66640, .step = 1},
    {.first = 66645, .last = 66645, .step = 1},
};
static_assert(std::size(key_event_steps) == 27);

// Host tooltip texts of engine 1 whose engine 2 to 4 texts follow one by one.
constexpr uint32_t tooltip_text_engine1[] = {
    12449, 12457, 12465, 12481, 12486, 12491, 12497, 12505, 12513, 12521, 12529,
    12537, 12545, 12553, 12689, 12697, 12705, 12713, 12737, 12742, 12747, 12753,
    12758, 12769, 12777, 12793, 12817, 12851, 12945, 12960, 12968, 12977, 13016,
    13033, 13041, 13137, 13148, 13150, 13161, 13163, 13200, 13268,
};
static_assert(std::size(tooltip_text_engine1) == 42);
constexpr uint32_t tooltip_text_step = 1;

// Each run is engine 1's block, as long as its step, and the next run starts
// beyond engine 4's block: so no number lies in two runs and no result lands
// on another run's numbers.
constexpr bool runs_are_engine_blocks(std::span<const StepRun> runs) {
    for (size_t i = 0; i < runs.size(); ++i) {
        const StepRun& run = runs[i];
        if (run.last < run.first || run.step != run.last - run.first + 1) return false;
        uint32_t past_last_engine = run.first + engine_count * run.step;
        if (i + 1 < runs.size() && runs[i + 1].first < past_last_engine) return false;
    }
    return true;
}
static_assert(runs_are_engine_blocks(token_steps));
static_assert(runs_are_engine_blocks(key_event_steps));

uint32_t run_step(std::span<const StepRun> runs, uint32_t number) {
    for (const StepRun& run : runs)
        if (number >= run.first && number <= run.last) return run.step;
    return 0;
}

uint32_t tooltip_text_step_of(uint32_t number) {
    for (uint32_t text : tooltip_text_engine1)
        if (number == text) return tooltip_text_step;
    return 0;
}

uint32_t step_of(uint32_t number, StepTable table) {
    switch (table) {
    case StepTable::token:
        return run_step(token_steps, number);
    case StepTable::key_event:
        return run_step(key_event_steps, number);
    case StepTable::tooltip_text:
        return tooltip_text_step_of(number);
    }
    return 0;
}

// The host sends a child's key event itself; a child with a handler has event
// 0, which is in no run.
void remap_mouse_areas(MouseRect* areas, int engine) {
    if (!areas) return;
    for (MouseRect* area = areas; area->kind != MouseKind::end; ++area) {
        if (area->kind == MouseKind::tooltip)
            area->help_id = remap_number(area->help_id, StepTable::tooltip_text, engine);
        else if (area->kind == MouseKind::child)
            area->event = remap_number(area->event, StepTable::key_event, engine);
    }
}

void remap_tokens(ElementHeader* element, int engine) {
    ElementTokens tokens = element_tokens(element);
    for (int i = 0; i < tokens.count; ++i)
        tokens.vars[i]->id = remap_number(tokens.vars[i]->id, StepTable::token, engine);
}

// Every element of a null-ended list and of the lists below it.
void remap_elements(ElementHeader* const* list, int engine) {
    if (!list) return;
    for (; *list; ++list) {
        remap_tokens(*list, engine);
        remap_elements((*list)->children, engine);
    }
}

}  // namespace

int engine_number(const char* parameters) {
    for (int engine = 1; engine <= engine_count; ++engine)
        if (find_key(parameters, static_cast<char>('0' + engine))) return engine;
    return 1;
}

// Only numbers in a run have a step, and they are small, so the sum stays far
// inside 32 bits; every other number, up to UINT32_MAX, adds 0.
uint32_t remap_number(uint32_t number, StepTable table, int engine) {
    if (engine < 1 || engine > engine_count) return number;
    return number + static_cast<uint32_t>(engine - 1) * step_of(number, table);
}

void remap_instance(GaugeHeader* gauge) {
    if (!gauge) return;
    int engine = engine_number(gauge->parameters);
    remap_mouse_areas(gauge->mouse, engine);
    remap_elements(gauge->elements, engine);
}

void GAUGE_CALL remap_service(GaugeHeader* gauge, int32_t service, uintptr_t) {
    if (service == service_pre_install) remap_instance(gauge);
}
