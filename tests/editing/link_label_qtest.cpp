// The label editing that follows Connect A-B when "Enter Label while creating Link" is on:
// it opens on the new Link as its popup's Change Label would, once the Link's step is
// recorded, and never for the patterns, a refused Link or while a text box is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/create/connect_marked.h"
#include "editing/create/text_box.h"
#include "editing/undo/undo.h"
#include "entities/link_services.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/edit_fixture.h"
#include "support/private_settings_folder.h"

namespace mdr {
namespace {

using testing_support::object_at;

class link_label_test : public testing_support::edit_fixture {
protected:
    testing_support::private_settings_folder settings{"link_label"};
    // The frame the box opens over.
    window_id frame = no_window;

    void SetUp() override {
        edit_fixture::SetUp();
        reset_link_defaults();
        for (std::uint16_t r = 1; r <= 3; ++r) j_.push_back(object_at(r, 1, r * 100, 0));
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 300, 200};
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        regi_set_int("Menu", 12, 1);
    }
    void TearDown() override {
        close_box();
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        reset_link_defaults();
        edit_fixture::TearDown();
    }
    void connect(std::int32_t variant, std::initializer_list<std::uint16_t> marked) {
        for (std::uint16_t r : marked) mark_object(r);
        connect_marked_objects(variant, static_cast<int>(marked.size()));
    }
    // The open box as "mode a->b", or "" without one.
    static std::string box() {
        if (textbox_inst_.empty()) return "";
        const textbox_row& t = textbox_inst_[textbox_inst_.first()];
        return std::to_string(t.kind) + " " + std::to_string(t.ref1) + "->" + std::to_string(t.ref2);
    }
    static void close_box() {
        (void)close_textbox_for_close_all();
        gui::process_pending_events();
    }
    // The command Repeat would give, with its popup and entity.
    static std::string remembered() {
        if (prev_menu_cmd_.empty()) return "";
        const menu_cmd_row& c = prev_menu_cmd_[prev_menu_cmd_.first()];
        return std::to_string(c.menu_id) + " " + std::to_string(c.tag) + " " + std::to_string(c.int1) + "->" +
               std::to_string(c.int2);
    }
};

// The box opens on the Link alone marked, after its step; Repeat opens it again, as after the
// Link popup's Change Label.
TEST_F(link_label_test, connect_a_b_opens_the_new_links_label_after_recording_it) {
    connect(0, {2, 1});
    EXPECT_EQ(box(), "2 2->1");
    EXPECT_EQ(step_names().front(), "Create Link");
    EXPECT_EQ(marked_link_.size(), 1u);
    EXPECT_TRUE(popup_menu_inst_.empty());
    EXPECT_EQ(remembered(), std::to_string(menu_tag::link_popup) + " " + std::to_string(menu_tag::change_link_label) +
                                " 2->1");
    close_box();
    prev_menu_cmd_.clear();

    connect(1, {1, 2, 3});  // Multi: no label editing
    connect(0, {2, 1});     // refused: the Link is there
    EXPECT_EQ(box(), "");

    textbox_inst_.push_back({frame, 1, 3, 0});
    connect(0, {3, 1});
    EXPECT_EQ(box(), "1 3->0") << "a text box is open";
    textbox_inst_.clear();

    regi_set_int("Menu", 12, 0);
    connect(0, {3, 2});
    EXPECT_EQ(box(), "") << "the preference is off";
    EXPECT_TRUE(prev_menu_cmd_.empty());
    EXPECT_EQ(b_.size(), 5u);
}

}  // namespace
}  // namespace mdr
