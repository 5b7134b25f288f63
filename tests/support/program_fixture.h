// The whole program started as its main starts it, on the offscreen platform: every folder
// registered through the subsystem list, the frame with its view and children. The program's
// state is reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/frame.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "support/program_reset.h"

namespace mdr::testing_support {

class program_fixture : public testing::Test {
protected:
    window_id frame = no_window;

    void SetUp() override { reset_program_state(); }
    void TearDown() override {
        gui::clear_scripted_answers();
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        reset_program_state();
    }
    // Starts the program with command_line; the frame, or no_window when it did not start.
    window_id start(const std::string& command_line = "") {
        frame = start_program(command_line);
        return frame;
    }
    // Asks the frame to close, as its close box does; a value when the frame stays open.
    gui::result close_request() const {
        gui::event e;
        e.kind = gui::event_kind::closerequest;
        return gui::send_event(frame, e);
    }
    static window_id view() { return only_window(view_inst_).value_or(no_window); }
    // Runs what is queued, and what that queues in turn.
    static void settle() {
        for (int i = 0; i < 4; ++i) gui::process_pending_events();
    }
};

}  // namespace mdr::testing_support
