// The host's mouse: boxes resolved through their parents, which child a
// click of each kind reaches, where drags go, and which region gives the
// tooltip in which form.
#include <gtest/gtest.h>

#include <vector>

#include "host/host_error.h"
#include "host_fake_module.h"

namespace {

// Clicks and tooltip queries are sent to a host that has one fake gauge installed, and the outcome
// is read back from two places: `presses`, filled by the areas' handler, and the event stream.
// Each fixture test installs its own mouse list first, then compares against the list in the
// instance's header, since that is the one whose areas the host passes to handlers. The flag test
// needs no gauge and calls the matching functions directly.
struct Press {
    PixPoint point;
    GaugeHeader* gauge;
    MouseRect* area;
    uint32_t flags;
};
// Global because the handler is a plain function with no argument for test state; `SetUp` empties
// it so that no test sees another's presses.
std::vector<Press> presses;

// Copies the fields out instead of keeping the pointer, so a stored press does not depend on how
// long the click record lives.
int32_t GAUGE_CALL record_press(ClickRecord* click, uint32_t flags) {
    presses.push_back({click->point, click->gauge, click->area, flags});
    return 0;
}

// The gauges hold pointers to this element and its null-ended list, so both live at namespace
// scope and serve every test here.
StaticImage background = fake_element<StaticImage>(ElementKind::static_image, 1);
ElementHeader* roots[] = {&background.header, nullptr};

class HostMouse : public testing::Test {
protected:
    void SetUp() override { presses.clear(); }

    // The order matters: the module's list stores the address of `gauge`, and the binding points
    // into `module`, so both are filled members before the host attaches. The gauge is then
    // installed by the same name it was given.
    Instance& install(MouseRect* areas) {
        gauge = fake_gauge("Mouse", roots, areas);
        module = fake_module(&gauge);
        host.attach(module.binding());
        return host.install("Mouse", "mouse", std::nullopt);
    }

    // Members are destroyed in reverse order, so the host, declared last, goes before the stream,
    // gauge and module it was given.
    std::ostringstream events;
    GaugeHeader gauge{};
    FakeModule<1> module{};
    PanelHost host{events};
};

// A knob half in a nested region: the child is relative to its parent.
MouseRect nested_areas[] = {
    parent_area({0, 0, 0, 0}),
    parent_area({62, 28, 34, 34}),
    child_area({17, 0, 17, 34}, mouse_left, record_press),
    end_parent(),
    end_parent(),
    end_of_list(),
};

TEST_F(HostMouse, ChildBoxResolvesThroughItsParent) {
    Instance& instance = install(nested_areas);
    // The parent's corner (62, 28) plus the child's (17, 0) gives (79, 28), and the size 17 by 34
    // makes the last pixel inside (95, 61). x 96 and y 62 are already outside. (17, 0) would hit
    // only if the child's box were taken as gauge coordinates.
    struct {
        PixPoint point;
        bool hits;
    } cases[] = {
        {{79, 28}, true},  {{95, 61}, true},  {{87, 45}, true},  {{78, 40}, false},
        {{96, 40}, false}, {{80, 27}, false}, {{80, 62}, false}, {{17, 0}, false},
    };
    for (const auto& c : cases) {
        presses.clear();
        host.click(instance, c.point, ClickKind::left);
        ASSERT_EQ(presses.size(), c.hits ? 1u : 0u) << c.point.x << "," << c.point.y;
    }
    presses.clear();
    host.click(instance, {95, 61}, ClickKind::left);
    // The handler gets the point relative to the resolved box: 95 - 79 = 16 and 61 - 28 = 33.
    EXPECT_EQ(presses[0].point.x, 16);
    EXPECT_EQ(presses[0].point.y, 33);
    EXPECT_EQ(presses[0].gauge, instance.header());
    // The area handed over belongs to the instance's own list, not to the array the test declared,
    // so tests must compare addresses with `header()->mouse`.
    EXPECT_EQ(presses[0].area, &instance.header()->mouse[2]);
    EXPECT_NE(presses[0].area, &nested_areas[2]);
}

TEST(HostMouseFlags, ClickKindsAgainstAreaFlags) {
    // Each kind is tested against each mask, so a bit that admits too much shows as well:
    // 0x20800000 takes left and drag but not repeat.
    struct {
        uint32_t area;
        bool left, right, repeat, drag;
    } cases[] = {
        {0x20000000, true, false, false, false},
        {0x20200000, true, false, true, false},
        {0xA0200000, true, true, true, false},
        {0x20800000, true, false, false, true},
        {0x80000000, false, true, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(admits(c.area, ClickKind::left), c.left) << std::hex << c.area;
        EXPECT_EQ(admits(c.area, ClickKind::right), c.right) << std::hex << c.area;
        EXPECT_EQ(admits(c.area, ClickKind::repeat), c.repeat) << std::hex << c.area;
        EXPECT_EQ(admits(c.area, ClickKind::drag), c.drag) << std::hex << c.area;
    }
    EXPECT_EQ(click_flags(ClickKind::left), 0x20000000u);
    EXPECT_EQ(click_flags(ClickKind::right), 0x80000000u);
    // A repeat carries the left button's bit along with its own, while a drag carries its own bit
    // alone.
    EXPECT_EQ(click_flags(ClickKind::repeat), 0x20200000u);
    EXPECT_EQ(click_flags(ClickKind::drag), 0x00800000u);
}

// Overlapping children: the first in list order that takes the kind wins.
MouseRect overlapping_areas[] = {
    parent_area({0, 0, 0, 0}),
    child_area({0, 0, 20, 20}, mouse_left, record_press),
    child_area({0, 0, 20, 20}, mouse_left | mouse_right | mouse_repeat, record_press),
    event_area({0, 0, 40, 20}, mouse_left, 65637),
    end_parent(),
    end_of_list(),
};

TEST_F(HostMouse, FirstChildTakingTheKindGetsTheClick) {
    Instance& instance = install(overlapping_areas);
    MouseRect* areas = instance.header()->mouse;
    // All three children contain (5, 5). The first takes only left, so right and repeat fall
    // through to the second.
    host.click(instance, {5, 5}, ClickKind::left);
    host.click(instance, {5, 5}, ClickKind::right);
    host.click(instance, {5, 5}, ClickKind::repeat);
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[0].area, &areas[1]);
    EXPECT_EQ(presses[1].area, &areas[2]);
    EXPECT_EQ(presses[1].flags, 0x80000000u);
    EXPECT_EQ(presses[2].area, &areas[2]);
    EXPECT_EQ(presses[2].flags, 0x20200000u);
    // The event area also lies under (5, 5), but a click stops at the first child that takes it,
    // so no event is sent.
    EXPECT_EQ(events.str(), "");
    // At x 30 only the event area remains. It takes left but not right, so two clicks leave a
    // single line.
    host.click(instance, {30, 5}, ClickKind::left);
    host.click(instance, {30, 5}, ClickKind::right);
    EXPECT_EQ(events.str(), "key 65637 0\n");
}

MouseRect lever_areas[] = {
    parent_area({0, 0, 0, 0}),
    child_area({10, 10, 10, 10}, mouse_left | mouse_drag, record_press),
    child_area({40, 10, 10, 10}, mouse_left | mouse_drag, record_press),
    child_area({70, 10, 10, 10}, mouse_left, record_press),
    end_parent(),
    end_of_list(),
};

TEST_F(HostMouse, DragGoesWhereTheLeftButtonWentDown) {
    Instance& instance = install(lever_areas);
    MouseRect* areas = instance.header()->mouse;
    // No left click yet: hit-tested like a click.
    host.click(instance, {45, 15}, ClickKind::drag);
    // Nothing is held yet, so the point itself picks the second lever, whose box spans x 40 to 49.
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].area, &areas[2]);
    EXPECT_EQ(presses[0].flags, 0x00800000u);
    // Held on the first lever, the drag follows it anywhere, point relative
    // to its box.
    host.click(instance, {12, 13}, ClickKind::left);
    host.click(instance, {45, 2}, ClickKind::drag);
    host.click(instance, {-5, 100}, ClickKind::drag);
    // The left click and both drags each add a press. Points may leave the box and go negative:
    // (45, 2) less the corner (10, 10) is (35, -8).
    ASSERT_EQ(presses.size(), 4u);
    EXPECT_EQ(presses[2].area, &areas[1]);
    EXPECT_EQ(presses[2].point.x, 35);
    EXPECT_EQ(presses[2].point.y, -8);
    EXPECT_EQ(presses[3].area, &areas[1]);
    EXPECT_EQ(presses[3].point.x, -15);
    EXPECT_EQ(presses[3].point.y, 90);
    // Held on an area that takes no drags, or on nothing: drags reach nobody.
    host.click(instance, {75, 15}, ClickKind::left);
    host.click(instance, {15, 15}, ClickKind::drag);
    host.click(instance, {200, 200}, ClickKind::left);
    host.click(instance, {15, 15}, ClickKind::drag);
    // Only the left click on the third area adds a press. Both drags are over the first lever,
    // which would take them if hit-tested, so even a left click on empty space does not bring back
    // the hit-testing used before the first click.
    EXPECT_EQ(presses.size(), 5u);
}

double GAUGE_CALL frequency(double, uint32_t, const char*, ModuleVar*, GaugeHeader*) {
    return 118.45;
}

// Built by a function so that the record starts zeroed and gets its one field before
// `frequency_arg` is initialised at namespace scope, where the mouse list can keep its address.
TooltipArg frequency_argument() {
    TooltipArg argument{};
    argument.numeric_fn = frequency;
    return argument;
}

TooltipArg frequency_arg = frequency_argument();

// The whole gauge's fixed text; a region with a help id only; a region with
// a host text holding a nested region with a formatted text; a later
// top-level region overlapping both.
MouseRect tooltip_areas[] = {
    parent_area({0, 0, 0, 0}),
    tooltip_entry("Whole gauge"),
    parent_area({10, 10, 20, 20}, 77),
    end_parent(),
    parent_area({40, 40, 20, 20}),
    tooltip_entry(nullptr, nullptr, 0, 12290),
    parent_area({5, 5, 5, 5}),
    tooltip_entry("COM1 - %1!07.3f! MHz", &frequency_arg, 1),
    end_parent(),
    end_parent(),
    parent_area({44, 44, 30, 30}),
    tooltip_entry("Overlap"),
    end_parent(),
    end_parent(),
    end_of_list(),
};

TEST_F(HostMouse, InnermostRegionGivesTheTooltip) {
    Instance& instance = install(tooltip_areas);
    // The nested region resolves to x and y 45 to 49, so (44, 44) and (50, 45) just miss it and
    // get the enclosing region's help id. (44, 44) and (58, 58) also lie in the later region, but
    // the earlier one wins; (65, 65) is in the later one alone. At (300, 300) the outermost parent
    // still answers, although its box has no size.
    struct {
        PixPoint point;
        Tooltip::Form form;
        const char* text;
        uint32_t help;
    } cases[] = {
        {{1, 1}, Tooltip::Form::text, "Whole gauge", 0},
        {{15, 15}, Tooltip::Form::help, "", 77},
        {{44, 44}, Tooltip::Form::help, "", 12290},
        {{45, 49}, Tooltip::Form::text, "COM1 - 118.450 MHz", 0},
        {{50, 45}, Tooltip::Form::help, "", 12290},
        {{41, 41}, Tooltip::Form::help, "", 12290},
        {{58, 58}, Tooltip::Form::help, "", 12290},
        {{65, 65}, Tooltip::Form::text, "Overlap", 0},
        {{300, 300}, Tooltip::Form::text, "Whole gauge", 0},
    };
    for (const auto& c : cases) {
        Tooltip tip = host.tooltip(instance, c.point);
        EXPECT_EQ(tip.form, c.form) << c.point.x << "," << c.point.y;
        EXPECT_EQ(tip.text, c.text) << c.point.x << "," << c.point.y;
        EXPECT_EQ(tip.help_id, c.help) << c.point.x << "," << c.point.y;
    }
}

MouseRect silent_areas[] = {
    parent_area({0, 0, 0, 0}),
    child_area({0, 0, 10, 10}, mouse_left, record_press),
    end_parent(),
    end_of_list(),
};

TEST_F(HostMouse, NoTooltipWithoutEntryOrHelpId) {
    Instance& instance = install(silent_areas);
    // The point is over a clickable child, which gives no tooltip by itself.
    EXPECT_EQ(host.tooltip(instance, {5, 5}).form, Tooltip::Form::none);
}

TEST_F(HostMouse, GaugeWithoutMouseAreasTakesNoClicks) {
    // A null mouse list is valid: the gauge installs, and both clicks and tooltip queries must
    // cope with it.
    Instance& instance = install(nullptr);
    host.click(instance, {5, 5}, ClickKind::left);
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(host.tooltip(instance, {5, 5}).form, Tooltip::Form::none);
}

}  // namespace
