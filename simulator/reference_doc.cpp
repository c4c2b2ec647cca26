/*
 * Builds the reference as one Markdown string: fixed prose, then a table of the modelled events
 * and a table of the unmodelled ones. Both tables take their rows through the same sort by event
 * number, so the order of the source rows does not show in the text. Nothing is written to disk
 * here; the caller gets the finished string.
 */
#include "simulator/reference_doc.h"

#include <algorithm>
#include <vector>

#include "simulator/key_reactions.h"

namespace {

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
    // Reached only when no case matches; a new kind without a case above would get an empty
    // Reaction cell.
    return "";
}

// The result points into the caller's rows, which must outlive it; the rows themselves are neither
// copied nor moved.
template <class Row>
std::vector<const Row*> by_event(std::span<const Row> rows) {
    std::vector<const Row*> sorted;
    for (const Row& row : rows) sorted.push_back(&row);
    // The sort is not stable, so rows sharing an event number may come out in either order.
    std::ranges::sort(sorted, {}, &Row::event);
    return sorted;
}

}  // namespace

std::string simulator_reference() {
    std::string doc =
        "# The simulator's side\n"
        "\n"
        "What the simulator does with the key events this module sends, as gaugehost's\n"
        "model of it does them while it is on (`simulate on` in a script; `gaugehost\n"
        "panel` switches it on). Frequencies and codes are BCD, one digit a nibble.\n"
        "Written by `make docs` from the model's reaction table; a test fails while\n"
        "this file differs from it, and while the module sends a key event that is in\n"
        "neither list.\n"
        "\n"
        "Window toggles (the panel_window_toggle service) open a closed panel window\n"
        "and close an open one, by window id, as the key events 66506 to 66508 do.\n"
        "\n"
        "## Key events the model reacts to\n"
        "\n"
        "| Event | Name | Reaction | What the simulator does |\n"
        "|---|---|---|---|\n";
    for (const KeyReaction* row : by_event(key_reactions()))
        doc += "| " + std::to_string(row->event) + " | " + row->name + " | " +
               kind_name(row->kind) + " | " + row->does + " |\n";
    doc +=
        "\n"
        "## Key events the model does not model\n"
        "\n"
        "| Event | Name | Why |\n"
        "|---|---|---|\n";
    // The why text completes a sentence begun with "The simulator" and closed with a full stop
    // here, so it must start with a verb and bring no stop of its own.
    for (const UnmodelledKeyEvent* row : by_event(unmodelled_key_events()))
        doc += "| " + std::to_string(row->event) + " | " + row->name + " | The simulator " +
               row->why + ". |\n";
    return doc;
}
