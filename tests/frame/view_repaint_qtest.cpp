// What the view shows after the user's keys and clicks is what a full repaint shows: a new
// Object's name wider than the box it was made with, the sequence numbers after Objects are
// made and after the Analyzer opened, and no mouse-over mark left behind by an arrow-key
// scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/records.h"
#include "editing/marking/mouse_over.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/user_input.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "tools/analyzer.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_mapping.h"

namespace mdr {
namespace {

using pixels = std::vector<gui::colour>;

// The program started on its Home document, whose new Objects are filled boxes that the
// name sets the width of.
class ViewRepaint : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"view_repaint", {.settings = "settings", .user_data = "data"}};

    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        settle();
        gui::clear_box_log();
    }

    static void rest_pointer_at(int x, int y) { gui::set_cursor_position(gui::client_to_screen(view(), {x, y})); }
    static void type_line(const std::string& word) {
        gui::user_type_text_later(word);
        gui::user_type_later(gui::vk::enter, 0, "\r");
    }

    // The picture the view shows now against a full repaint of the same state; the number
    // of pixels that differ, with where they lie in trace.
    static int pixels_left_stale(std::string& trace) {
        settle();
        const window_id v = view();
        const pixels shown = testing_support::window_pixels(v);
        redraw_view();
        settle();
        const pixels full = testing_support::window_pixels(v);
        if (shown.size() != full.size()) return -1;
        const int width = gui::client_rect(v).width();
        int differ = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        for (std::size_t i = 0; i < full.size(); ++i) {
            if (shown[i] == full[i]) continue;
            ++differ;
            const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
        trace = "(" + std::to_string(left) + ", " + std::to_string(top) + ")-(" + std::to_string(right) + ", " +
                std::to_string(bottom) + ")";
        return differ;
    }
};

// A name typed into empty space made the box wider than the default name's, and only the
// old box was painted again: "aunch Pla", "Newslette", "EWTHINKIN" until a refresh.
TEST_F(ViewRepaint, ANewObjectsLongNameIsShownWhole) {
    struct typed {
        const char* name;
        int x, y;
    };
    const typed cases[] = {{"Launch Plan", 300, 250}, {"Newsletter", 900, 250}, {"NEWTHINKING", 300, 650}};
    for (const typed& t : cases) {
        SCOPED_TRACE(t.name);
        rest_pointer_at(t.x, t.y);
        type_line(t.name);
        std::string where;
        EXPECT_EQ(pixels_left_stale(where), 0) << "pixels left stale in " << where;
    }
}

// With Seq# on, the numbers beside the Objects are those of the sequence: a paint while the
// sequence was being computed drew " x " for every Object it reached, and numbers that the
// new sequence changed stayed as they were until a refresh.
TEST_F(ViewRepaint, SequenceNumbersShowTheSequenceAfterNewObjectsAndTheAnalyzer) {
    ASSERT_EQ(regi_get_int("Pref", 4), 1);
    set_show_seqno(1);
    redraw_view();
    settle();
    const std::vector<std::string> names = {"Alpha", "Beta", "Gamma"};
    int x = 250;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        rest_pointer_at(x, 250);
        type_line(name);
        std::string where;
        EXPECT_EQ(pixels_left_stale(where), 0) << "pixels left stale in " << where;
        x += 250;
    }
    // The Analyzer (F5) computes the sequence again as it opens.
    rest_pointer_at(600, 700);
    bool opened = false;
    testing_support::modal_driver driver;
    driver.run(analyzer_dialog_id,
               [&opened](window_id dlg) {
                   opened = true;
                   std::string where;
                   EXPECT_EQ(pixels_left_stale(where), 0) << "pixels left stale in " << where;
                   gui::click_control(dlg, gui::cancel_id);
               },
               [] {
                   give_command(menu_tag::analyzer);
                   return 0;
               });
    settle();
    EXPECT_TRUE(opened);
}

// A mouse-over mark on an Object and an arrow key that scrolls the view: the picture moved
// with the mark on it, and the mark was erased where the scrolled view put the Object.
TEST_F(ViewRepaint, AnArrowKeyScrollLeavesNoMouseOverMarkBehind) {
    rest_pointer_at(300, 250);
    type_line("Launch Plan");
    settle();
    const auto named = std::find_if(j_.begin(), j_.end(), [](const object_row& o) { return o.id == "Launch Plan"; });
    ASSERT_NE(named, j_.end());
    const std::optional<rect> r = get_object_rect(named->ref);
    ASSERT_TRUE(r);
    const std::optional<rect> p = doc_to_pixel_rect(*r);
    ASSERT_TRUE(p);
    gui::event move;
    move.kind = gui::event_kind::mousemove;
    move.x = (p->left + p->right) / 2;
    move.y = (p->top + p->bottom) / 2;
    gui::send_event(view(), move);
    settle();
    ASSERT_FALSE(mouseoveron_.empty()) << "the mark is on the Object";
    for (const int key : {gui::vk::down, gui::vk::right, gui::vk::up}) {
        SCOPED_TRACE(key);
        gui::user_type_later(key, 0, "");
        settle();
        std::string where;
        EXPECT_EQ(pixels_left_stale(where), 0) << "pixels left stale in " << where;
        gui::send_event(view(), move);
        settle();
    }
}

}  // namespace
}  // namespace mdr
