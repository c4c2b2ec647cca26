// Feeds arbitrary bytes to the panel configuration reader as the text of a
// panel.cfg: it either reads them or raises its error naming a line, and
// never reads or writes outside its buffers (the sanitizers watch).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/host_error.h"
#include "panel/panel_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        PanelConfig config = parse_panel_config(text, "fuzz.cfg");
        for (const PanelWindow& window : config.windows)
            for (const PanelGauge& gauge : window.gauges) names_this_module(gauge.module);
    } catch (const HostError& error) {
        if (std::string_view(error.what()).substr(0, 9) != "fuzz.cfg:") __builtin_trap();
    }
    return 0;
}
