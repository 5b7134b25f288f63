// Text extents and mappings of drawing targets: a window is measured in the font it keeps
// and remembers the mapping it was given; a context is measured and mapped directly.
#include "shell/util/geometry.h"

#include <gtest/gtest.h>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"

namespace mdr {
namespace {

class TargetGeometry : public testing::Test {
protected:
    void SetUp() override {
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 200, 150};
        win = gui::create_window(desc);
        gui::process_pending_events();
    }
    void TearDown() override {
        // The last test destroys the window itself, so it is destroyed here only while it still
        // exists.
        if (gui::is_window(win)) gui::destroy_window(win);
        gui::process_pending_events();
    }
    window_id win = no_window;
};

TEST_F(TargetGeometry, WindowIsMeasuredInItsOwnFont) {
    // The context is a temporary; the font has to stay with the window for the measurement on the
    // next line to see it.
    gui::draw_context::for_window(win).set_font({.height = 12});
    const gui::text_size small = get_text_extent(win, "Wide text");
    gui::draw_context::for_window(win).set_font({.height = 36});
    const gui::text_size large = get_text_extent(win, "Wide text");
    EXPECT_GT(small.width, 0);
    // The font is three times as high, but glyph widths need not scale exactly, so more than
    // double is enough.
    EXPECT_GT(large.width, 2 * small.width);
    EXPECT_GE(large.height, 36);
}

TEST_F(TargetGeometry, WindowKeepsTheMappingItIsGiven) {
    set_window_mapping(win, {10, 20}, {200, -200}, {100, 75}, {100, 100});
    gui::draw_context dc = gui::draw_context::for_window(win);
    EXPECT_EQ(dc.state().maps,
              (gui::mapping{{10, 20}, {200, -200}, {100, 75}, {100, 100}}));
    dc.set_map_mode(gui::map_mode::anisotropic);
    EXPECT_EQ(dc.to_device({10, 20}), (gui::point{100, 75}));
    // x is (210 - 10) * 100 / 200 + 100 = 200 and y is (220 - 20) * 100 / -200 + 75 = -25; the
    // negative extent turns the y axis round.
    EXPECT_EQ(dc.to_device({210, 220}), (gui::point{200, -25}));

    // A window extent of 0 would be a divisor when mapping to device units, so the earlier extent
    // has to stay.
    set_window_mapping(win, {0, 0}, {0, 1}, {0, 0}, {1, 1});  // zero extent: no change
    EXPECT_EQ(gui::draw_context::for_window(win).state().maps.window_extent,
              (gui::point{200, -200}));
}

TEST_F(TargetGeometry, ContextTargetsAndGoneWindows) {
    gui::draw_context image = gui::draw_context::for_image(10, 10);
    set_window_mapping(image, {1, 2}, {3, 4}, {5, 6}, {7, 8});
    EXPECT_EQ(image.state().maps, (gui::mapping{{1, 2}, {3, 4}, {5, 6}, {7, 8}}));
    EXPECT_EQ(get_text_extent(image, "abc"), image.text_extent("abc"));

    gui::destroy_window(win);
    // The id now names no window: measuring gives a zero size instead of failing.
    EXPECT_EQ(get_text_extent(win, "abc"), (gui::text_size{}));
    set_window_mapping(win, {1, 2}, {3, 4}, {5, 6}, {7, 8});  // ignored
}

}  // namespace
}  // namespace mdr
