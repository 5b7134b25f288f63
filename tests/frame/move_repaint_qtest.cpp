// What a move repaints: the area the marked Objects reach and the Links at them, gathered
// into one update of the view; the Sequencer's temporary Links are left out. And whatever a
// change marks for repainting, painted piece by piece as the window system may hand it over,
// shows what a full repaint shows: after a move of either end of a Link, a resize, a shape
// change in Object Properties, Undo, and with the hover mark on an Object a repaint covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "document/level_masks.h"
#include "document/object_shapes.h"
#include "document/records.h"
#include "editing/drag/move_marked.h"
#include "editing/marking/hit_test.h"
#include "editing/marking/mouse_over.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "entities/link_services.h"
#include "entities/object_properties_dialog.h"
#include "entities/object_property_rules.h"
#include "platform/clock.h"
#include "platform/gui/draw.h"
#include "platform/gui/mouse_state.h"
#include "platform/gui/windows.h"
#include "shell/state/change_marks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/after_event.h"
#include "support/diagram_support.h"
#include "support/live_view_window.h"
#include "support/plain_view_fixture.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "view/view_window.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using gui::screen_rect;

class move_repaint : public testing::Test {
protected:
    window_id frame = no_window;
    window_id view = no_window;

    void SetUp() override {
        reset();
        frame = testing_support::frame_window(1000, 800);
        view = testing_support::child_window(frame, 400, 300);
        for (int i = 0; i < 20 && gui::pending_update_rect(view) != screen_rect{}; ++i) gui::process_pending_events();
        view_inst_.push_back({view});
        // Document (x, y) shows at pixel (200 + x, 150 - y).
        gui::draw_context dc = gui::draw_context::for_window(view);
        dc.set_map_mode(gui::map_mode::anisotropic);
        ASSERT_TRUE(dc.set_mapping({{0, 0}, {1, 1}, {200, 150}, {1, -1}}));
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        clear_state_tables();
        label_pt_.clear();
        clear_document_tables();
        objrect_.clear();
        testing_support::reset_all_hooks();
        reset_view_state();
    }
    // Object 1 at (0, 0), drawn 20 units square, marked; Object 2 far away.
    void marked_object() {
        j_.push_back(testing_support::object_at(1, 1, 0, 0));
        j_.push_back(testing_support::object_at(2, 1, 5000, 5000));
        object_rect_row row;
        row.window = view;
        row.ref = 1;
        row.level = 1;
        row.r = {0, 20, 20, 0};
        add_object_rect(row);
        mark_object(1);
    }
};

TEST_F(move_repaint, MovedAreaAndLinksAreRepaintedAsOneArea) {
    marked_object();
    b_.push_back(testing_support::link_between(2, 1).with_style(0x1000));  // temporary: no repaint
    ASSERT_TRUE(move_marked_entities(10, 0));
    testing_support::end_event();
    // The drawn square shifted by 10, 10 pixels around it.
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{200, 120, 240, 160}));

    b_.push_back(testing_support::link_between(1, 2));
    ASSERT_TRUE(move_marked_entities(10, 0));
    testing_support::end_event();
    // Now also 40 units around the Object's place (20, 0), reaching (-20, 40)-(60, -40).
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{180, 110, 260, 190}));
}

// ---------------------------------------------------------------- The marked area against a full repaint

using pixels = std::vector<gui::colour>;

std::string newest_step() { return undoq_.empty() ? std::string() : undoq_[undoq_.first()].name; }

class repaint_check : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"move-repaint", {.settings = "settings"}};
    window_id frame = no_window;
    window_id view = no_window;
    bool held = false;
    std::chrono::system_clock::time_point now{std::chrono::milliseconds(1'000'000)};

    void SetUp() override {
        reset();
        frame = testing_support::frame_window(1000, 800);
        main_inst_.push_back({frame});
        view = testing_support::live_view_window(frame, 900, 700);
        gui::set_left_button_source([this] { return held; });
        set_clock([this] { return now; });
        diagram();
        redraw_view();
        settle();
    }
    void TearDown() override {
        gui::set_left_button_source({});
        gui::destroy_window(frame);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        testing_support::reset_program_state();
        clear_undo_tables();
        load_level_masks();
    }
    // Alpha -> Beta, a straight Link with its label above the middle; Beta -> Gamma, a
    // strongly bent Curve 1 with a label far to the side; Delta alone.
    static void diagram() {
        using testing_support::place_object;
        place_object(1, 1, -600, 0, object_shape::box, 2, 0x2001, "Alpha");
        place_object(2, 1, 0, -150, object_shape::box, 4, 0x2001, "Beta");
        place_object(3, 1, 500, 300, object_shape::box, 9, 0x2001, "Gamma");
        place_object(4, 1, -400, -500, object_shape::box, 12, 0x2001, "Delta");
        b_.push_back(testing_support::link_between(1, 2).with_label("alpha to beta"));
        link_row bent = testing_support::link_between(2, 3).with_label("bent");
        bent.shape_style = 5 * 256;       // Curve 1
        bent.bits |= 0x8000 | 0x4000 | 1;  // curvature 12, one arrowhead
        bent.label_pos_color = 13u << 16;  // far above and left of the middle
        b_.push_back(bent);
    }
    void settle() {
        for (int i = 0; i < 20 && gui::pending_update_rect(view) != gui::screen_rect{}; ++i) gui::process_pending_events();
    }
    void later(int ms) { now += std::chrono::milliseconds(ms); }
    void send(gui::event_kind kind, gui::point at) {
        gui::event e;
        e.kind = kind;
        e.x = at.x;
        e.y = at.y;
        if (kind == gui::event_kind::mousedown) held = true;
        if (kind == gui::event_kind::mouseup) held = false;
        testing_support::deliver_event(view, e);
    }
    // A point of the Object's marking band (its left part), in device pixels.
    gui::point band_of(std::uint16_t ref) const {
        const rect r = get_object_rect(ref).value();
        const gui::point a = view_document_to_device({r.left, r.top}).value();
        const gui::point b = view_document_to_device({r.right, r.bottom}).value();
        return {a.x + (b.x - a.x) / 6, (a.y + b.y) / 2};
    }
    gui::point bottom_right_of(std::uint16_t ref) const {
        const rect r = get_object_rect(ref).value();
        return view_document_to_device({r.right, r.bottom}).value();
    }
    // A drag from `from` by (dx, dy) pixels in steps, the view painting between them as it
    // would; the release's own repaint is left to the check.
    void drag(gui::point from, int dx, int dy) {
        send(gui::event_kind::mousedown, from);
        for (int k = 1; k <= 5; ++k) {
            later(100);
            send(gui::event_kind::mousemove, {from.x + dx * k / 5, from.y + dy * k / 5});
            settle();
        }
        send(gui::event_kind::mouseup, {from.x + dx, from.y + dy});
    }
    void click(gui::point at) {
        send(gui::event_kind::mousedown, at);
        send(gui::event_kind::mouseup, at);
        settle();
        later(1000);
    }

    // Paints what the change marked, one rectangle of the marked area at a time, then
    // compares the picture with a full repaint of the same document.
    void expect_marked_area_shows_the_change(const std::string& what) {
        SCOPED_TRACE(what);
        testing_support::end_event();
        for (int round = 0; round < 5; ++round) {
            const std::vector<gui::screen_rect> due = gui::take_pending_update_rects(view);
            if (due.empty()) break;
            for (const gui::screen_rect& r : due) {
                gui::event e;
                e.kind = gui::event_kind::update;
                e.left = r.left;
                e.top = r.top;
                e.right = r.right;
                e.bottom = r.bottom;
                gui::send_event(view, e);
            }
        }
        const pixels pieces = testing_support::window_pixels(view);
        redraw_view();
        settle();
        const pixels full = testing_support::window_pixels(view);
        ASSERT_EQ(pieces.size(), full.size());
        const int width = gui::client_rect(view).width();
        int differ = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        for (std::size_t i = 0; i < full.size(); ++i) {
            if (pieces[i] == full[i]) continue;
            ++differ;
            const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
        EXPECT_EQ(differ, 0) << "pixels left stale in (" << left << ", " << top << ")-(" << right << ", " << bottom
                             << ")";
    }
};

// Dragging Beta up left the Link from Alpha ending where Beta had been, a gap to Beta and the
// arrowhead on its own; the same for the tail end and for the bent Link with its far label.
TEST_F(repaint_check, moving_an_end_of_a_link_repaints_the_link_where_it_now_runs) {
    struct move_case {
        const char* what;
        std::uint16_t ref;
        int dx, dy;
    };
    const move_case cases[] = {
        {"the head end 150 pixels up", 2, 0, -150},
        {"the tail end right and down", 1, 180, 120},
        {"the middle Object of two Links, far", 2, -250, 200},
        {"the end of the bent Link", 3, -120, -160},
    };
    for (const move_case& c : cases) {
        drag(band_of(c.ref), c.dx, c.dy);
        ASSERT_EQ(newest_step(), "Move Object") << c.what;
        expect_marked_area_shows_the_change(c.what);
        undo_menu_command();
        expect_marked_area_shows_the_change(std::string("Undo of ") + c.what);
    }
}

TEST_F(repaint_check, resizing_an_object_repaints_its_links) {
    click(band_of(2));
    ASSERT_TRUE(is_object_marked(2));
    drag(bottom_right_of(2), 90, 70);
    ASSERT_EQ(newest_step(), "Resize Object");
    expect_marked_area_shows_the_change("resize");
}

// The values Object Properties' OK takes: a new shape and size for the Object, moved by (dx, dy).
bool new_shape_from_object_properties(std::uint16_t ref, int dx, int dy) {
    const object_row o = *j_.find(by_key, ref);
    object_dialog_values v;
    v.ref = ref;
    v.id = o.id;
    v.shape_position = 5;  // Ellipse
    v.size_position = position_of_size(45);
    v.style = style_to_choices(o.style);
    v.x = o.x + dx;
    v.y = o.y + dy;
    return object_properties_ok(v);
}

// The shape and size chosen in Object Properties move where the Object's Links end; a far
// new place leaves the Links' old course outside the area around the new one.
TEST_F(repaint_check, a_new_shape_from_object_properties_repaints_its_links) {
    const struct {
        const char* what;
        int dx, dy;
    } cases[] = {{"shape, size and a near place", -60, 40}, {"shape, size and a far place", 1400, 700}};
    for (const auto& c : cases) {
        mark_object(2);
        ASSERT_TRUE(new_shape_from_object_properties(2, c.dx, c.dy));
        expect_marked_area_shows_the_change(c.what);
    }
}

// The hover mark was drawn by inversion and left alone by a paint: a repaint over it kept its
// row, and the mouse leaving then inverted that frame once more onto the fresh picture.
TEST_F(repaint_check, a_repaint_over_the_hover_mark_leaves_no_frame_behind) {
    struct hover_case {
        const char* what;
        void (*change)();
    };
    const hover_case cases[] = {
        {"the whole view repainted (F11)", [] { redraw_view(); }},
        {"the Object renamed under the pointer",
         [] {
             const auto h = j_.find_first(by_key, 4);
             object_row o = j_.take(h);
             o.id = "Delta with a much longer name";
             j_.push_back(o);
             invalidate_rect({o.x - 600, o.y + 200, o.x + 600, o.y - 200}, 0);
         }},
        {"Undo of the new Object under the pointer", [] { undo_menu_command(); }},
        {"Object Properties giving the Object under the pointer a new shape",
         [] { ASSERT_TRUE(new_shape_from_object_properties(4, 0, 0)); }},
    };
    for (const hover_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Delta made anew as its own step, so that Undo takes it away.
        clear_undo_tables();
        j_.erase_key(by_key, 4);
        edit_command(edit_code::begin_change);
        testing_support::place_object(4, 1, -400, -500, object_shape::box, 12, 0x2001, "Delta");
        mark_object(4);
        record_undo_entry("Create Object");
        clear_marks();
        redraw_view();
        settle();
        const gui::point over = band_of(4);
        send(gui::event_kind::mousemove, over);
        settle();
        ASSERT_FALSE(mouseoveron_.empty());
        c.change();
        settle();
        send(gui::event_kind::mousemove, {over.x + 300, over.y - 20});  // off to empty space
        settle();
        expect_marked_area_shows_the_change(c.what);
    }
}

}  // namespace
}  // namespace mdr
