// Engine-instance remapping: the engine digit of a parameter string, the step
// tables at the edges of their runs, and an instance's declaration moved to
// its engine in place.

#include "module/remap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(EngineNumber, FirstDigitTestedInOrderBeforeAnyComment) {
    struct Case {
        const char* parameters;
        int engine;
    };
    const Case cases[] = {
        {nullptr, 1},
        {"", 1},
        {"1", 1},
        {"2", 2},
        {"3", 3},
        {"4", 4},
        {"engine five", 1},
        {"12", 1},
        {"21", 1},          // "1" is tested first
        {"32", 2},          // "2" before "3"
        {"x40", 4},         // a digit inside a longer number
        {"3#engine 2", 3},
        {"#3", 1},
        {"5/4", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine_number(c.parameters), c.engine) << (c.parameters ? c.parameters : "(none)");
}

TEST(RemapNumber, RunEdgesAndNumbersInNoRun) {
    struct Case {
        uint32_t number;
        StepTable table;
        int engine;
        uint32_t remapped;
    };
    const Case cases[] = {
        {140, StepTable::token, 3, 210},
        {127, StepTable::token, 4, 232},
        {161, StepTable::token, 2, 196},
        {126, StepTable::token, 4, 126},
        {162, StepTable::token, 4, 162},
        {887, StepTable::token, 2, 888},
        {887, StepTable::token, 4, 890},
        {888, StepTable::token, 4, 888},
        {899, StepTable::token, 4, 902},
        {0, StepTable::token, 4, 0},
        {140, StepTable::token, 1, 140},
        {65930, StepTable::key_event, 3, 65942},
        {65927, StepTable::key_event, 2, 65933},
        {65932, StepTable::key_event, 4, 65950},
        {65933, StepTable::key_event, 4, 65933},
        {66645, StepTable::key_event, 4, 66648},
        {140, StepTable::key_event, 3, 140},      // a token number is no key event
        {12449, StepTable::tooltip_text, 3, 12451},
        {13268, StepTable::tooltip_text, 4, 13271},
        {12450, StepTable::tooltip_text, 4, 12450},
        {13150, StepTable::tooltip_text, 2, 13151},  // also 13148 of engine 3: looked up as declared
        {UINT32_MAX, StepTable::token, 4, UINT32_MAX},
        {UINT32_MAX, StepTable::key_event, 4, UINT32_MAX},
        {UINT32_MAX, StepTable::tooltip_text, 4, UINT32_MAX},
        {140, StepTable::token, 0, 140},
        {140, StepTable::token, 5, 140},
    };
    for (const Case& c : cases)
        EXPECT_EQ(remap_number(c.number, c.table, c.engine), c.remapped)
            << c.number << " table " << static_cast<int>(c.table) << " engine " << c.engine;
}

// An engine gauge as one instance's copy: a static image root, a needle on
// token 140, a string element on tokens 887, 61 (in no run) and none; mouse
// areas with a parent whose help id is in the tooltip table (parents stay), a
// tooltip on 13148 (whose engine 3 text 13150 has a step of its own), a
// key-event child, a handler child, the end, and an entry past the end that
// must stay untouched.
struct EngineGauge {
    StaticImage root{};
    Needle needle{};
    StringElement text{};
    ElementHeader* root_list[2] = {&root.header, nullptr};
    ElementHeader* root_children[2] = {&needle.header, nullptr};
    ElementHeader* needle_children[2] = {&text.header, nullptr};
    MouseRect mouse[7]{};
    GaugeHeader gauge{};

    static MouseRect area(MouseKind kind, uint32_t help_id, uint32_t event) {
        MouseRect entry{};
        entry.kind = kind;
        entry.help_id = help_id;
        entry.event = event;
        return entry;
    }

    static int32_t GAUGE_CALL click(ClickRecord*, uint32_t) { return 0; }

    explicit EngineGauge(const char* parameters) {
        root.header.kind = ElementKind::static_image;
        root.header.children = root_children;
        needle.header.kind = ElementKind::needle;
        needle.header.children = needle_children;
        needle.var.id = 140;
        text.header.kind = ElementKind::string;
        text.vars[0].id = 887;
        text.vars[1].id = 61;
        mouse[0] = area(MouseKind::parent, 12449, 0);
        mouse[1] = area(MouseKind::tooltip, 13148, 0);
        mouse[2] = area(MouseKind::child, 0, 65930);
        mouse[3] = area(MouseKind::child, 0, 0);
        mouse[3].action.handler = click;
        mouse[4] = area(MouseKind::end_parent, 0, 0);
        mouse[5] = area(MouseKind::end, 0, 0);
        mouse[6] = area(MouseKind::child, 0, 65930);
        gauge.elements = root_list;
        gauge.mouse = mouse;
        gauge.parameters = parameters;
    }
    EngineGauge(const EngineGauge&) = delete;
};

TEST(RemapInstance, MovesEachNumberOnceToTheEngine) {
    EngineGauge engine3("3");
    remap_instance(&engine3.gauge);
    EXPECT_EQ(engine3.needle.var.id, 210u);
    EXPECT_EQ(engine3.text.vars[0].id, 889u);
    EXPECT_EQ(engine3.text.vars[1].id, 61u);
    EXPECT_EQ(engine3.text.vars[2].id, 0u);
    EXPECT_EQ(engine3.mouse[0].help_id, 12449u);
    EXPECT_EQ(engine3.mouse[1].help_id, 13150u);  // itself a text with a step: moved once
    EXPECT_EQ(engine3.mouse[2].event, 65942u);
    EXPECT_EQ(engine3.mouse[3].event, 0u);
    EXPECT_EQ(engine3.mouse[6].event, 65930u);
}

TEST(RemapInstance, EngineOneAndNoElementsChangeNothing) {
    EngineGauge engine1("1");
    remap_instance(&engine1.gauge);
    EXPECT_EQ(engine1.needle.var.id, 140u);
    EXPECT_EQ(engine1.mouse[1].help_id, 13148u);
    EXPECT_EQ(engine1.mouse[2].event, 65930u);

    EngineGauge bare("2");
    bare.gauge.elements = nullptr;
    bare.gauge.mouse = nullptr;
    remap_instance(&bare.gauge);
    EXPECT_EQ(bare.needle.var.id, 140u);
}

TEST(RemapService, RemapsAtPreInstallOnly) {
    EngineGauge lamp("2");
    for (int32_t service : {0, 1, 3, 4, 5, 6, 12})
        remap_service(&lamp.gauge, service, 0);
    EXPECT_EQ(lamp.text.vars[0].id, 887u);
    remap_service(&lamp.gauge, service_pre_install, 0);
    EXPECT_EQ(lamp.text.vars[0].id, 888u);
    EXPECT_EQ(lamp.mouse[2].event, 65936u);
}

}  // namespace
