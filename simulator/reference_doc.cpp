/*
 * Builds a Markdown page about the simulator's behaviour from the key-event tables and the parked
 * state, and returns it as one string without writing a file. Fixed text alternates with three
 * tables, one line to a row. The two event tables are sorted by event number through by_event, and
 * the parked tokens keep the order of their own table.
 */
#include "simulator/reference_doc.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "host/text.h"
#include "simulator/key_reactions.h"
#include "simulator/parked_state.h"

namespace {

// The switch has no default, so a compiler that warns of unhandled enumerators points here when
// ReactionKind gains one.
const char* kind_name(ReactionKind kind) {
    switch (kind) {
    case ReactionKind::set_constant: return "set";
    case ReactionKind::set_scaled: return "set from the value";
    case ReactionKind::set_degrees: return "set, degrees";
    case ReactionKind::toggle: return "toggle";
    case ReactionKind::step: return "step";
    case ReactionKind::mhz_step: return "MHz step with wrap";
    case ReactionKind::channel_step: return "channel step with wrap";
    case ReactionKind::adf_khz_step: return "kHz step with wrap";
    case ReactionKind::adf_tenths_step: return "tenths step with wrap";
    case ReactionKind::adf_set: return "set from BCD";
    case ReactionKind::octal_digit_step: return "BCD digit step";
    case ReactionKind::window_open: return "window open";
    case ReactionKind::window_close: return "window close";
    case ReactionKind::window_toggle: return "window toggle";
    }
    // Reached only by a kind without a case, which would leave its cell in the page empty.
    return "";
}

// Sorts pointers, as the tables are constant. They point at the rows and not into the span, so
// they stay valid after the span is gone.
template <class Row>
std::vector<const Row*> by_event(std::span<const Row> rows) {
    std::vector<const Row*> sorted;
    for (const Row& row : rows) sorted.push_back(&row);
    // The empty braces select the default less-than, and the projection reads the event through
    // each pointer.
    std::ranges::sort(sorted, {}, &Row::event);
    return sorted;
}

// A code in hexadecimal, as its BCD digits read.
std::string parked_value(const ParkedToken& row) {
    if (!row.code) return format_number(row.value);
    // 0x, at most eight digits and the closing null take 11 characters, so 16 are enough.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", unsigned(row.value));
    return hex;
}

}  // namespace

std::string simulator_reference() {
    std::string doc =
        "# The simulator's side\n"
        "\n"
        "What the simulator does with the key events this module sends, as gaugehost's\n"
        "model of it does them while it is on (`simulate on` in a script; `gaugehost\n"
        "panel` switches it on), and the state a flight starts in. Frequencies and\n"
        "codes are BCD, one digit a nibble. Written by `make docs` from the model's\n"
        "tables; a test fails while this file differs from what they write, and\n"
        "while the module sends a key event that is in neither list of events.\n"
        "\n"
        "Window toggles (the panel_window_toggle service) open a closed panel window\n"
        "and close an open one, by window id, as the key events 66506 to 66508 do.\n"
        "\n"
        "## Key events the model reacts to\n"
        "\n"
        "| Event | Name | Reaction | What the simulator does |\n"
        "|---|---|---|---|\n";
    // The texts go in unescaped, so a vertical bar or a line break in a row's name or does would
    // break the Markdown table.
    for (const KeyReaction* row : by_event(key_reactions()))
        doc += "| " + std::to_string(row->event) + " | " + row->name + " | " +
               kind_name(row->kind) + " | " + row->does + " |\n";
    doc +=
        "\n"
        "## Key events the model does not model\n"
        "\n"
        "| Event | Name | Why |\n"
        "|---|---|---|\n";
    for (const UnmodelledKeyEvent* row : by_event(unmodelled_key_events()))
        doc += "| " + std::to_string(row->event) + " | " + row->name + " | The simulator " +
               row->why + ". |\n";
    doc +=
        "\n"
        "## The state a flight starts in\n"
        "\n"
        "The live panel (`gaugehost serve`) starts parked on the ground with these\n"
        "tokens set, before its scenario runs; every other token is 0. A code is set\n"
        "as the unsigned integer of its BCD digits, any other value as a double.\n"
        "\n"
        "| Token | Value | What it stands for |\n"
        "|---|---|---|\n";
    // Not sorted by token, so the radios, instruments, engines and tanks stay together.
    for (const ParkedToken& row : parked_state())
        doc += "| " + std::to_string(row.token) + " | " + parked_value(row) + " | " + row.what +
               " |\n";
    return doc;
}
