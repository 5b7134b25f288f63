// A list view's rows copied as text (narrow columns left out, Windows line ends on the
// clipboard) and the column comparison of the list dialogs' sorts.
#include "controls/list_view_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/control_bitmaps.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// Builds a three-column list and checks its rows as text, on the clipboard and in comparisons. The
// clipboard and status hooks are replaced by recorders, so the copy is observed without touching
// the system clipboard.
class ListViewText : public testing::Test {
protected:
    void SetUp() override {
        frame = gui::create_window({gui::window_kind::frame, no_window, "t", {0, 0, 500, 400}, false, true, {}});
        host = gui::create_window({gui::window_kind::child, frame, "", {10, 10, 410, 310}, false, true,
                                   [](window_id w, const gui::event& e) { return lv_handle_event(w, e); }});
        // The middle column is only 8 wide, which makes it the one left out of the text.
        const std::vector<lv_column> cols{{"Name", 80, lv_alignment::left},
                                          {"Hidden", 8, lv_alignment::left},
                                          {"Size", 60, lv_alignment::right}};
        auto item = [](std::int32_t id, std::string text, std::vector<std::string> subs) {
            return lv_item{id, std::move(text), document_file_bitmap, document_file_bitmap, {}, std::move(subs)};
        };
        lv_create(host, lv_report_view, {lv_style::single_selection}, cols,
                  {item(1, "beta", {"x", "12"}), item(2, "Alpha", {"y", "   "}), item(3, "gamma", {"z"})}, 0, 0,
                  [](window_id, const lv_event&) { return false; });
    }
    void TearDown() override {
        gui::destroy_window(frame);
        // The recorders hold references to a test's local variables, so they must not outlive the
        // test.
        testing_support::reset_all_hooks();
    }
    window_id frame = no_window;
    window_id host = no_window;
};

TEST_F(ListViewText, RowsLeaveNarrowColumnsOutAndCopyWithWindowsLineEnds) {
    // The second argument caps the rows: 2 gives the first two, 99 gives all three. Alpha's size
    // of three spaces comes out as an empty cell.
    EXPECT_EQ(list_view_text(host, 2), "beta\t12\nAlpha\t\n");
    EXPECT_EQ(list_view_text(host, 99), "beta\t12\nAlpha\t\ngamma\t\n");  // an unset cell is empty
    EXPECT_EQ(list_view_text(host, 0), "");

    std::vector<std::string> seen;
    seams::user_output.put_clipboard_text = [&](const std::string& t) { seen.push_back("clip " + t); };
    hooks::shell.show_status_text = [&](const std::string& t) { seen.push_back("status " + t); };
    copy_list_view_to_clipboard(host, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"clip beta\t12\r\nAlpha\t\r\n", "status Copy successful"}));
}

TEST_F(ListViewText, ColumnComparisonFoldsCaseAndFollowsTheMask) {
    // The ids are compared in the order passed: 1 means the first goes ahead, and 0 here means it
    // goes after, not that the two are equal.
    EXPECT_EQ(compare_list_view_rows(0, host, 2, 1, 1), 1);         // Alpha before beta
    EXPECT_EQ(compare_list_view_rows(0b10, host, 2, 1, 1), 0);      // bit 1 reverses column 1
    EXPECT_EQ(compare_list_view_rows(0, host, 1, 2, 3), 0);         // "12" after "   "
    EXPECT_EQ(compare_list_view_rows(0, host, 1, 3, 4), std::nullopt);  // no fourth column
    // The width comes from the live column, 60, and replaces the 1 passed in.
    EXPECT_EQ(refresh_column_width(host, 3, {"Size", 1, lv_alignment::left}).width, 60);
}

}  // namespace
}  // namespace mdr
