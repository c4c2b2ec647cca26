// Feeds arbitrary bytes to the panel configuration reader as the text of a
// panel.cfg: it reads every line, names each problem by a line of the text,
// and never reads or writes outside its buffers (the sanitizers watch).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "panel/panel_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    PanelConfig config = parse_panel_config(text, "fuzz.cfg");
    auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    for (const PanelProblem& problem : config.problems)
        if (problem.line < 1 || problem.line > lines || problem.what.empty()) __builtin_trap();
    for (const PanelWindow& window : config.windows) {
        window.zero_size();
        for (const PanelGauge& gauge : window.gauges) names_this_module(gauge.module);
    }
    return 0;
}
