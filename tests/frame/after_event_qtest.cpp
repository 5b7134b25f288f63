// The refresh after each event: what the handlers marked is refreshed once, after the
// handler, whether the event came from the toolkit or a test delivers it.
#include "frame/after_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/hooks.h"
#include "platform/gui/windows.h"
#include "shell/change_marks.h"
#include "shell/hooks.h"
#include "shell/state_tables.h"
#include "support/after_event.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

class AfterEvent : public testing::Test {
protected:
    std::vector<std::string> calls;

    void SetUp() override {
        clear_state_tables();
        testing_support::reset_all_hooks();
        hooks::shell.mark_document_modified = [this] { calls.push_back("document"); };
        hooks::document.update_toolbar_buttons = [this] { calls.push_back("toolbar"); };
        hooks::shell.redraw_view = [this] { calls.push_back("view"); };
        hooks::shell.set_status_item = [this](int item, int) { calls.push_back("status " + std::to_string(item)); };
        hooks::shell.update_menu_states = [this] { calls.push_back("menu"); };
    }
    void TearDown() override {
        clear_state_tables();
        testing_support::reset_all_hooks();
    }
};

// Marks made many times are refreshed once each; the document's mark brings the toolbar
// along, so the toolbar is not refreshed twice; a whole view makes its parts needless.
TEST_F(AfterEvent, EachMarkIsRefreshedOnceAfterTheHandler) {
    gui::window_spec desc;
    desc.kind = gui::window_kind::frame;
    desc.rect = {0, 0, 200, 100};
    desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
        if (e.kind != gui::event_kind::user) return std::nullopt;
        calls.push_back("handler");
        for (int i = 0; i < 3; ++i) {
            mark_area_changed({0, 0, 10, 10}, 4);
            mark_view_changed();
            mark_document_changed();
            mark_toolbar_changed();
            mark_status_changed(2);
            mark_status_changed(1);
            mark_menu_states_changed();
        }
        return 0;
    };
    const window_id w = gui::create_window(desc);
    gui::event e;
    e.kind = gui::event_kind::user;
    const std::vector<std::string> once = {"handler", "document", "view", "status 2", "status 1", "menu"};

    testing_support::deliver_event(w, e);
    EXPECT_EQ(calls, once);
    EXPECT_TRUE(no_change_marked());

    // The same from the toolkit's queue, with no help from the test.
    calls.clear();
    gui::post_event(w, e);
    gui::process_pending_events();
    EXPECT_EQ(calls, once);

    // Marks alone, without the document: the toolbar is refreshed by itself.
    calls.clear();
    mark_toolbar_changed();
    refresh_after_event();
    refresh_after_event();
    EXPECT_EQ(calls, std::vector<std::string>{"toolbar"});
    gui::destroy_window(w);
}

}  // namespace
}  // namespace mdr
