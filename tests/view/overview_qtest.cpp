// The Overview window in a frame whose command handling runs the Overview's commands as
// the program's frame does: opening and closing with the check mark, the zoom raised to
// 100 %, the two forms and their places, the automatic opening, the drag that scrolls,
// a drag cut short by the loss of the focus, the change of form from the popup and from
// the Overview's own event, and the colour of the frame of the visible area.
#include "files/hooks.h"
#include "view/overview.h"

#include <gtest/gtest.h>

#include "chrome/overview_popup.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_support.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/util/numeric.h"
#include "support/document_fixture.h"
#include "support/private_settings_folder.h"
#include "view/view_window.h"
#include "viewport/hooks.h"
#include "viewport/palette.h"
#include "viewport/view_layout.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

class Overview : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder settings{"overview"};
    window_id frame = no_window;
    window_id view = no_window;
    int sequencer_width = 0;
    std::vector<std::string> status;

    void SetUp() override {
        document_fixture::SetUp();
        reset_view_state();
        register_overview();
        // The Overview's popup, loaded from its owner's rows as the program's frame loads it.
        hooks::shell.load_menu_resource = [](int menu_id) -> std::optional<menu_items> {
            if (menu_id != overview_popup_id) return std::nullopt;
            return menu_items_from_rows(overview_popup_rows());
        };
        oview_drag_.clear();
        hooks::shell.sequencer_panel_width = [this] { return sequencer_width; };
        hooks::shell.show_status_text = [this](const std::string& t) { status.push_back(t); };
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 1000, 700}, false, true,
                                    [](window_id, const gui::event& e) -> gui::result {
                                        if (e.kind != gui::event_kind::menu) return std::nullopt;
                                        if (e.tag == menu_tag::overview) overview_menu_command();
                                        do_overview_popup_command(e.tag);
                                        return 0;
                                    }});
        main_inst_.push_back({frame});
        view = gui::create_window({gui::window_kind::child, frame, "v", {0, 0, 10, 10}, false, true, {}, true});
        view_inst_.push_back({view});
        regi_set_int("Menu", 4, 1);
        init_view_scrollbars(view);
        layout_view_window();
        gui::process_pending_events();
    }
    void TearDown() override {
        gui::destroy_window(frame);
        gui::process_pending_events();
        reset_view_state();
        document_fixture::TearDown();
    }

    window_id overview() const { return only_window(oview_inst_).value_or(no_window); }
    void command() { send_menu_cmd_now(menu_tag::overview); }
    void send_menu_cmd_now(int tag) {
        gui::event e;
        e.kind = gui::event_kind::menu;
        e.tag = tag;
        gui::send_event(frame, e);
        gui::process_pending_events();
    }
    gui::result mouse(gui::event_kind kind, int x, int y, int button = 0) {
        gui::event e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.button = button;
        return gui::send_event(overview(), e);
    }
};

TEST_F(Overview, CommandTogglesWindowAndCheckAndRaisesALowZoom) {
    set_view_field(11, 4000);  // 40 %
    command();
    ASSERT_NE(overview(), no_window);
    EXPECT_TRUE(is_menu_checked(menu_tag::overview));
    EXPECT_EQ(get_view_state().zoom, 100);
    command();
    EXPECT_EQ(overview(), no_window);
    EXPECT_FALSE(is_menu_checked(menu_tag::overview));
    set_view_field(11, 5100);  // from 51 % the zoom stays
    command();
    EXPECT_EQ(get_view_state().zoom, 51);
}

TEST_F(Overview, AutoOpenFollowsTheStoredZoom) {
    // Through the hook the document opening calls.
    hooks::files.auto_open_overview(1, 50);
    EXPECT_NE(overview(), no_window) << "50 % opens a closed Overview";
    hooks::files.auto_open_overview(1, 50);
    EXPECT_NE(overview(), no_window) << "and leaves an open one";
    hooks::files.auto_open_overview(1, 51);
    EXPECT_EQ(overview(), no_window) << "51 % closes an open one";
    hooks::files.auto_open_overview(1, 51);
    EXPECT_EQ(overview(), no_window);
    hooks::files.auto_open_overview(0, 10);
    EXPECT_EQ(overview(), no_window) << "the preference off does nothing";
    command();
    hooks::files.auto_open_overview(0, 90);
    EXPECT_NE(overview(), no_window);
}

TEST_F(Overview, FloatingOpensAtTheRememberedPlaceInsideTheFrame) {
    regi_set_int("Window", 7, 0);
    command();
    // The first time in the view's bottom right corner, a 200 x 150 client area with its
    // caption and border, 4 pixels inside the corner: the diagram's top left stays in sight.
    const gui::screen_rect v = gui::outer_rect(view);
    const gui::screen_rect first = gui::outer_rect(overview());
    EXPECT_EQ(first.right, v.right - 4);
    EXPECT_EQ(first.bottom, v.bottom - 4);
    EXPECT_EQ(gui::captioned_client_rect(first).width(), 200);
    EXPECT_EQ(gui::captioned_client_rect(first).height(), 150);
    // Closed at 250 × 180 it comes back there; at 640 × 300 the earlier place stays.
    gui::move_window(overview(), {300, 200, 550, 380});
    gui::event close;
    close.kind = gui::event_kind::closerequest;
    EXPECT_FALSE(gui::send_event(overview(), close));
    gui::destroy_window(overview());
    EXPECT_FALSE(is_menu_checked(menu_tag::overview));
    command();
    EXPECT_EQ(gui::outer_rect(overview()), (gui::screen_rect{300, 200, 550, 380}));
    gui::move_window(overview(), {100, 100, 740, 400});
    gui::send_event(overview(), close);
    gui::destroy_window(overview());
    command();
    EXPECT_EQ(gui::outer_rect(overview()), (gui::screen_rect{300, 200, 550, 380}));
    // Right of an open Sequencer column.
    gui::destroy_window(overview());
    sequencer_width = 330;
    set_menu_check(menu_tag::overview, 0);
    command();
    EXPECT_EQ(gui::outer_rect(overview()).left, 330);
}

// Floating, the Overview is a captioned window with a close box; the user moves it by its
// title bar and sizes it by its border, its picture fills the client area at every size, and
// the close box closes it, remembering where it stood for the next opening.
TEST_F(Overview, FloatingIsACaptionedWindowMovedSizedAndClosedByHand) {
    regi_set_int("Window", 7, 0);
    set_para(para::background_colour, 12);
    command();
    const window_id w = overview();
    ASSERT_NE(w, no_window);
    EXPECT_TRUE(gui::is_captioned(w));
    EXPECT_EQ(gui::window_title(w), "Overview");
    auto client_on_frame = [&w] { return gui::captioned_client_rect(gui::outer_rect(w)); };
    EXPECT_EQ(client_on_frame().width(), 200);
    EXPECT_EQ(client_on_frame().height(), 150);
    // The miniature covers the whole client area, corners included.
    auto corners_show_the_background = [&w] {
        gui::process_pending_events();
        const gui::draw_context dc = gui::draw_context::for_window(w);
        const gui::colour back = get_palette_color(12);
        return dc.device_pixel(0, 0) == back && dc.device_pixel(dc.width() - 1, 0) == back &&
               dc.device_pixel(0, dc.height() - 1) == back && dc.device_pixel(dc.width() - 1, dc.height() - 1) == back;
    };
    EXPECT_TRUE(corners_show_the_background());

    const gui::screen_rect opened = gui::outer_rect(w);
    gui::drag_caption(w, gui::caption_part::title, -100, -60);
    EXPECT_EQ(gui::outer_rect(w), (gui::screen_rect{opened.left - 100, opened.top - 60, opened.right - 100,
                                                    opened.bottom - 60}));
    gui::drag_caption(w, gui::caption_part::bottom_right, 50, 30);
    EXPECT_EQ(client_on_frame().width(), 250);
    EXPECT_EQ(client_on_frame().height(), 180);
    EXPECT_EQ(gui::client_rect(w).width(), 250);
    EXPECT_TRUE(corners_show_the_background());

    const gui::screen_rect closed_at = gui::outer_rect(w);
    gui::drag_caption(w, gui::caption_part::close_box);
    gui::process_pending_events();
    EXPECT_EQ(overview(), no_window);
    EXPECT_FALSE(is_menu_checked(menu_tag::overview));
    command();
    EXPECT_EQ(gui::outer_rect(overview()), closed_at);
    EXPECT_EQ(gui::client_rect(overview()).width(), 250);
}

TEST_F(Overview, DockedRaisesTheColumnAndFillsItsTop) {
    regi_set_int("Window", 7, 1);
    regi_set_int("Window", 5, 100);
    regi_set_int("Window", 6, 80);
    set_menu_check(menu_tag::sequencer, 0);
    command();
    EXPECT_EQ(regi_get_int("Window", 5), 130);
    EXPECT_EQ(regi_get_int("Window", 6), 90);
    EXPECT_TRUE(is_menu_checked(menu_tag::sequencer));
    const gui::screen_rect v = gui::outer_rect(view);
    EXPECT_EQ(v.left, 131);
    EXPECT_EQ(gui::outer_rect(overview()), (gui::screen_rect{0, v.top + 3, 127, v.top + 87}));
    regi_set_int("Window", 7, 0);
}

TEST_F(Overview, DragScrollsOnceAtTheRelease) {
    command();
    const window_id w = overview();
    mouse(gui::event_kind::mousedown, 50, 50);
    EXPECT_EQ(gui::mouse_capture(), w);
    EXPECT_EQ(gui::window_cursor(w), gui::cursor_code::grabbing_hand);
    mouse(gui::event_kind::mousemove, 90, 60);
    mouse(gui::event_kind::mousemove, 150, 50);
    EXPECT_EQ(get_view_state().scroll_x, 0) << "nothing scrolls during the drag";
    mouse(gui::event_kind::mouseup, 150, 50);
    const int moved = mul_div(100, 8400, gui::screen_width());
    EXPECT_EQ(get_view_state().scroll_x, -moved);
    EXPECT_EQ(get_view_state().scroll_y, 0);
    EXPECT_EQ(gui::scroll_pos(view, gui::horizontal_bar), -moved);
    // Out of range on one axis: that axis and its thumb stay, the other moves.
    set_view_field_and_thumb(view_target_scroll_y, 0, 1990);
    mouse(gui::event_kind::mousedown, 50, 50);
    mouse(gui::event_kind::mouseup, 40, 40);
    EXPECT_EQ(get_view_state().scroll_x, -moved + mul_div(10, 8400, gui::screen_width()));
    EXPECT_EQ(get_view_state().scroll_y, 1990);
    EXPECT_EQ(gui::scroll_pos(view, gui::vertical_bar), 1990);
    EXPECT_EQ(gui::mouse_capture(), no_window);
    EXPECT_EQ(gui::window_cursor(w), gui::cursor_code::open_hand);
    EXPECT_TRUE(oview_drag_.empty());
}

TEST_F(Overview, ClickWithoutMovementScrollsNothing) {
    command();
    mouse(gui::event_kind::mousedown, 50, 50);
    mouse(gui::event_kind::mouseup, 50, 50);
    EXPECT_EQ(get_view_state().scroll_x, 0);
    EXPECT_TRUE(oview_drag_.empty());
    mouse(gui::event_kind::mousemove, 20, 20);
    EXPECT_EQ(status.back(), "Overview: Drag");
}

TEST_F(Overview, LosingTheFocusMidDragReleasesTheCaptureAndErasesTheCrosshairs) {
    command();
    const window_id w = overview();
    gui::process_pending_events();
    auto row = [w] {
        std::vector<std::optional<gui::colour>> pixels;
        for (int x = 0; x < 40; ++x) pixels.push_back(gui::draw_context::for_window(w).device_pixel(x, 60));
        return pixels;
    };
    const auto before = row();
    mouse(gui::event_kind::mousedown, 50, 50);
    mouse(gui::event_kind::mousemove, 70, 60);
    EXPECT_NE(row(), before) << "the crosshair inverts its line";
    gui::event lose;
    lose.kind = gui::event_kind::losefocus;
    gui::send_event(w, lose);
    EXPECT_TRUE(oview_drag_.empty());
    EXPECT_EQ(gui::mouse_capture(), no_window);
    gui::process_pending_events();
    EXPECT_EQ(row(), before);
    mouse(gui::event_kind::mouseup, 120, 60);
    EXPECT_EQ(get_view_state().scroll_x, 0) << "a cut drag never scrolls";
}

TEST_F(Overview, PopupDocksAndFloats) {
    regi_set_int("Window", 7, 0);
    command();
    gui::script_popup_choice(menu_tag::change_to_docked);
    mouse(gui::event_kind::mousedown, 20, 20, 1);
    gui::process_pending_events();
    ASSERT_NE(overview(), no_window);
    EXPECT_EQ(regi_get_int("Window", 7), 1);
    EXPECT_EQ(gui::outer_rect(overview()).left, 0);
    EXPECT_TRUE(is_menu_checked(menu_tag::overview));
    gui::script_popup_choice(menu_tag::change_to_floating);
    mouse(gui::event_kind::mousedown, 20, 20, 1);
    gui::process_pending_events();
    ASSERT_NE(overview(), no_window);
    EXPECT_EQ(regi_get_int("Window", 7), 0);
    gui::script_popup_choice(menu_tag::close_overview);
    mouse(gui::event_kind::mousedown, 20, 20, 1);
    gui::process_pending_events();
    EXPECT_EQ(overview(), no_window);
    EXPECT_FALSE(is_menu_checked(menu_tag::overview));
}

// Let go over the status window, a floating Overview goes back up above it, however far
// down it was dragged; above the status window it stays where it was put.
TEST_F(Overview, MoveEndingOverTheStatusWindowComesBackAboveIt) {
    regi_set_int("Window", 7, 0);
    regi_set_int("Menu", 2, 1);
    layout_view_window();
    const gui::screen_rect c = gui::client_rect(frame);
    const window_id status_window =
        gui::create_window({gui::window_kind::child, frame, "s", {0, c.bottom - 17, c.right, c.bottom}, false, true, {}});
    status_inst_.push_back({status_window});
    command();
    const window_id w = overview();
    const int status_top = gui::outer_rect(status_window).top;
    // Dragged by its title bar from where it stands, 10 and 17 pixels and far down over the
    // status window.
    for (const int down : {10, 17, 300}) {
        SCOPED_TRACE(down);
        gui::move_window(w, {400, status_top - 180, 650, status_top});
        gui::drag_caption(w, gui::caption_part::title, 0, down);
        gui::process_pending_events();
        EXPECT_EQ(gui::outer_rect(w), (gui::screen_rect{400, status_top - 180, 650, status_top}));
    }
    gui::drag_caption(w, gui::caption_part::title, 0, -100);
    gui::process_pending_events();
    EXPECT_EQ(gui::outer_rect(w), (gui::screen_rect{400, status_top - 280, 650, status_top - 100}));
    regi_set_int("Menu", 2, 0);
}

TEST_F(Overview, MoveEndingOnTheSequencerColumnDocksFromInsideItsOwnEvent) {
    regi_set_int("Window", 7, 0);
    regi_set_int("Window", 5, 130);
    sequencer_width = 130;
    command();
    const window_id first = overview();
    gui::move_window(first, {100, 40, 300, 190});  // left edge at 100: stays floating
    gui::send_event(first, gui::native_event(gui::native_message::move_size_end));
    EXPECT_EQ(overview(), first);
    EXPECT_EQ(gui::outer_rect(first).left, 130);
    gui::move_window(first, {99, 40, 299, 190});
    gui::send_event(first, gui::native_event(gui::native_message::move_size_end));
    EXPECT_FALSE(gui::is_window(first));
    gui::process_pending_events();
    ASSERT_NE(overview(), no_window);
    EXPECT_NE(overview(), first);
    EXPECT_EQ(regi_get_int("Window", 7), 1);
    regi_set_int("Window", 7, 0);
}

TEST_F(Overview, FrameColourContrastsWithTheBackground) {
    command();
    const window_id w = overview();
    // The view here keeps plain pixels, so the frame's half sizes are its pixels div 64.
    const gui::screen_rect v = gui::client_rect(view), o = gui::client_rect(w);
    const int left = o.width() / 2 - v.width() / 64, top = o.height() / 2 - v.height() / 64;
    for (const auto& [background, expected] : {std::pair{12, gui::black}, {3, gui::white}, {20, gui::white}}) {
        set_para(para::background_colour, background);
        gui::invalidate(w);
        gui::process_pending_events();
        // The pen is dotted: every other pixel of the top edge at most is left out.
        int hits = 0;
        for (int x = left; x < o.width() - left; ++x)
            hits += gui::draw_context::for_window(w).device_pixel(x, top) == expected ? 1 : 0;
        EXPECT_GE(hits, (o.width() - 2 * left) / 3) << background;
    }
    // Any other target gets no frame.
    gui::draw_context image = gui::draw_context::for_image(o.width(), o.height(), gui::rgb(1, 2, 3));
    draw_overview_view_rect(image);
    for (int x = left; x < o.width() - left; ++x) EXPECT_EQ(image.device_pixel(x, top), gui::rgb(1, 2, 3));
}

TEST_F(Overview, MiniatureMovedWithTheScrollMatchesAFreshPainting) {
    for (std::uint16_t ref = 1; ref <= 12; ++ref)
        j_.push_back(testing_support::object_at(ref, 1, (ref % 4) * 900 - 1500, (ref / 4) * 700 - 900).with_colour(ref));
    update_level_range();
    command();
    const window_id w = overview();
    auto pixels = [w] {
        gui::process_pending_events();
        std::vector<std::optional<gui::colour>> all;
        const gui::draw_context dc = gui::draw_context::for_window(w);
        for (int y = 0; y < dc.height(); y += 3)
            for (int x = 0; x < dc.width(); x += 3) all.push_back(dc.device_pixel(x, y));
        return all;
    };
    const auto first = pixels();
    for (const auto& [sx, sy] : {std::pair{120, -80}, {-400, 300}, {1900, 0}}) {
        change_view_state(view_target_scroll_x, view_code::set, sx);
        change_view_state(view_target_scroll_y, view_code::set, sy);
        gui::invalidate(w);
        const auto moved = pixels();
        drop_overview_picture();
        gui::invalidate(w);
        EXPECT_EQ(moved, pixels()) << sx << "," << sy;
    }
    EXPECT_NE(first, pixels()) << "the scroll moved the miniature";
}

}  // namespace
}  // namespace mdr
