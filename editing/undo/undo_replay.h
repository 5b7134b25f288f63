// Undo and Redo: applying the loaded entry backwards, or the newest redo entry forwards,
// and moving the entry between the two queues.
#pragma once

namespace mdr {

// Undoes the loaded entry and loads the next one. Records put back go to the front of
// their tables. With an empty queue only before_, after_ and the blink mark are emptied.
void undo_loaded_entry();

// Moves the newest redo entry back onto the undo queue, loads it and applies it; records
// put back go to the end of their tables. Nothing changes with an empty redo queue.
void redo_newest_entry();

}  // namespace mdr
