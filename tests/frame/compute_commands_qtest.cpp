// The compute commands in the running program: Recompute fills every formula Object's value
// through the evaluator the program registers and shows one box for a formula error; the
// Compute dialog shows the stored choices and its OK stores new ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/compute_dialog.h"
#include "compute/recompute.h"
#include "document/derived.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/ui/error_reporter.h"
#include "support/after_event.h"
#include "support/modal_driver.h"
#include "support/program_fixture.h"

namespace mdr {
namespace {

using namespace compute_ctl;

class ComputeCommands : public testing_support::program_fixture {
protected:
    testing_support::modal_driver driver;

    // The boxes shown as the program shows them, so the log holds them.
    window_id start_with_boxes() {
        const window_id w = start();
        return w;
    }
    static void add(std::uint16_t ref, const std::string& id, const std::string& contents) {
        object_row o;
        o.ref = ref;
        o.id = id;
        o.level = 1;
        o.contents = contents;
        j_.push_back(o);
    }
    static std::vector<std::string> message_texts() {
        std::vector<std::string> out;
        for (const gui::box_record& b : gui::box_log())
            if (b.kind == gui::box_kind::message) out.push_back(b.title + ": " + b.text);
        return out;
    }
};

TEST_F(ComputeCommands, RecomputeComputesEveryFormulaAndTellsOneError) {
    ASSERT_NE(start_with_boxes(), no_window);
    add(100, "X", "=2*3");
    add(101, "Y", "=X+1");
    add(102, "Z", "=10/0+1");
    add(103, "W", "=sqrt(-4)");
    set_para(para::compute_mode, 1);
    gui::clear_box_log();
    give_command(menu_tag::recompute);
    settle();
    ASSERT_NE(f_.find(by_key, 101), nullptr);
    EXPECT_EQ(f_.find(by_key, 101)->text, "7");
    EXPECT_EQ(f_.find(by_key, 102)->text, "1");
    EXPECT_EQ(f_.find(by_key, 103)->text, "0");
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error: In Variable Z, div by zero"});
    give_command(menu_tag::recompute);
    settle();
    EXPECT_EQ(message_texts().size(), 2u);
}

// A megabyte-long name, in a formula or as an Object's ID, is told in a few hundred bytes:
// laying out the whole of it held the program for half a minute.
TEST_F(ComputeCommands, RecomputeTellsAHugeNameCutShort) {
    ASSERT_NE(start_with_boxes(), no_window);
    const std::string huge(1 << 20, 'v');
    set_para(para::compute_mode, 1);
    const struct {
        std::string id, formula, starts;
    } cases[] = {
        {"X", "=" + huge + "+1", "Error: In Variable X, variable vvv"},
        {huge, "=nowhere+1", "Error: In Variable vvv"},
    };
    for (const auto& c : cases) {
        j_.clear();
        add(100, c.id, c.formula);
        gui::clear_box_log();
        give_command(menu_tag::recompute);
        settle();
        const std::vector<std::string> shown = message_texts();
        ASSERT_EQ(shown.size(), 1u) << c.starts;
        EXPECT_LT(shown[0].size(), 300u) << c.starts;
        EXPECT_NE(shown[0].find("vvv..."), std::string::npos) << c.starts;
        EXPECT_EQ(shown[0].rfind(c.starts, 0), 0u) << c.starts;
    }
}

// An error box runs its own event loop, which paints the view while Recompute is half done:
// the values computed after the box must still reach the screen.
TEST_F(ComputeCommands, TheViewRepaintsAfterTheLastValueEvenWhenABoxPaintedItMeanwhile) {
    ASSERT_NE(start(), no_window);
    const window_id v = view();
    ASSERT_NE(v, no_window);
    add(100, "E", "=10/0+1");
    add(101, "F", "=2+2");
    set_para(para::compute_mode, 1);
    settle();
    const auto evaluate = hooks::shell.evaluate_object_text;
    hooks::shell.evaluate_object_text = [evaluate, v](const std::string& formula, std::uint16_t ref) {
        std::optional<double> value = evaluate(formula, ref);
        (void)gui::take_pending_update_rects(v);  // painted by the box's loop
        return value;
    };
    recompute_document(1);
    testing_support::end_event();
    hooks::shell.evaluate_object_text = evaluate;
    ASSERT_NE(f_.find(by_key, 101), nullptr);
    EXPECT_NE(gui::pending_update_rect(v), gui::screen_rect{});
}

TEST_F(ComputeCommands, TheDialogShowsAndStoresTheChoices) {
    ASSERT_NE(start(), no_window);
    add(100, "X", "=2*3");
    set_para(para::compute_mode, 1);
    set_para(para::manual_recompute, 0);
    driver.run(compute_dialog_id,
               [](window_id dlg) {
                   EXPECT_EQ(gui::list_items(dlg, mode_list),
                             (std::vector<std::string>{"No Computation", "Compute Objects", "Critical Path"}));
                   EXPECT_EQ(gui::list_selection(dlg, mode_list), 1);
                   EXPECT_EQ(gui::get_check(dlg, auto_button), 1);
                   EXPECT_EQ(gui::get_check(dlg, manual_button), 0);
                   EXPECT_EQ(gui::list_count(dlg, format_combo), 9);
                   gui::click_control(dlg, manual_button);
                   gui::set_control_text(dlg, format_combo, "8.2");
                   gui::click_control(dlg, gui::ok_id);
               },
               [] { return give_command(menu_tag::compute); });
    settle();
    EXPECT_EQ(get_para(para::manual_recompute), 1);
    EXPECT_EQ(get_string_para(para::value_format), "8.2");
    ASSERT_NE(f_.find(by_key, 100), nullptr);  // mode 1 computed at once
    // No Computation forgets every value.
    driver.run(compute_dialog_id,
               [](window_id dlg) {
                   EXPECT_EQ(gui::get_check(dlg, manual_button), 1);
                   EXPECT_EQ(gui::get_control_text(dlg, format_combo), "8.2");
                   gui::set_list_selection(dlg, mode_list, 0);
                   gui::click_control(dlg, gui::ok_id);
               },
               [] { return give_command(menu_tag::compute); });
    settle();
    EXPECT_EQ(get_para(para::compute_mode), 0);
    EXPECT_TRUE(f_.empty());
    // Cancel changes nothing.
    driver.run(compute_dialog_id,
               [](window_id dlg) {
                   gui::set_list_selection(dlg, mode_list, 1);
                   gui::click_control(dlg, gui::cancel_id);
               },
               [] { return give_command(menu_tag::compute); });
    EXPECT_EQ(get_para(para::compute_mode), 0);
}

}  // namespace
}  // namespace mdr
