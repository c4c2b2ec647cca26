// Heap allocations counted as they happen: the benchmark binary replaces the
// C allocator's entry points (malloc, calloc, realloc and the aligned ones;
// operator new reaches them too) with counting ones that hand on to glibc's
// own. A call whose return address lies in the module's code counts as the
// module's as well: the module imports no operator new, so it can only
// allocate by calling the C allocator itself.
#pragma once

#include <cstdint>
#include <string_view>

struct AllocationCount {
    uint64_t total;
    uint64_t module;
};

AllocationCount allocations_so_far();

// Takes the executable segments of the loaded library whose file name ends
// in `library` as the module's code. False when no such library is loaded.
bool count_module_code_of(std::string_view library);
