// A drawn Object leaves its row on every target, with device pixels only for a level shown
// behind the current one; wall shadows fall everywhere but on the Overview and only with
// both corner coordinates set; handles appear only in the view; each kind of target has its
// output scale.
#include "render/object_rects.h"

#include <gtest/gtest.h>

#include <vector>

#include "entities/object_services.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

constexpr gui::colour shadow_red = gui::rgb(200, 40, 40);
constexpr rect body{-50, 100, 50, 60};

// Origin at the centre of the target, Y up, one unit a pixel, filled white.
void map_y_up(gui::draw_context& dc) {
    dc.fill_rect(0, 0, dc.width(), dc.height(), gui::white);
    dc.set_map_mode(gui::map_mode::anisotropic);
    ASSERT_TRUE(dc.set_mapping({{0, 0}, {1, 1}, {dc.width() / 2, dc.height() / 2}, {1, -1}}));
}

// True when a black pixel lies within one pixel of the logical point p.
bool black_near(const gui::draw_context& dc, gui::point p) {
    const gui::point d = dc.to_device(p);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dc.device_pixel(d.x + dx, d.y + dy) == gui::black) return true;
    return false;
}

int count_colour(const gui::draw_context& dc, gui::colour c) {
    int n = 0;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) n += dc.device_pixel(x, y) == c;
    return n;
}

class ObjectRects : public testing::Test {
protected:
    std::vector<window_id> windows;

    void SetUp() override { reset(); }
    void TearDown() override {
        for (window_id w : windows) gui::destroy_window(w);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        clear_state_tables();
        objrect_.clear();
        reset_view_state();
    }
    window_id make_window(int w = 500, int h = 400) {
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, w, h};
        windows.push_back(gui::create_window(desc));
        return windows.back();
    }
    static void set_zoom(int zoom) {
        view_pos_row row = get_view_state();
        row.zoom = zoom;
        row.scale = zoom * 100;
        pos_.clear();
        pos_.push_back(row);
    }
};

TEST_F(ObjectRects, DeviceRectOnlyForALevelBehindTheCurrentOne) {
    gui::draw_context dc = gui::draw_context::for_image(400, 300);
    map_y_up(dc);
    ASSERT_EQ(get_view_state().level, 1);
    for (int level : {3, 1, 0}) record_object_rect(dc, level + 10, 0, level, body, 1, 0, no_shadow);

    const object_rect_row* behind = get_cached_object_rect(no_window, 13);
    ASSERT_NE(behind, nullptr);
    EXPECT_EQ(behind->level, 3);
    EXPECT_EQ(behind->r, body);
    EXPECT_EQ(behind->slide_vertical, 1);
    EXPECT_EQ(behind->slide_horizontal, 0);
    EXPECT_EQ(behind->device, (rect{150, 50, 250, 90}));
    EXPECT_EQ(behind->on_view_level, 0);
    for (std::int32_t ref : {11, 10}) {
        const object_rect_row* row = get_cached_object_rect(no_window, ref);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->device, rect{});
        EXPECT_EQ(row->on_view_level, 1);
    }
    EXPECT_EQ(object_device_rect(2, dc, body).no_device, 0);
    EXPECT_EQ(object_device_rect(1, dc, body).device, rect{});
}

TEST_F(ObjectRects, WallShadowsNeedBothCornerCoordinates) {
    struct shadow_case {
        int lx;
        int ly;
        bool cast;
    };
    for (const shadow_case c : {shadow_case{-150, -120, true}, shadow_case{0, -120, false},
                                shadow_case{-150, 0, false}, shadow_case{0, 0, false}}) {
        gui::draw_context dc = gui::draw_context::for_image(400, 300);
        map_y_up(dc);
        record_object_rect(dc, 1, 0, 1, body, 0, 0, {c.lx, c.ly, shadow_red});
        if (!c.cast) {
            EXPECT_EQ(count_colour(dc, shadow_red), 0) << c.lx << " " << c.ly;
            continue;
        }
        // On the floor: as wide as the Object, 28 high; on the back wall: 20 wide, as high.
        EXPECT_EQ(dc.get_pixel({0, -120}), shadow_red);
        EXPECT_EQ(dc.get_pixel({-45, -120}), shadow_red);
        EXPECT_EQ(dc.get_pixel({0, -110}), shadow_red);
        EXPECT_EQ(dc.get_pixel({0, -140}), gui::white);
        EXPECT_EQ(dc.get_pixel({-150, 80}), shadow_red);
        EXPECT_EQ(dc.get_pixel({-150, 95}), shadow_red);
        EXPECT_EQ(dc.get_pixel({-165, 80}), gui::white);
        EXPECT_EQ(dc.get_pixel({0, 80}), gui::white);  // the body itself is not drawn here
    }
}

TEST_F(ObjectRects, HandlesOnlyInTheViewAndNoShadowsOnTheOverview) {
    const window_id view = make_window();
    const window_id overview = make_window();
    view_inst_.push_back({view});
    oview_inst_.push_back({overview});
    const shadow_spec shadow{-150, -120, shadow_red};

    gui::draw_context ov = gui::draw_context::for_window(overview);
    map_y_up(ov);
    record_object_rect(ov, 1, 1, 1, body, 0, 0, shadow);
    EXPECT_EQ(ov.get_pixel({0, -120}), gui::white);  // where the floor shadow would fall
    EXPECT_EQ(count_colour(ov, shadow_red), 0);
    EXPECT_EQ(count_colour(ov, gui::black), 0);
    EXPECT_NE(get_cached_object_rect(overview, 1), nullptr);  // recorded all the same

    gui::draw_context picture = gui::draw_context::for_image(400, 300);
    map_y_up(picture);
    record_object_rect(picture, 1, 1, 1, body, 0, 0, no_shadow);
    EXPECT_EQ(count_colour(picture, gui::black), 0);

    struct mark_case {
        int mark;
        bool handles;
        bool centre_circle;
    };
    for (const mark_case c : {mark_case{0, false, false}, mark_case{10, false, false}, mark_case{1, true, false},
                              mark_case{11, true, true}}) {
        gui::draw_context dc = gui::draw_context::for_window(view);
        map_y_up(dc);
        record_object_rect(dc, 1, c.mark, 1, body, 0, 0, shadow);
        EXPECT_GT(count_colour(dc, shadow_red), 0) << c.mark;  // the view has shadows
        // The outlines of the handles 12 units beyond the top left and bottom right corners.
        EXPECT_EQ(black_near(dc, {-62, 100}), c.handles) << c.mark;
        EXPECT_EQ(black_near(dc, {62, 60}), c.handles) << c.mark;
        EXPECT_EQ(dc.get_pixel({0, 80}), gui::white) << c.mark;  // inside the circle and the body
        bool circle = false;  // its outline crosses the row through the centre
        for (int x = 1; x <= 20; ++x) circle = circle || dc.get_pixel({x, 80}) == gui::black;
        EXPECT_EQ(circle, c.centre_circle) << c.mark;
    }
}

TEST_F(ObjectRects, OutputScaleOfEachTarget) {
    const window_id view = make_window(500, 400);
    const window_id overview = make_window();
    const window_id other = make_window(300, 250);
    oview_inst_.push_back({overview});
    set_zoom(50);

    const gui::draw_context picture = gui::draw_context::for_image(100, 200);
    EXPECT_DOUBLE_EQ(get_output_scale(picture), 200 * 0.00055);  // no view

    view_inst_.push_back({view});
    const int view_h = gui::client_rect(view).height();
    ASSERT_GT(view_h, 0);
    EXPECT_DOUBLE_EQ(get_output_scale(gui::draw_context::for_window(view)), view_h * 0.00055);
    EXPECT_DOUBLE_EQ(get_draw_scale(view), view_h * 0.00055);
    EXPECT_DOUBLE_EQ(get_output_scale(gui::draw_context::for_window(overview)), 2.7 / 50);
    EXPECT_DOUBLE_EQ(get_draw_scale(overview), 2.7 / 50);

    // Another window or a picture: the view's scale in proportion to its height.
    EXPECT_NEAR(get_output_scale(picture), 200 * (view_h * 0.00055) / view_h, 1e-12);
    const int other_h = gui::client_rect(other).height();
    EXPECT_NEAR(get_output_scale(gui::draw_context::for_window(other)), other_h * 0.00055, 1e-12);

    const gui::draw_context metafile = gui::draw_context::for_image(100, 300, gui::white, gui::target_kind::metafile);
    EXPECT_DOUBLE_EQ(get_output_scale(metafile), 50.0 * 300 * 0.0000047);
    const gui::draw_context printer = gui::draw_context::for_image(100, 300, gui::white, gui::target_kind::printer);
    EXPECT_DOUBLE_EQ(get_output_scale(printer), 300 * 0.0068);
}

TEST_F(ObjectRects, OutputScaleWithAViewOfNoHeight) {
    view_inst_.push_back({12345});  // a window that is gone: no client area
    const gui::draw_context picture = gui::draw_context::for_image(100, 200);
    EXPECT_DOUBLE_EQ(get_output_scale(picture), 200 * 0.00055);
    EXPECT_DOUBLE_EQ(get_draw_scale(no_window), 0.0);
}

}  // namespace
}  // namespace mdr
