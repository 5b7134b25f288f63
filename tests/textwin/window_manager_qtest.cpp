// The text-window manager with plain captioned child windows standing in for text windows:
// where a new window goes (floating, docked, clamped into the frame), docking and undocking
// by drag and by command with storing held, closing all when handlers close windows
// themselves, Ctrl+Tab's order, the default size, the hold's release, inserting at the
// focused window and the "Text" settings it reads.
#include "textwin/textwin_subsystem.h"
#include "textwin/window_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/hooks.h"
#include "document/records.h"
#include "document/rich_text.h"
#include "platform/gui/events.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/window_order.h"
#include "platform/richedit/rich_editor.h"
#include "render/object_action_hooks.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "textwin/rich_transfer.h"
#include "viewport/hooks.h"

namespace mdr {
namespace {

using gui::screen_rect;

// Each test gets a frame, a view inside it and one Object, 5, in j_. Windows made by text_window()
// put their own row into wind_inst_ and take it out on destruction, so the registry follows what
// the manager closes. Hooks record Objects activated and errors instead of acting on them, and the
// tests compare these records with the state of the registry and the dock.
class WindowManager : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"window-manager", {.settings = "settings"}};
    window_id frame = no_window;
    window_id view = no_window;
    std::vector<int> tags;                                 // commands that reached the frame
    std::vector<std::pair<int, std::uint16_t>> actions;    // Objects activated: action, ref
    std::vector<std::string> errors;
    // A window destroyed without a close request has no entry here, which lets a test tell the two
    // ways of going apart.
    std::map<window_id, int> close_requests;
    std::map<window_id, std::function<void()>> on_close;   // what a window's close handler does
    std::map<window_id, bool> keeps_open;                  // handles its close request: stays
    std::vector<bool> held_while_closing;                  // suspend_ltrb_ at each close request
    int side = 0;                                          // the Sequencer panel's width

    void SetUp() override {
        // The reset comes before registration because it would otherwise wipe the hooks through
        // which some tests call the manager, such as hooks::document.close_all_text_windows.
        testing_support::reset_all_hooks();
        clear_tables();
        register_window_manager();
        // Read through the fixture at each call, so a test changes the panel's width just by
        // assigning side.
        hooks::shell.sequencer_panel_width = [this] { return side; };
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            errors.push_back(title + ": " + text);
        };
        // Activating an Object is only noted and opens no window. After docking or undocking the
        // registry therefore stays empty, and the reopening shows as an entry in actions.
        hooks::object_actions.run_object_action = [this](int action, std::uint16_t ref, const std::string&) {
            actions.emplace_back(action, ref);
        };
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 1200, 1000};
        // The Window menu's Close All stands in as closing the text windows.
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::menu) return std::nullopt;
            // Noted before the tag is looked at, so a Close All sent to the frame as a command
            // would leave a trace in tags.
            tags.push_back(e.tag);
            if (e.tag == menu_tag::close_all) close_all_text_windows();
            return 0;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        gui::window_spec v;
        v.parent = frame;
        v.rect = {0, 40, 1100, 900};
        view = gui::create_window(v);
        view_inst_.push_back({view});
        j_.push_back(testing_support::object_at(5, 1, 0, 0).with_contents("text of 5"));
        gui::process_pending_events();
    }
    void TearDown() override {
        // The windows' handlers capture this fixture and write to wind_inst_, so the frame goes
        // and the pending events are handled while the fixture still exists and before the tables
        // are emptied.
        gui::destroy_window(frame);
        gui::process_pending_events();
        clear_tables();
        testing_support::reset_all_hooks();
    }
    static void clear_tables() {
        wind_inst_.clear();
        focused_wind_.clear();
        main_inst_.clear();
        view_inst_.clear();
        j_.clear();
        // Takes dock mode, dock height and the learned default size back to their starting values,
        // which the tables cleared above do not hold.
        reset_window_manager();
    }

    screen_rect client() const { return gui::client_rect(frame); }

    // A stand-in text window: registered while it lives, counting its close requests.
    window_id text_window(std::uint16_t ref, screen_rect outer, bool captioned = true, int kind = 1) {
        // By default the window belongs to an Object, with kind 1 and the Object's ref. The tests
        // make a file window with ref 0 and kind 3.
        gui::window_spec d;
        d.parent = frame;
        d.rect = outer;
        d.captioned = captioned;
        d.on_event = [this](window_id w, const gui::event& e) -> gui::result {
            if (e.kind == gui::event_kind::closerequest) {
                ++close_requests[w];
                // Sampled during the request itself, because the hold is already released by the
                // time a docking call returns.
                held_while_closing.push_back(!suspend_ltrb_.empty());
                // The function may destroy w or other windows. Afterwards only the id w is used,
                // as a map key, so a window that has gone does no harm here.
                if (auto f = on_close.find(w); f != on_close.end()) f->second();
                // Returning 0 marks the request as handled and the window stays. Falling through
                // to nullopt lets the close go on.
                if (keeps_open[w]) return 0;
            } else if (e.kind == gui::event_kind::destroy) {
                // Erases by window, so a second row for the same window goes too.
                wind_inst_.erase_if([w](const text_window_row& r) { return r.win == w; });
            }
            return std::nullopt;
        };
        const window_id w = gui::create_window(d);
        wind_inst_.push_back({w, ref, kind});
        return w;
    }
    // Keeps the order of the rows, which the Ctrl+Tab test depends on.
    static std::vector<window_id> registry() {
        std::vector<window_id> out;
        for (const text_window_row& r : wind_inst_) out.push_back(r.win);
        return out;
    }
};

screen_rect client_of(screen_rect outer) { return gui::captioned_client_rect(outer); }

// ---------------------------------------------------------------- Placement

TEST_F(WindowManager, AnObjectWithoutAStoredRectangleOpensBelowItAtTheDefaultSize) {
    // The last argument, 0, means no stored rectangle. From the point (500, 300) the window starts
    // 100 to the left and 45 below, at (400, 345), and is 300 wide and 180 high, which gives (400,
    // 345, 700, 525).
    const text_window_place p = get_text_window_rect(frame, 500, 300, 0);
    EXPECT_FALSE(p.docked);
    EXPECT_EQ(p.outer, (screen_rect{400, 345, 700, 525}));
    EXPECT_EQ(p.rect, client_of({400, 345, 700, 525}));
}

TEST_F(WindowManager, AFloatingWindowIsKeptInsideTheFrameRightOfTheSequencerAndBelow30) {
    // The limits apply to the client area, not to the outer rectangle: left at the panel's width
    // plus 2 when the panel is open, top at 30, right at the frame's client edge, bottom 20 above
    // it. A window that fits is shifted and keeps its size; with a panel of 150 the left edge
    // moves to 152. One larger than the room is cut on all four sides.
    const screen_rect c = client();
    const screen_rect k = client_of({8, 200, 408, 400});
    struct placement_case {
        const char* name;
        screen_rect stored;
        int side;
        std::function<screen_rect()> expected;
    } cases[] = {
        {"left under the open Sequencer panel", {8, 200, 408, 400}, 150,
         [&] { return screen_rect{152, k.top, 152 + k.width(), k.bottom}; }},
        {"above 30", {200, 0, 600, 200}, 0,
         [&] { const screen_rect q = client_of({200, 0, 600, 200}); return screen_rect{q.left, 30, q.right, 30 + q.height()}; }},
        {"below the frame's bottom less 20", {200, 880, 600, 1080}, 0,
         [&] {
             const screen_rect q = client_of({200, 880, 600, 1080});
             return screen_rect{q.left, c.bottom - 20 - q.height(), q.right, c.bottom - 20};
         }},
        {"past the right edge", {1096, 200, 1496, 400}, 0,
         [&] { const screen_rect q = client_of({1096, 200, 1496, 400}); return screen_rect{c.right - q.width(), q.top, c.right, q.bottom}; }},
        {"larger than the frame: cut to the room", {0, 0, 2040, 2040}, 100,
         [&] { return screen_rect{102, 30, c.right, c.bottom - 20}; }},
        {"an inverted stored rectangle counts as none", unpack_rect(pack_rect({800, 400, 80, 40})), 0,
         [] { return client_of({400, 345, 700, 525}); }},
    };
    for (const placement_case& pc : cases) {
        side = pc.side;
        const text_window_place p = get_text_window_rect(frame, 500, 300, pack_rect(pc.stored));
        EXPECT_EQ(p.rect, pc.expected()) << pc.name;
        // The outer rectangle has to move along with the client rectangle, or the window created
        // from it would miss the limits.
        EXPECT_EQ(client_of(p.outer), p.rect) << pc.name;
    }
}

TEST_F(WindowManager, TheDockStripEndsAboveTheStatusBarAndStartsAtTheSequencer) {
    // In dock mode the stored rectangle is ignored. The strip runs from one pixel right of the
    // panel, 150 + 1 = 151, to 2 short of the right edge, and has the starting dock height of 50.
    const screen_rect c = client();
    side = 150;
    set_dock_mode(1);
    // The gap below the strip is 20 with the status bar shown and 3 without it.
    for (auto [status_shown, gap] : {std::pair{0, 3}, std::pair{1, 20}}) {
        regi_set_int("Menu", 2, status_shown);
        const text_window_place p = get_text_window_rect(frame, 500, 300, pack_rect({0, 0, 400, 400}));
        EXPECT_TRUE(p.docked);
        EXPECT_EQ(p.rect, (screen_rect{151, c.bottom - gap - 50, c.right - 2, c.bottom - gap})) << status_shown;
    }
}

// ---------------------------------------------------------------- Docking

TEST_F(WindowManager, DraggingAFloatingWindowNearTheBottomDocksIt) {
    // The limit is less than 60 pixels between the window's top and the bottom of the client area:
    // 59 docks, 60 does not. Docking closes the window and activates its Object once, to be
    // reopened in the strip.
    const int h = client().height();
    for (auto [above, docks] : {std::pair{59, true}, std::pair{60, false}}) {
        set_dock_mode(0);
        tags.clear();
        actions.clear();
        const window_id w = text_window(5, {100, h - above, 400, h - above + 200});
        EXPECT_EQ(handle_text_window_move(w), docks) << above;
        EXPECT_EQ(get_dock_mode(), docks ? 1 : 0) << above;
        EXPECT_EQ(gui::is_window(w), !docks) << above;
        EXPECT_EQ(actions.size(), docks ? 1u : 0u) << above;
        EXPECT_TRUE(suspend_ltrb_.empty());
        // Removes the window that stayed floating, so the next round starts with an empty
        // registry. Destroying sends no close request, so held_while_closing gets its one entry
        // from the docking alone.
        gui::destroy_window(w);
    }
    EXPECT_EQ(held_while_closing, std::vector<bool>{true});  // no rectangle stored on docking
}

TEST_F(WindowManager, DraggingTheDockedWindowUpUndocksItElseItsHeightIsKept) {
    struct drag_case {
        int top, client_height;
        bool undocks;
        int dock_height;
    } cases[] = {{149, 80, true, 50}, {150, 80, false, 80}, {400, 12, false, 20}};
    // A top above 150 undocks, so 149 does and 150 does not. While it stays docked, the window's
    // height becomes the dock height, but at least 20: 80 is kept as it is and 12 becomes 20.
    // Undocking leaves the height at 50.
    for (const drag_case& c : cases) {
        // Without this the height of one case would carry over to the next. It has to precede
        // set_dock_mode, since it also resets the mode.
        reset_window_manager();
        set_dock_mode(1);
        actions.clear();
        const window_id w = text_window(5, {10, c.top, 600, c.top + c.client_height}, false);
        // True in every case, including the ones that only record a new height.
        EXPECT_TRUE(handle_text_window_move(w)) << c.top;
        EXPECT_EQ(get_dock_mode(), c.undocks ? 0 : 1) << c.top;
        EXPECT_EQ(dock_height(), c.dock_height) << c.top;
        EXPECT_EQ(actions.size(), c.undocks ? 1u : 0u) << c.top;
        gui::destroy_window(w);
    }
}

TEST_F(WindowManager, FileWindowsAndHeldStoringNeitherDockNorUndock) {
    // Both windows lie 10 pixels from the bottom, well inside the docking zone, so only the kind
    // of the first and the hold during the second keep them floating.
    const int h = client().height();
    const window_id file = text_window(0, {100, h - 10, 400, h + 100}, true, 3);
    EXPECT_FALSE(handle_text_window_move(file));
    toggle_dock(file);
    const window_id object = text_window(5, {100, h - 10, 400, h + 100});
    suspend_ltrb_.push_back({});
    EXPECT_FALSE(handle_text_window_move(object));
    toggle_dock(object);
    EXPECT_EQ(get_dock_mode(), 0);
    EXPECT_TRUE(tags.empty());
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(registry(), (std::vector<window_id>{file, object}));
}

TEST_F(WindowManager, DockAndUndockByCommandReopenTheObjectWithoutStoringRectangles) {
    // The mode set by the first round is what the second one toggles back, so the same call docks
    // and then undocks. Each round closes two windows, making four close requests, but reopens
    // only Object 5, as the file window has no Object to activate.
    for (int expected_mode : {1, 0}) {
        const window_id w = text_window(5, {100, 100, 400, 300});
        text_window(0, {500, 100, 800, 300}, true, 3);
        toggle_dock(w);
        EXPECT_EQ(get_dock_mode(), expected_mode);
        EXPECT_TRUE(wind_inst_.empty());
        EXPECT_TRUE(suspend_ltrb_.empty());
    }
    EXPECT_TRUE(tags.empty()) << "Close All is the Window menu's own, not a command to the frame";
    EXPECT_EQ(actions, (std::vector<std::pair<int, std::uint16_t>>{{0, 5}, {0, 5}}));
    EXPECT_EQ(held_while_closing, std::vector<bool>(4, true));
}

TEST_F(WindowManager, TheDockedWindowFollowsTheSequencerPanelWithItsLeftEdgeOnly) {
    const window_id file = text_window(0, {10, 700, 600, 750}, false, 3);
    const window_id docked = text_window(5, {10, 700, 600, 750}, false);
    // The dock mode is still 0 here, so even an uncaptioned window lying at the bottom is left
    // alone.
    move_docked_text_window(200);  // floating: nothing moves
    EXPECT_EQ(gui::outer_rect(docked), (screen_rect{10, 700, 600, 750}));
    set_dock_mode(1);
    // Left becomes 200 + 2 = 202 while the right edge stays at 600, so the window narrows from 590
    // to 398. The file window has the same rectangle but is not the docked one.
    hooks::view.move_docked_text_window(200);
    EXPECT_EQ(gui::outer_rect(docked), (screen_rect{202, 700, 600, 750}));
    EXPECT_EQ(gui::outer_rect(file), (screen_rect{10, 700, 600, 750}));
}

// ---------------------------------------------------------------- Closing all

TEST_F(WindowManager, CloseAllSurvivesHandlersThatCloseWindows) {
    const window_id a = text_window(1, {0, 0, 300, 200});
    const window_id b = text_window(2, {0, 0, 300, 200});
    const window_id c = text_window(0, {0, 0, 300, 200}, true, 3);
    const window_id d = text_window(4, {0, 0, 300, 200});
    // By the time the manager comes to b it no longer exists, so b must get no close request and
    // is missing from the counts expected below.
    on_close[a] = [b] { gui::destroy_window(b); };                  // closes another
    on_close[c] = [c] { gui::destroy_window(c); };  // closes itself in its handler
    // Window d now has two rows but may be asked to close only once.
    wind_inst_.push_back({d, 4, 1});                                 // a stray second row
    focused_wind_.push_back({a, 1});
    hooks::document.close_all_text_windows();
    EXPECT_TRUE(wind_inst_.empty());
    EXPECT_TRUE(focused_wind_.empty());
    for (window_id w : {a, b, c, d}) EXPECT_FALSE(gui::is_window(w)) << w;
    EXPECT_EQ(close_requests, (std::map<window_id, int>{{a, 1}, {c, 1}, {d, 1}}));
    EXPECT_FALSE(has_open_text_windows());
}

// A file window whose save question was cancelled, or whose save failed, keeps its text.
TEST_F(WindowManager, CloseAllLeavesOpenAWindowThatHandlesItsCloseRequest) {
    const window_id a = text_window(1, {0, 0, 300, 200});
    const window_id kept = text_window(0, {0, 0, 300, 200}, true, 3);
    const window_id c = text_window(2, {0, 0, 300, 200});
    // The row of this window never leaves the registry, so closing all must ask each window once
    // and go on; repeating until the registry is empty would not end.
    keeps_open[kept] = true;
    close_all_text_windows();
    EXPECT_FALSE(gui::is_window(a));
    EXPECT_FALSE(gui::is_window(c));
    EXPECT_TRUE(gui::is_window(kept));
    EXPECT_EQ(registry(), std::vector<window_id>{kept});
    EXPECT_TRUE(has_open_text_windows());
}

// ---------------------------------------------------------------- Other operations

TEST_F(WindowManager, CtrlTabVisitsTheWindowsInReverseRegistryOrder) {
    // With a single window there is nothing to switch to, and its row stays where it is.
    const window_id only = text_window(1, {0, 0, 300, 200});
    switch_to_next_text_window(only);
    EXPECT_EQ(registry(), std::vector<window_id>{only});
    const window_id b = text_window(2, {0, 0, 300, 200});
    const window_id c = text_window(3, {0, 0, 300, 200});
    std::vector<window_id> raised;
    for (int i = 0; i < 3; ++i) {
        // The expected results are those of a rotation: the last row goes to the front and the new
        // last one is raised. From {only, b, c} this gives {c, only, b} and raises b, then {b, c,
        // only} and raises only, then {only, b, c} and raises c, back at the starting order.
        switch_to_next_text_window(registry().back());
        raised.push_back(gui::stacked_child_windows(frame).back());
    }
    EXPECT_EQ(raised, (std::vector<window_id>{b, only, c}));
    EXPECT_EQ(registry(), (std::vector<window_id>{only, b, c}));
}

TEST_F(WindowManager, AMaximisedWindowCoversTheDiagramArea) {
    side = 120;
    const window_id w = text_window(5, {100, 100, 400, 300});
    gui::maximize_window(w);
    maximize_text_window(w);
    // The client area, not the outer rectangle, fills the view: one pixel inside it on each side,
    // with the left edge one pixel right of the panel, 120 + 1 = 121.
    const screen_rect k = client_of(gui::outer_rect(view));
    EXPECT_EQ(client_of(gui::outer_rect(w)), (screen_rect{121, k.top + 1, k.right - 1, k.bottom - 1}));
}

TEST_F(WindowManager, ANearlyEmptyWindowTeachesTheDefaultSize) {
    const window_id w = text_window(5, {0, 0, 333, 222});
    // Two characters or fewer count as nearly empty. Three do not, whether plain or accented.
    for (auto [contents, learns] : {std::pair{"abc", false}, std::pair{"\xc3\xa9\xc3\xa9\xc3\xa9", false},
                                    std::pair{"ab", true}, std::pair{"", true}}) {
        // Forgets a size learned in an earlier round, so the width falls back to 300 unless this
        // round teaches 333.
        reset_window_manager();
        remember_default_size(w, contents);
        EXPECT_EQ(get_text_window_rect(frame, 500, 300, 0).outer.width(), learns ? 333 : 300) << contents;
    }
}

TEST_F(WindowManager, TheHoldOnStoringEndsWhenAtMostOneWindowIsLeft) {
    const window_id a = text_window(1, {0, 0, 300, 200});
    text_window(2, {0, 0, 300, 200});
    suspend_ltrb_.push_back({});
    // Two windows are still registered, so the release is refused and the hold stays. Destroying
    // one removes its row, and the next release succeeds.
    release_ltrb_suspend();
    EXPECT_FALSE(suspend_ltrb_.empty());
    gui::destroy_window(a);
    hooks::document.release_ltrb_suspend();
    EXPECT_TRUE(suspend_ltrb_.empty());
}

TEST_F(WindowManager, EmptyTextIsTheEmptyStringOrTheEmptyRichDocument) {
    EXPECT_TRUE(is_empty_text(""));
    EXPECT_FALSE(is_empty_text(" "));
    // The rich form of an empty text is not an empty string, so it has to be recognised as a
    // document without content. A single blank, above, does count as text.
    EXPECT_TRUE(is_empty_text(plain_text_to_rtf("")));
    EXPECT_FALSE(is_empty_text(plain_text_to_rtf("x")));
}

TEST_F(WindowManager, InsertGoesToTheFocusedWindowByItsKind) {
    gui::editor_details h;
    h.parent = frame;
    h.rect = {10, 40, 400, 300};
    const window_id hyper = gui::create_text_editor(h);
    richedit::rich_details r;
    r.parent = frame;
    r.rect = {410, 40, 800, 300};
    const window_id rich = richedit::create_rich_editor(r);
    ASSERT_NE(hyper, no_window);
    ASSERT_NE(rich, no_window);
    // Each kind names the window the insertion reaches: the hypertext editor or the rich one.
    for (int kind : {1, 2, 3, 5, 6, 7, 4}) {
        focused_wind_.clear();
        // Kind 4 is given the hypertext editor as well, yet nothing may reach it: the kind
        // decides, not the window.
        focused_wind_.push_back({kind == 7 ? rich : hyper, kind});
        insert_into_focused_text_window("x");
    }
    focused_wind_.clear();
    insert_into_focused_text_window("y");
    // Five letters come from kinds 1, 2, 3, 5 and 6, and the rich editor's one from kind 7. The
    // two errors come from kind 4 and from the call with no focused window, whose "y" appears
    // nowhere.
    EXPECT_EQ(gui::editor_text(hyper), "xxxxx");
    EXPECT_EQ(richedit::rich_plain_text(rich), "x");
    EXPECT_EQ(errors, (std::vector<std::string>(2, "Insert: No Textwindow selected")));
}

TEST_F(WindowManager, TextSettingsOutsideTheirChoicesAreClampedOrZero) {
    // Positions 1 to 10 in order. Positions 2, 3, 6, 7 and 8 go to the nearest limit, such as 12
    // to 8 and -1 to 0, while positions 4 and 5 fall to 0 when out of range. Position 9 keeps its
    // 44.
    regi_set_list("Text", {1, 7, -1, 5, 3, 12, 9, 2, 44, 0});
    const int expected[] = {1, 1, 0, 0, 0, 8, 1, 1, 44, 0};
    for (int pos = 1; pos <= 10; ++pos) EXPECT_EQ(text_setting(pos), expected[pos - 1]) << pos;
    // The highest values accepted at positions 4 and 5 are 4 and 2; one more, as in the list
    // above, gives 0.
    regi_set_list("Text", {0, 1, 0, 4, 2, 2, 1, 0, 0, 0});
    EXPECT_EQ(text_setting(4), 4);
    EXPECT_EQ(text_setting(5), 2);
}

TEST_F(WindowManager, TheDockModeIsKeptThroughTheSettings) {
    // Position 8 of "Text" holds the dock mode. Restoring copies it into the manager, and a later
    // change reaches the settings when they are saved.
    regi_set_int("Text", 8, 1);
    restore_textwin_settings();
    EXPECT_EQ(get_dock_mode(), 1);
    set_dock_mode(0);
    EXPECT_TRUE(save_textwin_settings(no_window));
    EXPECT_EQ(regi_get_int("Text", 8), 0);
}

}  // namespace
}  // namespace mdr
