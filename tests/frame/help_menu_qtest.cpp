// Help in the running program as a new user meets it: F1, the Help menu, a dialog's Help
// button and the what's-this of its controls show pages and notes; a Tutorial card opens its
// sample document; the Getting Started manual and the maker's page come from the help
// folder; About shows its window at its place and closes on a key or a click.
#include "frame/help_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compute/training_cards.h"
#include "controls/cursor_hints.h"
#include "controls/status_items.h"
#include "document/entities.h"
#include "document/hooks.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "levels/zoom_dialog.h"
#include "platform/files/desktop_opener.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/events.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/user_input.h"
#include "platform/gui/windows.h"
#include "platform/help/help_window.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/state/hover_codes.h"
#include "shell/state/state_tables.h"
#include "shell/ui/about_window.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/rows.h"
#include "support/slurp.h"
#include "support/temp_folder.h"
#include "textwin/hypertext_window.h"
#include "textwin/rich_window.h"

namespace mdr {
namespace {

class HelpMenu : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder settings{"help_menu", {"", "user", nullptr}};
    std::vector<std::string> information;
    std::vector<std::string> errors;

    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        settle();
        seams::user_output.information_box = [this](const std::string& text, const std::string& title) {
            information.push_back(title + ": " + text);
        };
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            errors.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        record_desktop_opens(false);
        program_fixture::TearDown();
    }
    static bool shows(const std::string& page) {
        const std::string f = help::shown_help_file();
        return f.size() >= page.size() && f.compare(f.size() - page.size(), page.size(), page) == 0;
    }
    // F1 as the keyboard gives it: to the window that has the focus.
    static void press_f1(window_id focus) {
        gui::set_focus(focus);
        settle();
        help::close_help_window();
        gui::user_type_later(gui::vk::f1, 0, "");
        settle();
    }
};

TEST_F(HelpMenu, F1AndTheMenuItemsShowTheirPages) {
    press_f1(view());
    EXPECT_TRUE(shows("help/contents.html"));
    struct item_case {
        int tag;
        const char* page;
    };
    const item_case items[] = {
        {menu_tag::help_topics, "help/contents.html"},
        {menu_tag::new_in_program, "help/new.html"},
        {menu_tag::tutorial, "help/tutorial.html"},
        {menu_tag::hot_keys, "help/hot_keys.html"},
        {menu_tag::how_to, "help/how_to.html"},
        {menu_tag::tips, "help/tips.html"},
        {menu_tag::glossary, "help/glossary.html"},
        {menu_tag::license_agreement, "help/license.html"},
        {menu_tag::email_maker, "help/support.html"},
        {menu_tag::getting_started_manual, "help/manual/manual.html"},
    };
    for (const item_case& c : items) {
        help::close_help_window();
        give_command(c.tag);
        EXPECT_TRUE(help::help_window_open()) << c.tag;
        EXPECT_TRUE(shows(c.page)) << c.tag << " shows " << help::shown_help_file();
    }
    EXPECT_FALSE(do_help_menu_command(11264));  // a separator's place, no item
    EXPECT_FALSE(do_help_menu_command(menu_tag::toolbar_editor));
    EXPECT_TRUE(information.empty());
    EXPECT_TRUE(errors.empty());
}

// A window that leaves the request passes it to its parent: from the diagram, the toolbar
// and the status window it reaches the frame's contents, from a text window its own topic.
TEST_F(HelpMenu, F1InAnyWindowOfTheFrameReachesTheFramesRules) {
    struct focus_case {
        const char* name;
        window_id window;
        int topic;
    };
    const focus_case frame_windows[] = {
        {"diagram", view(), help_topic::contents},
        {"toolbar", only_window(tbar_inst_).value_or(no_window), help_topic::contents},
        {"status window", only_window(status_inst_).value_or(no_window), help_topic::contents},
    };
    for (const focus_case& c : frame_windows) {
        ASSERT_NE(c.window, no_window) << c.name;
        press_f1(c.window);
        EXPECT_TRUE(help::help_window_open()) << c.name;
        EXPECT_EQ(last_help_topic(), c.topic) << c.name;
    }
    const std::optional<std::uint16_t> ref = set_object(testing_support::object_at(0, 1, 200, 200).with_id("Notes"));
    ASSERT_TRUE(ref);
    for (const int kind : {0, 1}) {  // hypertext, rich text
        SCOPED_TRACE(kind);
        if (kind == 0)
            ASSERT_TRUE(open_hypertext_window(*ref, "", 1, false));
        else
            ASSERT_NE(open_rich_text_window(*ref, "", rich_open::normal, 0), no_window);
        settle();
        ASSERT_EQ(wind_inst_.size(), 1u);
        press_f1(wind_inst_[wind_inst_.first()].win);
        EXPECT_TRUE(help::help_window_open());
        EXPECT_EQ(last_help_topic(), help_topic::text_window);
        give_command(menu_tag::close_all);
        settle();
    }
    EXPECT_TRUE(errors.empty());
}

// The Getting Started manual and How To tell the mouse as the view takes it: they quote the
// status hints the view shows over an Object's two parts, and none of the gestures that do
// something else there (a click in an Object's middle activates it, a drag from it links).
TEST_F(HelpMenu, TheGettingStartedHelpTellsTheMouseAsTheViewTakesIt) {
    std::vector<std::string> hints;
    for (const int hover : {hover::object_action, hover::object_band}) {
        const std::optional<std::pair<int, int>> cursor_and_hint = get_cursor_para(1, hover);
        ASSERT_TRUE(cursor_and_hint);
        hints.push_back(status_text(cursor_and_hint->second));
    }
    for (const int tag : {menu_tag::getting_started_manual, menu_tag::how_to}) {
        SCOPED_TRACE(tag);
        give_command(tag);
        const std::string page = testing_support::slurp(help::shown_help_file());
        for (const std::string& hint : hints) EXPECT_NE(page.find("\"" + hint + "\""), std::string::npos) << hint;
        for (const char* wrong : {"click one, Shift+click the other", "Drag Objects to move them", "Double-click an empty"})
            EXPECT_EQ(page.find(wrong), std::string::npos) << wrong;
    }
}

TEST_F(HelpMenu, TheMakersPageOpensTheHelpsStartPageInTheBrowser) {
    record_desktop_opens(true);
    give_command(menu_tag::open_maker_web);
    ASSERT_EQ(recorded_desktop_opens().size(), 1u);
    EXPECT_TRUE(recorded_desktop_opens()[0].ends_with("help/contents.html"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(HelpMenu, WithoutTheManualTheUserIsToldWhereItShouldBeAndNothingIsMade) {
    testing_support::temp_folder data("help-data");
    std::filesystem::create_directories(data.file("help"));
    hooks::document.program_folder_file = [&data](const std::string& name) { return data.file(name); };
    give_command(menu_tag::getting_started_manual);
    EXPECT_EQ(information, (std::vector<std::string>{"Getting Started Manual: Cannot find the manual in " +
                                                     data.file("help/manual/")}));
    EXPECT_FALSE(std::filesystem::exists(data.file("help/manual")));
    EXPECT_FALSE(help::help_window_open());
}

TEST_F(HelpMenu, ADialogsHelpButtonAndWhatsThisShowItsPageAndNotes) {
    give_command(menu_tag::zoom_percent);
    const auto h = modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == zoom_dialog_id; });
    ASSERT_NE(h, decltype(modelessdlg_inst_)::npos);
    const window_id dlg = modelessdlg_inst_[h].win;
    gui::click_control(dlg, zoom_ctl::zoom_help);
    EXPECT_TRUE(shows("help/zoom.html"));

    gui::press_help_key(dlg, zoom_ctl::fit_box);
    EXPECT_EQ(help::last_help_note(), "Fits each document to the window when it opens.");
    gui::ask_whats_this(dlg, zoom_ctl::scale_combo);
    EXPECT_EQ(help::last_help_note(), "The scale of the view in per cent, from 1 to 275.");
    gui::press_help_key(dlg, gui::cancel_id);
    EXPECT_EQ(help::last_help_note(), "Closes the dialog without changing anything.");
    gui::destroy_window(dlg);
}

TEST_F(HelpMenu, ATutorialCardOpensItsSampleDocument) {
    give_command(menu_tag::tutorial);
    help::follow_help_link("card:101");
    settle();
    const std::optional<current_file> now = current_file_name();
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->full_name.ends_with("/link.mdr")) << now->full_name;
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each card's document is there and loads without a complaint.
TEST_F(HelpMenu, EveryCardDocumentOpens) {
    for (int card = 101; card <= 116; ++card) {
        gui::send_event(frame, gui::native_event(gui::native_message::training_card, 0x10, card));
        settle();
        // Opening a sample changes nothing: the next one opens without a save question.
        EXPECT_FALSE(needs_save()) << card;
        ASSERT_TRUE(current_file_name());
        EXPECT_TRUE(current_file_name()->full_name.ends_with(std::string(action_tables::mindarafile_[card - 101].file_name)))
            << card;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HelpMenu, AboutShowsCentredAndClosesOnAKeyOrAClick) {
    const gui::screen_rect client = gui::client_rect(frame);
    for (const gui::event_kind closing : {gui::event_kind::keydown, gui::event_kind::mousedown}) {
        give_command(menu_tag::about);
        const std::optional<window_id> about = only_window(about_inst_);
        ASSERT_TRUE(about);
        EXPECT_EQ(gui::window_title(*about), "About");
        const gui::screen_rect expected = about_window_rect(client.right, client.bottom);
        const gui::screen_point at = gui::client_to_screen(frame, {expected.left, expected.top});
        // The window's own area is the 269 x 356 it draws in, at its centred place.
        EXPECT_EQ(gui::client_rect(*about), (gui::screen_rect{0, 0, 269, 356}));
        EXPECT_EQ(gui::client_to_screen(*about, {0, 0}), at);
        EXPECT_EQ(gui::mouse_capture(), *about);
        settle();
        gui::event e;
        e.kind = closing;
        gui::send_event(*about, e);
        EXPECT_FALSE(gui::is_window(*about));
        EXPECT_TRUE(about_inst_.empty());
        EXPECT_EQ(gui::mouse_capture(), no_window);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(HelpMenu, AboutWithoutItsPictureIsAMessageAndWithABadOneAnError) {
    testing_support::temp_folder data("about-data");
    hooks::document.program_folder_file = [&data](const std::string& name) { return data.file(name); };
    give_command(menu_tag::about);
    EXPECT_TRUE(about_inst_.empty());
    ASSERT_EQ(information.size(), 1u);
    EXPECT_TRUE(information[0].starts_with("Mindara2003: Mindara Zizi Zadiruvez\nRel 1.0 (Final)"));

    std::ofstream(data.file("about.bmp")) << "not a picture";
    give_command(menu_tag::about);
    const std::optional<window_id> about = only_window(about_inst_);
    ASSERT_TRUE(about);
    gui::invalidate(*about);
    settle();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Error: Cannot display " + data.file("about.bmp") + " ErrNo=")) << errors[0];
    gui::event key;
    key.kind = gui::event_kind::keydown;
    gui::send_event(*about, key);
    EXPECT_TRUE(about_inst_.empty());
}

TEST(AboutWindow, RectangleIsCentredInTheParentsClientArea) {
    struct rect_case {
        int width, height;
        gui::screen_rect r;
    };
    const rect_case cases[] = {
        {669, 418, {200, 31, 469, 387}},      // the parent the numbers were made for
        {1000, 700, {365, 172, 634, 528}},    // (1000 - 669) / 2 = 165, (700 - 418) / 2 = 141
        {100, 100, {-84, -128, 185, 228}},    // narrower than the window: negative, halves truncated
        {670, 419, {200, 31, 469, 387}},      // odd halves round toward zero
    };
    for (const rect_case& c : cases) {
        EXPECT_EQ(about_window_rect(c.width, c.height), c.r) << c.width << " x " << c.height;
        EXPECT_EQ(c.r.width(), 269);
        EXPECT_EQ(c.r.height(), 356);
    }
}

}  // namespace
}  // namespace mdr
