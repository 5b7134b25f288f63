// A view window that runs the view's own handler, for the tests of the floors that hold it.
#pragma once

#include <optional>

#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "view/view_window.h"

namespace mdr::testing_support {

// A child window of the given size at the frame's top left, run by the view's own handler
// but for its start-up steps, which would open a document of their own; listed as the view.
inline window_id live_view_window(window_id frame, int width, int height) {
    gui::window_spec desc;
    desc.parent = frame;
    desc.rect = {0, 0, width, height};
    desc.on_event = [](window_id w, const gui::event& e) -> gui::result {
        return e.kind == gui::event_kind::create ? std::nullopt : win_view_eh(w, e);
    };
    const window_id view = gui::create_window(desc);
    view_inst_.push_back({view});
    return view;
}

}  // namespace mdr::testing_support
