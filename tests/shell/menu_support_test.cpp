// Menu descriptions are searched depth first, captions split at their tab and switch their
// " (On)"/" (Off)" suffix, popup items are rebuilt from caption lists in reverse order, and a
// chosen item runs in its menu's context.
#include "shell/commands/menu_support.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "shell/commands/main_menu.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"

namespace mdr {
namespace {

constexpr std::array popup = std::to_array<gui::menu_row>({
    {0, 11, "Annotate (On)\tCtr+A"},
    {0, gui::separator_tag, ""},
    {0, 12, "Blink (Off)"},
    {0, 50, "Change to"},  // a submenu: its own id is never an answer
    {1, 51, "Style (On)"},
    {1, 52, "Blink"},
    {0, 13, "Collapse"},
});

TEST(MenuItems, TreeFollowsDepthAndSearchGoesDepthFirst) {
    menu_items items = menu_items_from_rows(popup);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[3].sub_items.size(), 2u);

    EXPECT_EQ(find_menu_item_caption(items, 52), "Blink");
    EXPECT_EQ(find_menu_item_caption(items, 13), "Collapse");
    EXPECT_EQ(find_menu_item_caption(items, 50), std::nullopt);
    EXPECT_EQ(find_menu_item_caption(items, 0), std::nullopt);  // separators carry no id
    EXPECT_EQ(find_menu_item_caption(items, 99), std::nullopt);

    // Every command of the main menu is found, under its own caption.
    menu_items main = menu_items_from_rows(main_menu_rows());
    for (const gui::menu_row& r : main_menu_rows())
        if (r.tag > 0) {
            EXPECT_EQ(find_menu_item_caption(main, r.tag), std::string(r.caption)) << r.tag;
        }
}

TEST(MenuCaptions, SplitAtTheFirstTab) {
    split_text cut = split_caption_at_tab("Cut\tCtr+X");
    EXPECT_EQ(cut.front, "Cut");
    EXPECT_EQ(cut.rest, "\tCtr+X");
    split_text plain = split_caption_at_tab("Re-color");
    EXPECT_EQ(plain.front, "Re-color");
    EXPECT_EQ(plain.rest, "");
    split_text two = split_caption_at_tab("A\tB\tC");
    EXPECT_EQ(two.front, "A");
    EXPECT_EQ(two.rest, "\tB\tC");
}

struct suffix_case {
    const char* text;
    int flag;
    const char* out;
};

TEST(MenuCaptions, SwitchOnOffSuffix) {
    const suffix_case cases[] = {
        {"Blink (Off)", 1, "Blink (On)"},
        {"Blink (Off)", 0, "Blink (Off)"},
        {"Blink (On)", 0, "Blink (Off)"},
        {"Blink (On)", 1, "Blink (On)"},
        {"Collapse", 1, "Collapse"},
        {"(Off)", 1, "(Off)"},  // the suffix starts with a blank
        {" (Off)", 1, " (On)"},
        {"Blink (Off) x", 1, "Blink (Off) x"},
    };
    for (const suffix_case& c : cases) EXPECT_EQ(switch_on_off_suffix(c.text, c.flag), c.out) << c.text << c.flag;
}

TEST(MenuCaptions, RebuiltPopupItemsFollowTheCaptionListsInReverse) {
    menu_items items = menu_items_from_rows(popup);
    items[0].key = 'A';
    menu_items out = rebuild_popup_items(items, {"Blink", "Collapse"}, {"Annotate", "Blink"}, {});
    ASSERT_EQ(out.size(), 5u);

    const menu_item& collapse = out[0];
    EXPECT_EQ(collapse.caption, "Collapse");  // no suffix to switch
    EXPECT_TRUE(collapse.checked);
    EXPECT_TRUE(collapse.enabled);

    const menu_item& submenu = out[1];
    EXPECT_EQ(submenu.sub_items, items[3].sub_items);  // items inside stay as they are
    EXPECT_FALSE(submenu.checked);

    const menu_item& blink = out[2];
    EXPECT_EQ(blink.caption, "Blink (On)");
    EXPECT_TRUE(blink.checked);
    EXPECT_FALSE(blink.enabled);

    EXPECT_TRUE(out[3].separator);

    // "Annotate" is compared without its suffix and accelerator text, which it keeps.
    const menu_item& annotate = out[4];
    EXPECT_EQ(annotate.caption, "Annotate (Off)\tCtr+A");
    EXPECT_FALSE(annotate.checked);
    EXPECT_FALSE(annotate.enabled);
    EXPECT_EQ(annotate.key, 0);

    // The result goes in front of what was accumulated.
    menu_item earlier;
    earlier.id = 7;
    menu_items with_acc = rebuild_popup_items({items[4]}, {}, {}, {earlier});
    ASSERT_EQ(with_acc.size(), 2u);
    EXPECT_EQ(with_acc[0].id, 13);
    EXPECT_EQ(with_acc[1].id, 7);
}

TEST(MenuCaptions, RepeatedSuffixesAreAllIgnoredWhenComparing) {
    menu_item item;
    item.id = 1;
    item.caption = "Annotate (On) (On)";
    menu_items out = rebuild_popup_items({item}, {"Annotate"}, {}, {});
    EXPECT_TRUE(out[0].checked);
    EXPECT_EQ(out[0].caption, "Annotate (On) (On)");
}

class MenuContext : public testing::Test {
protected:
    void SetUp() override { clear_state_tables(); }
    void TearDown() override { clear_state_tables(); }
};

TEST_F(MenuContext, MainMenuRangeElseTheRecordedPopup) {
    for (int id : {11066, 11200, 20000}) {
        auto c = get_item_menu_context(id);
        ASSERT_TRUE(c) << id;
        EXPECT_EQ(c->menu_id, main_menu_id);
        EXPECT_EQ(c->int1, 0);
        EXPECT_TRUE(c->texts.empty());
    }
    EXPECT_FALSE(get_item_menu_context(menu_tag::object_properties));
    EXPECT_FALSE(get_item_menu_context(20001));

    popup_menu_inst_.push_back({20200, 42, 7, {"One", "Two"}});
    for (int id : {menu_tag::object_properties, menu_tag::exit_slideshow, 20001, 20201}) {
        auto c = get_item_menu_context(id);
        ASSERT_TRUE(c) << id;
        EXPECT_EQ(c->menu_id, 20200);
        EXPECT_EQ(c->int1, 42);
        EXPECT_EQ(c->int2, 7);
        EXPECT_EQ(c->texts, (std::vector<std::string>{"One", "Two"}));
    }
    EXPECT_EQ(get_item_menu_context(menu_tag::new_file)->menu_id, main_menu_id);
}

}  // namespace
}  // namespace mdr
