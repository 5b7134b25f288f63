// The view's cursor and status hint follow the hover code: both tables, the pending picks
// that keep the cursor, a hint that changes while the cursor stays, and the busy cursor.
#include "controls/cursor_hints.h"
#include "editing/drag/drag_move.h"

#include <gtest/gtest.h>

#include <utility>

#include "chrome/status_window.h"
#include "controls/status_items.h"
#include "editing/marking/hit_test.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

namespace cc = gui::cursor_code;

class CursorHints : public testing::Test {
protected:
    window_id view = no_window;

    void SetUp() override {
        clear_state_tables();
        testing_support::reset_all_hooks();
        reset_status_items();
        reset_cursor_hints();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 400, 300};
        view = gui::create_window(desc);
        view_inst_.push_back({view});
    }
    void TearDown() override {
        gui::destroy_window(view);
        clear_state_tables();
    }
    int shown_hint() const { return cursor0_.empty() ? 0 : cursor0_[cursor0_.first()].hint; }
    // A hover with no drag running: the move step shows the code's cursor and hint.
    static void hover(int code) { drag_move(code, 0, 0, 0, 0); }
};

TEST(CursorTables, LookUpByTableAndKey) {
    struct row {
        int table, key;
        std::optional<std::pair<int, int>> want;
    };
    const row cases[] = {
        {1, hover::void_area, std::pair{cc::thin_cross, 10}},
        {1, hover::object_action, std::pair{cc::hand_link, 1}},
        {1, hover::vertex, std::pair{cc::up_arrow, 18}},
        {1, hover::control_point2, std::pair{cc::rotate, 18}},
        {1, hover::margin, std::nullopt},
        {2, 1, std::pair{cc::size_nwse, cc::size_nesw}},  // corners swap their diagonals
        {2, 3, std::pair{cc::size_nesw, cc::size_nwse}},
        {2, 6, std::pair{cc::size_ns, cc::size_ns}},
        {2, 9, std::pair{cc::move, cc::move}},
        {2, 0, std::pair{cc::cross, cc::cross}},
        {2, 10, std::nullopt},
        {3, 1, std::nullopt},
    };
    for (const row& c : cases) EXPECT_EQ(get_cursor_para(c.table, c.key), c.want) << c.table << "/" << c.key;
}

TEST_F(CursorHints, FirstHoverSetsEvenTheArrow) {
    set_cursor_and_hint(cc::arrow, 10);
    EXPECT_EQ(gui::window_cursor(view), cc::arrow);
    EXPECT_EQ(shown_hint(), 10);
    EXPECT_EQ(txt_[txt_.first()].value, 10);
}

// Rotate and Change shape share a cursor: the hint must still follow the mouse.
TEST_F(CursorHints, HintChangesWhileTheCursorStays) {
    hover(hover::symbol_centre);
    EXPECT_EQ(txt_[txt_.first()].value, 16);
    hover(hover::control_point1);
    EXPECT_EQ(gui::window_cursor(view), cc::rotate);
    EXPECT_EQ(txt_[txt_.first()].value, 18);
}

TEST_F(CursorHints, SameCursorAndHintSetNothingAgain) {
    hover(hover::link_end1);
    const std::uint64_t shown = txt_.changes();
    hover(hover::link_end2);
    EXPECT_EQ(txt_.changes(), shown);
}

// A dialog's "Dialog box" (or any notice) replaced the hint: the next hover over the same
// kind of entity shows the hint again instead of leaving the notice in the status line.
TEST_F(CursorHints, HintReturnsAfterAStatusText) {
    hover(hover::void_area);
    show_status_text("Dialog box");
    ASSERT_EQ(txt_[txt_.first()].value, 0);
    hover(hover::void_area);
    EXPECT_EQ(txt_[txt_.first()].value, 10);
    EXPECT_EQ(status_text(10), "Void: Sh+Drag to Scroll");
}

// A pick or a drag that put a cursor on the view directly is replaced at the next hover.
TEST_F(CursorHints, CursorSetElsewhereIsReplaced) {
    hover(hover::object_action);
    gui::set_window_cursor(view, cc::same_as);
    hover(hover::object_action);
    EXPECT_EQ(gui::window_cursor(view), cc::hand_link);
}

TEST_F(CursorHints, PendingPicksAndNoViewKeepEverything) {
    set_window_cursor(view, cc::insert);
    create_obj_later_.push_back({"picture"});
    hover(hover::object_action);
    EXPECT_EQ(gui::window_cursor(view), cc::insert);
    create_obj_later_.clear();
    same_as_.push_back({1, 0});
    hover(hover::object_action);
    EXPECT_EQ(gui::window_cursor(view), cc::insert);
    same_as_.clear();
    view_inst_.clear();
    hover(hover::object_action);
    EXPECT_EQ(gui::window_cursor(view), cc::insert);
}

TEST_F(CursorHints, BusyCursor) {
    hover(hover::object_action);
    EXPECT_FALSE(set_busy_cursor(2));
    EXPECT_EQ(gui::window_cursor(view), cc::hand_link);
    EXPECT_TRUE(set_busy_cursor(1));
    EXPECT_EQ(gui::window_cursor(view), cc::wait);
    EXPECT_TRUE(set_busy_cursor(0));
    EXPECT_EQ(gui::window_cursor(view), cc::arrow);
    // The hover after a busy spell puts its cursor back.
    hover(hover::object_action);
    EXPECT_EQ(gui::window_cursor(view), cc::hand_link);
    view_inst_.clear();
    EXPECT_FALSE(set_busy_cursor(1));
}

}  // namespace
}  // namespace mdr
