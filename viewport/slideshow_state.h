// Whether a slideshow shows the view. The slideshow itself is not built yet; it sets the state
// as it starts and ends, so until it is, none runs.
#pragma once

namespace mdr {

// True while a slideshow runs.
bool is_slideshow_running();
void set_slideshow_running(bool running);

}  // namespace mdr
