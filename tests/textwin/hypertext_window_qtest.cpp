// The hypertext window: which window opens for which call and when it is read-only, an open
// Object window brought forward instead of a second one, the locked-document guard and the
// commands it lets through, the key clauses, saving a text file, the tooltip of a field and
// inserting at the focused window's caret.
#include <gtest/gtest.h>

#include "support/hypertext_window_fixture.h"

namespace mdr {
namespace {

using namespace hypertext_window_test;

// A file window keeps ref 0 in its wind_inst_ row, where an Object window keeps the number of its
// Object. The row just opened is read through last(), and editor positions count from 1, so a
// fresh window has its caret at 1.
TEST_F(HypertextWindow, OpensAFileWindowByKindTitledWithItsName) {
    const std::string path = file("notes.txt", "one\r\ntwo\r\n");
    for (int kind : {text_kind::source, text_kind::text_file, text_kind::dictionary, text_kind::program}) {
        SCOPED_TRACE(kind);
        const window_id w = open_file(path, kind);
        ASSERT_TRUE(gui::is_text_editor(w));
        EXPECT_EQ(wind_inst_[wind_inst_.last()].ref, 0);
        EXPECT_EQ(wind_inst_[wind_inst_.last()].kind, kind);
        EXPECT_EQ(hypertext_file_name(w), path);
        EXPECT_EQ(gui::editor_text(w), "one\r\ntwo\r\n");
        EXPECT_EQ(gui::editor_caret(w), 1);
        EXPECT_FALSE(gui::editor_status_strip_shown(w));
        const gui::screen_rect r = gui::outer_rect(w);
        EXPECT_EQ(std::make_pair(r.left, r.top), std::make_pair(50, 30));
    }
    // Read-only is asked for by the caller here; neither the document lock nor the file's
    // permissions play a part.
    EXPECT_TRUE(gui::editor_read_only(open_file(path, text_kind::text_file, true)));
    EXPECT_EQ(open_file(folder.file("missing.txt")), no_window);
    // The count covers the whole test: the missing file gives one message, and the five openings
    // before it gave none.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(open_hypertext_window(0, path, text_kind::rich, false), false);
}

TEST_F(HypertextWindow, AFileOverTheSizeLimitOpensNoWindow) {
    const std::string path = file("big.txt", "");
    // The limit is 64 MiB, 64 << 20 = 67108864 bytes, so this file of 67108865 bytes is the
    // smallest that must be refused. The cast makes the shift and the sum run in the unsigned type
    // that resize_file takes.
    std::filesystem::resize_file(path, (std::uintmax_t{64} << 20) + 1);  // sparse: nothing is written
    EXPECT_EQ(open_file(path), no_window);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Loading " + path), std::string::npos);
    EXPECT_TRUE(wind_inst_.empty());
}

TEST_F(HypertextWindow, BrokenMarkersAndInvalidBytesOpenAndComeBackUnchanged) {
    // The literal is split after \x0b because a following b would be read as another hex digit of
    // the escape. The length 11 must be given: without it the string would end at the \0 after
    // four bytes, and the invalid bytes and the last marker would never be tested.
    const std::string bytes = std::string("a\x0b" "b\x0f\0c\xff\xfe\r\n\x0e", 11);
    const window_id w = open_file(file("odd.txt", bytes));
    ASSERT_NE(w, no_window);
    EXPECT_EQ(gui::editor_text(w), bytes);
}

// Each row sets one cause and leaves the others off, so a wrong result points at that cause. The
// "plain" row has style 0x1 and stays writable, which shows that it is the 0x8 style and not just
// any style that makes the window read-only.
TEST_F(HypertextWindow, AnObjectWindowIsReadOnlyByLockLevelStyleOrPassedText) {
    struct read_only_case {
        const char* what;
        std::uint32_t style;
        std::string passed;
        bool lock_file;
        bool lock_level;
        bool read_only;
    };
    const read_only_case cases[] = {
        {"plain", 0x1, "", false, false, false},
        {"style 0x8", 0x8, "", false, false, true},
        {"joined text", 0, "joined", false, false, true},
        {"locked document", 0, "", true, false, true},
        {"locked level", 0, "", false, true, true},
    };
    for (const read_only_case& c : cases) {
        SCOPED_TRACE(c.what);
        j_.clear();
        j_.push_back(testing_support::object_at(7, 2, 100, 100).with_id("B").with_style(c.style).with_contents("body"));
        // Written in every round, also with 0, so the lock set by the "locked document" row is off
        // again when "locked level" runs.
        set_menu_check(menu_tag::lock, c.lock_file ? 1 : 0);
        if (c.lock_level) toggle_locked_level(2);
        ASSERT_TRUE(open_hypertext_window(7, c.passed, text_kind::object, false));
        const window_id w = last_window();
        EXPECT_EQ(gui::editor_read_only(w), c.read_only);
        // Text passed by the caller takes the place of the Object's own contents: "joined" is
        // shown and not "body".
        EXPECT_EQ(gui::editor_text(w), c.passed.empty() ? "body" : c.passed);
        EXPECT_EQ(wind_inst_[wind_inst_.last()].ref, 7);
        // The call is a toggle, so a second one undoes the first. Left out, the level would stay
        // locked after its round.
        if (c.lock_level) toggle_locked_level(2);
        gui::destroy_window(w);
        // Each round opens Object 7 again, and an opening that finds a row for its Object brings
        // that window forward instead of making one with the new settings.
        wind_inst_.clear();
    }
    EXPECT_FALSE(open_hypertext_window(99, "", text_kind::object, false));
    EXPECT_FALSE(open_hypertext_window(5, "", text_kind::text_file, false));  // only kind 1 opens an Object
}

TEST_F(HypertextWindow, ASecondOpeningBringsTheWindowForwardAndMovesItsRowLast) {
    ASSERT_TRUE(open_hypertext_window(5, "", text_kind::object, false));
    const window_id a = last_window();
    // The second window puts its own row last, so the later check on last_window() can hold only
    // if reopening Object 5 moves its row back to the end.
    ASSERT_NE(open_file(file("x.txt", "x")), no_window);
    gui::minimize_window(a);
    ASSERT_TRUE(open_hypertext_window(5, "", text_kind::object, false));
    // Two rows and two child windows after three openings: the third made neither a row nor a
    // window, and it also restored the minimized one.
    EXPECT_EQ(wind_inst_.size(), 2u);
    EXPECT_EQ(last_window(), a);
    EXPECT_FALSE(gui::is_minimized(a));
    EXPECT_EQ(gui::child_windows(frame).size(), 2u);
}

TEST_F(HypertextWindow, TheLockedDocumentRefusesExactlyTheTextChangingCommands) {
    const window_id w = open_file(file("t.txt", "alpha beta\ngamma\n"));
    ASSERT_NE(w, no_window);
    set_menu_check(menu_tag::lock, 1);
    // These tags are stopped by the guard before they act. A new command that changes text has to
    // be added here as well as to the guard, or nothing checks that it is refused.
    const int refused[] = {menu_tag::cut, menu_tag::paste, menu_tag::delete_marked, menu_tag::undo, menu_tag::redo,
                           menu_tag::replace_text, menu_tag::promote, menu_tag::upper_case, menu_tag::lower_case,
                           menu_tag::title_case, menu_tag::sort_lines, menu_tag::insert_text,
                           menu_tag::text_spell_check, menu_tag::create_hyperlink, menu_tag::edit_hyperlink,
                           menu_tag::delete_hyperlink, menu_tag::delete_all_hyperlinks,
                           // popup items that run a refused main-menu command
                           menu_tag::text_cut, menu_tag::text_delete, menu_tag::text_replace};
    for (int tag : refused) {
        SCOPED_TRACE(tag);
        errors.clear();
        // The span 1 to 6 selects "alpha", as the end is not included. With a selection in place a
        // command that slipped past the guard would have text to change, and the check on the text
        // would show it.
        gui::set_editor_selection(w, 1, 6);
        EXPECT_EQ(menu(w, tag), 0);
        EXPECT_EQ(errors, std::vector<std::string>{"Textwindow: Cannot change because file is Locked"});
        EXPECT_EQ(gui::editor_text(w), "alpha beta\ngamma\n");
    }
    // Not in the list: they run in a locked document as in an unlocked one.
    errors.clear();
    // Setting the caret drops the selection. Both commands then stop at their own "First select
    // some text" message, which proves that they got past the lock guard.
    gui::set_editor_caret(w, 1);
    EXPECT_EQ(menu(w, menu_tag::create_edit_hyperlink), 0);
    EXPECT_EQ(menu(w, menu_tag::make_cloze), 0);
    EXPECT_EQ(errors, (std::vector<std::string>{"Creating Hypertext: First select some text",
                                                "Creating Hypertext: First select some text"}));
    EXPECT_EQ(menu(w, menu_tag::select_texts), 0);
    // The text has 17 characters, so the end of a full selection, one past the last character, is
    // 18.
    EXPECT_EQ(gui::editor_selection(w), (gui::text_span{1, 18}));
    gui::set_editor_caret(w, 2);
    EXPECT_EQ(menu(w, menu_tag::fit_region), 0);  // Ctrl+Y deletes the line instead of fitting a region
    EXPECT_EQ(gui::editor_text(w), "gamma\n");
    EXPECT_EQ(menu(w, menu_tag::copy), 0);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(frame_tags.empty());
}

// The result tells who deals with a command: 0 means the window has handled it, 1 means it is
// passed on to the frame.
TEST_F(HypertextWindow, CommandsOfTheTableAndThoseItPassesOn) {
    const window_id w = open_file(file("t.txt", "pear\napple"));
    ASSERT_NE(w, no_window);
    EXPECT_EQ(menu(w, menu_tag::sort_lines), 1);  // nothing selected: passed on
    EXPECT_EQ(menu(w, menu_tag::title_case), 1);
    // Span 1 to 3 covers "pe", hence "PEar". The span 1 to 4 below covers "PEa" and brings the
    // word back to lower case.
    gui::set_editor_selection(w, 1, 3);
    EXPECT_EQ(key(w, event_kind::keydown, gui::vk::up, gui::alt_key), 0);
    EXPECT_EQ(gui::editor_text(w), "PEar\napple");
    gui::set_editor_selection(w, 1, 4);
    EXPECT_EQ(key(w, event_kind::keydown, gui::vk::down, gui::alt_key), 0);
    EXPECT_EQ(gui::editor_text(w), "pear\napple");
    // Counting from 1 with the line break at 5, "apple" starts at 6, so 7 to 9 is "pp" and "ale"
    // is left.
    gui::set_editor_selection(w, 7, 9);
    EXPECT_EQ(menu(w, menu_tag::text_cut), 0);  // the popup's Cut is the main menu's
    EXPECT_EQ(gui::editor_text(w), "pear\nale");
    EXPECT_EQ(menu(w, menu_tag::undo), 0);
    EXPECT_EQ(gui::editor_text(w), "pear\napple");
    EXPECT_EQ(menu(w, menu_tag::open_all), 1);  // any other tag belongs to the frame
    ASSERT_TRUE(open_hypertext_window(5, "", text_kind::object, false));
    EXPECT_EQ(menu(last_window(), menu_tag::save), 1);  // an Object window: the frame saves the document
    EXPECT_EQ(menu(last_window(), menu_tag::save_as), 1);
    EXPECT_EQ(menu(last_window(), menu_tag::new_file), 0);
    // New in an Object window is answered by sending hypertext_editor to the frame. The commands
    // passed on with 1 leave no entry here, since the window returns them and does not send them
    // itself.
    EXPECT_EQ(frame_tags, std::vector<int>{menu_tag::hypertext_editor});
}

TEST_F(HypertextWindow, SavingUntitledAsksANameAndSaveAsKeepsItsCase) {
    const std::string untitled = file("untitled.txt", "");
    const window_id w = open_file(untitled);
    ASSERT_NE(w, no_window);
    gui::editor_insert(w, 1, "typed");
    const std::string chosen = folder.file("New.TXT");
    // The answer has to be queued before the command, because the dialog opens and is answered
    // inside the menu call.
    gui::script_answer(gui::answer_path(chosen));
    EXPECT_EQ(menu(w, menu_tag::save), 0);
    EXPECT_EQ(read(chosen), "typed");
    // The text goes to the chosen file alone and the untitled file stays empty. From here on the
    // window carries the new name, with the case of "New.TXT" kept, and the next Save uses it.
    EXPECT_EQ(read(untitled), "");
    EXPECT_EQ(hypertext_file_name(w), chosen);
    EXPECT_FALSE(gui::editor_modified(w));
    ASSERT_FALSE(gui::box_log().empty());
    EXPECT_EQ(gui::box_log().back().title, "Save as Filename:");

    gui::editor_insert(w, 1, "more ");
    EXPECT_EQ(menu(w, menu_tag::save), 0);  // a named file is written without asking
    EXPECT_EQ(read(chosen), "more typed");
    EXPECT_EQ(errors.back(), "Save: File " + chosen + " is saved to disk");

    // Cancelled: the command ends there, no second dialog for the document follows.
    gui::script_answer(gui::answer_cancel());
    EXPECT_EQ(menu(w, menu_tag::save_as), 0);
}

// A failed save may change nothing the user depends on: the window, its name and the modified flag
// must survive, or the text could be lost at closing. Save returns 1 when the write fails, while
// Save As returns 0 even then.
TEST_F(HypertextWindow, AFailedSaveKeepsTheWindowItsNameAndItsModifiedFlag) {
    const std::string path = file("keep.txt", "old");
    const window_id w = open_file(path);
    ASSERT_NE(w, no_window);
    gui::editor_insert(w, 1, "new ");
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // a folder where the file was: the write fails
    EXPECT_EQ(menu(w, menu_tag::save), 1);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Saving " + path), std::string::npos);
    EXPECT_TRUE(gui::is_window(w));
    EXPECT_TRUE(gui::editor_modified(w));
    EXPECT_EQ(hypertext_file_name(w), path);

    // The parent folders do not exist, so the write fails after the name was chosen. The window
    // must not take over a name under which nothing was saved.
    const std::string nowhere = folder.file("no/such/folder/x.txt");
    gui::script_answer(gui::answer_path(nowhere));
    EXPECT_EQ(menu(w, menu_tag::save_as), 0);
    EXPECT_EQ(hypertext_file_name(w), path);
    EXPECT_TRUE(gui::editor_modified(w));
}

// A 0444 .txt was once replaced by Save: Save tells it is read-only and asks for another
// name, and neither Save As onto it nor Yes at closing writes it.
TEST_F(HypertextWindow, AReadOnlyFileIsNeverReplaced) {
    const std::string path = file("fixed.txt", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const window_id w = open_file(path);
    ASSERT_NE(w, no_window);
    gui::editor_insert(w, 1, "new ");
    const std::string refusal =
        "Saving File: File " + path + " has the Read-only attribute checked, uncheck it or use another filename";

    gui::clear_box_log();
    // Save first reports the refusal and then asks for another name; cancelling that dialog ends
    // the command. The box log therefore holds one entry, the file dialog, and the refusal is
    // found in errors.
    gui::script_answer(gui::answer_cancel());
    EXPECT_EQ(menu(w, menu_tag::save), 0);
    EXPECT_EQ(errors, std::vector<std::string>{refusal});
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::box_log()[0].title, "Save as Filename:");

    gui::script_answer(gui::answer_path(path));
    EXPECT_EQ(menu(w, menu_tag::save_as), 0);
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    event close;
    close.kind = event_kind::closerequest;
    EXPECT_TRUE(gui::send_event(w, close));  // handled: the window stays with its text
    // One refusal for each way of writing: Save, Save As onto the same path, and Yes at closing.
    EXPECT_EQ(errors, (std::vector<std::string>{refusal, refusal, refusal}));
    EXPECT_EQ(read(path), "old");
    EXPECT_TRUE(gui::editor_modified(w));

    const std::string other = folder.file("free.txt");
    gui::script_answer(gui::answer_path(other));
    EXPECT_EQ(menu(w, menu_tag::save_as), 0);
    // The refusals leave the window usable: under a free name the edited text is written in full.
    EXPECT_EQ(read(other), "new old");
}

TEST_F(HypertextWindow, DeleteWithMarkedObjectsAndNoSelectionClosesTheTextWindows) {
    const window_id w = open_file(file("t.txt", "abc"));
    ASSERT_NE(w, no_window);
    gui::set_editor_caret(w, 1);
    // No value means that the handler leaves the key to the editor. The key helper does not run
    // the editor's own deletion, as the text is still "abc" further down.
    EXPECT_FALSE(key(w, event_kind::keydown, gui::vk::del).has_value());  // nothing marked: the editor deletes
    marked_obj_.push_back({5});
    EXPECT_EQ(key(w, event_kind::keydown, gui::vk::del), 0);
    EXPECT_EQ(menu(w, menu_tag::delete_marked), 0);
    // Close All is posted and not run at once, so frame_tags may be read only after the queue is
    // emptied. The key and the menu command post one each.
    gui::process_pending_events();
    EXPECT_EQ(frame_tags, (std::vector<int>{menu_tag::close_all, menu_tag::close_all}));
    EXPECT_EQ(gui::editor_text(w), "abc");
    // A selection goes before marked Objects: Object 5 is still marked, yet the command removes
    // the "a" and leaves "bc".
    gui::set_editor_selection(w, 1, 2);
    EXPECT_EQ(menu(w, menu_tag::delete_marked), 0);
    EXPECT_EQ(gui::editor_text(w), "bc");
}

TEST_F(HypertextWindow, AltF2PostsPromoteToTheWindowAndCtrlDDocksAnObjectWindow) {
    ASSERT_TRUE(open_hypertext_window(5, "", text_kind::object, false));
    const window_id w = last_window();
    set_menu_check(menu_tag::lock, 1);
    // Virtual key codes of the function keys follow one another, so f1 + 1 is F2.
    EXPECT_EQ(key(w, event_kind::keydown, gui::vk::f1 + 1, gui::alt_key), 0);
    // The key itself only warns of the lock; Promote is posted and refused after it.
    EXPECT_EQ(errors, std::vector<std::string>{"Locked: File is Locked"});
    gui::process_pending_events();
    EXPECT_EQ(errors, (std::vector<std::string>{"Locked: File is Locked",
                                                "Textwindow: Cannot change because file is Locked"}));
    set_menu_check(menu_tag::lock, 0);
    EXPECT_FALSE(key(w, event_kind::character, 'd').has_value());
    // Ctrl+D arrives as the control character 4, d being the fourth letter. The plain 'd' above is
    // typed text and goes to the editor.
    EXPECT_EQ(key(w, event_kind::character, 4, gui::control_key), 0);
    // Docking closes the text windows through Close All, then opens the Object's again.
    EXPECT_FALSE(gui::is_window(w));
    EXPECT_TRUE(frame_tags.empty());
}

TEST_F(HypertextWindow, EnterOnTheLastLineOfAFullWindowEndsAtTheEndOfTheText) {
    const window_id w = open_file(file("t.txt", ""));
    ASSERT_NE(w, no_window);
    // The number of whole lines that fit in the window. The text is built with exactly that many:
    // shown - 1 times "line" and then "last", so the last line of the text is also the last one
    // visible.
    const int shown = gui::client_rect(w).height() / gui::editor_line_height(w);
    ASSERT_GT(shown, 1);
    std::string text;
    for (int i = 1; i < shown; ++i) text += "line\n";
    text += "last";
    gui::editor_insert(w, 1, text);
    gui::set_editor_caret(w, 1);
    EXPECT_FALSE(key(w, event_kind::keydown, gui::vk::enter).has_value());  // not on the last line
    EXPECT_TRUE(jump_lines_.empty());
    // This puts the caret inside "last", before its third letter, so the jump to the end of the
    // text cannot be confused with a caret that was already there.
    gui::set_editor_caret(w, static_cast<int>(text.size()) - 1);
    EXPECT_EQ(key(w, event_kind::keydown, gui::vk::enter), 0);
    EXPECT_FALSE(jump_lines_.empty());
    // The work is split over two events: keydown leaves a row in jump_lines_, and keyup uses it up
    // and sets the caret. Without the keyup the row would remain.
    key(w, event_kind::keyup, gui::vk::enter);
    EXPECT_TRUE(jump_lines_.empty());
    EXPECT_EQ(gui::editor_caret(w), gui::editor_length(w) + 1);
}

TEST_F(HypertextWindow, AFieldsTooltipIsTheFirstTwentyCharactersOfItsExtensionAsText) {
    regi_set_int("Menu", 6, 1);
    const std::string ext = "123456789012345678901234567890";
    // The field is the shown text between \x0b and \x0e, then "12" and the extension up to \x0f.
    // "12" stands in its own literal because its digits would otherwise be read as part of the
    // \x0e escape. The tip starts after these two characters, so of the 30 digits it shows
    // "12345678901234567890".
    const window_id w = open_file(file("f.txt", std::string("\x0bParisParisParis\x0e") + "12" + ext + "\x0f tail"));
    ASSERT_NE(w, no_window);
    event move;
    move.kind = event_kind::mousemove;
    // The point lies near the left edge at half the height of the first line, over the field's
    // text, which is long enough to reach it.
    move.x = 12;
    move.y = gui::editor_line_height(w) / 2;
    EXPECT_EQ(gui::send_event(w, move), 0);
    ASSERT_EQ(tip_timer_.size(), 1u);
    const tip_timer_row& tip = tip_timer_[tip_timer_.first()];
    EXPECT_EQ(tip.text, ext.substr(0, 20));
    EXPECT_EQ(tip.title, std::string(find_field_action(action_code::no_action)->name) + ": " + ext.substr(0, 20));
    EXPECT_EQ(tip.kind, tip_kind::text);
    EXPECT_EQ(gui::window_cursor(w), gui::cursor_code::hand_link);

    move.button = 1;  // dragging with the left button selects: the editor's own
    EXPECT_FALSE(gui::send_event(w, move).has_value());
    move.button = 0;
    move.y = gui::editor_line_height(w) * 5;  // below the text: no field, no tip
    // Moving off the field must also take away the waiting row in tip_timer_, or the tip would
    // still come up for a field the mouse has left.
    EXPECT_EQ(gui::send_event(w, move), 0);
    EXPECT_TRUE(tip_timer_.empty());
}

TEST_F(HypertextWindow, InsertingGoesToTheFocusedWindowUnlessItCannotChange) {
    insert_text_in_text_window("x");
    EXPECT_EQ(errors, std::vector<std::string>{"Insert: No Textwindow selected"});

    const window_id w = open_file(file("t.txt", "ab"));
    // The target is taken from focused_wind_ and not from the last opened window, so the test
    // writes that row itself.
    focused_wind_.clear();
    focused_wind_.push_back({w, text_kind::text_file});
    gui::set_editor_caret(w, 2);
    insert_into_focused_text_window("Z");  // through the manager's hook
    EXPECT_EQ(gui::editor_text(w), "aZb");

    errors.clear();
    set_menu_check(menu_tag::lock, 1);
    insert_text_in_text_window("Q");
    EXPECT_EQ(menu(w, menu_tag::insert_object), 0);  // the Insert key: no dialog in a locked document
    EXPECT_EQ(errors, (std::vector<std::string>{"Textwindow: Cannot change because file is Locked",
                                                "Textwindow: Cannot change because file is Locked"}));
    // With the lock off, the next part meets the window's own read-only state and not the guard,
    // which would answer first.
    set_menu_check(menu_tag::lock, 0);

    const window_id ro = open_file(file("r.txt", "ro"), text_kind::text_file, true);
    focused_wind_.clear();
    focused_wind_.push_back({ro, text_kind::text_file});
    gui::clear_box_log();
    // The editor reports read-only text in a message box, which needs its answer queued
    // beforehand.
    gui::script_answer(gui::answer_button(gui::box_answer::ok));
    insert_text_in_text_window("Q");
    EXPECT_EQ(gui::editor_text(ro), "ro");
    EXPECT_EQ(gui::box_log().size(), 1u);  // the editor's read-only error
    EXPECT_EQ(gui::editor_text(w), "aZb");
}

TEST_F(HypertextWindow, TheFocusNamesTheWindowWithItsKindAndDrawsOnlyItsTitleActive) {
    const window_id a = open_file(file("a.txt", "a"));
    ASSERT_TRUE(open_hypertext_window(5, "", text_kind::object, false));
    const window_id b = last_window();
    event focus;
    focus.kind = event_kind::getfocus;
    // Window b was opened last and holds the last row. The focus event alone must move a's row to
    // the end, replace the focused row and switch the active title from b to a.
    EXPECT_EQ(gui::send_event(a, focus), 0);
    ASSERT_EQ(focused_wind_.size(), 1u);
    EXPECT_EQ(focused_wind_[focused_wind_.first()].kind, text_kind::text_file);
    EXPECT_EQ(last_window(), a);
    EXPECT_TRUE(gui::caption_active(a));
    EXPECT_FALSE(gui::caption_active(b));
    EXPECT_EQ(pass_menu_to_hypertext_window(a, menu_tag::copy), 0);
    EXPECT_EQ(pass_menu_to_hypertext_window(a, menu_tag::open_all), 1);
}

}  // namespace
}  // namespace mdr
