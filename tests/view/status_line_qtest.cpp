// The status line's position text and the web address that replaces it, the Object tip
// closed over an Object with an open text window.
#include "view/status_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/status_items.h"
#include "controls/tooltips.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "editing/marking/hit_test.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "support/reset_hooks.h"
#include "web/web_requests.h"
#include "web/web_subsystem.h"

namespace mdr {
namespace {

// Calls the status line and tooltip functions directly and reads the outcome from the tables they
// write, text_ and tip_timer_. SetUp empties the tables before it enters the new frame in
// main_inst_, since clearing afterwards would lose that row. Pending web requests are part of the
// state: as long as one stands, its address takes the place of the position text.
class StatusLine : public testing::Test {
protected:
    window_id frame = no_window;
    std::vector<int> commands;

    void SetUp() override {
        clear_document_tables();
        clear_state_tables();
        testing_support::reset_all_hooks();
        register_web();
        reset_status_items();
        reset_menu_state();
        reset_tooltips();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 400, 300};
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::menu) return std::nullopt;
            commands.push_back(e.tag);
            return 0;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
    }
    void TearDown() override {
        gui::destroy_window(frame);
        clear_state_tables();
        clear_document_tables();
        // A request left over would put its address in place of the next test's position text.
        clear_web_requests();
    }
    // Returns the text of the row with id 0. With no such row the answer is empty, the same as for
    // a row with empty text.
    std::string description() const {
        for (const status_text_row& r : text_)
            if (r.id == 0) return r.text;
        return "";
    }
};

// The steps build on each other: modes 0 and 2 are checked against the text that mode 1 wrote
// first, so their order matters.
TEST_F(StatusLine, PositionTextAndWhatReplacesIt) {
    show_coordinates(1, -3, 120, -45);
    EXPECT_EQ(description(), "Lev=-3  X=120  Y=-45");
    show_coordinates(0, 1, 7, 8);  // "Current commands": the line keeps what it showed
    EXPECT_EQ(description(), "Lev=-3  X=120  Y=-45");
    show_coordinates(2, 1, 7, 8);
    EXPECT_EQ(description(), "Lev=-3  X=120  Y=-45");
    fetch_url("example.org/a.mdr", "", 0, 0);
    fetch_url("example.org/b.mdr", "", 0, 0);
    show_coordinates(0, 1, 7, 8);
    EXPECT_EQ(description(), "http://example.org/b.mdr");  // the newest request
    // Mode 1 wrote the position before; now the address wins over it.
    show_coordinates(1, 1, 7, 8);
    EXPECT_EQ(description(), "http://example.org/b.mdr");
}

TEST_F(StatusLine, NoObjectTipOverAnOpenTextWindow) {
    tip_timer_.push_back({1, {0, 0, 10, 10}, "5", "", tip_kind::object});
    // Ties the open window to Object 5, the same number the tip and the hover calls use.
    wind_inst_.push_back({frame, 5, 1});
    show_object_tooltip(hover::object_action, frame, 5);
    EXPECT_TRUE(tip_timer_.empty());
    // The first call removed the tip, so it is put back; otherwise the link case would pass on an
    // empty table.
    tip_timer_.push_back({1, {0, 0, 10, 10}, "5", "", tip_kind::object});
    show_object_tooltip(hover::link, frame, 5);
    EXPECT_TRUE(tip_timer_.empty());
}

}  // namespace
}  // namespace mdr
