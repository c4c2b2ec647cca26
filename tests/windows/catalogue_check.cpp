// catalogue_check MODULE: loads the Windows DLL as the simulator does, reads
// its exported `Linkage` and checks the gauge list against the catalogue:
// names, order, default widths, which gauges have a gauge callback and a
// mouse area list, and the null that ends the list. Prints what is wrong, one
// line each; exit status 0 when nothing is.
#include <windows.h>

#include <cstdio>

#include "tests/catalogue_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: catalogue_check MODULE\n");
        return 64;
    }
    HMODULE module = LoadLibraryA(argv[1]);
    if (!module) {
        std::printf("catalogue_check: %s: cannot load (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    auto* linkage = reinterpret_cast<const LinkageHead*>(GetProcAddress(module, "Linkage"));
    if (!linkage) {
        std::printf("catalogue_check: %s: exports no Linkage\n", argv[1]);
        return 1;
    }
    auto faults = expected::catalogue_faults(linkage_gauges(linkage));
    for (const std::string& fault : faults) std::printf("catalogue_check: %s\n", fault.c_str());
    FreeLibrary(module);
    return faults.empty() ? 0 : 1;
}
