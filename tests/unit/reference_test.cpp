// What the gauge reference observes of the real module: what a gauge does
// under the standard script, and which parameter string keys it is seen to
// read.
#include <gtest/gtest.h>

#include "host/loader.h"
#include "reference/parameters.h"
#include "reference/survey.h"

namespace {

using Strings = std::vector<std::string>;

// With the second argument left out the optional is empty, so the survey is told of no parameter
// string at all, which differs from passing an empty one.
GaugeSurvey survey(const std::string& gauge, std::optional<std::string> parameters = {}) {
    return survey_gauge(default_module_path(), gauge, parameters, false);
}

TEST(ReferenceSurvey, ReportsKeyEventsWindowsSoundsAndTokens) {
    GaugeSurvey plain = survey("Radios_Toggle");
    EXPECT_EQ(plain.windows, Strings{"0"});
    EXPECT_TRUE(plain.key_events.empty());

    // The parameter trades one effect for the other: window 0 goes, a key event comes, and the
    // fingerprint has to tell the two surveys apart.
    GaugeSurvey configured = survey("Radios_Toggle", "tRADIO_STACK_PANEL");
    EXPECT_EQ(configured.key_events, Strings{"66506 50"});
    EXPECT_TRUE(configured.windows.empty());
    EXPECT_NE(configured.fingerprint, plain.fingerprint);

    GaugeSurvey landing = survey("Landing_Lights_Switch");
    EXPECT_EQ(landing.key_events, Strings{"65751 0"});
    EXPECT_EQ(landing.sounds, Strings{"10"});
    // at() throws if token 14 was not recorded, and comparing the whole set also rejects any use
    // besides element.
    EXPECT_EQ(landing.tokens.at(14), std::set<TokenUse>{TokenUse::element});

    GaugeSurvey com = survey("Radio_COM");
    EXPECT_EQ(com.tokens.at(23), std::set<TokenUse>{TokenUse::looked_up});
}

TEST(ReferenceSurvey, ListsRegionsThenClickAreasWithWhatTheyTake) {
    GaugeSurvey map = survey("Map_Toggle");
    // Must stop the test here on a mismatch, since areas[0] and areas[1] are indexed below.
    ASSERT_EQ(map.areas.size(), 2u);
    EXPECT_FALSE(map.areas[0].clickable);
    EXPECT_EQ(map.areas[0].tooltip, "Map button: click to open the map (help 43919)");
    const AreaSurvey& button = map.areas[1];
    EXPECT_TRUE(button.clickable);
    EXPECT_EQ(button.key_event, 66432u);
    EXPECT_EQ(click_kinds(button.mouse_flags), "left");
    EXPECT_EQ(cursor_name(button.cursor), "hand");
    EXPECT_EQ(button.sent, Strings{"left: key 66432 0"});
}

// Joins the names in list order with a space after each, so expected strings end in a space, order
// counts, and an empty list gives "".
std::string keys_of(const std::vector<const ParameterKey*>& keys) {
    std::string names;
    for (const ParameterKey* key : keys) names += std::string(key->key) + ' ';
    return names;
}

TEST(ReferenceParameters, ObservesWhichGaugesReadWhichKeys) {
    std::vector<GaugeSurvey> gauges;
    for (const char* name : {"Registration", "Map_Toggle", "Fire_Light", "Fuel_Tanks_Toggle_B",
                             "GPS_Toggle", "Airspeed"})
        gauges.push_back(survey(name));
    // The result is keyed by gauge name. A gauge seen to read nothing has no entry, so those are
    // checked with count(), as at() would throw.
    auto readers = observe_parameter_readers(default_module_path(), gauges);

    EXPECT_EQ(readers.count("Map_Toggle"), 0u);  // sends its key event, reads nothing
    EXPECT_EQ(readers.count("Airspeed"), 0u);
    EXPECT_EQ(std::string(readers.at("Registration").set->readers), "the registration plate");
    EXPECT_EQ(keys_of(readers.at("Registration").keys), "tTEXT rN gN bN fNAME ");
    EXPECT_EQ(std::string(readers.at("Fire_Light").set->readers), "the fire warning lamp");
    EXPECT_EQ(keys_of(readers.at("GPS_Toggle").keys),
              "oWINDOW cWINDOW tWINDOW pN aWINDOW bN hNAME ");
    // hNAME is among the keys read here, whereas the same key is idle for Fuel_Tanks_Toggle_B.
    EXPECT_TRUE(readers.at("GPS_Toggle").idle.empty());
    // Its own tooltip text stands above the outermost area's help id.
    EXPECT_EQ(keys_of(readers.at("Fuel_Tanks_Toggle_B").idle), "hNAME ");
}

}  // namespace
