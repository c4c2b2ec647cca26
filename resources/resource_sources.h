// The sources through which the module takes its generated resources: a
// resource script for the Windows DLL (every resource under French, France)
// and, for the native library, the table `native_resources` over the same
// files, pulled in by the assembler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ResourceFile {
    const char* type;       // "BITMAP" or "WAVE"
    uint32_t id;
    std::string file_name;  // in the directory of the generated sources
    size_t file_size;
};

// Written for windres: resources are read from beside the script.
std::string resource_script(const std::vector<ResourceFile>& files);

// A C++ source with top-level assembler: `.incbin` reads each file (bitmaps
// past their file header) into read-only data; the assembler finds the files
// through its include path (-Wa,-I,DIR).
std::string native_table_source(const std::vector<ResourceFile>& files);
