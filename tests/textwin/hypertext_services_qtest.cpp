// Services of the hypertext windows on real editors: closing a file window (the question, a
// Replace that counts as a change, Cancel keeping it, Yes writing the bytes and keeping the
// window when the write fails, the Source Editor's reload), closing an Object's window as one
// "Change Text" step that Undo takes back (none when nothing changed, none when locked, Join
// Hypertext keeping its Contents), Send to Desktop's names, the text Send to Server gets, the
// caret status, the Edit menu, Activate ID and the native messages.
#include "platform/gui/hyperfield_text.h"
#include "shell/help/help.h"
#include "textwin/hypertext_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/status_items.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/undo/undo.h"
#include "files/dictionaries.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "render/object_action_hooks.h"
#include "render/transitions.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "support/edit_fixture.h"
#include "support/private_settings_folder.h"
#include "support/scoped_env.h"
#include "tests/render/drawn_box.h"
#include "textwin/hypertext_window.h"
#include "textwin/text_window_animation.h"
#include "textwin/window_manager.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

using gui::field_close;
using gui::field_open;
// The other two markers come in by using-declarations; this one gets a shorter name of its own.
constexpr char field_sep = gui::field_separator;

// Builds a field from three one-character markers, so field("Paris", "15B") is 5 + 3 + 3 = 11
// characters long, of which a reader sees 5. The positions worked out in the tests below depend on
// this count. Neither part is checked, so a marker passed inside one of them would give a text
// with a different structure.
std::string field(const std::string& visible, const std::string& hidden) {
    return std::string(1, field_open) + visible + field_sep + hidden + field_close;
}

// Reads in binary mode, so CR LF ends and bytes above 127 are compared exactly as they lie on
// disk. A file that can't be opened gives an empty string, the same as an empty file; where the
// difference matters the tests ask fs::exists.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives every test a real frame with the main menu and a view inside it, both entered in the
// window tables the services look in. Tests then open text windows through open() and close them
// through close(), with questions answered from a script. What reaches the frame, the view and the
// Object action hook is collected in the three vectors, so a test can check an effect without the
// command or action being carried out.
class HypertextServices : public testing_support::edit_fixture {
protected:
    // As members, the private folder and the two environment settings are in place before SetUp
    // runs and last until after TearDown.
    testing_support::private_settings_folder settings{"hypertext-services", {.settings = "settings"}};
    testing_support::scoped_env home_env{"HOME", nullptr};
    testing_support::scoped_env config_env{"XDG_CONFIG_HOME", nullptr};
    window_id frame = no_window;
    window_id view = no_window;
    std::vector<int> tags;                      // commands that reached the frame
    std::vector<gui::event> view_events;        // user and native events the view got
    std::vector<std::pair<int, std::string>> actions;  // run_object_action: code, extension

    // The base fixture comes first, then the tables and logs are emptied, and only then are
    // windows created and their rows added; resetting the window manager later would drop the rows
    // of the frame and view. The frame must exist before the menu is installed on it and before it
    // can be the view's parent.
    void SetUp() override {
        edit_fixture::SetUp();
        reset_window_manager();
        reset_menu_state();
        has_replaced_some_text_.clear();
        clear_document_changed();
        gui::clear_scripted_answers();
        gui::clear_box_log();
        // Stands in for the real action and keeps the code and extension. The middle argument is
        // dropped, so a test can't tell from this record which Object the action was run for.
        hooks::object_actions.run_object_action = [this](int code, std::uint16_t, const std::string& ext) {
            actions.emplace_back(code, ext);
        };
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 1200, 900};
        // Menu commands are recorded and answered with 0, which ends their handling here. Other
        // events return nullopt, meaning not handled, and are left to the window's usual
        // treatment.
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::menu) return std::nullopt;
            tags.push_back(e.tag);
            return 0;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        install_main_menu(frame);
        gui::window_spec v;
        v.parent = frame;
        v.rect = {0, 40, 1100, 800};
        // Records without claiming the event: the nullopt result lets the usual handling go on.
        // Other kinds of event are not kept, so tests may compare the size of view_events
        // directly.
        v.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind == gui::event_kind::user || e.kind == gui::event_kind::native) view_events.push_back(e);
            return std::nullopt;
        };
        view = gui::create_window(v);
        view_inst_.push_back({view});
        // Lets events queued while the windows were created arrive now rather than in the middle
        // of a test.
        gui::process_pending_events();
    }
    // The frame goes first, while the window tables are still filled: a destroy event reaching a
    // text window runs hypertext_window_destroyed, which removes rows from them. The tables are
    // reset after that, and the base fixture, set up first, is taken down last.
    void TearDown() override {
        gui::destroy_window(frame);
        gui::process_pending_events();
        gui::clear_scripted_answers();
        has_replaced_some_text_.clear();
        clear_document_changed();
        reset_window_manager();
        edit_fixture::TearDown();
    }

    // A registered hypertext window whose close request and destruction run the services.
    window_id open(std::uint16_t ref, int kind, const std::string& text, const std::string& title = "T",
                   bool read_only = false) {
        gui::editor_details d;
        d.parent = frame;
        d.rect = {200, 160, 520, 400};
        d.title = title;
        d.text = text;
        d.read_only = read_only;
        // A true from close_hypertext_window becomes a result holding 0. That still counts as an
        // answer, since close() asks whether there is a result and not what its value is, so the
        // window is left alone. A false becomes nullopt, and close() then destroys the window,
        // which brings the destroy event handled on the next line.
        d.on_event = [](window_id w, const gui::event& e) -> gui::result {
            if (e.kind == gui::event_kind::closerequest) return close_hypertext_window(w) ? gui::result(0) : std::nullopt;
            if (e.kind == gui::event_kind::destroy) hypertext_window_destroyed(w);
            return std::nullopt;
        };
        const window_id w = gui::create_text_editor(d);
        // The row can be added only once the handle exists. File and source windows use ref 0,
        // while an Object's window carries the Object's number, by which its Contents are found
        // when it closes.
        wind_inst_.push_back({w, ref, kind});
        return w;
    }
    // The close box: true when the window is still open afterwards.
    static bool close(window_id w) {
        // The request is sent first and the window destroyed only if nobody answered it, so a
        // Cancel or a failed write can keep the window.
        gui::event e;
        e.kind = gui::event_kind::closerequest;
        if (!gui::send_event(w, e)) gui::destroy_window(w);
        return gui::is_window(w);
    }
    // Looks at the table row and not at the window itself, so together with the result of close()
    // it shows a row left behind by a destroyed window, or a row lost while the window is still
    // open.
    static bool registered(window_id w) {
        return wind_inst_.find_first_if([w](const text_window_row& r) { return r.win == w; }) != wind_inst_.npos;
    }
    // Adds 1 for each box with this title and 0 for others. The log is cleared in SetUp, so the
    // number covers the whole test so far and not just the last close.
    static int questions() {
        int n = 0;
        for (const gui::box_record& b : gui::box_log()) n += b.title == "File Changed";
        return n;
    }
    // Editor positions count from 1, so the place after the last character is length + 1: with
    // "old" the text goes in at 4.
    static void type_at_end(window_id w, const std::string& t) { gui::editor_insert(w, gui::editor_length(w) + 1, t); }
    int count(int tag) const { return static_cast<int>(std::count(tags.begin(), tags.end(), tag)); }
    static std::string contents(std::uint16_t ref) { return get_object(ref).value().contents; }
};

// ---------------------------------------------------------------- Closing a file window

TEST_F(HypertextServices, AnUnchangedFileWindowClosesWithoutAQuestionUnlessReplaceWasUsed) {
    // The path need not exist, because a quiet close writes nothing.
    const window_id quiet = open(0, text_kind::text_file, "abc", "/tmp/a.txt");
    focused_wind_.push_back({quiet, text_kind::text_file});
    EXPECT_FALSE(close(quiet));
    EXPECT_EQ(questions(), 0);
    EXPECT_FALSE(registered(quiet));
    EXPECT_TRUE(focused_wind_.empty());

    // The text is the same as in the first window and is not marked modified. The row in
    // has_replaced_some_text_ is the one thing that makes this close ask.
    const window_id replaced = open(0, text_kind::text_file, "abc", settings.file("Notes.TXT"));
    has_replaced_some_text_.push_back({replaced});
    focused_wind_.push_back({replaced, text_kind::text_file});
    // Answers are queued before the close, because the question is put and answered inside the
    // call to close().
    gui::script_answer(gui::answer_button(gui::box_answer::cancel));
    EXPECT_TRUE(close(replaced));  // Cancel keeps it
    ASSERT_EQ(questions(), 1);
    // The name keeps its case: on Linux notes.txt would be another file.
    EXPECT_EQ(gui::box_log().back().text, "Save textfile Notes.TXT ?");
    EXPECT_TRUE(registered(replaced));
    // The focus row goes although Cancel kept the window, unlike its row in the window table,
    // checked above.
    EXPECT_TRUE(focused_wind_.empty());
    EXPECT_EQ(gui::editor_text(replaced), "abc");
}

TEST_F(HypertextServices, NoClosesWithoutWritingAndYesWritesTheBytesAsLoaded) {
    const std::string path = settings.file("crlf.txt");
    const std::string bytes = "one\r\ntwo \xE9\r\n";  // CR LF ends and a Windows-1252 byte
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before anything reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The extra "x" makes the window differ from the file, so an unwanted write would show in the
    // comparison below. Text given at creation is not an edit, hence the modified flag set by hand
    // on the next line; the second window gets by without it because it is typed into.
    const window_id no = open(0, text_kind::text_file, bytes + "x", path);
    gui::set_editor_modified(no, true);
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    EXPECT_FALSE(close(no));
    EXPECT_EQ(slurp(path), bytes);

    const window_id yes = open(0, text_kind::text_file, bytes, path);
    type_at_end(yes, "three");
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    EXPECT_FALSE(close(yes));
    EXPECT_FALSE(registered(yes));
    // The lone byte \xE9 is not valid UTF-8 and the ends are CR LF, so this holds only if the text
    // is written without conversion of either.
    EXPECT_EQ(slurp(path), bytes + "three");
    EXPECT_EQ(count(menu_tag::reload), 0);  // only the Source Editor reloads
}

TEST_F(HypertextServices, AFailedWriteIsReportedAndTheWindowStaysOpenWithItsText) {
    // The folder in the path is not created, so opening the file for writing fails.
    const std::string path = settings.file("no such folder") + "/f.txt";
    const window_id w = open(0, text_kind::text_file, "old", path);
    type_at_end(w, " and new");
    focused_wind_.push_back({w, text_kind::text_file});
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    EXPECT_TRUE(close(w));
    EXPECT_TRUE(registered(w));
    EXPECT_TRUE(focused_wind_.empty());
    EXPECT_EQ(gui::editor_text(w), "old and new");
    EXPECT_FALSE(fs::exists(path));
    ASSERT_FALSE(boxes.empty());
    // rfind with start 0 can match only at the beginning, so this tests for the prefix. The rest
    // of the message is left open and printed if the check fails.
    EXPECT_EQ(boxes.back().rfind("Error: Saving " + path, 0), 0u) << boxes.back();
}

// The diagram's own changes are given up only by No to the question that follows; the
// current document is then read again from its file, and Repeat gives Close All, as after
// Reload.
TEST_F(HypertextServices, YesInTheSourceEditorWritesClearsTheChangedFlagAndReloads) {
    // Two files are in play: the window's text goes to doc.mdr, while the reload reads
    // current.mdr. The document in memory has no Object 9 from this test, so finding "OnDisk"
    // below proves that the file was read.
    const std::string current = settings.file("current.mdr");
    std::ofstream(current, std::ios::binary) << "p_(350,20310)\r\nj_(9,\"OnDisk\",1,0,0,0,0,161,15,8193,0,0,\"\")\r\n";
    set_current_file(current, current);
    const std::string path = settings.file("doc.mdr");
    const window_id w = open(0, text_kind::source, "source", path);
    type_at_end(w, "!");
    mark_document_changed();
    // Answers are used in the order they are queued: Yes to saving the text, then No to saving the
    // diagram's own changes.
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    EXPECT_FALSE(close(w));
    // Zero answers left shows that both questions were put; had the second been skipped, its No
    // would still be waiting.
    EXPECT_EQ(gui::scripted_answers_left(), 0u);
    EXPECT_EQ(slurp(path), "source!");
    EXPECT_EQ(document_modified(), 0);
    ASSERT_NE(j_.find(by_key, 9), nullptr);
    EXPECT_EQ(j_.find(by_key, 9)->id, "OnDisk");
    EXPECT_EQ(prev_menu_cmd_[prev_menu_cmd_.first()].tag, menu_tag::close_all);
}

// ---------------------------------------------------------------- Closing an Object's window

TEST_F(HypertextServices, AnEditedObjectTextIsOneChangeTextStepThatUndoTakesBack) {
    j_.push_back(object(7, "A").with_contents("old"));
    // The closing animation: the width of the rectangle the frame shows at each of its steps.
    regi_set_int("Text", 7, 1);
    reset_text_window_animation();
    std::uint32_t now = 5000;
    std::vector<int> widths;
    // The clock moves only when the animation sleeps, by the time it asked for, so the test
    // doesn't wait and the number of steps doesn't depend on the machine. Both functions refer to
    // locals of this test and must not be called once it has ended.
    animation_clock.ticks = [&now] { return now; };
    // Each sleep falls between two steps, which makes it the moment to measure the rectangle on
    // the frame. If none is drawn the width is noted as 0, so the step is still counted.
    animation_clock.sleep = [this, &now, &widths](int ms) {
        const std::optional<rect> shown = testing_support::drawn_box(gui::draw_context::for_window(frame));
        widths.push_back(shown ? shown->right - shown->left : 0);
        now += static_cast<std::uint32_t>(ms);
    };
    const window_id w = open(7, text_kind::object, "old");
    type_at_end(w, " and new");
    EXPECT_FALSE(close(w));
    reset_pacing_clock();
    ASSERT_EQ(widths.size(), 8u);  // one animation, shrinking towards the Object
    // Sorted when read backwards means that no width is larger than the one before it. Equal
    // neighbours pass, and so would eight equal widths, which is why the next line also asks for a
    // real difference between first and last.
    EXPECT_TRUE(std::is_sorted(widths.rbegin(), widths.rend()));
    EXPECT_GT(widths.front(), widths.back());
    EXPECT_EQ(contents(7), "old and new");
    EXPECT_NE(get_object(7)->geometry, 0u);  // where the window was, for its next opening
    EXPECT_EQ(step_names(), std::vector<std::string>{"Change Text"});
    EXPECT_EQ(document_modified(), 1);
    EXPECT_TRUE(marked_obj_.empty());
    EXPECT_FALSE(registered(w));

    edit_command(edit_code::undo);
    EXPECT_EQ(contents(7), "old");
    // The text and the window's rectangle belong to the same step: a single Undo brings back both,
    // here to "old" and to no stored rectangle.
    EXPECT_EQ(get_object(7)->geometry, 0u);
}

TEST_F(HypertextServices, AStepIsRecordedOnlyWhenTheTextOrTheStoredRectangleChanges) {
    struct close_case {
        const char* name;
        bool document_changed;  // unsaved changes elsewhere in the document
        bool stored_here;       // the Geometry is the window's own rectangle
        bool step;
    };
    // The text is "same" in all three cases, so the step depends on the other two flags. The first
    // two cases differ from the third in one flag each: an unchanged document keeps a missing
    // rectangle from being stored, and an equal rectangle leaves nothing to store.
    const close_case cases[] = {
        {"nothing stored, document unchanged: a quiet close", false, false, false},
        {"document changed, same rectangle: nothing to record", true, true, false},
        {"document changed, nothing stored: the rectangle is stored", true, false, true},
    };
    for (const close_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop shares one fixture, so steps and Objects of the case before must go, or
        // step_names() would report them again.
        clear_undo_tables();
        j_.clear();
        j_.push_back(object(7, "A").with_contents("same"));
        const window_id w = open(7, text_kind::object, "same");
        // The packed rectangle is read from the open window, so it can be put into the Object only
        // after the window has been created.
        const std::uint32_t here = pack_window_rect(w);
        if (c.stored_here) {
            object_row o = *get_object(7);
            o.geometry = here;
            set_object(o);
        }
        // The flag is set last, after the Object has been prepared, so that the case alone decides
        // it.
        clear_document_changed();
        if (c.document_changed) mark_document_changed();
        EXPECT_FALSE(close(w));
        EXPECT_EQ(step_names(), c.step ? std::vector<std::string>{"Change Text"} : std::vector<std::string>{});
        EXPECT_EQ(contents(7), "same");
        // In the first case the Geometry stays 0; in the second it was already equal to the
        // window's rectangle, and in the third the step has stored it.
        EXPECT_EQ(get_object(7)->geometry, c.stored_here || c.step ? here : 0u);
    }
}

TEST_F(HypertextServices, ALockedDocumentOrLevelClosesTheWindowWithoutStoring) {
    for (const bool level : {false, true}) {
        SCOPED_TRACE(level ? "locked level" : "locked document");
        j_.clear();
        j_.push_back(object(7, "A", 2).with_contents("old"));
        // One lock at a time: the first pass locks the document, the second only level 2, the
        // level given to the Object above. A pass therefore can't succeed because of the other
        // lock.
        file_locked = !level;
        if (level) lock_level(2);
        const window_id w = open(7, text_kind::object, "old");
        type_at_end(w, " typed");
        EXPECT_FALSE(close(w));
        EXPECT_FALSE(registered(w));
        EXPECT_EQ(contents(7), "old");
        EXPECT_TRUE(step_names().empty());
        // Both locks are lifted inside the loop so that nothing stays locked after it.
        // load_level_masks comes after set_para because the masks have to follow the cleared
        // parameter.
        file_locked = false;
        set_para(para::locked_levels, 0);
        load_level_masks();
    }
}

TEST_F(HypertextServices, JoinHypertextKeepsItsContentsAndStoresOnlyWhereTheWindowWas) {
    j_.push_back(object(7, "J").with_action(55).with_contents("own text"));
    // The window's text differs from the Object's Contents even before typing, so storing it in
    // any form would overwrite "own text" and be noticed.
    const window_id w = open(7, text_kind::object, "joined text of others");
    type_at_end(w, "!");
    EXPECT_FALSE(close(w));
    EXPECT_EQ(contents(7), "own text");
    EXPECT_NE(get_object(7)->geometry, 0u);
    // The step carries the same name although only the rectangle was stored.
    EXPECT_EQ(step_names(), std::vector<std::string>{"Change Text"});
}

TEST_F(HypertextServices, WhileStoringIsHeldTheStoredRectangleStays) {
    // Chosen to differ from the rectangle open() gives its windows; otherwise a wrongly stored one
    // could look the same.
    const std::uint32_t stored = pack_rect({16, 16, 320, 240});
    object_row o = object(7, "A").with_contents("t");
    o.geometry = stored;
    j_.push_back(o);
    // A single row in this table is enough to hold back the rectangle. It doesn't hold back the
    // text, which is stored as "text" below.
    suspend_ltrb_.push_back({});
    const window_id w = open(7, text_kind::object, "t");
    type_at_end(w, "ext");
    EXPECT_FALSE(close(w));
    EXPECT_EQ(contents(7), "text");
    EXPECT_EQ(get_object(7)->geometry, stored);
}

TEST_F(HypertextServices, ANumberOrFormulaMarksTheFormulasChanged) {
    struct recompute_case {
        std::string text;
        bool recomputes;
    };
    // The first line decides, and it must be a number as a whole or start a formula: "3\nmore
    // lines" counts, "abc\n3" and "1 2" do not. A CR before the line break does no harm, and an
    // empty text is no number.
    const recompute_case cases[] = {
        {"12.5", true}, {"=Sum", true}, {"3\nmore lines", true}, {"3\r\nmore lines", true},
        {"-4e2\n", true}, {"abc", false}, {"", false}, {"abc\n3", false}, {"1 2", false},
    };
    for (const recompute_case& c : cases) {
        SCOPED_TRACE(c.text);
        (void)take_change_marks();
        recompute_if_number(c.text);
        EXPECT_EQ(pending_change_marks().formulas, c.recomputes);
    }
}

// ---------------------------------------------------------------- Send to, Search, Print

TEST_F(HypertextServices, SendToDesktopNamesTheFileAfterTheTitlesLastPart) {
    struct name_case {
        const char* title;
        const char* file;
    };
    // The part after the last slash is used, and the result ends in .txt without a second one:
    // "notes.txt.txt" gives "notes.txt". Case matters, so "Log.TXT" still gets an ending. Since
    // something is added even to "..", giving "...txt", a title can't lead out of the Desktop
    // folder.
    const name_case cases[] = {
        {"notes.txt", "notes.txt"},   {"notes.txt.txt", "notes.txt"}, {"Plan", "Plan.txt"},
        {"a/b/Plan", "Plan.txt"},     {"../../etc/x", "x.txt"},        {"/home/u/Log.TXT", "Log.TXT.txt"},
        {"..", "...txt"},
    };
    for (const name_case& c : cases) EXPECT_EQ(desktop_text_file_name(c.title), c.file) << c.title;

    const std::string home = settings.file("home");
    fs::create_directories(home + "/Desktop");
    // The fixture starts without a home folder; pointing HOME into the private folder keeps the
    // test's file off the real desktop.
    setenv("HOME", home.c_str(), 1);
    const std::string text = "line\r\n" + field("Paris", "15B") + "\n";
    send_text_to_desktop(open(9, text_kind::object, text, "ID/with/slash"));
    EXPECT_EQ(slurp(home + "/Desktop/slash.txt"), text);  // markers and CR LF kept
    EXPECT_FALSE(fs::exists(home + "/Desktop/ID"));
}

TEST_F(HypertextServices, ServerTakesTheSelectionOrAllAndSearchAndPrintLeaveTheText) {
    const std::string text = "see " + field("Paris", "15B") + " now";
    const window_id w = open(0, text_kind::text_file, text);
    send_text_to_server(w);
    search_text_on_web(w);
    print_window_text(w);
    // The range runs from 1 up to but not including 4, the three characters of "see".
    gui::set_editor_selection(w, 1, 4);
    send_text_to_server(w);
    search_text_on_web(w);
    // Two entries for six calls: only Send to Server goes through this hook, first with the whole
    // text including field markers and hidden parts, then with the selection.
    EXPECT_EQ(actions, (std::vector<std::pair<int, std::string>>{{50, text}, {50, "see"}}));
    EXPECT_EQ(gui::editor_text(w), text);
    EXPECT_TRUE(gui::box_log().empty());
}

// ---------------------------------------------------------------- Caret, Edit menu, lines

TEST_F(HypertextServices, TheCaretStatusNamesRowColumnAndPosition) {
    const window_id w = open(0, text_kind::text_file, "ab\ncdef");
    // Positions run through line breaks: a, b and the break are 1 to 3, c is 4, so 6 stands before
    // e, the third character of row 2.
    gui::set_editor_caret(w, 6);
    show_caret_position(w);
    ASSERT_FALSE(text_.empty());
    EXPECT_EQ(text_[text_.first()].text, "Row=2  Col=3  Pos=6");
}

TEST_F(HypertextServices, TheEditMenuFollowsTheEditor) {
    const window_id w = open(0, text_kind::text_file, "abc");
    refresh_text_edit_menu(w);
    // Only the first nine characters are compared, the length of "Undo Text"; what follows in the
    // caption is left open.
    EXPECT_EQ(gui::menu_item_caption(frame, menu_tag::undo).substr(0, 9), "Undo Text");
    EXPECT_FALSE(is_menu_enabled(menu_tag::undo));
    EXPECT_FALSE(is_menu_enabled(menu_tag::cut));
    EXPECT_FALSE(is_menu_enabled(menu_tag::copy));
    EXPECT_TRUE(is_menu_enabled(menu_tag::delete_marked));
    type_at_end(w, "d");
    gui::set_editor_selection(w, 1, 3);
    refresh_text_edit_menu(w);
    EXPECT_TRUE(is_menu_enabled(menu_tag::undo));
    EXPECT_TRUE(is_menu_enabled(menu_tag::cut));
    EXPECT_TRUE(is_menu_enabled(menu_tag::copy));
    // Save is the file's own while its window has the focus: Ctrl+S reaches it even though
    // the document has no changes; an Object's window leaves Save to the document.
    EXPECT_TRUE(is_menu_enabled(menu_tag::save));
    // Save is switched off by hand, because the file window has just switched it on. That it stays
    // off shows that the refresh for an Object's window leaves it untouched.
    set_menu_enabled(menu_tag::save, 0);
    refresh_text_edit_menu(open(7, text_kind::object, "a"));
    EXPECT_FALSE(is_menu_enabled(menu_tag::save));
}

TEST_F(HypertextServices, InsertedLinesComeInListOrderEvenWhereLinesEndInCrLf) {
    const window_id w = open(0, text_kind::text_file, "top\r\nend");
    // CR and LF take a position each, so 6 is the start of "end". Inserting the lines one by one
    // at this same place would give c, b, a; the expected text also shows the new lines ending in
    // CR LF like the one already there.
    insert_lines_at(w, 6, {"a", "b", "c"});
    EXPECT_EQ(gui::editor_text(w), "top\r\na\r\nb\r\nc\r\nend");
}

TEST_F(HypertextServices, AnObjectsTextChangeMarksTheDocumentAFilesDoesNot) {
    const window_id file = open(0, text_kind::text_file, "a");
    note_text_change(file);
    EXPECT_EQ(document_modified(), 0);
    note_text_change(open(7, text_kind::object, "a"));
    EXPECT_EQ(document_modified(), 1);
}

// ---------------------------------------------------------------- Activate ID

TEST_F(HypertextServices, ActivateIdPrefersTheIdAndNeverPicksAnOpenWindowsObject) {
    // "Paris" stands both in the contents of this Object and as the ID of the next, so the first
    // call below shows which match wins.
    j_.push_back(object(2, "Lyon").with_contents("Paris is open here"));
    j_.push_back(object(3, "Paris").with_contents("nothing"));
    const window_id w = open(2, text_kind::object, "Paris is open here");

    // The Object with the ID runs its action, after the current event.
    const std::pair<int, std::string> paris_action{find_object(3)->action, "nothing"};
    activate_id(w, "Paris");
    // Still empty here: the action is only queued by activate_id and runs when pending events are
    // processed.
    EXPECT_TRUE(actions.empty());
    gui::process_pending_events();
    EXPECT_EQ(actions, (std::vector<std::pair<int, std::string>>{paris_action}));
    EXPECT_TRUE(boxes.empty());

    // Only Object 2 holds "is open", and its window is open: nothing matches.
    activate_id(w, "is open");
    gui::process_pending_events();
    EXPECT_EQ(actions.size(), 1u);
    EXPECT_EQ(boxes, std::vector<std::string>{"Activate ID: \"is open\" does not match any Object ID or contents"});

    // An empty text is reported with a box as well, and doesn't match everything.
    activate_id(w, "");
    EXPECT_EQ(boxes.size(), 2u);

    // A closed Object's contents match: no box (its window opens there).
    j_.push_back(object(4, "Nice").with_contents("is open too"));
    activate_id(w, "is open");
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(HypertextServices, TheFoundPlaceIsMappedPastFieldsAndLineEnds) {
    const std::string text = "a\r\n" + field("Rome", "15X") + " Paris";
    const std::string plain = "a\nRome Paris";
    const window_id w = open(0, text_kind::text_file, text);
    // The text holds seven more characters before "Paris" than the plain text does: the CR, three
    // markers and the hidden "15X". Plain offset 7 is thus offset 14 in the text, which is editor
    // position 15.
    const int at = text_position_of_plain_offset(text, plain, plain.find("Paris"));
    gui::set_editor_caret(w, at);
    EXPECT_EQ(gui::editor_text_range(w, at, at + 5), "Paris");
    // Without fields or CR LF the result is just the offset plus 1, from counting at 0 to counting
    // at 1.
    EXPECT_EQ(text_position_of_plain_offset("no fields", "no fields", 3), 4);
}

// ---------------------------------------------------------------- Window events

TEST_F(HypertextServices, CtrlWheelGoesToTheViewAndAPlainWheelStaysWithTheText) {
    const window_id w = open(0, text_kind::text_file, "t");
    // False means not handled here, so the editor scrolls its own text; true, as with Control
    // below, means that the view has been given the event instead.
    EXPECT_FALSE(hypertext_native_message(w, gui::native_event(gui::native_message::mouse_wheel, 120, 0)));
    EXPECT_TRUE(view_events.empty());
    EXPECT_TRUE(hypertext_native_message(w, gui::native_event(gui::native_message::mouse_wheel, -120, gui::control_key)));
    ASSERT_EQ(view_events.size(), 1u);
    EXPECT_EQ(view_events[0].message, gui::native_message::mouse_wheel);
    EXPECT_EQ(view_events[0].wparam, -120);
    EXPECT_EQ(view_events[0].lparam, 0);
}

TEST_F(HypertextServices, AMovedFileWindowIsKeptInsideTheFrameAndAMaximisedOneCoversTheView) {
    const window_id w = open(0, text_kind::text_file, "t");
    // A window of 320 by 240 whose upper left corner lies outside the frame. Ending the move is
    // what brings it back, so the native message has to follow.
    gui::move_window(w, {-300, -200, 20, 40});
    EXPECT_TRUE(hypertext_native_message(w, gui::native_event(gui::native_message::move_size_end)));
    const gui::screen_rect moved = gui::outer_rect(w);
    EXPECT_GE(moved.left, 0);
    EXPECT_GE(moved.top, 0);
    // Maximising is placed over the view, and the window's own handling still runs after it.
    EXPECT_FALSE(hypertext_native_message(w, gui::native_event(gui::native_message::size, 2)));
    const gui::screen_rect view_client = gui::captioned_client_rect(gui::outer_rect(view));
    // The text area starts one pixel below the top of the view's, so the two are compared by
    // client rectangle and not by outer edge.
    EXPECT_EQ(gui::captioned_client_rect(gui::outer_rect(w)).top, view_client.top + 1);
}

TEST_F(HypertextServices, DestroyingAWindowDropsItsRowsAndTheSpellDictionaries) {
    const window_id w = open(0, text_kind::text_file, "t");
    const window_id other = open(0, text_kind::text_file, "u");
    spell_dict_load(1);
    has_replaced_some_text_.push_back({w});
    has_replaced_some_text_.push_back({other});
    gui::destroy_window(w);
    EXPECT_FALSE(registered(w));
    EXPECT_TRUE(registered(other));
    ASSERT_EQ(has_replaced_some_text_.size(), 1u);
    EXPECT_EQ(has_replaced_some_text_[has_replaced_some_text_.first()].win, other);
    // The dictionaries go even though another text window is still open.
    EXPECT_FALSE(dictionaries_loaded());
}

TEST_F(HypertextServices, TheEditorsDialogsGetTheirHelpAndTheMenuOpeningItsRefresh) {
    // Clears the last topic, so the numbers checked below come from this test's events.
    reset_help();
    const window_id w = open(0, text_kind::text_file, "t");
    gui::event e;
    e.kind = gui::event_kind::user;
    // Message 3 asks for help and wparam picks the topic, 4 giving 121 and 5 giving 55. Message 4
    // refreshes the Edit menu. These are answered with 0, while the unknown message at the end
    // gives nullopt, so that others can still handle it.
    e.message = 3;
    e.wparam = 4;
    EXPECT_EQ(hypertext_user_event(w, e), 0);
    EXPECT_EQ(last_help_topic(), 121);
    e.wparam = 5;
    EXPECT_EQ(hypertext_user_event(w, e), 0);
    EXPECT_EQ(last_help_topic(), 55);
    e.message = 4;
    e.wparam = 0;
    EXPECT_EQ(hypertext_user_event(w, e), 0);
    EXPECT_EQ(gui::menu_item_caption(frame, menu_tag::undo).substr(0, 9), "Undo Text");
    e.message = 10003;
    EXPECT_EQ(hypertext_user_event(w, e), std::nullopt);
}

}  // namespace
}  // namespace mdr
