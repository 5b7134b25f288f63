// The Clusters dialog over a view, driven as the user would: it lists the cluster roots once,
// a picked row enables the buttons of its kind and shows its spacings, a held button widens
// the tree live, Cancel puts back the listed spacings, OK keeps them as one undo step, the
// rotation buttons only lay out again, and the header clicks sort by the mask.
#include "document/entity_codes.h"
#include "entities/clusters_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/list_view.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "entities/cluster_layout.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_control.h"
#include "platform/gui/mouse_state.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/plain_view_fixture.h"
#include "support/rows.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using namespace clusters_ctl;
constexpr int clockwise = 10237;
constexpr int anticlockwise = 10238;
// The order matters: the enabled lists of the picked-row test are read by index against this
// array, so a list needs six entries, and moving a button here means moving its flag in each case.
constexpr int six_buttons[] = {less_a, more_a, less_b, more_b, clockwise, anticlockwise};

// Root 1 "Root" (Tree - Right, 300/300) with children 2 and 3; root 4 "Star" (Branch -
// Star) on level 3; root 6 "Alpha" (Tree - Left) on level 2; Object 5 roots nothing.
class ClustersDialog : public plain_view_fixture {
protected:
    // The base fixture goes first because it empties the ground the rows are added to; the layout
    // comes last because it needs the links, the rectangles and the cluster records in place.
    void SetUp() override {
        plain_view_fixture::SetUp();
        register_view_state();
        register_cluster_layouts();
        clear_undo_tables();
        clear_document_changed();
        // A held button goes on stepping only while this source says the left button is down.
        // Answering true lets a test press and tick without a real mouse; one test swaps it to
        // show the stop.
        gui::set_left_button_source([] { return true; });
        // Half of width 200 puts the left edge of Root at -100. With spacing 300 and half of a
        // child's width, 50, that gives -100 + 300 + 50 = 250, the x the tests expect for Object
        // 2.
        add(1, "Root", 1, 0, 0, 200);
        add(2, "C1", 1, 0, 100, 100);
        add(3, "C2", 1, 0, -100, 100);
        add(4, "Star", 3, 2000, 500, 100);
        add(5, "Plain", 1, -900, 0, 100);
        add(6, "Alpha", 2, -2000, 0, 100);
        b_.push_back(testing_support::link_between(1, 2));
        b_.push_back(testing_support::link_between(1, 3));
        set_object_cluster(1, {cluster_code::tree_right, 300, 300});
        set_object_cluster(4, {cluster_code::branch_star, 100, 100});
        set_object_cluster(6, {cluster_code::tree_left, 300, 300});
        // The children were added at x 0; this moves them to their laid-out places, so that the
        // tests start from settled positions and any later shift comes from the dialog.
        relayout_all_clusters();
    }
    void TearDown() override {
        // The windows are copied out first, so that the loop does not walk the table of open
        // dialogs while windows are being destroyed. Tests may therefore end with a dialog still
        // open.
        std::vector<window_id> open;
        for (const dialog_row& d : modelessdlg_inst_) open.push_back(d.win);
        for (window_id w : open) gui::destroy_window(w);
        gui::set_left_button_source({});
        clear_undo_tables();
        plain_view_fixture::TearDown();
    }
    void add(std::uint16_t ref, const std::string& id, std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t width) {
        // The rectangle goes in beside the row because widths come from it. Its top is y + 20 and
        // its bottom y - 20, as y grows upwards, and the right edge is counted from the left one,
        // so an odd width such as 101 keeps its full size (-50 to 51).
        j_.push_back(testing_support::object_at(ref, level, x, y).with_id(id));
        add_object_rect({view, ref, level, rect{x - width / 2, y + 20, x - width / 2 + width, y - 20}, 0, 0, {}, 1});
    }
    // Expects the opening to succeed, so a refused second opening has to call open_clusters_dialog
    // itself. If no row carries the dialog's id, the result is no_window.
    static window_id open() {
        EXPECT_TRUE(open_clusters_dialog(no_window));
        const auto h = modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == clusters_dialog_id; });
        return h == modelessdlg_inst_.npos ? no_window : modelessdlg_inst_[h].win;
    }
    static window_id host(window_id dlg) { return gui::host_window(dlg, list_host); }
    // Two handles serve one list: the lv_ functions take the host, while simulated clicks go to
    // the control inside it. The dialog must be open, as the result is dereferenced unchecked.
    static window_id list(window_id dlg) { return *lv_get_control_window(host(dlg)); }
    // Finds the row by its id, which is the root's ref, so a pick works under any sort order. The
    // ref must be listed: Object 5, which roots nothing, has no row to dereference.
    static void pick(window_id dlg, std::uint16_t ref) {
        gui::click_list_row(list(dlg), *gui::list_row_of_id(list(dlg), ref), 0, 0);
    }
    // Delivers the timer event by hand, so that no test waits on a clock. Id 1 is the timer whose
    // interval the tests query.
    static void tick(window_id dlg) {
        gui::event e;
        e.kind = gui::event_kind::timer;
        e.timer_id = 1;
        gui::send_event(dlg, e);
    }
    // Reads the ids from the top row down, which shows the sort order as the user sees it.
    static std::vector<std::int32_t> shown_order(window_id dlg) {
        std::vector<std::int32_t> ids;
        for (int r = 0; r < lv_get_item_count(host(dlg)); ++r) ids.push_back(*lv_get_item_id(host(dlg), r));
        return ids;
    }
    static std::int32_t x_of(std::uint16_t ref) { return find_object(ref)->x; }
    static std::pair<std::int32_t, std::int32_t> spacing_of(std::uint16_t ref) {
        const cluster_record c = get_object_cluster(ref);
        return {c.a, c.b};
    }
};

TEST_F(ClustersDialog, opens_once_listing_each_root_with_every_button_disabled) {
    const window_id dlg = open();
    ASSERT_NE(dlg, no_window);
    // Alpha, Root, Star. The children 2 and 3 and the plain Object 5 are absent.
    EXPECT_EQ(shown_order(dlg), (std::vector<std::int32_t>{6, 1, 4}));  // by label
    struct row {
        std::int32_t id;
        std::string label;
        std::vector<std::string> sub_texts;
    };
    for (const row& r : {row{1, "Root", {"Tree - Right", "1", "300", "300"}}, row{4, "Star", {"Branch - Star", "3", "100", "100"}},
                         row{6, "Alpha", {"Tree - Left", "2", "300", "300"}}}) {
        // Looked up by item id, not by row position. The sub texts start at the second column:
        // shape, level, then the two spacings.
        const lv_item it = lv_get_item(host(dlg), r.id);
        EXPECT_EQ(it.text, r.label);
        EXPECT_EQ(it.sub_texts, r.sub_texts);
    }
    EXPECT_EQ(lv_get_column(host(dlg), 1).title, "Parent ID");
    for (int id : six_buttons) EXPECT_FALSE(gui::is_control_enabled(dlg, id)) << id;
    EXPECT_FALSE(gui::is_control_enabled(dlg, gui::ok_id));
    gui::press_control(dlg, more_a, true);  // a disabled button does nothing
    gui::press_control(dlg, more_a, false);
    EXPECT_EQ(spacing_of(1), (std::pair{300, 300}));

    // While one dialog is open a second opening is refused and adds no row to the table.
    EXPECT_FALSE(open_clusters_dialog(no_window));
    EXPECT_EQ(modelessdlg_inst_.size(), 1u);
    gui::click_control(dlg, gui::cancel_id);
    EXPECT_FALSE(gui::is_window(dlg));

    // Without clusters the list is empty.
    for (std::uint16_t ref : {1, 4, 6}) set_object_cluster(ref, {});
    const window_id empty = open();
    EXPECT_EQ(lv_get_item_count(host(empty)), 0);
    for (int id : six_buttons) EXPECT_FALSE(gui::is_control_enabled(empty, id)) << id;
}

TEST_F(ClustersDialog, a_picked_row_enables_the_buttons_of_its_kind_shows_its_spacings_and_goes_to_it) {
    const window_id dlg = open();
    struct row {
        std::uint16_t ref;
        std::int32_t anticlockwise_layout;
        std::vector<bool> enabled;  // in the order of six_buttons
        std::string a, b;
        std::int32_t level;
    };
    // A tree offers the four spacing buttons and no rotation. The star offers only the rotation
    // that would change the current direction: anticlockwise while the parameter is 0, clockwise
    // while it is 1.
    const row cases[] = {
        {1, 0, {true, true, true, true, false, false}, "300", "300", 1},
        {4, 0, {false, false, false, false, false, true}, "100", "100", 3},
        {4, 1, {false, false, false, false, true, false}, "100", "100", 3},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ref << " with parameter 110 = " << c.anticlockwise_layout);
        set_para(para::sequence_anticlockwise, c.anticlockwise_layout);
        // The last two cases both pick Object 4, so without this step the third would pick a row
        // already selected. It also takes the view to level 2, which no case expects.
        pick(dlg, 6);  // another row first, so that the pick is a change
        pick(dlg, c.ref);
        for (std::size_t k = 0; k < std::size(six_buttons); ++k)
            EXPECT_EQ(gui::is_control_enabled(dlg, six_buttons[k]), c.enabled[k]) << six_buttons[k];
        EXPECT_EQ(gui::get_control_text(dlg, value_a), c.a);
        EXPECT_EQ(gui::get_control_text(dlg, value_b), c.b);
        EXPECT_EQ(get_view_state().level, c.level);
    }
}

TEST_F(ClustersDialog, holding_more_widens_the_tree_live_and_cancel_puts_the_listed_spacings_back) {
    ASSERT_EQ(x_of(2), 250);
    const window_id dlg = open();
    pick(dlg, 1);
    gui::press_control(dlg, more_a, true);
    // The press itself makes the first step, 300 + 6, before any timer event; the second spacing
    // stays as it was.
    EXPECT_EQ(spacing_of(1), (std::pair{306, 300}));  // the first step at once
    EXPECT_EQ(x_of(2), 256);
    EXPECT_EQ(gui::get_control_text(dlg, value_a), "306");
    EXPECT_EQ(gui::timer_interval(dlg, 1), 10);
    tick(dlg);
    EXPECT_EQ(spacing_of(1), (std::pair{312, 300}));
    EXPECT_EQ(x_of(2), 262);
    // The first tick halves the interval from 10 to 5, so the repeat speeds up while the button is
    // held.
    EXPECT_EQ(gui::timer_interval(dlg, 1), 5);
    // OK stays disabled until the button is released, even though the spacing has already changed
    // twice.
    EXPECT_FALSE(gui::is_control_enabled(dlg, gui::ok_id));
    // Cleared just before the release, so that the mark checked below can come only from the
    // release and not from the two steps.
    clear_document_changed();
    gui::press_control(dlg, more_a, false);
    EXPECT_FALSE(gui::timer_interval(dlg, 1));
    EXPECT_TRUE(gui::is_control_enabled(dlg, gui::ok_id));
    EXPECT_EQ(document_modified(), 1);

    // A button let go where the dialog never hears it stops at the next tick.
    gui::press_control(dlg, less_b, true);
    // This button steps by 1, from 300 to 299, and leaves the first spacing at 312.
    EXPECT_EQ(spacing_of(1), (std::pair{312, 299}));
    // The tick asks the source before stepping: finding the button up, it ends the timer and the
    // spacing stays at 299.
    gui::set_left_button_source([] { return false; });
    tick(dlg);
    EXPECT_EQ(spacing_of(1), (std::pair{312, 299}));
    EXPECT_FALSE(gui::timer_interval(dlg, 1));

    gui::click_control(dlg, gui::cancel_id);
    EXPECT_FALSE(gui::is_window(dlg));
    EXPECT_EQ(spacing_of(1), (std::pair{300, 300}));
    EXPECT_EQ(x_of(2), 250);
    // Cancel restores both spacings and the child's place without leaving an undo step.
    EXPECT_TRUE(undoq_.empty());
}

TEST_F(ClustersDialog, ok_keeps_the_change_as_one_undo_step) {
    const window_id dlg = open();
    pick(dlg, 1);
    gui::press_control(dlg, more_a, true);
    tick(dlg);
    gui::press_control(dlg, more_a, false);
    gui::click_control(dlg, gui::ok_id);
    EXPECT_FALSE(gui::is_window(dlg));
    EXPECT_EQ(spacing_of(1), (std::pair{312, 300}));
    EXPECT_EQ(x_of(2), 262);
    // The press and the tick changed the spacing twice, 306 then 312, yet one step covers both,
    // and undoing it goes straight back to 300.
    ASSERT_EQ(undoq_.size(), 1u);
    EXPECT_EQ(newest_undo_step_name(false), "Clusters");

    undo_menu_command();
    EXPECT_EQ(spacing_of(1), (std::pair{300, 300}));
    EXPECT_EQ(x_of(2), 250);
    redo_menu_command();
    EXPECT_EQ(spacing_of(1), (std::pair{312, 300}));
    EXPECT_EQ(x_of(2), 262);

    // OK with nothing changed records nothing.
    const window_id again = open();
    // OK is disabled at opening, so with no button pressed the queue keeps its single step.
    gui::click_control(again, gui::ok_id);
    EXPECT_EQ(undoq_.size(), 1u);
}

TEST_F(ClustersDialog, a_rotation_button_lays_the_clusters_out_again_and_changes_no_spacing) {
    // With 0 the star row enables the anticlockwise button; with 1 the press below would meet a
    // disabled one.
    set_para(para::sequence_anticlockwise, 0);
    const window_id dlg = open();
    pick(dlg, 4);
    // A child moved out of its place since the last layout goes back to it.
    const object_row laid_out = *find_object(2);
    // Only the row is changed, without a layout. Object 2 hangs under Root while the picked row is
    // Star, so its return shows that the layout reaches beyond the picked cluster.
    j_.update(j_.find_first(by_key, 2), [](object_row& o) { o.x = 5000; });
    gui::press_control(dlg, anticlockwise, true);
    // A rotation acts once on the press and starts no repeat timer.
    EXPECT_FALSE(gui::timer_interval(dlg, 1));
    gui::press_control(dlg, anticlockwise, false);
    EXPECT_EQ(find_object(2)->x, laid_out.x);
    EXPECT_EQ(find_object(2)->y, laid_out.y);
    EXPECT_EQ(spacing_of(4), (std::pair{100, 100}));
    EXPECT_TRUE(gui::is_control_enabled(dlg, gui::ok_id));
}

TEST_F(ClustersDialog, header_clicks_sort_by_the_mask_set_at_opening) {
    const window_id dlg = open();
    struct step {
        int column;  // 0-based, as the header shows it
        std::vector<std::int32_t> order;
    };
    // Each column keeps its own direction: the list opens ascending by label, so the first click
    // there reverses it. Level runs 1, 2, 3 and then back, and the final click on the label column
    // turns ascending again, although Level was sorted in between.
    for (const step& s : {step{0, {4, 1, 6}},    // "Parent ID": the first click sorts descending
                          step{2, {1, 6, 4}},    // "Level": ascending
                          step{2, {4, 6, 1}},
                          step{0, {6, 1, 4}}}) {
        gui::click_list_header(list(dlg), s.column);
        EXPECT_EQ(shown_order(dlg), s.order) << s.column;
    }
    gui::click_control(dlg, gui::cancel_id);
    // A new dialog starts from the same mask.
    const window_id again = open();
    gui::click_list_header(list(again), 0);
    EXPECT_EQ(shown_order(again), (std::vector<std::int32_t>{4, 1, 6}));
}

TEST_F(ClustersDialog, cancel_skips_a_row_whose_spacings_are_no_numbers_and_widths_outlast_the_dialog) {
    const window_id dlg = open();
    lv_item it = lv_get_item(host(dlg), 1);
    // Index 2 is the first spacing. Cancel restores from the listed texts, so one that is no
    // number leaves it nothing to put back for this row.
    it.sub_texts[2] = "wide";
    lv_set_item(host(dlg), it);
    lv_set_column(host(dlg), 2, {"Cluster Shape", 140, lv_alignment::left});
    pick(dlg, 1);
    gui::press_control(dlg, more_a, true);
    gui::press_control(dlg, more_a, false);
    pick(dlg, 6);
    // Object 6 is changed too, to show that Cancel passes over the unreadable row and still
    // restores the others.
    gui::press_control(dlg, more_b, true);
    gui::press_control(dlg, more_b, false);
    gui::click_control(dlg, gui::cancel_id);
    EXPECT_EQ(spacing_of(1), (std::pair{306, 300}));
    EXPECT_EQ(spacing_of(6), (std::pair{300, 300}));

    const window_id again = open();
    EXPECT_EQ(lv_get_column(host(again), 2).width, 140);
    // The new dialog fills its list from the cluster records, so it shows the 306 that Cancel left
    // and not the edited text.
    EXPECT_EQ(lv_get_item(host(again), 1).sub_texts[2], "306");
}

}  // namespace
}  // namespace mdr
