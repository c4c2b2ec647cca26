// The simulator's model: every row of its reaction table as a case (tokens
// before, event and value, token after), its panel windows, the `simulate`
// command, the real module's key events against the table, and the committed
// reference against what the table writes.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "host/host_error.h"
#include "host/loader.h"
#include "module/params.h"
#include "radios/radios.h"
#include "simulator/reference_doc.h"
#include "simulator/simulate_command.h"
#include "simulator/simulator_model.h"

namespace {

constexpr double foot = 1 / 3.28084;

struct TokenValue {
    uint32_t token;
    double value;
    bool bcd = false;       // set as the unsigned integer the radios read
};

struct KeyEvent {
    uint32_t event;
    uint32_t value = 0;
};

// What one event does: the tokens set before (and an event sent first, for
// a state no token holds), then the token, kept state or window checked.
struct ReactionCase {
    std::vector<TokenValue> before;
    KeyEvent event;
    uint32_t token = 0;
    const char* state = nullptr;
    std::optional<uint32_t> window;
    double after = 0;         // a window: 1 open, 0 closed
    std::optional<KeyEvent> first = std::nullopt;
};

uint32_t negative(int32_t n) {
    return uint32_t(n);
}

const std::vector<ReactionCase> reaction_cases = {
    // COM1, token 23: 25 kHz channels of .00, .02, .05, .07.
    {{{23, 0x1845, true}}, {65637}, 23, nullptr, {}, 0x1945},
    {{{23, 0x3697, true}}, {65637}, 23, nullptr, {}, 0x1897},
    {{{23, 0x1800, true}}, {65636}, 23, nullptr, {}, 0x3600},
    {{{23, 0x1800, true}}, {65638}, 23, nullptr, {}, 0x1897},
    {{{23, 0x1845, true}}, {65638}, 23, nullptr, {}, 0x1842},
    {{{23, 0x1897, true}}, {65639}, 23, nullptr, {}, 0x1800},
    {{{23, 0x1802, true}}, {65639}, 23, nullptr, {}, 0x1805},
    {{{23, 0x1807, true}}, {65639}, 23, nullptr, {}, 0x1810},
    {{}, {65637}, 23, nullptr, {}, 0x1900},  // unset reads 100.00: to the band first
    // A script's double in a radio token: below 0 reads as 0, beyond the
    // integers as the largest (digits of 9 read as 9).
    {{{23, -1}}, {65637}, 23, nullptr, {}, 0x1900},
    {{{23, 1e20}}, {65637}, 23, nullptr, {}, 0x1897},
    {{{16, -5}, {18, -5}}, {66542}, 16, nullptr, {}, 0x101},
    {{{38, -1}}, {65654}, 38, nullptr, {}, 0x0001},
    // NAV1 (token 24) and NAV2 (27): 50 kHz channels.
    {{{24, 0x0800, true}}, {65640}, 24, nullptr, {}, 0x1700},
    {{{24, 0x1795, true}}, {65641}, 24, nullptr, {}, 0x0895},
    {{{24, 0x1235, true}}, {65642}, 24, nullptr, {}, 0x1230},
    {{{24, 0x0800, true}}, {65642}, 24, nullptr, {}, 0x0895},
    {{{24, 0x1795, true}}, {65643}, 24, nullptr, {}, 0x1700},
    {{{27, 0x1000, true}}, {65644}, 27, nullptr, {}, 0x0900},
    {{{27, 0x1795, true}}, {65645}, 27, nullptr, {}, 0x0895},
    {{{27, 0x0800, true}}, {65646}, 27, nullptr, {}, 0x0895},
    {{{27, 0x1250, true}, {24, 0x1100, true}}, {65647}, 27, nullptr, {}, 0x1255},
    {{{27, 0x1250, true}, {24, 0x1100, true}}, {65647}, 24, nullptr, {}, 0x1100},
    // ADF: token 16 BCD hundreds, tens, units; token 18 tenths + 256 from 1000.
    {{{16, 0x410, true}, {18, 0, true}}, {66542}, 16, nullptr, {}, 0x411},
    {{{16, 0x999, true}, {18, 3, true}}, {66542}, 16, nullptr, {}, 0x000},
    {{{16, 0x999, true}, {18, 3, true}}, {66542}, 18, nullptr, {}, 259},
    {{{16, 0x799, true}, {18, 256, true}}, {66542}, 16, nullptr, {}, 0x100},
    {{{16, 0x799, true}, {18, 256, true}}, {66542}, 18, nullptr, {}, 0},
    {{{16, 0x100, true}, {18, 0, true}}, {66543}, 16, nullptr, {}, 0x799},
    {{{16, 0x100, true}, {18, 0, true}}, {66543}, 18, nullptr, {}, 256},
    {{{16, 0x410, true}, {18, 9, true}}, {66462}, 18, nullptr, {}, 0},
    {{{16, 0x410, true}, {18, 9, true}}, {66462}, 16, nullptr, {}, 0x410},
    {{{16, 0x000, true}, {18, 256, true}}, {66461}, 18, nullptr, {}, 265},
    {{}, {66122, 0x17500}, 16, nullptr, {}, 0x750},
    {{}, {66122, 0x17500}, 18, nullptr, {}, 256},
    {{}, {66122, 0x8505}, 16, nullptr, {}, 0x850},
    {{}, {66122, 0x8505}, 18, nullptr, {}, 5},
    // IFF, token 38: four octal digits.
    {{{38, 0x1200, true}}, {65651}, 38, nullptr, {}, 0x2200},
    {{{38, 0x7700, true}}, {65651}, 38, nullptr, {}, 0x0700},
    {{{38, 0x0000, true}}, {66455}, 38, nullptr, {}, 0x7000},
    {{{38, 0x1200, true}}, {66456}, 38, nullptr, {}, 0x1100},
    {{{38, 0x1700, true}}, {65652}, 38, nullptr, {}, 0x1000},
    {{{38, 0x1200, true}}, {66457}, 38, nullptr, {}, 0x1270},
    {{{38, 0x1270, true}}, {65653}, 38, nullptr, {}, 0x1200},
    {{{38, 0x0000, true}}, {66458}, 38, nullptr, {}, 0x0007},
    {{{38, 0x1207, true}}, {65654}, 38, nullptr, {}, 0x1200},
    // Audio.
    {{}, {65837}, 0, "NAV audio", {}, 1},
    {{}, {65832}, 0, "NAV audio", {}, 0, KeyEvent{65837}},
    {{}, {65841}, 0, "ADF audio", {}, 1},
    {{}, {65836}, 0, "ADF audio", {}, 0, KeyEvent{65841}},
    // Heading and course, degrees.
    {{{855, 10}}, {66042, 359}, 855, nullptr, {}, 359},
    {{}, {66042, 360}, 855, nullptr, {}, 0},
    {{}, {66042, negative(-1)}, 855, nullptr, {}, 359},
    {{{84, 200}}, {65568, 1}, 84, nullptr, {}, 1},
    {{}, {65716, 180}, 45, nullptr, {}, 180},
    {{}, {65717, 725}, 54, nullptr, {}, 5},
    // Altimeter setting, millibars; decision height, metres; miniature aircraft.
    {{{75, 1013}}, {65883}, 75, nullptr, {}, 1014},
    {{{75, 1084}}, {65883}, 75, nullptr, {}, 1084},
    {{{75, 1013}}, {65884}, 75, nullptr, {}, 1012},
    {{{75, 948}}, {65884}, 75, nullptr, {}, 948},
    {{{75, 1013}}, {65883, 1}, 75, nullptr, {}, 1014},
    {{}, {66321, 1}, 615, nullptr, {}, 10 * foot},
    {{{615, 300 * foot}}, {66321, 0}, 615, nullptr, {}, 350 * foot},
    {{{615, 2490 * foot}}, {66321, 0}, 615, nullptr, {}, 2500 * foot},
    {{{615, 200 * foot}}, {66322, 1}, 615, nullptr, {}, 190 * foot},
    {{{615, 5 * foot}}, {66322, 1}, 615, nullptr, {}, 0},
    {{{612, 0}}, {66318}, 612, nullptr, {}, 5},
    {{{612, 0}}, {66318, 1}, 612, nullptr, {}, 5},
    {{{612, 100}}, {66318}, 612, nullptr, {}, 100},
    {{{612, -100}}, {66319}, 612, nullptr, {}, -100},
    // Autopilot and director.
    {{}, {65792}, 103, nullptr, {}, 1},
    {{{103, 1}}, {65791}, 103, nullptr, {}, 0},
    {{}, {66288}, 792, nullptr, {}, 1},
    {{{792, 1}}, {66288}, 792, nullptr, {}, 0},
    {{}, {66103}, 108, nullptr, {}, 1},
    {{{108, 1}}, {66104}, 108, nullptr, {}, 0},
    {{}, {66124, 1200}, 0, "held altitude, feet", {}, 1200},
    {{}, {66124, negative(-40)}, 0, "held altitude, feet", {}, -40},
    {{}, {65807}, 0, "heading mode", {}, 1},
    {{}, {65815}, 0, "heading mode", {}, 0, KeyEvent{65807}},
    {{}, {65810}, 0, "runway inverse mode", {}, 1},
    {{}, {65818}, 0, "runway inverse mode", {}, 0, KeyEvent{65810}},
    {{}, {65811}, 0, "runway normal mode", {}, 1},
    {{}, {65819}, 0, "runway normal mode", {}, 0, KeyEvent{65811}},
    {{}, {65806}, 0, "approach mode", {}, 1},
    {{}, {65814}, 0, "approach mode", {}, 0, KeyEvent{65806}},
    {{}, {66375}, 848, nullptr, {}, 1},
    {{{848, 1}}, {66375}, 848, nullptr, {}, 0},
    // Throttles, 0 to 16384 sent, 0 to 1 held.
    {{}, {65820, 8192}, 558, nullptr, {}, 0.5},
    {{}, {65820, 20000}, 558, nullptr, {}, 1},
    {{{568, 0.5}}, {65821, 16384}, 568, nullptr, {}, 1},
    // Lights.
    {{}, {65751}, 14, nullptr, {}, 1},
    {{{14, 1}}, {65751}, 14, nullptr, {}, 0},
    {{}, {66240}, 369, nullptr, {}, 1},
    {{}, {66379}, 619, nullptr, {}, 1},
    {{}, {65750}, 10, nullptr, {}, 1},
    {{}, {66378}, 621, nullptr, {}, 1},
    {{}, {66377}, 622, nullptr, {}, 1},
    // Gear handle, parking brake, parachute.
    {{}, {65570}, 331, nullptr, {}, 16384},
    {{{331, 16383}}, {65570}, 331, nullptr, {}, 0},
    {{}, {65752}, 323, nullptr, {}, 32767},
    {{{323, 32767}}, {65752}, 323, nullptr, {}, 0},
    {{}, {66390}, 866, nullptr, {}, 1},
    // Panel windows by the value's id.
    {{}, {66506, 50}, 0, nullptr, 50, 1},
    {{}, {66506, 50}, 0, nullptr, 50, 0, KeyEvent{66506, 50}},
    {{}, {66507, 10}, 0, nullptr, 10, 1},
    {{}, {66507, 10}, 0, nullptr, 10, 1, KeyEvent{66507, 10}},
    {{}, {66508, 0}, 0, nullptr, 0, 0, KeyEvent{66507, 0}},
};

std::string describe(const ReactionCase& c) {
    std::ostringstream text;
    text << "event " << c.event.event << " value " << c.event.value << " after";
    for (const TokenValue& t : c.before) text << " token " << t.token << "=" << t.value;
    return text.str();
}

TEST(SimulatorReactions, EveryCaseChangesWhatItsRowSays) {
    for (const ReactionCase& c : reaction_cases) {
        SCOPED_TRACE(describe(c));
        std::ostringstream events;
        PanelHost host(events);
        SimulatorModel model(host);
        model.switch_on();
        for (const TokenValue& t : c.before) {
            if (t.bcd)
                host.tokens().set_unsigned(t.token, uint32_t(t.value));
            else
                host.tokens().set_double(t.token, t.value);
        }
        if (c.first) host.send_key_event(c.first->event, c.first->value);
        host.send_key_event(c.event.event, c.event.value);
        if (c.window)
            EXPECT_EQ(model.window_open(*c.window), c.after != 0);
        else if (c.state)
            EXPECT_DOUBLE_EQ(model.state(c.state), c.after);
        else
            EXPECT_NEAR(host.tokens().number(c.token), c.after, 1e-9);
    }
}

TEST(SimulatorReactions, EveryRowHasACase) {
    std::set<uint32_t> tried;
    for (const ReactionCase& c : reaction_cases) tried.insert(c.event.event);
    for (const KeyReaction& row : key_reactions())
        EXPECT_TRUE(tried.contains(row.event)) << row.event << " " << row.name;
}

TEST(SimulatorReactions, NoEventHasTwoRowsOrIsBothModelledAndNot) {
    std::set<uint32_t> seen;
    for (const KeyReaction& row : key_reactions())
        EXPECT_TRUE(seen.insert(row.event).second) << row.event;
    for (const UnmodelledKeyEvent& row : unmodelled_key_events())
        EXPECT_TRUE(seen.insert(row.event).second) << row.event;
}

// The radios' own decoders read what the model writes: a step moves what
// the gauge shows by one step, all the way round.
struct RadioWalk {
    uint32_t event;
    std::vector<TokenValue> start;
    int steps;
    // What the gauge shows after step n, in its own units.
    double (*shown)(const TokenStore& tokens);
    double (*expected)(int n);
};

double com_shown(const TokenStore& tokens) {
    uint32_t bcd = uint32_t(tokens.number(23));
    return 100 * radio_mhz_from_bcd(bcd) + radio_hundredths_from_bcd(bcd);
}

double nav1_shown(const TokenStore& tokens) {
    uint32_t bcd = uint32_t(tokens.number(24));
    return 100 * radio_mhz_from_bcd(bcd) + radio_hundredths_from_bcd(bcd);
}

double adf_shown(const TokenStore& tokens) {
    uint32_t khz = uint32_t(tokens.number(16)), tenths = uint32_t(tokens.number(18));
    return 10 * adf_khz_from_bcd(khz, tenths) + adf_tenths_from_word(tenths);
}

double iff_shown(const TokenStore& tokens) {
    return iff_code_from_bcd(uint32_t(tokens.number(38)));
}

const RadioWalk radio_walks[] = {
    // COM 25 kHz up from 118.000, in hundredths: .00 .02 .05 .07 .10 ... .97 .00.
    {65639, {{23, 0x1800, true}}, 41, com_shown,
     [](int n) { return 11800.0 + (n % 40) * 25 / 10; }},
    // COM MHz up from 130.50 through 136 round to 118 and on.
    {65637, {{23, 0x3050, true}}, 19, com_shown,
     [](int n) { return 100.0 * (118 + (12 + n) % 19) + 50; }},
    // NAV1 50 kHz down from 110.00: .95 .90 ... .00.
    {65642, {{24, 0x1000, true}}, 21, nav1_shown,
     [](int n) { return 11000.0 + (20 - n % 20) % 20 * 5; }},
    // ADF 1 kHz up from 997.5 over 1000 kHz, in tenths.
    {66542, {{16, 0x997, true}, {18, 5, true}}, 6, adf_shown,
     [](int n) { return 9975.0 + 10 * n; }},
    // ADF 0.1 kHz down from 1000.2: .1, .0, .9, .8 within 1000.
    {66461, {{16, 0x000, true}, {18, 258, true}}, 4, adf_shown,
     [](int n) { return 10000.0 + (12 - n) % 10; }},
    // IFF units up from 7705: 7706, 7707, 7700, ...
    {65654, {{38, 0x7705, true}}, 4, iff_shown, [](int n) { return 7700.0 + (5 + n) % 8; }},
};

TEST(SimulatorReactions, TheRadiosReadEachStepAsOneStep) {
    for (const RadioWalk& walk : radio_walks) {
        SCOPED_TRACE("event " + std::to_string(walk.event));
        std::ostringstream events;
        PanelHost host(events);
        SimulatorModel model(host);
        model.switch_on();
        for (const TokenValue& t : walk.start)
            host.tokens().set_unsigned(t.token, uint32_t(t.value));
        ASSERT_DOUBLE_EQ(walk.shown(host.tokens()), walk.expected(0));
        for (int n = 1; n <= walk.steps; ++n) {
            host.send_key_event(walk.event, 0);
            ASSERT_DOUBLE_EQ(walk.shown(host.tokens()), walk.expected(n)) << "after step " << n;
        }
    }
}

TEST(SimulatorModel, OffItLeavesTheTokensAndWindowsAsTheyAre) {
    std::ostringstream events;
    PanelHost host(events);
    {
        SimulatorModel model(host);
        host.send_key_event(65751, 0);
        host.toggle_window(50);
        EXPECT_FALSE(model.on());
        model.switch_on();
        host.send_key_event(65751, 0);
        host.toggle_window(50);
        model.switch_off();
        host.send_key_event(65751, 0);
        host.toggle_window(50);
        EXPECT_EQ(host.tokens().number(14), 1);
        EXPECT_EQ(model.open_windows(), std::vector<uint32_t>{50});
        model.switch_on();
    }
    // Gone, it is detached: the host writes the events only.
    host.send_key_event(65751, 0);
    EXPECT_EQ(host.tokens().number(14), 1);
}

TEST(SimulatorModel, WindowsStartAsTheCallerSaysAndToggle) {
    std::ostringstream events;
    PanelHost host(events);
    SimulatorModel model(host);
    model.set_window_open(75, true);
    model.set_window_open(0, true);
    model.set_window_open(10, true);
    model.set_window_open(10, false);
    model.switch_on();
    host.toggle_window(225);
    host.toggle_window(75);
    EXPECT_EQ(model.open_windows(), (std::vector<uint32_t>{0, 225}));
    EXPECT_TRUE(model.window_open(225));
    EXPECT_FALSE(model.window_open(75));
}

TEST(SimulatorModel, WindowIdentsAreTheSimulatorsNumbersAsTheModuleNamesThem) {
    for (const char* name : {"MAIN_PANEL", "THROTTLE_PANEL", "RADIO_STACK_PANEL", "COMPASS_PANEL",
                             "MINI_CONTROLS_PANEL", "ANNUNCIATOR_PANEL", "ANNUNCIATOR2_PANEL",
                             "IFR_MAIN_PANEL", "COLLECTIVE_PANEL", "GPS_PANEL", "OVERHEAD_PANEL"})
        EXPECT_EQ(panel_window_id_of_ident(name), uint32_t(panel_window_id(name))) << name;
    EXPECT_EQ(panel_window_id_of_ident("7"), 7u);
    for (const char* bad : {"", "MAIN", "main_panel", "5x", "-1", "99999999999"})
        EXPECT_EQ(panel_window_id_of_ident(bad), std::nullopt) << bad;
}

std::optional<std::string> simulate(ScriptCommand& command, std::vector<std::string_view> words) {
    words.insert(words.begin(), "simulate");
    return command.run(words);
}

TEST(SimulateCommand, SwitchesTheModelAndAnswersItsWindows) {
    std::ostringstream events;
    PanelHost host(events);
    SimulatorModel model(host);
    ScriptCommand command = simulate_command(model);
    EXPECT_EQ(simulate(command, {"windows"}), "none");
    EXPECT_EQ(simulate(command, {"on"}), std::nullopt);
    EXPECT_TRUE(model.on());
    host.toggle_window(50);
    host.toggle_window(0);
    EXPECT_EQ(simulate(command, {"windows"}), "0 50");
    simulate(command, {"off"});
    EXPECT_FALSE(model.on());
    EXPECT_THROW(simulate(command, {"maybe"}), HostError);
    EXPECT_THROW(simulate(command, {}), HostError);
    EXPECT_THROW(simulate(command, {"on", "now"}), HostError);
}

// Every key event the real module sends, with the model on so that the
// gauges find the simulator answering: each gauge's click areas clicked in
// rounds, with every click kind, at the centre and near a corner, once in
// the first round, twice in a row in the second, ... (so that a toggle flips
// and a selector walks through its positions), an update after each; the
// window buttons also with the parameter keys that send key events.
std::set<uint32_t> key_events_the_module_sends() {
    ModuleLibrary library(default_module_path());
    std::ostringstream events;
    PanelHost host(events);
    host.attach(library.binding());
    SimulatorModel model(host);
    model.switch_on();
    // Mid-band frequencies, so that the knobs step both ways.
    host.tokens().set_unsigned(23, 0x2500);
    host.tokens().set_unsigned(24, 0x1100);
    host.tokens().set_unsigned(27, 0x1100);
    host.tokens().set_unsigned(16, 0x300);
    host.tokens().set_unsigned(615, 0);
    std::vector<std::pair<std::string, std::optional<std::string>>> installs;
    for (const GaugeHeader* gauge : host.catalogue()) installs.push_back({gauge->name, {}});
    for (const char* parameters : {"o0 c0 t0 a0 p0", "p-1", "p1"})
        installs.push_back({"Radios_Toggle", parameters});
    int number = 0;
    for (auto& [gauge, parameters] : installs) {
        Instance& instance =
            host.install(gauge, gauge + "#" + std::to_string(++number), parameters);
        host.update();
        PixPoint size = instance.header()->size;
        bool sized = size.x > 0 && size.y > 0;
        PixBox whole = {0, 0, sized ? size.x : INT32_MAX, sized ? size.y : INT32_MAX};
        MouseMap map = map_mouse_areas(instance.header()->mouse, whole);
        for (int round = 1; round <= 6; ++round) {
            for (const MouseChild& child : map.children) {
                PixPoint centre = {child.box.x + child.box.w / 2, child.box.y + child.box.h / 2};
                PixPoint corner = {child.box.x + 1, child.box.y + 1};
                for (ClickKind kind :
                     {ClickKind::left, ClickKind::right, ClickKind::repeat, ClickKind::drag}) {
                    for (int click = 0; click < round; ++click) {
                        host.click(instance, round % 2 ? centre : corner, kind);
                        host.update();
                    }
                }
            }
        }
    }
    // The host's event stream: a line "key EVENT VALUE" for each one sent.
    std::set<uint32_t> sent;
    std::istringstream lines(events.str());
    for (std::string word; lines >> word;) {
        if (word == "key") {
            uint32_t event = 0;
            lines >> event;
            sent.insert(event);
        }
        lines.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return sent;
}

TEST(SimulatorReactions, EveryKeyEventTheModuleSendsIsListedAndEveryRowIsSent) {
    std::set<uint32_t> sent = key_events_the_module_sends();
    for (uint32_t event : sent)
        EXPECT_TRUE(find_key_reaction(event) || find_unmodelled_key_event(event))
            << "key event " << event << " has no row and is not listed as unmodelled";
    for (const KeyReaction& row : key_reactions())
        EXPECT_TRUE(sent.contains(row.event)) << row.event << " " << row.name << " is never sent";
    for (const UnmodelledKeyEvent& row : unmodelled_key_events())
        EXPECT_TRUE(sent.contains(row.event)) << row.event << " " << row.name << " is never sent";
}

TEST(SimulatorReference, TheCommittedOneIsWhatTheTableWrites) {
    std::ifstream file(SIMULATOR_REFERENCE, std::ios::binary);
    std::stringstream committed;
    committed << file.rdbuf();
    EXPECT_EQ(committed.str(), simulator_reference())
        << SIMULATOR_REFERENCE << " differs from the table; run 'make docs' and commit it";
}

}  // namespace
