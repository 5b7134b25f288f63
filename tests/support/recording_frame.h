// A stand-in main window of the given client size: it records the menu commands that reach
// it, and is listed as the program's main window, as the text windows expect of a frame.
#pragma once

#include <vector>

#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"

namespace mdr::testing_support {

inline window_id recording_frame(int width, int height, std::vector<int>& tags) {
    gui::window_spec desc;
    desc.kind = gui::window_kind::frame;
    desc.rect = {0, 0, width, height};
    desc.on_event = [&tags](window_id, const gui::event& e) -> gui::result {
        if (e.kind != gui::event_kind::menu) return std::nullopt;
        tags.push_back(e.tag);
        return 0;
    };
    const window_id frame = gui::create_window(desc);
    main_inst_.push_back({frame});
    return frame;
}

}  // namespace mdr::testing_support
