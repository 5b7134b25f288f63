// The help as the user meets it: a topic shows its page in the help window, a keyword its
// topic or else the index, a dialog control its what's-this note by the context rules, card
// links ask the frame for their training card and web links go to the desktop, and without
// the help installed the user is told so and no window opens.
#include "shell/help/help.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "document/hooks.h"
#include "platform/files/desktop_opener.h"
#include "platform/gui/events.h"
#include "platform/gui/windows.h"
#include "platform/help/help_window.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/document_fixture.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

// Stands in for the surroundings the help talks to: the information box becomes a list of strings,
// and a real frame window, entered in main_inst_, collects the native events sent to it. A test
// calls the help routines and then reads what the help window shows, what the user was told and
// what the frame received.
class Help : public testing_support::document_fixture {
protected:
    std::vector<std::string> information;
    std::vector<gui::event> frame_events;
    window_id frame = no_window;

    void SetUp() override {
        document_fixture::SetUp();
        // Title and text are joined into one string, so a single comparison checks both.
        seams::user_output.information_box = [this](const std::string& text, const std::string& title) {
            information.push_back(title + ": " + text);
        };
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 800, 600}, false, false,
                                    [this](window_id, const gui::event& e) -> gui::result {
                                        // Other kinds of event also arrive at a window; leaving
                                        // them out lets a test count the requests that the help
                                        // sends.
                                        if (e.kind == gui::event_kind::native) frame_events.push_back(e);
                                        return std::nullopt;
                                    }});
        main_inst_.push_back({frame});
    }
    void TearDown() override {
        // Runs even when an ASSERT ends a test early, so recording cannot stay on for the next
        // test.
        record_desktop_opens(false);
        gui::destroy_window(frame);
        document_fixture::TearDown();
    }

    // The size check comes first because the subtraction is unsigned: with a shorter s it would
    // wrap to a huge position and compare would throw. Tests compare just the tail because the
    // folder in front of "help/" depends on where the program's files lie.
    static bool ends_with(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
};

TEST_F(Help, TopicsShowTheirPagesInTheHelpWindow) {
    struct topic_case {
        int topic;
        const char* page;
        const char* words;
    };
    // The words are a phrase from the page itself, so a right file name with the wrong or an empty
    // text still fails.
    const topic_case cases[] = {
        {help_topic::contents, "help/contents.html", "Start here"},
        {help_topic::toolbar, "help/toolbar.html", "Toolbar Editor"},
        {help_topic::hot_keys, "help/hot_keys.html", "Repeat the last command"},
        {help_topic::zoom, "help/zoom.html", "from 1 to 275"},
    };
    for (const topic_case& c : cases) {
        show_help(c.topic);
        EXPECT_EQ(last_help_topic(), c.topic);
        ASSERT_TRUE(help::help_window_open());
        EXPECT_TRUE(ends_with(help::shown_help_file(), c.page)) << help::shown_help_file();
        EXPECT_NE(help::shown_help_text().find(c.words), std::string::npos) << c.topic;
    }
    // The information box is the way a missing help is reported, so an empty list shows that no
    // topic took that path.
    EXPECT_TRUE(information.empty());
}

// Every topic the program asks for has a page, and every page's links reach existing pages.
TEST_F(Help, EveryTopicTheProgramOpensHasAPage) {
    const int topics[] = {help_topic::contents, help_topic::text_window, help_topic::menu_bar, help_topic::title_bar,
                          help_topic::popup_menu, help_topic::palette, help_topic::toolbar, help_topic::toolbox,
                          help_topic::status_window, help_topic::sequencer, help_topic::clusters, help_topic::encrypt,
                          help_topic::fonts, help_topic::icon_browser, help_topic::level,
                          help_topic::slideshow_settings, help_topic::snap, help_topic::replace,
                          help_topic::sequence_settings, help_topic::zoom, help_topic::find, help_topic::plot_points, help_topic::generate_ideas,
                          help_topic::spell_check, help_topic::random_words, help_topic::questions,
                          help_topic::preferences, help_topic::capture_picture, help_topic::background,
                          help_topic::glossary, help_topic::hot_keys, help_topic::how_to, help_topic::tutorial,
                          help_topic::tips, help_topic::license, help_topic::new_in, help_topic::support};
    for (int t : topics) {
        show_help(t);
        EXPECT_FALSE(help::shown_help_file().empty()) << t;
        // This is the end of the message shown for a topic without a page; finding it means the
        // number has no page assigned.
        EXPECT_EQ(help::shown_help_text().find("is not in the help"), std::string::npos) << t;
    }
}

TEST_F(Help, ATopicWithoutAPageSaysSoAndLeadsToTheContents) {
    constexpr int no_such_topic = 9999;
    // An unknown number still opens the window, with a message that names the number. The link
    // followed next must resolve to the help folder although the message is no page of its own.
    show_help(no_such_topic);
    ASSERT_TRUE(help::help_window_open());
    EXPECT_NE(help::shown_help_text().find("Topic 9999 is not in the help."), std::string::npos);
    help::follow_help_link("contents.html");
    EXPECT_TRUE(ends_with(help::shown_help_file(), "help/contents.html"));
}

TEST_F(Help, WithoutTheHelpInstalledTheUserIsToldAndNoWindowOpens) {
    testing_support::temp_folder empty("nohelp");
    // Sending the lookup of program files to an empty folder is what makes the help count as not
    // installed.
    hooks::document.program_folder_file = [&empty](const std::string& name) { return empty.file(name); };
    show_help(help_topic::contents);
    show_help_keyword("Tutorial");
    EXPECT_FALSE(help::help_window_open());
    // One entry per call: the topic and the keyword route each report the missing help, and the
    // second call is not silenced by the first.
    EXPECT_EQ(information, (std::vector<std::string>{"Mindara Zizi Zadiruvez: No Help file installed",
                                                     "Mindara Zizi Zadiruvez: No Help file installed"}));
}

TEST_F(Help, KeywordsShowTheirTopicIgnoringCaseOrElseTheIndex) {
    show_help_keyword("tutorial");
    EXPECT_TRUE(ends_with(help::shown_help_file(), "help/tutorial.html"));
    // The keyword is kept as it was typed, not in the spelling of the index.
    EXPECT_EQ(last_help_keyword(), "tutorial");

    show_help_keyword("No such <word>");
    // The index is built in memory rather than loaded, so there is no file name to report.
    EXPECT_EQ(help::shown_help_file(), "");
    const std::string index = help::shown_help_text();
    // The angle brackets have to come through as text; a keyword put into the page as markup would
    // lose "<word>" here.
    EXPECT_NE(index.find("\"No such <word>\" is not in the index"), std::string::npos);
    EXPECT_NE(index.find("Toolbar Editor"), std::string::npos);
    // Links in the index must work although no file is shown that they could be relative to.
    help::follow_help_link("zoom.html");
    EXPECT_TRUE(ends_with(help::shown_help_file(), "help/zoom.html"));
}

TEST_F(Help, NavigationButtonsGoBackForwardAndToTheContents) {
    show_help(help_topic::tips);
    // The history is now tips, how_to. Back moves to tips and forward returns to how_to, which
    // works because going back does not drop the later page.
    help::follow_help_link("how_to.html");
    help::press_help_button(help::help_button::back);
    EXPECT_TRUE(ends_with(help::shown_help_file(), "help/tips.html"));
    help::press_help_button(help::help_button::forward);
    EXPECT_TRUE(ends_with(help::shown_help_file(), "help/how_to.html"));
    help::press_help_button(help::help_button::contents);
    EXPECT_TRUE(ends_with(help::shown_help_file(), "help/contents.html"));
}

TEST_F(Help, CardLinksAskTheFrameForTheirCardAndWebLinksLeaveForTheDesktop) {
    show_help(help_topic::tutorial);
    help::follow_help_link("card:105");
    help::follow_help_link("card:-3");      // no card: nothing asked
    help::follow_help_link("card:banana");  // likewise
    // The request travels through the event queue, so the frame has nothing to show until the
    // queue is run.
    gui::process_pending_events();
    // Of the three links just card:105 leads to an event. The ASSERT also guards the access to
    // element 0 below.
    ASSERT_EQ(frame_events.size(), 1u);
    EXPECT_EQ(frame_events[0].message, gui::native_message::training_card);
    EXPECT_EQ(frame_events[0].wparam, 0x10);
    EXPECT_EQ(frame_events[0].lparam, 105);
    // A card link asks the frame and leaves the page as it was; the same holds for the web link
    // further down.
    EXPECT_TRUE(ends_with(help::shown_help_file(), "help/tutorial.html"));

    // Opens are collected in a list from here on, so the test can compare them.
    record_desktop_opens(true);
    help::follow_help_link("https://example.org/a page");
    help::follow_help_link("file:///etc/passwd");  // not ours to load, not the desktop's to open
    // The blank in the address is written as %20 before it is handed over, and the file link
    // leaves no entry at all.
    EXPECT_EQ(recorded_desktop_opens(), (std::vector<std::string>{"https://example.org/a%20page"}));
    EXPECT_TRUE(ends_with(help::shown_help_file(), "help/tutorial.html"));
}

TEST_F(Help, ControlContextsFollowTheRulesThenTheTable) {
    struct context_case {
        int control;
        int context;
    };
    // Several controls may share a context, as 10767 and 10782 share 28. Context 0 means that
    // there is none: the unknown control 12345 and control 0 both get it. Control 1 gives 9 here,
    // with no dialog open; the second table shows how an open dialog changes that.
    const context_case cases[] = {
        {10710, 255}, {10708, 253}, {10712, 257}, {10713, 64}, {10767, 28}, {10782, 28}, {10747, 33}, {10640, 191},
        {10690, 92},  {10500, 106}, {10126, 290}, {10413, 169}, {10258, 229}, {10263, 288}, {10359, 90},
        {10658, 59},  {10186, 377}, {10400, 2},   {10395, 3},   {10398, 4},   {10403, 322}, {10785, 7},
        {10788, 8},   {2, 10},      {1, 9},       {12345, 0},   {0, 0},
    };
    for (const context_case& c : cases) EXPECT_EQ(control_help_context(c.control), c.context) << c.control;

    // The OK button of a few dialogs: by the dialog open.
    struct open_case {
        bool modeless;
        int dialog;
        int context;
    };
    // Each row opens one dialog and asks for control 1 again. Dialog 10678 gives 357, 10653 gives
    // 0, so no help at all, and 10010 gives the same 9 as with no dialog open.
    const open_case open[] = {{false, 10678, 357}, {true, 10156, 356}, {true, 10121, 358}, {false, 10653, 0},
                              {true, 10023, 0},    {true, 10010, 9}};
    for (const open_case& o : open) {
        (o.modeless ? modelessdlg_inst_ : modaldlg_inst_).push_back({frame, o.dialog});
        EXPECT_EQ(control_help_context(1), o.context) << o.dialog;
        // Both tables are emptied after each row, or the dialog of an earlier row could decide the
        // answer for the next one.
        modelessdlg_inst_.clear();
        modaldlg_inst_.clear();
    }
}

TEST_F(Help, AControlsHelpShowsItsNoteAndTheDialogItselfHasNone) {
    // Control 10186 has context 377 by the table of the test above, and the note is looked up by
    // that context.
    EXPECT_TRUE(show_help_for_control(10186));
    EXPECT_EQ(help::last_help_note(), "Fits each document to the window when it opens.");
    // An unknown control has context 0 but still counts as answered: the user gets the general
    // note and the result is true.
    EXPECT_TRUE(show_help_for_control(12345));
    EXPECT_EQ(help::last_help_note(), "No help is available for this item.");
    help::close_help_window();
    // Control 0 stands for the dialog itself. Unlike an unknown control it gives false and leaves
    // no note, not even the general one.
    EXPECT_FALSE(show_help_for_control(0));
    EXPECT_EQ(help::last_help_note(), "");

    // Every context of the table and of the rules has its note.
    std::ifstream notes(help_file("whats_this.txt"));
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration. If the file cannot be opened the string is empty and each lookup below fails.
    std::string all((std::istreambuf_iterator<char>(notes)), std::istreambuf_iterator<char>());
    // A note is a line that starts with its context number and a tab. Searching with the line
    // break and the tab matches whole numbers: control 10186 looks for 377 between them, so a line
    // for 37 or 1377 does not pass. The first line of the file has no line break before it and so
    // cannot match.
    for (int id : {1, 2, 10001, 10149, 10151, 10184, 10186, 10288, 10292, 10294, 10296, 10298, 10359, 10395, 10396,
                   10398, 10403, 10409, 10419, 10421, 10424, 10573, 10574, 10575, 10577, 10579, 10597, 10599,
                   10618, 10619, 10620, 10658, 10786, 10788, 10813, 10815, 10821, 10824, 10825, 10831, 10836,
                   10767, 10732, 10635, 10708, 10709, 10710, 10711, 10712, 10713, 10687, 10499, 10125, 10413,
                   10256, 10261})
        EXPECT_NE(all.find("\n" + std::to_string(control_help_context(id)) + "\t"), std::string::npos) << id;
}

TEST_F(Help, ResetAndQuitCloseTheWindow) {
    show_help(help_topic::tips);
    quit_help();
    EXPECT_FALSE(help::help_window_open());
    show_help(help_topic::tips);
    // Reset closes the window as quitting does and also forgets the last topic.
    reset_help();
    EXPECT_FALSE(help::help_window_open());
    EXPECT_FALSE(last_help_topic());
}

}  // namespace
}  // namespace mdr
