/*
 * Installs the catalogue and runs the flight script, dropping its output but gathering its errors
 * for the exception.
 */
#include "bench/full_panel.h"

#include <fstream>
#include <sstream>

#include "host/host_error.h"
#include "host/script.h"

std::ostream& discarded() {
    // Built on the first call and kept until exit, so the reference stays valid meanwhile.
    static std::ostream stream(nullptr);
    return stream;
}

void install_catalogue(PanelHost& host) {
    for (const GaugeHeader* gauge : host.catalogue()) host.install(gauge->name, gauge->name, {});
}

void set_flight_state(PanelHost& host, const std::string& script) {
    std::ifstream file(script, std::ios::binary);
    if (!file) throw HostError("cannot open flight state '" + script + "'");
    std::ostringstream errors;
    if (run_script(host, file, script, discarded(), errors) != 0)
        throw HostError(errors.str());
}
