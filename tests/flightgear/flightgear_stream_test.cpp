// FlightGear's stream: which datagrams are taken and why the others are
// dropped; every row of the feed, its units worked out; the protocol file
// FlightGear streams by, field for field.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "simulator/flightgear_codes.h"
#include "simulator/flightgear_commands.h"
#include "tests/flightgear/flightgear_fixture.h"

namespace {

// Reads in binary so the text arrives byte for byte. A file that cannot be opened gives an empty
// string, not an error; the protocol test then finds no chunks and stops at its count check.
std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

// Every datagram here is either built by stream_line or cut and patched from one good line, so
// each row differs from a valid packet in a single respect. The rows also fix which reason wins: a
// wrong first word is foreign whatever follows it, while the right word with too little after it
// is truncated.
TEST(FlightGearStream, DropsWhatIsNotAGoodPacketAndSaysWhy) {
    std::string good = stream_line({});
    // Cutting at the last tab removes the last field together with the line end, so the line end
    // is put back. The result is a complete line that lacks a field, unlike the row cut in the
    // middle, which has lost its line end too.
    std::string one_field_short = good.substr(0, good.rfind('\t')) + "\n";
    struct Case {
        const char* what;
        std::string datagram;
        // No value means the packet is taken.
        std::optional<StreamDrop> drop;
    };
    // The patches rely on the shape of the line: the layout word is its first five characters,
    // hence substr(5), and the line end is its last character, hence size() - 1 to slip an extra
    // field in before it.
    const Case cases[] = {
        {"a good packet", good, std::nullopt},
        {"empty", "", StreamDrop::foreign},
        {"garbage", "\x01\x02garbage\n", StreamDrop::foreign},
        {"another layout", "TVFG2" + good.substr(5), StreamDrop::foreign},
        {"the layout word alone", "TVFG1\n", StreamDrop::truncated},
        {"cut inside a line", good.substr(0, good.size() / 2), StreamDrop::truncated},
        {"one field short", one_field_short, StreamDrop::truncated},
        {"one field too many", good.substr(0, good.size() - 1) + "\t1\n", StreamDrop::malformed},
        {"two lines in one", good + good, StreamDrop::malformed},
        {"a number that is not one", stream_line({{"/orientation/pitch-deg", "8x"}}), StreamDrop::malformed},
        {"a line end in a text field",
         stream_line({{"/autopilot/locks/heading", "dg-heading-hold\nnav1-hold"}}), StreamDrop::malformed},
        {"no simulated time", stream_line({{"/sim/time/elapsed-sec", ""}}), StreamDrop::malformed},
        {"before the flight model runs", stream_line({{"/sim/fdm-initialized", "false"}}),
         StreamDrop::before_flight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StreamReading reading = read_stream_packet(c.datagram);
        EXPECT_EQ(reading.drop, c.drop) << reading.problem;
        // The problem text and the drop go together: a dropped packet must explain itself and a
        // taken one must leave the text empty.
        EXPECT_EQ(reading.problem.empty(), !c.drop);
    }
}

// Each packet's simulated time in turn, and what becomes of it: T taken,
// L dropped as late, J held as a jump.
TEST(FlightGearStream, OrdersPacketsByTimeFollowingARestartAndHoldingALoneJump) {
    struct Case {
        const char* what;
        // The simulated times in order of arrival, in seconds; each becomes one packet and one
        // letter of the verdicts.
        std::vector<double> times;
        std::string verdicts;
    };
    // A jump is held until the next packet moves on from it. In 500, 500.1, 0.05, 0.15 the 0.05 is
    // held and 0.15 confirms it, so the stream continues from there. In 10, 1e9, 10.1, 1e9 + 0.1
    // the 10.1 fits the old stream and clears the held time, so the second far packet is a new
    // jump. A repeat of 1e9 confirms nothing, nor does a late packet clear what is held. A step of
    // 55 s forward is still taken and 6 s back is merely late, but 497 s back is a jump.
    const Case cases[] = {
        {"a forged packet far ahead amid real ones", {10, 10.1, 1e9, 10.2, 10.3}, "TTJTT"},
        {"a forged packet first, the real stream after it", {1e9, 10, 10.1, 10.2}, "TJTT"},
        {"two forged packets far ahead apart", {10, 1e9, 10.1, 1e9 + 0.1, 10.2}, "TJTJT"},
        {"a forged packet repeated", {10, 1e9, 1e9, 10.1}, "TJJT"},
        {"FlightGear restarting, its time from 0", {500, 500.1, 0.05, 0.15, 0.25}, "TTJTT"},
        {"a restart with a late packet between", {500, 0.05, 499.9, 0.15}, "TJLT"},
        {"a late packet and a duplicate", {10, 10.2, 10.1, 10.2, 10.3}, "TTLLT"},
        {"a long stop at many times real time", {10, 65, 65.5}, "TTT"},
        {"late packets seconds behind, at many times real time", {100, 103, 97, 98, 106},
         "TTLLT"},
        {"a far stray behind", {500, 3, 500.1}, "TJT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order remembers earlier packets, so each case needs a fresh one, and its packets
        // must be judged in sequence.
        StreamOrder order;
        std::string verdicts;
        for (double time : c.times) {
            StreamReading reading = read_stream_packet(
                stream_line({{"/sim/time/elapsed-sec", std::to_string(time)}}));
            // Reading a packet alone cannot tell whether it is late; judge adds that verdict to
            // the reading by setting its drop and problem.
            order.judge(reading);
            // Any other drop becomes '?', which no expected string contains, so a packet refused
            // for another reason fails the case instead of passing as late or held.
            verdicts += !reading.drop                            ? 'T'
                        : reading.drop == StreamDrop::out_of_order ? 'L'
                        : reading.drop == StreamDrop::time_jump    ? 'J'
                                                                   : '?';
            EXPECT_EQ(reading.problem.empty(), !reading.drop);
        }
        EXPECT_EQ(verdicts, c.verdicts);
    }
}

TEST(FlightGearStream, NamesTheFieldThatIsNotANumber) {
    StreamReading reading = read_stream_packet(stream_line({{"/orientation/pitch-deg", "8x"}}));
    // Looks for a part of the message only: the property in brackets and the offending text in
    // quotes. The wording before it may change freely.
    EXPECT_NE(reading.problem.find("(/orientation/pitch-deg): '8x' is not a number"),
              std::string::npos) << reading.problem;
}

// A number that is not finite does not cost the whole packet, unlike text such as "8x". The field
// is skipped, and the good fields beside it still reach their tokens: mach 0.5 gives 0.5 x 20480 =
// 10240.
TEST(FlightGearStream, LeavesNaNFieldsOutAndCountsThem) {
    StreamReading reading = read_stream_packet(
        stream_line({{"/orientation/pitch-deg", "nan"}, {"/orientation/roll-deg", "-inf"},
                     {"/velocities/mach", "0.5"}}));
    ASSERT_FALSE(reading.drop) << reading.problem;
    // The infinity is counted along with the NaN.
    EXPECT_EQ(reading.packet.nan_fields, 2);
    TokenStore tokens;
    // Pitch gets a value beforehand and roll does not, which shows both results of a skipped
    // field: an old value stays, and a token never set reads 0.
    tokens.set_double(78, 4);
    feed_tokens(reading.packet, tokens);
    EXPECT_EQ(tokens.number(78), 4);   // kept
    EXPECT_EQ(tokens.number(80), 0);   // at rest
    EXPECT_EQ(tokens.number(64), 10240);
}

// Every row of the feed: the properties as FlightGear writes them, the
// token and the value it gets, in the token's units.
TEST(FlightGearStream, FeedsEveryTokenInItsUnits) {
    // The member of a ModuleVar's value in which the token is handed over: number is the double d,
    // integer the unsigned u.
    enum Form { number, integer };
    struct Case {
        // Some tokens need several properties. The bearing to a NAV station is its heading less
        // the aircraft's, brought into the half circle either side: 10 - 350 = -340 becomes 20,
        // and 350 - 10 = 340 becomes -20.
        StreamFields fields;
        uint32_t token;
        // Worked values: 1300 ft x 0.3048 + 3.2 = 399.44 m; 20 psi x 144 = 2880 lb/sq ft; 1000 °F
        // + 459.67 = 1459.67 Rankine; a tank at 0.75 x 8388608 = 6291456. Full needle deflection
        // is 127 sideways but 119 for the glide slope, whose sign is reversed: 0.1 gives -11.9.
        double expected;
        // Integer rows are mostly codes with one decimal digit in each four bits. A radio
        // frequency loses its leading 1 and its third decimal: 118.025 becomes 0x1802. An ADF
        // frequency is split over two tokens: 1234.5 puts 234 in token 16 as 0x0234, and the
        // thousand and the tenth in token 18 as 0x0105.
        Form form = number;
    };
    // Flaps scale to 16383 but the speedbrake and gear to 16384, so the factors are not
    // interchangeable. Token 103 is 1 when either autopilot lock is engaged, while 108 answers to
    // altitude-hold alone. An empty lock text is a real value that writes 0, whereas an empty
    // number leaves its token alone.
    const Case cases[] = {
        {{{"/instrumentation/airspeed-indicator/indicated-speed-kt", "250.5"}}, 61, 250.5},
        {{{"/velocities/mach", "0.56"}}, 64, 0.56 * 20480},                      // x 20480
        {{{"/velocities/vertical-speed-fps", "-10"}}, 65, -10 * 0.3048 * 256},  // m/s x 256
        {{{"/instrumentation/altimeter/indicated-altitude-ft", "12500"}}, 74, 12500},
        {{{"/instrumentation/altimeter/setting-inhg", "29.92"}}, 75, 1013.207489},  // millibars
        {{{"/orientation/pitch-deg", "8"}}, 78, 8},
        {{{"/orientation/roll-deg", "25"}}, 80, -25},                           // right bank negative
        {{{"/instrumentation/heading-indicator/indicated-heading-deg", "45"}}, 84, 45},
        {{{"/orientation/heading-magnetic-deg", "47"}}, 81, 47},
        {{{"/instrumentation/magnetic-compass/indicated-heading-deg", "46"}}, 83, 46},
        {{{"/autopilot/settings/heading-bug-deg", "90"}}, 855, 90},
        {{{"/instrumentation/slip-skid-ball/indicated-slip-skid", "0.5"}}, 69, 63.5},
        {{{"/instrumentation/slip-skid-ball/indicated-slip-skid", "-3"}}, 69, -127},  // pinned
        {{{"/instrumentation/turn-indicator/indicated-turn-rate", "1"}}, 70, 768},     // 3 deg/s x 256
        {{{"/instrumentation/turn-indicator/spin", "0.5"}}, 755, 15},
        {{{"/accelerations/pilot-g", "1.1"}}, 351, 686.4},
        {{{"/position/altitude-agl-ft", "1300"}}, 614, 399.44},                 // metres, antenna 3.2
        {{{"/sim/time/local-day-seconds", "77400"}}, 557, 77400},
        {{{"/sim/time/elapsed-sec", "12.5"}}, 604, 12.5},
        {{{"/fdm/jsbsim/fcs/elevator-pos-rad", "0.05"}}, 782, 0.05},
        {{{"/surface-positions/flap-pos-norm", "1"}}, 330, 16383},
        {{{"/surface-positions/speedbrake-pos-norm", "0.5"}}, 326, 8192},
        {{{"/engines/engine[0]/rpm", "2400"}}, 625, 30},                        // units of 80 rpm
        {{{"/engines/engine[0]/rpm", "2400"}, {"/engines/engine[0]/n2", "95"}}, 625, 95},  // N2 wins
        {{{"/engines/engine[1]/rpm", "4000"}}, 644, 50},
        {{{"/engines/engine[1]/n2", "90"}}, 644, 90},
        {{{"/engines/engine[0]/n1", "85"}}, 626, 85},
        {{{"/engines/engine[1]/n1", "86"}}, 645, 86},
        {{{"/engines/engine[0]/egt-degf", "1000"}}, 567, 1459.67},             // Rankine
        {{{"/engines/engine[1]/egt-degf", "-40"}}, 577, 419.67},
        {{{"/engines/engine[0]/fuel-px-psi", "20"}}, 425, 2880},               // lb/sq ft
        {{{"/engines/engine[1]/fuel-px-psi", "21"}}, 464, 3024},
        {{{"/engines/engine[0]/oil-pressure-psi", "50"}}, 418, 7200},
        {{{"/engines/engine[1]/oil-pressure-psi", "51"}}, 457, 7344},
        {{{"/engines/engine[0]/on-fire", "true"}}, 887, 1},
        {{{"/engines/engine[1]/on-fire", "false"}}, 888, 0},
        {{{"/controls/engines/engine[0]/throttle", "0.9"}}, 558, 0.9},
        {{{"/controls/engines/engine[1]/throttle", "0.25"}}, 568, 0.25},
        {{{"/consumables/fuel/tank[0]/level-norm", "0.75"}}, 291, 6291456},
        {{{"/consumables/fuel/tank[1]/level-norm", "0.5"}}, 297, 4194304},
        {{{"/consumables/fuel/tank[2]/level-norm", "1"}}, 289, 8388608},
        {{{"/consumables/fuel/tank[3]/level-norm", "0.25"}}, 293, 2097152},
        {{{"/consumables/fuel/tank[4]/level-norm", "0"}}, 299, 0},
        {{{"/consumables/fuel/tank[5]/level-norm", "1"}}, 383, 8388608},
        {{{"/consumables/fuel/tank[6]/level-norm", "0.5"}}, 295, 4194304},
        {{{"/consumables/fuel/tank[7]/level-norm", "0.5"}}, 301, 4194304},
        {{{"/instrumentation/comm[0]/frequencies/selected-mhz", "118.7"}}, 23, 0x1870, integer},
        {{{"/instrumentation/comm[0]/frequencies/selected-mhz", "118.025"}}, 23, 0x1802, integer},
        {{{"/instrumentation/comm[0]/frequencies/selected-mhz", "135.975"}}, 23, 0x3597, integer},
        {{{"/instrumentation/nav[0]/frequencies/selected-mhz", "108"}}, 24, 0x0800, integer},
        {{{"/instrumentation/nav[1]/frequencies/selected-mhz", "117.95"}}, 27, 0x1795, integer},
        {{{"/instrumentation/adf[0]/frequencies/selected-khz", "385"}}, 16, 0x0385, integer},
        {{{"/instrumentation/adf[0]/frequencies/selected-khz", "385"}}, 18, 0, integer},
        {{{"/instrumentation/adf[0]/frequencies/selected-khz", "1234.5"}}, 16, 0x0234, integer},
        {{{"/instrumentation/adf[0]/frequencies/selected-khz", "1234.5"}}, 18, 0x0105, integer},
        {{{"/instrumentation/transponder/id-code", "7700"}}, 38, 0x7700, integer},
        {{{"/instrumentation/nav[0]/heading-needle-deflection-norm", "0.2"}}, 40, 25.4},
        {{{"/instrumentation/nav[0]/gs-needle-deflection-norm", "0.1"}}, 41, -11.9},  // below: bar up
        {{{"/instrumentation/nav[0]/in-range", "true"}}, 43, 1, integer},
        {{{"/instrumentation/nav[0]/gs-in-range", "true"}}, 44, 1},
        {{{"/instrumentation/nav[0]/radials/selected-deg", "265"}}, 45, 265},
        {{{"/instrumentation/nav[0]/heading-deg", "266"}, {"/orientation/heading-deg", "263"}}, 550, 3},
        {{{"/instrumentation/nav[0]/heading-deg", "10"}, {"/orientation/heading-deg", "350"}}, 550, 20},
        {{{"/instrumentation/nav[0]/slaved-to-gps", "true"}}, 848, 1},
        {{{"/instrumentation/nav[1]/heading-needle-deflection-norm", "-1"}}, 50, -127},
        {{{"/instrumentation/nav[1]/gs-needle-deflection-norm", "-0.5"}}, 882, 59.5},
        {{{"/instrumentation/nav[1]/in-range", "false"}}, 52, 0, integer},
        {{{"/instrumentation/nav[1]/gs-in-range", "false"}}, 53, 0},
        {{{"/instrumentation/nav[1]/radials/selected-deg", "300"}}, 54, 300},
        {{{"/instrumentation/nav[1]/heading-deg", "350"}, {"/orientation/heading-deg", "10"}}, 59, -20},
        {{{"/instrumentation/adf[0]/indicated-bearing-deg", "42"}}, 39, 42},
        {{{"/instrumentation/marker-beacon/outer", "true"}, {"/instrumentation/marker-beacon/middle", "false"},
          {"/instrumentation/marker-beacon/inner", "false"}}, 354, 1},
        {{{"/instrumentation/marker-beacon/outer", "false"}, {"/instrumentation/marker-beacon/middle", "true"},
          {"/instrumentation/marker-beacon/inner", "false"}}, 354, 2},
        {{{"/instrumentation/marker-beacon/outer", "false"}, {"/instrumentation/marker-beacon/middle", "false"},
          {"/instrumentation/marker-beacon/inner", "true"}}, 354, 3},
        {{{"/instrumentation/marker-beacon/outer", "false"}, {"/instrumentation/marker-beacon/middle", "false"},
          {"/instrumentation/marker-beacon/inner", "false"}}, 354, 0},
        {{{"/controls/gear/gear-down", "true"}}, 331, 16384},
        {{{"/gear/gear[0]/position-norm", "1"}}, 332, 16384},
        {{{"/gear/gear[1]/position-norm", "0.5"}}, 333, 8192},
        {{{"/gear/gear[2]/position-norm", "0"}}, 334, 0},
        {{{"/controls/gear/brake-parking", "1"}}, 323, 32767},
        {{{"/controls/lighting/landing-lights", "true"}}, 14, 1},
        {{{"/controls/lighting/taxi-light", "true"}}, 369, 1},
        {{{"/controls/lighting/nav-lights", "true"}}, 619, 1},
        {{{"/controls/lighting/panel-norm", "0.4"}}, 10, 1},
        {{{"/controls/lighting/beacon", "true"}}, 621, 1},
        {{{"/controls/lighting/strobe", "false"}}, 622, 0},
        {{{"/autopilot/locks/heading", "dg-heading-hold"}}, 103, 1},
        {{{"/autopilot/locks/altitude", "altitude-hold"}}, 103, 1},
        {{{"/autopilot/locks/heading", ""}}, 103, 0},
        {{{"/autopilot/locks/altitude", "altitude-hold"}}, 108, 1},
        {{{"/autopilot/locks/altitude", "pitch-hold"}}, 108, 0},
    };
    for (const Case& c : cases) {
        std::string fields;
        // Gathers the properties for the trace, so a failing row can be told from others that feed
        // the same token.
        for (const auto& [property, text] : c.fields) fields += property + "=" + text + " ";
        SCOPED_TRACE(testing::Message() << fields << "-> token " << c.token);
        TokenStore tokens;
        // Without this, a row expecting 0 would pass even if the feed never wrote the token, since
        // an unset token reads 0 as well.
        tokens.set_double(c.token, -12345);  // whatever it held before
        feed_tokens(stream_packet(c.fields), tokens);
        // The tolerance absorbs rounding in the unit conversions.
        EXPECT_NEAR(tokens.number(c.token), c.expected, 1e-6);
        ModuleVar var{};
        // fill takes the id as its input and writes the value, so the id must be set first.
        var.id = c.token;
        tokens.fill(var);
        // The two members share the value's storage, so only the one the token is meant to use can
        // be compared. The double is compared exactly with what the store holds, not with the
        // expected value, which has already been checked within its tolerance.
        if (c.form == integer) EXPECT_EQ(var.value.u, static_cast<uint32_t>(c.expected));
        else EXPECT_EQ(var.value.d, tokens.number(c.token));
    }
}

TEST(FlightGearStream, LeavesTheTokensOfPropertiesTheAircraftLacksAtRest) {
    TokenStore tokens;
    tokens.set_double(644, 77);      // engine 2's speed: a single engine has no second
    tokens.set_unsigned(23, 0x1845);
    feed_tokens(stream_packet({{"/instrumentation/comm[0]/frequencies/selected-mhz", "99.5"}}), tokens);
    EXPECT_EQ(tokens.number(644), 77);
    EXPECT_EQ(tokens.number(23), 0x1845);  // no COM code below 100 MHz
    EXPECT_EQ(tokens.number(604), 10);     // the simulated time, always there
}

// The encoders answer NaN where no code exists. Four digits behind an implied 1 cannot express 200
// MHz, and a squawk digit runs from 0 to 7, which rules out 7778. A valid squawk keeps its decimal
// digits as hexadecimal ones: 1200 becomes 0x1200.
TEST(FlightGearCodes, LeaveWhatNoCodeCanHold) {
    EXPECT_TRUE(std::isnan(encode_radio_mhz(200)));
    EXPECT_TRUE(std::isnan(encode_adf_khz(2000).units));
    EXPECT_TRUE(std::isnan(encode_adf_khz(-1).tenths));
    EXPECT_TRUE(std::isnan(encode_squawk(7778)));
    EXPECT_EQ(encode_squawk(1200), 0x1200);
}

// The protocol files FlightGear is started with hold the fields the link
// reads and writes, in the same order and of the right kinds.
TEST(FlightGearProtocol, FilesMatchTheTables) {
    // The lazy match ends each chunk at its own closing tag rather than at the last one in the
    // file. The dot does not match a line break, so a chunk must stand on one line to be found;
    // one spread over several lines makes the counts below fail.
    const std::regex chunk("<chunk>(.*?)</chunk>");
    const std::regex node("<node>(.*?)</node>");
    // Returns the inside of each chunk in file order, which matters because fields are matched to
    // the tables by position.
    auto chunks = [&](const std::string& text) {
        std::vector<std::string> found;
        for (std::sregex_iterator it(text.begin(), text.end(), chunk), end; it != end; ++it)
            found.push_back((*it)[1]);
        return found;
    };
    // Gives the property a chunk names, or an empty string when it has no node.
    auto node_of = [&](const std::string& chunk_text) {
        std::smatch match;
        return std::regex_search(chunk_text, match, node) ? match[1].str() : std::string();
    };

    std::vector<std::string> out = chunks(read_file(FLIGHTGEAR_PROTOCOL_DIR "/tarvane_out.xml"));
    // The extra chunk is the layout word, which comes first and shifts each field by one. This
    // check must stop the test on failure, since the loop below indexes by the table's length.
    ASSERT_EQ(out.size(), stream_field_count + 1);
    EXPECT_NE(out[0].find("<format>" + std::string(stream_layout) + "</format>"), std::string::npos);
    for (size_t i = 0; i < stream_field_count; ++i) {
        SCOPED_TRACE(stream_fields[i].property);
        EXPECT_EQ(node_of(out[i + 1]), stream_fields[i].property);
        // Every field is sent as text, numbers and switches included.
        EXPECT_NE(out[i + 1].find("<type>string</type><format>%s</format>"), std::string::npos);
    }

    std::vector<std::string> in = chunks(read_file(FLIGHTGEAR_PROTOCOL_DIR "/tarvane_in.xml"));
    // The commands carry no layout word, so here chunk and table row share the same index.
    ASSERT_EQ(in.size(), command_field_count);
    for (size_t i = 0; i < command_field_count; ++i) {
        SCOPED_TRACE(command_fields[i].property);
        EXPECT_EQ(node_of(in[i]), command_fields[i].property);
        // Both tags are compared in both directions: a relative or text field must have its tag,
        // and a field of another kind must have neither.
        bool relative = in[i].find("<relative>true</relative>") != std::string::npos;
        bool text = in[i].find("<type>string</type>") != std::string::npos;
        EXPECT_EQ(relative, command_fields[i].kind == CommandField::Kind::relative);
        EXPECT_EQ(text, command_fields[i].kind == CommandField::Kind::replaced_text);
    }
}
