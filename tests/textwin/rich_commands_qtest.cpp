// The rich-text window's commands: the locked-document list (what it refuses and what still
// runs), the styles from the menu, the popup and the keys Ctrl+B and Ctrl+I, bullets, the Font
// dialog, alignments, case changes and Sort, Delete with marked Objects, Send to (Desktop
// names and bytes, the stored text for Server), Promote and the insertion into the focused
// window. Cases on a real rich editor skip while the editor is not built.
#include <gtest/gtest.h>

#include "support/rich_commands_fixture.h"

namespace mdr {
namespace {

using namespace rich_commands_test;

// ---------------------------------------------------------------- Locked document

TEST_F(RichCommands, LockedDocumentRefusesEachChangingCommandOnceAndNothingElse) {
    const int refused[] = {
        menu_tag::cut,          menu_tag::paste,          menu_tag::delete_marked,   menu_tag::undo,
        menu_tag::redo,         menu_tag::recolour_text,  menu_tag::rich_font,       menu_tag::rich_paragraph,
        menu_tag::rich_insert_text, menu_tag::rich_promote, menu_tag::rich_upper_case, menu_tag::rich_lower_case,
        menu_tag::rich_title_case, menu_tag::rich_sort_lines, menu_tag::style_plain,  menu_tag::style_bold,
        menu_tag::style_italic, menu_tag::style_underline, menu_tag::style_strike,
        // the popup's Cut, Paste and Delete reach the window as the main commands
        menu_tag::rich_cut,     menu_tag::rich_paste,     menu_tag::rich_delete,
    };
    // The refusal comes before a command needs a real rich editor, so this test runs on a plain
    // window and has no reason to skip.
    const window_id w = plain_window();
    set_menu_check(menu_tag::lock, 1);
    for (int tag : refused) {
        // Cleared for each command, so that the comparison below demands exactly one message from
        // it: neither silence nor a second box.
        errors.clear();
        EXPECT_EQ(menu(w, tag), 0) << tag;
        EXPECT_EQ(errors, std::vector<std::string>{"Changing Richtext: File is Locked"}) << tag;
    }
    // Re-color Text works by sending the window a user event, so an empty list shows that it
    // stopped before that step.
    EXPECT_TRUE(user_events.empty()) << "Re-color Text refused before colouring";
    EXPECT_TRUE(frame_tags.empty());

    errors.clear();
    for (int tag : {menu_tag::copy, menu_tag::rich_copy, menu_tag::toggle_bullet, menu_tag::open_from_web,
                    menu_tag::distribute_vertically, menu_tag::align_right, menu_tag::align_centre,
                    menu_tag::rich_analyze, menu_tag::rich_print})
        EXPECT_EQ(menu(w, tag), 0) << tag;
    EXPECT_TRUE(errors.empty());
}

TEST_F(RichCommands, LockedDocumentStillStylesWithTheKeysButKeepsTheText) {
    const window_id w = editor(5, "one two");
    if (w == no_window) GTEST_SKIP() << needs_editor;
    set_menu_check(menu_tag::lock, 1);
    re::set_rich_selection(w, 0, 3);
    // In a rich window this tag is Ctrl+B. It makes "one" bold although the document is locked,
    // while the text commands after it are refused.
    EXPECT_EQ(menu(w, menu_tag::open_from_web), 0);
    EXPECT_EQ(menu(w, menu_tag::cut), 0);
    EXPECT_EQ(menu(w, menu_tag::rich_upper_case), 0);
    EXPECT_FALSE(insert_text_in_rich_window("X"));
    EXPECT_EQ(re::rich_plain_text(w), "one two");
    EXPECT_EQ(styles(w), re::char_effect::bold);
    // One message each for Cut, Upper Case and the insertion; the bold key adds none.
    EXPECT_EQ(errors.size(), 3u);
}

// ---------------------------------------------------------------- Styles, bullets, font, alignment

TEST_F(RichCommands, StylesComeFromTheMenuThePopupAndTheKeysAndPlainClearsAllFour) {
    const window_id w = editor(5, "one two");
    if (w == no_window) GTEST_SKIP() << needs_editor;
    re::set_rich_selection(w, 0, 3);
    // The bits are 1 bold, 2 italic, 4 underline and 8 strike. Each command adds its own to those
    // already set, giving 1, 3, 7 and F; Plain clears all four, and italic and bold then build up
    // to 3 again.
    const struct {
        int tag;
        std::uint32_t effects;  // of the selection afterwards
    } steps[] = {
        {menu_tag::open_from_web, 0x1},          // Ctrl+B
        {menu_tag::distribute_vertically, 0x3},  // Ctrl+I
        {menu_tag::style_underline, 0x7},
        {menu_tag::style_strike, 0xF},
        {menu_tag::style_plain, 0x0},
        {menu_tag::style_italic, 0x2},
        {menu_tag::style_bold, 0x3},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(menu(w, s.tag), 0) << s.tag;
        EXPECT_EQ(styles(w), s.effects) << s.tag;
    }
    // Positions 4 to 7 are "two", which was outside the selection throughout.
    re::set_rich_selection(w, 4, 7);
    EXPECT_EQ(styles(w), 0u) << "the rest of the text kept its styles";
    EXPECT_EQ(re::rich_plain_text(w), "one two");
}

TEST_F(RichCommands, PopupChoiceReachesTheWindowAsItsCommand) {
    const window_id w = plain_window();
    // The answer has to be queued before the popup is shown, since no user is there to choose.
    gui::script_popup_choice(menu_tag::rich_to_server);
    show_rich_popup_menu(w, 20, 20);
    // Pending events are run first, so the choice is seen even if it reaches the window through
    // the queue.
    gui::process_pending_events();
    EXPECT_EQ(window_tags, std::vector<int>{menu_tag::rich_to_server});
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(RichCommands, ToggleBulletSetsAndRemovesTheBulletResettingTheIndents) {
    const window_id w = editor(5, "first\nsecond");
    if (w == no_window) GTEST_SKIP() << needs_editor;
    // An end of -1 selects the whole text, here both paragraphs.
    re::set_rich_selection(w, 0, -1);
    re::para_format indented;
    // The mask names the fields that the call sets. The values are in twips, 1440 to the inch, and
    // differ from everything expected below, so a toggle that kept the old indents would show.
    indented.mask = re::para_mask::start_indent | re::para_mask::right_indent | re::para_mask::offset;
    indented.start_indent = 1440;
    indented.right_indent = 720;
    indented.offset = -360;
    re::set_selection_para_format(w, indented);

    // Switching the bullet on sets both indents to 0 and the offset to 360; switching it off sets
    // all of them to 0. The 1440, 720 and -360 set above do not come back.
    const struct {
        int numbering, start, right, offset;
    } after[] = {{1, 0, 0, 360}, {0, 0, 0, 0}, {1, 0, 0, 360}};
    for (const auto& a : after) {
        EXPECT_EQ(menu(w, menu_tag::toggle_bullet), 0);
        // "first" and its break take positions 0 to 5, so 0 lies in the first paragraph and 7 in
        // the second.
        for (int at : {0, 7}) {
            re::set_rich_selection(w, at, at);
            const re::para_format f = re::selection_para_format(w);
            EXPECT_EQ((std::vector<int>{f.numbering, f.start_indent, f.right_indent, f.offset}),
                      (std::vector<int>{a.numbering, a.start, a.right, a.offset}))
                << "paragraph at " << at;
        }
        // Looking at each paragraph moved the selection. Without selecting all again, the next
        // toggle would act on the second paragraph alone.
        re::set_rich_selection(w, 0, -1);
    }
}

TEST_F(RichCommands, FontDialogStartsWithoutUnderlineAndStrikeAndTheColourSurvives) {
    const window_id w = editor(5, "styled");
    if (w == no_window) GTEST_SKIP() << needs_editor;
    re::set_rich_selection(w, 0, -1);
    re::char_format start;
    start.mask = re::char_mask::bold | re::char_mask::underline | re::char_mask::strike | re::char_mask::colour |
                 re::char_mask::size | re::char_mask::face;
    start.effects = re::char_effect::bold | re::char_effect::underline | re::char_effect::strike;
    start.colour = gui::rgb(200, 0, 0);
    start.height = 250;  // 12.5 points
    start.face = "Serif";
    re::set_selection_char_format(w, start);

    // The heights are twentieths of a point: 250 / 20 is 12.5, shown as 13. Bold is passed on to
    // the dialog, while underline and strike are reported as off although the text has both.
    const gui::font_spec shown = rich_selection_font(w);
    EXPECT_EQ(shown.family, "Serif");
    EXPECT_EQ(shown.points, 13) << "half a point rounds up";
    EXPECT_TRUE(shown.bold);
    EXPECT_FALSE(shown.underline);
    EXPECT_FALSE(shown.strike_out);

    gui::script_answer(gui::answer_cancel());
    EXPECT_EQ(menu(w, menu_tag::rich_font), 1) << "cancelled: not carried out";
    // 0xD is bold 1, underline 4 and strike 8: cancelling leaves even the two styles that the
    // dialog did not show.
    EXPECT_EQ(styles(w), 0xDu);

    gui::font_spec chosen;
    chosen.family = "Sans";
    chosen.points = 14;
    chosen.italic = true;
    gui::script_answer(gui::answer_font(chosen));
    EXPECT_EQ(menu(w, menu_tag::rich_font), 0);
    const re::char_format f = re::selection_char_format(w);
    // The chosen font replaces the styles instead of adding to them: bold, underline and strike
    // were not chosen and go, and italic alone remains.
    EXPECT_EQ(f.effects & 0xF, re::char_effect::italic);
    // 14 points at 20 units each.
    EXPECT_EQ(f.height, 280);
    EXPECT_EQ(f.face, "Sans");
    EXPECT_EQ(f.colour, gui::rgb(200, 0, 0));
}

TEST_F(RichCommands, AlignmentCommandsSetTheParagraphs) {
    const window_id w = editor(5, "a\nb");
    if (w == no_window) GTEST_SKIP() << needs_editor;
    const struct {
        int tag, alignment;
    } cases[] = {{menu_tag::align_centre, re::para_align::center},
                 {menu_tag::align_right, re::para_align::right},
                 {menu_tag::align_left, re::para_align::left}};
    for (const auto& c : cases) {
        re::set_rich_selection(w, 0, -1);
        EXPECT_EQ(menu(w, c.tag), 0);
        // Position 2 is "b", after "a" and the break, so this shows that the command reached the
        // second paragraph and not only the first.
        re::set_rich_selection(w, 2, 2);
        EXPECT_EQ(re::selection_para_format(w).alignment, c.alignment) << c.tag;
    }
}

TEST_F(RichCommands, RecolorSendsTheLastPickedPaletteIndexToTheWindow) {
    const window_id w = plain_window();
    color0_.clear();
    // The index and the colour differ, so the check below can tell that the event carries the
    // palette index 9 and not the colour value.
    color0_.push_back({9, gui::rgb(1, 2, 3)});
    EXPECT_EQ(menu(w, menu_tag::recolour_text), 0);
    EXPECT_EQ(user_events, (std::vector<std::pair<int, std::int64_t>>{{11, 9}}));
    color0_.clear();
}

// ---------------------------------------------------------------- Case and Sort

TEST_F(RichCommands, SortOrdersTheLinesJoinedByCrLfWithNoneAfterTheLast) {
    // "b\r\na\r\n" splits into "b", "a" and an empty line, and the empty one sorts first, so the
    // result begins with a break. Breaks come out as CR LF whether they went in as LF or CR LF.
    const struct {
        const char* text;
        const char* sorted;
    } cases[] = {
        {"b\na\nc", "a\r\nb\r\nc"},
        {"b\r\na\r\n", "\r\na\r\nb"},  // a selection ending after a break has an empty last line
        {"B\na\nb", "a\r\nB\r\nb"},    // case-insensitive, equal keys in their order
        {"only", "only"},
    };
    // The function is checked on its own first, so these cases run even where the editor is not
    // built and the rest skips.
    for (const auto& c : cases) EXPECT_EQ(sort_rich_lines(c.text), c.sorted) << c.text;

    const window_id w = editor(5, "b\na\nc");
    if (w == no_window) GTEST_SKIP() << needs_editor;
    re::set_rich_selection(w, 0, -1);
    EXPECT_EQ(menu(w, menu_tag::rich_sort_lines), 0);
    EXPECT_EQ(re::rich_plain_text(w), "a\nb\nc") << "CR LF makes one paragraph break each";
    // Three letters and two breaks, each break counting as one position, make 5: the sorted lines
    // are selected again.
    EXPECT_EQ(re::rich_selection(w), (re::rich_span{0, 5}));
    EXPECT_EQ(modified, 1);
}

TEST_F(RichCommands, CaseChangesActOnCharactersKeepTheBreaksAndReselect) {
    // The literal is split after \x9F because the "e" that follows is a hexadecimal digit and
    // would be read as part of the escape.
    const window_id w = editor(0, "x\xC3\xA9t\xC3\xA9 one\nTwo stra\xC3\x9F" "e\nend", "/tmp/f.rtf");
    if (w == no_window) GTEST_SKIP() << needs_editor;
    // Positions count characters, not UTF-8 bytes. The first line with its break fills 0 to 8 and
    // the second 9 to 19, so the range takes in the second break and stops before "end".
    re::set_rich_selection(w, 1, 20);  // from after the x to before "end"
    EXPECT_EQ(menu(w, menu_tag::rich_upper_case), 0);
    EXPECT_EQ(re::rich_plain_text(w), "x\xC3\x89T\xC3\x89 ONE\nTWO STRASSE\nend");
    EXPECT_EQ(re::rich_selection(w), (re::rich_span{1, 21})) << "the range again, one longer for SS";
    // Lower case does not bring the sharp s back: "SS" becomes "ss", so the length and the range
    // stay as they were.
    EXPECT_EQ(menu(w, menu_tag::rich_lower_case), 0);
    EXPECT_EQ(re::rich_plain_text(w), "x\xC3\xA9t\xC3\xA9 one\ntwo strasse\nend");
    EXPECT_EQ(re::rich_selection(w), (re::rich_span{1, 21}));
    EXPECT_EQ(modified, 0) << "a file window marks no document";
}

// ---------------------------------------------------------------- Delete

TEST_F(RichCommands, DeleteWithMarkedObjectsAndNoSelectionClosesAllElseDeletesText) {
    const window_id w = editor(5, "abc");
    if (w == no_window) GTEST_SKIP() << needs_editor;
    // Marks the very Object whose text is open, the situation in which Delete could mean either
    // the Object or its text.
    marked_obj_.push_back({5});
    re::set_rich_selection(w, 1, 1);
    // The main menu's Delete and the popup's must make the same choice: with only a caret in the
    // text and an Object marked, the window passes Close All to the frame and leaves its text
    // alone.
    for (int tag : {menu_tag::delete_marked, menu_tag::rich_delete}) {
        frame_tags.clear();
        EXPECT_EQ(menu(w, tag), 0);
        gui::process_pending_events();
        EXPECT_EQ(frame_tags, std::vector<int>{menu_tag::close_all}) << tag;
        EXPECT_EQ(re::rich_plain_text(w), "abc");
    }
    frame_tags.clear();
    // The Object is still marked, but a selection in the text takes precedence: "a" is deleted.
    re::set_rich_selection(w, 0, 1);
    EXPECT_EQ(menu(w, menu_tag::rich_delete), 0);
    EXPECT_EQ(re::rich_plain_text(w), "bc");
    marked_obj_.clear();
    // With neither a selection nor a marked Object, nothing may be sent to the frame.
    re::set_rich_selection(w, 0, 0);
    EXPECT_EQ(menu(w, menu_tag::delete_marked), 0);
    gui::process_pending_events();
    EXPECT_TRUE(frame_tags.empty());
}

// ---------------------------------------------------------------- Send to

TEST_F(RichCommands, DesktopFileIsTheTitlesBareNameWithOneRtf) {
    // Lower-case .rtf endings are removed, the part after the last slash is kept, and one .rtf is
    // added. "Plan.RTF" keeps its ending because the match heeds case. No result contains a slash,
    // so a title cannot lead out of the folder; even ".." turns into the plain name "...rtf".
    const struct {
        const char* title;
        const char* file;
    } cases[] = {
        {"notes.rtf.rtf", "notes.rtf"}, {"notes", "notes.rtf"},        {"/home/u/Plan.RTF", "Plan.RTF.rtf"},
        {"a/b/../x", "x.rtf"},          {"../../etc/passwd", "passwd.rtf"}, {"..", "...rtf"},
        {"dir/", ".rtf"},
    };
    for (const auto& c : cases) EXPECT_EQ(rich_desktop_file_name(c.title), c.file) << c.title;
}

TEST_F(RichCommands, SendToDesktopWritesTheWholeTextAsRtfAndReportsAFailedWrite) {
    const std::string home = folder.file("home");
    fs::create_directories(home + "/Desktop");
    // Moves the home folder into the test's own, so that nothing is written to the real Desktop.
    setenv("HOME", home.c_str(), 1);
    const window_id w = editor(5, "Desk text", "notes.rtf.rtf");
    if (w == no_window) GTEST_SKIP() << needs_editor;
    // Only "Desk" is selected, so finding "Desk text" in the file shows that the whole text is
    // written and the selection ignored.
    re::set_rich_selection(w, 0, 4);
    EXPECT_EQ(menu(w, menu_tag::rich_to_desktop), 0);
    const std::string written = read(home + "/Desktop/notes.rtf");
    EXPECT_TRUE(written.starts_with("{\\rtf1\\")) << written;
    EXPECT_NE(written.find("Desk text"), std::string::npos);

    gui::set_window_title(w, "../sub/other");
    fs::create_directories(home + "/Desktop/other.rtf");  // a folder: the write fails
    // Still 0 when the write fails: the command counts as handled, and the failure shows only in
    // the error box.
    EXPECT_EQ(menu(w, menu_tag::rich_to_desktop), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Error: Saving " + home + "/Desktop/other.rtf")) << errors[0];
    // The title asked for ../sub; had its folders been followed, this one would exist.
    EXPECT_FALSE(fs::exists(home + "/sub"));
}

TEST_F(RichCommands, ServerSendsTheSelectionElseTheStoredTextAndSearchAndPrintLeaveTheText) {
    const window_id w = editor(5, "Edited, not written back");
    if (w == no_window) GTEST_SKIP() << needs_editor;
    // With nothing selected, Server takes the Object's stored text, not the edited text in the
    // window; the two differ here so that the check can tell them apart.
    re::set_rich_selection(w, 0, 0);
    EXPECT_EQ(menu(w, menu_tag::send_to_server), 0);
    EXPECT_EQ(menu(w, menu_tag::rich_search_engine), 0);
    re::set_rich_selection(w, 0, 6);
    EXPECT_EQ(menu(w, menu_tag::rich_to_server), 0);
    EXPECT_EQ(menu(w, menu_tag::print), 0);
    // Four commands but two actions: one for each Send to Server, in order. The search engine and
    // Print add none.
    EXPECT_EQ(actions, (std::vector<std::pair<int, std::string>>{{50, "Stored text"}, {50, "Edited"}}));
    EXPECT_EQ(re::rich_plain_text(w), "Edited, not written back");
    EXPECT_TRUE(errors.empty());
}

// ---------------------------------------------------------------- Promote

TEST_F(RichCommands, PromoteTurnsMarkedLinesOfAnObjectWindowIntoChildObjects) {
    const window_id w = editor(5, "Alpha\nBeta\nGamma");
    if (w == no_window) GTEST_SKIP() << needs_editor;
    // A caret inside a line is not a marked line, so Promote only reports.
    re::set_rich_selection(w, 2, 2);
    EXPECT_EQ(menu(w, menu_tag::rich_promote), 0);
    EXPECT_EQ(errors, std::vector<std::string>{"Promoting: Mark one or more lines of text to Promote"});

    re::set_rich_selection(w, 0, 10);  // Alpha and Beta
    // Created after the refusal above and set to 0, so that it counts the redraws of the
    // successful Promote alone.
    testing_support::view_redraw_probe redraws;
    redraws = 0;
    EXPECT_EQ(menu(w, menu_tag::rich_promote), 0);
    // The range ends before the break that follows "Beta". That break stays, which is why the
    // remaining text begins with an empty line.
    EXPECT_EQ(re::rich_plain_text(w), "\nGamma");
    EXPECT_EQ(made, (std::vector<std::pair<std::uint16_t, std::string>>{{5, "Beta"}, {5, "Alpha"}}));
    // The window already held the shortened text when asked to close, so the promoted lines cannot
    // return with what is stored then.
    EXPECT_EQ(closed, std::vector<std::string>{"\nGamma"});
    EXPECT_TRUE(frame_tags.empty());
    EXPECT_EQ(redraws, 1) << "no Refresh";
    EXPECT_EQ(modified, 1);
}

TEST_F(RichCommands, PromoteLeavesFileWindowsAndLockedLevelsAsTheyAre) {
    const window_id file = editor(0, "Alpha\nBeta", "/tmp/x.rtf");
    if (file == no_window) GTEST_SKIP() << needs_editor;
    re::set_rich_selection(file, 0, 5);
    // A file window has no Object to be the parent, so the command answers 1, while the locked
    // Object window below answers 0 after refusing.
    EXPECT_EQ(menu(file, menu_tag::rich_promote), 1) << "not carried out";

    set_para(para::locked_levels, 1 << 1);  // the Object's level
    // The masks are loaded again after the parameter changes, so that the lock is in force before
    // the window is opened and Promote called.
    load_level_masks();
    const window_id locked = editor(5, "Alpha\nBeta");
    re::set_rich_selection(locked, 0, 5);
    EXPECT_EQ(menu(locked, menu_tag::rich_promote), 0);
    EXPECT_EQ(re::rich_plain_text(locked), "Alpha\nBeta");
    EXPECT_EQ(re::rich_plain_text(file), "Alpha\nBeta");
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(frame_tags.empty());
    set_para(para::locked_levels, 0);
}

// ---------------------------------------------------------------- Insertion

TEST_F(RichCommands, InsertionNeedsAFocusedRichWindow) {
    // No window has been opened yet, so this is the case of nothing focused at all.
    EXPECT_FALSE(insert_text_in_rich_window("x"));
    const window_id hyper = plain_window();
    focused_wind_.clear();
    focused_wind_.push_back({hyper, 1});  // a hypertext window
    EXPECT_FALSE(insert_text_in_rich_window("x"));
    // Both calls report, each once: a focused window of the wrong kind gets the same message as
    // none.
    EXPECT_EQ(errors, (std::vector<std::string>{"Insert: No Textwindow selected", "Insert: No Textwindow selected"}));
}

TEST_F(RichCommands, InsertionRefusesOnceBeforeAnyChangeAndMarksObjectWindowsChanged) {
    const window_id read_only = editor(5, "keep", "A", true);
    if (read_only == no_window) GTEST_SKIP() << needs_editor;
    EXPECT_FALSE(insert_text_in_rich_window("x"));
    EXPECT_EQ(re::rich_plain_text(read_only), "keep");
    // Counts add up from here on, as errors is not cleared: one for the read-only window, a second
    // for the lock, and still two at the end once the insertions succeed.
    EXPECT_EQ(errors.size(), 1u);

    const window_id w = editor(5, "ab");
    set_menu_check(menu_tag::lock, 1);
    re::set_rich_selection(w, 1, 1);
    EXPECT_FALSE(insert_text_in_rich_window("x"));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors.back(), "Changing Richtext: File is Locked");
    set_menu_check(menu_tag::lock, 0);

    // The caret still stands between "a" and "b" after the refusal, so the text goes in there.
    EXPECT_TRUE(insert_text_in_rich_window("XY"));
    EXPECT_EQ(re::rich_plain_text(w), "aXYb");
    EXPECT_EQ(modified, 1);

    const window_id file = editor(0, "ab", "/tmp/y.rtf");
    // With "a" selected, the insertion replaces it instead of adding to it.
    re::set_rich_selection(file, 0, 1);
    EXPECT_TRUE(insert_text_in_rich_window("Z"));
    EXPECT_EQ(re::rich_plain_text(file), "Zb");
    EXPECT_EQ(modified, 1) << "a file window marks no document";
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace mdr
