// Where the toolbar's items lie for each style and palette half, and how the styles are
// read from the "Toolbar1".."4" settings whatever those hold.
#include "chrome/toolbar_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/settings/settings.h"
#include "support/private_settings_folder.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

// These tests need no window: layout and hit testing work on the state tables alone. The tables
// are shared by the whole program, so they are reset both before and after each test.
class ToolbarLayout : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"toolbar-layout"};

    void SetUp() override {
        reset_toolbar_layout();
        reset_palette_state();
    }
    void TearDown() override {
        reset_toolbar_layout();
        reset_palette_state();
    }
    static void show_half(int shown) {
        // The row is copied before the table is cleared, so x0 survives the change of half. Call
        // this after laying out the buttons, or the old x0 is carried on.
        palette_shown_row row = get_palette_shown();
        row.shown = shown;
        palette0_.clear();
        palette0_.push_back(row);
    }
    static std::vector<int> laid_out() {
        std::vector<int> buttons;
        for (const butseq_row& b : butseq_) buttons.push_back(b.button);
        return buttons;
    }
};

TEST_F(ToolbarLayout, StandardStyleStartsThePaletteAt560) {
    set_toolbar_style(1);
    lay_out_current_style();
    EXPECT_EQ(butseq_.size(), 20U);
    EXPECT_EQ(get_palette_shown().x0, 560);

    // The index is -1 both where the item is no colour cell and where nothing is hit.
    struct hit_case {
        int shown, x, y;
        std::optional<toolbar_item> item;
        int palette_index;  // for colour cells
    };
    // Cells are numbered down each column, 12 pixels apart: position 15 is column 7, lower row, at
    // 560 + 7 * 12 = 644. The second half adds 16 to the index, so the same cell gives 1 or 17.
    // Rectangles overlap at their edges, and the cases pin who wins: 560 belongs to the palette,
    // 656 to the current-colour box and 671 still to that box rather than the arrow.
    const hit_case cases[] = {
        {1, 565, 20, toolbar_item{1, 1, {560, 14, 573, 29}}, 1},
        {2, 565, 20, toolbar_item{2, 1, {560, 14, 573, 29}}, 17},
        {1, 560, 0, toolbar_item{1, 0, {560, 0, 573, 15}}, 0},
        {1, 655, 27, toolbar_item{1, 15, {644, 14, 657, 29}}, 15},
        {1, 656, 5, toolbar_item{1, 16, {656, 0, 671, 29}}, -1},
        {1, 671, 5, toolbar_item{1, 16, {656, 0, 671, 29}}, -1},
        {1, 674, 13, toolbar_item{1, 17, {671, 0, 686, 29}}, -1},
        {2, 686, 13, toolbar_item{2, 17, {671, 0, 686, 29}}, -1},
        {1, 687, 13, std::nullopt, -1},
        {3, 700, 20, toolbar_item{3, 23, {692, 14, 705, 29}}, 23},
        {3, 752, 5, toolbar_item{3, 32, {752, 0, 767, 29}}, -1},
        {3, 768, 5, std::nullopt, -1},
        {1, 30, 10, toolbar_item{0, 1, {28, 0, 57, 28}}, -1},
        {1, 559, 27, toolbar_item{0, 19, {532, 0, 561, 28}}, -1},
        {1, 30, 28, std::nullopt, -1},
        {1, -5, 10, std::nullopt, -1},
    };
    for (const hit_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << " at " << c.x << "," << c.y);
        show_half(c.shown);
        const std::optional<toolbar_item> item = toolbar_item_at(c.x, c.y);
        ASSERT_EQ(item.has_value(), c.item.has_value());
        // The assertion above has made sure both sides agree, so past this line both hold an item.
        if (!item) continue;
        EXPECT_EQ(*item, *c.item);
        EXPECT_EQ(is_colour_cell(*item), c.palette_index >= 0);
        if (c.palette_index >= 0) { EXPECT_EQ(cell_palette_index(*item), c.palette_index); }
    }
}

TEST_F(ToolbarLayout, BuiltInStylesHaveTheirButtonCounts) {
    load_toolbar_styles();
    const std::size_t counts[] = {15, 20, 23, 14};
    for (int s = 0; s < 4; ++s) {
        set_toolbar_style(s);
        lay_out_current_style();
        EXPECT_EQ(butseq_.size(), counts[s]) << "style " << s;
        // The palette begins right after the last button, 28 pixels for each: 420, 560, 644 and
        // 392.
        EXPECT_EQ(get_palette_shown().x0, static_cast<int>(28 * counts[s]));
    }
    set_toolbar_style(2);
    lay_out_current_style();
    EXPECT_EQ(butseq_[butseq_.first()].bitmap, 11464);  // Close first
}

TEST_F(ToolbarLayout, UserStylesSkipNumbersThatNameNoButton) {
    // The first two values are no buttons. Of the rest, 99, -3 and 27 are outside 0 to 26 and are
    // dropped, leaving 26, 1 and 2 in their stored order; loading does not sort them.
    regi_set_list("Toolbar1", {0, 1, 26, 99, -3, 1, 27, 2});
    regi_set_list("Toolbar2", {0});  // too short: an empty style
    regi_set_list("Toolbar3", {});
    regi_set_str("Toolbar4", "not a list");
    load_toolbar_styles();
    // Four built-in and four user styles exist however damaged the settings are.
    ASSERT_EQ(toolbar_style_.size(), 8U);
    EXPECT_EQ(find_style(4)->buttons, (std::vector<int>{26, 1, 2}));
    EXPECT_EQ(find_style(4)->name, "User defined 1");
    EXPECT_TRUE(find_style(5)->buttons.empty());
    EXPECT_TRUE(find_style(6)->buttons.empty());
    // A stored text that is no list reads as the default: buttons 0 to 13, 20, 21, 23, 24, 26.
    EXPECT_EQ(find_style(7)->buttons.size(), 19U);

    set_toolbar_style(4);
    lay_out_current_style();
    EXPECT_EQ(laid_out(), (std::vector<int>{26, 1, 2}));
    // Three buttons of 28 pixels; the skipped numbers leave no gaps.
    EXPECT_EQ(get_palette_shown().x0, 84);

    set_toolbar_style(5);
    lay_out_current_style();
    EXPECT_TRUE(butseq_.empty());
    EXPECT_EQ(get_palette_shown().x0, 0);
    show_half(1);
    EXPECT_EQ(toolbar_item_at(5, 5)->kind, 1);  // the palette starts at the left edge
}

TEST_F(ToolbarLayout, DamagedStyleNumbersGiveTheStandardStyle) {
    // Valid styles run from 0 to 7, so -1 and 8 are the nearest wrong values on either side.
    for (int style : {-1, 8, 1000}) {
        set_toolbar_style(style);
        EXPECT_EQ(get_toolbar_style(), 1) << style;
    }
    set_toolbar_style(7);
    EXPECT_EQ(get_toolbar_style(), 7);
    // The layout step drops unknown numbers too, so a bad list handed to it directly does not
    // leave an empty cell.
    lay_out_buttons({3, 300, 4});
    EXPECT_EQ(laid_out(), (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace mdr
