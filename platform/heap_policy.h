// How the process's heap gives memory back to the system.
#pragma once

namespace mdr {

// Keeps freed memory at the top of the heap for the next large job instead of handing it
// back at once: a second Smart Sequence or read of a large document would otherwise fault
// in again, page by page, the tens of megabytes the first one freed. Every thread shares
// that one heap. Called once at start, before any thread of the program's starts.
void keep_freed_heap();

}  // namespace mdr
