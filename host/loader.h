// Loads the gauge module as the simulator does: the library by its path, then
// its exported `Linkage` and `ImportTable` by name.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/panel_host.h"

// The module built with this host, which the build puts beside the
// executable: libtarvane.so natively, Tarvane.gau on Windows.
std::string default_module_path();

class ModuleLibrary {
public:
    // Raises HostError naming the path and the reason when the library does
    // not load or lacks one of the two records.
    explicit ModuleLibrary(std::string path);
    // Unloads; the module's static state ends with it.
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    const std::string& path() const { return path_; }
    ModuleBinding binding() const { return binding_; }

    // Unloads the library and raises HostError if it stayed mapped, which
    // would carry the module's state over into the next load.
    void unload();

private:
    std::string path_;
    void* library_ = nullptr;
    ModuleBinding binding_{};
};

// A script's `reload` of the library `library` holds: it is unloaded and its
// path loaded anew in its place, the new binding returned. The optional must
// outlive the function.
std::function<ModuleBinding()> library_reloader(std::optional<ModuleLibrary>& library);
