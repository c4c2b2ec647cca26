// Feeds arbitrary parameter strings to every gauge of the module, linked into
// this process, through a whole instance life: install, updates, clicks of
// every kind on every clickable box, tooltips, a second install, kill. The sanitizers
// catch any read or write outside the module's and the host's buffers.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "host/panel_host.h"
#include "tests/fuzz/drive.h"
#include "module/params.h"

extern "C" LinkageHead Linkage;
extern "C" ModuleImports ImportTable;

// A pan of n steps sends n key events, as the designer asked; beyond this the
// run would only wait on the loop.
constexpr int32_t pan_steps_worth_trying = 1000;

static bool pans_too_far(const std::string& parameters) {
    const char* pan = find_key(parameters.c_str(), 'p');
    if (!pan) return false;
    int32_t steps = read_number(pan + 1);
    return steps > pan_steps_worth_trying || steps < -pan_steps_worth_trying;
}

static void drive(PanelHost& host, Instance& instance) {
    host.update();
    click_everywhere(host, instance);
    host.reinstall(instance);
    host.update();
    click_everywhere(host, instance);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The simulator hands over a zero-terminated string: nothing past a zero.
    std::string parameters(reinterpret_cast<const char*>(data), size);
    parameters.resize(parameters.find('\0') == std::string::npos ? size
                                                                   : parameters.find('\0'));
    if (pans_too_far(parameters)) return -1;

    std::ostream discard(nullptr);
    PanelHost host(discard);
    host.attach({.linkage = &Linkage, .imports = &ImportTable, .resource_module = 0});
    for (const GaugeHeader* gauge : host.catalogue()) {
        Instance& instance = host.install(gauge->name, gauge->name, parameters);
        drive(host, instance);
        host.kill(instance);
    }
    host.detach();
    return 0;
}
