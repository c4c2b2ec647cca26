// Heap allocations counted as they happen: the benchmark binary replaces the
// C allocator's entry points (malloc, calloc, realloc and the aligned ones;
// operator new reaches them too) with counting ones that hand on to glibc's
// own. A call whose return address lies in the module's code counts as the
// module's as well: the module imports no operator new, so it can only
// allocate by calling the C allocator itself. So does one from the drawing
// libraries' code (cairo's, pixman's) as theirs: they call the C allocator
// themselves, for what each composite needs (pixman's image of a source, its
// transform), which no caller can hand them.
#pragma once

#include <cstdint>
#include <string_view>

struct AllocationCount {
    uint64_t total;
    uint64_t module;
    uint64_t drawing;
};

AllocationCount allocations_so_far();

// Takes the executable segments of the loaded library whose file name ends
// in `library` as the module's code. False when no such library is loaded.
bool count_module_code_of(std::string_view library);
// The same for the drawing libraries' code, each named by the end of its
// file name; false when one is not loaded.
bool count_drawing_code_of(std::string_view cairo, std::string_view pixman);
