// The host core: token filling, the private copy an install makes, the
// update rule (service 6, then each element root first: tokens, callbacks,
// the value taken), failures and what is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/element_values.h"
#include "host/host_error.h"
#include "host_fake_module.h"

namespace {

// One small gauge is driven through a PanelHost and watched from both sides: its callbacks append
// to this shared log, while the tests read the element states, the private copies and the host's
// event transcript. The fixture wires the declaration, clears the log and attaches the module; a
// test then installs instances, sets tokens and updates. Values flow from the token store into an
// element's variable, through its callback if it has one, and into the element's state. The log
// outlives a test, so it has to be cleared before a comparison of its whole content.
std::vector<std::string> calls;

TEST(HostTokens, FillTheValueUnionAsTheSimulatorDoes) {
    TokenStore tokens;
    tokens.set_double(1, 1.5);
    tokens.set_unsigned(2, 0x1845);
    tokens.set_double(3, 2.0);
    tokens.set_unsigned(3, 7);  // the last set wins
    tokens.set_double(0x12345678, -4.25);  // numbers far beyond the simulator's own
    tokens.set_unsigned(0x10000, 9);
    // The bytes are little-endian: 1.5 is 0x3FF8000000000000, so F8 3F come last, while the
    // integer 0x1845 starts with 45 18 and has its upper bytes cleared. A token that was never set
    // reads as zero.
    struct {
        uint32_t token;
        uint8_t bytes[8];
        double number;
    } cases[] = {
        {1, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, 1.5},
        {2, {0x45, 0x18, 0, 0, 0, 0, 0, 0}, 0x1845},
        {3, {7, 0, 0, 0, 0, 0, 0, 0}, 7},
        {4, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {0x12345678, {0, 0, 0, 0, 0, 0, 0x11, 0xC0}, -4.25},
        {0x10000, {9, 0, 0, 0, 0, 0, 0, 0}, 9},
        {0xFFFF, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {0xFFFFFFFF, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        ModuleVar var{};
        var.id = c.token;
        // Dirty bytes beforehand show whether fill writes all eight, also for an integer that
        // needs only four.
        std::memset(var.value.bytes, 0xAA, 8);
        EXPECT_EQ(tokens.fill(var), c.number) << "token " << c.token;
        EXPECT_EQ(std::memcmp(var.value.bytes, c.bytes, 8), 0) << "token " << c.token;
        EXPECT_EQ(tokens.number(c.token), c.number) << "token " << c.token;
    }
}

// A gauge whose callbacks log what they see.
void GAUGE_CALL gauge_callback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    // The parameters are null for an instance installed without any, and a null pointer must not
    // be appended to a string.
    calls.push_back("service " + std::to_string(service) + " extra " + std::to_string(extra) +
                    " params " + (gauge->parameters ? gauge->parameters : "(none)"));
}

// Doubles its token and switches to token 9 for the next update.
double GAUGE_CALL needle_value(Needle* needle) {
    calls.push_back("needle sees token " + std::to_string(needle->var.id) + " = " +
                    std::to_string(needle->var.value.d));
    // The value is read before the switch: changing the id does not refresh the variable, so token
    // 9's value arrives only with the next update.
    double value = needle->var.value.d * 2;
    needle->var.id = 9;
    return value;
}

double GAUGE_CALL slider_x(Slider* slider) {
    calls.push_back("slider x");
    // The added half tells the callback's result from the bare token: 40 becomes 40.5.
    return slider->x_var.value.u + 0.5;
}

double GAUGE_CALL icon_value(Icon* icon) {
    calls.push_back("icon");
    // Changes the instance's own copy, and takes effect in the same update although the returned 1
    // is a valid frame of the two.
    icon->header.flags |= draw_hidden;
    return 1;
}

double GAUGE_CALL string_value(StringElement* string) {
    calls.push_back("string");
    // Writes into the buffer the install made for this instance; three letters and the terminator
    // fit the seven characters declared.
    std::strcpy(string->text, "ABC");
    return 3;
}

// Background; a needle carrying a slider carrying an icon; a string
// element carrying a sprite that has neither tokens nor callbacks.
class HostPanel : public testing::Test {
protected:
    // The links between the records are set here, before attach and so before any install copies
    // them. The slider's x has a callback and its y has only a token, so both ways of taking a
    // value are covered.
    HostPanel() {
        needle.var.id = 61;
        needle.table = dial;
        needle.table_size = 2;
        needle.value_fn = needle_value;
        needle.header.failures = airspeed_failure;
        slider.x_var.id = 5;
        slider.y_var.id = 6;
        slider.x_value_fn = slider_x;
        icon.frames = 2;
        icon.value_fn = icon_value;
        plate.max_chars = 7;
        plate.value_fn = string_value;
        background.header.children = background_children;
        needle.header.children = needle_children;
        slider.header.children = slider_children;
        plate.header.children = plate_children;
        calls.clear();
        host.attach(module.binding());
    }

    // Numbers count from 1 in the order of the walk, a parent before its children: 1 background, 2
    // needle, 3 slider, 4 icon, 5 plate, 6 bare. Zero is not a valid number.
    ElementState& element(Instance& instance, size_t number) {
        return instance.elements()[number - 1];
    }

    // The row with key 0 ends the list. Tests change the first row's action before they install.
    FailureRecord airspeed_failure[2] = {{fail_airspeed, fail_action_freeze, nullptr},
                                         {0, 0, nullptr}};
    // From the needle's position (100, 100) these points lie at 0 and 90 degrees, so the needle
    // turns 0.9 degrees a unit. The angles stay 0 here; the install fills them in its copy.
    Nonlinearity dial[2] = {{{150, 100}, 0, 0}, {{100, 150}, 100, 0}};
    StaticImage background = fake_element<StaticImage>(ElementKind::static_image, 1);
    Needle needle = fake_element<Needle>(ElementKind::needle, 2, {100, 100});
    Slider slider = fake_element<Slider>(ElementKind::slider, 3);
    Icon icon = fake_element<Icon>(ElementKind::icon, 4);
    StringElement plate = fake_element<StringElement>(ElementKind::string, -1);
    Sprite bare = fake_element<Sprite>(ElementKind::sprite, 5);
    // Each list of elements ends with a null pointer.
    ElementHeader* background_children[3] = {&needle.header, &plate.header, nullptr};
    ElementHeader* needle_children[2] = {&slider.header, nullptr};
    ElementHeader* slider_children[2] = {&icon.header, nullptr};
    ElementHeader* plate_children[2] = {&bare.header, nullptr};
    ElementHeader* roots[2] = {&background.header, nullptr};

    GaugeHeader gauge = fake_gauge("Panel", roots, nullptr, gauge_callback);
    FakeModule<1> module = fake_module(&gauge);
    std::ostringstream events;
    // Declared last, so it is destroyed first, while the module, the records and the stream it was
    // given still exist.
    PanelHost host{events};
};

TEST_F(HostPanel, InstallCopiesTheDeclarationAndLeavesItUntouched) {
    Instance& instance = host.install("Panel", "one", "t1");
    GaugeHeader* copy = instance.header();
    EXPECT_NE(copy, &gauge);
    EXPECT_STREQ(copy->parameters, "t1");
    EXPECT_EQ(gauge.parameters, nullptr);
    // 268435456 is 0x10000000, the last member of the fake module's binding, handed on with
    // service 2.
    EXPECT_EQ(calls, std::vector<std::string>{"service 2 extra 268435456 params t1"});

    std::vector<ElementState>& elements = instance.elements();
    // Depth first: the needle's whole branch comes before the plate, the background's second
    // child.
    const ElementHeader* declared[] = {&background.header, &needle.header, &slider.header,
                                       &icon.header, &plate.header, &bare.header};
    ASSERT_EQ(elements.size(), 6u);
    for (size_t i = 0; i < elements.size(); ++i) {
        EXPECT_NE(elements[i].element, declared[i]) << "element " << i + 1;
        EXPECT_EQ(elements[i].element->bitmap, declared[i]->bitmap) << "element " << i + 1;
        EXPECT_EQ(elements[i].element->gauge, copy) << "element " << i + 1;
    }
    // Links inside the copy have to lead to copied elements; one left pointing at the declaration
    // would let instances share state.
    EXPECT_EQ(copy->elements[0], elements[0].element);
    EXPECT_EQ(elements[0].element->children[1], elements[4].element);

    auto* needle_copy = element_as<Needle>(elements[1].element);
    EXPECT_NE(needle_copy->table, dial);
    // The angle is worked out in the copied table only; the declared one keeps its 0.
    EXPECT_EQ(needle_copy->table[1].angle, 90);
    EXPECT_EQ(dial[1].angle, 0);
    EXPECT_NE(needle_copy->header.failures, airspeed_failure);
    EXPECT_EQ(needle_copy->header.failures[0].key, fail_airspeed);

    auto* plate_copy = element_as<StringElement>(elements[4].element);
    ASSERT_NE(plate_copy->text, nullptr);
    // Seven characters and a terminator, all zero before the first callback.
    EXPECT_EQ(std::memcmp(plate_copy->text, "\0\0\0\0\0\0\0\0", 8), 0);

    Instance& other = host.install("Panel", "two", std::nullopt);
    EXPECT_EQ(other.header()->parameters, nullptr);
    // Each instance has its own text buffer, otherwise one plate's callback would overwrite the
    // other's text.
    EXPECT_NE(element_as<StringElement>(other.elements()[4].element)->text, plate_copy->text);
}

TEST_F(HostPanel, InstallRefusesUnknownGaugesAndLiveNames) {
    host.install("Panel", "one", std::nullopt);
    // Gauge names are matched with their case, so "panel" is unknown.
    EXPECT_THROW(host.install("panel", "two", std::nullopt), HostError);
    // An instance name may be used once among the live instances.
    EXPECT_THROW(host.install("Panel", "one", std::nullopt), HostError);
    Instance& two = host.install("Panel", "two", std::nullopt);
    host.kill(*host.find("one"));
    EXPECT_EQ(calls.back(), "service 12 extra 0 params (none)");
    EXPECT_EQ(host.find("one"), nullptr);
    // Killing one instance must not move another, since callers hold references to it.
    EXPECT_EQ(host.find("two"), &two);
    // The kill has freed the name.
    EXPECT_NO_THROW(host.install("Panel", "one", std::nullopt));
}

TEST_F(HostPanel, UpdateCallsInChainOrderAndTakesTheValues) {
    Instance& instance = host.install("Panel", "one", std::nullopt);
    host.tokens().set_double(61, 21.5);
    host.tokens().set_unsigned(5, 40);
    host.tokens().set_unsigned(6, 7);
    // The icon, the bare sprite and other unused variables have id 0; this 5 would show up in
    // their values if 0 were looked up.
    host.tokens().set_double(0, 5);  // token number 0 is no token
    calls.clear();
    host.update();
    EXPECT_EQ(calls, (std::vector<std::string>{"service 6 extra 0 params (none)",
                                               "needle sees token 61 = 21.500000", "slider x",
                                               "icon", "string"}));
    // The callback doubles 21.5 to 43, and at 0.9 degrees a unit that is 38.7 degrees.
    EXPECT_EQ(element(instance, 2).value[0], 43);
    EXPECT_EQ(needle_angle(*element_as<Needle>(element(instance, 2).element), 43), 38.7);
    EXPECT_EQ(element(instance, 3).value[0], 40.5);  // callback
    EXPECT_EQ(element(instance, 3).value[1], 7);     // integer token
    EXPECT_EQ(element(instance, 4).value[0], 1);
    EXPECT_EQ(element(instance, 5).value[0], 3);
    EXPECT_STREQ(element_as<StringElement>(element(instance, 5).element)->text, "ABC");
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(element(instance, 6).value[axis], 0);

    // The needle switched itself to token 9: it is served that one now.
    host.tokens().set_double(9, -4);
    calls.clear();
    host.update();
    // Entry 0 is the gauge's service 6, so the needle is entry 1.
    EXPECT_EQ(calls[1], "needle sees token 9 = -4.000000");
    EXPECT_EQ(element(instance, 2).value[0], -8);
    // Two updates have run, and each moves the clock on by 1/18.
    EXPECT_EQ(host.now(), 2.0 / 18);
}

// The needle first takes 10 * 2 = 20 from token 61, then switches to token 9, which would give 20
// * 2 = 40 while the failure is on. So freeze keeps 20, zero gives 0, and no-draw still takes 40
// but hides the needle.
TEST_F(HostPanel, FailureActionsDecideTheValueDrawn) {
    struct {
        uint32_t action;
        double value;
        bool drawn;
    } cases[] = {
        {fail_action_none, 40, true},
        {fail_action_freeze, 20, true},
        {fail_action_zero, 0, true},
        {fail_action_no_draw, 40, false},
    };
    for (const auto& c : cases) {
        // Set before the install, because the instance works on its own copy of the failure
        // records.
        airspeed_failure[0].action = c.action;
        Instance& instance = host.install("Panel", "one", std::nullopt);
        host.tokens().set_double(61, 10);
        host.update();
        host.fail(fail_airspeed);
        host.tokens().set_double(9, 20);
        host.update();
        EXPECT_EQ(element(instance, 2).value[0], c.value) << "action " << c.action;
        EXPECT_EQ(element(instance, 2).drawn, c.drawn) << "action " << c.action;
        // After the repair every case has to come back to 40 and be drawn, whatever the action
        // was.
        host.repair(fail_airspeed);
        host.update();
        EXPECT_EQ(element(instance, 2).value[0], 40) << "action " << c.action;
        EXPECT_TRUE(element(instance, 2).drawn) << "action " << c.action;
        // Frees the name for the next case, whose fresh copy starts at token 61 again.
        host.kill(instance);
    }
}

TEST_F(HostPanel, HiddenFlagAndIconValuesDecideWhatIsDrawn) {
    Instance& instance = host.install("Panel", "one", std::nullopt);
    // Nothing is drawn until a first update has given the element its state.
    EXPECT_FALSE(element(instance, 1).drawn);
    host.update();
    EXPECT_TRUE(element(instance, 1).drawn);
    EXPECT_FALSE(element(instance, 4).drawn);  // its callback hides it

    // With three frames a value draws from 0 up to but not including 3: 2.9 still draws, and so
    // does -0.0, which equals 0. -0.5 must be refused before any truncation, which would make it
    // frame 0.
    struct {
        double value;
        bool drawn;
    } icon_cases[] = {{0, true}, {2.9, true}, {-0.0, true}, {-1, false}, {-0.5, false},
                      {3, false}, {NAN, false}, {INFINITY, false}, {-INFINITY, false}};
    for (const auto& c : icon_cases) EXPECT_EQ(icon_draws(c.value, 3), c.drawn) << c.value;
}

TEST_F(HostPanel, ServicesReachTheHostThroughTheImportTable) {
    // The fake module starts with a null pointer here; attach has put the host's services in its
    // place.
    PanelServices* services = module.imports.panels.services;
    ASSERT_NE(services, nullptr);
    host.tokens().set_unsigned(23, 0x1845);
    ModuleVar var{};
    var.id = 23;
    services->lookup_var(&var);
    EXPECT_EQ(var.value.u, 0x1845u);
    // The same bits are written differently: a key event's value as unsigned, 4294967295, and a
    // window's id as signed, -1.
    services->trigger_key_event(65637, 0xFFFFFFFF);
    services->panel_window_toggle(0xFFFFFFFF);
    services->panel_window_toggle(50);
    EXPECT_EQ(events.str(), "key 65637 4294967295\nwindow -1\nwindow 50\n");
}

// What one subscriber saw, a line an event; one that takes key events of
// an id takes them before any subscriber sees them.
struct Recorder : HostEventSubscriber {
    std::vector<std::string> seen;
    // Left empty it equals no id, so the recorder takes nothing.
    std::optional<uint32_t> takes;
    bool take_key_event(const KeyEvent& event) override { return takes == event.id; }
    void key_event(const KeyEvent& event) override {
        seen.push_back("key " + std::to_string(event.id) + (event.taken ? " taken" : ""));
    }
    void window_toggled(const WindowToggle& event) override {
        seen.push_back("window " + std::to_string(event.id));
    }
    void token_looked_up(const TokenLookup& event) override {
        seen.push_back("lookup " + std::to_string(event.token));
    }
};

// Both look-up services publish the token to the look-ups' subscribers and
// still fill the record; element tokens refreshed by an update are not
// look-ups. Every subscriber
// sees each event, a key event taken by a later one as taken too; the
// transcript shows key events and toggles alone, taken or not.
TEST_F(HostPanel, SubscribersSeeEveryEventInOrderAndTakenKeyEventsAsTaken) {
    PanelServices* services = module.imports.panels.services;
    Recorder first, taker;
    taker.takes = 65637;
    host.events().subscribe(first);
    host.events().subscribe(taker);
    host.events().subscribe(first);  // once is enough
    // Look-ups have a subscription of their own beside the one for key events and toggles.
    for (Recorder* recorder : {&first, &taker}) host.events().subscribe_lookups(*recorder);
    host.tokens().set_unsigned(23, 0x1845);
    ModuleVar var{};
    var.id = 23;
    services->lookup_var(&var);
    // Token 0 is published like any other, and the record still holding 0x1845 has to be cleared.
    var.id = 0;
    services->initialize_var(&var);
    host.install("Panel", "one", std::nullopt);
    // Refreshes the element tokens between the recorded events, so a look-up published by mistake
    // would appear in the middle of the expected list.
    host.update();
    // The first recorder subscribed before the taker and still sees "taken", so all subscribers
    // are asked before any is told.
    services->trigger_key_event(65637, 1);
    services->trigger_key_event(65638, 2);
    services->panel_window_toggle(50);
    std::vector<std::string> expected = {"lookup 23", "lookup 0", "key 65637 taken", "key 65638",
                                         "window 50"};
    EXPECT_EQ(first.seen, expected);
    EXPECT_EQ(taker.seen, expected);
    EXPECT_EQ(var.value.u, 0u);
    EXPECT_EQ(events.str(), "key 65637 1\nkey 65638 2\nwindow 50\n");

    // Ends both subscriptions: neither the key event nor the look-up below reaches the taker, and
    // the same key now arrives as not taken.
    host.events().unsubscribe(taker);
    services->trigger_key_event(65637, 3);
    services->lookup_var(&var);
    EXPECT_EQ(first.seen.back(), "lookup 0");
    EXPECT_EQ(first.seen.end()[-2], "key 65637");
    EXPECT_EQ(taker.seen.size(), expected.size());
    // The recorder is local to this test while the host lives on in the fixture, so the host must
    // not keep a pointer to it.
    host.events().unsubscribe(first);
}

TEST_F(HostPanel, DetachKillsInInstallOrderThenDeinit) {
    host.install("Panel", "one", "a");
    host.install("Panel", "two", "b");
    calls.clear();
    host.detach();
    // The instances' parameters are still readable during service 12, and the order is that of the
    // installs.
    EXPECT_EQ(calls, (std::vector<std::string>{"service 12 extra 0 params a",
                                               "service 12 extra 0 params b"}));
    EXPECT_TRUE(host.instances().empty());
    // A detached host can be attached to the same module again.
    host.attach(module.binding());
}

}  // namespace
