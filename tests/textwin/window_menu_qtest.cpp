// The Window menu with captioned child windows standing in for text windows: the arranged
// rectangles and their order, Open All's skip rules and its limit of 30, the Esc chain's
// order (text box, download, return from a visit, blank screen, closing all) with Repeat on
// afterwards, and Original Position reopening Objects at their stored rectangles.
#include "textwin/window_menu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "document/entities.h"
#include "document/level_masks.h"
#include "document/records.h"
#include "document/rich_text.h"
#include "document/sequence_table.h"
#include "editing/create/create_object.h"
#include "editing/create/text_box.h"
#include "editing/undo/undo_commands.h"
#include "entities/object_services.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "platform/gui/events.h"
#include "render/object_action_hooks.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/plain_view_fixture.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "textwin/rich_transfer.h"
#include "textwin/window_manager.h"
#include "viewport/view_state.h"
#include "web/web_requests.h"
#include "web/web_subsystem.h"

namespace mdr {
namespace {

// Runs the Window menu's row for tag as the frame's command table would: its rules in order
// until one completes the command. False when none does, or the tag has no row here.
bool do_window_menu_command(int tag) {
    // The first row with a matching tag decides the result. If none of its rules completes the
    // command the answer is false, and later rows are not looked at.
    for (const command_row& row : window_command_rows()) {
        if (row.tag != tag) continue;
        // Rules run in order and the first to return true ends the walk, so later rules have no
        // effect. Empty rule slots are skipped by the check below.
        for (command_handler rule : row.rules)
            if (rule && rule(tag, 0)) return true;
        return false;
    }
    return false;
}

using gui::screen_rect;

// Fixture with a real frame and view plus the global tables the menu code reads. Commands arriving
// at the frame are noted in tags and, while route is true, run through do_window_menu_command.
// Object actions are replaced by a hook that notes the state in openings and then opens a plain
// captioned window.
class WindowMenu : public testing::Test {
protected:
    // Being a member, the folder is there before SetUp and outlives TearDown. Some cases also
    // build document paths under it.
    testing_support::private_settings_folder settings{"window-menu", {.settings = "settings"}};
    window_id frame = no_window;
    window_id view = no_window;
    // With false the frame still notes a command in tags but does not run it. Cases that expect a
    // command to do its work directly use this: work handed to the frame would then be left undone
    // and show up in tags.
    bool route = true;       // the frame runs the Window menu's commands it gets
    std::vector<int> tags;   // commands that reached the frame
    // A snapshot taken inside the action. Both settings may have changed again by the time the
    // command returns, so checking them afterwards would not show what the action saw.
    struct opening {
        std::uint16_t ref;
        int many;       // "Text" #2 while the action ran
        int dock_mode;  // the dock mode then
        friend bool operator==(const opening&, const opening&) = default;
    };
    std::vector<opening> openings;
    std::vector<std::string> errors;

    void SetUp() override {
        // Hooks are reset before the two below are installed; the other way round would wipe them.
        testing_support::reset_all_hooks();
        register_web();
        clear_tables();
        register_window_manager();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            errors.push_back(title + ": " + text);
        };
        // Opening a real window here makes the registry grow as the actions run, which the limit
        // of 30 and the arranging after Open All depend on.
        hooks::object_actions.run_object_action = [this](int, std::uint16_t ref, const std::string&) {
            openings.push_back({ref, regi_get_int("Text", 2), get_dock_mode()});
            open_object_window(ref);
        };
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 1200, 1000};
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            // Events other than menu commands are handed back unhandled; a menu command returns 0
            // whether or not it was run.
            if (e.kind != gui::event_kind::menu) return std::nullopt;
            tags.push_back(e.tag);
            if (route) do_window_menu_command(e.tag);
            return 0;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        gui::window_spec v;
        v.parent = frame;
        // 429 - 29 gives the height of 400, and the width is 800. The expected rectangles below
        // are computed from the same two numbers.
        v.rect = {0, 29, 800, 429};  // ViewHeight 400, ViewRight 800
        view = gui::create_window(v);
        view_inst_.push_back({view});
        regi_set_int("Menu", 5, 1);  // toolbar shown
        gui::process_pending_events();
    }
    // The frame goes first, while the tables still hold their rows, so that the destroy handlers
    // of its children can remove themselves from the registry. The hooks are reset last; the ones
    // set here capture this fixture and must not outlive it.
    void TearDown() override {
        gui::destroy_window(frame);
        gui::process_pending_events();
        clear_tables();
        testing_support::reset_all_hooks();
    }
    // Runs at both ends of a case, because the tables are global and a leftover row would be seen
    // by the next case.
    static void clear_tables() {
        wind_inst_.clear();
        focused_wind_.clear();
        main_inst_.clear();
        view_inst_.clear();
        j_.clear();
        obj_seq_.clear();
        gosub_.clear();
        suspend_repeat_.clear();
        clear_marks();
        reset_window_manager();
        reset_window_menu();
        reset_view_state();
        clear_file_state();
        clear_web_requests();
    }

    // A captioned window registered while it lives.
    window_id text_window(std::uint16_t ref, screen_rect outer, int kind = 1) {
        // Makes a child of the frame and adds its registry row. A ref of 0 stands for a window
        // that belongs to no Object, such as one showing a file; it stores no rectangle on
        // closing.
        gui::window_spec d;
        d.parent = frame;
        d.rect = outer;
        d.captioned = true;
        // The handler outlives this call, so ref is captured by value.
        d.on_event = [ref](window_id w, const gui::event& e) -> gui::result {
            if (e.kind == gui::event_kind::closerequest && ref != 0) {
                // As an Object's window does: its rectangle goes into the Object unless held.
                const auto h = j_.find_first(by_key, ref);
                // Several cases open a window for a ref without making the Object, so a missing
                // row has to be tolerated here.
                if (h != object_table::npos)
                    j_.update(h, [w](object_row& o) { o.geometry = select_rect_to_store(pack_window_rect(w), o.geometry); });
            } else if (e.kind == gui::event_kind::destroy) {
                // Removing the row on destroy keeps the registry equal to the windows still alive;
                // the checks on its size and emptiness rely on that.
                wind_inst_.erase_if([w](const text_window_row& r) { return r.win == w; });
            }
            return std::nullopt;
        };
        const window_id w = gui::create_window(d);
        wind_inst_.push_back({w, ref, kind});
        return w;
    }
    // The stand-in of an Object's action: its window where the manager places it.
    void open_object_window(std::uint16_t ref) {
        // An unknown ref opens nothing. Otherwise the place comes from the Object's position and
        // its packed rectangle, so a reopened window shows what was stored.
        const object_row* o = find_object(ref);
        if (!o) return;
        text_window(ref, get_text_window_rect(frame, o->x, o->y, o->geometry).outer);
    }
    // Looks the window up anew on each call, which matters after a reopening, when an earlier id
    // no longer names the Object's window. Gives no_window if the ref has no row.
    static window_id window_of(std::uint16_t ref) {
        const auto h = wind_inst_.find_first_if([ref](const text_window_row& r) { return r.ref == ref; });
        return h == decltype(wind_inst_)::npos ? no_window : wind_inst_[h].win;
    }
    // Arranged rectangles describe the client area, so the caption and borders are taken off the
    // outer rectangle before comparing.
    static screen_rect client_in_frame(window_id w) { return gui::captioned_client_rect(gui::outer_rect(w)); }
    // Adds the Object and its sequence entry together, numbered from 1 in the order of the calls.
    void add_object(std::uint16_t ref, int level, int action, std::string contents) {
        j_.push_back(testing_support::object_at(ref, level, 100 * ref, -100).with_action(action).with_contents(contents));
        obj_seq_.push_back({ref, static_cast<std::int32_t>(obj_seq_.size() + 1), 0, "", ""});
    }
};

// ---------------------------------------------------------------- Arranging

TEST_F(WindowMenu, ArrangedRectanglesOfThreeWindows) {
    // Columns, for example: from 5 to 795 is 790, less two gaps of 8 leaves 774, a third of which
    // is 258, so they start at 5, 271 and 537. The rows share 372 less two gaps of 27, giving 106
    // each. Cascaded windows are 400 by 200, half the view each way.
    struct arrangement {
        int tag;
        screen_rect rects[3];
    } cases[] = {
        {menu_tag::cascade, {{5, 52, 405, 252}, {200, 138, 600, 338}, {395, 223, 795, 423}}},
        {menu_tag::horizontal_tile, {{5, 52, 800, 158}, {5, 185, 800, 291}, {5, 318, 800, 424}}},
        {menu_tag::vertical_tile, {{5, 52, 263, 424}, {271, 52, 529, 424}, {537, 52, 795, 424}}},
    };
    for (const arrangement& a : cases)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(arranged_window_rect(a.tag, i, 3, 400, 800, 0, 28), a.rects[i]) << a.tag << " " << i;
    // The Sequencer panel shifts them right; without the toolbar they start 28 higher.
    EXPECT_EQ(arranged_window_rect(menu_tag::cascade, 0, 3, 400, 800, 150, 0), (screen_rect{155, 24, 555, 224}));
    // With 150 taken by the panel the columns shrink to 208, since 795 - 155 - 16 is 624. The
    // middle one therefore starts at 155 + 208 + 8 = 371, a shift of 100 rather than 150.
    EXPECT_EQ(arranged_window_rect(menu_tag::vertical_tile, 1, 3, 400, 800, 150, 28), (screen_rect{371, 52, 579, 424}));
}

TEST_F(WindowMenu, CascadeTakesTheRegistryInOrderAndTheTilesBackwards) {
    // All three start at the same rectangle, so the places found later can come only from the
    // arranging.
    const window_id a = text_window(1, {0, 300, 300, 500});
    const window_id b = text_window(2, {0, 300, 300, 500});
    const window_id c = text_window(0, {0, 300, 300, 500}, 3);
    for (auto [tag, order] : {std::pair{menu_tag::cascade, std::vector<window_id>{a, b, c}},
                              std::pair{menu_tag::horizontal_tile, std::vector<window_id>{c, b, a}},
                              std::pair{menu_tag::vertical_tile, std::vector<window_id>{c, b, a}}}) {
        // Emptied before each command, so that the check further down shows this command holding
        // the rectangles and not the one before it.
        suspend_ltrb_.clear();
        EXPECT_TRUE(do_window_menu_command(tag));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(client_in_frame(order[i]), arranged_window_rect(tag, i, 3, 400, 800, 0, 28)) << tag << " " << i;
        EXPECT_FALSE(suspend_ltrb_.empty()) << tag;  // arranged places are not stored
        EXPECT_EQ(last_openall_format(), tag);
    }
}

// With fewer than two windows there is nothing to arrange: the command reports false and moves
// nothing, yet the choice is kept for a later Open All.
TEST_F(WindowMenu, ArrangingOneWindowIsRecordedButNotTaken) {
    EXPECT_EQ(last_openall_format(), menu_tag::original_position);
    const window_id w = text_window(1, {10, 300, 310, 500});
    EXPECT_FALSE(do_window_menu_command(menu_tag::cascade));
    EXPECT_EQ(last_openall_format(), menu_tag::cascade);
    EXPECT_EQ(gui::outer_rect(w), (screen_rect{10, 300, 310, 500}));
    EXPECT_TRUE(suspend_ltrb_.empty());
}

TEST_F(WindowMenu, OriginalPositionAfterCascadeReopensObjectsWhereTheyWere) {
    add_object(5, 1, 0, "five");
    add_object(6, 1, 0, "six");
    // The edges are multiples of 8, so packing loses nothing: 80, 80, 400, 320 becomes 10, 10, 50,
    // 40 units and comes back unchanged.
    j_.update(j_.find_first(by_key, 5), [](object_row& o) { o.geometry = pack_rect({80, 80, 400, 320}); });
    j_.update(j_.find_first(by_key, 6), [](object_row& o) { o.geometry = pack_rect({480, 160, 800, 400}); });
    open_object_window(5);
    // This window sits between the two Objects in the registry and has no Object to be reopened
    // from, so it must be passed over and left where the cascade put it.
    const window_id file = text_window(0, {600, 500, 900, 700}, 3);
    open_object_window(6);
    const screen_rect before5 = gui::outer_rect(window_of(5)), before6 = gui::outer_rect(window_of(6));
    regi_set_int("Text", 2, 0);
    ASSERT_TRUE(do_window_menu_command(menu_tag::cascade));
    const screen_rect file_cascaded = gui::outer_rect(file);
    // Guards the checks below: had the cascade not moved the window, finding it at its old place
    // would prove nothing.
    ASSERT_NE(gui::outer_rect(window_of(5)), before5);
    openings.clear();
    EXPECT_TRUE(do_window_menu_command(menu_tag::original_position));
    // The setting reads 1 while the windows are reopened, although it was set to 0 above and is 0
    // again at the end.
    EXPECT_EQ(openings, (std::vector<opening>{{5, 1, 0}, {6, 1, 0}}));
    // This works only if closing the cascaded windows did not store their places.
    // select_rect_to_store keeps the old geometry while suspend_ltrb_ has a row, and that row is
    // gone once the command is done.
    EXPECT_EQ(gui::outer_rect(window_of(5)), before5);
    EXPECT_EQ(gui::outer_rect(window_of(6)), before6);
    EXPECT_TRUE(gui::is_window(file));
    EXPECT_EQ(gui::outer_rect(file), file_cascaded);
    EXPECT_TRUE(suspend_ltrb_.empty());
    EXPECT_EQ(regi_get_int("Text", 2), 0);
    EXPECT_EQ(last_openall_format(), menu_tag::original_position);
}

// ---------------------------------------------------------------- Opening

TEST_F(WindowMenu, OpenAllStopsAtThirtyWindowsWithOneMessage) {
    route = false;
    // 28 windows leave room for two. Of the five Objects the first two in sequence open, the third
    // meets the limit, and the message appears once although three are left over.
    for (int i = 0; i < 28; ++i) text_window(0, {0, 300, 300, 500}, 3);
    for (std::uint16_t ref = 1; ref <= 5; ++ref) add_object(ref, 1, 0, "text");
    regi_set_int("Text", 2, 0);
    EXPECT_TRUE(do_window_menu_command(menu_tag::open_all));
    // Open All computes the sequence first and walks it in table order; for these five
    // unlinked Objects the computed order begins with the last one made.
    // Original Position, the arrangement recorded, then opens them again in place, itself.
    EXPECT_EQ(openings, (std::vector<opening>{{5, 1, 0}, {4, 1, 0}, {5, 1, 0}, {4, 1, 0}}));
    // Still 30 after the second pair of openings, because the reopened windows replace the ones
    // closed for them.
    EXPECT_EQ(wind_inst_.size(), 30u);
    EXPECT_EQ(errors, std::vector<std::string>{"Opening Textwindows: Max 30 Textwindows reached"});
    EXPECT_EQ(regi_get_int("Text", 2), 0);
    EXPECT_TRUE(tags.empty());
    EXPECT_TRUE(suspend_repeat_.empty());
}

TEST_F(WindowMenu, OpenAllSkipsWhatHasNoTextOnThisLevelAndFloatsFirst) {
    route = false;
    // Without this, Open All would end in Original Position, the starting choice, which opens the
    // Objects a second time and would double the list below.
    EXPECT_FALSE(do_window_menu_command(menu_tag::cascade));  // chosen with no window open: recorded only
    add_object(1, 1, 0, "");            // empty
    // Its contents are not an empty string, as the markup of an empty document is still text, so a
    // plain check for emptiness would let it through.
    add_object(2, 1, 42, plain_text_to_rtf(""));  // the empty rich-text document
    add_object(3, 2, 0, "elsewhere");   // another level
    add_object(4, 1, 5, "no text action");
    add_object(5, 1, 42, "rich");
    add_object(6, 1, 1, "notes.txt");
    add_object(7, 1, 38, "program.txt");
    add_object(8, 1, 0, "hyper");
    obj_seq_.push_back({99, 9, 0, "", ""});  // a stale entry naming no Object
    // Starts docked, while each opening below notes mode 0, so the windows are set floating before
    // the first one opens.
    set_dock_mode(1);
    do_window_menu_command(menu_tag::open_all);
    EXPECT_EQ(openings, (std::vector<opening>{{8, 1, 0}, {7, 1, 0}, {6, 1, 0}, {5, 1, 0}}));
    EXPECT_EQ(get_dock_mode(), 0);
}

TEST_F(WindowMenu, AnOpenAllWindowMinimisedIsRestored) {
    route = false;
    EXPECT_FALSE(do_window_menu_command(menu_tag::cascade));
    add_object(1, 1, 0, "text");
    // Replaces the fixture's hook with one that leaves the window minimised at once, so that Open
    // All itself has to restore it.
    hooks::object_actions.run_object_action = [this](int, std::uint16_t ref, const std::string&) {
        open_object_window(ref);
        gui::minimize_window(window_of(ref));
    };
    do_window_menu_command(menu_tag::open_all);
    EXPECT_FALSE(gui::is_minimized(window_of(1)));
}

TEST_F(WindowMenu, OpenAllEndsInTheArrangementChosenLastItself) {
    route = false;
    add_object(1, 1, 0, "one");
    add_object(2, 1, 0, "two");
    text_window(0, {0, 300, 300, 500}, 3);
    EXPECT_FALSE(do_window_menu_command(menu_tag::vertical_tile));  // one window: recorded only
    EXPECT_TRUE(do_window_menu_command(menu_tag::open_all));
    EXPECT_TRUE(tags.empty());  // nothing went through the frame
    std::vector<window_id> windows;
    for (const text_window_row& r : wind_inst_) windows.push_back(r.win);
    // Stops here on a wrong count, as the loop below indexes up to windows[2].
    ASSERT_EQ(windows.size(), 3u);
    // Tiles are dealt from the end of the registry, so place 0, the leftmost column, belongs to
    // windows[2].
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(client_in_frame(windows[2 - i]), arranged_window_rect(menu_tag::vertical_tile, i, 3, 400, 800, 0, 28)) << i;
}

// ---------------------------------------------------------------- The Esc chain

TEST_F(WindowMenu, EscClosesTheTextBoxOfAnObjectAndNothingElse) {
    register_create_object();
    text_window(9, {0, 300, 300, 500});
    j_.push_back(testing_support::object_at(9, 1, 0, 0).with_contents("nine"));
    // An Object still under its default ID goes away with its box; one that was renamed stays and
    // ends up as the single marked Object.
    struct box_case {
        const char* what;
        bool renamed;
        bool object_stays;
    } cases[] = {{"new Object, default ID", false, false}, {"renamed", true, true}};
    for (const box_case& c : cases) {
        const std::uint16_t ref = create_object_at(object_defaults().id_prefix, 100, 100, "", 1).value();
        ASSERT_FALSE(textbox_inst_.empty()) << c.what;
        // The rename happens while the box is open and is the one difference between the two
        // rounds.
        if (c.renamed) j_.update(j_.find_first(by_key, ref), [](object_row& o) { o.id = "Named"; });
        tags.clear();
        give_command(menu_tag::close_all);
        EXPECT_TRUE(textbox_inst_.empty()) << c.what;
        EXPECT_EQ(find_object(ref) != nullptr, c.object_stays) << c.what;
        if (c.object_stays) {
            ASSERT_EQ(marked_obj_.size(), 1u) << c.what;
            EXPECT_EQ(marked_obj_[marked_obj_.first()].ref, ref) << c.what;
        }
        EXPECT_EQ(wind_inst_.size(), 1u) << c.what;  // the text windows stay
        clear_marks();
    }
}

TEST_F(WindowMenu, EscStopsAPendingDownloadAndLeavesTheWindowsOpen) {
    // One press does one step: the first empties the request list and leaves the window alone, the
    // second finds no request and closes it.
    track_request_.push_front({.url = "example.org/a.mdr", .flag = 1});
    text_window(1, {0, 300, 300, 500});
    give_command(menu_tag::close_all);
    EXPECT_TRUE(track_request_.empty());
    EXPECT_EQ(wind_inst_.size(), 1u);
    give_command(menu_tag::close_all);  // nothing pending now: the windows close
    EXPECT_TRUE(wind_inst_.empty());
}

TEST_F(WindowMenu, EscReturnsFromAVisitOnlyWhenNoTextWindowIsOpen) {
    const std::string here = settings.path() + "/caller.mdr";
    set_current_file(here, here);
    j_.push_back(testing_support::object_at(7, 3, 0, 0));
    // The row carries the place to return to, scroll 120 and -40, but not the level. Level 3 in
    // the check below comes from Object 7.
    gosub_.push_front({7, here, 0, "", 120, -40});
    text_window(1, {0, 300, 300, 500});
    give_command(menu_tag::close_all);  // a window open: it closes, the visit stays
    EXPECT_TRUE(wind_inst_.empty());
    EXPECT_EQ(gosub_.size(), 1u);
    give_command(menu_tag::close_all);
    EXPECT_TRUE(gosub_.empty());
    const view_pos_row v = get_view_state();
    EXPECT_EQ(std::tuple(v.scroll_x, v.scroll_y, v.level), std::tuple(120, -40, 3));
    EXPECT_EQ(current_file_name()->full_name, here);
}

TEST_F(WindowMenu, EscOnTheBlankScreenGoesBackWithoutTouchingRepeat) {
    const std::string here = settings.path() + "/shown.mdr";
    // Going back has to load this document, so it is really written. Binary mode keeps the line
    // end as the two bytes given.
    std::ofstream(here, std::ios::binary) << "p_(350,20310)\r\n";
    ASSERT_EQ(open_document_file(here), 1);
    // Blank Screen shows the blank document with the one shown before it to go back to.
    backwardmdr_.push_front({currentmdr_[currentmdr_.first()].seq});
    const std::string blank = program_folder_file("blank.mdr", "");
    set_current_file(blank, blank);
    // Gives Repeat a known command, so that the end of the case can show that going back did not
    // replace it.
    remember_command(menu_tag::zoom_in);

    // A level's name box, which the chain leaves open, holds Back back.
    open_textbox(view, textbox_mode::level_name, 1, 0);
    ASSERT_FALSE(textbox_inst_.empty());
    // The command still completes, but the blank document stays current because the box is open.
    EXPECT_TRUE(do_window_menu_command(menu_tag::close_all));
    EXPECT_EQ(current_file_name()->full_name, blank);

    // The chain does not close this box, so the window and its row are removed by hand before the
    // second try.
    gui::destroy_window(textbox_inst_[textbox_inst_.first()].win);
    textbox_inst_.clear();
    EXPECT_TRUE(do_window_menu_command(menu_tag::close_all));
    EXPECT_EQ(current_file_name()->full_name, here);
    EXPECT_TRUE(backwardmdr_.empty());
    EXPECT_EQ(prev_menu_cmd_[prev_menu_cmd_.first()].tag, menu_tag::zoom_in);
    EXPECT_TRUE(suspend_repeat_.empty());
}

TEST_F(WindowMenu, EscOtherwiseClosesEveryTextWindowAndClearsTheMarks) {
    j_.push_back(testing_support::object_at(4, 1, 0, 0));
    mark_single_object(4);
    text_window(4, {0, 300, 300, 500});
    text_window(0, {0, 300, 300, 500}, 3);
    // A focus row naming one of the windows has to go with them, or it would point at a destroyed
    // window.
    focused_wind_.push_back({wind_inst_[wind_inst_.first()].win, 1});
    EXPECT_TRUE(do_window_menu_command(menu_tag::close_all));
    EXPECT_TRUE(wind_inst_.empty());
    EXPECT_TRUE(focused_wind_.empty());
    EXPECT_TRUE(marked_obj_.empty());
    EXPECT_FALSE(do_window_menu_command(menu_tag::refresh));  // not a Window menu command
}

}  // namespace
}  // namespace mdr
