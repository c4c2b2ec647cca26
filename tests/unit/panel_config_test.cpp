// The panel configuration reader over small panel.cfg texts: the quirks of
// files as designers and their tools write them, the lines the simulator
// reads in its own way (each a warning), and one error per kind of line
// that cannot mean anything.
#include <gtest/gtest.h>

#include <string>

#include "panel/panel_config.h"

namespace {

using namespace std::string_literals;

// Reads the text from memory under a fixed name. That name heads each expected message below
// ("panel.cfg:2: ..."), so changing it here breaks the tests that compare problem texts.
PanelConfig parse(const std::string& text) {
    return parse_panel_config(text, "panel.cfg");
}

// Every problem the reader found, one "FILE:LINE: what" a line, warnings
// prefixed "warning ", errors "error ".
std::string problems_of(const PanelConfig& config) {
    // Problems keep the order the reader stored them in, so a comparison with this string also
    // checks their order. A configuration without problems gives the empty string, which the tests
    // use to demand that nothing was reported.
    std::string out;
    // The parentheses around the choice of prefix are needed: + binds tighter than ?:, so without
    // them an error would add its prefix alone and lose its text.
    for (const PanelProblem& problem : config.problems)
        out += (problem.kind == PanelProblem::Kind::error ? "error " : "warning ") +
               problem_text(config.path, problem) + "\n";
    return out;
}

TEST(PanelConfig, ReadsAWindowWithEveryKey) {
    PanelConfig config = parse(
        "[Window Titles]\n"
        "Window00=Main Panel\n"
        "Window01=Radio Stack\n"
        "\n"
        "[Window00]\n"
        "file=panel.bmp\n"
        "file_1024=panel_1024.bmp\n"
        "size_mm=1024,768\n"
        "position=7\n"
        "visible=1\n"
        "ident=MAIN_PANEL\n"
        "background_color=0,0,16\n"
        "window_size=1.0,0.45\n"
        "window_pos=0.0,0.55\n"
        "gauge00=Tarvane!Airspeed, 10, 20, 100, 110\n"
        "\n"
        "[Window01]\n"
        "ident=10050\n"
        "size_mm=300,200\n"
        "[Color]\n"
        "Day=255,255,255\n"
        "Night=40,40,60\n"
        "Luminous=255,200,150\n");
    // The assertion ends the test here if a window is missing, before the indexing below could
    // reach past the list. [Window Titles] and [Color] are sections too, but make no window.
    ASSERT_EQ(config.windows.size(), 2u);
    const PanelWindow& main = config.windows[0];
    EXPECT_EQ(main.kind, PanelWindow::Kind::window);
    EXPECT_EQ(main.section, "Window00");
    EXPECT_EQ(main.number, 0);
    EXPECT_EQ(main.line, 5);
    // The title comes from the other section, joined by the key: Window00= under [Window Titles]
    // belongs to the section [Window00].
    EXPECT_EQ(main.title, "Main Panel");
    EXPECT_EQ(main.background_file(), "panel_1024.bmp");
    EXPECT_EQ(main.file_line, 7);
    EXPECT_EQ(main.size_mm, (PanelExtent{1024, 768, 8}));
    EXPECT_EQ(main.position, 7);
    EXPECT_EQ(main.visible, true);
    EXPECT_EQ(main.ident, "MAIN_PANEL");
    EXPECT_EQ(main.background_color, (Rgb{0, 0, 16}));
    // The comparison is exact, without a tolerance: the number read from "0.45" has to be the same
    // double as the literal.
    EXPECT_EQ(main.window_size, (std::vector<double>{1.0, 0.45}));
    EXPECT_EQ(main.window_pos, (std::vector<double>{0.0, 0.55}));
    ASSERT_EQ(main.gauges.size(), 1u);
    const PanelGauge& gauge = main.gauges[0];
    EXPECT_EQ(gauge.key, "gauge00");
    EXPECT_EQ(gauge.line, 15);
    EXPECT_EQ(gauge.module, "Tarvane");
    EXPECT_EQ(gauge.gauge, "Airspeed");
    EXPECT_EQ(gauge.x, 10);
    EXPECT_EQ(gauge.y, 20);
    EXPECT_EQ(gauge.w, 100);
    EXPECT_EQ(gauge.h, 110);
    // Four commas only, so no parameter string was given. That differs from an empty one, which a
    // fifth comma with nothing after it gives.
    EXPECT_EQ(gauge.parameters, std::nullopt);
    EXPECT_EQ(config.windows[1].title, "Radio Stack");
    // An ident is kept as text even when it is a number, so a name such as MAIN_PANEL and a number
    // such as 10050 share one field.
    EXPECT_EQ(config.windows[1].ident, "10050");
    // The colours belong to the whole configuration, although [Color] follows [Window01] in the
    // text: a new header ends the window before it.
    EXPECT_EQ(config.day, (Rgb{255, 255, 255}));
    EXPECT_EQ(config.night, (Rgb{40, 40, 60}));
    EXPECT_EQ(config.luminous, (Rgb{255, 200, 150}));
    // Giving both file= and file_1024= is no duplicate key and draws no warning.
    EXPECT_EQ(problems_of(config), "");
}

// One gauge line each: what the reader makes of its fields.
struct GaugeCase {
    const char* line;
    // The module name as the line writes it: "tarvane.GAU" keeps its case and suffix, and
    // recognising it as this module is left to names_this_module.
    const char* module;
    // Empty when the line has no "!", as for Cessna_Clock. With a "!" but nothing before it the
    // line is an error instead, as a later test shows.
    const char* gauge;
    int32_t x, y;
    // Not given and 0 are different values: "1, 2, 30" leaves the height unset, while "0,0,0,0"
    // sets both to 0, which makes the gauge invisible.
    std::optional<int32_t> w, h;
    // Unset without a fifth comma, "" when the fifth comma ends the line: "1,2,3,4," gives the
    // empty string.
    std::optional<std::string> parameters;
};

TEST(PanelConfig, ReadsGaugeLinesAsFilesWriteThem) {
    // An empty {} leaves an optional field unset. The last row splits its literals after \xA9
    // because a hexadecimal escape takes every hex digit that follows, and the F would otherwise
    // become part of it.
    const GaugeCase cases[] = {
        {"gauge00=Tarvane!Airspeed,1,2", "Tarvane", "Airspeed", 1, 2, {}, {}, {}},
        {"gauge00 = tarvane.GAU!Clock , 1 ,\t2 , 30", "tarvane.GAU", "Clock", 1, 2, 30, {}, {}},
        {"GAUGE00=Tarvane!Clock, -5, 2, 30, 40", "Tarvane", "Clock", -5, 2, 30, 40, {}},
        // empty fields stand as not given; the parameter string follows the fifth comma
        {"gauge00=Tarvane!Window_Toggle, 1,2,,,tF_AZUR", "Tarvane", "Window_Toggle", 1, 2, {}, {},
         "tF_AZUR"},
        // commas and blanks kept, blanks around it dropped; the simulator's
        // reader ends the line at ";" or "//", and the string with it
        {"gauge00=Tarvane!Registration_Plate,1,2,,, F-AZUR,  x; y // z  ", "Tarvane",
         "Registration_Plate", 1, 2, {}, {}, "F-AZUR,  x"},
        {"gauge00=Tarvane!Registration_Plate,1,2,,,tABC // r0", "Tarvane", "Registration_Plate",
         1, 2, {}, {}, "tABC"},
        {"gauge00=Tarvane!Window_Toggle,1,2,3,4,", "Tarvane", "Window_Toggle", 1, 2, 3, 4, ""},
        // a comment before the fifth comma ends the line, commas in it too
        {"gauge00=Tarvane!Clock, 1, 2 // left, top, wide, high, x", "Tarvane", "Clock", 1, 2, {},
         {}, {}},
        {"gauge00=Tarvane!Clock, 1, 2, 30 ; the clock", "Tarvane", "Clock", 1, 2, 30, {}, {}},
        {"gauge00=Other Module!Some Gauge,1,2", "Other Module", "Some Gauge", 1, 2, {}, {}, {}},
        // a module named alone: its only gauge
        {"gauge00=Cessna_Clock, 1, 2", "Cessna_Clock", "", 1, 2, {}, {}, {}},
        // an invisible logic gauge of another module
        {"gauge00=code!initandlogic,0,0,0,0", "code", "initandlogic", 0, 0, 0, 0, {}},
        // bytes above 0x7F are kept as they are (code page 1252)
        {"gauge00=Tarvane!Registration_Plate,1,2,,,\xA9" "F-\xC9TE", "Tarvane",
         "Registration_Plate", 1, 2, {}, {}, "\xA9" "F-\xC9TE"},
    };
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(c.line);
        // The header is needed because a key before any section is ignored. Problems are not
        // compared here, since some rows also draw a warning: the zero-sized code!initandlogic
        // does, and its text is checked in the test of warnings.
        PanelConfig config = parse(std::string("[Window00]\n") + c.line + "\n");
        // A failure here leaves the whole test, so the rows after it do not run; the trace above
        // names the row that stopped it.
        ASSERT_EQ(config.windows[0].gauges.size(), 1u);
        const PanelGauge& gauge = config.windows[0].gauges[0];
        EXPECT_EQ(gauge.module, c.module);
        EXPECT_EQ(gauge.gauge, c.gauge);
        EXPECT_EQ(gauge.x, c.x);
        EXPECT_EQ(gauge.y, c.y);
        EXPECT_EQ(gauge.w, c.w);
        EXPECT_EQ(gauge.h, c.h);
        EXPECT_EQ(gauge.parameters, c.parameters);
    }
}

// CRLF ends, no final newline, comments on their own and after values,
// tabs and blanks, mixed case, gaps in the numbering, a (c) in a comment,
// unknown keys and sections, other gauge kinds, a virtual cockpit.
TEST(PanelConfig, ReadsTheQuirksOfRealFiles) {
    PanelConfig config = parse(
        "// Panel \xA9 2004 Someone\r\n"
        "; another comment\r\n"
        "[WINDOW TITLES]   \r\n"
        "window03 =  Throttle   // the levers\r\n"
        "\r\n"
        "  [window03] ; quadrant\r\n"
        "\tSIZE_MM\t=\t200 , 300\t\r\n"
        "Background_Color=10,20,30 // dark\r\n"
        "zoom_factor=1.2\r\n"
        "gauge07=Tarvane!Throttle, 0, 0\r\n"
        "gauge02=Tarvane!Clock, 5, 5\r\n"
        "htmlgauge00=Something/Page.html, 0, 0, 10, 10\r\n"
        "[Views]\r\n"
        "VIEW_FORWARD_WINDOWS=MAIN_PANEL\r\n"
        "[VCockpit01]\r\n"
        "size_mm=512,512\r\n"
        "pixel_size=1024,1024\r\n"
        "texture=$Panel_1\r\n"
        "gauge00=Tarvane!Clock, 0, 0, 100");
    ASSERT_EQ(config.windows.size(), 2u);
    const PanelWindow& throttle = config.windows[0];
    // The number comes from the digits in the section's name, not from the window's place:
    // window03 is the first in the list and has number 3.
    EXPECT_EQ(throttle.number, 3);
    EXPECT_EQ(throttle.title, "Throttle");
    EXPECT_EQ(throttle.size_mm, (PanelExtent{200, 300, 7}));
    EXPECT_EQ(throttle.background_color, (Rgb{10, 20, 30}));
    ASSERT_EQ(throttle.gauges.size(), 2u);
    // Gauges stay in the order of their lines and are not sorted by number: gauge07 stands before
    // gauge02, and the gaps in the numbering leave no empty entries.
    EXPECT_EQ(throttle.gauges[0].key, "gauge07");
    EXPECT_EQ(throttle.gauges[1].key, "gauge02");
    // A gauge of another kind goes to a list of its own, so it does not count among the two gauges
    // above, yet keeps its key and line.
    ASSERT_EQ(throttle.other_gauges.size(), 1u);
    EXPECT_EQ(throttle.other_gauges[0].key, "htmlgauge00");
    EXPECT_EQ(throttle.other_gauges[0].line, 12);
    // A key the reader does not know is kept with its value in its window's list. The line under
    // [Views], which is no window, goes to the configuration's own list instead.
    ASSERT_EQ(throttle.unknown.size(), 1u);
    EXPECT_EQ(throttle.unknown[0].key, "zoom_factor");
    EXPECT_EQ(throttle.unknown[0].value, "1.2");
    ASSERT_EQ(config.unknown.size(), 1u);
    EXPECT_EQ(config.unknown[0].value, "MAIN_PANEL");
    const PanelWindow& vc = config.windows[1];
    EXPECT_EQ(vc.kind, PanelWindow::Kind::vcockpit);
    EXPECT_EQ(vc.number, 1);
    // Unset rather than empty: the titles section names window03 alone.
    EXPECT_EQ(vc.title, std::nullopt);
    EXPECT_EQ(vc.pixel_size, (PanelExtent{1024, 1024, 17}));
    EXPECT_EQ(vc.texture, "$Panel_1");
    ASSERT_EQ(vc.gauges.size(), 1u);
    EXPECT_EQ(vc.gauges[0].w, 100);
    // The last line has no line end and is still read. Its number also shows that a CRLF pair
    // counts as one line end.
    EXPECT_EQ(vc.gauges[0].line, 19);
}

TEST(PanelConfig, FileIsTheBackgroundWithoutFile1024) {
    // The second window puts file_1024= before file=, the reverse of the first test's order: the
    // choice depends on the key, not on which line comes first or last.
    PanelConfig config = parse("[Window00]\nfile=a.bmp\n[Window01]\nfile_1024=b.bmp\nfile=c.bmp\n");
    EXPECT_EQ(config.windows[0].background_file(), "a.bmp");
    EXPECT_EQ(config.windows[0].file_line, 2);
    EXPECT_EQ(config.windows[1].background_file(), "b.bmp");
    EXPECT_EQ(config.windows[1].file_line, 4);
}

// A line the simulator reads in its own way is taken as it takes it, with
// a warning naming the line: what is read, then the warning.
TEST(PanelConfig, TakesWhatTheSimulatorTakesWithAWarning) {
    const struct {
        std::string text;
        // A plain function pointer, so the lambdas in the rows cannot capture and get the
        // configuration as their argument. They return nothing, as gtest's ASSERT macros require
        // of the function they stand in.
        void (*took)(const PanelConfig&);
        // Written without the "warning " prefix and the line end, which the loop adds before
        // comparing.
        const char* warning;
    } cases[] = {
        {"\xEF\xBB\xBF[Window00]\nsize_mm=10,10\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows.at(0).section, "Window00"); },
         "panel.cfg:1: a UTF-8 byte order mark before the first line: skipped; the text is "
         "read as code page 1252, as the simulator reads it"},
        {"[Window00]\r\nsize_mm=1,2\r\nSize_mm=3,4\r\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows[0].size_mm, (PanelExtent{1, 2, 2})); },
         "panel.cfg:3: 'Size_mm' again in this section (first at line 2): ignored, as the "
         "simulator takes the first"},
        {"[Window00]\ngauge01=Tarvane!Clock,0,0\ngauge01=Tarvane!Clock,9,x\n",
         [](const PanelConfig& c) {
             // The ignored line has 'x' for its y, which would be an error if it were read. One
             // warning and no error shows that a repeated key is dropped before its value is
             // looked at. A failed assertion leaves this lambda alone, and the warning is still
             // compared.
             ASSERT_EQ(c.windows[0].gauges.size(), 1u);
             EXPECT_EQ(c.windows[0].gauges[0].x, 0);
         },
         "panel.cfg:3: 'gauge01' again in this section (first at line 2): ignored, as the "
         "simulator takes the first"},
        {"[Window00]\nsize_mm=1,2\n[window00]\nsize_mm=3,4\ngauge00=Tarvane!Clock,0,0\n",
         [](const PanelConfig& c) {
             // Section names match without regard to case, so [window00] repeats [Window00]. Its
             // size_mm= and gauge00= lines are dropped with it and draw no warnings of their own.
             ASSERT_EQ(c.windows.size(), 1u);
             EXPECT_EQ(c.windows[0].size_mm, (PanelExtent{1, 2, 2}));
             EXPECT_TRUE(c.windows[0].gauges.empty());
         },
         "panel.cfg:3: section [window00] again (first at line 1): ignored with its lines, as "
         "the simulator reads the first"},
        {"[Window00]\nvisible=2\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows[0].visible, true); },
         "panel.cfg:2: visible=2 is read as 1: any number but 0 shows the window"},
        {"[Window00]\ngauge00=Tarvane!Clock, 10.5, 20\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows[0].gauges.at(0).x, 10); },
         "panel.cfg:2: gauge00=: the x '10.5' is read as 10, the whole number it begins with"},
        {"[Window00]\nsize_mm=1024.5,768\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows[0].size_mm->w, 1024); },
         "panel.cfg:2: size_mm=: '1024.5' is read as 1024, the whole number it begins with"},
        {"[Window00]\nsize_mm=640,480,16\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows[0].size_mm, (PanelExtent{640, 480, 2})); },
         "panel.cfg:2: size_mm=: '640,480,16' holds more than a width and a height; the rest "
         "is ignored"},
        {"[Window00]\nsize_mm=0,0\ngauge00=Tarvane!Clock,0,0\n",
         [](const PanelConfig& c) { EXPECT_NE(c.windows[0].zero_size(), nullptr); },
         "panel.cfg:2: [Window00] is unused (size_mm=0,0): listed, not drawn"},
        {"[VCockpit02]\nsize_mm=512,512\npixel_size=0,0\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows[0].zero_size(), &*c.windows[0].pixel_size); },
         "panel.cfg:3: [VCockpit02] is unused (pixel_size=0,0): listed, not drawn"},
        {"[Window00]\nwindow_pos=0.25\n",
         [](const PanelConfig& c) {
             // The missing y is filled in, so the list has two entries. A window_size= with a
             // width alone keeps one entry, and its length tells that the height was not given.
             EXPECT_EQ(c.windows[0].window_pos, (std::vector<double>{0.25, 0}));
         },
         "panel.cfg:2: window_pos= gives an x alone; the y is 0"},
        {"[Window00]\nwindow_size=0.6\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows[0].window_size, (std::vector<double>{0.6})); },
         "panel.cfg:2: window_size= gives a width alone; the height keeps the window's shape"},
        {"[Window00]\ngauge00=code!initandlogic,0,0,0,0\n",
         [](const PanelConfig& c) { EXPECT_TRUE(c.windows[0].gauges.at(0).invisible()); },
         "panel.cfg:2: gauge00=code!initandlogic: a width or height of 0 makes it invisible: "
         "listed, not outlined"},
        {"[Window00]\ngauge00=Tarvane!Clock,0,0,40,0\n",
         [](const PanelConfig& c) { EXPECT_TRUE(c.windows[0].gauges.at(0).invisible()); },
         "panel.cfg:2: gauge00=Tarvane!Clock: a width or height of 0 makes it invisible: "
         "installed and run, not drawn"},
        {"[Window00]\ngauge00=Tarvane!Registration,1,2,,,tABC ;r0 g0\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows[0].gauges.at(0).parameters, "tABC"); },
         "panel.cfg:2: gauge00=Tarvane!Registration: the simulator ends the line at ';', so the "
         "parameter string is 'tABC', not 'tABC ;r0 g0'"},
        {"[Window00]\njust words\n", [](const PanelConfig&) {},
         "panel.cfg:2: neither [SECTION] nor KEY=VALUE: 'just words'; ignored, as the simulator "
         "ignores it"},
        {"size_mm=1,2\n[Window00]\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows[0].size_mm, std::nullopt); },
         "panel.cfg:1: 'size_mm' before any [SECTION]; ignored"},
        {"[Window00]\n=5\n", [](const PanelConfig&) {},
         "panel.cfg:2: a value without a key: '=5'; ignored"},
        {"[Window00]\nident= // none\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows[0].ident, std::nullopt); },
         "panel.cfg:2: ident= without a number or a name; the window has none"},
        {"[Window00]\nfile=\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows[0].file, std::nullopt); },
         "panel.cfg:2: file= without a file name; ignored"},
        {"[Window00]\nbackground_color=0,0,16.5\n",
         [](const PanelConfig& c) { EXPECT_EQ(c.windows[0].background_color, (Rgb{0, 0, 16})); },
         "panel.cfg:2: background_color=: '16.5' is read as 16, the whole number it begins with"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PanelConfig config = parse(c.text);
        c.took(config);
        // The whole string is compared, so each row must give exactly one problem, and that a
        // warning: a second message, or an error in its place, fails the row.
        EXPECT_EQ(problems_of(config), std::string("warning ") + c.warning + "\n");
    }
}

// A size given as a width alone is read as such: what its height is comes
// from the window's bitmap, which the reader does not open.
TEST(PanelConfig, ReadsAWidthAloneAsOne) {
    PanelConfig config = parse("[Window00]\nsize_mm=1280\n[VCockpit01]\npixel_size=1024 // wide\n");
    // The height is unset, not 0, because 0 is a value of its own: size_mm=0,0 marks a window as
    // unused.
    EXPECT_EQ(config.windows[0].size_mm, (PanelExtent{1280, std::nullopt, 2}));
    EXPECT_EQ(config.windows[1].pixel_size, (PanelExtent{1024, std::nullopt, 4}));
    // A missing height draws no warning here, unlike window_size= with a width alone.
    EXPECT_EQ(problems_of(config), "");
}

// Each line that cannot mean anything is its own error, naming the file
// and line; the lines around it are still read.
TEST(PanelConfig, NamesTheFileTheLineAndWhatIsWrong) {
    // What separates these rows from the warnings is whether a usable value can be read: '10.5'
    // begins with a whole number and is taken as 10, but 'x' does not begin with one. Values out
    // of range are refused, not clamped or wrapped: 256 as a colour, or 99999999999 as a width. A
    // negative size is an error, while a gauge's x may be negative.
    const struct {
        // A std::string and not a const char*, because the last row holds a zero byte. Its s
        // suffix keeps the length; as a C string the text would end at "a" and be a valid line.
        std::string text;
        const char* error;
    } cases[] = {
        {"[Window00\n", "panel.cfg:1: section header without its closing ']': '[Window00'"},
        {"[ ]\n", "panel.cfg:1: a section without a name"},
        {"[Window00]\nsize_mm=100,x\n",
         "panel.cfg:2: size_mm= takes a width and a height, not '100,x'"},
        {"[Window00]\nsize_mm=-5,10\n",
         "panel.cfg:2: size_mm= needs a width and a height of 0 or more, not '-5,10'"},
        {"[Window00]\nsize_mm=99999999999,10\n",
         "panel.cfg:2: size_mm= takes a width and a height, not '99999999999,10'"},
        {"[Window00]\nbackground_color=0,0,256\n",
         "panel.cfg:2: background_color= takes three numbers r,g,b from 0 to 255, not '0,0,256'"},
        {"[Color]\nNight=1,2\n",
         "panel.cfg:2: Night= takes three numbers r,g,b from 0 to 255, not '1,2'"},
        {"[Window00]\nvisible=yes\n", "panel.cfg:2: visible= takes 0 or 1, not 'yes'"},
        {"[Window00]\nposition=left\n", "panel.cfg:2: position= takes one whole number, not 'left'"},
        {"[Window00]\nwindow_size=0.5,nan\n",
         "panel.cfg:2: window_size= takes a width and a height, not '0.5,nan'"},
        {"[Window00]\ngauge00=, 1, 2\n", "panel.cfg:2: gauge00= must name module!gauge first, not ''"},
        {"[Window00]\ngauge00=!Clock, 1, 2\n",
         "panel.cfg:2: gauge00= must name module!gauge first, not '!Clock'"},
        {"[Window00]\ngauge00=Tarvane!Clock, 1\n",
         "panel.cfg:2: gauge00= needs the gauge's x and y after 'Tarvane!Clock'"},
        {"[Window00]\ngauge00=Tarvane!Clock, 1, top\n",
         "panel.cfg:2: gauge00=: the y must be a whole number, not 'top'"},
        {"[Window00]\ngauge00=Tarvane!Clock, , 2\n",
         "panel.cfg:2: gauge00=: the x must be a whole number, not ''"},
        {"[Window00]\ngauge00=Tarvane!Clock, 1, 2, -30\n",
         "panel.cfg:2: gauge00=: the width must be a whole number, 0 or more, not '-30'"},
        {"[Window00]\ngauge00=Tarvane!Clock,1,2,,,a\0b\n"s, "panel.cfg:2: a zero byte in the line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Exactly one error is expected from each row, so a bad line must not cause further
        // messages about itself or its window.
        EXPECT_EQ(problems_of(parse(c.text)), std::string("error ") + c.error + "\n");
    }
}

// One pass finds every problem, in line order, and what the lines between
// them hold.
TEST(PanelConfig, FindsEveryProblemInOnePass) {
    PanelConfig config = parse(
        "[Window00]\n"
        "size_mm=abc\n"
        "gauge00=Tarvane!Clock, 1.5, 2\n"
        "gauge01=Tarvane!Clock, x, 2\n"
        "[Window00]\n"
        "[Window01]\n"
        "size_mm=10,10\n");
    EXPECT_EQ(problems_of(config),
              "error panel.cfg:2: size_mm= takes a width and a height, not 'abc'\n"
              "warning panel.cfg:3: gauge00=: the x '1.5' is read as 1, the whole number it "
              "begins with\n"
              "error panel.cfg:4: gauge01=: the x must be a whole number, not 'x'\n"
              "warning panel.cfg:5: section [Window00] again (first at line 1): ignored with its "
              "lines, as the simulator reads the first\n");
    // The repeated [Window00] adds no window, and the skipping it starts ends at the next header,
    // so [Window01] is read as usual.
    ASSERT_EQ(config.windows.size(), 2u);
    // The warned line stays and the faulty one is dropped: gauge00 is kept with x 1, while
    // gauge01, whose x is no number, leaves no entry.
    EXPECT_EQ(config.windows[0].gauges.size(), 1u);
    EXPECT_EQ(config.windows[1].size_mm, (PanelExtent{10, 10, 7}));
}

TEST(PanelConfig, KnowsThisModuleByNameWithoutCaseOrSuffix) {
    for (const char* name : {"Tarvane", "tarvane", "TARVANE.GAU", "Tarvane.gau"})
        EXPECT_TRUE(names_this_module(name)) << name;
    // The name must match whole, so Tarvane2 does not pass for its beginning. Just one suffix is
    // dropped, exactly .gau: .gauge and .dll stay part of the name, and .gau alone leaves no name
    // to match.
    for (const char* name : {"Tarvane2", "Cessna", ".gau", "Tarvane.gauge", "Tarvane.dll"})
        EXPECT_FALSE(names_this_module(name)) << name;
}

}  // namespace
