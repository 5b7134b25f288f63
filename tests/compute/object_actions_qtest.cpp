// The dispatcher: its rules in their order; the text-window actions (an Object's text opens
// in its window, after Close All when only one text window may be open or the windows are
// docked; Open TextFile and Open Program find their file beside the document); the actions
// that send one menu command; opening documents, with and without a return point; going to
// a level and an ID; activation chains, which stop at cycles and at their depth; and the
// slideshow's filter. Activating an Object reaches the dispatcher through the action
// table's names.
#include "compute/object_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/training_cards.h"
#include "document/action_table.h"
#include "document/entities.h"
#include "document/records.h"
#include "entities/object_services.h"
#include "files/files_fixture.h"
#include "platform/gui/events.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/list_popups.h"
#include "support/rows.h"
#include "textwin/hypertext_window.h"
#include "textwin/window_manager.h"
#include "viewport/level_navigation.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"
#include "web/web_requests.h"
#include "web/web_subsystem.h"

namespace mdr {
namespace {

// Turns the visible effects of an action into lines of one log: the replaced window opener, the
// frame's menu events and the text window's close request all append to it. A test can therefore
// compare what happened and in which order, such as {close_all, "open 5 '' 1"}. The view, the
// current document, the message boxes and the return points are not in the log, so tests check
// them separately.
class ObjectActions : public FilesTest {
protected:
    window_id frame = no_window;
    window_id view = no_window;
    window_id text_window = no_window;
    std::string docs;               // the document's folder, ending in "/"
    std::vector<std::string> log;   // commands to the frame and windows opened, in order

    const std::string close_all = "text window asked to close";

    // The base fixture goes first, because docs is built from its root folder. The setting and the
    // tables filled here are the common start; tests that expect Close All change "Text" position
    // 2 themselves.
    void SetUp() override {
        FilesTest::SetUp();
        register_web();
        start_workflow();
        reset_window_manager();
        register_object_actions();
        action_window_opener = [this](std::uint16_t ref, const std::string& file, int kind, bool read_only) {
            log.push_back("open " + std::to_string(ref) + " '" + file + "' " + std::to_string(kind) +
                          (read_only ? " ro" : ""));
            return true;
        };
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 800, 600};
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            // Events other than menu commands get an empty result and leave no line, so painting
            // or sizing the frame cannot disturb the comparisons.
            if (e.kind != gui::event_kind::menu) return std::nullopt;
            log.push_back("menu " + std::to_string(e.tag));
            return 0;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        // A text window that answers Close All's close request by staying open.
        desc.kind = gui::window_kind::child;
        // The spec is reused: the child keeps the frame's rectangle, while its kind, parent and
        // handler are replaced.
        desc.parent = frame;
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            // The request is answered without destroying anything, so text_window stays a valid id
            // and one test can list it in wind_inst_ again for case after case.
            if (e.kind != gui::event_kind::closerequest) return std::nullopt;
            log.push_back(close_all);
            return 0;
        };
        text_window = gui::create_window(desc);
        view = testing_support::frame_window(1200, 900);
        view_inst_.push_back({view});
        // Delivers the events that creating the windows left waiting, so they do not arrive in the
        // middle of a test.
        gui::process_pending_events();
        // The closing "/" is part of the value, because tests form paths by plain joining, as in
        // docs + "Notes.txt".
        docs = (root / "docs").string() + "/";
        make_current(docs + "Plan.mdr");
        // With 1 here and no docking, an open text window is left alone; a test that wants Close
        // All sets this to 0.
        regi_set_int("Text", 2, 1);
    }
    // The child window is destroyed before its parent frame, and pending events are processed
    // while the fixture that the handlers capture still exists. The base fixture is taken down
    // last.
    void TearDown() override {
        gui::destroy_window(view);
        gui::destroy_window(text_window);
        gui::destroy_window(frame);
        gui::process_pending_events();
        main_inst_.clear();
        view_inst_.clear();
        gosub_.clear();
        clear_web_requests();
        gui::clear_scripted_answers();
        wind_inst_.clear();
        reset_object_actions();
        reset_window_manager();
        clear_document_tables();
        FilesTest::TearDown();
    }
    // Clears the log and the boxes first, so both describe this one call and nothing earlier.
    // Document tables, wind_inst_, return points and the view carry over from call to call, and a
    // test that needs them fresh must reset them.
    std::vector<std::string> run(int code, std::uint16_t ref, const std::string& extension) {
        log.clear();
        boxes.clear();
        run_object_action(code, ref, extension);
        return log;
    }
};

using lines = std::vector<std::string>;

// The close line must come before the open line. In {1, 1, true, true} several windows are
// allowed, yet docking alone is enough to close; in {0, 0, false, false} one window is the limit,
// but none is open and only "open 5 '' 1" is logged. The extension passed in shows up nowhere.
TEST_F(ObjectActions, ObjectTextOpensAfterCloseAllOnlyWhenOneWindowMayBeOpenOrDocked) {
    const struct {
        int many;  // "Text" position 2
        int docked;
        bool window_open;
        bool closes;
    } cases[] = {
        {0, 0, true, true},  {1, 0, true, false}, {1, 1, true, true},  {0, 1, true, true},
        // With no text window open, Close All would go back to a return point instead.
        {0, 0, false, false}, {1, 1, false, false},
    };
    for (const auto& c : cases) {
        regi_set_int("Text", 2, c.many);
        set_dock_mode(c.docked);
        // Rows from the case before must go, or a case with window_open false would still find a
        // text window listed.
        wind_inst_.clear();
        if (c.window_open) wind_inst_.push_back({text_window, 9, text_kind::object});
        lines expected;
        if (c.closes) expected.push_back(close_all);
        expected.push_back("open 5 '' 1");
        EXPECT_EQ(run(action_code::open_hypertext, 5, "ignored contents"), expected)
            << c.many << c.docked << c.window_open;
    }
}

// Ref 7 is passed but 0 is logged: a file's window carries no Object. Unquoted, the name ends at
// the first blank, so "Notes.txt 3 Intro" gives Notes.txt; quotes keep the blank in "My
// Notes.txt". A full path is used as it stands. Text files open as kind 3 and programs as kind 6.
TEST_F(ObjectActions, TextFilesAreFoundBesideTheDocumentAndOpenByTheirKind) {
    const std::string notes = make_file(docs + "Notes.txt");
    const std::string spaced = make_file(docs + "My Notes.txt");
    const std::string source = make_file(docs + "src/Main.cpp");
    const std::string elsewhere = make_file((root / "other/Read Me.txt").string());
    const struct {
        int code;
        std::string extension;
        std::string opened;
    } cases[] = {
        {action_code::open_text_file, "Notes.txt", "open 0 '" + notes + "' 3"},
        {action_code::open_text_file, "Notes.txt 3 Intro", "open 0 '" + notes + "' 3"},  // parameters unused
        {action_code::open_text_file, "\"My Notes.txt\"", "open 0 '" + spaced + "' 3"},
        {action_code::open_text_file, "\"" + elsewhere + "\"", "open 0 '" + elsewhere + "' 3"},
        {action_code::open_program, "src/Main.cpp", "open 0 '" + source + "' 6"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.code, 7, c.extension), lines{c.opened}) << c.extension;

    // The loop above ran with no text window listed, so nothing could close. Now one is listed and
    // the limit is one window, which shows that opening a program closes first as well.
    regi_set_int("Text", 2, 0);
    wind_inst_.push_back({text_window, 0, text_kind::text_file});
    EXPECT_EQ(run(action_code::open_program, 0, "src/Main.cpp"), (lines{close_all, "open 0 '" + source + "' 6"}));
}

// The setting and the listed window are such that a successful open would log close_all first. An
// empty log therefore proves that the file is looked up before Close All is sent, and that a
// failed lookup costs the user no window.
TEST_F(ObjectActions, AFileThatCannotBeFoundOpensNothingAndClosesNothing) {
    regi_set_int("Text", 2, 0);
    wind_inst_.push_back({text_window, 0, text_kind::text_file});
    const struct {
        int code;
        const char* extension;
    } cases[] = {
        {action_code::open_text_file, "Missing.txt"},
        {action_code::open_text_file, "notes.txt"},  // names keep their case
        {action_code::open_program, ""},
        {action_code::open_text_file, "\"Unclosed.txt"},
    };
    // Gives the "notes.txt" case a file that differs by case alone; without it that case would
    // fail merely because the folder is empty.
    make_file(docs + "Notes.txt");
    for (const auto& c : cases) EXPECT_EQ(run(c.code, 0, c.extension), lines{}) << c.extension;
    // Runs the empty name again because run() clears the boxes, and the loop ended on a different
    // case.
    run(action_code::open_program, 0, "");
    EXPECT_EQ(boxes.size(), 1u);  // "Filename is empty"
}

// Open RichText: the window is titled with the Object's ID; an Object that is gone opens
// nothing and closes nothing.
TEST_F(ObjectActions, RichTextOpensTheObjectsRichWindowTitledWithItsId) {
    j_.push_back(testing_support::object_at(5, 1, 0, 0).with_id("Letter").with_contents("{\\rtf1\\ansi x}"));
    regi_set_int("Text", 2, 0);
    wind_inst_.push_back({text_window, 9, text_kind::rich});
    // The ID travels in the opener's file argument, so 'Letter' stands where a text file's path
    // would be. Ref 6 has no Object; close_all is absent from its log, so the Object is looked up
    // before anything is closed.
    EXPECT_EQ(run(action_code::open_rich_text, 5, ""), (lines{close_all, "open 5 'Letter' 7"}));
    EXPECT_EQ(run(action_code::open_rich_text, 6, ""), lines{});
}

// A listed text window, a limit of one and an existing Notes.txt are in place, so a code wrongly
// treated as a text action would leave a line. An empty log means just that no window was opened
// or asked to close and no menu command was sent.
TEST_F(ObjectActions, CodesWithoutABuiltRuleAndTheSlideshowDoNothing) {
    regi_set_int("Text", 2, 0);
    wind_inst_.push_back({text_window, 0, text_kind::text_file});
    make_file(docs + "Notes.txt");
    for (int code : {action_code::no_action, 13, 57, 58, 61, -1, action_code::open_file, action_code::open_url,
                     action_code::run_program})
        EXPECT_EQ(run(code, 5, "Notes.txt"), lines{}) << code;

    // Both codes open a window when no slideshow runs, so the empty logs come from the slideshow
    // state and not from a missing file or rule.
    set_slideshow_running(true);
    EXPECT_EQ(run(action_code::open_hypertext, 5, ""), lines{});
    EXPECT_EQ(run(action_code::open_text_file, 5, "Notes.txt"), lines{});
}

// Object 5 sets no action and opens its own text, as open_hypertext does. Object 6 passes its
// contents on as the file name. Object 7 holds two names separated by ";", so a popup lists them
// under a title row, and dismissing it still counts as handled: the call returns true.
TEST_F(ObjectActions, ActivatingAnObjectRunsItsActionOrOffersItsChoices) {
    j_.push_back(testing_support::object_at(5, 1, 0, 0).with_contents("text of 5"));
    j_.push_back(
        testing_support::object_at(6, 1, 0, 0).with_action(action_code::open_text_file).with_contents("Notes.txt"));
    j_.push_back(
        testing_support::object_at(7, 1, 0, 0).with_action(action_code::open_text_file).with_contents("A.txt;B.txt"));
    const std::string notes = make_file(docs + "Notes.txt");
    gui::script_popup_choice(0);  // the choice is dismissed, so its record stays
    // These activations do not go through run(), so the log is cleared by hand and gathers the
    // lines of Objects 5 and 6 together.
    log.clear();
    EXPECT_TRUE(object_action_descriptor(5));
    EXPECT_TRUE(object_action_descriptor(6));
    EXPECT_EQ(log, (lines{"open 5 '' 1", "open 0 '" + notes + "' 3"}));
    EXPECT_TRUE(object_action_descriptor(7));
    const std::vector<testing_support::list_popup> shown = testing_support::recorded_list_popups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].items, (lines{"[Open TextFile*]", "A.txt", "B.txt"}));
}

// Of these numbers, 200 sends menu command 999 and the other four leave the log empty. Card 108
// loads a document instead and has its own test at the end.
TEST_F(ObjectActions, TrainingCardsRunTheirMenuCommandOrNothing) {
    for (int card : {150, 250, 99, 300, 200}) {
        log.clear();
        do_training_card(card);
        EXPECT_EQ(log, card == 200 ? lines{"menu 999"} : lines{}) << card;
    }
}

// ---------------------------------------------------------------- [SECTION] Order and menus

// Several rules may serve one code, so their order is behaviour: it must survive every edit
// of the list.
TEST_F(ObjectActions, RulesAreTriedInTheirOrder) {
    namespace ac = action_code;
    // Each inner list is one rule with the codes it serves. The comparison covers the order inside
    // a list too, so adding, moving or removing a code must be matched here. open_mindara_file is
    // listed twice: the web rule has to come first, or an address would be taken for a file name.
    const std::vector<std::vector<std::int32_t>> expected = {
        {ac::open_url},
        {ac::open_file},
        {ac::open_rich_text},
        {ac::open_hypertext},
        {ac::open_2nd_mindara_file},
        {ac::analyze, ac::open_home_file, ac::back, ac::close, ac::compute, ac::end_program, ac::generate_ideas,
         ac::level_down, ac::level_up, ac::save_mindara_file, ac::zoom_in, ac::zoom_out},
        {ac::open_mindara_file},  // an "http://" address first
        {ac::open_mindara_file},
        {ac::open_sub_mindara_file},
        {ac::open_checklist},
        {ac::join_hypertext, ac::join_richtext},
        {ac::open_help_file},
        {ac::open_text_file, ac::open_program},
        {ac::activate_id_named},
        {ac::activate_id},
        {ac::activate_cluster},
        {ac::clone_from_file},
        {ac::change_id},
        {ac::compute_increment, ac::compute_set},
        {ac::dde_open_file, ac::dde_execute, ac::dde_request},
        {ac::send_to_server},
        {ac::gosub_level_id},
        {ac::goto_level_id},
        {ac::play_file},
        {ac::run_program},
        {ac::select_id, ac::show_links, ac::spin, ac::toggle_0_1, ac::toggle_annotation, ac::toggle_blink,
         ac::toggle_color, ac::toggle_underline, ac::toggle_droptext, ac::toggle_level},
    };
    EXPECT_EQ(action_rule_codes(), expected);
}

// The tags are written as numbers, so a renumbered menu constant fails here instead of changing
// both sides at once. The whole log is compared: one menu line, no window opened or closed, and
// "ignored" without effect.
TEST_F(ObjectActions, MenuCommandActionsSendTheirOneCommand) {
    const struct {
        int code;
        int tag;
    } cases[] = {
        {action_code::analyze, 11214},   {action_code::open_home_file, 11073}, {action_code::back, 11074},
        {action_code::close, 11251},     {action_code::compute, 11247},        {action_code::end_program, 11092},
        {action_code::generate_ideas, 11216}, {action_code::level_down, 11123}, {action_code::level_up, 11122},
        {action_code::save_mindara_file, 11076}, {action_code::zoom_in, 11135}, {action_code::zoom_out, 11136},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.code, 5, "ignored"), lines{"menu " + std::to_string(c.tag)}) << c.code;
}

// ---------------------------------------------------------------- [SECTION] Levels and documents

class Navigation : public ObjectActions {
protected:
    // Level and scroll position are compared together, so a view on the right level but centred
    // elsewhere is a mismatch.
    struct place {
        std::int32_t level, scroll_x, scroll_y;
        friend bool operator==(const place&, const place&) = default;
    };
    static place now() {
        const view_pos_row v = get_view_state();
        return {v.level, v.scroll_x, v.scroll_y};
    }
    // Where go_to_level takes the view from level 1 at its origin.
    static place reached(std::int32_t x, std::int32_t y, std::int32_t level) {
        // Expected places come from go_to_level itself and not from fixed scroll numbers, so they
        // hold whatever the size of the view. The call moves the view and leaves it at level 1,
        // origin: compute a target before setting a test's starting position, or read now() first.
        // The level is the last argument here but the first field of place.
        set_view_position(1, 0, 0);
        go_to_level(x, y, level);
        const place p = now();
        set_view_position(1, 0, 0);
        return p;
    }
    std::string title() const { return gui::window_title(frame); }
    // A document file beside the current one holding its Objects' records.
    std::string make_doc(const std::string& name, const std::string& objects) {
        // Ends every document with the same p_ record after its Objects, and returns the full
        // path, which tests compare with current().
        return make_file(docs + name, objects + "p_(350,20310)\n");
    }
    // Builds one record line: object_record(1, "Start", 2, 600, 200) gives
    // j_(1,"Start",2,600,200,0,12,161,15,8193,0,0,""). The ID is placed between the quotes
    // unchanged, so it should contain no quote itself.
    static std::string object_record(int ref, const std::string& id, int level, int x, int y, int action = 12) {
        return "j_(" + std::to_string(ref) + ",\"" + id + "\"," + std::to_string(level) + "," + std::to_string(x) + "," +
               std::to_string(y) + ",0," + std::to_string(action) + ",161,15,8193,0,0,\"\")\n";
    }
    // The empty check keeps first() from being used as an index when no document is current.
    std::string current() const { return currentmdr_.empty() ? "" : currentmdr_[currentmdr_.first()].name; }
};

TEST_F(Navigation, GotoLevelIdGoesToTheLevelAndCentresOnTheFirstObjectOfThatId) {
    j_.push_back(testing_support::object_at(1, 1, 500, 300).with_id("Intro"));
    j_.push_back(testing_support::object_at(2, 3, 800, -400).with_id("Intro"));
    j_.push_back(testing_support::object_at(3, 3, 100, 100).with_id("Intro"));  // later in table order
    j_.push_back(testing_support::object_at(4, 3, 700, 700).with_id(" "));
    // The calls to reached() all run while this table is built, before the loop moves the view. "3
    // Intro" centres on Object 2 at (800, -400); an empty extension means level 1; 9999 is held to
    // level 250.
    const struct {
        const char* extension;
        place expected;
    } cases[] = {
        {"3 Intro", reached(800, -400, 3)},
        {"1 Intro", reached(500, 300, 1)},
        {"3", reached(0, 0, 3)},
        {"", reached(0, 0, 1)},
        {"5 Intro", reached(0, 0, 5)},    // no such Object on that level
        {"3 intro", reached(0, 0, 3)},    // IDs keep their case
        {"3  ", reached(0, 0, 3)},        // the ID " " names no Object
        {"9999 Intro", reached(0, 0, 250)},
    };
    ASSERT_NE(cases[0].expected, cases[2].expected);  // centring moves the view off the origin
    for (const auto& c : cases) {
        // Neighbouring cases such as "3 intro" and "3  " expect the same place, so without this
        // reset the second would pass even if the action did nothing.
        set_view_position(1, 0, 0);
        EXPECT_EQ(run(action_code::goto_level_id, 7, c.extension), lines{}) << c.extension;
        EXPECT_EQ(now(), c.expected) << c.extension;
        // Going to a level leaves no return point; that is what separates it from the gosub
        // action.
        EXPECT_TRUE(gosub_.empty());
    }
}

TEST_F(Navigation, GosubLevelIdAddsAReturnPointPerVisitAndShowsASubwindow) {
    j_.push_back(testing_support::object_at(7, 1, 0, 0).with_id("Caller").with_action(action_code::gosub_level_id));
    j_.push_back(testing_support::object_at(8, 3, 800, -400).with_id("Intro"));
    // Must come before the starting position is set, because reached() puts the view back at the
    // origin.
    const place target = reached(800, -400, 3);
    set_view_position(1, 12, -34);
    run(action_code::gosub_level_id, 7, "3 Intro");
    EXPECT_EQ(now(), target);
    ASSERT_EQ(gosub_.size(), 1u);
    // The newest return point is the table's first row: after the second visit this same
    // expression yields number 2.
    const return_point_row first = gosub_[gosub_.first()];
    EXPECT_EQ(first.ref, 7);
    EXPECT_EQ(first.text, "Caller");
    EXPECT_EQ(first.file, docs + "Plan.mdr");
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.scroll_x, 12);
    EXPECT_EQ(first.scroll_y, -34);
    EXPECT_TRUE(title().starts_with("Subwindow of: ")) << title();

    run(action_code::gosub_level_id, 7, "1");
    ASSERT_EQ(gosub_.size(), 2u);
    // The number counts return points and is not the level: this visit left from level 3, yet the
    // number is 2. Its scroll position is the place the first visit went to.
    EXPECT_EQ(gosub_[gosub_.first()].number, 2);
    EXPECT_EQ(gosub_[gosub_.first()].scroll_x, target.scroll_x);

    // An Object that is gone has no return point to give: nothing happens.
    run(action_code::gosub_level_id, 99, "3 Intro");
    EXPECT_EQ(gosub_.size(), 2u);
    // The second visit ended on level 1 and the refused one asked for level 3, so level 1 shows
    // that the view did not move.
    EXPECT_EQ(now().level, 1);
}

TEST_F(Navigation, OpenMindaraFileOpensTheDocumentThenCentresOnItsObject) {
    // Differs from the current Plan.mdr by case alone, and current() compares exact strings, so
    // the two are told apart. Plan.mdr is only named as current; this test writes no such file.
    const std::string plan = make_doc("plan.mdr", object_record(1, "Start", 2, 600, 200));
    const place start = reached(600, 200, 2);
    run(action_code::open_mindara_file, 0, "plan.mdr 2 Start");
    EXPECT_EQ(current(), plan);
    EXPECT_EQ(now(), start);
    EXPECT_TRUE(boxes.empty());

    // Without going back to Plan.mdr, current() would equal plan before the next action had run.
    make_current(docs + "Plan.mdr");
    set_view_position(1, 0, 0);
    run(action_code::open_mindara_file, 0, "plan");  // ".mdr" added
    EXPECT_EQ(current(), plan);
    EXPECT_EQ(now().level, 1);

    make_current(docs + "Plan.mdr");
    // The refused name also carries "2 Start"; staying on level 1 shows that the level part is
    // dropped together with the document.
    run(action_code::open_mindara_file, 0, "plan.txt 2 Start");
    EXPECT_EQ(boxes, lines{"File Name: File extension must be .mdr"});
    EXPECT_EQ(current(), docs + "Plan.mdr");
    EXPECT_EQ(now().level, 1);
}

TEST_F(Navigation, OpenMindaraFileCancelledAtTheSaveQuestionOpensAndSearchesNothing) {
    make_doc("plan.mdr", object_record(1, "Start", 2, 600, 200));
    j_.push_back(testing_support::object_at(7, 1, 0, 0).with_id("Caller"));
    // A changed document is what brings up the save question that the scripted Cancel answers.
    mark_document_changed();
    gui::script_answer(gui::answer_cancel());
    run(action_code::open_mindara_file, 0, "plan.mdr 2 Start");
    EXPECT_EQ(current(), docs + "Plan.mdr");
    EXPECT_EQ(now().level, 1);

    // OpenSub then records no return point either.
    gui::script_answer(gui::answer_cancel());
    run(action_code::open_sub_mindara_file, 7, "plan.mdr 2 Start");
    EXPECT_EQ(current(), docs + "Plan.mdr");
    EXPECT_TRUE(gosub_.empty());
}

TEST_F(Navigation, AWebAddressIsRequestedWithItsLevelAndId) {
    run(action_code::open_mindara_file, 0, "http://example.org/maps/a.mdr 2 Start here");
    ASSERT_EQ(track_request_.size(), 1u);
    const track_request_row r = track_request_[track_request_.first()];
    EXPECT_EQ(r.url, "example.org/maps/a.mdr");
    EXPECT_EQ(r.extra, "Start here");
    EXPECT_EQ(r.flag, 2);
    EXPECT_EQ(r.mode, 1);
    EXPECT_EQ(current(), docs + "Plan.mdr");
}

TEST_F(Navigation, OpenSubRecordsItsReturnPointOnlyWhenTheDocumentOpened) {
    const std::string sub = make_doc("Sub.mdr", object_record(1, "Start", 2, 600, 200));
    j_.push_back(testing_support::object_at(7, 1, 0, 0).with_id("Caller").with_action(action_code::open_sub_mindara_file));

    // A missing document (declined to be created) or a refused name: no return point.
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    run(action_code::open_sub_mindara_file, 7, "Missing.mdr");
    // Sub.mdr exists, but Sub.txt is refused for its extension. The next call names a good
    // document and fails because ref 99 has no Object to return to.
    run(action_code::open_sub_mindara_file, 7, "Sub.txt");
    run(action_code::open_sub_mindara_file, 99, "Sub.mdr");  // no such Object
    EXPECT_TRUE(gosub_.empty());
    EXPECT_EQ(current(), docs + "Plan.mdr");

    // An off-origin start makes the saved scroll values recognisable: the return point must hold 5
    // and 6, not zeros.
    set_view_position(1, 5, 6);
    run(action_code::open_sub_mindara_file, 7, "Sub.mdr 2 Start");
    EXPECT_EQ(current(), sub);
    // Read first: reached() moves the view itself, and the compilers order arguments apart.
    const place got = now();
    EXPECT_EQ(got, reached(600, 200, 2));
    ASSERT_EQ(gosub_.size(), 1u);
    const return_point_row back = gosub_[gosub_.first()];
    // File, ref, ID and scroll position all describe the document that was left, although they are
    // read after Sub.mdr has become current.
    EXPECT_EQ(back.file, docs + "Plan.mdr");
    EXPECT_EQ(back.ref, 7);
    EXPECT_EQ(back.text, "Caller");
    EXPECT_EQ(back.number, 1);
    EXPECT_EQ(back.scroll_x, 5);
    EXPECT_EQ(back.scroll_y, 6);
    EXPECT_TRUE(title().starts_with("Subwindow of: ")) << title();
}

TEST_F(Navigation, DuringASlideshowOnlyMovingBetweenDocumentsAndLevelsRuns) {
    const std::string sub = make_doc("Sub.mdr", object_record(1, "Start", 2, 600, 200));
    j_.push_back(testing_support::object_at(7, 1, 0, 0).with_id("Caller"));
    set_slideshow_running(true);
    // analyze is blocked here while open_home_file below still sends its command, although one
    // rule serves both. The slideshow filter thus depends on the action code, not on the rule.
    for (int code : {action_code::no_action, action_code::open_hypertext, action_code::open_rich_text,
                     action_code::run_program, action_code::activate_id, action_code::analyze})
        EXPECT_EQ(run(code, 7, "Sub.mdr"), lines{}) << code;
    EXPECT_EQ(run(action_code::open_home_file, 7, ""), lines{"menu 11073"});
    run(action_code::goto_level_id, 0, "3");
    EXPECT_EQ(now().level, 3);
    run(action_code::open_sub_mindara_file, 7, "Sub.mdr");
    EXPECT_EQ(current(), sub);
    EXPECT_EQ(gosub_.size(), 1u);
    set_slideshow_running(false);
}

// ---------------------------------------------------------------- [SECTION] Activation

TEST_F(ObjectActions, ActivateIdChoosesTheHighestLevelThenTheLowestRefButNeverItself) {
    j_.push_back(testing_support::object_at(10, 1, 0, 0).with_id("X").with_action(action_code::activate_id));
    j_.push_back(testing_support::object_at(20, 3, 0, 0).with_id("X"));
    j_.push_back(testing_support::object_at(15, 3, 0, 0).with_id("X"));
    j_.push_back(testing_support::object_at(12, 5, 0, 0).with_id("X").with_action(action_code::activate_id));
    j_.push_back(testing_support::object_at(30, 9, 0, 0).with_id("x"));
    EXPECT_EQ(run(action_code::activate_id, 10, ""), lines{"open 15 '' 1"});
    EXPECT_EQ(run(action_code::activate_id_named, 10, "X"), lines{"open 15 '' 1"});
    EXPECT_EQ(run(action_code::activate_id_named, 15, "X"), lines{"open 20 '' 1"});
    // Ref 0 is no Object, yet a named activation still works, since the ID to find comes from the
    // extension.
    EXPECT_EQ(run(action_code::activate_id_named, 0, "x"), lines{"open 30 '' 1"});
    EXPECT_TRUE(boxes.empty());

    const struct {
        int code;
        std::uint16_t ref;
        const char* extension;
        const char* box;
    } missing[] = {
        {action_code::activate_id_named, 10, "Nobody", "Error: Another ID \"Nobody\" not found"},
        {action_code::activate_id_named, 30, "x", "Error: Another ID \"x\" not found"},
        {action_code::activate_id, 30, "", "Error: Another ID \"x\" not found"},
    };
    // Object 30 is the sole holder of "x", so asking from 30 finds no other Object and reports it,
    // whether the ID is given or taken from the Object.
    for (const auto& m : missing) {
        EXPECT_EQ(run(m.code, m.ref, m.extension), lines{}) << m.extension;
        EXPECT_EQ(boxes, lines{m.box});
    }
    EXPECT_EQ(run(action_code::activate_id, 99, ""), lines{});  // no Object, no ID, no box
    EXPECT_TRUE(boxes.empty());
}

// Links are followed depth first. From 1 the first Link leads to 2, itself a cluster: its Link
// back to 1 is skipped, then 4 and 3 open. Back at 1, the Link to 3 finds it already activated,
// and the temporary Link to 6 is not followed. The log is therefore 4, then 3.
TEST_F(ObjectActions, ActivateClusterActivatesTheLinkedObjectsInLinkOrderOnce) {
    j_.push_back(testing_support::object_at(1, 1, 0, 0).with_action(action_code::activate_cluster));
    j_.push_back(testing_support::object_at(2, 1, 0, 0).with_action(action_code::activate_cluster));
    j_.push_back(testing_support::object_at(3, 1, 0, 0));
    j_.push_back(testing_support::object_at(4, 1, 0, 0));
    j_.push_back(testing_support::object_at(5, 1, 0, 0));
    j_.push_back(testing_support::object_at(6, 1, 0, 0));
    b_.push_back(testing_support::link_between(1, 2));
    b_.push_back(testing_support::link_between(5, 1));  // into 1: not followed from 1
    b_.push_back(testing_support::link_between(1, 3));
    b_.push_back(testing_support::link_between(1, 6).with_style(temporary_link_style));
    b_.push_back(testing_support::link_between(2, 1));  // back to the start
    b_.push_back(testing_support::link_between(2, 4));
    b_.push_back(testing_support::link_between(2, 3));  // 3 once, when 2 reaches it
    EXPECT_EQ(run(action_code::activate_cluster, 1, ""), (lines{"open 4 '' 1", "open 3 '' 1"}));
    EXPECT_EQ(run(action_code::activate_cluster, 3, ""), lines{});  // no Links from 3
    // The chain is forgotten once the action ends: the next click runs it all again.
    EXPECT_EQ(run(action_code::activate_cluster, 1, ""), (lines{"open 4 '' 1", "open 3 '' 1"}));
}

// Activate ID* Objects naming each other: the chain goes round once and stops at the
// Object it started from; a straight chain stops at its depth.
TEST_F(ObjectActions, ActivationChainsStopAtACycleAndAtTheirDepth) {
    j_.push_back(testing_support::object_at(1, 1, 0, 0).with_id("A").with_action(action_code::activate_id_named).with_contents("B"));
    j_.push_back(testing_support::object_at(2, 1, 0, 0).with_id("B").with_action(action_code::activate_id_named).with_contents("C"));
    j_.push_back(testing_support::object_at(3, 1, 0, 0).with_id("C").with_action(action_code::activate_id_named).with_contents("A"));
    // The path is 1, then B (2), then C (3), whose "A" leads back to 1. The chain ends silently,
    // without the "not found" box.
    EXPECT_EQ(run(action_code::activate_id_named, 1, "B"), lines{});
    EXPECT_TRUE(boxes.empty());

    // Objects N1, N2 and so on each name the next, and the last opens its text. The starting
    // Object counts towards the depth: max_action_depth Objects still reach the last one, and one
    // more opens nothing.
    for (const int length : {max_action_depth, max_action_depth + 1}) {
        // Refs and IDs start again from 1 for each length, so rows left from the cycle or the
        // shorter chain would clash with the new ones.
        clear_document_tables();
        for (int k = 1; k <= length; ++k)
            j_.push_back(testing_support::object_at(static_cast<std::uint16_t>(k), 1, 0, 0)
                             .with_id("N" + std::to_string(k))
                             .with_action(k == length ? action_code::open_hypertext : action_code::activate_id_named)
                             .with_contents("N" + std::to_string(k + 1)));
        const lines reached = run(action_code::activate_id_named, 1, "N2");
        if (length == max_action_depth)
            EXPECT_EQ(reached, lines{"open " + std::to_string(length) + " '' 1"});
        else
            EXPECT_EQ(reached, lines{});
    }
}

TEST_F(ObjectActions, TrainingCardsOpenTheirSampleDocument) {
    // The sample is written to the program folder and not beside the current document, which is
    // where card 108 has to find it.
    make_file(program + "navigate.mdr", "j_(1,\"Sample\",1,0,0,0,0,161,15,8193,0,0,\"\")\np_(350,20310)\n");
    do_training_card(108);
    // An assertion that stops the test, because the next line reads the first Object and needs one
    // to exist.
    ASSERT_EQ(j_.size(), 1u);
    EXPECT_EQ(j_.begin()->id, "Sample");
}

}  // namespace
}  // namespace mdr
