// A list view in a host window: items named by the owner's ids stay right through every
// insert, sort and delete; texts come back whole; misuse raises 9000, 9001 and 9004.
#include "controls/list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/control_bitmaps.h"
#include "controls/list_view_events.h"
#include "platform/error.h"
#include "platform/gui/list_control.h"

namespace mdr {
namespace {

// Exercises the list view binding on real windows: a test fills the host through make or
// lv_create, acts through the lv_ functions with the owner's ids, then reads the outcome back from
// the binding or from the gui layer beneath it. The host's handler passes its events to
// lv_handle_event, which is how a resize or destruction of the host reaches the list. item builds
// rows that share one bitmap unless told otherwise, and error_of turns a raised number into a
// value the misuse table can compare.
lv_item item(std::int32_t id, std::string text, std::vector<std::string> subs = {}, int_list states = {},
             std::int32_t large = document_file_bitmap, std::int32_t small = document_file_bitmap) {
    // The braces fill lv_item by position, and its order differs from the parameters: the bitmaps
    // come before the states and sub texts here, after them in the call.
    return {id, std::move(text), large, small, std::move(states), std::move(subs)};
}

// Gives 0 when the call raises nothing, so a missing error shows up as a mismatch. Only
// numbered_error is caught; another exception passes on to the test framework.
int error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const numbered_error& e) {
        return e.number();
    }
    return 0;
}

// A frame with one host child that forwards its events to the binding.
class ListViewTest : public testing::Test {
protected:
    void SetUp() override {
        frame = gui::create_window({gui::window_kind::frame, no_window, "t", {0, 0, 500, 400}, false, true, {}});
        host = gui::create_window({gui::window_kind::child, frame, "", {10, 10, 410, 310}, false, true,
                                   [](window_id w, const gui::event& e) { return lv_handle_event(w, e); }});
    }
    // Destroying the frame takes its child host along, so this also suits a test that has already
    // destroyed the host itself.
    void TearDown() override { gui::destroy_window(frame); }

    // Fills the host with a report view whose columns are titled Col1, Col2 and so on, each 80
    // wide. With the default three columns an item has room for two sub texts. Calling it again on
    // the same host replaces the earlier list, which several tests rely on.
    void make(std::vector<lv_item> items, int_list flags = {lv_style::single_selection, lv_style::show_selection_always},
              int columns = 3) {
        std::vector<lv_column> cols;
        for (int c = 1; c <= columns; ++c) cols.push_back({"Col" + std::to_string(c), 80, lv_alignment::left});
        lv_create(host, lv_report_view, flags, cols, items, 0, 0, [](window_id, const lv_event&) { return false; });
    }
    // Walks the rows from 0 and maps each to its owner id, so a comparison with a list of ids
    // checks the order on screen and the pairing of rows and ids together.
    std::vector<std::int32_t> ids_in_rows() {
        std::vector<std::int32_t> ids;
        for (int r = 0; r < lv_get_item_count(host); ++r) ids.push_back(lv_find_item_id(host, r));
        return ids;
    }

    window_id frame = no_window;
    window_id host = no_window;
};

TEST_F(ListViewTest, EmptyListHasNoSelectionAndCreatingTwiceLeavesOneControl) {
    make({});
    EXPECT_EQ(lv_get_item_count(host), 0);
    EXPECT_TRUE(lv_get_selected_items(host).empty());
    EXPECT_EQ(lv_get_focused_item(host), lv_no_item);
    // The first control's handle is kept so that the second make can be shown to have destroyed
    // it, not merely hidden it behind the new one.
    const window_id first = *lv_get_control_window(host);
    EXPECT_EQ(gui::list_picture_count(first, false), 0);

    make({item(7, "seven"), item(8, "eight")});
    const window_id second = *lv_get_control_window(host);
    EXPECT_FALSE(gui::is_window(first));
    EXPECT_EQ(gui::child_windows(host), std::vector<window_id>{second});
    EXPECT_EQ(ids_in_rows(), (std::vector<std::int32_t>{7, 8}));
}

TEST_F(ListViewTest, ItemsSharingABitmapShareOnePicture) {
    // Large pictures: items 1 and 2 share the document bitmap and item 3 brings the tab bitmap,
    // which makes 2. Small pictures: all three use the document bitmap, which makes 1.
    make({item(1, "a"), item(2, "b"), item(3, "c", {}, {}, tab_bitmap, document_file_bitmap)});
    const window_id list = *lv_get_control_window(host);
    EXPECT_EQ(gui::list_picture_count(list, false), 2);
    EXPECT_EQ(gui::list_picture_count(list, true), 1);
}

TEST_F(ListViewTest, FirstColumnReadsFromTheLeftWhateverItAsks) {
    // Column 1 asks for right alignment and comes back left with title and width intact, while
    // column 2 keeps right. Setting column 1 later to center is overruled in the same way.
    lv_create(host, lv_report_view, {}, {{"Name", 90, lv_alignment::right}, {"Size", 60, lv_alignment::right}}, {}, 0, 0, {});
    EXPECT_EQ(lv_get_column(host, 1), (lv_column{"Name", 90, lv_alignment::left}));
    EXPECT_EQ(lv_get_column(host, 2), (lv_column{"Size", 60, lv_alignment::right}));
    lv_set_column(host, 1, {"N", 40, lv_alignment::center});
    EXPECT_EQ(lv_get_column(host, 1).alignment, lv_alignment::left);
}

// Labels past the old 999-character buffer, quotes, line breaks and bytes that are not
// UTF-8 all come back as they went in.
TEST_F(ListViewTest, TextsComeBackWhole) {
    const std::string long_label(5000, 'x');
    const std::string odd = std::string("a\"b\r\nc\\d ") + char(0xE9) + char(0x80) + char(0xFF);
    make({item(1, long_label, {odd, long_label + "y"}), item(2, odd, {})});
    EXPECT_EQ(lv_get_item(host, 1), item(1, long_label, {odd, long_label + "y"}));
    // Item 2 went in without sub texts; it reads back with one empty string for each column after
    // the first.
    EXPECT_EQ(lv_get_item(host, 2), item(2, odd, {"", ""}));
}

TEST_F(ListViewTest, StatesReadInTheirFixedOrder) {
    make({item(1, "a", {}, {1, 2}), item(2, "b", {}, {4})});
    // The states went in as 1, 2 and come back as 2, 1: the reading order is fixed and does not
    // follow the order given.
    EXPECT_EQ(lv_get_item(host, 1).states, (int_list{2, 1}));
    EXPECT_EQ(lv_get_item(host, 2).states, (int_list{4}));
    EXPECT_EQ(lv_get_selected_items(host), std::vector<std::int32_t>{1});
    EXPECT_EQ(lv_get_focused_item(host), 1);
}

TEST_F(ListViewTest, SelectingAndFocusing) {
    make({item(1, "a"), item(2, "b"), item(3, "c")});
    // A third argument of 2 selects nothing and raises nothing, unlike lv_focus_item, which raises
    // an error for the same value.
    lv_select_items(host, {2}, 2);
    EXPECT_TRUE(lv_get_selected_items(host).empty());
    lv_select_items(host, {2}, 1);
    lv_select_items(host, {3}, 1);  // single selection: the control keeps one
    EXPECT_EQ(lv_get_selected_items(host), std::vector<std::int32_t>{3});
    // Focus moves apart from selection: item 3 is the selected one while item 2 takes the focus,
    // and a last argument of 0 takes it away again.
    lv_focus_item(host, 2, 1);
    EXPECT_EQ(lv_get_focused_item(host), 2);
    lv_focus_item(host, 2, 0);
    EXPECT_EQ(lv_get_focused_item(host), lv_no_item);
}

TEST_F(ListViewTest, MisuseRaisesItsNumber) {
    make({item(1, "a"), item(2, "b")});
    // This child never gets a list view, so it stands for a window the binding does not know.
    const window_id bare = gui::create_window({gui::window_kind::child, frame, "", {0, 0, 10, 10}, false, true, {}});
    // The error depends on the operation as well as the mistake: an unknown id raises
    // lv_no_such_item from get, delete, select and focus, but lv_no_list_view from set and next.
    // Of the three columns, 1 to 3 can be read; inserting at 1 or at 4 and deleting 1 are refused.
    struct row {
        const char* what;
        std::function<void()> call;
        int error;
    } rows[] = {
        {"no list view", [&] { lv_get_item_count(bare); }, lv_no_list_view},
        {"get unknown id", [&] { lv_get_item(host, 9); }, lv_no_such_item},
        {"delete unknown id", [&] { lv_delete_item(host, 9); }, lv_no_such_item},
        {"set unknown id", [&] { lv_set_item(host, item(9, "z")); }, lv_no_list_view},
        {"select unknown id", [&] { lv_select_items(host, {9}, 1); }, lv_no_such_item},
        {"focus OnOff 2", [&] { lv_focus_item(host, 1, 2); }, lv_no_list_view},
        {"focus unknown id", [&] { lv_focus_item(host, 9, 1); }, lv_no_such_item},
        {"next of unknown id", [&] { lv_get_next_item(host, 9, lv_direction::below); }, lv_no_list_view},
        {"get column 0", [&] { lv_get_column(host, 0); }, lv_column_out_of_range},
        {"get column past the last", [&] { lv_get_column(host, 4); }, lv_column_out_of_range},
        {"insert column 1", [&] { lv_insert_column(host, 1, {}); }, lv_column_out_of_range},
        {"insert column count + 1", [&] { lv_insert_column(host, 4, {}); }, lv_column_out_of_range},
        {"delete column 1", [&] { lv_delete_column(host, 1); }, lv_column_out_of_range},
        {"unknown bitmap", [&] { lv_add_item(host, item(5, "e", {}, {}, 4242, 4242)); }, missing_resource_error},
    };
    for (const row& r : rows) EXPECT_EQ(error_of(r.call), r.error) << r.what;
    // Rows 0 and 1 hold the two items, so row 2 must be empty. This also shows that the refused
    // add of item 5 left no row behind.
    EXPECT_EQ(lv_find_item_id(host, 2), lv_no_item);
    EXPECT_EQ(lv_find_item_id(bare, 0), lv_no_item);
    // These lookups report absence through an empty or lv_no_item result instead of raising.
    EXPECT_FALSE(lv_get_item_id(host, 2));
    EXPECT_FALSE(lv_get_control_window(bare));
    EXPECT_EQ(lv_get_focused_item(bare), lv_no_item);
}

TEST_F(ListViewTest, ColumnsInsertedAndDeletedCarryTheirTexts) {
    make({item(1, "a", {"b", "c"})});
    lv_insert_column(host, 2, {"New", 50, lv_alignment::center});
    // The new column 2 starts empty and pushes "b" and "c" one column to the right. Column 3 then
    // holds "b", so deleting it leaves "" and "c".
    EXPECT_EQ(lv_get_item(host, 1).sub_texts, (std::vector<std::string>{"", "b", "c"}));
    EXPECT_EQ(lv_get_column(host, 2).title, "New");
    lv_delete_column(host, 3);
    EXPECT_EQ(lv_get_item(host, 1).sub_texts, (std::vector<std::string>{"", "c"}));
}

TEST_F(ListViewTest, StyleFlagsNewlyAskedWinTheirPair) {
    make({}, {lv_style::single_selection, lv_style::sort_ascending});
    EXPECT_EQ(lv_get_style_flags(host), (int_list{lv_style::single_selection, lv_style::sort_ascending, lv_style::align_top}));
    // Ascending and align_top are already set, so their newly asked opposites win each pair.
    // Single selection goes because the new list leaves it out.
    lv_set_style_flags(host, {lv_style::sort_ascending, lv_style::sort_descending, lv_style::align_left, lv_style::align_top});
    EXPECT_EQ(lv_get_style_flags(host), (int_list{lv_style::sort_descending, lv_style::align_left}));
    // Now align_left is the one already held, so align_top wins although it is listed first: what
    // counts is what is new, not the order in the list.
    lv_set_style_flags(host, {lv_style::align_top, lv_style::align_left});
    EXPECT_EQ(lv_get_style_flags(host), (int_list{lv_style::align_top}));
}

// Rows and ids stay paired after a delete and after inserts that a sort style places.
TEST_F(ListViewTest, RowsStayRightAfterDeletesAndSortedInserts) {
    make({item(1, "a"), item(2, "b"), item(3, "c")});
    lv_delete_item(host, 1);
    EXPECT_EQ(lv_get_item_id(host, 0), 2);
    EXPECT_EQ(ids_in_rows(), (std::vector<std::int32_t>{2, 3}));

    make({item(1, "m"), item(2, "c"), item(3, "x")}, {lv_style::sort_ascending});
    EXPECT_EQ(ids_in_rows(), (std::vector<std::int32_t>{2, 1, 3}));
    lv_add_item(host, item(4, "A"));
    lv_add_item(host, item(5, "n"));
    // By text the rows run A, c, m, n, x, which gives ids 4, 2, 1, 5, 3. Both additions land in
    // the middle or at the front, moving rows whose ids must still be found.
    EXPECT_EQ(ids_in_rows(), (std::vector<std::int32_t>{4, 2, 1, 5, 3}));
    for (std::int32_t id : {1, 2, 3, 4, 5}) EXPECT_EQ(lv_get_item(host, id).id, id);
    lv_delete_item(host, 2);
    // Deleting id 2 from row 1 moves id 5 from row 3 to row 2; reading it by id must follow the
    // move.
    EXPECT_EQ(lv_get_item(host, 5).text, "n");
    EXPECT_EQ(ids_in_rows(), (std::vector<std::int32_t>{4, 1, 5, 3}));
}

TEST_F(ListViewTest, IconViewAndBackKeepsItems) {
    make({item(1, "a", {}, {}, tab_bitmap, document_file_bitmap)});
    lv_set_view_style(host, lv_icon_view);
    EXPECT_EQ(lv_get_view_style(host), lv_icon_view);
    const window_id list = *lv_get_control_window(host);
    // The control stores a picture index, 0 for the only large picture, while the binding still
    // answers with the owner's bitmap id.
    EXPECT_EQ(gui::list_row_at(list, 0)->large_image, 0);
    EXPECT_EQ(lv_get_item(host, 1).large_bitmap, tab_bitmap);
    lv_set_view_style(host, lv_report_view);
    EXPECT_EQ(lv_get_view_style(host), lv_report_view);
}

TEST_F(ListViewTest, HostSizeAndDestroyReachTheList) {
    make({item(1, "a")});
    const window_id list = *lv_get_control_window(host);
    gui::move_window(host, {0, 0, 250, 120});
    // The list fills the host, so it takes the host's new width and height.
    EXPECT_EQ(gui::outer_rect(list), (gui::screen_rect{0, 0, 250, 120}));
    gui::destroy_window(host);
    EXPECT_FALSE(gui::is_window(list));
    // The binding's record of the host must go with the window, not just the control.
    EXPECT_FALSE(lv_find_info(host));
}

TEST(ControlBitmaps, SizesAndMissingResource) {
    EXPECT_EQ(load_bitmap(document_file_bitmap).width(), 14);
    EXPECT_EQ(load_bitmap(document_file_bitmap).height(), 14);
    EXPECT_EQ(bitmap_size(tab_bitmap), (gui::text_size{16, 16}));
    EXPECT_EQ(error_of([] { load_bitmap(1); }), missing_resource_error);
}

}  // namespace
}  // namespace mdr
