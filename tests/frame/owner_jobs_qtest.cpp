// The jobs one command does for another run at their owners and leave what the user sees as
// the menu pick does: after Connect, Undo takes the Link back and Repeat connects again (the
// automatic Recompute that follows is not remembered); a document saved with its colours
// inverted opens inverted, and Repeat is not given Invert Colors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/workflow.h"
#include "platform/gui/menus.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/change_marks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/rows.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

class OwnerJobs : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"owner-jobs", {.settings = "settings", .user_data = "data"}};
    const fs::path dir = folder.path();

    void pick(int tag) {
        ASSERT_TRUE(gui::user_choose_menu_item(frame, tag));
        settle();
    }
    // Marks Objects as a click does, the menu states following.
    void mark(std::initializer_list<std::uint16_t> refs) {
        for (std::uint16_t r : refs) mark_object(r);
        mark_marked_changed();
        settle();
    }
    // The command Repeat would give now, or 0.
    static int remembered() { return prev_menu_cmd_.empty() ? 0 : prev_menu_cmd_[prev_menu_cmd_.first()].tag; }
    std::string document(const std::string& name, const std::string& rows) {
        const fs::path to = dir / name;
        std::ofstream(to, std::ios::binary) << "p_(350,20310)\r\n" << rows
                                            << "j_(1,\"One\",1,0,0,3,0,161,15,8193,0,0,\"\")\r\n";
        return to.string();
    }
};

TEST_F(OwnerJobs, UndoAndRepeatAfterConnectAreThoseOfConnect) {
    ASSERT_NE(start(), no_window);
    settle();
    ASSERT_EQ(get_para(para::manual_recompute), 0) << "the document recomputes automatically";
    for (std::uint16_t r = 1; r <= 3; ++r) j_.push_back(testing_support::object_at(r, 1, 1000 * r, 0));
    mark({1, 2});
    pick(menu_tag::connect_a_b);
    ASSERT_NE(find_link(1, 2), nullptr);
    EXPECT_EQ(remembered(), menu_tag::connect_a_b);

    mark({2, 3});
    pick(menu_tag::repeat);
    EXPECT_NE(find_link(2, 3), nullptr);
    pick(menu_tag::undo);
    EXPECT_EQ(find_link(2, 3), nullptr);
    EXPECT_NE(find_link(1, 2), nullptr);
}

TEST_F(OwnerJobs, ADocumentSavedInvertedOpensInvertedWithoutGivingRepeatACommand) {
    const std::string plain = document("plain.mdr", "");
    const std::string inverted = document("inverted.mdr", "p_(6,1)\r\n");
    ASSERT_NE(start(plain), no_window);
    settle();
    const gui::colour first = get_palette_color(0);
    pick(menu_tag::zoom_in);
    ASSERT_EQ(open_document_file(inverted), 1);
    settle();
    EXPECT_TRUE(is_menu_checked(menu_tag::invert_colours));
    EXPECT_NE(get_palette_color(0), first);
    EXPECT_EQ(remembered(), menu_tag::zoom_in);
    ASSERT_EQ(open_document_file(plain), 1);
    settle();
    EXPECT_FALSE(is_menu_checked(menu_tag::invert_colours));
    EXPECT_EQ(get_palette_color(0), first);
    EXPECT_EQ(remembered(), menu_tag::zoom_in);
}

}  // namespace
}  // namespace mdr
