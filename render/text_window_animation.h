// The zoom animation of opening and closing text windows, and the Print dialog's page frame
// on the view.
#pragma once

namespace mdr {

void register_text_window_animation();

}  // namespace mdr
