// Gauge parameter strings: the line of text a panel configuration gives a
// gauge instance, which the simulator stores in the instance's header before
// install. Keys are single case-sensitive characters found anywhere before the
// first comment character ("/", "#" or "'"); what follows a key is read as a
// panel window name, a tooltip window name or a decimal number. The window
// toggle buttons' whole instruction set lives here: "o", "c", "t", "p" on a
// click, "b", "h" and "a" at install.
#pragma once

#include <cstdint>

#include "module/host_records.h"
#include "module/sim_key_events.h"

constexpr int32_t no_panel_window = -1;
constexpr uint32_t no_help_id = 0;

// Whether the instance has a parameter string that is not empty.
bool has_parameters(const GaugeHeader* gauge);

// "/", "#" and "'": everything from the first of them on is a comment.
// Inline, as a plate's text is read through it at every update.
constexpr bool is_comment_char(char c) {
    return c == '/' || c == '#' || c == '\'';
}

// The key's first occurrence in the text, or null when the text (which may
// itself be null) has none or a comment character comes before it.
const char* find_key(const char* text, char key);

// Leading blanks, an optional sign, decimal digits up to the first other
// character; no digits give 0, and numbers beyond 32 bits saturate.
int32_t read_number(const char* text);

// The panel window that the text right after a key names: a window name or a
// number; no_panel_window when nothing follows the key.
int32_t panel_window_id(const char* after_key);

// The host tooltip text that the text right after a key names: a tooltip
// window name or a help id of at least 40960; no_help_id otherwise.
uint32_t window_help_id(const char* after_key);

// A toggle button's click: every "o", then every "c", then every "t", then the
// first "p". 1 when the instance has a non-empty parameter string (even if no
// instruction was found), 0 when it has none and nothing was sent.
int apply_click_instructions(GaugeHeader* gauge);

// At install: "b" picks the root element's picture, "h" the tooltip of the
// gauge's outermost mouse area. A "b" that names no button picture leaves both
// as declared.
void apply_picture_and_tooltip(GaugeHeader* gauge);

// At the first install of an instance: the first "a" closes a panel window.
void apply_closing_instruction(GaugeHeader* gauge);
