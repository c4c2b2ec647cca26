// The simulator's panel configuration (panel.cfg) as the simulator reads
// it: window titles, the windows and virtual cockpit textures with their
// gauge lines, and the panel's day, night and luminous colours.
//
// The file is Windows code page 1252 text, kept byte for byte. Keys and
// section names are compared without case; "//" and ";" end a line's
// value, a gauge line's parameter string included. The reader takes every
// line the simulator takes and does with it what the simulator does; a
// line the simulator reads in its own way (a number with a fraction, a key
// given twice, a width without its height) is a warning, one that cannot
// mean anything an error, each kept with its line.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct PanelSize {
    int32_t w, h;
    bool operator==(const PanelSize&) const = default;
};

// size_mm= or pixel_size= as written: a width and, unless it stands alone,
// a height; either may be 0, which leaves the window unused.
struct PanelExtent {
    int32_t w;
    std::optional<int32_t> h;
    int line;
    bool operator==(const PanelExtent&) const = default;
};

// What is odd in a panel configuration, or wrong with it, at its line (0
// for the file as a whole). A note tells what the preview shows instead of
// what only the simulator can (another module's gauge); it is no fault of
// the file.
struct PanelProblem {
    enum class Kind { note, warning, error };
    Kind kind;
    int line;
    std::string what;

    bool operator==(const PanelProblem&) const = default;
};

// A key and value the reader keeps without giving them a meaning.
struct PanelEntry {
    std::string key{};   // as written
    std::string value{};  // comment and surrounding blanks removed
    int line = 0;
};

// gaugeNN=module!gauge, x, y[, w[, h[, parameter string]]]. An empty field
// stands as not given; a module named alone (no "!") leaves `gauge` empty.
struct PanelGauge {
    std::string key{};                      // "gauge00", as written
    int line = 0;
    std::string module{};                   // as written, ".gau" included if given
    std::string gauge{};
    int32_t x = 0, y = 0;                   // in the window's size_mm units
    std::optional<int32_t> w{}, h{};        // 0 for an invisible gauge
    std::optional<std::string> parameters{};  // up to a comment, blanks around it removed

    // "module!gauge", or the module alone.
    std::string name() const { return gauge.empty() ? module : module + "!" + gauge; }
    bool invisible() const { return w == 0 || h == 0; }
};

struct PanelWindow {
    enum class Kind { window, vcockpit };
    Kind kind = Kind::window;
    std::string section{};                  // "Window00", "VCockpit01", as written
    int number = 0;                         // the NN of the section's name
    int line = 0;                           // of the section's header
    std::optional<std::string> title{};     // from [Window Titles]
    std::optional<std::string> file{};      // the background bitmap
    std::optional<std::string> file_1024{};
    int file_line = 0;                      // of the file=/file_1024= that counts
    std::optional<PanelExtent> size_mm{};
    std::optional<PanelExtent> pixel_size{};  // virtual cockpit textures
    std::optional<std::string> texture{};
    std::optional<Rgb> background_color{};
    std::optional<std::string> ident{};     // a number or a name such as MAIN_PANEL
    std::optional<int32_t> position{};
    std::optional<bool> visible{};
    std::optional<std::vector<double>> window_size{};  // one number (a width) or two
    std::optional<std::vector<double>> window_pos{};  // two, a y of 0 when given alone
    std::vector<PanelGauge> gauges{};       // in the order of their lines
    std::vector<PanelEntry> other_gauges{};  // htmlgauge00= and the like: not this module's
    std::vector<PanelEntry> unknown{};

    // file_1024= if given, else file=.
    const std::optional<std::string>& background_file() const {
        return file_1024 ? file_1024 : file;
    }

    // A size of 0 (size_mm= or pixel_size=): a window or texture the
    // aircraft does not use, which the simulator never shows.
    const PanelExtent* zero_size() const;
};

struct PanelConfig {
    std::string path;
    std::vector<PanelWindow> windows;       // windows and virtual cockpits, in file order
    std::optional<Rgb> day, night, luminous;
    std::vector<PanelEntry> unknown;        // keys of sections the reader does not read
    std::vector<PanelProblem> problems;     // the reader's, in line order
};

// Reads the text of a panel configuration, every line of it; `path` names
// it in the problems' messages.
PanelConfig parse_panel_config(std::string_view text, const std::string& path);

// The file's bytes; raises HostError when it cannot be opened or read.
std::string read_panel_text(const std::string& path);

// Reads the file; raises HostError when it cannot be opened or read.
PanelConfig read_panel_config(const std::string& path);

// Where the simulator's reader ends a line's value ("//" or ";"), or the
// text's size.
size_t comment_start(std::string_view text);

// Whether two keys or section names are the same, letters compared
// without case (A to Z only, as the simulator's reader compares them).
bool same_without_case(std::string_view a, std::string_view b);

// Whether a gauge line's module names this module: "Tarvane", without case,
// with or without ".gau".
bool names_this_module(std::string_view module);

// In line order, those of one line in the order they were found.
void sort_by_line(std::vector<PanelProblem>& problems);

// "FILE:LINE: what", or "FILE: what" for the file as a whole.
std::string problem_text(const std::string& path, const PanelProblem& problem);

// Where a command's panel problems go: each written to `out` as "gaugehost:
// FILE:LINE: what", in line order. An error, or any warning when strict,
// stops the command: the last of them is raised as HostError "FILE:LINE:
// what" once the others are written, so that it is printed last. `kept`,
// when given, is given every problem taken too, in line order: what a
// program that shows them itself (the editor's page) reads.
struct PanelReport {
    PanelReport(std::ostream& out, bool strict = false, std::vector<PanelProblem>* kept = nullptr)
        : out(out), strict(strict), kept(kept) {}

    void take(const std::string& path, std::vector<PanelProblem> problems) const;

    std::ostream& out;
    bool strict;
    std::vector<PanelProblem>* kept;
};
