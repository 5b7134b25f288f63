// The Toolbar Editor driven as the user would: it opens on the current style with that
// style's buttons ticked, every tick shows on the toolbar at once, Accept keeps the choice
// and stores the user-defined styles, and Cancel, Esc or the close box put the toolbar back.
#include "chrome/toolbar_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chrome/toolbar.h"
#include "chrome/toolbar_layout.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/owner_list.h"
#include "platform/gui/windows.h"
#include "platform/help/help_window.h"
#include "shell/help/help.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/document_fixture.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"

namespace mdr {
namespace {

namespace ctl = toolbar_editor_ctl;
// Button numbers double as item positions in the dialog's button list: clicking item 25 there
// focuses button 25.
constexpr int close_button = 0;
constexpr int save_button = 1;
constexpr int print_button = 25;

// Each test gets a frame with a live toolbar in the Standard style, so a tick made in the dialog
// can be checked on the toolbar while the dialog is still up.
class ToolbarEditor : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder settings{"toolbar_editor"};
    testing_support::modal_driver driver;
    window_id frame = no_window;

    void SetUp() override {
        document_fixture::SetUp();
        // Entry 5 of "Menu" must be on for the toolbar to get its full width; with 0 there the
        // window shrinks to one pixel.
        regi_set_int("Menu", 5, 1);
        // The style is set before the toolbar is created, because nothing later in the set-up asks
        // for a layout.
        set_toolbar_style(1);
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 1200, 300}, false, true, {}});
        main_inst_.push_back({frame});
        create_toolbar_window(frame);
        gui::process_pending_events();
    }
    void TearDown() override {
        gui::destroy_window(frame);
        document_fixture::TearDown();
    }
    // The actions are handed over before the dialog opens, since a modal dialog holds the caller
    // until it closes. They must therefore end by closing it themselves. The result is true after
    // OK and false after Cancel or a close request.
    bool run(std::function<void(window_id)> actions) {
        return driver.run(toolbar_editor_dialog_id, std::move(actions), [this] { return open_toolbar_editor(frame); });
    }
    // Keeps the order of the toolbar from left to right, so comparing two results also compares
    // positions.
    static std::vector<int> laid_out() {
        std::vector<int> out;
        for (const butseq_row& b : butseq_) out.push_back(b.button);
        return out;
    }
    // Where the palette starts: the first x that is no button.
    static int palette_x() {
        // Steps one cell at a time along y 5 and stops at an item of another kind or at none. With
        // 20 buttons it passes 0, 28 and so on to 532 and stops at 560; with no buttons it gives
        // 0.
        int x = 0;
        while (toolbar_item_at(x, 5) && toolbar_item_at(x, 5)->kind == button_kind) x += toolbar_cell;
        return x;
    }
    static void choose_style(window_id dlg, int style) {
        // The selection is changed before the notification goes out, so the dialog finds the new
        // style when it reacts.
        gui::set_list_selection(dlg, ctl::style_list, style);
        gui::send_event(dlg, control_event(ctl::style_list, gui::notify_code::selection_changed));
    }
    // Unticks every ticked button.
    static void untick_all(window_id dlg) {
        // A click toggles, so only items ticked on entry may be clicked. The selections are
        // fetched once, before the first click.
        for (int i : gui::list_selections(dlg, ctl::button_list)) gui::click_list_item(dlg, ctl::button_list, i);
    }
    static gui::event control_event(int id, int notify) {
        gui::event e;
        e.kind = gui::event_kind::control;
        e.control_id = id;
        e.notify = notify;
        return e;
    }
};

TEST_F(ToolbarEditor, TicksPreviewAtOnceAndCancelPutsTheStyleBack) {
    const std::vector<int> standard = laid_out();
    ASSERT_EQ(standard.size(), 20u);
    const int x_before = palette_x();
    // Taken before the dialog opens, to compare with the setting after Cancel.
    const std::vector<int> stored = regi_get_list("Toolbar1");
    // A dialog that never ran its actions could also give false, so this flag proves the checks
    // inside were reached.
    bool checked = false;
    EXPECT_FALSE(run([&](window_id dlg) {
        EXPECT_EQ(gui::list_items(dlg, ctl::style_list),
                  (std::vector<std::string>{"Basic", "Standard", "Extended", "Viewing", "User defined 1",
                                            "User defined 2", "User defined 3", "User defined 4"}));
        EXPECT_EQ(gui::list_selection(dlg, ctl::style_list), 1);
        EXPECT_EQ(gui::list_count(dlg, ctl::button_list), 27);
        EXPECT_EQ(gui::list_selections(dlg, ctl::button_list), standard);
        // Print is not in the Standard style, so this click adds it: 20 buttons become 21 and the
        // palette moves one cell, from 560 to 588.
        gui::click_list_item(dlg, ctl::button_list, print_button);
        EXPECT_EQ(laid_out().size(), 21u);
        EXPECT_EQ(palette_x(), x_before + 28);
        EXPECT_EQ(focused_button_, print_button);
        EXPECT_EQ(gui::get_control_text(dlg, ctl::tip_text), "Print diagram");
        checked = true;
        gui::click_control(dlg, gui::cancel_id);
    }));
    EXPECT_TRUE(checked);
    // Cancel has to undo the preview in the layout as well as in the style number.
    EXPECT_EQ(laid_out(), standard);
    EXPECT_EQ(get_toolbar_style(), 1);
    EXPECT_EQ(regi_get_list("Toolbar1"), stored);  // nothing stored
}

TEST_F(ToolbarEditor, ClosingTheDialogIsCancel) {
    const std::vector<int> standard = laid_out();
    EXPECT_FALSE(run([&](window_id dlg) {
        // Choosing a style already makes it the current one, before anything is accepted, so
        // closing has a real change to take back.
        choose_style(dlg, 3);
        EXPECT_EQ(get_toolbar_style(), 3);
        gui::event close;
        close.kind = gui::event_kind::closerequest;
        gui::send_event(dlg, close);
    }));
    EXPECT_EQ(get_toolbar_style(), 1);
    EXPECT_EQ(laid_out(), standard);
}

TEST_F(ToolbarEditor, AcceptingAUserStyleStoresItsButtons) {
    std::vector<std::vector<int>> others;
    // Accept writes all four user styles, not just the edited one, so the other three are read
    // first for comparison.
    for (const char* other : {"Toolbar2", "Toolbar3", "Toolbar4"}) others.push_back(regi_get_list(other));
    EXPECT_TRUE(run([&](window_id dlg) {
        // Styles 0 to 3 are built in, so style 4 is the first user style and belongs to
        // "Toolbar1"; in general style s is stored under number s - 3.
        choose_style(dlg, 4);
        EXPECT_EQ(gui::list_selections(dlg, ctl::button_list), find_style(4)->buttons);
        untick_all(dlg);
        // Save is clicked before Close, yet the toolbar shows Close first: the order comes from
        // the button numbers, not from the clicks.
        gui::click_list_item(dlg, ctl::button_list, save_button);
        gui::click_list_item(dlg, ctl::button_list, close_button);
        EXPECT_EQ(laid_out(), (std::vector<int>{close_button, save_button}));
        gui::click_control(dlg, gui::ok_id);
    }));
    // A stored list opens with 0 and 1, and the buttons follow. The second 0 and 1 are therefore
    // Close and Save.
    EXPECT_EQ(regi_get_list("Toolbar1"), (std::vector<int>{0, 1, 0, 1}));
    // The other user styles are stored as they stood.
    for (int n = 2; n <= 4; ++n) {
        std::vector<int> expected{0, 1};
        const std::vector<int>& before = others[static_cast<std::size_t>(n - 2)];
        // Only what follows the first two values is a button. The size check keeps begin() + 2
        // inside the list when a setting is shorter, and such a setting is expected back as just 0
        // and 1.
        if (before.size() > 2) expected.insert(expected.end(), before.begin() + 2, before.end());
        EXPECT_EQ(regi_get_list("Toolbar" + std::to_string(n)), expected) << n;
    }
    EXPECT_EQ(get_toolbar_style(), 4);
    EXPECT_EQ(laid_out(), (std::vector<int>{close_button, save_button}));
    // The next start reads the style back.
    load_toolbar_styles();
    EXPECT_EQ(find_style(4)->buttons, (std::vector<int>{close_button, save_button}));
}

TEST_F(ToolbarEditor, AnEmptyUserStyleShowsNoButtonsAndTheBuiltInStylesAreNotStored) {
    EXPECT_TRUE(run([&](window_id dlg) {
        choose_style(dlg, 5);
        untick_all(dlg);
        gui::click_control(dlg, gui::ok_id);
    }));
    // With no buttons only the two leading values remain, which still reads back as an empty
    // style.
    EXPECT_EQ(regi_get_list("Toolbar2"), (std::vector<int>{0, 1}));
    EXPECT_TRUE(butseq_.empty());
    EXPECT_EQ(palette_x(), 0);

    // An edited Basic style lasts until the program ends: the settings never hold it.
    EXPECT_TRUE(run([&](window_id dlg) {
        choose_style(dlg, 0);
        gui::click_list_item(dlg, ctl::button_list, print_button);
        gui::click_control(dlg, gui::ok_id);
    }));
    EXPECT_EQ(get_toolbar_style(), 0);
    // Counting, rather than searching, also shows that the button was added just once.
    EXPECT_EQ(std::count(find_style(0)->buttons.begin(), find_style(0)->buttons.end(), print_button), 1);
    // Loading sets the built-in styles up afresh, which drops the edit made to Basic.
    load_toolbar_styles();
    EXPECT_EQ(std::count(find_style(0)->buttons.begin(), find_style(0)->buttons.end(), print_button), 0);
}

TEST_F(ToolbarEditor, ThePictureAndTipFollowTheFocusedItemAndHelpShowsTheToolbarTopic) {
    EXPECT_FALSE(run([&](window_id dlg) {
        // The focus follows the click even when it removes the tick, so picture and tip need not
        // belong to a ticked button.
        gui::click_list_item(dlg, ctl::button_list, save_button);  // untick Save
        EXPECT_EQ(focused_button_, save_button);
        EXPECT_EQ(gui::get_control_text(dlg, ctl::tip_text), "Save current file");
        gui::click_control(dlg, ctl::help);
        EXPECT_EQ(last_help_topic(), 33);
        // Only the end of the path is compared, as the folder before it depends on where the help
        // is installed.
        EXPECT_TRUE(help::shown_help_file().ends_with("help/toolbar.html"));
        // The help opened from the dialog can be followed while the dialog is up.
        help::follow_help_link("tips.html");
        EXPECT_TRUE(help::shown_help_file().ends_with("help/tips.html"));
        gui::click_control(dlg, gui::cancel_id);
    }));
}

// Calls the apply step directly, with no dialog or toolbar window, so it resets the layout state
// itself at both ends.
TEST(ToolbarEditorApply, WithoutExactlyOneStyleNothingChanges) {
    testing_support::private_settings_folder settings{"toolbar_editor_apply"};
    reset_toolbar_layout();
    load_toolbar_styles();
    const std::vector<int> basic = find_style(0)->buttons;
    const std::vector<int> stored = regi_get_list("Toolbar1");
    // No style and two styles are both refused as a whole: neither the style in memory nor the
    // setting may change.
    apply_toolbar_editor({}, {1, 2});
    apply_toolbar_editor({0, 1}, {1, 2});
    EXPECT_EQ(find_style(0)->buttons, basic);
    EXPECT_EQ(regi_get_list("Toolbar1"), stored);
    // Only buttons it knows are kept, once each.
    apply_toolbar_editor({4}, {26, 99, -1, 3, 3});
    EXPECT_EQ(regi_get_list("Toolbar1"), (std::vector<int>{0, 1, 3, 26}));
    reset_toolbar_layout();
}

}  // namespace
}  // namespace mdr
