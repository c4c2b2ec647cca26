/*
 * Maps the words of a simulate script line to calls on the model. Switching gives no answer, the
 * window query returns text, and wrong input throws a HostError before the model is touched.
 */
#include "simulator/simulate_command.h"

#include "host/host_error.h"

namespace {

// "0 50", ascending, or "none".
std::string window_list(const SimulatorModel& model) {
    std::string list;
    for (uint32_t window : model.open_windows())
        list += (list.empty() ? "" : " ") + std::to_string(window);
    return list.empty() ? "none" : list;
}

}  // namespace

ScriptCommand simulate_command(SimulatorModel& model) {
    // The lambda keeps a reference to the model, so the model must outlive the returned command.
    return {
        .name = "simulate",
        .usage = simulate_usage,
        .run = [&model](const std::vector<std::string_view>& words) -> std::optional<std::string> {
            // The command's own name counts as words[0], so exactly one argument is accepted.
            if (words.size() != 2)
                throw HostError("wrong number of words; usage: " + std::string(simulate_usage));
            if (words[1] == "on") {
                model.switch_on();
            } else if (words[1] == "off") {
                model.switch_off();
            } else if (words[1] == "windows") {
                return window_list(model);
            } else {
                throw HostError("unknown word '" + std::string(words[1]) +
                                "' after simulate (on, off or windows)");
            }
            return std::nullopt;
        },
    };
}
