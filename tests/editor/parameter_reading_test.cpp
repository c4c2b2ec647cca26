// What a gauge reads in its parameter string, told as the editor tells a
// panel designer: the instructions in the order the gauge carries them out,
// and the warnings where the string does not do what it seems to mean.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/parameter_reading.h"

namespace {

// Feeds literal parameter strings to read_parameters and compares the two lists it returns,
// sentence for sentence, with the ones written here. A row travels from the table at the bottom
// through GetParam() into a single test body, so a new behaviour needs a new row and no new code.
// The rows share no state and can run in any order or alone. A separate test covers
// reads_parameters, which answers whether a gauge takes a string at all.
struct ReadingCase {
    // Serves both as the printed value and as the last part of the test's name, so GoogleTest
    // needs it unique within the table and made of letters, digits and underscores. A duplicate, a
    // blank or a hyphen here stops the test program when it registers the tests.
    const char* name;
    // The gauge decides how the same letters are read: 't50' toggles window 50 for Radios_Toggle
    // but is ignored with a warning for Map_Toggle and Airspeed. A string literal outlives the
    // tests, so the bare pointer stays valid.
    const char* gauge;
    // Holds the bytes as the gauge gets them, in code page 1252, while the expected sentences are
    // UTF-8: the byte C9 goes in and C3 89 is expected back. An empty string is a case of its own,
    // giving the gauge's default action.
    std::string text;
    // Order counts, and it is not the order of the letters in the string: 'cGPS_PANEL o75' lists
    // the opening first. For toggle buttons what happens at install stands before what a click
    // does; for the plate the text shown at every update stands before the install lines.
    std::vector<std::string> reads;
    // Order counts here too, and it need not run from left to right: for 'tgps_panel' the warning
    // about the 'a' near the end comes first, because closing at install precedes the click. An
    // empty list is a claim as well: the string must raise no warning.
    std::vector<std::string> warnings;
};

// Named in test listings by its case, not by its bytes.
void PrintTo(const ReadingCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds nothing to TestWithParam, but gives the test body and the table a common suite name: TEST_P
// and INSTANTIATE_TEST_SUITE_P must both use it, or the rows are not tied to the body.
class ParameterReadingTable : public testing::TestWithParam<ReadingCase> {};

// Runs once per row, with a fresh fixture object. Both checks are EXPECT, so a wrong list of
// readings doesn't hide a wrong list of warnings in the same row.
TEST_P(ParameterReadingTable, TellsWhatTheGaugeDoes) {
    // One call yields both lists, so the warnings are checked against the very reading they belong
    // to.
    ParameterReading reading = read_parameters(GetParam().gauge, GetParam().text);
    // Compares whole vectors: an extra, absent, reordered or reworded sentence fails the row.
    // Changing the wording in the reader therefore means changing the rows that quote it.
    EXPECT_EQ(reading.reads, GetParam().reads);
    EXPECT_EQ(reading.warnings, GetParam().warnings);
}

// The shared ending of warnings about a letter inside a word that acts as an instruction, such as
// the 'a' of 'radio' in 't50 radio'. It is a std::string because two plain literals can't be
// joined with '+'. It stands above the table so that it is built before the rows use it.
const std::string remarks = ": put remarks after '/', '#' or '''";

// Some rows turn on small sums or on the order of tests. The plate shows 7 characters, so 'A/B
// fArial' stops after 'A/B fAr', blank included. Colours start at white: the bare 'r' of 'red'
// sets red to 0 and leaves 255 for the other two. Both 300 and -5 end as 255. The fire light looks
// for '1', then '2', and so on, so '32' gives engine 2 although '3' stands first. The lambda at
// the end takes each test's name from its row.
INSTANTIATE_TEST_SUITE_P(
    Gauges, ParameterReadingTable,
    testing::Values(
        // Toggle buttons, clicked.
        ReadingCase{"toggle_by_name", "Radios_Toggle", "tRADIO_STACK_PANEL",
                    {"On a click: toggles panel window 50 (RADIO_STACK_PANEL)"}, {}},
        ReadingCase{"comment_not_read", "Radios_Toggle", "t50/radio stack",
                    {"On a click: toggles panel window 50 (RADIO_STACK_PANEL)"}, {}},
        ReadingCase{"blank_before_a_number", "GPS_Toggle", "t 50",
                    {"On a click: toggles panel window 50 (RADIO_STACK_PANEL)"}, {}},
        ReadingCase{"blank_before_a_name", "GPS_Toggle", "t RADIO_STACK_PANEL",
                    {"On a click: toggles panel window 0 (MAIN_PANEL)"},
                    {"'t RADIO_STACK_PANEL': a blank after 't' makes the name read as window 0"}},
        // Small letters: the name reads as 0, and its own letters are keys.
        ReadingCase{"name_in_small_letters", "GPS_Toggle", "tgps_panel",
                    {"At install: closes panel window 0 (MAIN_PANEL)",
                     "On a click: toggles panel window 0 (MAIN_PANEL)", "On a click: sends key event 65875 once"},
                    {"the 'a' of 'panel' closes panel window 0 (MAIN_PANEL) at install" + remarks,
                     "'tgps_panel': names are read in capitals only, so this reads as window 0",
                     "the 'p' of 'tgps' sends key event 65875 once on a click" + remarks}},
        ReadingCase{"opens_before_closes", "Close_Subpanel", "cGPS_PANEL o75",
                    {"On a click: opens panel window 75 (COMPASS_PANEL)",
                     "On a click: closes panel window 225 (GPS_PANEL)"},
                    {}},
        ReadingCase{"every_open", "Close_Subpanel", "o10o50",
                    {"On a click: opens panel window 10 (THROTTLE_PANEL)",
                     "On a click: opens panel window 50 (RADIO_STACK_PANEL)"},
                    {}},
        ReadingCase{"key_alone", "HUD_Toggle", "t",
                    {"On a click: sends nothing (a parameter string that is not empty takes the place "
                     "of the main panel's toggle)"},
                    {"'t' at the end of the string names no window, so it sends nothing"}},
        ReadingCase{"view_pan_left", "Landing_View_Toggle", "p-3",
                    {"On a click: sends key event 65735 3 times"}, {}},
        ReadingCase{"view_recentred", "Landing_View_Toggle", "p", {"On a click: sends key event 65875 once"}, {}},
        ReadingCase{"a_remark_read_as_instructions", "Radios_Toggle", "t50 radio",
                    {"At install: closes panel window 0 (MAIN_PANEL)",
                     "On a click: toggles panel window 50 (RADIO_STACK_PANEL)"},
                    {"the 'a' of 'radio' closes panel window 0 (MAIN_PANEL) at install" + remarks}},
        ReadingCase{"a_remark_that_opens", "Radios_Toggle", "t50 radio stack",
                    {"At install: closes panel window 0 (MAIN_PANEL)",
                     "On a click: opens panel window 0 (MAIN_PANEL)",
                     "On a click: closes panel window 0 (MAIN_PANEL)",
                     "On a click: toggles panel window 50 (RADIO_STACK_PANEL)",
                     "On a click: toggles panel window 0 (MAIN_PANEL)"},
                    {"the 'a' of 'radio' closes panel window 0 (MAIN_PANEL) at install" + remarks,
                     "the 'o' of 'radio' opens panel window 0 (MAIN_PANEL) on a click" + remarks,
                     "the 'c' of 'stack' closes panel window 0 (MAIN_PANEL) on a click" + remarks,
                     "the 't' of 'stack' toggles panel window 0 (MAIN_PANEL) on a click" + remarks}},
        ReadingCase{"negative_window", "Radios_Toggle", "t-5",
                    {"On a click: sends nothing (a parameter string that is not empty takes the place "
                     "of the main panel's toggle)"},
                    {"'t-5': a negative window number sends nothing"}},
        ReadingCase{"no_string", "Fuel_Toggle", "",
                    {"On a click: toggles panel window 0 (MAIN_PANEL), as a button without a parameter "
                     "string does"},
                    {}},
        // Toggle buttons, installed.
        ReadingCase{"picture", "Close_Subpanel", "b150 c10",
                    {"At install: the picture becomes bitmap 150",
                     "On a click: closes panel window 10 (THROTTLE_PANEL)"},
                    {}},
        ReadingCase{"picture_alone", "Radios_Toggle", "b130",
                    {"At install: the picture becomes bitmap 130",
                     "On a click: sends nothing (a parameter string that is not empty takes the place "
                     "of the main panel's toggle)"},
                    {}},
        ReadingCase{"not_a_picture_stops_the_tooltip", "GPS_Toggle", "b135 hTOGGLE_GPS_WINDOW",
                    {"On a click: sends nothing (a parameter string that is not empty takes the place "
                     "of the main panel's toggle)"},
                    {"'b135': not a button picture (100 to 210 in tens), so neither 'b' nor 'h' applies"}},
        ReadingCase{"invisible_spot_with_a_tooltip", "Invisible_Toggle", "tGPS_PANEL hTOGGLE_GPS_WINDOW",
                    {"At install: the tooltip becomes host text 43911 (TOGGLE_GPS_WINDOW)",
                     "On a click: toggles panel window 225 (GPS_PANEL)"},
                    {}},
        ReadingCase{"tooltip_below_the_host_texts", "GPS_Toggle", "h12345 t0",
                    {"At install: the tooltip is removed", "On a click: toggles panel window 0 (MAIN_PANEL)"},
                    {"'h12345': a help id below 40960 removes the tooltip"}},
        ReadingCase{"closed_at_install", "Radios_Toggle", "aGPS_PANEL",
                    {"At install: closes panel window 225 (GPS_PANEL)",
                     "On a click: sends nothing (a parameter string that is not empty takes the place "
                     "of the main panel's toggle)"},
                    {}},
        // What the simulator's reader of panel.cfg leaves the gauge.
        ReadingCase{"cut_by_the_reader", "Throttle_Toggle", "tTHROTTLE_PANEL//throttle",
                    {"On a click: toggles panel window 10 (THROTTLE_PANEL)"},
                    {"the simulator's reader of panel.cfg ends the line at '//': the gauge never sees "
                     "'//throttle'"}},
        ReadingCase{"event_button", "Map_Toggle", "t50",
                    {},
                    {"this gauge reads no parameter string: a click always sends its own key event"}},
        ReadingCase{"reads_none", "Airspeed", "t50", {}, {"this gauge reads no parameter string"}},
        ReadingCase{"reads_none_and_none_given", "Airspeed", "", {}, {}},
        // The registration plate.
        ReadingCase{"plate_default", "Registration", "",
                    {"Every update: the plate reads 'N700MS'", "At install: the text stays white, in Arial"}, {}},
        ReadingCase{"plate_without_t", "Registration", "F-AZUR",
                    {"Every update: the plate reads 'N700MS'", "At install: the text stays white, in Arial"},
                    {"the string does not begin with 't', so the plate keeps its own text 'N700MS'"}},
        ReadingCase{"plate_styled", "Registration", "tF_AZUR r255 g200 b0 fCourier New",
                    {"Every update: the plate reads 'F AZUR'",
                     "At install: the text colour becomes red 255, green 200, blue 0",
                     "At install: the font becomes 'Courier New'"},
                    {}},
        ReadingCase{"plate_parts_out_of_range", "Registration", "tX r300 g-5 b0",
                    {"Every update: the plate reads 'X'",
                     "At install: the text colour becomes red 255, green 255, blue 0"},
                    {"'r300': a colour part above 255 becomes 255", "'g-5': a colour part below 0 becomes 255"}},
        ReadingCase{"plate_font_not_last", "Registration", "tX fArial Black r0",
                    {"Every update: the plate reads 'X'", "At install: the font becomes 'Arial Black r0'"},
                    {"'f' takes the rest of the string as the font name, so 'r0' sets no colour: put 'f' last"}},
        ReadingCase{"plate_blank", "Registration", "t",
                    {"Every update: the plate is blank", "At install: the text stays white, in Arial"}, {}},
        ReadingCase{"plate_slash_before_the_blank", "Registration", "tA/B fArial",
                    {"Every update: the plate reads 'A/B fAr'", "At install: the text stays white, in Arial"},
                    {"the plate holds 7 characters: 'A/B fArial' shows as 'A/B fAr'",
                     "a '/', '#' or ''' before the first blank hides it from the gauge: the font and colour "
                     "stay as declared"}},
        ReadingCase{"plate_remark", "Registration", "tD-ABCD red",
                    {"Every update: the plate reads 'D-ABCD'",
                     "At install: the text colour becomes red 0, green 255, blue 255"},
                    {"the 'r' of 'red' sets red to 0" + remarks}},
        ReadingCase{"plate_in_code_page_1252", "Registration", "t\xC9LAN",
                    {"Every update: the plate reads '\xC3\x89LAN'", "At install: the text stays white, in Arial"},
                    {}},
        // The fire light's engine.
        ReadingCase{"fire_engine_2", "Fire_Light", "2",
                    {"At install: the lamp watches engine 2's fire (token 888)"}, {}},
        ReadingCase{"fire_no_string", "Fire_Light", "",
                    {"At install: the lamp watches engine 1's fire (token 887)"}, {}},
        ReadingCase{"fire_first_digit_tested", "Fire_Light", "32",
                    {"At install: the lamp watches engine 2's fire (token 888)"},
                    {"the string holds '2' and '3': the lamp takes the first of 1, 2, 3, 4 that it finds, "
                     "engine 2"}},
        ReadingCase{"fire_comment", "Fire_Light", "3#engine 2",
                    {"At install: the lamp watches engine 3's fire (token 889)"}, {}},
        ReadingCase{"fire_no_engine", "Fire_Light", "#3",
                    {"At install: the lamp watches engine 1's fire (token 887)"},
                    {"no engine ('1' to '4') before a comment: the lamp watches engine 1"}},
        ReadingCase{"fire_cut_by_the_reader", "Fire_Light", "2 ; right engine",
                    {"At install: the lamp watches engine 2's fire (token 888)"},
                    {"the simulator's reader of panel.cfg ends the line at ';': the gauge never sees "
                     "'; right engine'"}}),
    [](const testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

// Asks the yes-or-no question directly, without going through read_parameters, so a wrong answer
// shows up apart from the wording of the table.
TEST(ParameterReading, KnowsWhichGaugesReadAString) {
    // Covers the three kinds of gauge that take a string: toggle buttons, the plate and the fire
    // light. The name streamed after the check tells which gauge failed, since the loop shares one
    // line.
    for (const char* gauge : {"Radios_Toggle", "Fuel_Tanks_Toggle_B", "Registration", "Fire_Light"})
        EXPECT_TRUE(reads_parameters(gauge)) << gauge;
    // Ending in '_Toggle' is not enough, as ATC_Toggle shows, and case matters: 'radios_toggle' is
    // refused though 'Radios_Toggle' is accepted above. Loosening the match to a suffix or to any
    // case would break this loop.
    for (const char* gauge : {"ATC_Toggle", "Airspeed", "radios_toggle"})
        EXPECT_FALSE(reads_parameters(gauge)) << gauge;
}

}  // namespace
