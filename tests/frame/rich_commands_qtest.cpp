// Ctrl+B and Ctrl+I reach the focused rich-text window before the frame's own commands.
#include <gtest/gtest.h>

#include "frame/frame.h"
#include "support/rich_commands_fixture.h"

namespace mdr {
namespace {

using namespace rich_commands_test;

TEST_F(RichCommands, CtrlBAndCtrlIReachTheFocusedRichWindowBeforeTheFramesCommands) {
    // Finds the command the frame itself binds to the key, or 0 when no row matches.
    const auto key_tag = [](int key) {
        for (const gui::accelerator_row& a : accelerator_rows())
            if (a.key == key && a.key_state == 2) return a.tag;
        return 0;
    };
    // The frame has its own commands on both keys, so the rich window can get bold and italic only
    // by taking these tags first.
    EXPECT_EQ(key_tag('B'), menu_tag::open_from_web);
    EXPECT_EQ(key_tag('I'), menu_tag::distribute_vertically);

    const window_id w = editor(5, "one two");
    if (w == no_window) GTEST_SKIP() << needs_editor;
    re::set_rich_selection(w, 0, 3);
    // Both styles fall on the same selection, "one", and the second must add to the first. A
    // result of 0 means the pick was handled.
    for (int tag : {menu_tag::open_from_web, menu_tag::distribute_vertically}) {
        event e;
        e.kind = event_kind::menu;
        e.tag = tag;
        EXPECT_EQ(task_win_eh(frame, e), 0) << tag;
    }
    EXPECT_EQ(styles(w), re::char_effect::bold | re::char_effect::italic);
}

}  // namespace
}  // namespace mdr
