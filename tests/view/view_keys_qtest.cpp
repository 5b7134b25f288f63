// The view's keys and wheel: the key tables as they stand, arrows scrolling by one line,
// "+" and "-" zooming after remembering the zoom, commands by key and modifiers, typing
// only for letters and digits, and wheel turns summed into notches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/entities.h"
#include "document/hooks.h"
#include "document/records.h"
#include "document/view_commands.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "view/view_events.h"
#include "view/view_keys.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

// Checks what the view does with key presses, wheel turns and a timer tick by handing made-up
// events straight to view_keydown, view_wheel and view_blink_tick. A real frame and child view are
// created for each test and recorded in main_inst_ and view_inst_. The results are read back from
// three places: the scroll position in the view state, the commands the frame receives as menu
// events, and the shared tables or hooks. Since those tables, hooks and the wheel's running sum
// are global, reset runs before the windows are made and again after they are gone.
class ViewKeys : public testing::Test {
protected:
    // As a member it exists before SetUp runs and outlives TearDown, so both resets and all window
    // work happen with the private folder in place.
    testing_support::private_settings_folder folder{"view-keys", {.settings = "settings"}};
    window_id frame = no_window;
    window_id view = no_window;
    std::vector<int> tags;

    void SetUp() override {
        reset();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 800, 600};
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind == gui::event_kind::menu) tags.push_back(e.tag);
            return std::nullopt;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        gui::window_spec v;
        v.kind = gui::window_kind::child;
        v.parent = frame;
        v.rect = {0, 0, 400, 300};
        // The view's own handler does nothing, so whatever a test observes comes from its direct
        // calls.
        v.on_event = [](window_id, const gui::event&) -> gui::result { return std::nullopt; };
        view = gui::create_window(v);
        view_inst_.push_back({view});
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        // Events still queued run here, while the fixture captured by the frame's handler is alive
        // and before the tables are emptied.
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        clear_state_tables();
        clear_document_tables();
        reset_view_state();
        reset_wheel();
        zoomq_.clear();
        toggle_blink_.clear();
        none_blink_.clear();
        testing_support::reset_all_hooks();
    }
    static gui::event key(gui::event_kind kind, int k, int flags = 0, std::string text = "") {
        gui::event e;
        e.kind = kind;
        e.key = k;
        e.key_state = flags;
        e.text = std::move(text);
        return e;
    }
    gui::result down(int k, int flags = 0, std::string text = "") {
        return view_keydown(view, key(gui::event_kind::keydown, k, flags, std::move(text)));
    }
    // The vertical turn goes through native_event, but the sideways turn is written into x
    // afterwards, replacing whatever the conversion put there. A full notch is 120 in either
    // direction.
    static gui::event wheel(int vertical, int sideways = 0, int flags = 0) {
        gui::event e = gui::native_event(gui::native_message::mouse_wheel, vertical, flags);
        e.x = sideways;
        return e;
    }
};

TEST_F(ViewKeys, TablesAsTheyStand) {
    const std::array<key_to_sbar_row, 5> expected{{
        {gui::vk::left, 0, 1, 1, -4, 0},
        {gui::vk::right, 0, 2, 1, 4, 0},
        {gui::vk::up, 1, 1, 1, 0, -4},
        {gui::vk::down, 1, 2, 1, 0, 4},
        {gui::vk::enter, 0, 0, 2, 0, 0},
    }};
    EXPECT_EQ(key_to_sbar_, expected);
    const int tags_in_order[] = {menu_tag::mark_effects, menu_tag::mark_causes, menu_tag::align_right,
                                 menu_tag::align_left,   menu_tag::align_top,   menu_tag::align_bottom,
                                 menu_tag::level_up,     menu_tag::level_down,  menu_tag::delete_marked,
                                 menu_tag::home_file};
    // Rows are compared by position, so reordering the table fails here even if it still holds the
    // same commands.
    for (std::size_t i = 0; i < view_key_commands_.size(); ++i) EXPECT_EQ(view_key_commands_[i].tag, tags_in_order[i]);
}

TEST_F(ViewKeys, ArrowsScrollOneLineAndEnterDoesNot) {
    struct arrow_case {
        int key;
        int dx, dy;
    };
    for (const arrow_case c : {arrow_case{gui::vk::right, 40, 0}, arrow_case{gui::vk::left, -40, 0},
                               arrow_case{gui::vk::down, 0, 40}, arrow_case{gui::vk::up, 0, -40},
                               arrow_case{gui::vk::enter, 0, 0}}) {
        // Each key starts from zero; without this, left after right would end at 40 - 40 = 0
        // rather than -40.
        reset_view_state();
        // Enter returns 0 like the arrows, so it counts as handled even though it moves nothing.
        EXPECT_EQ(down(c.key), 0) << c.key;
        EXPECT_EQ(get_view_state().scroll_x, c.dx) << c.key;
        EXPECT_EQ(get_view_state().scroll_y, c.dy) << c.key;
    }
    EXPECT_TRUE(tags.empty());
}

TEST_F(ViewKeys, KeysGiveTheirCommands) {
    struct command_case {
        int key, flags;
        std::vector<int> tags;
    };
    // Modifiers matter in combination: Ctrl+Up aligns to the top, while Ctrl+Shift+Up does
    // nothing. Plus zooms in with or without Shift, but equals needs Ctrl.
    const command_case cases[] = {
        {gui::vk::add, 0, {menu_tag::zoom_in}},
        {gui::vk::add, gui::shift_key, {menu_tag::zoom_in}},
        {gui::vk::subtract, 0, {menu_tag::zoom_out}},
        {gui::vk::subtract, gui::control_key, {menu_tag::zoom_out}},
        {gui::vk::equals, gui::control_key, {menu_tag::zoom_full_size}},
        {gui::vk::equals, 0, {}},
        {gui::vk::right, gui::shift_key, {menu_tag::mark_effects}},  // nothing marked
        {gui::vk::left, gui::shift_key, {menu_tag::mark_causes}},
        {gui::vk::up, gui::shift_key, {}},
        {gui::vk::right, gui::control_key | gui::shift_key, {menu_tag::align_right}},
        {gui::vk::up, gui::control_key, {menu_tag::align_top}},
        {gui::vk::up, gui::control_key | gui::shift_key, {}},
        {gui::vk::prior, 0, {menu_tag::level_up}},
        {gui::vk::next, 0, {menu_tag::level_down}},
        {gui::vk::del, 0, {menu_tag::delete_marked}},
        {gui::vk::home, gui::control_key, {menu_tag::home_file}},
        {gui::vk::home, 0, {}},
    };
    for (const command_case& c : cases) {
        tags.clear();
        const gui::result r = down(c.key, c.flags);
        // No pending events are processed in between, so the command has to reach the frame before
        // view_keydown returns.
        EXPECT_EQ(tags, c.tags) << c.key << " " << c.flags;
        // A key without a command must return no value, which tells it apart from a handled one.
        EXPECT_EQ(r.has_value(), !c.tags.empty()) << c.key << " " << c.flags;
    }
}

TEST_F(ViewKeys, ZoomKeysRememberTheZoomForToPrevious) {
    ASSERT_TRUE(zoomq_.empty());
    // The frame here only notes the tag and zooms nothing, so the remembered zoom must be stored
    // by the key handling itself.
    down(gui::vk::add);
    EXPECT_EQ(zoomq_.size(), 1u);
}

TEST_F(ViewKeys, OnlyLettersAndDigitsWithoutCtrlOrAltType) {
    int made = 0;
    hooks::document.view_cursor_position = [] { return std::optional<view_point>{view_point{10, 10}}; };
    hooks::document.view_device_to_document = [](view_point p) { return std::optional<view_point>{p}; };
    // Counts the attempts and returns no reference, so no Object is added to the tables.
    hooks::document.create_object_at = [&](const std::string&, std::int32_t, std::int32_t, const std::string&, int) {
        ++made;
        return std::optional<std::uint16_t>{};
    };
    struct typing_case {
        int key, flags;
        bool types;
    };
    // The events carry no text, so the key code and modifiers alone decide whether typing starts.
    for (const typing_case c : {typing_case{'K', 0, true}, typing_case{'K', gui::shift_key, true},
                                typing_case{'7', 0, true}, typing_case{'K', gui::control_key, false},
                                typing_case{'K', gui::alt_key, false}, typing_case{gui::vk::prior, 0, false},
                                typing_case{gui::vk::space, 0, false}}) {
        made = 0;
        down(c.key, c.flags);
        EXPECT_EQ(made, c.types ? 1 : 0) << c.key << " " << c.flags;
    }
    // With the file locked, the same plain K that typed above creates nothing and is left
    // unhandled.
    hooks::shell.is_file_locked = [] { return true; };
    made = 0;
    EXPECT_FALSE(down('K').has_value());
    EXPECT_EQ(made, 0);
}

TEST_F(ViewKeys, WheelTurnsAreSummedIntoNotches) {
    // A touchpad's small turns make one line step once they add up to a notch.
    for (int i = 0; i < 3; ++i) view_wheel(wheel(-30));
    // Three turns of -30 make -90, short of the 120 of a notch; the fourth reaches -120 and
    // scrolls down one line of 40.
    EXPECT_EQ(get_view_state().scroll_y, 0);
    view_wheel(wheel(-30));
    EXPECT_EQ(get_view_state().scroll_y, 40);
    // Two notches the other way: 40 - 2 * 40 = -40, so nothing was left over from the small turns.
    view_wheel(wheel(240));
    EXPECT_EQ(get_view_state().scroll_y, -40);
    // The sideways wheel scrolls sideways.
    view_wheel(wheel(0, -120));
    EXPECT_EQ(get_view_state().scroll_x, 40);
    // Ctrl and the wheel away from the user: Zoom Out; toward: Zoom In; Shift: levels.
    view_wheel(wheel(120, 0, gui::control_key));
    view_wheel(wheel(-120, 0, gui::control_key));
    view_wheel(wheel(120, 0, gui::shift_key));
    // The tags were never cleared, so this also shows that the plain turns above sent no command.
    EXPECT_EQ(tags, (std::vector<int>{menu_tag::zoom_out, menu_tag::zoom_in, menu_tag::level_up}));
}

TEST_F(ViewKeys, BlinkTogglesOnlyNumbersAboveZeroOrNoValue) {
    j_.push_back(object_row{.ref = 1, .style = 0x8000});
    j_.push_back(object_row{.ref = 2, .style = 0x8000});
    j_.push_back(object_row{.ref = 3, .style = 0x8000});
    // Lacks the 0x8000 style of the other three, so the tick must leave it out.
    j_.push_back(object_row{.ref = 4});
    f_.push_back({2, "5"});
    f_.push_back({3, "0"});
    // Object 3 starts out toggled, so finding it absent later proves that the tick removes a row
    // whose value is 0.
    toggle_blink_.push_back({3});
    gui::event tick;
    tick.kind = gui::event_kind::timer;
    tick.timer_id = 1;
    view_blink_tick(view, tick);
    // Object 1 has no row in f_ and still toggles; Object 2 does so because its value, 5, is above
    // zero.
    EXPECT_TRUE(toggle_blink_.find(by_key, 1));
    EXPECT_TRUE(toggle_blink_.find(by_key, 2));
    EXPECT_FALSE(toggle_blink_.find(by_key, 3));
    EXPECT_FALSE(toggle_blink_.find(by_key, 4));
    EXPECT_TRUE(none_blink_.empty());
    // Nothing in the test starts a timer, so the tick itself must have set this interval.
    EXPECT_EQ(gui::timer_interval(view, 1), 1000);
    view_blink_tick(view, tick);
    // A second tick takes Object 1 out again, so the row's presence alternates from tick to tick.
    EXPECT_FALSE(toggle_blink_.find(by_key, 1));
}

}  // namespace
}  // namespace mdr
