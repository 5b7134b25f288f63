// The hover frame on a frame window and the child windows it crosses: drawn in pixels
// whatever mapping a child keeps (the view keeps the diagram's, Y up), and taken away by
// erase_hover_frame once, leaving every pixel as it was.
#include "viewport/hover_frame.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "tests/render/drawn_box.h"

namespace mdr {
namespace {

std::optional<rect> drawn_box(window_id w) {
    return testing_support::drawn_box(gui::draw_context::for_window(w));
}

TEST(HoverFrame, CrossesAMappedChildInPixelsAndEraseTakesItAwayOnce) {
    clear_state_tables();
    const window_id frame =
        gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 300, 200}, false, true, {}});
    const window_id child = gui::create_window({gui::window_kind::child, frame, "v", {100, 50, 200, 150}, false, true, {}});
    main_inst_.push_back({frame});
    gui::process_pending_events();
    const gui::mapping y_up{{0, 0}, {400, 400}, {50, 50}, {100, -100}};
    {
        gui::draw_context dc = gui::draw_context::for_window(child);
        dc.set_map_mode(gui::map_mode::anisotropic);
        dc.set_mapping(y_up);
    }

    draw_hover_frame(frame, {90, 40, 130, 70});
    mouseoveron_.push_back({frame, 0, 0, {90, 40, 130, 70}});
    // On the child the frame's corner stands at its own top left, moved by the child's place.
    EXPECT_EQ(drawn_box(child), (rect{0, 0, 29, 19}));
    EXPECT_EQ(gui::draw_context::for_window(child).state().maps, y_up);

    erase_hover_frame();
    EXPECT_EQ(drawn_box(child), std::nullopt);
    EXPECT_TRUE(mouseoveron_.empty());
    erase_hover_frame();  // no row left: nothing inverted again
    EXPECT_EQ(drawn_box(child), std::nullopt);

    gui::destroy_window(frame);
    gui::process_pending_events();
    clear_state_tables();
}

}  // namespace
}  // namespace mdr
