// What a press in the view leaves behind: which rule takes each (hover, keys, button, state),
// the drag row it writes field by field, the marks it changes, the commands and dialogs it
// starts, and the margin loop that scrolls until the button is really up.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/drag/drag_geometry.h"
#include "editing/drag/start_drag.h"
#include "editing/marking/hit_test.h"
#include "entities/link_properties_dialog.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "entities/shape_properties_dialog.h"
#include "platform/clock.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/mouse_state.h"
#include "render/toolbox_tools.h"
#include "render/waiting_dialogs.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/plain_view_fixture.h"
#include "support/rows.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::object_at;
using testing_support::shape_on;

constexpr std::chrono::system_clock::time_point epoch{std::chrono::seconds(1000)};
constexpr time_mark now = 1000 * 1000;

class StartDrag : public plain_view_fixture {
protected:
    window_id frame = no_window;
    bool locked = false;
    std::vector<int> commands;
    // The property dialogs the presses opened, each with every mark as it opened ("shape: o2
    // s12" for Object 2 and Shape 12, "link: l1-2"), each ended at once.
    std::vector<std::string> dialogs;

    void SetUp() override {
        plain_view_fixture::SetUp();
        set_clock([] { return epoch; });
        hooks::shell.is_file_locked = [this] { return locked; };
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 300, 200};
        desc.visible = false;
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::menu) return std::nullopt;
            commands.push_back(e.tag);
            return 0;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        reset_toolbox_tools();

        // Objects 1 and 2 drawn in the view, linked 1 -> 2; Shapes: a box, a curve of
        // curvature 5, a Bezier, and two members of a group.
        for (std::uint16_t r : {1, 2}) {
            j_.push_back(object_at(r, 1, r * 400, 0));
            add_object_rect({view, r, 1, object_rect(r), 0, 0, {}, 1});
        }
        b_.push_back(testing_support::link_between(1, 2).with_style(3 * 256));
        const gui::point a = *view_document_to_device({100, 0}), b = *view_document_to_device({700, 0});
        label_pt_.push_front({1, 2, 0, 0, 0, 0, 0, 0, {a, b}});
        s_.push_back(shape_on(10, 1, 1, {0, 300, 200, 100}));
        s_.push_back(shape_on(11, 9, 1, {0, 300, 200, 100}).with_curve_fill(5 * 256 + 3));
        s_.push_back(shape_on(12, 38, 1, {0, 300, 200, 100}));
        s_.push_back(shape_on(13, 1, 1, {0, 300, 100, 200}).with_style(0x20));
        s_.push_back(shape_on(14, 1, 1, {300, 500, 400, 400}).with_style(0x20));
    }
    void TearDown() override {
        gui::set_left_button_source({});
        if (gui::is_window(frame)) gui::destroy_window(frame);
        plain_view_fixture::TearDown();
    }
    static rect object_rect(std::uint16_t r) { return {r * 400 - 50, 40, r * 400 + 50, -40}; }

    // start_drag, with a watch from inside the loop of a modal dialog it opens: the dialog and
    // the marks it opened on go to dialogs, then act ends it (Cancel unless told otherwise).
    bool press_watching_dialogs(const mouse_input& p, std::function<void(window_id)> act = {}) {
        bool watching = true;
        int turns = 0;
        std::function<void()> look = [&] {
            if (!watching) return;
            // The turn may come before the dialog is up: then a few more turns.
            if (modaldlg_inst_.empty()) {
                if (++turns < 50) gui::post_call(look);
                return;
            }
            watching = false;
            const dialog_row d = modaldlg_inst_[modaldlg_inst_.first()];
            dialogs.push_back(describe_dialog(d.dialog_id));
            if (act) act(d.win);
            else gui::click_control(d.win, gui::cancel_id);
        };
        gui::post_call(look);
        const bool taken = start_drag(p);
        watching = false;
        gui::process_pending_events();  // a turn left when no dialog opened ends here
        return taken;
    }

    static std::vector<std::uint16_t> objects() {
        std::vector<std::uint16_t> out;
        for (const marked_ref_row& m : marked_obj_) out.push_back(m.ref);
        return out;
    }
    static std::vector<std::uint16_t> shapes() {
        std::vector<std::uint16_t> out;
        for (const marked_ref_row& m : marked_shape_) out.push_back(m.ref);
        return out;
    }
    static std::vector<std::uint32_t> links() {
        std::vector<std::uint32_t> out;
        for (const marked_link_row& m : marked_link_) out.push_back(link_key(m.ref1, m.ref2));
        return out;
    }
    static std::string describe_dialog(int dialog_id) {
        std::string out = dialog_id == object_properties_dialog_id                ? "object:"
                          : dialog_id == shape_dialogs_ctl::shape_dialog_id       ? "shape:"
                          : dialog_id == link_properties_ctl::link_dialog_id      ? "link:"
                                                                                  : std::to_string(dialog_id) + ":";
        for (std::uint16_t r : objects()) out += " o" + std::to_string(r);
        for (std::uint16_t r : shapes()) out += " s" + std::to_string(r);
        for (const marked_link_row& m : marked_link_) out += " l" + std::to_string(m.ref1) + "-" + std::to_string(m.ref2);
        return out;
    }
};

mouse_input press(int hover, int keys, std::int32_t ref, std::int32_t aux, std::int32_t x, std::int32_t y,
                  int button = mouse_button::left) {
    return {hover, keys, button, ref, aux, x, y};
}

// Every field of the row, the time mark as milliseconds after the press.
std::string describe(const drag_row* d) {
    if (!d) return "no drag";
    auto s = [](auto v) { return std::to_string(v); };
    return "mode " + s(d->mode) + " sub " + s(d->sub) + " ref " + s(d->ref) + "/" + s(d->ref2) + " aux " + s(d->aux) +
           " start " + s(d->start1) + "," + s(d->start2) + "," + s(d->start3) + "," + s(d->start4) + " cur " +
           s(d->cur1) + "," + s(d->cur2) + "," + s(d->cur3) + "," + s(d->cur4) + " anchor " + s(d->anchor_x) + "," +
           s(d->anchor_y) + " mark " + (d->mark == 0 ? std::string("0") : "+" + s(d->mark - now));
}

TEST_F(StartDrag, DragRowsOfThePressRules) {
    // The Link's ends as the view drew them, read back in document units.
    const std::optional<rect> ends = link_line_ends(1, 2);
    ASSERT_TRUE(ends);
    auto pair = [](std::int32_t x, std::int32_t y) { return std::to_string(x) + "," + std::to_string(y); };
    const std::string e1 = pair(ends->left, ends->top), e2 = pair(ends->right, ends->bottom);
    // A Symbol at 90 degrees turns about the corner its angle gives.
    const anchor_point pivot = pick_corner_by_angle(90, object_rect(1));
    const struct {
        const char* name;
        std::function<void()> prepare;
        mouse_input in;
        std::string drag;
    } cases[] = {
        {"Object band: move, click window 500 ms", [] {}, press(12, 0, 1, 0, 380, 10),
         "mode 1 sub 12 ref 1/0 aux 1 start 350,40,450,-40 cur 350,40,450,-40 anchor 380,10 mark +500"},
        {"Object band with Ctrl keeps the keys", [] {}, press(12, 2, 1, 0, 380, 10),
         "mode 1 sub 12 ref 1/2 aux 1 start 350,40,450,-40 cur 350,40,450,-40 anchor 380,10 mark +500"},
        {"Object band with Shift+Ctrl falls to the move", [] {}, press(12, 3, 1, 0, 380, 10),
         "mode 1 sub 12 ref 1/3 aux 1 start 350,40,450,-40 cur 350,40,450,-40 anchor 380,10 mark +500"},
        {"action zone: new Link or click, form of the Toolbox", [] { set_current_tool(toolbox_group::link_form, 2); },
         press(10, 0, 2, 0, 810, 5),
         "mode 5 sub 10 ref 2/0 aux 2 start 810,5,810,5 cur 810,5,810,5 anchor 810,5 mark +1000"},
        {"Object resize handle", [] {}, press(103, 0, 1, 0, 450, 40),
         "mode 4 sub 103 ref 1/1 aux 1 start 350,40,450,-40 cur 350,40,450,-40 anchor 450,40 mark 0"},
        {"Symbol rotate handle",
         [] {
             bin_.push_back({1, attach::picture_file, "90", 0, 0, {}});
         },
         press(22, 0, 1, 0, 400, 0),
         "mode 11 sub 22 ref 1/1 aux 1 start " + pair(pivot.x, pivot.y) + ",400,0 cur 0,0,0,0 anchor 400,0 mark 0"},
        {"Symbol whose angle is no integer",
         [] {
             mark_object(1);
             bin_.push_back({1, attach::picture_file, "9O", 0, 0, {}});
         },
         press(22, 0, 1, 0, 400, 0), "no drag"},
        {"curve bend handle: curvature and kind", [] { mark_shape(11); }, press(20, 0, 11, 0, 100, 200),
         "mode 4 sub 20 ref 11/5 aux 9 start 0,300,200,100 cur 0,300,200,100 anchor 100,200 mark 0"},
        {"Bezier control handle", [] { mark_shape(12); }, press(24, 0, 12, 0, 60, 250),
         "mode 4 sub 24 ref 12/9999 aux 38 start 0,300,200,100 cur 0,0,60,250 anchor 60,250 mark 0"},
        {"Shape handle with Ctrl", [] { mark_shape(10); }, press(3, 2, 10, 0, 200, 300),
         "mode 4 sub 3 ref 10/0 aux 1 start 0,300,200,100 cur 0,300,200,100 anchor 200,300 mark 0"},
        {"group moves by its inside", [] { mark_shape(13); }, press(9, 0, 13, 0, 50, 250),
         "mode 4 sub 9 ref 13/0 aux 1 start 0,300,100,200 cur 0,300,100,200 anchor 50,250 mark 0"},
        {"group is not resized by a handle", [] { mark_shape(13); }, press(5, 0, 13, 0, 100, 200), "no drag"},
        {"Shape handle in a locked file",
         [this] {
             locked = true;
             mark_shape(10);
         },
         press(3, 0, 10, 0, 200, 300), "no drag"},
        {"first Link end", [] { mark_link(1, 2); }, press(15, 0, 1, 2, 120, 10),
         "mode 5 sub 15 ref 1/2 aux 3 start " + e1 + "," + e2 + " cur 120,10," + e2 + " anchor 120,10 mark 0"},
        {"second Link end", [] { mark_link(1, 2); }, press(16, 0, 1, 2, 690, -5),
         "mode 5 sub 16 ref 1/2 aux 3 start " + e1 + "," + e2 + " cur " + e1 + ",690,-5 anchor 690,-5 mark 0"},
        {"Link bend handle", [] { mark_link(1, 2); }, press(21, 0, 1, 2, 400, 0),
         "mode 5 sub 21 ref 1/2 aux 1 start " + e1 + "," + e2 + " cur 1,0,0,0 anchor 400,0 mark 0"},
        {"Link control handle", [] { mark_link(1, 2); }, press(23, 0, 1, 2, 300, 50),
         "mode 5 sub 23 ref 1/2 aux 0 start " + e1 + "," + e2 + " cur 0,0,300,50 anchor 300,50 mark 0"},
        {"label of an unmarked Link: marked, then dragged", [] {}, press(14, 0, 1, 2, 400, 20),
         "mode 8 sub 14 ref 1/2 aux 0 start 0,0,0,0 cur 0,0,400,20 anchor 400,20 mark +500"},
        {"void with Shift scrolls from the scroll position", [] { set_view_position(1, 30, -40); },
         press(50, 1, 0, 0, 100, 100), ""},
        {"void with Alt and lower levels shown",
         [] {
             set_para(para::lower_levels_shown, 2);
             set_para(para::lower_level_x, 70);
             set_para(para::lower_level_y, -90);
             hooks::document.view_cursor_position = [] { return std::optional<view_point>{{33, 44}}; };
         },
         press(50, 4, 0, 0, 100, 100), "mode 10 sub 50 ref 0/0 aux 0 start 0,0,0,0 cur 0,0,70,-90 anchor 33,44 mark 0"},
        {"void with Ctrl and lower levels shown",
         [] {
             set_para(para::lower_levels_shown, 2);
             set_para(para::lower_level_step, 6);
             hooks::document.view_cursor_position = [] { return std::optional<view_point>{{33, 44}}; };
         },
         press(50, 2, 0, 0, 100, 100), "mode 12 sub 50 ref 0/0 aux 0 start 0,0,0,0 cur 0,0,0,6 anchor 33,44 mark 0"},
        {"void with Ctrl, no lower levels", [] { set_para(para::lower_levels_shown, 1); }, press(50, 2, 0, 0, 100, 100),
         "no drag"},
        {"right button only clears the hover", [] {}, press(12, 0, 1, 0, 380, 10, mouse_button::right), "no drag"},
        {"pending Create Parent/Child pick", [] { create_obj_later_.push_back({}); }, press(12, 0, 1, 0, 380, 10),
         "no drag"},
        {"pending same-as pick", [] { same_as_.push_back({}); }, press(103, 0, 1, 0, 450, 40), "no drag"},
        {"Print dialog open",
         [] {
             modelessdlg_inst_.push_back({no_window, 10474});
         },
         press(12, 0, 1, 0, 380, 10), "no drag"},
        {"slideshow: only the action zone", [] { set_slideshow_running(true); },
         press(12, 2, 1, 0, 380, 10), "no drag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_drag_state();
        marked_obj_.clear();
        marked_shape_.clear();
        marked_link_.clear();
        set_para(para::lower_levels_shown, 1);
        locked = false;
        c.prepare();
        EXPECT_TRUE(start_drag(c.in));
        if (!c.drag.empty()) {
            EXPECT_EQ(describe(current_drag()), c.drag);
        } else {
            // The scroll drag anchors at the press in window pixels.
            const gui::point device = *view_document_to_device({100, 100});
            EXPECT_EQ(describe(current_drag()), "mode 3 sub 50 ref 0/0 aux 0 start 0,0,0,0 cur 0,0,30,-40 anchor " +
                                                    std::to_string(device.x) + "," + std::to_string(device.y) +
                                                    " mark 0");
        }
        bin_.clear();
        set_slideshow_running(false);
        hooks::document.view_cursor_position = [] { return std::optional<view_point>{}; };
        create_obj_later_.clear();
        same_as_.clear();
        modelessdlg_inst_.clear();
    }
}

TEST_F(StartDrag, LinkHandlesInALockedFileFail) {
    locked = true;
    mark_link(1, 2);
    for (int hover : {21, 23, 24}) {
        EXPECT_FALSE(start_drag(press(hover, 0, 1, 2, 400, 0))) << hover;
        EXPECT_EQ(current_drag(), nullptr) << hover;
    }
    // The label still moves: its place is not locked.
    EXPECT_TRUE(start_drag(press(14, 0, 1, 2, 400, 20)));
    ASSERT_NE(current_drag(), nullptr);
    EXPECT_EQ(current_drag()->mode, drag_mode::link_label);
}

TEST_F(StartDrag, ShiftTogglesAnObjectsMarkWithoutADrag) {
    mark_object(2);
    for (int hover : {12, 10, 54}) {
        EXPECT_TRUE(start_drag(press(hover, 1, 1, 0, 380, 10)));
        EXPECT_EQ(objects(), (std::vector<std::uint16_t>{2, 1})) << hover;
        EXPECT_TRUE(start_drag(press(hover, 1, 1, 0, 380, 10)));
        EXPECT_EQ(objects(), (std::vector<std::uint16_t>{2})) << hover;
    }
    EXPECT_EQ(current_drag(), nullptr);
}

TEST_F(StartDrag, CtrlOnTheActionZoneConnectsOrOpensProperties) {
    // With Objects marked, the pressed one is appended (even when marked) and Connect Multi
    // runs as its menu pick does: 1 -> 2 linked (1 -> 1 refused), the marks gone, and Repeat
    // gives it again.
    b_.clear();
    mark_object(1);
    mark_object(2);
    EXPECT_TRUE(press_watching_dialogs(press(10, 2, 1, 0, 400, 0)));
    EXPECT_NE(find_link(1, 2), nullptr);
    EXPECT_EQ(b_.size(), 1u);
    EXPECT_TRUE(objects().empty());
    ASSERT_FALSE(prev_menu_cmd_.empty());
    EXPECT_EQ(prev_menu_cmd_[prev_menu_cmd_.first()].tag, menu_tag::connect_multi);
    EXPECT_TRUE(dialogs.empty());
    commands.clear();

    // In a locked file the Object is marked alone and its properties open.
    marked_obj_.clear();
    mark_object(2);
    locked = true;
    EXPECT_TRUE(press_watching_dialogs(press(54, 2, 1, 0, 400, 0)));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"object: o1"}));
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(current_drag(), nullptr);
}

TEST_F(StartDrag, ShapeAndLinkPressesChangeMarksOnly) {
    // A plain press on an unmarked Shape marks it alone.
    mark_object(1);
    mark_link(1, 2);
    EXPECT_TRUE(start_drag(press(13, 0, 10, 0, 100, 200)));
    EXPECT_TRUE(objects().empty());
    EXPECT_TRUE(links().empty());
    EXPECT_EQ(shapes(), (std::vector<std::uint16_t>{10}));
    // Shift adds another and takes a marked one off.
    EXPECT_TRUE(start_drag(press(13, 1, 11, 0, 100, 200)));
    EXPECT_EQ(shapes(), (std::vector<std::uint16_t>{10, 11}));
    EXPECT_TRUE(start_drag(press(13, 1, 10, 0, 100, 200)));
    EXPECT_EQ(shapes(), (std::vector<std::uint16_t>{11}));
    // Ctrl marks it beside the others and opens its properties.
    mark_object(2);
    EXPECT_TRUE(press_watching_dialogs(press(13, 2, 12, 0, 100, 200)));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"shape: o2 s12"}));
    // A plain press on an unmarked Link clears the rest and marks it (the dialog's Cancel
    // cleared the marks: they are set again).
    mark_object(2);
    mark_shape(12);
    EXPECT_TRUE(start_drag(press(11, 0, 1, 2, 400, 0)));
    EXPECT_TRUE(objects().empty());
    EXPECT_TRUE(shapes().empty());
    EXPECT_EQ(links(), (std::vector<std::uint32_t>{link_key(1, 2)}));
    // Shift on it takes it off; Ctrl marks it and opens its properties.
    EXPECT_TRUE(start_drag(press(11, 1, 1, 2, 400, 0)));
    EXPECT_TRUE(links().empty());
    EXPECT_TRUE(press_watching_dialogs(press(14, 2, 1, 2, 400, 0)));
    EXPECT_EQ(dialogs.back(), "link: l1-2");
    EXPECT_EQ(current_drag(), nullptr);
}

// Ctrl on a Link opens the dialog on that Link even when another was marked first.
TEST_F(StartDrag, CtrlOnALinkOpensItsPropertiesAheadOfTheMarkedOnes) {
    j_.push_back(object_at(3, 1, 1200, 0));
    b_.push_back(testing_support::link_between(1, 3));
    const auto other_bits = find_link(1, 2)->bits;
    mark_object(2);
    mark_link(1, 2);
    EXPECT_TRUE(press_watching_dialogs(press(14, 2, 1, 3, 800, 0), [](window_id dlg) {
        gui::click_control(dlg, link_properties_ctl::tilt_box);
        gui::click_control(dlg, gui::ok_id);
    }));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"link: l1-3"}));
    EXPECT_EQ(find_link(1, 3)->bits & 0x8, 0x8u);
    EXPECT_EQ(find_link(1, 2)->bits, other_bits);
}

TEST_F(StartDrag, PressOnAMarkedGroupMemberFramesTheGroup) {
    mark_shape(13);
    mark_shape(14);
    s_.push_back(shape_on(20, 25, 1, {0, 0, 10, -10}));  // an older frame goes
    EXPECT_TRUE(start_drag(press(13, 0, 13, 0, 50, 250)));
    std::vector<shape_row> frames;
    for (const shape_row& s : s_)
        if (s.kind == 25) frames.push_back(s);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NE(frames[0].ref, 20);
    EXPECT_EQ((rect{frames[0].left, frames[0].top, frames[0].right, frames[0].bottom}), (rect{-20, 520, 420, 180}));
    EXPECT_EQ(shapes().back(), frames[0].ref);
    EXPECT_EQ(current_drag(), nullptr);
}

TEST_F(StartDrag, VoidPresses) {
    // Something marked: the press only clears the marks.
    mark_object(1);
    EXPECT_TRUE(start_drag(press(50, 0, 0, 0, 100, 100)));
    EXPECT_TRUE(objects().empty());
    EXPECT_EQ(current_drag(), nullptr);
    // A text window open: Close All and nothing else.
    wind_inst_.push_back({});
    EXPECT_TRUE(start_drag(press(50, 0, 0, 0, 100, 100)));
    EXPECT_EQ(commands, (std::vector<int>{menu_tag::close_all}));
    EXPECT_EQ(current_drag(), nullptr);
    wind_inst_.clear();
    // Nothing marked: a rubber band of the Mark region tool from its lower right handle.
    s_.push_back(shape_on(0, 7, 1, {1, 2, 3, 4}));  // an older temporary Shape goes
    EXPECT_TRUE(start_drag(press(50, 0, 0, 0, 100, 100)));
    std::vector<shape_row> temporary;
    for (const shape_row& s : s_)
        if (s.ref == 0) temporary.push_back(s);
    ASSERT_EQ(temporary.size(), 1u);
    EXPECT_EQ(temporary[0].kind, 0);
    EXPECT_EQ(temporary[0].curve_fill, 15);
    EXPECT_EQ((rect{temporary[0].left, temporary[0].top, temporary[0].right, temporary[0].bottom}),
              (rect{100, 100, 100, 100}));
    EXPECT_EQ(shapes(), (std::vector<std::uint16_t>{0}));
    EXPECT_EQ(describe(current_drag()),
              "mode 4 sub 5 ref 0/0 aux 0 start 100,100,100,100 cur 100,100,100,100 anchor 100,100 mark 0");
}

// The loop ends on whichever comes first, the release's removal of lbuttondown_ or the
// button found up; then the scroll marks go and the view is redrawn once.
TEST_F(StartDrag, MarginLoopScrollsWhileTheButtonIsHeld) {
    hooks::document.view_client_size = [] { return std::optional<view_point>{{400, 300}}; };
    hooks::document.view_cursor_position = [] { return std::optional<view_point>{{2, 150}}; };  // left edge band
    const std::optional<scroll_offset> step = auto_scroll_offset(2, 150, 400, 300);
    ASSERT_TRUE(step);
    int clock_ms = 0;
    set_clock([&clock_ms] { return epoch + std::chrono::milliseconds(clock_ms); });
    const struct {
        const char* name;
        bool release_event;
        int steps;
    } cases[] = {
        // Passes at 0, 40, ... 200 ms: steps at 0, 80 and 160, never one per pass.
        {"button found up", false, 3},
        // The release seen by the view: one more pass (240 ms) before the loop sees it.
        {"released in the view", true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock_ms = 0;
        bumping_.clear();
        lbuttondown_.clear();
        lbuttondown_.push_back({});
        set_view_position(1, 0, 0);
        int polls = 0;
        gui::set_left_button_source([&] {
            clock_ms += 40;
            if (++polls < 6) return true;
            if (c.release_event) lbuttondown_.clear();
            return c.release_event;
        });
        EXPECT_TRUE(start_drag(press(57, 0, 0, 0, 0, 0)));
        EXPECT_EQ(polls, 6);
        EXPECT_TRUE(bumping_.empty());
        EXPECT_EQ(current_drag(), nullptr);
        EXPECT_EQ(get_view_state().scroll_x, c.steps * step->dx);
        EXPECT_EQ(get_view_state().scroll_y, c.steps * step->dy);
    }
}

}  // namespace
}  // namespace mdr
