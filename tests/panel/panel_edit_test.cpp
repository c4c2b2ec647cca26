// The panel editor: each edit changes its gauge line alone, in the file's
// own spelling, and leaves every other byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include "host/host_error.h"
#include "panel/panel_edit.h"

namespace {

// CRLF line endings, a code page 1252 byte (0xB0, a degree sign) in a
// comment, another module's gauge, a gauge line without its size, tabs
// and no line ending after the last line.
const std::string small_panel =
    "// Twin jet \xB0 panel\r\n"
    "[Window00]\r\n"
    "size_mm=640,480\r\n"
    "gauge00=Tarvane!Airspeed,  10,  20,  100,  100 ; left\r\n"
    "gauge01=Other!Clock,  200,  20\r\n"
    "gauge02=Tarvane!Attitude,  300,  20,  120,  120,  mode=2\r\n"
    "\r\n"
    "[Window01]\r\n"
    "size_mm=100,100\r\n"
    "\tgauge7 =Tarvane!Fuel,0,0,50,50\r\n"
    "unknown_key=kept";

// LF line endings, titles, a key spelt in capitals with blanks and a
// comment, file_1024= beside file=, a width alone.
const std::string titled_panel =
    "[Window Titles]\n"
    "Window00=Main ; the main one\n"
    "WINDOW01=Radios\n"
    "\n"
    "[Window00]\n"
    "FILE = main.bmp   // day\n"
    "file_1024=main_1024.bmp\n"
    "Size_MM=1024\n"
    "background_color=0,0,0\n"
    "gauge00=Tarvane!Airspeed,0,0\n"
    "[WINDOW01]\n"
    "size_mm=10,10\n"
    "ident=RADIO_STACK_PANEL\n";

// One row of the table below: `edit` runs on a PanelEdit over `text`, and the whole resulting file
// must equal `expected`. An edit may hold expectations of its own, as the adding cases do to check
// the key they are given back.
struct EditCase {
    const char* name;
    std::function<void(PanelEdit&)> edit;
    std::string expected;
    // Last and defaulted, so that a case names its text only when it starts from something other
    // than small_panel.
    std::string text = small_panel;
};

// Named in test listings by its case, not by its bytes.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

// Builds an expected file from its starting text by one substitution, so a case states only the
// bytes that should differ. Only the first occurrence changes, so `from` must be long enough to
// hit the right line first: "main.bmp" finds the FILE line of titled_panel, because
// "main_1024.bmp" does not contain it.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // A `from` that is not in the text makes find return npos, and replace then throws
    // std::out_of_range: a mistyped pattern fails its case instead of comparing against the
    // unchanged text.
    text.replace(text.find(from), from.size(), to);
    return text;
}

class PanelEditCase : public testing::TestWithParam<EditCase> {};

TEST_P(PanelEditCase, ChangesItsLinesAlone) {
    PanelEdit edit(GetParam().text, "small.cfg");
    GetParam().edit(edit);
    // The comparison covers the whole file, so a line ending, tab or comment altered far from the
    // edited line fails the case too.
    EXPECT_EQ(edit.text(), GetParam().expected);
    // The edited file must also read without complaint; matching bytes alone would not show that
    // an expected text is itself well formed.
    EXPECT_TRUE(edit.config().problems.empty());
}

// The case names become part of the test names, so each must be unique and hold only letters,
// digits and underscores. Windows and gauges are looked up without regard to case: "window00" and
// "GAUGE00" move gauge00 of [Window00], whose line keeps its own spelling, its two blanks after
// each comma and its "; left" comment. Many patterns end in \r to pin the end of the line, so that
// what is added there must land before the line ending.
INSTANTIATE_TEST_SUITE_P(
    Edits, PanelEditCase,
    testing::Values(
        EditCase{"move", [](PanelEdit& e) { e.move_gauge("window00", "GAUGE00", -5, 7); },
                 replaced(small_panel, "Airspeed,  10,  20,", "Airspeed,  -5,  7,")},
        EditCase{"resize_adding_the_size",
                 [](PanelEdit& e) { e.resize_gauge("Window00", "gauge01", 64, 32); },
                 replaced(small_panel, "Clock,  200,  20\r", "Clock,  200,  20,  64,  32\r")},
        EditCase{"parameters_replaced",
                 [](PanelEdit& e) { e.set_parameters("Window00", "gauge02", "a=1, b"); },
                 replaced(small_panel, "mode=2\r", "a=1, b\r")},
        EditCase{"parameters_added",
                 [](PanelEdit& e) { e.set_parameters("Window01", "gauge7", "x"); },
                 replaced(small_panel, "50,50\r", "50,50,x\r")},
        EditCase{"parameters_removed",
                 [](PanelEdit& e) { e.set_parameters("Window00", "gauge02", ""); },
                 replaced(small_panel, ",  mode=2\r", "\r")},
        EditCase{"added_after_the_last_gauge",
                 [](PanelEdit& e) {
                     // The number follows the window's highest, gauge02, and the line goes
                     // directly below it, before the blank line that ends the section. The next
                     // case does the same from "\tgauge7 =": it expects "\tgauge8 =", with the
                     // tab, the blank and the single digit copied and no blanks after the commas.
                     EXPECT_EQ(e.add_gauge("Window00", "Tarvane!Altimeter", 1, 2, {30, 40}, "p"),
                               "gauge03");
                 },
                 replaced(small_panel, "mode=2\r\n",
                          "mode=2\r\ngauge03=Tarvane!Altimeter,  1,  2,  30,  40,  p\r\n")},
        EditCase{"added_in_the_window_s_own_numbering",
                 [](PanelEdit& e) { e.add_gauge("Window01", "Tarvane!Oil", 5, 6, {7, 8}); },
                 replaced(small_panel, "50,50\r\n", "50,50\r\n\tgauge8 =Tarvane!Oil,5,6,7,8\r\n")},
        EditCase{"deleted", [](PanelEdit& e) { e.delete_gauge("Window00", "gauge01"); },
                 replaced(small_panel, "gauge01=Other!Clock,  200,  20\r\n", "")},
        EditCase{"window_added_with_the_titles_made",
                 [](PanelEdit& e) { EXPECT_EQ(e.add_window("Fuel", {300, 200}), "Window02"); },
                 "[Window Titles]\r\nWindow02=Fuel\r\n\r\n" + small_panel +
                     "\r\n\r\n[Window02]\r\nsize_mm=300,200\r\nvisible=1\r\nident=10002"},
        EditCase{"window_added_in_the_file_s_spelling",
                 [](PanelEdit& e) {
                     // The key takes the capitals of the last title, WINDOW01, not those of
                     // Window00, and the new section is spelt alike. The byte 0xB0 must pass
                     // through as it is, not turned into UTF-8.
                     EXPECT_EQ(e.add_window("Fuel \xB0", {30, 20}, "FUEL_PANEL"), "WINDOW02");
                 },
                 replaced(titled_panel, "WINDOW01=Radios\n", "WINDOW01=Radios\nWINDOW02=Fuel \xB0\n") +
                     "\n[WINDOW02]\nsize_mm=30,20\nvisible=1\nident=FUEL_PANEL\n",
                 titled_panel},
        EditCase{"first_window_of_an_empty_file",
                 [](PanelEdit& e) { EXPECT_EQ(e.add_window("Main", {640, 480}), "Window00"); },
                 "[Window Titles]\r\nWindow00=Main\r\n\r\n"
                 "[Window00]\r\nsize_mm=640,480\r\nvisible=1\r\nident=MAIN_PANEL\r\n",
                 ""},
        EditCase{"title_rewritten",
                 [](PanelEdit& e) { e.set_window_title("window00", "Captain"); },
                 replaced(titled_panel, "Main ;", "Captain ;"), titled_panel},
        EditCase{"title_added", [](PanelEdit& e) { e.set_window_title("Window01", "Stack"); },
                 "[Window Titles]\r\nWindow01=Stack\r\n\r\n" + small_panel},
        EditCase{"size_rewritten", [](PanelEdit& e) { e.set_window_size("Window00", {800, 600}); },
                 replaced(small_panel, "640,480", "800,600")},
        EditCase{"size_in_its_own_spelling",
                 [](PanelEdit& e) { e.set_window_size("Window00", {800, 600}); },
                 replaced(titled_panel, "Size_MM=1024", "Size_MM=800,600"), titled_panel},
        EditCase{"file_added_before_the_gauge_lines",
                 [](PanelEdit& e) { e.set_window_file("Window00", "Main.bmp"); },
                 replaced(small_panel, "480\r\n", "480\r\nfile=Main.bmp\r\n")},
        EditCase{"file_rewritten_and_file_1024_gone",
                 [](PanelEdit& e) { e.set_window_file("Window00", "night.bmp"); },
                 replaced(replaced(titled_panel, "main.bmp", "night.bmp"), "file_1024=main_1024.bmp\n", ""),
                 titled_panel},
        EditCase{"file_removed", [](PanelEdit& e) { e.set_window_file("Window00", ""); },
                 replaced(replaced(titled_panel, "FILE = main.bmp   // day\n", ""),
                          "file_1024=main_1024.bmp\n", ""),
                 titled_panel},
        EditCase{"colour_added_before_a_gauge_line_of_its_own_spelling",
                 [](PanelEdit& e) { e.set_window_background_color("Window01", Rgb{1, 2, 3}); },
                 replaced(small_panel, "size_mm=100,100\r\n",
                          "size_mm=100,100\r\nbackground_color=1,2,3\r\n")},
        EditCase{"key_added_to_the_last_line",
                 [](PanelEdit& e) { e.set_window_background_color("Window00", Rgb{1, 2, 3}); },
                 "[Window00]\r\nbackground_color=1,2,3", "[Window00]"},
        EditCase{"colour_rewritten",
                 [](PanelEdit& e) { e.set_window_background_color("Window00", Rgb{255, 128, 0}); },
                 replaced(titled_panel, "=0,0,0", "=255,128,0"), titled_panel},
        EditCase{"colour_removed",
                 [](PanelEdit& e) { e.set_window_background_color("Window00", std::nullopt); },
                 replaced(titled_panel, "background_color=0,0,0\n", ""), titled_panel}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// With no gauge line to follow, the new one goes below the window's last key, ahead of its "; end"
// comment, and numbering starts at gauge00. The single blank after each comma matches the gauge
// line of Window02.
TEST(PanelEdit, AddsAfterTheLastLineOfAWindowWithoutGauges) {
    std::string text = "[Window00]\nsize_mm=10,10\n\n[Window01]\nsize_mm=5,5\n; end\n"
                       "[Window02]\ngauge00=Tarvane!Fuel, 1, 1\n";
    PanelEdit edit(text, "p.cfg");
    EXPECT_EQ(edit.add_gauge("Window01", "Tarvane!Oil", 0, 0, {5, 5}), "gauge00");
    EXPECT_EQ(edit.text(), replaced(text, "size_mm=5,5\n", "size_mm=5,5\ngauge00=Tarvane!Oil, 0, 0, 5, 5\n"));
    // The last line of the file keeps going without a line ending.
    PanelEdit last("[Window00]\r\ngauge00=T!A,1,1", "q.cfg");
    // The CRLF goes in front of the new line rather than after it, so the file still ends without
    // one.
    last.add_gauge("Window00", "T!B", 2, 2, {3, 3});
    EXPECT_EQ(last.text(), "[Window00]\r\ngauge00=T!A,1,1\r\ngauge01=T!B,2,2,3,3");
    // Deleting the last line must take the CRLF before it as well, which brings back the starting
    // bytes exactly.
    last.delete_gauge("Window00", "gauge01");
    EXPECT_EQ(last.text(), "[Window00]\r\ngauge00=T!A,1,1");
}

TEST(PanelEdit, RefusesWhatALineCannotHold) {
    PanelEdit edit(small_panel, "small.cfg");
    EXPECT_THROW(edit.move_gauge("Window09", "gauge00", 0, 0), HostError);
    EXPECT_THROW(edit.move_gauge("Window00", "gauge09", 0, 0), HostError);
    // Only sizes are refused below zero; a negative position is valid, as the "move" case shows
    // with -5.
    EXPECT_THROW(edit.resize_gauge("Window00", "gauge00", -1, 5), HostError);
    // A semicolon or a double slash starts a comment, so the rest of the parameters would be lost
    // when the line is read again.
    EXPECT_THROW(edit.set_parameters("Window00", "gauge00", "a;b"), HostError);
    EXPECT_THROW(edit.set_parameters("Window00", "gauge00", "a//b"), HostError);
    // The comma would end the name early: B would be read as the x position and each later number
    // would shift by one field.
    EXPECT_THROW(edit.add_gauge("Window00", "Tarvane!A,B", 0, 0, {1, 1}), HostError);
    EXPECT_THROW(edit.add_gauge("Window00", "!A", 0, 0, {1, 1}), HostError);
    // All the refused edits ran on this one object, so a single comparison shows that none of them
    // left a partial change behind.
    EXPECT_EQ(edit.text(), small_panel);
}

TEST(PanelEdit, WindowEditsKeepWhatTheReaderReads) {
    // A key given twice: the first counts, and a removal takes both, so
    // that the second is not read in its place.
    PanelEdit twice("[Window00]\nbackground_color=1,1,1\nbackground_color=2,2,2\n", "p.cfg");
    // Rewriting the second line instead would leave 1,1,1 in force, which the next check would
    // catch through the parsed config.
    twice.set_window_background_color("Window00", Rgb{3, 3, 3});
    EXPECT_EQ(twice.config().windows[0].background_color, (Rgb{3, 3, 3}));
    twice.set_window_background_color("Window00", std::nullopt);
    EXPECT_EQ(twice.text(), "[Window00]\n");
    // Of two spellings of a title's key, the reader takes the later.
    PanelEdit titles("[Window Titles]\nWindow5=A\nWindow05=B\n[Window05]\n", "p.cfg");
    // Window5 and Window05 name the same window, so the edit must change the later line, the one
    // in effect, and leave A alone.
    titles.set_window_title("Window05", "C");
    EXPECT_EQ(titles.text(), "[Window Titles]\nWindow5=A\nWindow05=C\n[Window05]\n");
    // A new window after a virtual cockpit, an ident in use skipped, and a
    // byte order mark kept first.
    PanelEdit vc("\xEF\xBB\xBF[VCockpit01]\nident=10000\n[Window00]\nident=10001\n", "p.cfg");
    // The cockpit's 01 does not count among the windows, so Window01 is free.
    EXPECT_EQ(vc.add_window("Second", {10, 10}), "Window01");
    // Idents 10000 and 10001 are both taken, hence 10002. The titles section is made at the top,
    // yet behind the byte order mark, and the new lines end in LF like the rest of this file.
    EXPECT_EQ(vc.text(), "\xEF\xBB\xBF[Window Titles]\nWindow01=Second\n\n[VCockpit01]\nident=10000\n"
                         "[Window00]\nident=10001\n\n[Window01]\nsize_mm=10,10\nvisible=1\nident=10002\n");
    vc.set_window_size("VCockpit01", {512, 512});
    // The size of a cockpit is written as pixel_size, not size_mm. The 6 agrees with the line
    // where the key lands: title section, title, blank line, [VCockpit01], ident, then pixel_size.
    EXPECT_EQ(vc.config().windows[0].pixel_size, (PanelExtent{512, 512, 6}));
}

TEST(PanelEdit, RefusesWindowEditsTheFileCannotHold) {
    PanelEdit edit(titled_panel, "titled.cfg");
    EXPECT_THROW(edit.set_window_size("Window09", {1, 1}), HostError);
    EXPECT_THROW(edit.set_window_size("Window00", {-1, 1}), HostError);
    EXPECT_THROW(edit.add_window("Zero", {0, 10}), HostError);
    // Idents are compared without regard to case: this one is already held by WINDOW01 as
    // RADIO_STACK_PANEL.
    EXPECT_THROW(edit.add_window("Taken", {10, 10}, "radio_stack_panel"), HostError);
    EXPECT_THROW(edit.add_window("Bad ident", {10, 10}, "A;B"), HostError);
    EXPECT_THROW(edit.set_window_title("Window00", "a // b"), HostError);
    // A line break would split the title, and its second half would stand as a line of its own.
    EXPECT_THROW(edit.set_window_title("Window00", "line\nbreak"), HostError);
    // A leading blank could not be told from the blank after the equals sign in a line such as
    // "FILE = main.bmp".
    EXPECT_THROW(edit.set_window_file("Window00", " main.bmp"), HostError);
    EXPECT_EQ(edit.text(), titled_panel);
    PanelEdit vc("[VCockpit01]\npixel_size=512,512\n", "vc.cfg");
    // Titles belong to numbered Window sections; a virtual cockpit has none to set.
    EXPECT_THROW(vc.set_window_title("VCockpit01", "Title"), HostError);
}

TEST(PanelEdit, WritesAtomically) {
    auto dir = std::filesystem::temp_directory_path() / "panel_edit_test";
    // Clears what a stopped earlier run may have left, which would upset the count of entries
    // below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    write_file_atomically((dir / "out.cfg").string(), small_panel);
    // Binary mode keeps the CRLF endings from being translated on platforms that do so.
    std::ifstream file(dir / "out.cfg", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), small_panel);
    // The written file must be the only entry: no temporary file may stay beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    // A missing parent directory is reported as an error, not created.
    EXPECT_THROW(write_file_atomically((dir / "no" / "out.cfg").string(), "x"), HostError);
    std::filesystem::remove_all(dir);
}

}  // namespace
