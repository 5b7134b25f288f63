// A fixture with a plain 1200 x 900 view window around each case, and the program's state
// cleared before and after it.
#pragma once

#include <gtest/gtest.h>

#include "document/records.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/program_reset.h"
#include "viewport/drag_state.h"
#include "viewport/view_state.h"

namespace mdr {

class plain_view_fixture : public testing::Test {
protected:
    window_id view = no_window;

    void SetUp() override {
        testing_support::reset_program_state();
        view = testing_support::frame_window(1200, 900);
        view_inst_.push_back({view});
        gui::process_pending_events();
    }
    void TearDown() override {
        gui::destroy_window(view);
        gui::process_pending_events();
        testing_support::reset_program_state();
    }
};

}  // namespace mdr
