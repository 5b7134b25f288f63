// How the process's heap takes memory from the system and gives it back.
#pragma once

#include <cstddef>

namespace mdr {

// Keeps freed memory at the top of the heap for the next large job instead of handing it
// back at once: a second Smart Sequence or read of a large document would otherwise fault
// in again, page by page, the tens of megabytes the first one freed. Every thread shares
// that one heap. Called once at start, before any thread of the program's starts.
void keep_freed_heap();

// Has the system map the pages under [start, start + bytes) now, in one call, for memory
// about to be written whole (a table's storage block, an index): under a virtual machine
// each page's first write costs a trap into the host, several times what mapping it costs
// here. Best effort: where the system cannot, the first writes map the pages as before.
void populate_pages(const void* start, std::size_t bytes);

}  // namespace mdr
