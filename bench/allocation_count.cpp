/*
 * Defines the C allocator's entry points so that each call is first counted by its return address,
 * then passed to glibc. The counters only grow, so a caller measures a stretch of work by
 * subtracting two snapshots. Module and drawing counts stay at zero until the matching search has
 * found a loaded library's address range, so that search has to run before the first snapshot.
 */
#include "bench/allocation_count.h"

#include <link.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <string>

// glibc's allocator under its own names, which stay reachable when the
// program defines malloc and the rest.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

// Constant-initialised, so allocations made before dynamic initialisation are counted too.
std::atomic<uint64_t> total_count{0};
std::atomic<uint64_t> module_count{0};
std::atomic<uint64_t> drawing_count{0};

// Executable segments spanning [begin, end); empty until found.
struct CodeSpan {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};

    bool holds(uintptr_t at) const {
        return at >= begin.load(std::memory_order_relaxed) &&
               at < end.load(std::memory_order_relaxed);
    }
};
CodeSpan module_code;
CodeSpan drawing_code[2];

// Runs inside every allocation, so it must not allocate itself: that would re-enter malloc without
// end.
void count(const void* caller) {
    total_count.fetch_add(1, std::memory_order_relaxed);
    auto at = reinterpret_cast<uintptr_t>(caller);
    if (module_code.holds(at)) module_count.fetch_add(1, std::memory_order_relaxed);
    if (drawing_code[0].holds(at) || drawing_code[1].holds(at))
        drawing_count.fetch_add(1, std::memory_order_relaxed);
}

struct CodeSearch {
    std::string_view library;
    uintptr_t begin = UINTPTR_MAX;
    uintptr_t end = 0;
};

// A non-zero return ends dl_iterate_phdr's walk, so the first library whose name matches is the
// one used.
int find_code(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<CodeSearch*>(data);
    std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    if (!name.ends_with(search->library)) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        // Segment addresses are relative to the load base: base 0x70000000 with p_vaddr 0x1000 and
        // p_memsz 0x500 gives [0x70001000, 0x70001500).
        uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        search->begin = std::min(search->begin, begin);
        search->end = std::max(search->end, uintptr_t(begin + segment.p_memsz));
    }
    return 1;
}

}  // namespace

AllocationCount allocations_so_far() {
    return {total_count.load(), module_count.load(), drawing_count.load()};
}

namespace {

bool find_code_of(std::string_view library, CodeSpan& span) {
    CodeSearch search{library};
    dl_iterate_phdr(find_code, &search);
    // An end still at 0 means no match or no executable segment; the span is then left as it was.
    if (search.end == 0) return false;
    span.begin = search.begin;
    span.end = search.end;
    return true;
}

}  // namespace

bool count_module_code_of(std::string_view library) {
    return find_code_of(library, module_code);
}

bool count_drawing_code_of(std::string_view cairo, std::string_view pixman) {
    // If cairo is not found, pixman is not searched for.
    return find_code_of(cairo, drawing_code[0]) && find_code_of(pixman, drawing_code[1]);
}

extern "C" {

void* malloc(size_t size) noexcept {
    // Taken here rather than in count(), where it would give an address in this wrapper instead of
    // the caller's.
    count(__builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(size_t count_of, size_t size) noexcept {
    count(__builtin_return_address(0));
    return __libc_calloc(count_of, size);
}

void* realloc(void* block, size_t size) noexcept {
    count(__builtin_return_address(0));
    return __libc_realloc(block, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

void* memalign(size_t alignment, size_t size) noexcept {
    count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
    count(__builtin_return_address(0));
    // An alignment of 24 fails, as 24 & 23 is 16; the rejected call has already been counted, and
    // *block stays untouched.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* got = __libc_memalign(alignment, size);
    if (!got) return ENOMEM;
    *block = got;
    return 0;
}

}  // extern "C"
