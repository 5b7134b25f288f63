// The Refresh command: the view drawn again with its clusters laid out afresh.
#pragma once

namespace mdr {

// Paints what waits first, since the layouts measure Objects where the view last drew them
// (Objects made since the last paint, a folder tree at start-up, say); then re-lays out the
// clusters and marks the view for repainting. Only the marks while there is no view.
void refresh_view();

}  // namespace mdr
