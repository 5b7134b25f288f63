// "Starting Object not defined": the box shows, and the Smart Sequence Settings dialog opens
// only after the computation has ended, never inside it; Repeat then opens it again.
#include "levels/sequencing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/sequence_table.h"
#include "levels/sequence_settings_dialog.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/document_fixture.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::object_at;

class SmartSequenceStart : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder settings{"smart_sequence_start"};
    window_id frame = no_window;
    testing_support::modal_driver driver;

    void SetUp() override {
        document_fixture::SetUp();
        frame = testing_support::frame_window(400, 300);
        main_inst_.push_back({frame});
    }
    void TearDown() override {
        set_curr_lev_only(0);
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        document_fixture::TearDown();
    }
};

// Two isolated Objects on level 2 while Curr Lev shows level 1: no Starting Object can be
// chosen.
TEST_F(SmartSequenceStart, the_settings_dialog_is_posted_after_the_box) {
    j_.push_back(object_at(1, 2, 0, 0));
    j_.push_back(object_at(2, 2, 5000, 0));
    ASSERT_TRUE(set_view_field(view_target_level, 1));
    set_curr_lev_only(1);
    bool opened = false;
    driver.run(sequence_settings_dialog_id, [&opened](window_id dlg) {
        opened = true;
        gui::click_control(dlg, gui::cancel_id);
    }, [] { compute_sequence(sequence_method::smart); });
    EXPECT_EQ(boxes, (std::vector<std::string>{"Sequencing Objects: Starting Object not defined"}));
    EXPECT_TRUE(obj_seq_.empty());
    EXPECT_FALSE(opened) << "not opened inside the computation";
    gui::process_pending_events();
    EXPECT_TRUE(opened);
    ASSERT_FALSE(prev_menu_cmd_.empty());
    EXPECT_EQ(prev_menu_cmd_[prev_menu_cmd_.first()].tag, menu_tag::sequence_settings);
}

}  // namespace
}  // namespace mdr
