// The list control as it shows: a selected row stays marked without the focus only with
// "show selection always", the header carries the sort arrow, and rows are found by point.
#include "platform/gui/list_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

namespace mdr::gui {
namespace {

class ListControlTest : public testing::Test {
protected:
    void SetUp() override {
        frame = create_window({window_kind::frame, no_window, "t", {0, 0, 420, 300}, false, true, {}});
    }
    void TearDown() override { destroy_window(frame); }

    window_id make(int style) {
        window_id list = create_list_control(frame, {0, 0, 400, 260}, list_view_mode::report, style, {});
        insert_list_column(list, 0, {"Name", 150, list_align::left});
        insert_list_column(list, 1, {"Size", 80, list_align::right});
        std::vector<list_row> rows;
        for (int i = 0; i < 5; ++i) rows.push_back({i + 10, {"Row " + std::to_string(i), std::to_string(i * 100)}, -1, -1, 0});
        set_list_rows(list, rows);
        process_pending_events();
        return list;
    }
    window_id frame = no_window;
};

colour highlight() {
    const QColor c = QApplication::palette().color(QPalette::Highlight);
    return rgb(c.red(), c.green(), c.blue());
}

TEST_F(ListControlTest, SelectionShowsWithoutFocusOnlyWhenAskedTo) {
    for (const bool always : {true, false}) {
        const window_id list = make(list_style::single_selection | (always ? list_style::show_selection_always : 0));
        ASSERT_TRUE(set_list_row_states(list, 2, list_state::selected, list_state::selected));
        process_pending_events();
        const screen_point p = list_item_position(list, 2);
        const draw_context picture = grab_list_control(list);
        EXPECT_EQ(picture.device_pixel(p.x + 120, p.y + 3) == highlight(), always);
        EXPECT_EQ(list_row_at_point(list, {p.x + 5, p.y + 3}), 2);
        EXPECT_EQ(list_row_at_point(list, {5, 255}), std::nullopt);
        destroy_window(list);
    }
}

// Every row an owner inserts finds its id again, and the hash follows rows that move.
TEST_F(ListControlTest, IdsFindTheirRowsAfterInsertsDeletesAndSorts) {
    const window_id list = make(0);
    insert_list_row(list, 0, {99, {"first"}, -1, -1, 0});
    delete_list_row(list, 3);
    sort_list_rows(list, 0, list_row_count(list), [](const list_row& a, const list_row& b) { return a.id > b.id; });
    for (int r = 0; r < list_row_count(list); ++r) EXPECT_EQ(list_row_of_id(list, list_row_at(list, r)->id), r);
    EXPECT_EQ(list_row_at(list, 0)->id, 99);
    EXPECT_EQ(list_row_of_id(list, 12), std::nullopt);
}

// A sort style places the rows by label with A-Z folded, bytes unsigned, a prefix first and
// equal labels in the order given, also where labels agree beyond their first eight bytes
// or all begin alike; a row without texts sorts as an empty label.
TEST_F(ListControlTest, SortStylesOrderLabelsFoldedAndKeepTiesInGivenOrder) {
    using labels = std::vector<std::pair<std::int32_t, std::string>>;
    const labels mixed = {
        {9, "ALPHABET SOUP"}, {1, "beta"}, {7, "\xc3\xa9t\xc3\xa9"}, {3, "alpha"},  {10, std::string("alpha\0", 6)},
        {4, "alphabet soup"}, {8, ""},     {6, "[x"},                {5, "alphabet salad"}, {2, "Alpha"}, {11, {}},
    };
    const labels alike = {
        {21, "OBJECT 10"},   {22, "object 9"},           {23, "Object 1"},          {24, "object 1"},
        {25, "Object 10 b"}, {26, "object 100000000 x"}, {27, "object 100000000 A"},
    };
    struct order_case {
        const labels* given;
        int style;
        std::vector<std::int32_t> ids;
    };
    const order_case cases[] = {
        {&mixed, list_style::sort_ascending, {8, 11, 6, 3, 2, 10, 5, 9, 4, 1, 7}},
        {&mixed, list_style::sort_descending, {7, 1, 9, 4, 5, 10, 3, 2, 6, 8, 11}},
        {&mixed, 0, {9, 1, 7, 3, 10, 4, 8, 6, 5, 2, 11}},
        {&alike, list_style::sort_ascending, {23, 24, 21, 25, 27, 26, 22}},
        {&alike, list_style::sort_descending, {22, 26, 27, 25, 21, 23, 24}},
        {&alike, list_style::sort_ascending | list_style::sort_descending, {23, 24, 21, 25, 27, 26, 22}},
    };
    for (const order_case& c : cases) {
        const window_id list = create_list_control(frame, {0, 0, 400, 260}, list_view_mode::report, c.style, {});
        std::vector<list_row> rows;
        for (const auto& [id, label] : *c.given)
            rows.push_back({id, id == 11 ? std::vector<std::string>{} : std::vector<std::string>{label, "x"}, -1, -1, 0});
        set_list_rows(list, rows);
        std::vector<std::int32_t> ids;
        for (int r = 0; r < list_row_count(list); ++r) ids.push_back(*list_id_at(list, r));
        EXPECT_EQ(ids, c.ids) << c.style;
        for (int r = 0; r < list_row_count(list); ++r) EXPECT_EQ(list_row_of_id(list, ids[static_cast<std::size_t>(r)]), r);
        EXPECT_EQ(list_id_at(list, list_row_count(list)), std::nullopt);
        destroy_window(list);
    }
}

}  // namespace
}  // namespace mdr::gui
