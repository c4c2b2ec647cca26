// A panel configuration held for editing: its lines byte for byte, each
// with its own line ending (CRLF or LF, the last perhaps none), so that
// what is not edited is written back as it was read: comments, blank
// lines, order, code page 1252 bytes, unknown keys and other modules'
// gauges. An edit rewrites or adds or removes one gauge line, in the
// file's own spelling: its spacing after commas, its gauge numbering.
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
    std::string file_line_ending() const;

    std::vector<Line> lines_;
    std::string path_;
};

// Writes `text` to `path` whole or not at all: into a temporary file
// beside it, then renamed over it. Raises HostError naming the file.
void write_file_atomically(const std::string& path, std::string_view text);
