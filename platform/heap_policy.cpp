#include "platform/heap_policy.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace mdr {

void keep_freed_heap() {
    // Up to 64 MB stays with the process; blocks below 32 MB come from the heap, so that the
    // tables' storage is reused rather than mapped and unmapped at each growth.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // One heap for every thread: the start's document, read on a thread of its own, then
    // lies where every later document is read and can reuse it; and a second heap would grow
    // a page at a time, a system call each that stalls the other thread (thousands of them
    // for a large document).
    mallopt(M_ARENA_MAX, 1);
}

void populate_pages(const void* start, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (bytes == 0) return;
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(start) + bytes + page - 1) & ~(page - 1);
    // An old kernel answers EINVAL, and a range past the mapped memory ENOMEM: the first
    // writes then map what is left.
    (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace mdr
