// A pick through the frame's dispatch reaches the focused hypertext window and runs its rows.
#include <gtest/gtest.h>

#include "support/hypertext_window_fixture.h"
#include "support/menu_pick.h"

namespace mdr {
namespace {

using namespace hypertext_window_test;

// The main menu's picks reach the focused hypertext window through the frame's dispatch and
// run its rows: the editor's own calls, a conversion, an item that runs another of the
// window's commands, the locked document's refusal; New starts the Hypertext Editor and a
// command the window has no row for stays with the frame.
TEST_F(HypertextWindow, PicksThroughTheFrameRunTheFocusedWindowsRows) {
    const window_id w = open_file(file("t.txt", "pear\napple"));
    ASSERT_NE(w, no_window);
    focused_wind_.clear();
    focused_wind_.push_back({w, text_kind::text_file});
    const auto pick = [this](int tag) { return testing_support::pick_menu_item(frame, tag); };
    EXPECT_EQ(pick(menu_tag::select_texts), 0);
    EXPECT_EQ(gui::editor_selection(w), (gui::text_span{1, 11}));
    EXPECT_EQ(pick(menu_tag::upper_case), 0);
    EXPECT_EQ(gui::editor_text(w), "PEAR\nAPPLE");
    EXPECT_EQ(pick(menu_tag::undo), 0);
    EXPECT_EQ(gui::editor_text(w), "pear\napple");

    gui::set_editor_selection(w, 1, 5);
    set_menu_check(menu_tag::lock, 1);
    EXPECT_EQ(pick(menu_tag::cut), 0);
    EXPECT_EQ(pick(menu_tag::insert_object), 0);  // Insert: Insert Text, refused as that is
    EXPECT_EQ(errors, std::vector<std::string>(2, "Textwindow: Cannot change because file is Locked"));
    EXPECT_EQ(gui::editor_text(w), "pear\napple");
    set_menu_check(menu_tag::lock, 0);
    EXPECT_EQ(pick(menu_tag::cut), 0);
    EXPECT_EQ(gui::editor_text(w), "\napple");

    EXPECT_EQ(pick(menu_tag::new_file), 0);
    EXPECT_EQ(frame_tags, std::vector<int>{menu_tag::hypertext_editor});
    EXPECT_EQ(pass_menu_to_hypertext_window(w, menu_tag::open_all), 1);
}

}  // namespace
}  // namespace mdr
