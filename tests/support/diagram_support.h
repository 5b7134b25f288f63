// Small builders shared by the tests that paint or measure a diagram in a window.
#pragma once

#include <cstdint>
#include <string>

#include "document/entities.h"
#include "platform/gui/windows.h"
#include "shell/state_tables.h"
#include "support/rows.h"

namespace mdr::testing_support {

// A top-level window of the given client size, as a view's frame.
inline window_id frame_window(int width, int height) {
    gui::window_spec desc;
    desc.kind = gui::window_kind::frame;
    desc.rect = {0, 0, width, height};
    return gui::create_window(desc);
}

// A child window of the given size at the frame's top left.
inline window_id child_window(window_id frame, int width, int height) {
    gui::window_spec desc;
    desc.parent = frame;
    desc.rect = {0, 0, width, height};
    return gui::create_window(desc);
}

// A hidden top-level window listed as a view, as the lookups of the view's mapping expect.
inline window_id hidden_view_window(int width, int height) {
    gui::window_spec desc;
    desc.kind = gui::window_kind::frame;
    desc.rect = {0, 0, width, height};
    desc.visible = false;
    window_id view = gui::create_window(desc);
    view_inst_.push_back({view});
    return view;
}

// Adds an Object (a blue Box of size 15 unless told) and widens the level range to it.
inline object_row& place_object(std::uint16_t ref, int level, int x, int y, int shape = 161, int colour = 2,
                                std::uint32_t style = 0x2001, const std::string& id = "Obj") {
    j_.push_back(object_at(ref, level, x, y).with_id(id).with_shape(shape).with_colour(colour).with_style(style));
    update_level_range();
    return const_cast<object_row&>(*j_.find(by_key, ref));
}

}  // namespace mdr::testing_support
