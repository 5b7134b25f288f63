// A document fixture for the edit commands: the undo tables, the view state and the level
// masks cleared around each case, a level lock, and the names of the steps recorded.
#pragma once

#include <string>
#include <vector>

#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "shell/state/undo_queue.h"
#include "support/document_fixture.h"
#include "support/undo_steps.h"
#include "viewport/view_state.h"

namespace mdr::testing_support {

class edit_fixture : public document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        clear_undo_tables();
        reset_view_state();
        load_level_masks();
    }
    void TearDown() override {
        clear_undo_tables();
        reset_view_state();
        document_fixture::TearDown();
        load_level_masks();
    }
    static void lock_level(int level) {
        set_para(para::locked_levels, 1 << level);
        load_level_masks();
    }
    // Newest first.
    static std::vector<std::string> step_names() { return testing_support::undo_step_names(); }
};

}  // namespace mdr::testing_support
