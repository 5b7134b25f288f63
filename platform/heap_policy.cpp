#include "platform/heap_policy.h"

#include <malloc.h>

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

}  // namespace mdr
