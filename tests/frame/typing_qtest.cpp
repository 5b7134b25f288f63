// Keys and clicks as the user gives them to the running program, through the toolkit's own
// input queue: a word typed into empty space names one new Object in typing order, keys
// typed right after a creating click land in its ID box, the view has the keyboard again
// after the box, a save or a dialog, and the click after the Icon Browser's OK places the icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/records.h"
#include "editing/create/text_box.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "files/favorites.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "frame/frame.h"
#include "levels/zoom_dialog.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/user_input.h"
#include "platform/gui/windows.h"
#include "render/background_dialog.h"
#include "render/current_icon.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/reset_hooks.h"
#include "support/undo_steps.h"
#include "viewport/view_state.h"
#include "web/open_from_web.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

class Typing : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"typing", {.settings = "settings", .user_data = "data"}};

    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        fs::copy_file(fs::path(MDR_FIXTURES) / "small.mdr", fs::path(folder.path()) / "Plan.mdr");
        ASSERT_EQ(open_document_file((fs::path(folder.path()) / "Plan.mdr").string()), 1);
        settle();
        gui::clear_box_log();
    }

    static void rest_pointer_at(int x, int y) { gui::set_cursor_position(gui::client_to_screen(view(), {x, y})); }
    static void type_line(const std::string& word) {
        gui::user_type_text_later(word);
        gui::user_type_later(gui::vk::enter, 0, "\r");
    }
    static std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (const object_row& o : j_) out.push_back(o.id);
        return out;
    }
    static std::vector<std::string> ids_made_after(std::size_t count) {
        const std::vector<std::string> all = ids();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end()};
    }
};

// Each word typed into empty space, then Enter, names one new Object; the next word needs
// the keyboard back in the view after the box closed.
TEST_F(Typing, TypedWordsNameNewObjectsInTypingOrder) {
    const std::size_t before = j_.size();
    const std::vector<std::string> words = {"idea", "keyword", "Goals", "x2"};
    int x = 60;
    for (const std::string& w : words) {
        rest_pointer_at(x, 80);
        type_line(w);
        settle();
        EXPECT_TRUE(textbox_inst_.empty()) << w;
        x += 150;
    }
    EXPECT_EQ(ids_made_after(before), words);
}

// The press, release and keys all wait in the queue before the click has been handled.
TEST_F(Typing, KeysTypedRightAfterACreatingClickLandInItsBox) {
    const std::size_t before = j_.size();
    ASSERT_TRUE(gui::user_click_later(view(), {300, 200}));
    type_line("Goals");
    settle();
    EXPECT_EQ(ids_made_after(before), std::vector<std::string>{"Goals"});
    EXPECT_TRUE(textbox_inst_.empty());
}

// While the box is open what the user types belongs in it, even when a step of the program
// gave the view the keyboard meanwhile: the click's own Object gets the name.
TEST_F(Typing, KeysTheViewGetsWhileTheBoxIsOpenGoIntoTheBox) {
    const std::size_t before = j_.size();
    ASSERT_TRUE(gui::user_click_later(view(), {300, 200}));
    settle();
    ASSERT_EQ(textbox_inst_.size(), 1U);
    const std::uint16_t clicked = textbox_inst_[textbox_inst_.first()].ref1;
    rest_pointer_at(600, 400);
    gui::set_focus(view());
    type_line("Goals");
    settle();
    EXPECT_EQ(get_object_id(clicked).value_or("<gone>"), "Goals");
    EXPECT_EQ(ids_made_after(before), std::vector<std::string>{"Goals"});
}

// Whatever had the keyboard last, an arrow key afterwards scrolls the view by one step.
TEST_F(Typing, TheViewHasTheKeyboardAfterABoxASaveOrADialog) {
    struct ending_case {
        const char* what;
        void (*end)();
    };
    const ending_case cases[] = {
        {"Enter in the ID box", [] { type_line("ab"); }},
        {"Esc in the ID box",
         [] {
             gui::user_type_text_later("cd");
             gui::user_type_later(gui::vk::escape, 0, "\x1b");
         }},
        {"Save by its key", [] { gui::user_type_later('S', gui::control_key, "\x13"); }},
        {"a dialog closed with Esc",
         [] {
             ASSERT_TRUE(gui::user_choose_menu_item(*only_window(main_inst_), menu_tag::zoom_percent));
             settle();  // the dialog is shown and takes the keyboard
             gui::user_type_later(gui::vk::escape, 0, "\x1b");
         }},
    };
    for (const ending_case& c : cases) {
        SCOPED_TRACE(c.what);
        rest_pointer_at(400, 300);
        c.end();
        settle();
        ASSERT_TRUE(textbox_inst_.empty());
        ASSERT_TRUE(modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == zoom_dialog_id; }) ==
                    modelessdlg_inst_.npos);
        const std::int32_t x = get_view_state().scroll_x;
        gui::user_type_later(gui::vk::right, 0, "");
        settle();
        EXPECT_EQ(get_view_state().scroll_x, x + 40);
        EXPECT_EQ(gui::focus_window(), view());
    }
}

// Esc cancels a modeless dialog whichever of its controls has the keyboard, as it cancels
// the others; the frame's own Esc (Close All) does not take it instead.
TEST_F(Typing, EscClosesEachModelessDialogWhereverItsFocusIs) {
    struct dialog_case {
        const char* name;
        int tag;
        int dialog_id;
        int focus;  // a control that takes no text, given the keyboard; 0: as the dialog opens
    };
    const dialog_case cases[] = {
        {"Favorite Files", menu_tag::favorite_files, favorite_files_dialog_id, 0},
        {"Open from Web", menu_tag::open_from_web, openweb_ctl::dialog_id, openweb_ctl::list_all},
        {"Background", menu_tag::background, background_dialog_id, 0},
    };
    for (const dialog_case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto is_it = [&c](const dialog_row& d) { return d.dialog_id == c.dialog_id; };
        ASSERT_TRUE(gui::user_choose_menu_item(frame, c.tag));
        settle();  // the dialog is shown and takes the keyboard
        const auto h = modelessdlg_inst_.find_first_if(is_it);
        ASSERT_NE(h, modelessdlg_inst_.npos);
        if (c.focus != 0) gui::set_control_focus(modelessdlg_inst_[h].win, c.focus);
        gui::user_type_later(gui::vk::escape, 0, "\x1b");
        settle();
        EXPECT_EQ(modelessdlg_inst_.find_first_if(is_it), modelessdlg_inst_.npos);
    }
}

// The Icon Browser's OK arms the Insert pick and the next click places the icon, which stays
// when its ID box closes by itself untouched: the user chose it, there is nothing to discard.
TEST_F(Typing, TheClickAfterTheIconBrowsersOkPlacesTheIconToStay) {
    const std::size_t before = j_.size();
    testing_support::modal_driver driver;
    const bool chosen = driver.run(
        icon_browser_dialog_id, [](window_id dlg) { gui::click_control(dlg, gui::ok_id); },
        [this] { return gui::user_choose_menu_item(frame, menu_tag::insert_icon); });
    ASSERT_TRUE(chosen);
    ASSERT_FALSE(create_obj_later_.empty());
    ASSERT_TRUE(gui::user_click_later(view(), {250, 250}));
    settle();
    ASSERT_EQ(j_.size(), before + 1);
    EXPECT_TRUE(create_obj_later_.empty());
    ASSERT_EQ(textbox_inst_.size(), 1U);
    gui::event timer;
    timer.kind = gui::event_kind::timer;
    timer.timer_id = textbox_close_timer;
    gui::send_event(textbox_inst_[textbox_inst_.first()].win, timer);
    settle();
    EXPECT_TRUE(textbox_inst_.empty());
    ASSERT_EQ(j_.size(), before + 1);
    const object_row* placed = nullptr;
    for (const object_row& o : j_) placed = &o;
    EXPECT_EQ(placed->shape, get_current_icon());
    EXPECT_EQ(testing_support::undo_step_names().back(), "Create Object");
}

}  // namespace
}  // namespace mdr
