// Every benchmark runs on the heap the program runs on: the same policy, set before main.
#include "platform/heap_policy.h"

namespace {

const bool heap_kept = (mdr::keep_freed_heap(), true);

}  // namespace
