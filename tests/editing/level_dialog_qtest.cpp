// The Level dialog, driven as the user would: it opens on the stored values, its lists act
// on the document at once, the held step buttons repeat at their speeds within their
// limits, OK keeps the values and Cancel (or the close box) puts every one back and takes
// its own "Change Para" steps off the undo queue.
#include "levels/level_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/mouse_state.h"
#include "shell/state/change_marks.h"
#include "support/change_probe.h"
#include "support/modal_driver.h"
#include "support/plain_view_fixture.h"
#include "support/undo_steps.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using namespace level_ctl;

class LevelDialog : public plain_view_fixture {
protected:
    testing_support::modal_driver driver;
    testing_support::changed_flag_probe para_writes;

    void SetUp() override {
        plain_view_fixture::SetUp();
        register_view_state();
        clear_undo_tables();
        clear_document_changed();
        gui::set_left_button_source([] { return true; });
    }
    void TearDown() override {
        gui::set_left_button_source({});
        clear_undo_tables();
        plain_view_fixture::TearDown();
    }
    bool run(std::function<void(window_id)> actions) {
        return driver.run(level_dialog_id, std::move(actions), [] { return open_level_dialog(no_window); });
    }
    // A pick in a list as the user makes it: the selection, then the list's report.
    static void pick(window_id dlg, int list, int pos) {
        gui::set_list_selection(dlg, list, pos);
        gui::event e;
        e.kind = gui::event_kind::control;
        e.control_id = list;
        e.notify = gui::notify_code::selection_changed;
        gui::send_event(dlg, e);
    }
    static void tick(window_id dlg) {
        gui::event e;
        e.kind = gui::event_kind::timer;
        e.timer_id = 1;
        gui::send_event(dlg, e);
    }
    static std::string selected_text(window_id dlg, int list) {
        const std::optional<int> at = gui::list_selection(dlg, list);
        return at ? gui::list_items(dlg, list)[static_cast<std::size_t>(*at)] : "(none)";
    }
    static std::vector<std::int32_t> six() {
        return {get_para(para::display_from_level), get_para(para::lower_levels_shown), get_para(para::lower_level_step),
                get_para(para::lower_level_x), get_para(para::lower_level_y), get_para(para::level_tab_width)};
    }
};

TEST_F(LevelDialog, opens_on_the_current_level_and_the_stored_values) {
    set_view_position(7, 0, 0);
    set_para(para::lower_levels_shown, 1);
    set_para(para::level_tab_width, 12);
    set_para(para::subwindows_after_level, -3);
    EXPECT_FALSE(run([](window_id dlg) {
        EXPECT_EQ(selected_text(dlg, current_level_list), "7");
        EXPECT_EQ(gui::list_count(dlg, current_level_list), 501);
        EXPECT_EQ(gui::get_check(dlg, from_current_radio), 1);
        EXPECT_EQ(selected_text(dlg, from_level_list), "1");
        EXPECT_EQ(selected_text(dlg, lower_levels_list), "0");
        EXPECT_EQ(gui::list_count(dlg, lower_levels_list), 502);
        EXPECT_EQ(selected_text(dlg, tab_width_list), "120");
        EXPECT_EQ(gui::list_count(dlg, tab_width_list), 31);
        EXPECT_EQ(selected_text(dlg, subwindow_list), "-3");
        gui::click_control(dlg, gui::cancel_id);
    }));

    // "Lev" from level 3; "All" and "Auto"; stored values outside the lists show their nearest items.
    set_para(para::display_from_level, 1003);
    set_para(para::lower_levels_shown, 0);
    set_para(para::level_tab_width, 0);
    run([](window_id dlg) {
        EXPECT_EQ(gui::get_check(dlg, from_level_radio), 1);
        EXPECT_EQ(selected_text(dlg, from_level_list), "3");
        EXPECT_EQ(selected_text(dlg, lower_levels_list), "All");
        EXPECT_EQ(selected_text(dlg, tab_width_list), "Auto");
        gui::click_control(dlg, gui::cancel_id);
    });
    set_para(para::display_from_level, 99999);
    set_para(para::level_tab_width, 77);
    set_para(para::subwindows_after_level, -900);
    run([](window_id dlg) {
        EXPECT_EQ(selected_text(dlg, from_level_list), "250");
        EXPECT_EQ(selected_text(dlg, tab_width_list), "300");
        EXPECT_EQ(selected_text(dlg, subwindow_list), "-250");
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(get_para(para::level_tab_width), 77);  // shown, never stored unasked
}

TEST_F(LevelDialog, the_lower_level_controls_follow_the_number_of_levels_shown) {
    set_para(para::lower_levels_shown, 1);  // 0 levels below
    run([](window_id dlg) {
        const int narrow = gui::outer_rect(dlg).width();
        for (int id : {right_button, up_button, plus_button, minus_button, scale_label, offset_label})
            EXPECT_FALSE(gui::is_control_enabled(dlg, id)) << id;
        pick(dlg, lower_levels_list, 3);  // the item "2"
        EXPECT_EQ(get_para(para::lower_levels_shown), 3);
        EXPECT_EQ(count_lower_levels_shown(), 2);
        EXPECT_GT(gui::outer_rect(dlg).width(), narrow);
        for (int id : {right_button, up_button, plus_button, minus_button, scale_label, offset_label})
            EXPECT_TRUE(gui::is_control_enabled(dlg, id)) << id;
        EXPECT_EQ(gui::get_control_text(dlg, scale_label), "Scale = 100");
        EXPECT_EQ(gui::get_control_text(dlg, offset_label), "0,0");
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Change Para"});
}

TEST_F(LevelDialog, held_step_buttons_repeat_faster_within_their_limits_until_let_go) {
    set_para(para::lower_levels_shown, 3);
    set_para(para::lower_level_x, 198);
    set_para(para::lower_level_step, 1);
    run([](window_id dlg) {
        // "Right": one step at once, then one a tick, the waits shortening; never past 200.
        gui::press_control(dlg, right_button, true);
        EXPECT_EQ(get_para(para::lower_level_x), 199);
        std::vector<int> waits{*gui::timer_interval(dlg, 1)};
        for (int k = 0; k < 6; ++k) {
            tick(dlg);
            waits.push_back(*gui::timer_interval(dlg, 1));
        }
        EXPECT_EQ(waits, (std::vector<int>{300, 150, 100, 70, 60, 50, 50}));
        EXPECT_EQ(get_para(para::lower_level_x), 200);
        EXPECT_EQ(gui::get_control_text(dlg, offset_label), "200,0");
        gui::press_control(dlg, right_button, false);
        EXPECT_FALSE(gui::timer_interval(dlg, 1).has_value());
        EXPECT_EQ(document_modified(), 1);

        // "+" takes the step down to 0 and holds it there while the repeats go on.
        gui::press_control(dlg, plus_button, true);
        tick(dlg);
        tick(dlg);
        EXPECT_EQ(get_para(para::lower_level_step), 0);
        EXPECT_EQ(gui::get_control_text(dlg, scale_label), "Scale = 100");
        EXPECT_EQ(*gui::timer_interval(dlg, 1), 100);
        // A release the button never saw (the mouse let go elsewhere) stops the repeat too.
        gui::set_left_button_source([] { return false; });
        tick(dlg);
        EXPECT_FALSE(gui::timer_interval(dlg, 1).has_value());
        tick(dlg);
        gui::set_left_button_source([] { return true; });
        EXPECT_EQ(get_para(para::lower_level_step), 0);
        // "-" and "Up" step the other parameters.
        gui::press_control(dlg, minus_button, true);
        gui::press_control(dlg, minus_button, false);
        gui::press_control(dlg, up_button, true);
        gui::press_control(dlg, up_button, false);
        EXPECT_EQ(get_para(para::lower_level_step), 1);
        EXPECT_EQ(get_para(para::lower_level_y), 1);
        // Closing while a button is held stops its timer with the dialog.
        gui::press_control(dlg, up_button, true);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_TRUE(testing_support::undo_step_names().empty());  // the steps are not undoable
    EXPECT_EQ(get_para(para::lower_level_y), 2);
}

TEST_F(LevelDialog, ok_keeps_the_values_stores_the_last_two_and_marks_the_document) {
    run([](window_id dlg) {
        pick(dlg, from_level_list, 255);  // level 5
        gui::set_list_selection(dlg, subwindow_list, 260);
        gui::set_list_selection(dlg, tab_width_list, 4);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(get_para(para::display_from_level), 1005);
    EXPECT_EQ(get_para(para::subwindows_after_level), 10);
    EXPECT_EQ(get_para(para::level_tab_width), 4);
    EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Change Para"});

    clear_document_changed();
    EXPECT_TRUE(run([](window_id dlg) { gui::click_control(dlg, gui::ok_id); }));
    EXPECT_EQ(document_modified(), 1);  // even with nothing changed
}

TEST_F(LevelDialog, every_way_out_but_ok_restores_the_values_and_drops_its_undo_steps) {
    // A step of earlier work that must survive the Cancel, and be the one Undo then takes.
    set_para(para::lower_level_x, 5);
    change_para(para::lower_level_y, -7);
    set_view_position(2, 0, 0);
    const std::vector<std::int32_t> before = six();
    const struct {
        const char* way;
        std::function<void(window_id)> leave;
    } ways[] = {
        {"Cancel", [](window_id dlg) { gui::click_control(dlg, gui::cancel_id); }},
        {"close box", [](window_id dlg) {
             gui::event e;
             e.kind = gui::event_kind::closerequest;
             if (!gui::send_event(dlg, e)) gui::click_control(dlg, gui::cancel_id);
         }},
        {"end_dialog", [](window_id dlg) { gui::end_dialog(dlg, 0); }},
    };
    for (const auto& w : ways) {
        EXPECT_FALSE(run([&](window_id dlg) {
            pick(dlg, lower_levels_list, 4);
            pick(dlg, from_level_list, 252);
            gui::click_control(dlg, from_level_radio);
            pick(dlg, tab_width_list, 9);
            gui::click_control(dlg, from_current_radio);
            gui::press_control(dlg, plus_button, true);
            gui::press_control(dlg, plus_button, false);
            gui::press_control(dlg, right_button, true);
            gui::press_control(dlg, right_button, false);
            pick(dlg, current_level_list, 259);
            EXPECT_EQ(get_view_state().level, 9);
            EXPECT_EQ(testing_support::undo_step_names().size(), 5u);
            w.leave(dlg);
        })) << w.way;
        EXPECT_EQ(six(), before) << w.way;
        EXPECT_EQ(get_view_state().level, 2) << w.way;
        EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Change Para"}) << w.way;
    }
    // Undo now takes back the earlier step, not a cancelled value.
    undo_menu_command();
    EXPECT_EQ(get_para(para::lower_level_y), 0);
    EXPECT_EQ(get_para(para::lower_levels_shown), before[1]);
}

TEST_F(LevelDialog, cancel_without_changes_only_returns_to_the_opening_level) {
    set_view_position(3, 0, 0);
    run([](window_id dlg) {
        pick(dlg, current_level_list, 260);
        EXPECT_EQ(get_view_state().level, 10);
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(get_view_state().level, 3);
    EXPECT_EQ(para_writes, 0);
}

TEST_F(LevelDialog, the_preview_draws_the_current_level_square_on_top) {
    set_para(para::lower_levels_shown, 2);  // one level below, drawn under the same square
    set_para(para::lower_level_step, 0);
    run([](window_id dlg) {
        const window_id host = gui::host_window(dlg, 10833);
        ASSERT_NE(host, no_window);
        gui::process_pending_events();
        gui::send_event(host, gui::event{gui::event_kind::update});
        const gui::draw_context dc = gui::draw_context::for_window(host);
        EXPECT_EQ(dc.device_pixel(60, 80), gui::black);   // the square's left edge
        EXPECT_EQ(dc.device_pixel(109, 80), gui::black);  // its right edge
        EXPECT_EQ(dc.device_pixel(70, 60), gui::white);   // inside, away from the number
        gui::click_control(dlg, gui::cancel_id);
    });
}

}  // namespace
}  // namespace mdr
