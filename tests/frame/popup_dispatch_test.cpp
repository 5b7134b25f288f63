// The frame's menu loader gathers the built-in popups from their owners (the status window,
// the Overview, the Sequencer, the diagram) beside the main menu, and the base asks it once
// it is registered.
#include "frame/popup_dispatch.h"

#include <gtest/gtest.h>

#include "shell/commands/main_menu.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

TEST(BuiltInMenus, EveryOwnersPopupLoadsAndNoOtherId) {
    struct menu_case {
        int menu_id, item;
        const char* caption;
    };
    const menu_case cases[] = {
        {main_menu_id, menu_tag::cut, "Cu&t"},
        {menu_tag::whats_this_popup, menu_tag::whats_this, "Whats this?"},
        {menu_tag::message_popup, menu_tag::next_message, "Next Message"},
        {menu_tag::overview_popup, menu_tag::close_overview, "Close Overview"},
        {menu_tag::sequencer_popup, menu_tag::seq_move_up, "Move Up"},
        {menu_tag::object_popup, menu_tag::object_properties, "Object Properties..."},
    };
    for (const menu_case& c : cases) {
        const std::optional<menu_items> items = built_in_menu(c.menu_id);
        ASSERT_TRUE(items) << c.menu_id;
        const std::optional<std::string> caption = find_menu_item_caption(*items, c.item);
        ASSERT_TRUE(caption) << c.menu_id;
        EXPECT_EQ(split_caption_at_tab(*caption).front, c.caption) << c.menu_id;
    }
    EXPECT_FALSE(built_in_menu(10850));
}

TEST(BuiltInMenus, RegisteredForTheBase) {
    testing_support::reset_all_hooks();
    EXPECT_FALSE(hooks::shell.load_menu_resource(menu_tag::overview_popup)) << "the base alone knows the main menu";
    EXPECT_TRUE(hooks::shell.load_menu_resource(main_menu_id));
    register_popup_commands();
    EXPECT_TRUE(hooks::shell.load_menu_resource(menu_tag::overview_popup));
    testing_support::reset_all_hooks();
}

}  // namespace
}  // namespace mdr
