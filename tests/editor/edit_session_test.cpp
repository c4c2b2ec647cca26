// The edit session: edits as the page sends them, made on a panel of the
// shape aircraft ship (CRLF, code page 1252, comments after values, sizes
// given by a width alone), each leaving every other byte as it was; all or
// none of a step; undo and redo; the diff; the save, its backup and the
// conflicts it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include <unistd.h>

#include "editor/edit_session.h"
#include "host/host_error.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Reads in binary so that CRLF and code page 1252 bytes compare exactly. A file that cannot be
// opened gives an empty string rather than a failure, so tests that care whether a file is there
// ask fs::exists as well.
std::string file_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A directory of the test's own: ctest runs tests side by side.
fs::path own_directory() {
    // Needs a running test, as current_test_info() is null outside one. The process id keeps two
    // runs of the same test apart.
    fs::path dir = fs::temp_directory_path() /
                   ("edit_session_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "_" + std::to_string(getpid()));
    // Clears what an earlier run that ended early may have left under the same name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the bytes are written out before the caller's next step reads them.
void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Changes the first occurrence only, so `from` must be long enough to pick out the right line.
// Text that is not found is reported as a failure and returned unchanged, so a stale pattern does
// not pass unnoticed.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// REAL_PANELS is a string literal the build supplies. The path must stay above the text read from
// it, since globals of one file are initialised in the order they are defined.
const fs::path real_panel = fs::path(REAL_PANELS) / "fs9_jet.cfg";
const std::string real_text = file_text(real_panel);

// One step and its outcome. `made` has an entry for each edit in order: the key or section that an
// add or add_window created, null for the other ops. `expected` is the whole text afterwards, not
// just the changed line.
struct SessionCase {
    const char* name;
    json edits;
    json made;
    std::string expected;
};

// Named in test listings by its case, not by its bytes.
void PrintTo(const SessionCase& c, std::ostream* out) {
    *out << c.name;
}

class EditTable : public testing::TestWithParam<SessionCase> {};

// Each case opens its own session on the shared panel file and does not save, so the cases cannot
// affect one another.
TEST_P(EditTable, LeavesTheExactText) {
    EditSession session(real_panel.string());
    EXPECT_EQ(session.apply(GetParam().edits), GetParam().made);
    EXPECT_EQ(session.text(), GetParam().expected);
    // Applying a step moves the session's text only; the saved text it is compared with stays as
    // loaded.
    EXPECT_EQ(session.saved_text(), real_text);
    EXPECT_TRUE(session.unsaved());
    // The revision counts steps, not edits: the case with two edits also ends at 1.
    EXPECT_EQ(session.revision(), 1u);
}

// Expected texts are cut from the real file with `replaced`, so a stray change to any other byte
// fails the case. "moved" names its section and key in another letter case and still finds them.
// "sized_keeping_the_comment" gives a height alone, which works because that line already has one.
// In "window_changed" a null colour removes the line, as an empty `file` does in
// "two_edits_one_step". Titles and parameters arrive as Unicode and are stored in code page 1252:
// the euro sign becomes the single byte 80.
INSTANTIATE_TEST_SUITE_P(
    RealPanel, EditTable,
    testing::Values(
        SessionCase{"moved",
                    json::parse(R"([{"op": "place", "section": "window00", "key": "GAUGE00", "x": 270}])"),
                    json::parse("[null]"),
                    replaced(real_text, "Airspeed,             268, 150, 180",
                             "Airspeed,             270, 150, 180")},
        SessionCase{"sized_keeping_the_comment",
                    json::parse(R"([{"op": "place", "section": "Window00", "key": "gauge06", "h": 44}])"),
                    json::parse("[null]"),
                    replaced(real_text, "1100, 40, 40, 40, 1 ; left", "1100, 40, 40, 44, 1 ; left")},
        SessionCase{"parameters_in_code_page_1252",
                    json::parse(R"([{"op": "parameters", "section": "Window00", "key": "gauge08",
                                     "parameters": "tF-TRV\u00c9"}])"),
                    json::parse("[null]"),
                    replaced(real_text, "tF-TRVN ;r0", "tF-TRV\xC9 ;r0")},
        SessionCase{"added_in_the_file_s_spelling",
                    json::parse(R"([{"op": "add", "section": "Window03", "gauge": "Fire_Light",
                                     "x": 1, "y": 2, "w": 3, "h": 4, "parameters": "2"}])"),
                    json::parse(R"(["gauge01"])"),
                    replaced(real_text, "Whiskey_Compass, 0, 0, 200, 200\r\n",
                             "Whiskey_Compass, 0, 0, 200, 200\r\n"
                             "gauge01=Tarvane!Fire_Light, 1, 2, 3, 4, 2\r\n")},
        SessionCase{"deleted", json::parse(R"([{"op": "delete", "section": "Window00", "key": "gauge05"}])"),
                    json::parse("[null]"),
                    replaced(real_text, "gauge05=Cessna!Clock,                  60, 150, 120, 120\r\n", "")},
        SessionCase{"window_added",
                    json::parse(R"([{"op": "add_window", "title": "Fuel \u20ac", "w": 300, "h": 200}])"),
                    json::parse(R"(["Window04"])"),
                    replaced(real_text, "Compass \xE0 bulle\r\n", "Compass \xE0 bulle\r\nWindow04=Fuel \x80\r\n") +
                        "\r\n[Window04]\r\nsize_mm=300,200\r\nvisible=1\r\nident=10004\r\n"},
        SessionCase{"window_changed",
                    json::parse(R"([{"op": "window", "section": "Window02", "title": "Throttle",
                                     "w": 310, "file": "throttle.bmp", "background_color": null}])"),
                    json::parse("[null]"),
                    replaced(replaced(replaced(real_text, "Window02=Throttle Quadrant", "Window02=Throttle"),
                                      "size_mm=300,420\r\nbackground_color=24,24,24\r\n",
                                      "size_mm=310,420\r\n"),
                             "ident=THROTTLE_PANEL\r\n", "ident=THROTTLE_PANEL\r\nfile=throttle.bmp\r\n")},
        SessionCase{"two_edits_one_step",
                    json::parse(R"([{"op": "window", "section": "Window01", "file": "",
                                     "background_color": [1, 2, 3]},
                                    {"op": "add_window", "title": "Lights", "w": 10, "h": 10,
                                     "ident": "LIGHTS"}])"),
                    json::parse(R"([null, "Window04"])"),
                    replaced(replaced(replaced(real_text, "file=radios.bmp\r\n", ""),
                                      "ident=RADIO_STACK_PANEL\r\n",
                                      "ident=RADIO_STACK_PANEL\r\nbackground_color=1,2,3\r\n"),
                             "Compass \xE0 bulle\r\n", "Compass \xE0 bulle\r\nWindow04=Lights\r\n") +
                        "\r\n[Window04]\r\nsize_mm=10,10\r\nvisible=1\r\nident=LIGHTS\r\n"}),
    [](const testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

// A step that must be refused, with enough of the message to show that it was refused for the
// intended reason and not for another.
struct RefusedCase {
    const char* name;
    json edits;
    const char* message;  // a part of the error's message
};

// Named in test listings by its case, not by its bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedTable : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTable, ChangesNothing) {
    EditSession session(real_panel.string());
    try {
        session.apply(GetParam().edits);
        // Reached only if apply() did not throw. An exception of another type is not caught here
        // and fails the test through the framework.
        ADD_FAILURE() << "no EditError";
    } catch (const EditError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    // Text, undo history and revision must all be those of a session just opened, so a refused
    // step leaves no trace.
    EXPECT_EQ(session.text(), real_text);
    EXPECT_FALSE(session.can_undo());
    EXPECT_EQ(session.revision(), 0u);
}

// Messages number the edits from 1. "width_without_a_height" uses gauge00, whose line gives a
// width alone, so a new width with no height is refused. "the_second_of_two" has a valid move
// before the bad window: the move must be dropped with it, which shows that a step is made whole
// or not at all.
INSTANTIATE_TEST_SUITE_P(
    RealPanel, RefusedTable,
    testing::Values(
        RefusedCase{"not_a_list", json::parse(R"({"op": "delete"})"), "must be a list of edits"},
        RefusedCase{"no_op", json::parse(R"([{"section": "Window00"}])"), "edit 1: needs an \"op\""},
        RefusedCase{"unknown_op", json::parse(R"([{"op": "fly"}])"), "edit 1 (fly): no such op"},
        RefusedCase{"unknown_field",
                    json::parse(R"([{"op": "delete", "section": "Window00", "key": "gauge00", "z": 1}])"),
                    "no field \"z\""},
        RefusedCase{"missing_field", json::parse(R"([{"op": "delete", "key": "gauge00"}])"),
                    "edit 1 (delete): needs \"section\""},
        RefusedCase{"no_window",
                    json::parse(R"([{"op": "delete", "section": "Window09", "key": "gauge00"}])"),
                    "no window [Window09]"},
        RefusedCase{"no_gauge",
                    json::parse(R"([{"op": "place", "section": "Window00", "key": "gauge42", "x": 1}])"),
                    "[Window00] has no gauge line gauge42"},
        RefusedCase{"fraction",
                    json::parse(R"([{"op": "place", "section": "Window00", "key": "gauge00", "x": 1.5}])"),
                    "\"x\" must be a whole number of pixels, not 1.5"},
        RefusedCase{"width_without_a_height",
                    json::parse(R"([{"op": "place", "section": "Window00", "key": "gauge00", "w": 9}])"),
                    "needs both \"w\" and \"h\""},
        RefusedCase{"colour_out_of_range",
                    json::parse(R"([{"op": "window", "section": "Window00", "background_color": [0, 0, 256]}])"),
                    "must be [R, G, B], each 0 to 255"},
        RefusedCase{"not_in_code_page_1252",
                    json::parse(R"([{"op": "window", "section": "Window00", "title": "\u4e2d"}])"),
                    "\"title\": '\xE4\xB8\xAD' (U+4E2D) has no byte in code page 1252"},
        RefusedCase{"comment_in_parameters",
                    json::parse(R"([{"op": "parameters", "section": "Window00", "key": "gauge09",
                                     "parameters": "t50 ; radios"}])"),
                    "cannot stand in a gauge line"},
        RefusedCase{"the_second_of_two",
                    json::parse(R"([{"op": "place", "section": "Window00", "key": "gauge00", "x": 1},
                                    {"op": "add_window", "title": "X", "w": 0, "h": 5}])"),
                    "edit 2 (add_window): a window's width must be 1 or more, not 0"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A step of one edit that moves gauge00 to `x`. Taking element 0 gives the bare edit, for building
// longer steps.
json move_to(int x) {
    return json::array({{{"op", "place"}, {"section", "Window00"}, {"key", "gauge00"}, {"x", x}}});
}

TEST(EditSession, UndoesAndRedoesWholeSteps) {
    EditSession session(real_panel.string());
    session.apply(move_to(1));
    std::string first = session.text();
    // Two edits in one step, the later one deciding where the gauge ends up. A single undo must
    // take back both and return to x = 1, never stopping at x = 2.
    session.apply(json::array({move_to(2)[0], move_to(3)[0]}));
    std::string second = session.text();
    EXPECT_EQ(session.revision(), 2u);

    EXPECT_TRUE(session.undo());
    EXPECT_EQ(session.text(), first);
    EXPECT_TRUE(session.undo());
    EXPECT_EQ(session.text(), real_text);
    // Unsaved is judged by comparing texts, so undoing back to the loaded text clears it although
    // steps were made.
    EXPECT_FALSE(session.unsaved());
    EXPECT_FALSE(session.undo());
    EXPECT_TRUE(session.redo());
    EXPECT_TRUE(session.redo());
    EXPECT_EQ(session.text(), second);
    EXPECT_FALSE(session.redo());
    // Two steps, two undos and two redos make 6. The undo and the redo that found nothing to do
    // are not counted.
    EXPECT_EQ(session.revision(), 6u);

    // A new step after an undo: what was undone cannot come back.
    session.undo();
    session.apply(move_to(4));
    EXPECT_FALSE(session.can_redo());
    EXPECT_TRUE(session.undo());
    EXPECT_EQ(session.text(), first);
    // A step that changes nothing is no step.
    session.apply(move_to(1));
    EXPECT_EQ(session.text(), first);
    // The move to x = 4, undone just above, can still be redone: a step without effect does not
    // clear the redo history either.
    EXPECT_TRUE(session.can_redo());
}

TEST(EditSession, DiffsInUtf8WithThreeLinesOfContext) {
    fs::path dir = own_directory();
    // Ten lines, with the degree sign as the single byte B0. The edits below touch the second line
    // and the last, far enough apart to give two hunks.
    std::string text =
        "[Window Titles]\r\nWindow00=Main \xB0\r\n\r\n[Window00]\r\nsize_mm=100,100\r\n"
        "gauge00=Tarvane!Airspeed,1,1,10,10\r\ngauge01=Tarvane!Altimeter,2,2,10,10\r\n"
        "gauge02=Tarvane!Vertical_Speed,3,3,10,10\r\ngauge03=Tarvane!Clock,4,4,10,10\r\n"
        "gauge04=Tarvane!Machmeter,5,5,10,10\r\n";
    write_text(dir / "p.cfg", text);
    EditSession session((dir / "p.cfg").string());
    EXPECT_EQ(session.diff(), "");
    // One edit near the top, one at the end, and one that touches both places: add_window adds a
    // title line and a section.
    session.apply(json::parse(R"([{"op": "window", "section": "Window00", "title": "Main \u00b1"},
                                  {"op": "delete", "section": "Window00", "key": "gauge04"},
                                  {"op": "add_window", "title": "Radios", "w": 5, "h": 5}])"));
    std::string path = (dir / "p.cfg").string();
    EXPECT_EQ(session.diff(), "--- " + path + " (saved)\n+++ " + path + " (edited)\n" +
                                  "@@ -1,5 +1,6 @@\n"
                                  " [Window Titles]\n"
                                  "-Window00=Main \xC2\xB0\n"
                                  "+Window00=Main \xC2\xB1\n"
                                  "+Window01=Radios\n"
                                  " \n"
                                  " [Window00]\n"
                                  " size_mm=100,100\n"
                                  "@@ -7,4 +8,8 @@\n"
                                  " gauge01=Tarvane!Altimeter,2,2,10,10\n"
                                  " gauge02=Tarvane!Vertical_Speed,3,3,10,10\n"
                                  " gauge03=Tarvane!Clock,4,4,10,10\n"
                                  "-gauge04=Tarvane!Machmeter,5,5,10,10\n"
                                  "+\n"
                                  "+[Window01]\n"
                                  "+size_mm=5,5\n"
                                  "+visible=1\n"
                                  "+ident=10001\n");
    fs::remove_all(dir);
}

// Gives each test a directory of its own but no panel file in it: a test writes one first, or
// leaves it out to start from a missing file.
class SaveTest : public testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir); }

    // Must stay first: the two paths below are built from it, and members are initialised in the
    // order they are declared.
    fs::path dir = own_directory();
    fs::path panel = dir / "panel.cfg";
    fs::path backup = dir / "panel.cfg.bak";
};

TEST_F(SaveTest, BacksUpThePreviousBytesThenWrites) {
    write_text(panel, real_text);
    EditSession session(panel.string());
    session.apply(move_to(1));
    std::string first = session.text();
    EXPECT_TRUE(session.save());
    EXPECT_EQ(file_text(panel), first);
    EXPECT_EQ(file_text(backup), real_text);
    EXPECT_EQ(session.backup(), backup.string());
    EXPECT_FALSE(session.unsaved());
    EXPECT_EQ(session.saved_text(), first);
    // One for the step and one for the save, which counts as a change of state too.
    EXPECT_EQ(session.revision(), 2u);

    // The next save backs up what the last one wrote.
    session.apply(move_to(2));
    EXPECT_TRUE(session.save());
    EXPECT_EQ(file_text(backup), first);
    EXPECT_EQ(file_text(panel), session.text());
    // The panel and its backup and nothing else, so the saves leave no working file behind. The
    // empty braces stand for the end iterator.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2);
}

TEST_F(SaveTest, WritesNothingWhenNothingChanged) {
    write_text(panel, real_text);
    EditSession session(panel.string());
    EXPECT_FALSE(session.save());
    session.apply(move_to(1));
    session.undo();
    // Back at the loaded text there is nothing to write, even though a step was made and undone.
    EXPECT_FALSE(session.save());
    EXPECT_FALSE(fs::exists(backup));
    // The step and the undo; a save that writes nothing does not raise the revision.
    EXPECT_EQ(session.revision(), 2u);
}

TEST_F(SaveTest, RefusesAFileChangedOnDisk) {
    write_text(panel, real_text);
    EditSession session(panel.string());
    session.apply(move_to(1));
    // Written after the session loaded the file, so the bytes on disk no longer match those it
    // holds as saved.
    write_text(panel, real_text + "; another program\r\n");
    EXPECT_THROW(session.save(), EditConflict);
    EXPECT_EQ(file_text(panel), real_text + "; another program\r\n");
    EXPECT_FALSE(fs::exists(backup));
    // A file that has disappeared is a conflict as well, and the refused save must not bring it
    // back.
    fs::remove(panel);
    EXPECT_THROW(session.save(), EditConflict);
    EXPECT_FALSE(fs::exists(panel));
}

// Asked to save over it, the save keeps the other program's bytes as the
// backup and writes the text; the session then compares with what it wrote.
TEST_F(SaveTest, SavesOverAFileChangedOnDiskKeepingItAsTheBackup) {
    const std::string theirs = real_text + "; another program\r\n";
    write_text(panel, real_text);
    EditSession session(panel.string());
    session.apply(move_to(1));
    write_text(panel, theirs);
    EXPECT_TRUE(session.save(EditSession::ChangedOnDisk::save_over));
    const std::string written = session.text();
    // The backup holds what was on disk at the moment of the save, not the text the session had
    // loaded.
    EXPECT_EQ(file_text(backup), theirs);
    EXPECT_EQ(file_text(panel), written);
    EXPECT_EQ(session.backup(), backup.string());
    EXPECT_FALSE(session.unsaved());
    // the next save is not refused: the file on disk is the one it wrote
    session.apply(move_to(2));
    EXPECT_TRUE(session.save());
    EXPECT_EQ(file_text(backup), written);

    // removed meanwhile: there is nothing to keep, and the file is made again
    session.apply(move_to(3));
    fs::remove(panel);
    // Removed so that the check further down shows that this save made no backup, rather than
    // finding the one from the save before.
    fs::remove(backup);
    EXPECT_TRUE(session.save(EditSession::ChangedOnDisk::save_over));
    EXPECT_EQ(file_text(panel), session.text());
    EXPECT_FALSE(fs::exists(backup));
    // The path reported by the earlier save is cleared: backup() speaks for the last save only.
    EXPECT_EQ(session.backup(), std::nullopt);
}

TEST_F(SaveTest, MakesAMissingFile) {
    EditSession session(panel.string());
    // A path with no file opens as an empty panel instead of raising an error.
    EXPECT_EQ(session.text(), "");
    EXPECT_TRUE(session.config().windows.empty());
    // The second edit names Window00, which exists only once the first is made, so the edits of a
    // step must be applied in order, each on the result of the one before.
    session.apply(json::parse(R"([{"op": "add_window", "title": "Main", "w": 640, "h": 480},
                                  {"op": "add", "section": "Window00", "gauge": "Airspeed",
                                   "x": 0, "y": 0, "w": 100, "h": 100}])"));
    EXPECT_TRUE(session.save());
    // With no file to take a style from, the lines end in CRLF and the gauge line has a space
    // after each comma. The first window gets a named ident, where Window04 in the table above
    // gets 10004.
    EXPECT_EQ(file_text(panel),
              "[Window Titles]\r\nWindow00=Main\r\n\r\n[Window00]\r\nsize_mm=640,480\r\nvisible=1\r\n"
              "ident=MAIN_PANEL\r\ngauge00=Tarvane!Airspeed, 0, 0, 100, 100\r\n");
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_EQ(session.backup(), std::nullopt);
}

// The other way round from a changed file: none was there at loading, so one found at the save
// belongs to another program and must be kept.
TEST_F(SaveTest, RefusesAFileMadeMeanwhile) {
    EditSession session(panel.string());
    session.apply(json::parse(R"([{"op": "add_window", "title": "Main", "w": 640, "h": 480}])"));
    write_text(panel, "[Window00]\r\n");
    EXPECT_THROW(session.save(), EditConflict);
    EXPECT_EQ(file_text(panel), "[Window00]\r\n");
}

// A directory in the file's place exists but cannot be read as a file. It must raise an error and
// not pass for a missing file, which would open as an empty panel.
TEST_F(SaveTest, RaisesForAFileThatCannotBeRead) {
    fs::create_directories(panel);
    EXPECT_THROW(EditSession(panel.string()), HostError);
}

}  // namespace
