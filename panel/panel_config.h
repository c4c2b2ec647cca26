// The simulator's panel configuration (panel.cfg) as a panel designer
// writes it: window titles, the windows and virtual cockpit textures with
// their gauge lines, and the panel's day, night and luminous colours.
//
// The file is Windows code page 1252 text, kept byte for byte. Keys and
// section names are compared without case; "//" and ";" start a comment
// (except inside a gauge line's parameter string, kept verbatim after its
// fifth comma). A key the reader does not know is kept and otherwise
// ignored, as the simulator does; a line it cannot read raises HostError
// "FILE:LINE: what is wrong".
#pragma once

#include <cstdint>
#include <optional>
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

// A key and value the reader keeps without giving them a meaning.
struct PanelEntry {
    std::string key;     // as written
    std::string value;   // comment and surrounding blanks removed
    int line;
};

// gaugeNN=module!gauge, x, y[, w[, h[, parameter string]]]. An empty field
// stands as not given.
struct PanelGauge {
    std::string key{};                      // "gauge00", as written
    int line = 0;
    std::string module{};                   // as written, ".gau" included if given
    std::string gauge{};
    int32_t x = 0, y = 0;                   // in the window's size_mm units
    std::optional<int32_t> w{}, h{};
    std::optional<std::string> parameters{};  // verbatim, blanks around it removed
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
    std::optional<PanelSize> size_mm{};
    std::optional<PanelSize> pixel_size{};  // virtual cockpit textures
    std::optional<std::string> texture{};
    std::optional<Rgb> background_color{};
    std::optional<std::string> ident{};     // a number or a name such as MAIN_PANEL
    std::optional<int32_t> position{};
    std::optional<bool> visible{};
    std::optional<std::vector<double>> window_size{};
    std::optional<std::vector<double>> window_pos{};
    std::vector<PanelGauge> gauges{};       // in the order of their lines
    std::vector<PanelEntry> other_gauges{}; // htmlgauge00= and the like: not this module's
    std::vector<PanelEntry> unknown{};

    // file_1024= if given, else file=.
    const std::optional<std::string>& background_file() const {
        return file_1024 ? file_1024 : file;
    }
};

struct PanelConfig {
    std::string path;
    std::vector<PanelWindow> windows;       // windows and virtual cockpits, in file order
    std::optional<Rgb> day, night, luminous;
    std::vector<PanelEntry> unknown;        // keys of sections the reader does not read
};

// Reads the text of a panel configuration; `path` names it in errors.
PanelConfig parse_panel_config(std::string_view text, const std::string& path);

// Reads the file; raises HostError when it cannot be opened or read.
PanelConfig read_panel_config(const std::string& path);

// Whether a gauge line's module names this module: "Tarvane", without case,
// with or without ".gau".
bool names_this_module(std::string_view module);
