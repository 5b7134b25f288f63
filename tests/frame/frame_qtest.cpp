// The frame starts as the program does: its children come up in order, the view placed
// beside a docking area at least 130 pixels wide, and closing saves the settings unless the
// user cancels or the document's changes could not be saved.
#include "frame/frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chrome/status_window.h"
#include "chrome/toolbar.h"
#include "controls/tooltips.h"
#include "document/records.h"
#include "editing/marking/hit_test.h"
#include "editing/marking/mouse_over.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/program_reset.h"

namespace mdr {
namespace {

class FrameWindow : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"frame-window"};
    window_id frame = no_window;

    void SetUp() override {
        testing_support::reset_program_state();
        gui::clear_scripted_answers();
        gui::clear_box_log();
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        gui::clear_scripted_answers();
        testing_support::reset_program_state();
    }
    void start() {
        register_status_window();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.title = "Mindara Zizi Zadiruvez";
        desc.rect = {0, 0, 800, 600};
        desc.on_event = task_win_eh;
        frame = gui::create_window(desc);
        gui::process_pending_events();
    }
    gui::result close_request() {
        gui::event e;
        e.kind = gui::event_kind::closerequest;
        return gui::send_event(frame, e);
    }
    int save_questions() {
        int n = 0;
        for (const gui::box_record& b : gui::box_log()) n += b.title == "Save File";
        return n;
    }
};

TEST_F(FrameWindow, StartsWithItsChildrenAndAWideEnoughDockingArea) {
    regi_set_int("Window", 5, 20);
    regi_set_int("Window", 8, 1);  // the Sequencer shown: the view starts right of its panel
    start();
    ASSERT_TRUE(gui::is_window(frame));
    EXPECT_EQ(only_window(main_inst_), frame);
    EXPECT_TRUE(only_window(status_inst_));
    EXPECT_TRUE(only_window(tbar_inst_));
    ASSERT_TRUE(only_window(view_inst_));
    EXPECT_EQ(regi_get_int("Window", 5), 130);
    EXPECT_EQ(gui::outer_rect(*only_window(view_inst_)).left, 131);
}

// The view's own start-up runs the Toolbox command (open at the last close, status kept);
// a view that has left its table by then counts as a view that never came up.
// The frame hands its tooltips what takes the view's mouse-over mark off when a tip closes.
TEST_F(FrameWindow, ATipClosingTakesTheViewsMouseOverMarkOff) {
    start();
    const std::optional<window_id> view = only_window(view_inst_);
    ASSERT_TRUE(view.has_value());
    mouseoveron_.push_back({*view, view_mouse_over_tag, hover::object_action, {10, 10, 40, 40}, 1, 0});
    const rect cell{0, 0, 100, 100};
    gui::set_cursor_position(gui::client_to_screen(frame, {50, 50}));
    schedule_tooltip(cell, "Save", "");
    gui::event e;
    e.kind = gui::event_kind::timer;
    e.timer_id = tip_timer_id;
    gui::send_event(frame, e);
    ASSERT_TRUE(only_window(tip_inst_).has_value());
    EXPECT_EQ(mouseoveron_.size(), 1U);

    close_tooltip();
    EXPECT_TRUE(mouseoveron_.empty());
}

TEST_F(FrameWindow, FailingStartUpDestroysTheFrame) {
    regi_set_int("Menu", 8, 1);
    regi_set_int("Menu", 11, 1);
    add_command_rule(menu_tag::toolbox, [](int) {
        view_inst_.clear();
        return true;
    });
    start();
    EXPECT_FALSE(gui::is_window(frame));
}

TEST_F(FrameWindow, CancelKeepsTheProgramOpenWithoutSavingSettings) {
    start();
    ASSERT_TRUE(current_file_name());  // the view opened its start-up document
    mark_document_changed();
    gui::script_answer(gui::answer_button(gui::box_answer::cancel));
    regi_set_int("Window", 5, 250);
    EXPECT_EQ(close_request(), 0);
    EXPECT_EQ(save_questions(), 1);
    EXPECT_TRUE(gui::is_window(frame));
}

// A text window that keeps itself open at its close request (a text file whose question
// was cancelled) keeps the program open; once it lets go the program may close.
TEST_F(FrameWindow, ATextWindowKeptOpenKeepsTheProgramOpen) {
    start();
    bool keep = true;
    gui::window_spec desc;
    desc.parent = frame;
    desc.rect = {10, 10, 200, 100};
    desc.on_event = [&keep](window_id, const gui::event& e) -> gui::result {
        if (e.kind == gui::event_kind::closerequest && keep) return 0;
        return std::nullopt;
    };
    const window_id text = gui::create_window(desc);
    wind_inst_.push_back({text, 0, 3});
    EXPECT_EQ(close_request(), 0);
    EXPECT_TRUE(gui::is_window(text));
    EXPECT_TRUE(gui::is_window(frame));
    keep = false;
    EXPECT_EQ(close_request(), std::nullopt);
    EXPECT_FALSE(gui::is_window(text));
    EXPECT_TRUE(wind_inst_.empty());
}

// Yes at the save question saves; while the changes are still there afterwards (the write
// failed) the frame stays open, and once they are saved it may go.
TEST_F(FrameWindow, AFailedSaveKeepsTheFrameOpen) {
    start();
    const std::string folder = settings.path() + "/not yet";
    const std::string doc = folder + "/plan.mdr";
    set_current_file(doc, doc);
    mark_document_changed();
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    EXPECT_EQ(close_request(), 0);
    EXPECT_TRUE(gui::is_window(frame));
    EXPECT_TRUE(needs_save());
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    EXPECT_EQ(close_request(), std::nullopt);  // saved: the frame may go
    EXPECT_TRUE(std::filesystem::exists(doc));
    EXPECT_EQ(save_questions(), 2);
}

// A docking area widened past 130 pixels is stored at 130, so the next start opens the
// Sequencer narrow.
TEST_F(FrameWindow, ClosingSavesTheDockingWidth) {
    start();
    regi_set_int("Window", 5, 250);
    EXPECT_EQ(close_request(), std::nullopt);
    gui::destroy_window(frame);
    EXPECT_EQ(regi_get_int("Window", 5), 130);
    EXPECT_TRUE(view_inst_.empty());
}

// Started as the program starts, the frame's place is written at exit: the settings read it
// through the frame's own window, not through a rule nobody registered.
TEST_F(FrameWindow, ClosingSavesWhereTheFrameStood) {
    frame = start_program(MDR_FIXTURES "/small.mdr");
    ASSERT_NE(frame, no_window);
    gui::move_window(frame, {40, 30, 740, 530});
    gui::process_pending_events();
    const gui::screen_rect placed = gui::outer_rect(frame);
    regi_set_list("Window", {0, 0, 1, 1, 0, 130, 0, 0});
    gui::script_answer(gui::answer_button(gui::box_answer::no));  // should it ask to save
    EXPECT_EQ(close_request(), std::nullopt);
    const std::vector<int> window = regi_get_list("Window");
    ASSERT_GE(window.size(), 4u);
    EXPECT_EQ((std::vector<int>(window.begin(), window.begin() + 4)),
              (std::vector<int>{placed.left, placed.top, placed.right, placed.bottom}));
}

}  // namespace
}  // namespace mdr
