// Popup items that stand for main-menu commands: each names a main-menu item that exists and
// an item of one of the built-in popups, and the first row of an item counts.
#include <gtest/gtest.h>

#include <set>

#include "chrome/level_tabs.h"
#include "editing/popups/entity_popup_resources.h"
#include "editing/popups/popup_to_main.h"
#include "shell/commands/main_menu.h"
#include "shell/commands/menu_support.h"
#include "shell/commands/menu_tags.h"

namespace mdr {
namespace {

TEST(popup_to_main, maps_the_items_that_stand_for_main_menu_commands) {
    struct mapping {
        int item;
        std::optional<int> tag;
    };
    for (const mapping& m : {mapping{menu_tag::exit_slideshow, menu_tag::close_all},
                             mapping{menu_tag::background_fit_window, menu_tag::fit_window},
                             mapping{menu_tag::paste_entities, menu_tag::paste},
                             mapping{menu_tag::shapes_align_centre, menu_tag::align_centre},
                             mapping{menu_tag::objects_sequence_marked, menu_tag::sequence_marked},
                             mapping{menu_tag::recolour_background, std::nullopt},  // the popup's own item
                             mapping{menu_tag::create_child, std::nullopt}})
        EXPECT_EQ(popup_item_main_tag(m.item), m.tag) << m.item;
}

// A typing slip in either column would send a command no menu has, or never be reached.
TEST(popup_to_main, every_row_joins_a_popup_item_to_a_main_menu_item) {
    const menu_items main = menu_items_from_rows(main_menu_rows());
    const int popups[] = {menu_tag::slideshow_popup, menu_tag::marked_objects_popup, menu_tag::marked_shapes_popup,
                          menu_tag::background_popup, menu_tag::object_popup, menu_tag::shape_popup,
                          menu_tag::link_popup};
    for (const popup_to_main_row& r : popup_to_main_) {
        EXPECT_TRUE(find_menu_item_caption(main, r.main_tag)) << r.main_tag;
        // The level tabs' popup is a list, its items counted from its title.
        bool found = r.popup_item > level_popup_first_id && r.popup_item < level_popup_first_id + 100;
        for (int p : popups) found = found || find_menu_item_caption(*entity_popup_menu(p), r.popup_item);
        EXPECT_TRUE(found) << r.popup_item;
    }
}

// Every built-in popup loads, and no id serves two items of one popup.
TEST(popup_to_main, built_in_popups_have_distinct_items) {
    for (int p : {menu_tag::object_popup, menu_tag::shape_popup, menu_tag::link_popup, menu_tag::point_popup,
                  menu_tag::background_popup, menu_tag::marked_objects_popup, menu_tag::marked_shapes_popup,
                  menu_tag::vertex_popup, menu_tag::slideshow_popup}) {
        const std::optional<menu_items> items = entity_popup_menu(p);
        ASSERT_TRUE(items) << p;
        std::set<int> ids;
        for (const menu_item& m : *items)
            if (!m.separator) { EXPECT_TRUE(ids.insert(m.id).second) << p << " " << m.id; }
    }
    EXPECT_FALSE(entity_popup_menu(menu_tag::overview_popup));
}

}  // namespace
}  // namespace mdr
