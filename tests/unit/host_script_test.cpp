// The script language: output forms of the answers, in order with events,
// and the message of every kind of bad line.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "host/host_error.h"
#include "host/script.h"
#include "host_fake_module.h"

namespace {

// Acts only on the pre-install service and leaves the length of the parameter string in user_data,
// where the script's userdata query can read it. That makes the parameter text checkable as one
// number: the 13 expected for instance d exceeds the 9 letters of its two words, so blanks are
// counted too.
void GAUGE_CALL echo_parameters(GaugeHeader* gauge, int32_t service, uintptr_t) {
    // An instance may come without parameters, and strlen must not be given a null pointer;
    // user_data then keeps its value, which the tests expect to read as 0.
    if (service == service_pre_install && gauge->parameters)
        gauge->user_data = uint32_t(std::strlen(gauge->parameters));
}

// Serves as the plate's value callback and fills its text as a side effect. The negative zero it
// returns lets the value query show that the sign is dropped: the answer is 0, not -0.
double GAUGE_CALL plate_text(StringElement* plate) {
    // Three characters and the terminator take 4 bytes, the number set as max_chars in the
    // fixture. The quote and the byte 0xB0 both need escaping in the answer of the text query.
    std::strcpy(plate->text, "A\"\xB0");
    return -0.0;
}

// Holds two fake gauges in one module, attached to a host. Dial's elements form a single chain
// through their children lists, background, needle, plate, sprite, and the script numbers them 1
// to 4 in that order.
class HostScript : public testing::Test {
protected:
    // The body runs once all members exist, so it can link the elements to each other. Attaching
    // comes last, when the tree and its token variables are complete.
    HostScript() {
        needle.var.id = 61;
        plate.value_fn = plate_text;
        plate.max_chars = 4;
        plate.foreground = 0x00C8FF;
        std::strcpy(plate.font, "Arial");
        // Index 1 is the second variable, which the script addresses as "token d 3 2": variables
        // count from 1 there, and the answer is 23.
        plate.vars[1].id = 23;
        sprite.rotation_var.id = 77;
        background.header.children = background_children;
        needle.header.children = needle_children;
        plate.header.children = plate_children;
        host.attach(module.binding());
    }

    // Runs the script; returns what it printed on standard output, and on
    // standard error after a line "status N".
    std::string run(const std::string& script) {
        // The input stream is new for each call, but the host is the fixture's, so an instance
        // installed by one run is still live in the next.
        std::istringstream in(script);
        std::ostringstream errors;
        int status = run_script(host, in, "t.gsc", events, errors);
        std::string out = events.str();
        // Empties the shared stream so that the next call returns only its own output.
        events.str("");
        if (status != 0) out += "status " + std::to_string(status) + "\n" + errors.str();
        return out;
    }

    StaticImage background = fake_element<StaticImage>(ElementKind::static_image, 1);
    Needle needle = fake_element<Needle>(ElementKind::needle, 2, {50, 50});
    // The -1 given here is what "bitmap d 3" answers.
    StringElement plate = fake_element<StringElement>(ElementKind::string, -1);
    Sprite sprite = fake_element<Sprite>(ElementKind::sprite, 4);
    // A null pointer ends each list of children, as it does the list of roots.
    ElementHeader* background_children[2] = {&needle.header, nullptr};
    ElementHeader* needle_children[2] = {&plate.header, nullptr};
    ElementHeader* plate_children[2] = {&sprite.header, nullptr};
    ElementHeader* roots[2] = {&background.header, nullptr};
    // A click at 5, 5 falls in the 10 by 10 event area and sends key 65637. The tooltip query at
    // 1, 1 answers with 12290, which comes from the enclosing parent area.
    MouseRect areas[4] = {parent_area({0, 0, 0, 0}, 12290),
                          event_area({0, 0, 10, 10}, mouse_left, 65637), end_parent(),
                          end_of_list()};
    GaugeHeader dial = fake_gauge("Dial", roots, areas, echo_parameters);
    GaugeHeader other = fake_gauge("Other_Gauge", roots);
    FakeModule<2> module = fake_module(&dial, &other);
    std::ostringstream events;
    // Declared after the stream it is given: members are built in order of declaration and
    // destroyed in reverse, so the stream outlives the host.
    PanelHost host{events};
};

// Queries are echoed with single blanks between their words, while install, setu and update print
// nothing. The key event from the click must stand between the answers around it, since both go to
// the same stream.
TEST_F(HostScript, AnswersEchoTheQueryAndKeepOrderWithEvents) {
    // The needle's token is set to 0x1845, which is 4096 + 2048 + 64 + 5 = 6213, the number value
    // and angle give back in decimal. An install without "as" takes the gauge's own name, hence
    // "userdata Dial".
    EXPECT_EQ(run("# a comment\n"
                  "\n"
                  "   gauges\n"
                  "install   Dial as d with  two  blanks \r\n"
                  "install Dial as e with\n"
                  "install Dial\n"
                  "setu 61 0x1845\n"
                  "update 2\n"
                  "userdata  d\n"
                  "userdata e\n"
                  "userdata Dial\n"
                  "click d 5 5\n"
                  "value d  2\n"
                  "angle d 2\n"
                  "value d 3\n"
                  "text d 3\n"
                  "color d 3\n"
                  "font d 3\n"
                  "flags d 1\n"
                  "bitmap d 3\n"
                  "token d 3 2\n"
                  "token d 4 rot\n"
                  "value d 4 y\n"
                  "drawn d 4\n"
                  "tooltip d 1 1\n"),
              "gauges -> 1 Dial 100\n"
              "gauges -> 2 Other_Gauge 100\n"
              "userdata d -> 13\n"
              "userdata e -> 0\n"
              "userdata Dial -> 0\n"
              "key 65637 0\n"
              "value d 2 -> 6213\n"
              "angle d 2 -> 6213\n"
              "value d 3 -> 0\n"
              "text d 3 -> \"A\\\"\\xB0\"\n"
              "color d 3 -> 0x00C8FF\n"
              "font d 3 -> \"Arial\"\n"
              "flags d 1 -> 0x00000000\n"
              "bitmap d 3 -> -1\n"
              "token d 3 2 -> 23\n"
              "token d 4 rot -> 77\n"
              "value d 4 y -> 0\n"
              "drawn d 4 -> yes\n"
              "tooltip d 1 1 -> help 12290\n");
}

TEST_F(HostScript, BadLinesStopTheScriptNamingWhatIsWrong) {
    // Many rows rely on a live instance d with four elements, so no row may remove it. The value
    // 0x100000000 is one more than an unsigned 32-bit number can hold.
    struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"render d", "wrong number of words; usage: render NAME FILE.png"},
        {"Install Dial", "unknown command 'Install'"},
        {"install", "wrong number of words; usage: install GAUGE [as NAME] [with PARAMS]"},
        {"install Nothing", "unknown gauge 'Nothing'"},
        {"install Dial as", "'as' needs the instance's name"},
        {"install Dial as d", "an instance named 'd' is live already"},
        {"install Dial x", "unexpected 'x'; usage: install GAUGE [as NAME] [with PARAMS]"},
        {"kill nobody", "no live instance named 'nobody'"},
        {"kill d d", "wrong number of words; usage: kill NAME"},
        {"reload", "this host cannot reload its module"},
        {"set 0 1", "token number 0 stands for no token"},
        {"set x 1", "token number 'x' is not an unsigned 32-bit number (decimal or 0x hex)"},
        {"set 61 1.5.2", "value '1.5.2' is not a number"},
        {"setu 61 -1", "value '-1' is not an unsigned 32-bit number (decimal or 0x hex)"},
        {"setu 61 0x100000000",
         "value '0x100000000' is not an unsigned 32-bit number (decimal or 0x hex)"},
        {"update many", "update count 'many' is not an unsigned 32-bit number (decimal or 0x hex)"},
        {"wait -1", "time '-1' is not a number of seconds >= 0"},
        {"click d 1.5 2", "x '1.5' is not a whole number"},
        {"click d 1 2 middle", "unknown click kind 'middle' (left, right, repeat or drag)"},
        {"fail 0", "failure key 0 ends a failure list and names no failure"},
        {"value d 0", "instance 'd' has no element 0 (its elements are 1 to 4)"},
        {"value d 5", "instance 'd' has no element 5 (its elements are 1 to 4)"},
        {"value d 1", "element 1 of 'd' is a static image, which takes no value"},
        {"value d 2 x", "element 2 of 'd' is a needle, which takes one value: give no axis"},
        {"value d 4", "element 4 of 'd' is a sprite: give the axis x, y or rot"},
        {"value d 4 z", "element 4 of 'd' is a sprite, which has no axis 'z' (x, y or rot)"},
        {"angle d 3", "element 3 of 'd' is a string element, not a needle"},
        {"text d 2", "element 2 of 'd' is a needle, not a string element"},
        {"font d 1", "element 1 of 'd' is a static image, not a string element"},
        {"token d 1", "element 1 of 'd' is a static image, which has no token variable"},
        {"token d 2 2", "element 2 of 'd' is a needle, which has 1 token variable"},
        {"token d 2 x", "element 2 of 'd' is a needle, which has no token variable 'x'"},
        {"tooltip d 1", "wrong number of words; usage: tooltip NAME X Y"},
    };
    run("install Dial as d");
    // The bad line is always the second of three. The answers to gauges show that earlier lines
    // ran, and the absence of one for userdata shows that the script stopped there with status 2.
    for (const auto& c : cases)
        EXPECT_EQ(run(std::string("gauges\n") + c.line + "\nuserdata d\n"),
                  std::string("gauges -> 1 Dial 100\ngauges -> 2 Other_Gauge 100\nstatus 2\n") +
                      "gaugehost: t.gsc:2: " + c.message + "\n")
            << c.line;
}

// An extra command answers as a query does, raises errors that name the line,
// and cannot take the place of a built-in one.
TEST_F(HostScript, ExtraCommandsRunAfterTheBuiltInOnes) {
    std::vector<std::string> seen;
    // The first word passed to a command is its own name, so echo expects two words and returns
    // the second. Its second entry reuses the name of a built-in command.
    ScriptCommands extra = {
        {.name = "echo", .usage = "echo WORD",
         .run = [&](const std::vector<std::string_view>& words) -> std::optional<std::string> {
             if (words.size() != 2) throw HostError("echo takes one word");
             return std::string(words[1]);
         }},
        {.name = "update", .usage = "update (not this one)",
         .run = [&](const std::vector<std::string_view>&) -> std::optional<std::string> {
             // Leaves a trace if this entry is ever called; the test expects seen to stay empty
             // because the built-in update answers to the name first.
             seen.push_back("extra update");
             return std::nullopt;
         }},
    };
    // The third line lacks its word and raises the error, so the fourth never prints.
    std::istringstream in("echo   hello\nupdate\necho\necho never\n");
    std::ostringstream errors;
    EXPECT_EQ(run_script(host, in, "t.gsc", events, errors, {}, extra), 2);
    EXPECT_EQ(events.str(), "echo hello -> hello\n");
    EXPECT_EQ(errors.str(), "gaugehost: t.gsc:3: echo takes one word\n");
    EXPECT_TRUE(seen.empty());
    EXPECT_NE(script_commands_help(extra).find("  echo WORD\n"), std::string::npos);
}

}  // namespace
