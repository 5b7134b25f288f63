// The Clear and Snap dialogs, driven as the user would: Clear empties everything or the
// current level (the lower levels moving up only when asked) as undo steps; Snap offers the
// spacings, stores them on OK, and previews a spacing as a grid of dots or refuses one too fine.
#include "editing/clipboard/clear_snap_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/hooks.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/clipboard/clear_level.h"
#include "editing/undo/undo.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/modal_driver.h"
#include "support/plain_view_fixture.h"
#include "support/reset_hooks.h"
#include "support/undo_steps.h"
#include "view/view_window.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

class ClearSnapDialogs : public plain_view_fixture {
protected:
    testing_support::modal_driver driver;
    std::vector<std::string> boxes;

    void SetUp() override {
        plain_view_fixture::SetUp();
        clear_undo_tables();
        load_level_masks();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        clear_undo_tables();
        testing_support::reset_all_hooks();
        plain_view_fixture::TearDown();
    }
    void run(int id, std::function<void(window_id)> actions) {
        driver.run(id, std::move(actions), [id] {
            if (id == clear_dialog_id) open_clear_dialog(no_window);
            else open_snap_dialog(no_window);
        });
    }
    static std::vector<std::string> steps() { return testing_support::undo_step_names(); }
};

TEST_F(ClearSnapDialogs, ClearEmptiesAllLevelsOrTheCurrentOne) {
    testing_support::place_object(1, 1, 0, 0);
    testing_support::place_object(2, 2, 100, 0);
    testing_support::place_object(3, 3, 200, 0);
    // All levels: the box has no say, and one step takes everything.
    run(clear_dialog_id, [](window_id dlg) {
        EXPECT_EQ(gui::get_check(dlg, 10289), 1);  // Current Level at open
        gui::click_control(dlg, 10288);
        EXPECT_FALSE(gui::is_control_enabled(dlg, 10290));
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_TRUE(j_.empty());
    EXPECT_EQ(steps(), std::vector<std::string>{"Clear"});

    clear_undo_tables();
    testing_support::place_object(1, 1, 0, 0);
    testing_support::place_object(2, 2, 100, 0);
    set_para(para::highest_level, 2);
    // The current level alone, lower levels staying: two steps (newest first), the move's
    // changing nothing.
    run(clear_dialog_id, [](window_id dlg) { gui::click_control(dlg, gui::ok_id); });
    EXPECT_EQ(j_.find(by_key, 1), nullptr);
    ASSERT_NE(j_.find(by_key, 2), nullptr);
    EXPECT_EQ(j_.find(by_key, 2)->level, 2);
    EXPECT_EQ(steps(), (std::vector<std::string>{"Move Levels Up", "Clear Level"}));
    EXPECT_EQ(get_para(para::highest_level), 2);
    EXPECT_TRUE(marked_obj_.empty());

    // Asked to, the lower levels move up into the emptied level.
    testing_support::place_object(4, 1, 0, 0);
    run(clear_dialog_id, [](window_id dlg) {
        gui::click_control(dlg, 10290);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(j_.find(by_key, 4), nullptr);
    ASSERT_NE(j_.find(by_key, 2), nullptr);
    EXPECT_EQ(j_.find(by_key, 2)->level, 1);
    EXPECT_EQ(get_para(para::highest_level), 2);  // put back as it was before
    EXPECT_EQ(steps().front(), "Move Levels Up");
}

TEST_F(ClearSnapDialogs, SnapOffersTheSpacingsAndStoresThemOnOk) {
    set_para(para::snap_objects, 7);
    set_para(para::snap_points, 30);
    run(snap_dialog_id, [](window_id dlg) {
        EXPECT_EQ(gui::list_count(dlg, 10256), 51);
        EXPECT_EQ(gui::list_selection(dlg, 10256), 7);
        EXPECT_EQ(gui::list_items(dlg, 10260), (std::vector<std::string>{"0", "10", "20", "30", "40", "50"}));
        EXPECT_EQ(gui::list_selection(dlg, 10260), 3);
        gui::set_list_selection(dlg, 10258, 12);
        gui::set_list_selection(dlg, 10260, 5);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(get_para(para::snap_objects), 7);
    EXPECT_EQ(get_para(para::snap_shapes), 12);
    EXPECT_EQ(get_para(para::snap_points), 50);
    run(snap_dialog_id, [](window_id dlg) {
        gui::set_list_selection(dlg, 10256, 40);
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(get_para(para::snap_objects), 7);
}

TEST_F(ClearSnapDialogs, ThePreviewDrawsAGridOfDotsOrRefusesOneTooFine) {
    gui::process_pending_events();
    draw_snap_preview(5);
    EXPECT_EQ(boxes, std::vector<std::string>{"Snap Preview: Too fine to be displayed"});
    set_para(para::line_colour, 4);  // red
    draw_snap_preview(100);
    const gui::draw_context dc = gui::draw_context::for_window(view);
    const gui::colour red = get_palette_color(4);
    int dots = 0;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) dots += dc.device_pixel(x, y) == red ? 1 : 0;
    EXPECT_EQ(dots, 13 * 9);  // -600..600 and -400..400 every 100, both ends included
}

}  // namespace
}  // namespace mdr
