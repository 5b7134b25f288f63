// The rich-text window: opening on an Object (read-only when its level or the document is
// locked) or an .rtf file, the write-back at closing as one "Change RichText" step (moved
// only, untouched, emptied, Join Richtext) that Undo takes back, the file window's save
// question that keeps the window on Cancel or a failed save, Save and Save As with their
// refusals, the editor's keys, the caret status, the menu states and the hooks it answers.
#include <gtest/gtest.h>

#include "support/rich_window_fixture.h"

namespace mdr {
namespace {

using namespace rich_window_test;

// ---------------------------------------------------------------- Without the editor

TEST_F(RichWindow, TheHooksAreAnsweredByTheRichTextWindows) {
    j_.push_back(object(4).with_action(42).with_contents("one\ntwo"));
    // Goes through the hook table rather than calling the function directly, so it shows that the
    // rich-text windows have put their own answers there.
    EXPECT_EQ(hooks::shell.get_rich_object_text(4), "one\ntwo");
    EXPECT_TRUE(is_empty_text(plain_text_to_rtf("")));

    // A file that cannot be read opens nothing and says why.
    hooks::files.open_rich_text_window(folder.file("missing.rtf"), 0);
    EXPECT_TRUE(wind_inst_.empty());
    // The same file opened directly shows the return value, which the hook call above does not
    // check.
    EXPECT_EQ(open_rich_text_window(0, folder.file("missing.rtf"), rich_open::normal, 0), no_window);
    // No hidden windows, no window for an Object that is gone.
    EXPECT_EQ(open_rich_text_window(4, "", rich_open::hidden, 0), no_window);
    EXPECT_EQ(open_rich_text_window(9, "X", rich_open::normal, 0), no_window);
    // None of the refused openings may leave a row in the window table behind.
    EXPECT_TRUE(wind_inst_.empty());
}

TEST_F(RichWindow, TheBackgroundFollowsTheRichtextWindowColourChoice) {
    set_para(para::background_colour, 6);  // "Backgrd1"
    set_para(para::blend_colour, 9);       // "Backgrd2"
    const struct {
        int choice;
        gui::colour expected;
    } cases[] = {
        {0, gui::white},
        {1, get_palette_color(12)},  // the Object's own colour
        {2, get_palette_color(6)},
        {3, get_palette_color(9)},
        {2'000'000'000, gui::white},  // no parameter that far: no overflow either
    };
    // The argument 12 is the Object's own colour and counts only for choice 1. Choices 2 and 3
    // must ignore it and take the colours 6 and 9 from the two parameters set above.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        set_para(para::rich_text_colour, c.choice);
        EXPECT_EQ(rich_window_background(12), c.expected);
    }
}

TEST_F(RichWindow, EditorKeysRunTheirRulesBeforeTheEditor) {
    // Collects the menu events that reach the window itself. Those expected in the fixture's tags
    // are compared separately, which shows where each command was sent.
    std::vector<int> posted;
    gui::window_spec desc;
    desc.parent = frame;
    desc.rect = {10, 10, 200, 200};
    // Returning nullopt marks the event as not handled, so recording a command does not also
    // swallow it.
    desc.on_event = [&posted](window_id, const event& e) -> gui::result {
        if (e.kind == event_kind::menu) posted.push_back(e.tag);
        return std::nullopt;
    };
    const window_id w = gui::create_window(desc);

    // Alt+F2 posts Promote to the window; Del with nothing selected and something marked
    // posts Close All instead of deleting.
    EXPECT_EQ(key(w, event_kind::keydown, gui::vk::f1 + 1, gui::alt_key), 0);
    j_.push_back(object(3));
    mark_object(3);
    EXPECT_EQ(key(w, event_kind::keydown, gui::vk::del), 0);
    // The commands are posted and not sent, so neither list is filled until the queue has been
    // emptied.
    gui::process_pending_events();
    EXPECT_EQ(posted, std::vector<int>{menu_tag::rich_promote});
    EXPECT_EQ(tags, std::vector<int>{menu_tag::close_all});
    // With nothing marked any more, the same Del must pass through, or the user could not delete
    // text in the editor.
    marked_obj_.clear();
    EXPECT_EQ(key(w, event_kind::keydown, gui::vk::del), std::nullopt);
    EXPECT_EQ(key(w, event_kind::keydown, 'A'), std::nullopt);

    // New in a rich-text window starts the Richtext Editor.
    tags.clear();
    event e;
    e.kind = event_kind::menu;
    e.tag = menu_tag::new_file;
    EXPECT_EQ(win_rich_eh(w, e), 0);
    EXPECT_EQ(tags, std::vector<int>{menu_tag::richtext_editor});
    gui::destroy_window(w);
}

// ---------------------------------------------------------------- With the editor
// These need the rich editor itself (platform/richedit/rich_editor.cpp).

TEST_F(RichWindow, AnObjectWindowOpensOnItsContentsAndComesForwardAgain) {
    j_.push_back(object(5, "Letter").with_action(42).with_contents("one\ntwo"));
    const window_id w = open_object(5);
    ASSERT_TRUE(re::is_rich_editor(w));
    // The window and its editor are one, so looking up the editor of a window gives back the same
    // id.
    EXPECT_EQ(rich_control(w), w);
    EXPECT_EQ(rich_window_ref(w), 5);
    EXPECT_FALSE(is_rich_file_window(w));
    EXPECT_EQ(gui::window_title(w), "Letter");
    EXPECT_EQ(wind_inst_[wind_inst_.last()].kind, text_kind::rich);
    ASSERT_FALSE(focused_wind_.empty());
    EXPECT_EQ(focused_wind_[focused_wind_.first()].win, w);
    EXPECT_EQ(re::rich_plain_text(w), "one\ntwo");  // two paragraphs
    EXPECT_FALSE(re::rich_modified(w));
    EXPECT_FALSE(re::rich_read_only(w));

    // Already the focused window: the call fails; otherwise the same window comes forward.
    EXPECT_EQ(open_object(5), no_window);
    // Emptying the focus list makes the window count as not focused. The second opening then
    // returns the existing window, and the table still has one row.
    focused_wind_.clear();
    EXPECT_EQ(open_object(5), w);
    EXPECT_EQ(wind_inst_.size(), 1u);

    // A key typed in an Object window marks the document changed at once.
    clear_document_changed();
    EXPECT_EQ(key(w, event_kind::keydown, 'A'), std::nullopt);
    EXPECT_EQ(document_modified(), 1);
    // Close returns true when the window stays open, so false here means that it really closed.
    EXPECT_FALSE(close(w));

    // Docked, an Object window has no caption; a file window always floats with one.
    set_dock_mode(1);
    const window_id docked = open_object(5);
    ASSERT_TRUE(re::is_rich_editor(docked));
    EXPECT_FALSE(gui::is_captioned(docked));
    // Reference 0 together with a path opens a file window. The content has no RTF signature and
    // must appear as plain text.
    const window_id f = open_rich_text_window(0, file("d.rtf", "plain text, not RTF"), rich_open::normal, 0);
    ASSERT_TRUE(re::is_rich_editor(f));
    EXPECT_TRUE(gui::is_captioned(f));
    EXPECT_EQ(re::rich_plain_text(f), "plain text, not RTF");
}

TEST_F(RichWindow, AWindowIsReadOnlyWhenNothingTypedCouldBeStored) {
    // The first row is the control with nothing locked; each later row changes just one thing, so
    // a failure points at its cause. The two styles differ only in the bit 0x8.
    const struct {
        const char* name;
        std::uint32_t style;
        bool locked_document, locked_level;
        int flag;
        bool read_only;
    } cases[] = {
        {"plain", 0x1, false, false, 0, false},
        {"read-only style", 0x9, false, false, 0, true},
        {"locked document", 0x1, true, false, 0, true},
        {"locked level", 0x1, false, true, 0, true},
        {"asked read-only", 0x1, false, false, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        j_.clear();
        // The Object is on level 2, the level that the locked-level row locks before opening the
        // window.
        j_.push_back(object(5, "R", 2).with_action(42).with_style(c.style).with_contents("t"));
        set_menu_check(menu_tag::lock, c.locked_document ? 1 : 0);
        if (c.locked_level) lock_level(2);
        const window_id w = open_object(5, c.flag);
        ASSERT_TRUE(re::is_rich_editor(w));
        EXPECT_EQ(re::rich_read_only(w), c.read_only);
        type_at_end(w, "x");
        EXPECT_FALSE(close(w));
        EXPECT_EQ(contents(5), c.read_only ? "t" : contents(5));
        // Both kinds of lock come off before the next row, which would otherwise open read-only
        // for the wrong reason. The masks are loaded again after the parameter is cleared.
        set_menu_check(menu_tag::lock, 0);
        set_para(para::locked_levels, 0);
        load_level_masks();
    }
    // A file window is read-only only when asked, whatever the document says.
    set_menu_check(menu_tag::lock, 1);
    const window_id f = open_rich_text_window(0, file("a.rtf", plain_text_to_rtf("x")), rich_open::normal, 0);
    ASSERT_TRUE(re::is_rich_editor(f));
    EXPECT_FALSE(re::rich_read_only(f));
}

TEST_F(RichWindow, ClosingWritesBackOnlyWhatChangedAsOneChangeRichTextStep) {
    // Action 56 keeps its old Contents when text is typed, although a step is still recorded;
    // emptying the window does clear them. With action 42 the typed text replaces the Contents as
    // RTF.
    const struct {
        const char* name;
        int action;
        bool move, type, empty;
        bool step;
        const char* contents;  // "rtf": our RTF holding the typed text
    } cases[] = {
        {"untouched: nothing", 42, false, false, false, false, "old"},
        {"moved only: the Geometry", 42, true, false, false, true, "old"},
        {"typed: RTF", 42, false, true, false, true, "rtf"},
        {"emptied: no RTF at all", 42, false, false, true, true, ""},
        {"Join Richtext keeps its Contents", 56, false, true, false, true, "old"},
        {"Join Richtext emptied", 56, false, false, true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The undo tables are emptied for each row, so the names compared below can only come from
        // this closing.
        clear_undo_tables();
        j_.clear();
        j_.push_back(object(7, "A").with_action(c.action).with_contents("old"));
        const window_id w = open_object(7);
        ASSERT_TRUE(re::is_rich_editor(w));
        // Moving the window is a change of its own: the row that does nothing else must record a
        // step and leave the text as it was.
        if (c.move) gui::move_window(w, {240, 200, 600, 420});
        if (c.type) type_at_end(w, " typed");
        if (c.empty) {
            re::rich_select_all(w);
            re::rich_clear(w);
        }
        // The rectangle is packed before closing, as the window is gone afterwards.
        const std::uint32_t at_close = pack_window_rect(w);
        EXPECT_FALSE(close(w));
        EXPECT_FALSE(registered(w));
        EXPECT_EQ(testing_support::undo_step_names(),
                  c.step ? std::vector<std::string>{"Change RichText"} : std::vector<std::string>{});
        // The exact RTF is not compared. It is enough that the stored text begins with the
        // signature and reads back as "old typed".
        if (std::string(c.contents) == "rtf") {
            EXPECT_TRUE(contents(7).starts_with(rtf_signature));
            EXPECT_EQ(get_rich_object_text(7), "old typed");
        } else {
            EXPECT_EQ(contents(7), c.contents);
        }
        // Every row that makes a step also stores the position, even if only the text changed. An
        // untouched window leaves the geometry at 0, although it had a place on the screen.
        EXPECT_EQ(get_object(7)->geometry, c.step ? at_close : 0u);
    }
}

TEST_F(RichWindow, UndoTakesTheChangeBackAndReopeningShowsTheStyles) {
    j_.push_back(object(7, "A").with_action(42).with_contents("plain"));
    window_id w = open_object(7);
    ASSERT_TRUE(re::is_rich_editor(w));
    // Covers all five characters of "plain". Only the formatting changes, and that must be enough
    // for a write-back when the window closes.
    re::set_rich_selection(w, 0, 5);
    re::char_format bold;
    bold.mask = re::char_mask::bold;
    bold.effects = re::char_effect::bold;
    ASSERT_TRUE(re::set_selection_char_format(w, bold));
    EXPECT_FALSE(close(w));
    ASSERT_TRUE(contents(7).starts_with(rtf_signature));
    EXPECT_TRUE(re::read_rtf(contents(7)).document.paragraphs.at(0).runs.at(0).bold);

    w = open_object(7);
    // Selects a single character in the middle, so the bold read here comes from the reopened text
    // and not from a default at the caret.
    re::set_rich_selection(w, 1, 2);
    EXPECT_EQ(re::selection_char_format(w).effects & re::char_effect::bold, re::char_effect::bold);
    EXPECT_FALSE(close(w));
    // Still one step after two closings: the second window was only looked at, and moving the
    // selection does not count as a change.
    EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Change RichText"});

    edit_command(edit_code::undo);
    EXPECT_EQ(contents(7), "plain");
}

// A rich Object text an office suite wrote (metafile pictures, a table, a link and a page
// field, super- and subscript, a bookmark, a footnote): opened and closed untouched it keeps
// its bytes; with one word changed every one of those parts is still in the stored text.
TEST_F(RichWindow, AnObjectTextWrittenElsewhereKeepsEverythingWhenAWordChanges) {
    const std::string office = slurp(MDR_FIXTURES "/rtf/office_parts.rtf");
    j_.push_back(object(7, "A").with_action(42).with_contents(office));
    window_id w = open_object(7);
    ASSERT_TRUE(re::is_rich_editor(w));
    EXPECT_FALSE(close(w));
    EXPECT_EQ(contents(7), office);

    w = open_object(7);
    // Searches down from 0, with -1 standing for the end of the text. The word found has seven
    // letters, hence the at + 7 below.
    const int at = re::rich_find(w, "changes", re::find_flag::down, 0, -1);
    ASSERT_GE(at, 0);
    re::set_rich_selection(w, at, at + 7);
    ASSERT_TRUE(re::replace_rich_selection(w, "keeps"));
    EXPECT_FALSE(close(w));
    // No box may appear on the way: all parts of this text can be kept, so the question about
    // content that would be lost must not be asked.
    EXPECT_TRUE(gui::box_log().empty());
    EXPECT_TRUE(boxes.empty());
    const std::string stored = contents(7);
    ASSERT_NE(stored, office);
    // Looks for the raw RTF of each part, because reading the text back as plain text could not
    // show whether pictures, links or the bookmark are still there.
    for (std::string_view part :
         {std::string_view("\\wmetafile8"), std::string_view("\\emfblip"), std::string_view("\\pngblip"),
          std::string_view("{\\field{\\*\\fldinst HYPERLINK \"https://example.org/page\" }"), std::string_view("{\\field{\\*\\fldinst  PAGE }"),
          std::string_view("\\super"), std::string_view("\\sub"), std::string_view("{\\*\\bkmkstart mark}"),
          std::string_view("{\\*\\footnote "), std::string_view("\\cellx4819\\cellx9638"), std::string_view("{\\stylesheet")})
        EXPECT_NE(stored.find(part), std::string::npos) << part;
    // Read as plain text, the table's cells are separated by tabs and its rows by line ends, and a
    // field shows its result, such as the page number 1.
    std::string text = get_rich_object_text(7);
    EXPECT_NE(text.find("paragraph keeps one word"), std::string::npos) << text;
    EXPECT_NE(text.find("north\teast\nsouth\twest"), std::string::npos) << text;
    EXPECT_NE(text.find("the example page and page 1"), std::string::npos) << text;
}

// A text the editor keeps only in part (here a table inside a table, or a code page it reads
// as another): closing it changed asks first; Cancel keeps the window, No the stored text,
// Yes stores the change. A file window asks before it saves such a text, once.
TEST_F(RichWindow, AChangedTextTheEditorCannotKeepWholeIsStoredOnlyWhenTheUserSaysSo) {
    const std::string nested = R"({\rtf1\intbl a\cell\itap2 b\nestcell\nestrow\itap1\cell\row})";
    const std::string cyrillic = R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\par})";
    // The member stays is the result expected from close, and stored tells whether the Contents
    // may differ afterwards. Cancel and No both leave the Contents alone, but only Cancel keeps
    // the window.
    const struct {
        const char* name;
        const std::string& rtf;
        int answer;
        bool stays, stored;
    } cases[] = {
        {"Cancel", nested, gui::box_answer::cancel, true, false},
        {"No", nested, gui::box_answer::no, false, false},
        {"Yes", nested, gui::box_answer::yes, false, true},
        {"a code page read as another, Yes", cyrillic, gui::box_answer::yes, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        j_.clear();
        j_.push_back(object(7, "A").with_action(42).with_contents(c.rtf));
        window_id w = open_object(7);
        ASSERT_TRUE(re::is_rich_editor(w));
        // Untouched, nothing is lost and nothing asked.
        EXPECT_FALSE(close(w));
        EXPECT_EQ(contents(7), c.rtf);
        w = open_object(7);
        type_at_end(w, "x");
        // The log is cleared just before the question, so that the count of one covers this
        // closing alone.
        gui::clear_box_log();
        gui::script_answer(gui::answer_button(c.answer));
        EXPECT_EQ(close(w), c.stays);
        ASSERT_EQ(gui::box_log().size(), 1u);
        EXPECT_EQ(gui::box_log()[0].title, "Richtext");
        EXPECT_TRUE(gui::box_log()[0].text.starts_with("The text holds content this editor cannot keep:")) << gui::box_log()[0].text;
        EXPECT_EQ(contents(7) != c.rtf, c.stored);
        // After Cancel the window is still open on Object 7. It has to be destroyed here, or the
        // next row would meet it instead of getting a new one.
        if (c.stays) gui::destroy_window(w);
    }

    const std::string path = file("Nested.rtf", nested);
    const window_id w = open_rich_text_window(0, path, rich_open::normal, 0);
    ASSERT_TRUE(re::is_rich_editor(w));
    type_at_end(w, "x");
    gui::clear_box_log();
    // With No the save reports failure and the file keeps its bytes. The window stays changed, so
    // the next save asks again.
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    EXPECT_FALSE(save_rich_file(w, path));
    EXPECT_EQ(slurp(path), nested);
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    EXPECT_TRUE(save_rich_file(w, path));
    EXPECT_NE(slurp(path), nested);
    // The third save writes without asking, because the Yes before it holds for this window. The
    // log therefore ends at two boxes, one for No and one for Yes.
    type_at_end(w, "y");
    EXPECT_TRUE(save_rich_file(w, path));
    EXPECT_EQ(gui::box_log().size(), 2u);
    gui::destroy_window(w);
}

TEST_F(RichWindow, ATextReadOnlyInPartSaysSoOnceAfterItOpens) {
    // 300 nested groups are well past the limit of 256 named in the message, so the text inside
    // them cannot all be read.
    const std::string deep = R"({\rtf1 )" + std::string(300, '{') + "deep text" + std::string(300, '}') + "}";
    const std::string nested = R"({\rtf1\intbl a\cell\itap2 b\nestcell\nestrow\itap1\cell\row})";
    // The nested table is the counter-example: it is lost only when the text is saved, not when it
    // is read, so opening it must say nothing.
    for (const auto& [name, rtf, told] : {std::tuple{"Deep.rtf", deep, true}, std::tuple{"Nested.rtf", nested, false}}) {
        SCOPED_TRACE(name);
        gui::clear_box_log();
        const window_id w = open_rich_text_window(0, file(name, rtf), rich_open::normal, 0);
        ASSERT_TRUE(re::is_rich_editor(w));
        EXPECT_TRUE(gui::box_log().empty()) << "never inside the opening";
        // The message is posted during the opening and shown from the event queue. The second
        // round would bring up a repeated message, which the count of one rules out.
        gui::process_pending_events();
        gui::process_pending_events();
        ASSERT_EQ(gui::box_log().size(), told ? 1u : 0u);
        if (told) {
            EXPECT_EQ(gui::box_log()[0].title, "Richtext");
            EXPECT_TRUE(gui::box_log()[0].text.starts_with("Only part of the text could be read:")) << gui::box_log()[0].text;
            EXPECT_NE(gui::box_log()[0].text.find("nested deeper than 256"), std::string::npos) << gui::box_log()[0].text;
        }
        gui::destroy_window(w);
    }
}

TEST_F(RichWindow, ALockedDocumentOrLevelStoresNothing) {
    for (const bool level : {false, true}) {
        SCOPED_TRACE(level ? "locked level" : "locked document");
        j_.clear();
        j_.push_back(object(7, "A", 2).with_action(42).with_contents("old"));
        const window_id w = open_object(7);
        ASSERT_TRUE(re::is_rich_editor(w));
        // The window is opened and moved while nothing is locked, so there is a change to store.
        // The lock comes afterwards and must still stop the write-back, without keeping the window
        // open.
        gui::move_window(w, {240, 200, 600, 420});
        if (level) lock_level(2);
        else set_menu_check(menu_tag::lock, 1);
        EXPECT_FALSE(close(w));
        EXPECT_EQ(contents(7), "old");
        EXPECT_EQ(get_object(7)->geometry, 0u);
        EXPECT_TRUE(testing_support::undo_step_names().empty());
        set_menu_check(menu_tag::lock, 0);
        set_para(para::locked_levels, 0);
        load_level_masks();
    }
}

TEST_F(RichWindow, AChangedFileWindowClosesOnlyWhenItsTextIsSavedOrGivenUp) {
    const std::string before = plain_text_to_rtf("before");
    // The number in save_as decides which second answer is scripted. The window stays whenever the
    // text was neither saved nor given up, so a cancelled Save As counts like Cancel.
    const struct {
        const char* name;
        int answer;
        int save_as;  // 0 no dialog, 1 a name, 2 cancelled, 3 a folder that is not there
        bool stays;
        bool written;
    } cases[] = {
        {"Yes and a name", gui::box_answer::yes, 1, false, true},
        {"No", gui::box_answer::no, 0, false, false},
        {"Cancel", gui::box_answer::cancel, 0, true, false},
        {"Yes, Save As cancelled", gui::box_answer::yes, 2, true, false},
        {"Yes, the write fails", gui::box_answer::yes, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file("Letter.rtf", before);
        const std::string target = folder.file("Saved.RTF");
        // Removes what an earlier row saved, since the test for existence below would otherwise
        // succeed without a write.
        std::filesystem::remove(target);
        const window_id w = open_rich_text_window(0, path, rich_open::normal, 0);
        ASSERT_TRUE(re::is_rich_editor(w));
        EXPECT_TRUE(is_rich_file_window(w));
        EXPECT_EQ(gui::window_title(w), path);
        type_at_end(w, " after");
        gui::clear_box_log();
        // Answers are used in the order they are queued: first the one for the question, then the
        // one for the Save As dialog that Yes leads to.
        gui::script_answer(gui::answer_button(c.answer));
        if (c.save_as == 1) gui::script_answer(gui::answer_path(target));
        if (c.save_as == 2) gui::script_answer(gui::answer_cancel());
        if (c.save_as == 3) gui::script_answer(gui::answer_path(folder.file("nowhere/x.rtf")));
        EXPECT_EQ(close(w), c.stays);
        ASSERT_FALSE(gui::box_log().empty());
        EXPECT_EQ(gui::box_log()[0].title, "Save File");
        EXPECT_EQ(gui::box_log()[0].text, "File " + path + " has been changed, save it?");
        EXPECT_EQ(std::filesystem::exists(target), c.written);
        if (c.written) { EXPECT_EQ(re::rtf_plain_text(re::read_rtf(slurp(target)).document), "before after"); }
        // The original file stays as it was in every row, including the one that saves, because
        // that text goes to the new name.
        EXPECT_EQ(slurp(path), before);
        if (c.stays) {
            // A window that was kept must still hold the typed text, so that the user can try to
            // save again.
            EXPECT_EQ(re::rich_plain_text(w), "before after");
            gui::destroy_window(w);
        }
    }
}

// The read-only rule holds for rich text files too: neither Save nor Save As replaces one.
TEST_F(RichWindow, AReadOnlyFileIsNeverReplaced) {
    const std::string before = plain_text_to_rtf("before");
    const std::string path = file("Fixed.rtf", before);
    // The file is made read-only before it is opened. The window can still be typed in; only
    // replacing the file is refused.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const window_id w = open_rich_text_window(0, path, rich_open::normal, 0);
    ASSERT_TRUE(re::is_rich_editor(w));
    type_at_end(w, " after");
    EXPECT_EQ(pass_menu_to_rich_window(w, menu_tag::save), 0);
    // Save As is given the same path, so it would replace the very file that Save has just refused
    // to write.
    gui::script_answer(gui::answer_path(path));
    EXPECT_EQ(pass_menu_to_rich_window(w, menu_tag::save_as), 0);
    EXPECT_EQ(boxes_titled("Saving File").size(), 2u);
    EXPECT_EQ(slurp(path), before);
    // A refused save must not clear the modified state, or closing the window would drop the text
    // without a question.
    EXPECT_TRUE(re::rich_modified(w));
    gui::destroy_window(w);
}

TEST_F(RichWindow, MenuStatesColourAndCaretFollowTheWindow) {
    j_.push_back(object(7, "A").with_action(42).with_contents("hello world"));
    const window_id w = open_object(7);
    ASSERT_TRUE(re::is_rich_editor(w));
    // The caret status is taken before a click or key moves the caret: at the start first.
    EXPECT_EQ(key(w, event_kind::keydown, 'A'), std::nullopt);
    // Lines are counted from 1 and positions from 0.
    EXPECT_EQ(text_[text_.first()].text, "Line=1  Pos=0");
    re::set_rich_selection(w, 6, 11);
    // After this message the menus must fit the window: Undo gets the rich-text caption, Copy is
    // enabled because "world" is selected, and Save is disabled for an Object window.
    event e;
    e.kind = event_kind::user;
    e.message = 4;
    EXPECT_EQ(gui::send_event(w, e), 0);
    EXPECT_EQ(gui::menu_item_caption(frame, menu_tag::undo), "Undo Richtext\tCtr+Z");
    EXPECT_FALSE(is_menu_enabled(menu_tag::save));
    EXPECT_TRUE(is_menu_enabled(menu_tag::copy));
    EXPECT_TRUE(is_menu_enabled(menu_tag::align_centre));

    // Here wparam is the palette index for the selected text. The selection collapses to its end
    // at 11, so the word must be selected again before its colour can be read.
    e.message = 11;
    e.wparam = 4;
    EXPECT_EQ(gui::send_event(w, e), 0);
    EXPECT_EQ(re::rich_selection(w), (re::rich_span{11, 11}));
    re::set_rich_selection(w, 6, 11);
    EXPECT_EQ(re::selection_char_format(w).colour, get_palette_color(4));

    show_rich_caret_position(w);
    // With 6 to 11 selected, the status gives the start of the selection and not its end.
    EXPECT_EQ(text_[text_.first()].text, "Line=1  Pos=6");
}

TEST_F(RichWindow, ARichObjectReopensInARichWindowAfterASave) {
    j_.push_back(object(7, "A").with_action(42).with_contents("x"));
    j_.push_back(object(8, "B").with_action(0).with_contents("y"));
    hooks::document.reopen_text_window(7);
    hooks::document.reopen_text_window(8);
    ASSERT_EQ(wind_inst_.size(), 2u);
    // The two Objects differ in their action: 42 reopens in a rich-text window, while 0 reopens in
    // an ordinary Object text window.
    EXPECT_EQ(wind_inst_[wind_inst_.first()].kind, text_kind::rich);
    EXPECT_EQ(wind_inst_[wind_inst_.last()].kind, text_kind::object);
}

TEST_F(RichWindow, CopyingAnObjectPutsItsRichTextOnTheClipboardWithoutAWindow) {
    j_.push_back(object(7, "A").with_action(42).with_contents("one\ntwo"));
    copy_object_rich_text(7);
    // The text is taken from the stored Contents, so no window may be opened for it, not even for
    // a moment that leaves a row behind.
    EXPECT_TRUE(wind_inst_.empty());
    EXPECT_EQ(gui::clipboard_text_bytes().value_or(""), "one\ntwo");
}

}  // namespace
}  // namespace mdr
