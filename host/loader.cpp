/*
 * Opens a gauge module, finds its exported records and keeps them as a binding for the host. The
 * constructor either ends with a complete binding or throws with the library closed again. A
 * reload goes through unload, which checks that the old library is really gone before the path is
 * opened anew.
 */
#include "host/loader.h"

#include <fstream>

#include "host/host_error.h"
#include "host/platform.h"

static bool file_exists(const std::string& path) {
    return std::ifstream(path, std::ios::binary).good();
}

std::string default_module_path() {
    return platform::module_beside_executable();
}

// The system's reason, without the path it may begin with.
static std::string load_error(const std::string& path) {
    std::string reason = platform::last_library_error();
    std::string prefix = path + ": ";
    // Callers name the path themselves, so "m.so: bad header" for path "m.so" becomes "bad
    // header".
    return reason.starts_with(prefix) ? reason.substr(prefix.size()) : reason;
}

ModuleLibrary::ModuleLibrary(std::string path) : path_(std::move(path)) {
    if (!file_exists(path_)) throw HostError("cannot load module " + path_ + ": no such file");
    library_ = platform::open_library(path_);
    if (!library_) throw HostError("cannot load module " + path_ + ": " + load_error(path_));
    auto* linkage = static_cast<LinkageHead*>(platform::library_symbol(library_, "Linkage"));
    auto* imports = static_cast<ModuleImports*>(platform::library_symbol(library_, "ImportTable"));
    if (!linkage || !imports) {
        // A constructor that throws never reaches its destructor, so the library is closed here.
        platform::close_library(library_);
        library_ = nullptr;
        throw HostError("module " + path_ + " exports no '" +
                        (linkage ? "ImportTable" : "Linkage") + "'");
    }
    // Only the native library exports the hooks; the lookup comes back empty
    // for the Windows DLL.
    auto* hooks =
        static_cast<NativeHooks*>(platform::library_symbol(library_, "TarvaneNativeHooks"));
    binding_ = {linkage, imports, platform::library_base(library_, linkage), hooks};
}

ModuleLibrary::~ModuleLibrary() {
    if (library_) platform::close_library(library_);
}

void ModuleLibrary::unload() {
    platform::close_library(library_);
    // Cleared before the check below can throw, so the destructor does not close the library a
    // second time.
    library_ = nullptr;
    if (platform::library_still_loaded(path_))
        throw HostError("module " + path_ +
                        " stayed loaded after unloading, so its state would not start afresh");
}

std::function<ModuleBinding()> library_reloader(std::optional<ModuleLibrary>& library) {
    return [&library] {
        // Copied, because path() refers to a string that reset() destroys.
        std::string path = library->path();
        library->unload();
        library.reset();
        library.emplace(path);
        return library->binding();
    };
}
