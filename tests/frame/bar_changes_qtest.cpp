// A Toolbox style and Clear Level from the level tabs' popup as the user gives them, in the
// started program: each changes the document as one undo step that Undo takes back whole.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "chrome/toolbox_window.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/records.h"
#include "files/workflow.h"
#include "platform/gui/windows.h"
#include "render/toolbox_tools.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/record_lists.h"
#include "support/rows.h"
#include "support/undo_steps.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::same_records;
using testing_support::shape_on;

constexpr int clear_level_item = menu_tag::level_tab_popup + 8;

class BarChanges : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"bar-changes", {.settings = "settings", .user_data = "data"}};

    // The Toolbox cell of the first button of group whose style is not skip; none without one.
    static std::optional<std::int32_t> cell_of_group(int group, std::int32_t skip) {
        for (std::int32_t pos = 1; pos <= 38; ++pos)
            if (const std::optional<toolbox_button_row> b = first_button_at(pos))
                if (b->group == group && b->style != skip) return pos;
        return std::nullopt;
    }
    // A left press and release in the middle of Toolbox cell pos, as the mouse gives them.
    static void click_cell(window_id toolbox, std::int32_t pos) {
        for (int y = 2; y < 2 * toolbox_cell_h * 19; y += toolbox_cell_h)
            for (int x = 2; x < toolbox_cell_w * 19; x += toolbox_cell_w)
                if (toolbox_hit_test(x + 10, y + 9).pos == pos) {
                    for (gui::event_kind kind : {gui::event_kind::mousedown, gui::event_kind::mouseup}) {
                        gui::event e;
                        e.kind = kind;
                        e.x = x + 10;
                        e.y = y + 9;
                        gui::send_event(toolbox, e);
                    }
                    return;
                }
        ADD_FAILURE() << "no cell " << pos;
    }
};

TEST_F(BarChanges, AToolboxFillStyleChangesTheMarkedShapeAsOneStepThatUndoTakesBack) {
    ASSERT_NE(start(), no_window);
    if (toolbox_inst_.empty()) give_command(menu_tag::toolbox);
    const std::optional<window_id> toolbox = only_window(toolbox_inst_);
    ASSERT_TRUE(toolbox);
    s_.push_back(shape_on(1, 1, 1, {10, 10, 60, 60}));
    s_.push_back(shape_on(2, 1, 1, {100, 10, 160, 60}));
    mark_shape(1);
    const auto before = all_document_records();
    std::optional<std::int32_t> pos = cell_of_group(toolbox_group::fill, current_tool(toolbox_group::fill));
    if (!pos) {
        click_cell(*toolbox, 1);  // the Toggle button shows the Shapes page
        pos = cell_of_group(toolbox_group::fill, current_tool(toolbox_group::fill));
    }
    ASSERT_TRUE(pos);

    const std::int32_t style = first_button_at(*pos)->style;
    click_cell(*toolbox, *pos);
    EXPECT_EQ(s_.find(by_key, 1)->style >> 8, style - 1);  // the fill style, one below the tool's
    EXPECT_EQ(s_.find(by_key, 2)->style, shape_on(2, 1, 1).style);
    EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Change"});
    give_command(menu_tag::undo);
    EXPECT_TRUE(same_records(all_document_records(), before));

    // Nothing marked: the style becomes the tool's and no step is recorded.
    clear_marks();
    const auto undone = testing_support::undo_step_names();
    click_cell(*toolbox, *cell_of_group(toolbox_group::fill, current_tool(toolbox_group::fill)));
    EXPECT_TRUE(same_records(all_document_records(), before));
    EXPECT_EQ(testing_support::undo_step_names(), undone);
}

// The open Toolbox shows the tools a document was saved with as soon as it opens, and a
// More Shapes pick from its popup at once.
TEST_F(BarChanges, TheOpenToolboxRepaintsWhenAnOpenOrItsPopupChangesATool) {
    ASSERT_NE(start(), no_window);
    if (toolbox_inst_.empty()) give_command(menu_tag::toolbox);
    const std::optional<window_id> toolbox = only_window(toolbox_inst_);
    ASSERT_TRUE(toolbox);
    const std::string doc = folder.path() + "/tools.mdr";
    {
        std::ofstream out(doc, std::ios::binary);
        out << "j_(1,\"A\",1,0,0,0,0,161,15,8193,0,0,\"\")\np_(311,161)\np_(312,2)\n";
    }
    const auto painted = [&] {
        for (int i = 0; i < 20 && gui::pending_update_rect(*toolbox) != gui::screen_rect{}; ++i)
            gui::process_pending_events();
        return gui::pending_update_rect(*toolbox) == gui::screen_rect{};
    };
    ASSERT_TRUE(painted());
    ASSERT_EQ(open_document_file(doc), 1);
    EXPECT_EQ(current_tool(toolbox_group::object_shape), 161);
    EXPECT_NE(gui::pending_update_rect(*toolbox), gui::screen_rect{});

    ASSERT_TRUE(painted());
    popup_menu_inst_.push_back({menu_tag::more_shapes_list, 0, 0, {}});
    give_command(menu_tag::more_shapes_list + 1);
    EXPECT_NE(gui::pending_update_rect(*toolbox), gui::screen_rect{});
}

TEST_F(BarChanges, ClearLevelFromTheTabsPopupEmptiesThatLevelAsOneStepThatUndoTakesBack) {
    ASSERT_NE(start(), no_window);
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 2, 100, 0));
    j_.push_back(object_at(3, 2, 200, 0));
    b_.push_back(link_between(1, 2));
    b_.push_back(link_between(2, 3));
    s_.push_back(shape_on(4, 1, 2));
    const auto before = all_document_records();

    popup_menu_inst_.push_back({menu_tag::level_tab_popup, 2, 44, {}});
    give_command(clear_level_item);
    EXPECT_TRUE(j_.find(by_key, 1));
    for (std::uint16_t ref : {2, 3, 4}) EXPECT_FALSE(j_.find(by_key, ref) || s_.find(by_key, ref)) << ref;
    EXPECT_FALSE(b_.find(by_key, link_key(1, 2)));  // the Link from another level goes too
    EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Clear Level"});

    give_command(menu_tag::undo);
    EXPECT_TRUE(same_records(all_document_records(), before));
}

}  // namespace
}  // namespace mdr
