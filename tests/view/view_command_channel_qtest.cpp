// View commands run while the view window is open and answer their result; a
// focused rich-text window takes the colour command in place of the marked entities.
#include <gtest/gtest.h>

#include <vector>

#include "document/records.h"
#include "document/view_commands.h"
#include "editing/undo/undo.h"
#include "editing/view_commands_table.h"
#include "platform/gui/windows.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "view/view_window.h"

namespace mdr {
namespace {

// Sends the colour command through send_view_command and checks who takes it: the marked Objects,
// a focused rich-text window, or nobody while no view window is open. SetUp resets the hooks first
// and registers the command channel after that. A test opens the view window itself and then fills
// the document, so that its one Object does not depend on what opening the view put there.
class ViewCommandChannel : public testing::Test {
protected:
    // As a member it exists before SetUp runs and outlasts TearDown, so the settings folder is
    // there as long as the windows are.
    testing_support::private_settings_folder folder{"view-command-channel", {.settings = "settings"}};
    window_id frame = no_window;

    void SetUp() override {
        reset();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 800, 600};
        desc.on_event = [](window_id, const gui::event&) -> gui::result { return std::nullopt; };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        register_view_command_channel();
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        // Queued events are delivered before reset empties the tables their handlers may read.
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        clear_state_tables();
        clear_document_tables();
        clear_undo_tables();
        testing_support::reset_all_hooks();
    }
};

TEST_F(ViewCommandChannel, AnswersThroughTheViewWindowAndFailsWithoutOne) {
    j_.push_back(testing_support::object_at(1, 1, 0, 0));
    mark_object(1);
    // The Object is marked and could take the colour, but without a view window the command does
    // not reach it.
    EXPECT_FALSE(send_view_command(view_cmd::colour, 9));
    EXPECT_EQ(j_.find(by_key, 1)->color, 0);
    register_view_window("");
    create_view_window(frame);
    ASSERT_TRUE(only_window(view_inst_));
    // Opening the view may have loaded a document, so the test starts again from one marked
    // Object.
    clear_document_tables();
    j_.push_back(testing_support::object_at(1, 1, 0, 0));
    mark_object(1);
    EXPECT_EQ(send_view_command(view_cmd::colour, 9), 0);
    EXPECT_EQ(j_.find(by_key, 1)->color, 9);
}

TEST_F(ViewCommandChannel, AFocusedRichTextWindowTakesTheColourAndNoEntityChanges) {
    register_view_window("");
    create_view_window(frame);
    clear_document_tables();
    j_.push_back(testing_support::object_at(1, 1, 0, 0));
    mark_object(1);
    std::vector<std::pair<int, std::int64_t>> seen;
    gui::window_spec desc;
    desc.kind = gui::window_kind::frame;
    desc.rect = {0, 0, 100, 100};
    // The handler holds a reference to the local seen, which is why the window is destroyed at the
    // end of the test and not left to TearDown.
    desc.on_event = [&](window_id, const gui::event& e) -> gui::result {
        if (e.kind == gui::event_kind::user) seen.emplace_back(e.message, e.wparam);
        return std::nullopt;
    };
    const window_id rich = gui::create_window(desc);
    focused_wind_.push_back({rich, 7});
    EXPECT_EQ(send_view_command(view_cmd::colour, 9), 0);
    // Exactly one message: the command code travels as the message and the colour as its wparam.
    EXPECT_EQ((seen), (std::vector<std::pair<int, std::int64_t>>{{view_cmd::colour, 9}}));
    EXPECT_EQ(j_.find(by_key, 1)->color, 0);
    // The Object was marked all along, so both its colour and the empty undo queue show that the
    // command went to one place only.
    EXPECT_TRUE(undoq_.empty());

    // The rich-text window still exists; removing its row from focused_wind_ is enough to send the
    // command back to the marked Object.
    focused_wind_.clear();
    EXPECT_EQ(send_view_command(view_cmd::colour, 9), 0);
    EXPECT_EQ(j_.find(by_key, 1)->color, 9);
    EXPECT_EQ(newest_undo_step_name(false), "Change");
    gui::destroy_window(rich);
}

}  // namespace
}  // namespace mdr
