/*
 * Wraps the operating system's library loading, error texts and program path behind one set of
 * functions, with a Windows half and a POSIX half chosen at compile time. A handle from
 * open_library serves the symbol look-ups until close_library gives it back.
 */
#include "host/platform.h"

#include <cstdint>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#endif

namespace platform {

#ifdef _WIN32

static std::string in_directory(const std::string& path) {
    // A bare file name would send the loader through its search path; the prefix ties it to the
    // current directory.
    return path.find_first_of("\\/:") == std::string::npos ? ".\\" + path : path;
}

void* open_library(const std::string& path) {
    return reinterpret_cast<void*>(LoadLibraryA(in_directory(path).c_str()));
}

void* library_symbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close_library(void* library) {
    FreeLibrary(static_cast<HMODULE>(library));
}

bool library_still_loaded(const std::string& path) {
    return GetModuleHandleA(in_directory(path).c_str()) != nullptr;
}

std::string last_library_error() {
    // Read first, before another system call can replace the code.
    DWORD code = GetLastError();
    char text[512] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof text, nullptr);
    // System messages end in a full stop and line break, trimmed so the text fits inside a longer
    // line.
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' ||
                          text[length - 1] == ' ' || text[length - 1] == '.'))
        text[--length] = 0;
    if (length == 0) return "error " + std::to_string(code);
    return text;
}

uintptr_t library_base(void* library, const void*) {
    // On Windows the module handle is itself the load address.
    return reinterpret_cast<uintptr_t>(library);
}

std::string module_beside_executable() {
    char path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string program(path, length);
    size_t slash = program.find_last_of("\\/");
    return (slash == std::string::npos ? "." : program.substr(0, slash)) + "\\Tarvane.gau";
}

void use_binary_stdout() {
    // Text already buffered must go out under the old mode before the switch.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

#else

static std::string in_directory(const std::string& path) {
    return path.find('/') == std::string::npos ? "./" + path : path;
}

void* open_library(const std::string& path) {
    // RTLD_NOW resolves undefined functions here, so a missing one fails the open instead of a
    // later call.
    return dlopen(in_directory(path).c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* library_symbol(void* library, const char* name) {
    return dlsym(library, name);
}

void close_library(void* library) {
    dlclose(library);
}

bool library_still_loaded(const std::string& path) {
    // RTLD_NOLOAD loads nothing, but a handle it returns counts as a reference, which the dlclose
    // below drops.
    void* library = dlopen(in_directory(path).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!library) return false;
    dlclose(library);
    return true;
}

std::string last_library_error() {
    // dlerror clears the error as it returns it, so a second call would give null.
    const char* error = dlerror();
    return error ? error : "unknown error";
}

uintptr_t library_base(void*, const void* symbol) {
    Dl_info info{};
    if (!dladdr(symbol, &info)) return 0;
    return reinterpret_cast<uintptr_t>(info.dli_fbase);
}

std::string module_beside_executable() {
    char path[PATH_MAX + 1] = {};
    // readlink adds no terminator, so the length bounds the string; on failure the path is empty
    // and the directory becomes ".".
    ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    std::string program(path, length > 0 ? size_t(length) : 0);
    size_t slash = program.find_last_of('/');
    return (slash == std::string::npos ? "." : program.substr(0, slash)) + "/libtarvane.so";
}

void use_binary_stdout() {}

#endif

}  // namespace platform
