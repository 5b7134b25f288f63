// Small builders shared by the tests that paint or measure a diagram in a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/entities.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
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

// Every pixel of the window's picture, row by row.
inline std::vector<gui::colour> window_pixels(window_id w) {
    const gui::draw_context dc = gui::draw_context::for_window(w);
    std::vector<gui::colour> out;
    out.reserve(static_cast<std::size_t>(dc.width()) * static_cast<std::size_t>(dc.height()));
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) out.push_back(dc.device_pixel(x, y).value_or(0));
    return out;
}

}  // namespace mdr::testing_support
