// The one panel configuration that the live panel's pages edit together:
// the file as it was loaded, the text as it now reads (panel/panel_edit.h,
// so that every line not edited keeps its bytes), the steps that led there
// for undo and redo, and the save that writes it back.
//
// An edit arrives as the page sends it, a JSON object naming its "op":
//
//   {"op": "place", "section", "key", "x"?, "y"?, "w"?, "h"?}  a gauge moved or sized
//   {"op": "parameters", "section", "key", "parameters"}     "" removes the string
//   {"op": "add", "section", "gauge", "x", "y", "w", "h", "parameters"?}
//                                    this module's gauge GAUGE, a new gauge line
//   {"op": "delete", "section", "key"}
//   {"op": "add_window", "title", "w", "h", "ident"?}   a new [WindowNN] and its title
//   {"op": "window", "section", "title"?, "w"?, "h"?, "file"?, "background_color"?}
//                                    "file": "" removes the bitmap, "background_color"
//                                    [R, G, B] or null
//
// "section" and "key" name a window's section and a gauge line's key as the
// file writes them (compared without case); x, y, w, h are whole window
// pixels (size_mm units). Texts are UTF-8 and written in code page 1252.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "panel/panel_config.h"
#include "panel/panel_edit.h"

// An edit the session cannot make as asked (an unknown op or field, a
// gauge or window it does not find, a value the file cannot hold, an edit
// after which the file no longer reads): the message says which and why.
struct EditError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A save refused because the file is no longer what was loaded (or last
// saved): another program changed it on disk.
struct EditConflict : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class EditSession {
public:
    // Reads the panel configuration at `path`; a file that does not exist
    // starts the session empty and is made by the first save. Raises
    // HostError for one that exists but cannot be read.
    explicit EditSession(std::string path);

    const std::string& path() const { return path_; }

    // Makes the edits in order as one step (undone as one): all of them or,
    // when one fails, none (EditError). Clears what redo would have made
    // again. Returns, for each edit, what it made: the key of an added
    // gauge line, the section of an added window, else null.
    // `taken`, when given, is shown the configuration the edits leave
    // before the step is made: what it raises leaves the session as it
    // was (the live panel loads it, and refuses a panel it cannot load).
    nlohmann::json apply(const nlohmann::json& edits,
                         const std::function<void(const PanelConfig&)>& taken = {});
    // Each returns false when there is no step to undo or redo.
    bool undo();
    bool redo();

    // The configuration as it now reads (its path the session's).
    PanelConfig config() const;
    // The text as it now reads, and as it was loaded or last saved.
    std::string text() const;
    const std::string& saved_text() const { return saved_; }

    // Counts every change of the text (an edit, an undo, a redo, a save).
    uint64_t revision() const { return revision_; }
    bool can_undo() const { return !done_.empty(); }
    bool can_redo() const { return !redone_.empty(); }
    bool unsaved() const { return text() != saved_; }

    // The change a save would write: a unified diff of the text loaded (or
    // last saved) against the text now, three lines of context, in UTF-8;
    // empty when nothing changed.
    std::string diff() const;

    // What a save does with a file that another program changed on disk
    // since it was loaded or last saved (or removed, or made).
    enum class ChangedOnDisk { refuse, save_over };

    // Writes the text to the file: copies the file as it is on disk to
    // PATH.bak, then writes the new one whole or not at all
    // (write_file_atomically). A file on disk that is not the one loaded or
    // last saved (or now exists, having not existed) is refused with
    // EditConflict, or saved over when asked: its bytes are then the
    // backup, so that the other program's version is kept. Nothing is
    // written when nothing changed. Returns whether it wrote. Raises
    // HostError when the file or its backup cannot be written.
    bool save(ChangedOnDisk changed = ChangedOnDisk::refuse);
    // The backup the last save wrote (PATH.bak), none when there was no
    // file on disk to keep.
    const std::optional<std::string>& backup() const { return backup_; }

private:
    // The text now onto `to`, the last of `from` the text now.
    bool step(std::vector<PanelEdit>& from, std::vector<PanelEdit>& to);

    std::string path_;
    std::string saved_;                 // the file's bytes as loaded or last saved
    bool existed_ = false;              // whether the file existed then
    PanelEdit edit_;
    std::vector<PanelEdit> done_;       // the states before each step, oldest first
    std::vector<PanelEdit> redone_;     // the states undone, the last undone last
    uint64_t revision_ = 0;
    bool saved_once_ = false;
    std::optional<std::string> backup_;
};
