// The main menu's commands as a user gives them to the running frame: the Object commands'
// guard, Set/Clear with and without Control, Distribute, Lock and Save, the palette resets,
// the pending picks, the level steps, Full Screen, the text box taking Copy and Paste, and
// the files the editors open.
#include "entities/point_dialogs.h"
#include "files/dictionaries.h"
#include "frame/menu_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "controls/list_view.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/rich_text.h"
#include "editing/clipboard/clipboard_commands.h"
#include "editing/create/text_box.h"
#include "editing/display_checks.h"
#include "editing/undo/undo.h"
#include "entities/find_objects_dialog.h"
#include "entities/object_defaults_dialog.h"
#include "entities/object_properties_dialog.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "frame/frame.h"
#include "levels/level_services.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/mouse_state.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/windows.h"
#include "render/background_dialog.h"
#include "render/icon_browser.h"
#include "render/picture_browser.h"
#include "render/toolbox_tools.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/error_reporter.h"
#include "support/after_event.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "support/slurp.h"
#include "support/undo_steps.h"
#include "textwin/hypertext_window.h"
#include "view/preference_dialog.h"
#include "viewport/level_navigation.h"
#include "viewport/palette.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

class MenuCommands : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"menu-commands", {.settings = "settings", .user_data = "data"}};
    const fs::path dir = folder.path();

    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        fs::copy_file(fs::path(MDR_FIXTURES) / "small.mdr", dir / "Plan.mdr");
        ASSERT_EQ(open_document_file((dir / "Plan.mdr").string()), 1);
        gui::clear_box_log();
    }
    void TearDown() override {
        gui::set_modifier_keys_source({});
        program_fixture::TearDown();
    }

    // A new Object; its Ref.
    static std::uint16_t add_object(std::int32_t level, std::int32_t x, std::int32_t y, const std::string& id = "") {
        const std::optional<std::uint16_t> ref = set_object(testing_support::object_at(0, level, x, y).with_id(id));
        EXPECT_TRUE(ref);
        return ref.value_or(0);
    }
    // New Objects on level 1, marked in that order.
    static std::vector<std::uint16_t> marked_objects(int count) {
        std::vector<std::uint16_t> refs;
        for (int i = 0; i < count; ++i) {
            refs.push_back(add_object(1, 100 * i, 50, "m" + std::to_string(i)));
            marked_obj_.push_back({refs.back()});
        }
        return refs;
    }
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const gui::box_record& b : gui::box_log()) out.push_back(b.title + ": " + b.text);
        return out;
    }
    static std::uint32_t style_of(std::uint16_t ref) { return get_object(ref)->style; }
};

// The ten Object commands that change marked Objects refuse on none; Same Level as...,
// Annotate and No Seq are not among them.
TEST_F(MenuCommands, ObjectGuardCoversExactlyTheTenTags) {
    const std::string refusal = "Changing Object: Mark one or more Objects to be changed";
    for (int tag : {menu_tag::default_action, menu_tag::no_action, menu_tag::set_drop_text, menu_tag::same_id,
                    menu_tag::same_object_size, menu_tag::read_only, menu_tag::alternate_font, menu_tag::underline,
                    menu_tag::set_blink, menu_tag::cluster_indent}) {
        gui::clear_box_log();
        give_command(tag);
        EXPECT_EQ(messages(), std::vector<std::string>{refusal}) << tag;
        EXPECT_TRUE(same_as_.empty()) << tag;
    }
    gui::clear_box_log();
    for (int tag : {menu_tag::annotate, menu_tag::no_seq, menu_tag::same_object_level}) give_command(tag);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(same_as_.size(), 1u);
    EXPECT_EQ(same_as_[same_as_.first()].kind, 1);
    EXPECT_EQ(same_as_[same_as_.first()].value, menu_tag::same_object_level);
}

// With Objects marked the same commands act: a pick armed once, actions set as one undo
// step each.
TEST_F(MenuCommands, ObjectCommandsActOnTheMarkedObjects) {
    const std::vector<std::uint16_t> refs = marked_objects(2);
    give_command(menu_tag::same_id);
    give_command(menu_tag::same_object_size);
    ASSERT_EQ(same_as_.size(), 1u);  // arming again replaces the pending pick
    EXPECT_EQ(same_as_[same_as_.first()].value, menu_tag::same_object_size);

    give_command(menu_tag::no_action);
    for (std::uint16_t ref : refs) EXPECT_EQ(get_object(ref)->action, 12);
    give_command(menu_tag::undo);
    for (std::uint16_t ref : refs) EXPECT_EQ(get_object(ref)->action, 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(MenuCommands, BlinkSetsTheBitAndControlBlinkClearsIt) {
    const std::vector<std::uint16_t> refs = marked_objects(2);
    const std::uint32_t before = style_of(refs[0]);
    ASSERT_EQ(before & 0x8000u, 0u);
    give_command(menu_tag::set_blink);
    for (std::uint16_t ref : refs) EXPECT_EQ(style_of(ref), before | 0x8000u) << ref;
    EXPECT_EQ(testing_support::undo_step_names().front(), "Change");

    // Control is read from the keyboard, whatever the command's own modifiers say.
    gui::set_modifier_keys_source([] { return 2; });
    give_command(menu_tag::set_blink);
    for (std::uint16_t ref : refs) EXPECT_EQ(style_of(ref), before) << ref;

    give_command(menu_tag::undo);  // the clearing is undone: the bit is back
    for (std::uint16_t ref : refs) EXPECT_EQ(style_of(ref), before | 0x8000u) << ref;
}

TEST_F(MenuCommands, StyleBitsOfTheSetClearItems) {
    const std::pair<int, std::int32_t> rows[] = {
        {menu_tag::alternate_font, 0x2}, {menu_tag::read_only, 0x8},     {menu_tag::annotate, 0x100000},
        {menu_tag::set_blink, 0x8000},   {menu_tag::set_drop_text, 0x400}, {menu_tag::no_seq, 0x200},
        {menu_tag::underline, 0x4000},   {menu_tag::hide_objects, 0},
    };
    for (auto [tag, bit] : rows) EXPECT_EQ(style_bit_of(tag), bit) << tag;
}

TEST_F(MenuCommands, DistributeNeedsTwoMarkedObjects) {
    marked_objects(1);
    give_command(menu_tag::distribute_horizontally);
    EXPECT_EQ(messages(), std::vector<std::string>{"Distribute: First mark two or more Objects"});
    gui::clear_box_log();
    marked_objects(3);
    give_command(menu_tag::distribute_randomly);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(needs_save());
}

// Lock asks whether to save; Yes writes the locked document, No leaves it locked and
// changed, and Save still writes it.
TEST_F(MenuCommands, LockAsksAndSaves) {
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    give_command(menu_tag::lock);
    ASSERT_FALSE(gui::box_log().empty());
    EXPECT_EQ(gui::box_log().front().title, "Locking file");
    EXPECT_EQ(gui::box_log().front().text, "Also Save file as Locked?");
    EXPECT_TRUE(is_menu_checked(menu_tag::lock));
    EXPECT_EQ(get_para(para::file_locked), 1);
    EXPECT_FALSE(needs_save());
    EXPECT_NE(testing_support::slurp(dir / "Plan.mdr").find("p_(87,1)"), std::string::npos);

    gui::clear_box_log();
    give_command(menu_tag::lock);  // unlocking asks nothing
    EXPECT_TRUE(gui::box_log().empty());
    EXPECT_EQ(get_para(para::file_locked), 0);

    gui::script_answer(gui::answer_button(gui::box_answer::no));
    give_command(menu_tag::lock);
    EXPECT_EQ(get_para(para::file_locked), 1);
    EXPECT_TRUE(needs_save());
    give_command(menu_tag::save);
    EXPECT_FALSE(needs_save());
    EXPECT_NE(testing_support::slurp(dir / "Plan.mdr").find("p_(87,1)"), std::string::npos);
}

TEST_F(MenuCommands, LockYesReportsAFailedSave) {
    fs::create_directory(dir / "gone");
    fs::copy_file(dir / "Plan.mdr", dir / "gone" / "Plan.mdr");
    if (needs_save()) gui::script_answer(gui::answer_button(gui::box_answer::no));
    ASSERT_EQ(open_document_file((dir / "gone" / "Plan.mdr").string()), 1);
    fs::remove_all(dir / "gone");  // nothing can be written there now
    gui::clear_box_log();
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    give_command(menu_tag::lock);
    ASSERT_GE(gui::box_log().size(), 2u);
    EXPECT_EQ(gui::box_log()[1].icon, gui::box_icon::stop);
    EXPECT_NE(gui::box_log()[1].text.find("Plan.mdr"), std::string::npos);
    EXPECT_TRUE(needs_save());
    EXPECT_TRUE(is_menu_checked(menu_tag::lock));
}

// A locked document stores no text window's edit, so locking closes them first and keeps
// what was typed.
TEST_F(MenuCommands, LockingKeepsWhatWasTypedInAnOpenTextWindow) {
    const std::uint16_t ref = add_object(1, 200, 200, "Notes");
    ASSERT_TRUE(open_hypertext_window(ref, "", 1, false));
    ASSERT_EQ(wind_inst_.size(), 1u);
    const window_id win = wind_inst_[wind_inst_.first()].win;
    gui::editor_insert(win, 1, "typed before the lock");
    gui::set_editor_modified(win, true);
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    give_command(menu_tag::lock);
    gui::process_pending_events();
    EXPECT_TRUE(is_menu_checked(menu_tag::lock));
    EXPECT_TRUE(wind_inst_.empty());
    EXPECT_EQ(get_object(ref)->contents, "typed before the lock");
    give_command(menu_tag::lock);  // unlocking closes nothing and asks nothing
    EXPECT_FALSE(is_menu_checked(menu_tag::lock));
}

TEST_F(MenuCommands, ResetAndInvertColours) {
    const gui::colour first = get_palette_color(0);
    give_command(menu_tag::invert_colours);
    give_command(menu_tag::invert_colours);
    EXPECT_EQ(get_palette_color(0), first);
    EXPECT_EQ(get_para(para::invert_colours), 0);
    EXPECT_FALSE(is_menu_checked(menu_tag::invert_colours));

    give_command(menu_tag::invert_colours);
    ASSERT_TRUE(is_menu_checked(menu_tag::invert_colours));
    give_command(menu_tag::reset_colours);
    EXPECT_FALSE(is_menu_checked(menu_tag::invert_colours));
    EXPECT_EQ(get_para(para::invert_colours), 0);
    // What runs after an open or an undo must not invert the reset palette again.
    sync_display_checks();
    EXPECT_FALSE(is_menu_checked(menu_tag::invert_colours));
    for (int i = 0; i < palette_size; ++i) {
        EXPECT_EQ(get_palette_color(i), get_default_palette_color(i)) << i;
        // Stored as the built-in colour: read back on reopening, 0 would make it black.
        EXPECT_EQ(get_para(para::user_colour(i)), static_cast<std::int32_t>(get_default_palette_color(i))) << i;
    }
}

TEST_F(MenuCommands, PicksArmOnePendingPickEach) {
    give_command(menu_tag::pick_colour);
    ASSERT_EQ(same_as_.size(), 1u);
    EXPECT_EQ(same_as_[same_as_.first()].kind, 5);
    EXPECT_EQ(same_as_[same_as_.first()].value, 1);

    // The Picture Browser opens beside the document; the file is picked by its name there.
    for (const char* name : {"one.png", "two.png"}) std::ofstream(dir / name) << "png";
    testing_support::modal_driver driver;
    const auto pick = [&](const std::string& name) {
        return [name](window_id dlg) {
            const std::vector<std::string> files = gui::list_items(dlg, picture_browser_control::file);
            const auto at = std::find(files.begin(), files.end(), name);
            if (at != files.end()) {
                gui::set_list_selection(dlg, picture_browser_control::file, static_cast<int>(at - files.begin()));
                gui::click_control(dlg, gui::ok_id);
            } else {
                ADD_FAILURE() << name << " is not listed";
                gui::click_control(dlg, gui::cancel_id);
            }
        };
    };
    const auto insert_picture = [] { return give_command(menu_tag::insert_picture); };
    driver.run(picture_browser_dialog_id, pick("one.png"), insert_picture);
    driver.run(picture_browser_dialog_id, pick("two.png"), insert_picture);
    ASSERT_EQ(create_obj_later_.size(), 1u);
    // Beside the document, the name is kept bare.
    EXPECT_EQ(create_obj_later_[create_obj_later_.first()].text, "two.png");
    EXPECT_EQ(get_default_picture_file(), (dir / "two.png").string());

    create_obj_later_.clear();
    driver.run(picture_browser_dialog_id, [](window_id dlg) { gui::click_control(dlg, gui::cancel_id); }, insert_picture);
    EXPECT_TRUE(create_obj_later_.empty());

    give_command(menu_tag::insert_object);
    ASSERT_EQ(create_obj_later_.size(), 1u);
    EXPECT_EQ(create_obj_later_[create_obj_later_.first()].text, "");
}

// A picture or icon dragged out of the browser that Insert Picture or Insert Icon opened
// waits for the click that places it, as after Insert Object; Repeat then gives Insert Object
// after a picture, and Insert Icon after an icon, whose drag ends inside its browser.
TEST_F(MenuCommands, DraggedOutOfItsBrowserAPictureOrIconWaitsForItsPlace) {
    std::ofstream(dir / "one.png") << "png";
    testing_support::modal_driver driver;
    const auto drag_out = [](window_id grip, int x, int y) {
        gui::event e;
        e.kind = gui::event_kind::mousedown;
        e.x = x;
        e.y = y;
        gui::send_event(grip, e);
        e.kind = gui::event_kind::mousemove;
        e.y = -5;
        gui::send_event(grip, e);
    };
    driver.run(picture_browser_dialog_id, [&](window_id dlg) {
        const window_id strip = gui::host_window(dlg, picture_browser_control::strip);
        const int a = gui::client_rect(strip).height();
        drag_out(strip, a / 2, a / 2);
    }, [this] { gui::user_choose_menu_item(frame, menu_tag::insert_picture); });
    settle();
    ASSERT_EQ(create_obj_later_.size(), 1u);
    EXPECT_EQ(get_default_picture_file(), (dir / "one.png").string());
    EXPECT_EQ(current_tool(toolbox_group::object_shape), object_shape::picture_file);
    EXPECT_EQ(prev_menu_cmd_[prev_menu_cmd_.first()].tag, menu_tag::insert_object);

    create_obj_later_.clear();
    driver.run(icon_browser_dialog_id, [&](window_id dlg) { drag_out(gui::host_window(dlg, icon_browser_grid), 3, 3); },
               [this] { gui::user_choose_menu_item(frame, menu_tag::insert_icon); });
    settle();
    ASSERT_EQ(create_obj_later_.size(), 1u);
    EXPECT_EQ(create_obj_later_[create_obj_later_.first()].text, "");
    EXPECT_EQ(prev_menu_cmd_[prev_menu_cmd_.first()].tag, menu_tag::insert_icon);
}

TEST_F(MenuCommands, ALevelStepShowsTheNewLevelInTheOpenBackgroundDialogAtOnce) {
    go_to_level(0, 0, 1);
    open_background_dialog(frame);
    const auto h = modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == background_dialog_id; });
    ASSERT_NE(h, modelessdlg_inst_.npos);
    const window_id dlg = modelessdlg_inst_[h].win;
    EXPECT_EQ(gui::get_control_text(dlg, 10791), "Lev 1 Pattern");
    give_command(menu_tag::level_down);
    EXPECT_EQ(gui::get_control_text(dlg, 10791), "Lev 2 Pattern");
    gui::send_event(dlg, gui::event{gui::event_kind::closerequest});
}

TEST_F(MenuCommands, LevelStepsStopAtTheEnds) {
    go_to_level(0, 0, 1);
    give_command(menu_tag::level_down);
    EXPECT_EQ(get_view_state().level, 2);
    give_command(menu_tag::level_up);
    EXPECT_EQ(get_view_state().level, 1);

    go_to_level(0, 0, -250);
    ASSERT_EQ(get_view_state().level, -250);
    give_command(menu_tag::level_up);
    EXPECT_EQ(get_view_state().level, -250);
    go_to_level(0, 0, 250);
    give_command(menu_tag::level_down);
    EXPECT_EQ(get_view_state().level, 250);

    // A running slideshow does not step onto an empty level.
    go_to_level(0, 0, 1);
    ASSERT_TRUE(is_level_empty(77));
    go_to_level(0, 0, 76);
    set_slideshow_running(true);
    give_command(menu_tag::level_down);
    EXPECT_EQ(get_view_state().level, 76);
}

// The open Print dialog previews at its own scale: the zoom steps wait; To 100% does not.
TEST_F(MenuCommands, ZoomStepsWaitForThePrintDialog) {
    const std::int32_t zoom = get_view_state().zoom;
    modelessdlg_inst_.push_back({no_window, print_dialog});
    give_command(menu_tag::zoom_in);
    give_command(menu_tag::zoom_out);
    EXPECT_EQ(get_view_state().zoom, zoom);
    modelessdlg_inst_.clear();
    give_command(menu_tag::zoom_in);
    EXPECT_GT(get_view_state().zoom, zoom);
}

TEST_F(MenuCommands, ToCentreGoesToTheFirstMarkedObject) {
    marked_obj_.push_back({add_object(3, 400, 300)});
    marked_obj_.push_back({add_object(5, 0, 0)});
    give_command(menu_tag::to_center);
    EXPECT_EQ(get_view_state().level, 3);
    marked_obj_.clear();
    go_to_level(500, 500, 4);
    give_command(menu_tag::to_center);
    EXPECT_EQ(get_view_state().level, 4);
}

TEST_F(MenuCommands, FullScreenStartsTheSlideshowWithoutEffects) {
    // The show re-opens the document: the switch as its closing effect would see it.
    std::vector<int> effects_during;
    const auto play = hooks::document.play_transition_effect;
    hooks::document.play_transition_effect = [&effects_during, play](std::int32_t code) {
        effects_during.push_back(get_slideshow_effects());
        play(code);
    };
    set_slideshow_effects(1);
    // The status window's first counts mark the fixture changed: no save question here.
    clear_document_changed();
    give_command(menu_tag::full_screen);
    EXPECT_TRUE(is_slideshow_running());
    EXPECT_EQ(effects_during, std::vector<int>{0});
    EXPECT_EQ(get_slideshow_effects(), 1);
    give_command(menu_tag::close_all);
    EXPECT_FALSE(is_slideshow_running());
    set_slideshow_effects(0);
    clear_document_changed();
    give_command(menu_tag::full_screen);
    EXPECT_TRUE(is_slideshow_running());
    EXPECT_EQ(get_slideshow_effects(), 0);
    hooks::document.play_transition_effect = play;
}

TEST_F(MenuCommands, CopyAndPasteGoToTheOpenTextBox) {
    const std::uint16_t ref = add_object(1, 0, 0, "boxed");
    const std::size_t objects = j_.size();
    open_textbox(frame, 1, ref, 0);
    ASSERT_FALSE(textbox_inst_.empty());
    gui::set_clipboard_text("before");
    copy_menu_command();
    EXPECT_EQ(gui::clipboard_text(), "boxed");
    gui::set_clipboard_text("pasted");
    paste_menu_command();
    EXPECT_EQ(j_.size(), objects);  // nothing pasted into the document
    EXPECT_EQ(get_object_id(ref), "boxed");
    copy_menu_command();
    EXPECT_EQ(gui::clipboard_text(), "pasted");
}

TEST_F(MenuCommands, ChecksThatOnlyToggle) {
    for (int tag : {menu_tag::mark_effects, menu_tag::mark_causes, menu_tag::hide_objects, menu_tag::hide_noseq_objects,
                    menu_tag::sequencer, menu_tag::editor_wordwrap}) {
        const bool was = is_menu_checked(tag);
        give_command(tag);
        EXPECT_NE(is_menu_checked(tag), was) << tag;
        give_command(tag);
        EXPECT_EQ(is_menu_checked(tag), was) << tag;
    }
    // Hide Shadows is also stored in the document, as its check mark shows it.
    for (int i = 0; i < 2; ++i) {
        const bool was = is_menu_checked(menu_tag::hide_shadows);
        give_command(menu_tag::hide_shadows);
        EXPECT_NE(is_menu_checked(menu_tag::hide_shadows), was);
        EXPECT_EQ(get_para(para::hide_shadows), was ? 0 : 1);
    }
    testing_support::end_event();
    EXPECT_TRUE(needs_save());
}

// The editors' files live in the user's own data folder; the rich one starts empty each time,
// the dictionary is made when missing and never overwritten.
TEST_F(MenuCommands, EditorFilesAreMadeInTheUserFolder) {
    give_command(menu_tag::richtext_editor);
    const std::optional<std::string> rtf = user_data_file("untitled.rtf");
    ASSERT_TRUE(rtf);
    ASSERT_TRUE(fs::exists(*rtf));
    EXPECT_EQ(testing_support::slurp(*rtf), plain_text_to_rtf(""));
    std::ofstream(*rtf) << "{\\rtf1 old}";
    EXPECT_EQ(richtext_scratch_file(), rtf);
    EXPECT_EQ(testing_support::slurp(*rtf), plain_text_to_rtf(""));

    // A name in the read-only program folder: made in the user's folder instead.
    regi_set_str("CustDictionary", installed_folder() + "missing.kba");
    const std::optional<std::string> own = custom_dictionary_file();
    ASSERT_TRUE(own);
    EXPECT_EQ(*own, *user_data_file("missing.kba"));
    EXPECT_FALSE(fs::exists(installed_folder() + "missing.kba"));
    EXPECT_TRUE(fs::exists(*own));
    regi_set_str("CustDictionary", "custom.dic");  // relative: nothing made
    EXPECT_FALSE(custom_dictionary_file());
    const std::string dictionary = (dir / "custom.dic").string();
    regi_set_str("CustDictionary", dictionary);
    give_command(menu_tag::dictionary_editor);
    ASSERT_TRUE(fs::exists(dictionary));
    EXPECT_EQ(fs::file_size(dictionary), 0u);
    std::ofstream(dictionary) << "word\n";
    give_command(menu_tag::dictionary_editor);
    EXPECT_EQ(testing_support::slurp(dictionary), "word\n");
}

// The frame's title names the program and the document, then the document's own title when
// it has one; nothing trails the name when it has none.
TEST_F(MenuCommands, FrameTitleEndsWithTheDocumentNameOrItsOwnTitle) {
    const std::string name = (dir / "Plan.mdr").string();
    EXPECT_EQ(gui::window_title(frame), "Mindara Zizi Zadiruvez - " + name);
    set_string_para(para::title, "Goals 2003");
    update_window_title(name);
    EXPECT_EQ(gui::window_title(frame), "Mindara Zizi Zadiruvez - " + name + " Goals 2003");
}

// The dialogs a new user meets first, in the desktop's own font, which is wider than the one
// their templates were made for: every caption of their controls and every column heading
// shows whole.
TEST_F(MenuCommands, DialogsShowEveryCaptionAndHeadingWhole) {
    ASSERT_FALSE(j_.empty());
    marked_obj_.push_back({j_[j_.first()].ref});
    const struct {
        const char* name;
        int dialog_id;
        std::function<void()> open;
    } dialogs[] = {
        {"Object Properties", object_properties_dialog_id, [this] { open_object_properties(frame); }},
        {"Object Defaults", object_defaults_dialog_id, [] { give_command(menu_tag::object_defaults); }},
        {"Preference", preference_dialog_id, [] { give_command(menu_tag::preference); }},
        {"Clear Points", clear_points_dialog_id, [] { give_command(menu_tag::clear_points); }},
        {"Find Objects", find_objects_dialog_id, [] { give_command(menu_tag::find_objects); }},
    };
    const gui::draw_context measure = gui::draw_context::for_image(1, 1);
    for (const auto& d : dialogs) {
        std::vector<int> cut;
        std::vector<std::string> cut_headings;
        testing_support::modal_driver driver;
        driver.run(d.dialog_id,
                   [&](window_id dlg) {
                       cut = gui::cut_captions(dlg);
                       const window_id host = gui::host_window(dlg, find_ctl::list);
                       if (d.dialog_id == find_objects_dialog_id && host != no_window)
                           for (int col = 1; col <= 8; ++col) {
                               const lv_column c = lv_get_column(host, col);
                               // The heading's text and a little room for the header's margins.
                               if (c.width < measure.text_extent(c.title).width + 4) cut_headings.push_back(c.title);
                           }
                       gui::click_control(dlg, gui::cancel_id);
                   },
                   [&] {
                       d.open();
                       return 0;
                   });
        // A modeless dialog is up after the command; the driver acts on it now.
        gui::process_pending_events();
        EXPECT_EQ(cut, std::vector<int>{}) << d.name;
        EXPECT_EQ(cut_headings, std::vector<std::string>{}) << d.name;
    }
}

}  // namespace
}  // namespace mdr
