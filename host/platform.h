// What the host needs of the operating system: load a library and find its
// exported data, the directory of the running program, and a standard output
// that writes bytes as they are (no CR before LF on Windows, so transcripts
// match across builds).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Null on failure; `last_library_error` then says why. A path without a
// directory names a file of the current directory, never one the system's
// library search would find.
void* open_library(const std::string& path);
void* library_symbol(void* library, const char* name);
void close_library(void* library);
// Whether a library of that path is still mapped in the process.
bool library_still_loaded(const std::string& path);
std::string last_library_error();

// The base address at which the library holding `symbol` is mapped: what an
// HMODULE is on Windows.
uintptr_t library_base(void* library, const void* symbol);

// The module's file beside the running program: libtarvane.so natively,
// Tarvane.gau on Windows.
std::string module_beside_executable();

void use_binary_stdout();

}  // namespace platform
