// The Analyzer as a user drives it in the running program: F5 on a document of a few texts,
// the analyses filling the pane, the controls each analysis enables, the source taken from a
// text window and kept for the next opening, Stop and the close box during a run, the
// deferred re-runs, Draft, Copy, Print, Help and ">>", and texts and Search words that no
// analysis may crash on or change the document for.
#include "tools/analyzer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "compute/object_actions.h"
#include "document/action_codes.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/view_commands.h"
#include "files/workflow.h"
#include "levels/sequencing.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "platform/print/printer.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "support/dialog_actions.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/slurp.h"
#include "textwin/hypertext_window.h"
#include "textwin/rich_window.h"
#include "tools/analysis_dispatch.h"
#include "viewport/sequencer_flags.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using namespace analyzer_ctl;
using testing_support::pick_list_item;
using testing_support::timer_tick;

// Drives a real Analyzer dialog over a document of three Objects and one link, and checks the
// pane, the controls and the document afterwards. The tests hand with_analyzer an opener and a
// block of actions; the actions run while the dialog is up, must end it, and what outlives the
// dialog is checked once it has returned. Picks and clicks act synchronously, so work that has to
// land in the middle of a run is posted before the pick that starts the run. Delayed re-runs are
// fired by hand through this timer id, so no test waits for real time.
constexpr int rerun_timer = 1;

// Starts the program on a small document of its own. The folder is a member, so it exists before
// SetUp writes into it and goes away only after TearDown has shut the program down.
class Analyzer : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"analyzer", {.settings = "settings", .user_data = "data"}};
    std::string doc;

    void SetUp() override {
        program_fixture::SetUp();
        doc = folder.path() + "/notes.mdr";
        // The stream is a temporary, closed and flushed at the end of this statement, so the file
        // is complete before start reads it. The expected reports below are counted from these
        // rows: Rain and Roads on level 1, Plan on level 2, and one link from 1 to 2 labelled
        // "makes".
        std::ofstream(doc, std::ios::binary)
            << "j_(1,\"Rain\",1,-300,0,2,0,161,15,0,0,0,\"It rained all day. The roads were wet.\")\n"
               "j_(2,\"Roads\",1,300,0,2,0,161,15,0,0,0,\"Wet roads slow the traffic.\")\n"
               "j_(3,\"Plan\",2,0,300,4,12,161,15,0,0,0,\"Take the train.\")\n"
               "b_(1,2,0,0,0,0,\"makes\")\n"
               "p_(350,20310)\n";
        ASSERT_NE(start(doc), no_window);
        settle();
        // The first sequencing stores the document's start Object: a change of its own.
        recompute_sequence();
        // Later checks that document_modified() is 0 need this clean baseline; the flag set by the
        // sequencing above would otherwise fail them.
        clear_document_changed();
        // Tests that count message boxes must see only their own, not those from starting the
        // program.
        gui::clear_box_log();
    }
    // Runs even when a test body stops at an ASSERT, so a print job redirected to a file cannot
    // leak into the next test.
    void TearDown() override {
        print::reset_printer_settings();
        program_fixture::TearDown();
    }

    // Opens the Analyzer with open (F5 unless given) and runs actions inside it; they end it.
    static void with_analyzer(const std::function<void(window_id)>& actions,
                              const std::function<void()>& open = [] { give_command(menu_tag::analyzer); }) {
        // The driver gets the dialog id, the actions and the opener together because the opener
        // does not come back until the dialog has ended.
        testing_support::modal_driver driver;
        driver.run(analyzer_dialog_id, actions, [&] {
            open();
            return 0;
        });
        settle();
    }
    // The pane is a host control and the editor is its first child window. It is looked up on each
    // call, and gives no_window while the pane has no child.
    static window_id editor(window_id dlg) {
        const std::vector<window_id> inside = gui::child_windows(gui::host_window(dlg, pane));
        return inside.empty() ? no_window : inside.front();
    }
    static std::string pane_text(window_id dlg) { return gui::editor_text(editor(dlg)); }
    // Looks the row up by its exact name, so tests do not depend on the order of the list. With no
    // match nothing is picked and the pane keeps its earlier result.
    static void pick(window_id dlg, std::string_view name) {
        for (const analysis_row& r : analysis_rows())
            if (r.name == name) pick_list_item(dlg, analysis_list, r.index);
    }
    static std::string text(window_id dlg, int id) { return gui::get_control_text(dlg, id); }
    // The same button closes an idle dialog and stops a running analysis, so this ends the dialog
    // only between runs.
    static void close(window_id dlg) { gui::click_control(dlg, gui::cancel_id); }
    // Gives -1 when nothing is selected, which no expected index equals.
    static int source_index(window_id dlg) { return gui::list_selection(dlg, source_combo).value_or(-1); }
    // Opening does not hand back the window, so it is found by its Object's ref in the table of
    // open text windows. EXPECT is used because ASSERT cannot appear in a function that returns a
    // value.
    static window_id open_object_window(std::uint16_t ref) {
        EXPECT_TRUE(open_hypertext_window(ref, "", text_kind::object, false));
        for (const text_window_row& r : wind_inst_)
            if (r.ref == ref) return r.win;
        return no_window;
    }
    static void analyze_from_text_window(std::uint16_t ref) {
        const window_id tw = open_object_window(ref);
        EXPECT_EQ(pass_menu_to_hypertext_window(tw, menu_tag::analyze_text), 0);
    }
};

TEST_F(Analyzer, F5ShowsTheWholeTextAndTheAnalysesFillThePane) {
    with_analyzer([](window_id dlg) {
        EXPECT_EQ(gui::window_title(dlg), "Analyzer");
        EXPECT_EQ(text(dlg, caption), "Original plain text");
        EXPECT_EQ(text(dlg, gui::cancel_id), "&Close");
        // The number of analyses offered; adding or removing one changes it.
        EXPECT_EQ(gui::list_count(dlg, analysis_list), 23);
        EXPECT_EQ(gui::list_selection(dlg, analysis_list), 0);
        // "<Entire file>", then the Objects, newest first.
        const std::vector<std::string> sources = gui::list_items(dlg, source_combo);
        // One entry for the whole document plus three Objects: Plan, Roads, Rain at 1, 2 and 3.
        ASSERT_EQ(sources.size(), 4u);
        EXPECT_EQ(sources[0], "<Entire file>");
        EXPECT_EQ(sources[1].substr(0, 4), "Plan");
        EXPECT_EQ(source_index(dlg), 0);
        EXPECT_EQ(gui::list_items(dlg, id_form_combo), (std::vector<std::string>{"[    ]", "CAPITALIZE", "As Is", "No ID"}));
        const std::string whole = pane_text(dlg);
        // Ref 0 stands for the whole document, both here and in analyzer_prev_ref().
        EXPECT_EQ(whole, build_analysis_source(0).text);
        for (const char* part : {"[Rain]", "It rained all day. The roads were wet.", "[Roads]", "Wet roads slow"})
            EXPECT_NE(whole.find(part), std::string::npos) << part;

        pick(dlg, "Statistics");
        const std::string report = pane_text(dlg);
        EXPECT_EQ(report.substr(0, 22), "Number of Objects = 3\n");
        for (const char* line : {"Number of Sentences = ", "Number of Words = ", "Number of Syllables = ",
                                 "Reading Ease Index (0-100) = ", "Grade Level Index (syllables) = ",
                                 "Automated Readability Index (Grade Level) = ", "Grade Level Index (letters) = "})
            EXPECT_NE(report.find(line), std::string::npos) << line;
        // The button read "&Close" before the first analysis ran and keeps "&Cancel" after the run
        // has ended.
        EXPECT_EQ(text(dlg, gui::cancel_id), "&Cancel");
        EXPECT_EQ(text(dlg, caption), "Word count, readability index...");

        pick(dlg, "Syllables");
        EXPECT_NE(pane_text(dlg).find("It rained all day. The roads were wet.\n"), std::string::npos);
        // Only "traffic" has more than one syllable in this line, so it alone gets a hyphen.
        EXPECT_NE(pane_text(dlg).find("Wet roads slow the traf-fic.\n"), std::string::npos) << pane_text(dlg);
        // Words are right-aligned in 30 columns, so "roads" follows 25 spaces. Its 3 uses are the
        // heading [Roads], "The roads were wet" and "Wet roads slow".
        pick(dlg, "Word:Freq");
        // The headings are part of the whole document's text.
        EXPECT_NE(pane_text(dlg).find(std::string(30 - 5, ' ') + "roads   3\n"), std::string::npos) << pane_text(dlg);
        pick(dlg, "Word:Length");
        // The longest word comes first. The 35 characters compared are 23 spaces, the 7 letters of
        // "traffic", 3 spaces, the digit and the line end.
        EXPECT_EQ(pane_text(dlg).substr(0, 35), std::string(30 - 7, ' ') + "traffic   7\n");
        pick(dlg, "Links with Labels");
        EXPECT_EQ(pane_text(dlg), "Rain ---(makes)---> Roads\n");
        pick(dlg, "Colors");
        EXPECT_NE(pane_text(dlg).find("02 " "Blue   " "    " "   2" "  " "   0" "  " "   0" "    " "   2" "\n"),
                  std::string::npos)
            << pane_text(dlg);
        // Plan is the one Object on level 2, hence the 1 in the second column.
        pick(dlg, "Levels");
        EXPECT_NE(pane_text(dlg).find("   2" "    " "   1" "   " "   0" "   " "   0" "   " "   0" "   " "   0" "   "
                                      "   1" "   " "0/0  " "\n"),
                  std::string::npos)
            << pane_text(dlg);
        close(dlg);
    });
    EXPECT_EQ(analyzer_prev_ref(), 0);
    // The window class registered for the dialog must be gone once it has closed.
    EXPECT_FALSE(gui::is_host_class(analyze_class));
    EXPECT_EQ(document_modified(), 0);
}

// The order of picks matters: Colors switches both boxes off first, so the next pick shows that
// they are switched on again and not merely left alone.
TEST_F(Analyzer, EachAnalysisSetsTheControlsItNeeds) {
    with_analyzer([](window_id dlg) {
        pick(dlg, "Colors");
        EXPECT_FALSE(gui::is_control_enabled(dlg, source_combo));
        EXPECT_FALSE(gui::is_control_enabled(dlg, search_combo));
        EXPECT_EQ(text(dlg, caption), "Color Analysis");
        pick(dlg, "Chklist:Freq");
        EXPECT_TRUE(gui::is_control_enabled(dlg, source_combo));
        EXPECT_TRUE(gui::is_control_enabled(dlg, search_combo));
        EXPECT_EQ(text(dlg, search_label), "Checklist");
        pick(dlg, "Sent:Search");
        EXPECT_EQ(text(dlg, search_label), "Search");
        EXPECT_TRUE(gui::is_control_enabled(dlg, search_combo));
        pick(dlg, "Levels");
        EXPECT_FALSE(gui::is_control_enabled(dlg, source_combo));
        pick(dlg, "Links");
        EXPECT_TRUE(gui::is_control_enabled(dlg, source_combo));
        EXPECT_FALSE(gui::is_control_enabled(dlg, search_combo));
        close(dlg);
    });
}

TEST_F(Analyzer, SourceComesFromTheTextWindowAndReturnsAtTheNextOpening) {
    with_analyzer(
        [](window_id dlg) {
            // A single Object gives its bare text, without the [Roads] heading that the whole
            // document has.
            EXPECT_EQ(pane_text(dlg), "Wet roads slow the traffic.");
            const std::vector<std::string> sources = gui::list_items(dlg, source_combo);
            EXPECT_EQ(sources[static_cast<std::size_t>(source_index(dlg))].substr(0, 5), "Roads");
            pick(dlg, "Statistics");
            EXPECT_EQ(pane_text(dlg).substr(0, 22), "Number of Objects = 1\n");
            pick(dlg, "Causes and Effects");
            // Roads is the target of the link from Rain and the start of none, so it stands to the
            // right of the arrow with nothing on the left.
            EXPECT_EQ(pane_text(dlg), " ---> Roads\n");
            close(dlg);
        },
        [] { analyze_from_text_window(2); });
    EXPECT_EQ(analyzer_prev_ref(), 2);
    EXPECT_TRUE(wind_inst_.empty()) << "Close All ran first";

    // Without a marked Object the menu reopens on the same Object.
    marked_obj_.clear();
    with_analyzer([](window_id dlg) {
        EXPECT_EQ(pane_text(dlg), "Wet roads slow the traffic.");
        close(dlg);
    });
    // Once it is gone, on the whole document.
    j_.erase_if([](const object_row& o) { return o.ref == 2; });
    with_analyzer([](window_id dlg) {
        EXPECT_EQ(source_index(dlg), 0);
        EXPECT_EQ(pane_text(dlg), build_analysis_source(0).text);
        close(dlg);
    });
    EXPECT_EQ(analyzer_prev_ref(), 0);
    // An Object that opens no text window gives the whole document, from its text window too.
    with_analyzer(
        [](window_id dlg) {
            EXPECT_EQ(source_index(dlg), 0);
            close(dlg);
        },
        [] { analyze_from_text_window(3); });
}

// The Object action Analyze sends the menu's command: the Object opens no text window, so
// the Analyzer takes the whole document.
TEST_F(Analyzer, TheObjectActionAnalyzeOpensIt) {
    with_analyzer(
        [](window_id dlg) {
            EXPECT_EQ(source_index(dlg), 0);
            EXPECT_EQ(pane_text(dlg), build_analysis_source(0).text);
            close(dlg);
        },
        [] { run_object_action(action_code::analyze, 3, ""); });
}

TEST_F(Analyzer, RichTextWindowsAnalyzeTheirObject) {
    j_.push_back([] {
        object_row o;
        o.ref = 9;
        o.id = "Rich";
        o.level = 1;
        o.action = 42;
        o.contents = "{\\rtf1\\ansi Rich {\\b bold} words.}";
        return o;
    }());
    with_analyzer(
        [](window_id dlg) {
            // The 16 characters are the visible text alone: the RTF control words and braces are
            // gone, and the space after \b only ends that control word.
            EXPECT_EQ(pane_text(dlg).substr(0, 16), "Rich bold words.");
            close(dlg);
        },
        [] {
            const window_id win = open_rich_text_window(9, "", rich_open::normal, 0);
            gui::event e;
            e.kind = gui::event_kind::menu;
            e.tag = menu_tag::rich_analyze;
            gui::send_event(win, e);
        });
    EXPECT_EQ(analyzer_prev_ref(), 9);
}

// The text has 3000 lines so that the run is still going when it first yields to the event queue.
TEST_F(Analyzer, StopEndsARunAndTheCloseBoxClosesOnceItHasUnwound) {
    std::string lines;
    for (int i = 0; i < 3000; ++i) lines += "A table of syllables, line " + std::to_string(i) + ".\n";
    j_.push_back([&] {
        object_row o;
        o.ref = 5;
        o.id = "Long";
        o.contents = lines;
        return o;
    }());
    with_analyzer(
        [](window_id dlg) {
            // Posted before the pick because pick returns only when the run is over. The click
            // waits in the queue and is delivered at the run's first yield, where the button means
            // Stop.
            gui::post_call([dlg] { gui::click_control(dlg, gui::cancel_id); });
            pick(dlg, "Syllables");
            // The pass stopped at its first yield, after its first line.
            EXPECT_EQ(pane_text(dlg), "A ta-ble of syl-la-bles, line 0.\n");
            EXPECT_EQ(text(dlg, gui::cancel_id), "&Cancel");
            EXPECT_FALSE(analyzer_running());
            EXPECT_TRUE(gui::is_dialog(dlg)) << "Stop leaves the dialog open";

            // The close request also arrives in mid-run. The dialog must outlive the analysis code
            // still on the stack, so it ends only after that has returned, and close must not be
            // called again here.
            gui::post_call([dlg] {
                gui::event e;
                e.kind = gui::event_kind::closerequest;
                gui::send_event(dlg, e);
            });
            pick(dlg, "Statistics");
            // The run ended the dialog as it unwound; the actions end here.
        },
        [] { analyze_from_text_window(5); });
    EXPECT_FALSE(analyzer_running());
    // The source is remembered even when the dialog ends through its close box during a run.
    EXPECT_EQ(analyzer_prev_ref(), 5);
    EXPECT_TRUE(modaldlg_inst_.empty());
}

TEST_F(Analyzer, ChangesReRunAfterTheirDelay) {
    with_analyzer([](window_id dlg) {
        pick(dlg, "All Text");
        EXPECT_NE(pane_text(dlg).find("[Rain]"), std::string::npos);
        // A new ID form is stored at once and shown by the re-run 10 ms later.
        pick_list_item(dlg, id_form_combo, 1);
        EXPECT_EQ(get_para(para::outline_id_form), 1);
        EXPECT_EQ(gui::timer_interval(dlg, rerun_timer), 10);
        timer_tick(dlg, rerun_timer);
        // The timer fires once: after the tick it has no interval left.
        EXPECT_FALSE(gui::timer_interval(dlg, rerun_timer));
        EXPECT_NE(pane_text(dlg).find("RAIN"), std::string::npos) << pane_text(dlg);
        EXPECT_EQ(pane_text(dlg).find("[Rain]"), std::string::npos);

        // A re-run due while another run goes on waits for it to end.
        pick_list_item(dlg, id_form_combo, 2);
        // This tick arrives while Syllables is running. The run still works on the text built with
        // form 1, so the pane shows RAIN, and the timer stays set at 10 ms; the tick after the run
        // rebuilds the text with form 2 and shows Rain.
        gui::post_call([dlg] { timer_tick(dlg, rerun_timer); });
        pick(dlg, "Syllables");
        EXPECT_EQ(gui::timer_interval(dlg, rerun_timer), 10);
        EXPECT_NE(pane_text(dlg).find("RAIN"), std::string::npos);
        timer_tick(dlg, rerun_timer);
        EXPECT_EQ(pane_text(dlg).find("RAIN"), std::string::npos);
        EXPECT_NE(pane_text(dlg).find("Rain"), std::string::npos);

        // Typing in the Search box waits 600 ms, restarted by each change.
        testing_support::type_in_control(dlg, search_combo, "road");
        // The longer delay replaces the 10 ms used for list choices, and a later choice of source
        // sets it back to 10.
        EXPECT_EQ(gui::timer_interval(dlg, rerun_timer), 600);

        // A new source shows at once, the list's analysis runs on it 10 ms later.
        pick(dlg, "Word:Length");
        pick_list_item(dlg, source_combo, 3);  // Rain, the oldest Object
        EXPECT_EQ(pane_text(dlg), "It rained all day. The roads were wet.");
        EXPECT_EQ(gui::timer_interval(dlg, rerun_timer), 10);
        timer_tick(dlg, rerun_timer);
        // "rained" has 6 letters, so 24 spaces come before it and the line is again 35 characters
        // long.
        EXPECT_EQ(pane_text(dlg).substr(0, 35), std::string(30 - 6, ' ') + "rained   6\n");
        close(dlg);
    });
    EXPECT_EQ(analyzer_prev_ref(), 1);
}

TEST_F(Analyzer, AnIdFormOutOfRangeReadsAsTheFirst) {
    // The list has four forms, 0 to 3; 9 lies above that range and the -3 further down lies below
    // it, so both ends are tried.
    set_para(para::outline_id_form, 9);
    with_analyzer([](window_id dlg) {
        EXPECT_EQ(gui::list_selection(dlg, id_form_combo), 0);
        EXPECT_NE(pane_text(dlg).find("[Rain]"), std::string::npos);
        close(dlg);
    });
    set_para(para::outline_id_form, -3);
    with_analyzer([](window_id dlg) {
        EXPECT_EQ(gui::list_selection(dlg, id_form_combo), 0);
        close(dlg);
    });
}

TEST_F(Analyzer, CopyPrintHelpAndWiderDialog) {
    const std::string pdf = folder.path() + "/result.pdf";
    // Printing goes to a PDF in the test's folder, so no printer is needed and the result can be
    // checked as a file.
    print::print_to_file(pdf);
    with_analyzer([&](window_id dlg) {
        pick(dlg, "Links");
        gui::click_control(dlg, copy_button);
        // With nothing selected Copy takes the whole pane.
        EXPECT_EQ(gui::clipboard_text(), "Rain ---> Roads\n");
        pick(dlg, "All Text");
        // Positions count from 1 and the end is not included: 1 to 5 is the first four characters.
        gui::set_editor_selection(editor(dlg), 1, 5);
        gui::click_control(dlg, copy_button);
        EXPECT_EQ(gui::clipboard_text(), pane_text(dlg).substr(0, 4));

        gui::click_control(dlg, print_button);
        EXPECT_TRUE(fs::exists(pdf));
        gui::click_control(dlg, help_button);
        EXPECT_EQ(last_help_topic(), 106);

        const int narrow = gui::outer_rect(dlg).width();
        gui::click_control(dlg, extend_button);
        EXPECT_EQ(text(dlg, extend_button), "<<");
        EXPECT_GT(gui::outer_rect(dlg).width(), narrow);
        close(dlg);
    });
    EXPECT_TRUE(gui::box_log().empty());
}

TEST_F(Analyzer, DraftSavesTheDocumentAsRtfAndCloses) {
    const std::string draft = folder.path() + "/draft.rtf";
    // The answer is queued before the dialog opens, because the save dialog takes it while the
    // click on Draft is still being handled.
    gui::script_answer(gui::answer_path(draft));
    with_analyzer([&](window_id dlg) {
        gui::click_control(dlg, draft_button);
        // Draft ends the dialog once it has saved; when it has not, the test ends it.
        if (!fs::exists(draft)) close(dlg);
    });
    // Stops here when no file was written, since the lines below read it.
    ASSERT_TRUE(fs::exists(draft));
    EXPECT_EQ(testing_support::slurp(draft).substr(0, 5), "{\\rtf");
    EXPECT_NE(testing_support::slurp(draft).find("It rained all day."), std::string::npos);
    EXPECT_TRUE(modaldlg_inst_.empty());
    EXPECT_EQ(analyzer_prev_ref(), 0);
    // The save dialog is the one box shown.
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::box_log()[0].title, "Save Draft as");
}

// Bytes no analysis may stumble on: NUL, invalid UTF-8, a long line, no full stop, markers.
TEST_F(Analyzer, AwkwardTextsAndSearchWordsNeitherCrashNorChangeTheDocument) {
    // The sv suffix keeps the length of the literal; built from a plain C string, the text would
    // end at the NUL after "nul".
    std::string awkward("nul\0byte \xff\xfe\xc3 invalid"sv);
    awkward += "\n" + std::string(30000, 'x') + " no full stop\n\x0b open marker \x0e only\x0f\r\n";
    j_.push_back([&] {
        object_row o;
        o.ref = 7;
        o.id = "Odd\0id"sv;
        o.contents = awkward;
        return o;
    }());
    // Copied after the odd Object is added, so the comparison at the end covers it too.
    std::vector<object_row> before(j_.begin(), j_.end());
    // The odd Object is analyzed first alone and then as part of the whole document.
    for (std::uint16_t ref : {std::uint16_t{7}, std::uint16_t{0}})
        with_analyzer(
            [](window_id dlg) {
                for (const analysis_row& r : analysis_rows()) {
                    // Set before each pick so that every analysis runs with it. It mixes an
                    // unclosed bracket and parenthesis, a trailing-style backslash, a NUL, an
                    // invalid byte and a format directive.
                    gui::set_control_text(dlg, search_combo, "(*?[\\\0\xff%s"sv);
                    pick_list_item(dlg, analysis_list, r.index);
                    EXPECT_FALSE(analyzer_running()) << r.name;
                }
                pick(dlg, "Statistics");
                // Compares only the 18 characters before the equals sign, because the count
                // differs between one Object and the whole document.
                EXPECT_EQ(pane_text(dlg).substr(0, 18), "Number of Objects ");
                close(dlg);
            },
            [ref] {
                if (ref == 0) give_command(menu_tag::analyzer);
                else analyze_from_text_window(ref);
            });
    EXPECT_EQ(j_.size(), before.size());
    for (const object_row& o : before) {
        // Rows are matched by ref, not by position, and the null check must stop the test before
        // the row is read.
        const object_row* now = find_object(o.ref);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->contents, o.contents);
    }
    // The row pushed straight into the table does not set the flag, so a value other than 0 would
    // come from the analyses.
    EXPECT_EQ(document_modified(), 0);
}

}  // namespace
}  // namespace mdr
