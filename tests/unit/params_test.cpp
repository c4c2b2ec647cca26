// Gauge parameter strings: key finding with comments, numbers, window names,
// and the toggle button instructions as the simulator sees them (key events
// sent, picture and tooltip changed).

#include "module/params.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "module/panel.h"

namespace {

// The defaulted equality lets whole vectors of events be compared, so a test fails on a wrong
// order, a missing event or an extra one, not just on a wrong value.
struct KeyEvent {
    uint32_t event;
    uint32_t value;
    bool operator==(const KeyEvent&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// KeyEvent; without it a failed comparison would print raw bytes.
void PrintTo(const KeyEvent& sent, std::ostream* out) {
    *out << "{" << sent.event << ", " << sent.value << "}";
}

// Shared by all tests, because the recording callback is a plain function and has no fixture to
// write to. SetUp empties it, and table tests empty it again before each row so that events don't
// carry over.
std::vector<KeyEvent> sent_events;

uint32_t GAUGE_CALL record_key_event(uint32_t event, uint32_t value) {
    sent_events.push_back({event, value});
    return 0;
}

// A configurable toggle button as the simulator holds one instance: a static
// image root with bitmap 110 and a mouse list whose outermost parent carries
// help id 43910, then the end of the list.
struct Button {
    static constexpr int32_t declared_bitmap = 110;
    static constexpr uint32_t declared_help_id = 43910;

    // The members point at one another: elements at root, gauge at elements and mouse, and root
    // back at gauge. The second entry of each array stays null or zero and ends its list.
    StaticImage root{};
    ElementHeader* elements[2] = {&root.header, nullptr};
    MouseRect mouse[2]{};
    GaugeHeader gauge{};

    // Keeps the pointer it is given, so the caller's string has to outlive the Button. Null stands
    // for a gauge without a parameter string.
    explicit Button(const char* parameters) {
        root.header.kind = ElementKind::static_image;
        root.header.bitmap = declared_bitmap;
        mouse[0].kind = MouseKind::parent;
        mouse[0].cursor = cursor_none;
        mouse[0].help_id = declared_help_id;
        gauge.elements = elements;
        gauge.mouse = mouse;
        gauge.parameters = parameters;
        root.header.gauge = &gauge;
    }
    // A copy's internal pointers would still lead to the original's members, so copying is ruled
    // out.
    Button(const Button&) = delete;
};

// Redirects the module's panel services to a table whose one filled entry records key events. The
// other entries stay null, so code under test that called another service would go through a null
// pointer.
class ParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the pointer is overwritten, since ImportTable is global and outlives the
        // fixture.
        saved_services = ImportTable.panels.services;
        services.trigger_key_event = record_key_event;
        ImportTable.panels.services = &services;
        sent_events.clear();
    }
    // The services table dies with the fixture, so leaving the pointer in place would make it
    // dangle for later tests.
    void TearDown() override { ImportTable.panels.services = saved_services; }

    PanelServices services{};
    PanelServices* saved_services = nullptr;
};

// For messages: a missing parameter string shown as such.
const char* shown(const char* text) {
    return text ? text : "(none)";
}

std::vector<KeyEvent> repeated(uint32_t event, int times) {
    return std::vector<KeyEvent>(times, KeyEvent{event, 0});
}

// Results are compared as offsets into the text: in "b150 c10" the key c is at 5. Asking for the
// null character finds nothing, so the terminator never counts as a key.
TEST(FindKey, FirstOccurrenceBeforeAnyComment) {
    struct Case {
        const char* text;
        char key;
        int position;  // -1: not found
    };
    const Case cases[] = {
        {"tRADIO_STACK_PANEL", 't', 0},
        {"xyt50", 't', 2},
        {"t50t60", 't', 0},
        {"T50", 't', -1},                // keys are case-sensitive
        {"/t50", 't', -1},
        {"#t50", 't', -1},
        {"'t50", 't', -1},
        {"x/t", 't', -1},
        {"t50/radio", 't', 0},
        {"t50/radio", 'o', -1},          // only in the comment
        {"b150 c10", 'c', 5},
        {"", 't', -1},
        {nullptr, 't', -1},
        {"abc", '\0', -1},
    };
    for (const Case& c : cases) {
        const char* found = find_key(c.text, c.key);
        // Null must be tested first, as subtracting text from a null result would give a
        // meaningless offset.
        int position = found ? static_cast<int>(found - c.text) : -1;
        EXPECT_EQ(position, c.position) << shown(c.text) << " key " << c.key;
    }
}

// Blanks are skipped before the sign but not after it, so "- 5" gives 0. Reading stops at the
// first non-digit, and values beyond 32 bits stop at the limit: 2147483648 gives INT32_MAX.
TEST(ReadNumber, DecimalWithSignAndSaturation) {
    struct Case {
        const char* text;
        int32_t number;
    };
    const Case cases[] = {
        {"50", 50},
        {"  50", 50},
        {"\t 7", 7},
        {"-3", -3},
        {"+4", 4},
        {"007", 7},
        {"12ab", 12},
        {"50/radio", 50},
        {"", 0},
        {"x5", 0},
        {"-", 0},
        {"- 5", 0},
        {"--5", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999999999999", INT32_MAX},
        {"-99999999999999999999999999999", INT32_MIN},
        {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read_number(c.text), c.number) << shown(c.text);
}

// A name matches as a prefix at the very first character, so "GPS_PANELS" is still 225. Anything
// else is read as a number: " 50" gives 50, while "GPS_PANE" has no digits and gives 0, which is
// also the main panel's id. Only empty or null text gives no_panel_window.
TEST(PanelWindowId, NamesNumbersAndNothing) {
    struct Case {
        const char* after_key;
        int32_t window;
    };
    const Case cases[] = {
        {"MAIN_PANEL", 0},
        {"THROTTLE_PANEL", 10},
        {"RADIO_STACK_PANEL", 50},
        {"COMPASS_PANEL", 75},
        {"MINI_CONTROLS_PANEL", 100},
        {"ANNUNCIATOR_PANEL", 125},
        {"ANNUNCIATOR2_PANEL", 150},
        {"IFR_MAIN_PANEL", 175},
        {"COLLECTIVE_PANEL", 200},
        {"GPS_PANEL", 225},
        {"OVERHEAD_PANEL", 250},
        {"GPS_PANEL o75", 225},          // the rest after the name is not read
        {"GPS_PANELS", 225},
        {"GPS_PANE", 0},
        {" RADIO_STACK_PANEL", 0},       // the blank hides the name
        {"radio", 0},
        {" 50", 50},
        {"-5", -5},
        {"", no_panel_window},
        {nullptr, no_panel_window},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panel_window_id(c.after_key), c.window) << shown(c.after_key);
}

// Names are case-sensitive and take precedence over numbers; a number counts from 40960 upwards,
// so 40959 and unknown words alike give no_help_id.
TEST(WindowHelpId, NamesAndNumbersFrom40960) {
    struct Case {
        const char* after_key;
        uint32_t help_id;
    };
    const Case cases[] = {
        {"TOGGLE_RADIO_WINDOW", 43910},
        {"TOGGLE_GPS_WINDOW", 43911},
        {"TOGGLE_THROTTLE_WINDOW", 43912},
        {"TOGGLE_COMPASS_WINDOW", 43913},
        {"TOGGLE_FUEL_WINDOW", 43914},
        {"TOGGLE_COLLECTIVE_WINDOW", 43915},
        {"TOGGLE_GPS_WINDOW/x", 43911},
        {"43919 t50", 43919},
        {"40960", 40960},
        {"40959", no_help_id},
        {"12345", no_help_id},
        {"-43910", no_help_id},
        {"toggle_gps_window", no_help_id},
        {"", no_help_id},
    };
    for (const Case& c : cases) EXPECT_EQ(window_help_id(c.after_key), c.help_id) << shown(c.after_key);
}

constexpr uint32_t open_window = key_panel_window_open;
constexpr uint32_t close_window = key_panel_window_close;
constexpr uint32_t toggle_window = key_panel_window_toggle;

// Events come out grouped by kind and, within opens and toggles, in text order: "t10 t20 o30 c40"
// sends open 30, close 40, toggle 10, toggle 20. Pan uses only the first p, its sign choosing the
// direction and its size the repeat count. A non-empty string counts as handled even when nothing
// is sent, as with "o-5" or "#t50".
TEST_F(ParamsTest, ClickSendsOpensThenClosesThenTogglesThenPan) {
    struct Case {
        const char* parameters;
        int handled;
        std::vector<KeyEvent> sent;
    };
    const Case cases[] = {
        {nullptr, 0, {}},
        {"", 0, {}},
        {"tRADIO_STACK_PANEL", 1, {{toggle_window, 50}}},
        {"t50/radio stack", 1, {{toggle_window, 50}}},
        {"t 50", 1, {{toggle_window, 50}}},
        {"t RADIO_STACK_PANEL", 1, {{toggle_window, 0}}},
        {"cGPS_PANEL o75", 1, {{open_window, 75}, {close_window, 225}}},
        {"o10o50", 1, {{open_window, 10}, {open_window, 50}}},
        {"t10 t20 o30 c40", 1, {{open_window, 30}, {close_window, 40}, {toggle_window, 10}, {toggle_window, 20}}},
        {"tt5", 1, {{toggle_window, 0}, {toggle_window, 5}}},  // the second t is a word to the first
        {"o10/o50", 1, {{open_window, 10}}},
        {"o-5", 1, {}},
        {"t", 1, {}},
        {"t50 radio", 1, {{toggle_window, 50}}},         // the o of radio ends the text
        {"b130", 1, {}},
        {"#t50", 1, {}},
        {"p", 1, {{key_view_pan_reset, 0}}},
        {"p0", 1, {{key_view_pan_reset, 0}}},
        {"p-3", 1, repeated(key_view_pan_left, 3)},
        {"p2p5", 1, repeated(key_view_pan_right, 2)},
    };
    for (const Case& c : cases) {
        sent_events.clear();
        Button button(c.parameters);
        EXPECT_EQ(apply_click_instructions(&button.gauge), c.handled) << shown(c.parameters);
        EXPECT_EQ(sent_events, c.sent) << shown(c.parameters);
    }
}

// The tooltip depends on the picture: in "b135 hTOGGLE_GPS_WINDOW" the number is refused and the
// help id stays too, whereas without any b the h is applied. An h that names nothing usable
// overwrites the id with no_help_id. Only the first a closes a window, so "a10a50" closes 10.
TEST_F(ParamsTest, InstallSetsPictureTooltipAndClosesWindows) {
    struct Case {
        const char* parameters;
        int32_t bitmap;
        uint32_t help_id;
        std::vector<KeyEvent> sent;
    };
    constexpr int32_t bitmap = Button::declared_bitmap;
    constexpr uint32_t help_id = Button::declared_help_id;
    const Case cases[] = {
        {nullptr, bitmap, help_id, {}},
        {"", bitmap, help_id, {}},
        {"b130", 130, help_id, {}},
        {"b100", 100, help_id, {}},
        {"b210", 210, help_id, {}},
        {"b90", bitmap, help_id, {}},
        {"b220", bitmap, help_id, {}},
        {"b135 hTOGGLE_GPS_WINDOW", bitmap, help_id, {}},
        {"b150 hTOGGLE_GPS_WINDOW", 150, 43911, {}},
        {"hTOGGLE_GPS_WINDOW", bitmap, 43911, {}},
        {"h12345", bitmap, no_help_id, {}},
        {"h", bitmap, no_help_id, {}},
        {"h43919", bitmap, 43919, {}},
        {"aGPS_PANEL", bitmap, help_id, {{close_window, 225}}},
        {"a10a50", bitmap, help_id, {{close_window, 10}}},
        {"a", bitmap, help_id, {}},
        {"t50 radio", bitmap, help_id, {{close_window, 0}}},  // the a of radio
        {"t50/ab130", bitmap, help_id, {}},
    };
    for (const Case& c : cases) {
        sent_events.clear();
        // The calls write into the button, so each row needs a fresh one with the declared picture
        // and help id.
        Button button(c.parameters);
        apply_picture_and_tooltip(&button.gauge);
        apply_closing_instruction(&button.gauge);
        EXPECT_EQ(button.root.header.bitmap, c.bitmap) << shown(c.parameters);
        EXPECT_EQ(button.mouse[0].help_id, c.help_id) << shown(c.parameters);
        EXPECT_EQ(sent_events, c.sent) << shown(c.parameters);
    }
}

// A valid picture number and window name are both present, yet with no element list to take the
// picture the tooltip is left alone as well.
TEST_F(ParamsTest, PictureWithoutRootElementKeepsTooltip) {
    Button button("b130 hTOGGLE_GPS_WINDOW");
    button.gauge.elements = nullptr;
    apply_picture_and_tooltip(&button.gauge);
    EXPECT_EQ(button.mouse[0].help_id, Button::declared_help_id);
}

TEST_F(ParamsTest, EveryByteBeforeTheLettersIsReadSafely) {
    // Bytes 1 to 255 in order: "#" (35) comes before every lower-case key.
    std::string every_byte;
    // Zero is left out because it would end the string. Where char is signed, bytes from 128 up
    // become negative, which is what a careless table lookup or character test would trip over.
    for (int byte = 1; byte <= 255; ++byte) every_byte += static_cast<char>(byte);
    Button button(every_byte.c_str());
    // Handled because the string isn't empty, though the keys all lie behind the comment sign and
    // nothing is sent.
    EXPECT_EQ(apply_click_instructions(&button.gauge), 1);
    apply_picture_and_tooltip(&button.gauge);
    apply_closing_instruction(&button.gauge);
    EXPECT_TRUE(sent_events.empty());
    EXPECT_EQ(button.root.header.bitmap, Button::declared_bitmap);
}

TEST_F(ParamsTest, LongRunOfKeysEndingRightAfterTheLast) {
    // Each "o" reads the next one as a word, window 0; the last has nothing
    // after it.
    const std::string keys(10000, 'o');
    Button button(keys.c_str());
    EXPECT_EQ(apply_click_instructions(&button.gauge), 1);
    // Of the 10000 keys, the first 9999 each open window 0 and the last sends nothing, hence the
    // size minus one.
    EXPECT_EQ(sent_events, std::vector<KeyEvent>(keys.size() - 1, KeyEvent{open_window, 0}));
}

}  // namespace
