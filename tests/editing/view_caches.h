// What the editing tests on a view clear between cases (every hook, the drag, the document
// and state tables, the painter's caches and the view state), and a fixture with a plain
// 1200 x 900 view window around each case.
#pragma once

#include <gtest/gtest.h>

#include "viewport/view_state.h"
#include "document/records.h"
#include "editing/drag_state.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "platform/gui/windows.h"
#include "shell/state_tables.h"
#include "support/diagram_support.h"
#include "support/reset_hooks.h"

namespace mdr {

inline void reset_view_and_caches() {
    testing_support::reset_all_hooks();
    clear_drag_state();
    clear_document_tables();
    clear_state_tables();
    objrect_.clear();
    label_pt_.clear();
    reset_view_state();
}

class plain_view_fixture : public testing::Test {
protected:
    window_id view = no_window;

    void SetUp() override {
        reset_view_and_caches();
        view = testing_support::frame_window(1200, 900);
        view_inst_.push_back({view});
        gui::process_pending_events();
    }
    void TearDown() override {
        gui::destroy_window(view);
        gui::process_pending_events();
        reset_view_and_caches();
    }
};

}  // namespace mdr
