// A view window of 1600 × 1000 pixels that has painted the document once, so the drawn
// Object rectangles the editing code measures by are there; for the benchmarks that move
// or lay out Objects.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr::bench {

// Opens the view (the one view_inst_ names) and paints level 1 into it.
window_id open_painted_view();
// The same view painting through the view's own handler, as the program's view does: what
// a command invalidates is painted, hit index and all, by the next process_pending_events;
// a mouse release sent to it ends the drag and a view command runs, as in the view.
window_id open_live_view();
void close_painted_view(window_id view);

}  // namespace mdr::bench
