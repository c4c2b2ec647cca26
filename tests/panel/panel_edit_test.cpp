// The panel editor: each edit changes its gauge line alone, in the file's
// own spelling, and leaves every other byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

struct EditCase {
    const char* name;
    std::function<void(PanelEdit&)> edit;
    std::string expected;
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

class PanelEditCase : public testing::TestWithParam<EditCase> {};

TEST_P(PanelEditCase, ChangesItsLinesAlone) {
    PanelEdit edit(small_panel, "small.cfg");
    GetParam().edit(edit);
    EXPECT_EQ(edit.text(), GetParam().expected);
    EXPECT_TRUE(edit.config().problems.empty());
}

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
                     EXPECT_EQ(e.add_gauge("Window00", "Tarvane!Altimeter", 1, 2, {30, 40}, "p"),
                               "gauge03");
                 },
                 replaced(small_panel, "mode=2\r\n",
                          "mode=2\r\ngauge03=Tarvane!Altimeter,  1,  2,  30,  40,  p\r\n")},
        EditCase{"added_in_the_window_s_own_numbering",
                 [](PanelEdit& e) { e.add_gauge("Window01", "Tarvane!Oil", 5, 6, {7, 8}); },
                 replaced(small_panel, "50,50\r\n", "50,50\r\n\tgauge8 =Tarvane!Oil,5,6,7,8\r\n")},
        EditCase{"deleted", [](PanelEdit& e) { e.delete_gauge("Window00", "gauge01"); },
                 replaced(small_panel, "gauge01=Other!Clock,  200,  20\r\n", "")}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(PanelEdit, AddsAfterTheLastLineOfAWindowWithoutGauges) {
    std::string text = "[Window00]\nsize_mm=10,10\n\n[Window01]\nsize_mm=5,5\n; end\n"
                       "[Window02]\ngauge00=Tarvane!Fuel, 1, 1\n";
    PanelEdit edit(text, "p.cfg");
    EXPECT_EQ(edit.add_gauge("Window01", "Tarvane!Oil", 0, 0, {5, 5}), "gauge00");
    EXPECT_EQ(edit.text(), replaced(text, "size_mm=5,5\n", "size_mm=5,5\ngauge00=Tarvane!Oil, 0, 0, 5, 5\n"));
    // The last line of the file keeps going without a line ending.
    PanelEdit last("[Window00]\r\ngauge00=T!A,1,1", "q.cfg");
    last.add_gauge("Window00", "T!B", 2, 2, {3, 3});
    EXPECT_EQ(last.text(), "[Window00]\r\ngauge00=T!A,1,1\r\ngauge01=T!B,2,2,3,3");
    last.delete_gauge("Window00", "gauge01");
    EXPECT_EQ(last.text(), "[Window00]\r\ngauge00=T!A,1,1");
}

TEST(PanelEdit, RefusesWhatALineCannotHold) {
    PanelEdit edit(small_panel, "small.cfg");
    EXPECT_THROW(edit.move_gauge("Window09", "gauge00", 0, 0), HostError);
    EXPECT_THROW(edit.move_gauge("Window00", "gauge09", 0, 0), HostError);
    EXPECT_THROW(edit.resize_gauge("Window00", "gauge00", -1, 5), HostError);
    EXPECT_THROW(edit.set_parameters("Window00", "gauge00", "a;b"), HostError);
    EXPECT_THROW(edit.set_parameters("Window00", "gauge00", "a//b"), HostError);
    EXPECT_THROW(edit.add_gauge("Window00", "Tarvane!A,B", 0, 0, {1, 1}), HostError);
    EXPECT_THROW(edit.add_gauge("Window00", "!A", 0, 0, {1, 1}), HostError);
    EXPECT_EQ(edit.text(), small_panel);
}

TEST(PanelEdit, WritesAtomically) {
    auto dir = std::filesystem::temp_directory_path() / "panel_edit_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    write_file_atomically((dir / "out.cfg").string(), small_panel);
    std::ifstream file(dir / "out.cfg", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), small_panel);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    EXPECT_THROW(write_file_atomically((dir / "no" / "out.cfg").string(), "x"), HostError);
    std::filesystem::remove_all(dir);
}

}  // namespace
