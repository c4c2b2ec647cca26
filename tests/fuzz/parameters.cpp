// Feeds arbitrary parameter strings to one or two gauges of the module, linked
// into this process, through a whole instance life: install, updates, clicks
// of every kind on every clickable box, tooltips, a second install, kill. The
// sanitizers catch any read or write outside the module's and the host's
// buffers.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "host/panel_host.h"
#include "tests/fuzz/drive.h"
#include "tests/fuzz/pans.h"

extern "C" LinkageHead Linkage;
extern "C" ModuleImports ImportTable;

static void drive(PanelHost& host, Instance& instance) {
    host.update();
    click_everywhere(host, instance);
    host.reinstall(instance);
    host.update();
    click_everywhere(host, instance);
}

// An input: the two bytes that choose the gauges, then the parameter string.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < chooser_bytes) return -1;
    const uint8_t* chooser = data;
    data += chooser_bytes;
    size -= chooser_bytes;
    // The simulator hands over a zero-terminated string: nothing past a zero.
    std::string parameters(reinterpret_cast<const char*>(data), size);
    parameters.resize(parameters.find('\0') == std::string::npos ? size
                                                                   : parameters.find('\0'));
    if (pans_too_far(parameters.c_str())) return -1;

    std::ostream discard(nullptr);
    PanelHost host(discard);
    host.attach({.linkage = &Linkage, .imports = &ImportTable, .resource_module = 0});
    // Both gauges live together, so that one sees what the other's clicks set.
    for (const GaugeHeader* gauge : chosen_gauges(host, chooser))
        host.install(gauge->name, gauge->name, parameters);
    for (const auto& instance : host.instances()) drive(host, *instance);
    host.detach();
    return 0;
}
