// A panel configuration held for editing: its lines byte for byte, each
// with its own line ending (CRLF or LF, the last perhaps none), so that
// what is not edited is written back as it was read: comments, blank
// lines, order, code page 1252 bytes, unknown keys and other modules'
// gauges. An edit rewrites or adds or removes one gauge line, in the
// file's own spelling: its spacing after commas, its gauge numbering; or
// the lines of one window: its section, its keys, its title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panel/panel_config.h"

class PanelEdit {
public:
    // The text of a panel configuration; `path` names it in messages.
    PanelEdit(std::string_view text, std::string path);

    // Reads the file; raises HostError when it cannot be opened or read.
    static PanelEdit read(const std::string& path);

    // Each edit names a gauge line the reader reads (the first of a key
    // given twice) by its window's section and its key, both without
    // case; raises HostError for one it does not find or a value the
    // line cannot hold.
    void move_gauge(std::string_view section, std::string_view key, int32_t x, int32_t y);
    void resize_gauge(std::string_view section, std::string_view key, int32_t w, int32_t h);
    // An empty string removes the parameter string.
    void set_parameters(std::string_view section, std::string_view key,
                        std::string_view parameters);
    // A gauge line after the window's last one (after its last key line if
    // it has none), keyed with the number after the window's highest;
    // returns its key.
    std::string add_gauge(std::string_view section, std::string_view name, int32_t x, int32_t y,
                          PanelSize size, std::string_view parameters = {});
    void delete_gauge(std::string_view section, std::string_view key);

    // Window edits name a window by its section, without case. A key line
    // rewritten keeps its spelling of the key, its blanks and its comment;
    // a new one goes after the last key line before the section's gauge
    // lines, among the window's own keys, as panel files keep them. Each raises
    // HostError for a window it does not find or a value the file cannot
    // hold.
    //
    // A [WindowNN] at the end of the file, NN after the highest window
    // number (the file's spelling of the section name), with
    // size_mm=W,H, visible=1 and ident=; its title WindowNN=TITLE in
    // [Window Titles], a section made at the file's start when there is
    // none. Without an ident, the panel's first window is MAIN_PANEL and a
    // later one 10000+NN (the next number no window has), which a toggle
    // button names as a number. Returns the section's name.
    std::string add_window(std::string_view title, PanelSize size, std::string_view ident = {});
    // Windows only: a virtual cockpit has no title.
    void set_window_title(std::string_view section, std::string_view title);
    // size_mm= of a window, pixel_size= of a virtual cockpit.
    void set_window_size(std::string_view section, PanelSize size);
    // file=; file_1024= goes, so that the bitmap chosen is the one shown at
    // every screen size. An empty name removes both.
    void set_window_file(std::string_view section, std::string_view file);
    // background_color=R,G,B; none removes it.
    void set_window_background_color(std::string_view section, std::optional<Rgb> colour);

    // The configuration as it now reads.
    PanelConfig config() const;
    std::string text() const;

private:
    struct Line {
        std::string body;    // without its line ending
        std::string ending;  // "\r\n", "\n", or "" for a last line without one
    };

    const PanelWindow& window(const PanelConfig& config, std::string_view section) const;
    const PanelGauge& gauge(const PanelConfig& config, std::string_view section,
                            std::string_view key) const;
    // Sets the gauge line's field `index` (0 the name, 5 the parameter string).
    void set_fields(std::string_view section, std::string_view key,
                    const std::vector<std::pair<size_t, std::string>>& fields);
    size_t last_line_of_section(const PanelWindow& window) const;
    // The index of the last key line of the section whose header is at
    // `header`, the header's own when it has none.
    size_t last_key_line(size_t header) const;
    // The same among the lines before the section's first gauge line, where
    // a window's own keys (size_mm=, file=) go.
    size_t last_window_key_line(size_t header) const;
    // The first header of the section `name` (compared without case).
    std::optional<size_t> section_header(std::string_view name) const;
    // The key line that the reader reads for `key` in the section whose
    // header is at `header`: its first.
    std::optional<size_t> key_line(size_t header, std::string_view key) const;
    // Rewrites the value of the key line the reader reads, or adds one.
    void set_key(size_t header, std::string_view key, std::string_view value);
    // Every line of `key` in the section, so that none read after it counts.
    void remove_key(size_t header, std::string_view key);
    void insert_line(size_t at, Line line);
    void erase_line(size_t index);
    std::string file_line_ending() const;

    std::vector<Line> lines_;
    std::string path_;
};

// Writes `text` to `path` whole or not at all: into a temporary file
// beside it, then renamed over it. Raises HostError naming the file.
void write_file_atomically(const std::string& path, std::string_view text);
