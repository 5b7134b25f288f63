// The move step on a real view window: the rows each mode writes, the view and document
// values the lower-level and pan drags set, the hover cursors, and above all that whatever
// the moves, keys, auto-scroll pauses and repaints, taking the feedback down gives back the
// very pixels of the diagram.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "controls/cursor_hints.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "editing/drag/drag_feedback.h"
#include "editing/drag/drag_move.h"
#include "editing/marking/hit_test.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "support/diagram_support.h"
#include "support/plain_view_fixture.h"
#include "support/private_settings_folder.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using pixels = std::vector<gui::colour>;

constexpr int width = 600, height = 400;

// Runs drag_move against a real window whose background is known, so that pixels can be compared
// before, during and after a drag. Each test builds a drag_row, hands it to begin_drag and then
// calls drag_move as the pointer would. The program's tables are global, so they are reset on both
// sides of each test.
class DragMove : public testing::Test {
protected:
    // As a member it is constructed before SetUp writes any setting and destroyed only after
    // TearDown has finished.
    testing_support::private_settings_folder settings{"drag_move"};
    window_id view = no_window;
    // Collects the status texts the moves send through the shell hook; the tests look at the
    // latest one.
    std::vector<std::string> status;

    void SetUp() override {
        reset();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, width, height};
        // Two colours, so that a figure taken down with the wrong drawing cannot pass.
        desc.on_event = [](window_id w, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::update) return std::nullopt;
            gui::draw_context dc = gui::draw_context::for_window(w);
            // The drawing state is put back before returning, because the map mode is changed here
            // only to fill in plain pixels.
            const gui::draw_state saved = dc.state();
            dc.set_map_mode(gui::map_mode::text);
            dc.fill_rect(0, 0, dc.width() / 2, dc.height(), gui::rgb(200, 220, 240));
            dc.fill_rect(dc.width() / 2, 0, dc.width(), dc.height(), gui::rgb(90, 60, 30));
            dc.set_state(saved);
            return 0;
        };
        view = gui::create_window(desc);
        view_inst_.push_back({view});
        // The first paint must be done before any test takes a snapshot, or the background would
        // appear in the middle of a comparison.
        settle();
        hooks::shell.show_status_text = [this](const std::string& t) { status.push_back(t); };
        // Starting values that single tests override: the pixel test over all modes sets 8 to 0,
        // and the margin test sets 9 to 1.
        regi_set_int("Pref", 8, 1);
        regi_set_int("Pref", 9, 0);
    }
    void TearDown() override {
        gui::destroy_window(view);
        // Events left over from the destroyed window are handled while the tables still hold this
        // test's state, before reset clears them.
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        testing_support::reset_program_state();
        // The feedback is forgotten and not erased, since in TearDown the window it was drawn on
        // is already gone.
        forget_drag_feedback();
        reset_cursor_hints();
    }
    void settle() {
        // Stops as soon as no area is due for painting. The limit of 20 rounds keeps a window that
        // goes on asking for paint from hanging the test.
        for (int i = 0; i < 20 && gui::pending_update_rect(view) != gui::screen_rect{}; ++i)
            gui::process_pending_events();
    }
    // Paints as the view does: the feedback comes off, the due area is painted, the feedback
    // goes back up.
    void paint_and_notify() {
        // With nothing due, the figure stays on screen untouched.
        if (gui::pending_update_rect(view) == gui::screen_rect{}) return;
        // The figure must come off first: a paint of part of the window would wipe only some of
        // it, and taking it down later would no longer match what is on screen.
        erase_drag_feedback();
        gui::process_pending_events();
        show_drag_feedback();
    }
    // Two snapshots are equal only if the windows agree in every pixel.
    pixels snapshot() const { return testing_support::window_pixels(view); }
    // Some modes read the cursor itself and not the coordinates passed to drag_move; their tests
    // place it here and pass zeros. The cursor is set in screen coordinates, hence the conversion.
    void put_pointer(int x, int y) { gui::set_cursor_position(gui::client_to_screen(view, {x, y})); }
    // Needs a drag in progress, as current_drag() is null without one. The row is a copy, so a
    // test that changes it must pass it to begin_drag again for the change to count.
    static drag_row row() { return *current_drag(); }
};

// Objects 1 and 2 stand 600 apart on one horizontal line, joined by a Link whose style holds 5 in
// its second byte.
void place_pair_and_link() {
    testing_support::place_object(1, 1, -300, 0);
    testing_support::place_object(2, 1, 300, 0);
    b_.push_back(testing_support::link_between(1, 2).with_style(5 * 256));
}

// Sets the mode and the part grabbed; the other fields keep the defaults of drag_row, and each
// test fills in those its mode reads.
drag_row make_row(int mode, int sub) {
    drag_row d;
    d.mode = mode;
    d.sub = sub;
    return d;
}

// ---------------------------------------------------------------- rows of the moves

TEST_F(DragMove, MovingObjectsWithCtrlHeldAtThePressStaysOnAnAxisOrTheDiagonal) {
    drag_row d = make_row(drag_mode::move_objects, hover::object_band);
    d.ref2 = 2;  // Ctrl at the press
    d.aux = 1;
    d.start1 = d.cur1 = 0, d.start2 = d.cur2 = 100, d.start3 = d.cur3 = 200, d.start4 = d.cur4 = 0;
    d.anchor_x = 100, d.anchor_y = 50;
    // From the anchor (100, 50), the pointer at (200, 80) has travelled 100 and 30, which snaps to
    // the horizontal axis. At (200, -30) it has travelled 100 and -80, near enough to the
    // diagonal, and both distances become their mean, 90.
    struct { int x, y, dx, dy; } cases[] = {{200, 80, 100, 0}, {200, -30, 90, -90}};
    for (const auto& c : cases) {
        // The drag starts anew for each case, so the second is measured from the original corners
        // too.
        begin_drag(d);
        EXPECT_TRUE(drag_move(hover::void_area, 0, 0, c.x, c.y));
        const drag_row r = row();
        EXPECT_EQ((rect{r.cur1, r.cur2, r.cur3, r.cur4}), (rect{c.dx, 100 + c.dy, 200 + c.dx, c.dy})) << c.x;
        // The status text is the press point moved by the snapped distance: "200, 50", then "190,
        // -40".
        EXPECT_EQ(status.back(), std::to_string(100 + c.dx) + ", " + std::to_string(50 + c.dy));
        erase_drag_feedback();
    }
}

TEST_F(DragMove, ShapeBendKeepsAPositiveCurvatureAndCarriesTheSideInTheCornerOrder) {
    drag_row d = make_row(drag_mode::resize, hover::line_midpoint);
    d.ref = 4, d.ref2 = 10, d.aux = 9;
    d.start1 = 0, d.start2 = 0, d.start3 = 1000, d.start4 = 0;
    begin_drag(d);
    // C = 1000 y, V = C / 1000.01^2 * 600: y = 17 gives round(V) = 10.
    ASSERT_TRUE(drag_move(hover::void_area, 0, 0, 500, 17));
    // This is what shape_bend_curvature gives for 10.
    EXPECT_EQ(row().ref2, 19);
    EXPECT_EQ(row().start1, 0);
    ASSERT_TRUE(drag_move(hover::void_area, 0, 0, 500, -167));  // round(V) = -100: the other side
    // A negative V gives the smallest curvature, 1, and swaps the two ends of the chord. The
    // curvature for the new side comes only with the next move, which measures the same pointer as
    // +100 and so gets 55.
    EXPECT_EQ(row().ref2, 1);
    EXPECT_EQ((rect{row().start1, row().start2, row().start3, row().start4}), (rect{1000, 0, 0, 0}));
    ASSERT_TRUE(drag_move(hover::void_area, 0, 0, 500, -167));  // against the reversed chord now
    EXPECT_EQ(row().ref2, 55);
}

TEST_F(DragMove, LinkBendShowsItsCurvatureAndEndsWhenTheLinkIsGone) {
    place_pair_and_link();
    drag_row d = make_row(drag_mode::link, hover::link_midpoint);
    d.ref = 1, d.ref2 = 2, d.aux = 1, d.cur1 = 1;
    d.start1 = 0, d.start2 = 0, d.start3 = 1000, d.start4 = 0;
    begin_drag(d);
    // V = 27 x 300 / 1000 = 8.1, so aux becomes 8 and the status shows one more, 9. The pointer is
    // below the chord, which gives form 6 in cur1.
    ASSERT_TRUE(drag_move(hover::void_area, 0, 0, 500, -300));
    EXPECT_EQ(status.back(), "Curvature = 9");
    EXPECT_EQ(row().cur1, 6);
    EXPECT_EQ(row().aux, 8);
    // The Link disappears in the middle of the drag. The next move must notice, end the drag and
    // leave no figure, not bend a Link that is no longer there.
    b_.clear();
    EXPECT_FALSE(drag_move(hover::void_area, 0, 0, 500, 300));
    EXPECT_EQ(current_drag(), nullptr);
    EXPECT_TRUE(shown_figure().empty());
}

TEST_F(DragMove, LowerLevelScaleStepsEveryTenPixelsWithinItsRange) {
    // dy counts pixels upwards. Only whole tens count, cut off towards zero: 9 changes nothing,
    // and -25 gives -2, so 40 becomes 38. The last two cases stop at 100 and at 0.
    struct { int start, dy, expected; } cases[] = {{40, 9, 40}, {40, 10, 41}, {40, -25, 38}, {99, 50, 100}, {1, -50, 0}};
    for (const auto& c : cases) {
        drag_row d = make_row(drag_mode::lower_level_scale, hover::void_area);
        d.cur4 = c.start;
        d.anchor_y = 200;
        begin_drag(d);
        put_pointer(100, 200 - c.dy);
        ASSERT_TRUE(drag_move(hover::void_area, 0, 0, 0, 0));
        EXPECT_EQ(get_para(para::lower_level_step), c.expected) << c.dy;
        // The row keeps the value from the press, so each move is measured from there and the
        // steps do not add up from move to move.
        EXPECT_EQ(row().cur4, c.start);
    }
}

TEST_F(DragMove, LowerLevelOffsetFollowsThePointerWithinTwoHundred) {
    drag_row d = make_row(drag_mode::lower_level_offset, hover::void_area);
    d.cur3 = 10, d.cur4 = -10, d.anchor_x = 300, d.anchor_y = 200;
    begin_drag(d);
    put_pointer(305, 190);  // right 5, up 10
    ASSERT_TRUE(drag_move(hover::void_area, 4, 0, 0, 0));
    EXPECT_EQ(get_para(para::lower_level_x), 15);
    EXPECT_EQ(get_para(para::lower_level_y), 0);
    // Now 300 left and 199 down: 10 - 300 = -290 and -10 - 199 = -209, both held at -200.
    put_pointer(0, 399);
    ASSERT_TRUE(drag_move(hover::void_area, 4, 0, 0, 0));
    EXPECT_EQ(get_para(para::lower_level_x), -200);
    EXPECT_EQ(get_para(para::lower_level_y), -200);
}

TEST_F(DragMove, PanScrollsWhileShiftAloneIsHeldAndEndsOtherwise) {
    drag_row d = make_row(drag_mode::scroll_view, hover::void_area);
    d.cur3 = 100, d.cur4 = 50, d.anchor_x = 300, d.anchor_y = 200;
    begin_drag(d);
    put_pointer(300, 180);
    ASSERT_TRUE(drag_move(hover::void_area, 1, 0, 0, 0));
    // The expected value depends on the screen the test runs on: 20 pixels up are scaled by 640
    // over the screen width, and adding half the width rounds to the nearest. At a width of 1280
    // this is 50 + 10 = 60.
    const int expected_y = 50 + (20 * 640 + gui::screen_width() / 2) / gui::screen_width();
    EXPECT_EQ(get_view_state().scroll_x, 100);
    EXPECT_EQ(get_view_state().scroll_y, expected_y);
    EXPECT_EQ(row().cur3, 100);  // the press's references stay
    EXPECT_EQ(gui::window_cursor(view), gui::cursor_code::grabbing_hand);
    // Shift let go: the pan ends and the pointer's hover cursor shows.
    EXPECT_TRUE(drag_move(hover::void_area, 0, 0, 0, 0));
    EXPECT_EQ(current_drag(), nullptr);
    // Ending the pan keeps the position reached; it does not go back to where the press was.
    EXPECT_EQ(get_view_state().scroll_y, expected_y);
}

TEST_F(DragMove, HoverCursorsAndHints) {
    const auto handle3 = get_cursor_para(2, 3);
    ASSERT_TRUE(handle3);
    // The handle's number is added to the hover code, and the cursor must be the one
    // get_cursor_para lists for that handle.
    EXPECT_TRUE(drag_move(hover::locked_object + 3, 0, 0, 0, 0));
    EXPECT_EQ(gui::window_cursor(view), handle3->first);
    EXPECT_EQ(cursor0_[cursor0_.first()].hint, 9);
    // Over the margin the cursor to show comes in through the third argument.
    EXPECT_TRUE(drag_move(hover::margin, 0, gui::cursor_code::size_we, 0, 0));
    EXPECT_EQ(gui::window_cursor(view), gui::cursor_code::size_we);
    EXPECT_EQ(cursor0_[cursor0_.first()].hint, 13);
    EXPECT_FALSE(drag_move(hover::void_area, 2, 0, 0, 0));  // keys held and no drag
    set_slideshow_running(true);
    // While a slideshow runs, even a Link shows the plain arrow.
    EXPECT_TRUE(drag_move(hover::link, 0, 0, 0, 0));
    EXPECT_EQ(gui::window_cursor(view), gui::cursor_code::arrow);
}

TEST_F(DragMove, MarginDuringADragNeverScrollsOnceTheButtonIsUp) {
    regi_set_int("Pref", 9, 1);
    drag_row d = make_row(drag_mode::move_objects, hover::object_band);
    begin_drag(d);
    lbuttondown_.push_back({});  // the release was lost to another window
    // The pointer sits in the left band, where an auto-scroll step would change scroll_x. The
    // scroll must stay at 0 and the drag must survive.
    hooks::document.view_cursor_position = [] { return std::optional<view_point>{{2, 200}}; };
    EXPECT_TRUE(drag_move(hover::margin, 0, 0, 0, 0));
    EXPECT_EQ(get_view_state().scroll_x, 0);
    EXPECT_EQ(row().mode, drag_mode::move_objects);
}

TEST_F(DragMove, LabelBoxesWaitForTheClickWindow) {
    drag_row d = make_row(drag_mode::link_label, hover::label);
    d.ref = 1, d.ref2 = 2, d.cur3 = 100, d.cur4 = 100;
    // Puts the end of the click window 100 seconds ahead, so it cannot pass while the test runs.
    d.mark = now_ms() + 100000;
    begin_drag(d);
    const pixels before = snapshot();
    drag_move(hover::void_area, 0, 0, 150, 120);
    EXPECT_EQ(row().cur3, 100);  // left in place
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DragMove, RubberLinkHighlightsANearObjectOtherThanItsSourceOnceTheClickWindowPassed) {
    for (const auto& [ref, cx] : {std::pair<std::uint16_t, int>{1, -300}, {2, 300}}) {
        j_.push_back(testing_support::object_at(ref, 1, cx, 0));
        // The test window paints no Objects, so their drawn rectangles, 40 wide and 40 high around
        // each centre, are entered by hand.
        add_object_rect({view, ref, 1, {cx - 20, 20, cx + 20, -20}, 0, 0, {}, 1});
    }
    drag_row d = make_row(drag_mode::link, hover::object_action);
    d.ref = 1;
    d.start1 = d.start3 = d.cur1 = d.cur3 = d.anchor_x = -300;
    d.mark = now_ms() + 100000;
    begin_drag(d);
    // The second end already follows the pointer, but even close to Object 2 nothing is
    // highlighted until the click window has passed.
    EXPECT_FALSE(drag_move(hover::void_area, 0, 0, 290, 10));  // still a click
    EXPECT_EQ(row().cur3, 290);
    EXPECT_TRUE(mouseoveron_.empty());
    drag_row passed = row();
    passed.mark = 0;
    // Starts the same drag again with its click window over, from the end reached so far.
    begin_drag(passed);
    EXPECT_FALSE(drag_move(hover::void_area, 0, 0, -290, 10));  // its own source
    EXPECT_FALSE(drag_move(hover::void_area, 0, 0, 0, 0));      // nothing within 200
    EXPECT_TRUE(mouseoveron_.empty());
    // The point is 30 left of and 40 above the nearest corner of Object 2, (280, 20), so 50 away
    // and well within reach.
    EXPECT_TRUE(drag_move(hover::void_area, 0, 0, 250, 60));
    ASSERT_FALSE(mouseoveron_.empty());
    EXPECT_EQ(mouseoveron_[mouseoveron_.first()].shown, (rect{280, 20, 320, -20}));  // Object 2
    EXPECT_EQ(row().cur1, -300);  // the first end stays
    erase_drag_feedback();
}

// ---------------------------------------------------------------- no trace

struct trace_case {
    const char* name;
    drag_row row;
    // The first number of each move is the keys held, which may change from one move to the next.
    std::vector<std::array<int, 3>> moves;  // keys, x, y
};

// One row is reused for all cases, but make_row refills it at the start of each, so no field of
// one mode reaches the next.
std::vector<trace_case> trace_cases() {
    std::vector<trace_case> cases;
    drag_row d = make_row(drag_mode::move_objects, hover::object_band);
    d.aux = 1, d.start1 = d.cur1 = -200, d.start2 = d.cur2 = 200, d.start3 = d.cur3 = 0, d.start4 = d.cur4 = 0;
    d.anchor_x = -100, d.anchor_y = 100;
    // The last point is given twice: a move that changes nothing must not upset the figure on
    // screen.
    cases.push_back({"move", d, {{0, -50, 120}, {0, 100, -100}, {0, 100, -100}}});
    d = make_row(drag_mode::resize, 5);
    d.aux = 1, d.start1 = d.cur1 = -200, d.start2 = d.cur2 = 200, d.start3 = d.cur3 = 0, d.start4 = d.cur4 = 0;
    d.anchor_x = 0, d.anchor_y = 0;
    // Ctrl draws the cross whatever the setting; letting it go must still take it down.
    cases.push_back({"resize keys", d, {{2, 100, -80}, {0, 150, -30}, {2, 300, -200}, {0, 40, 40}}});
    d = make_row(drag_mode::resize, hover::line_midpoint);
    // At x = 0 the chord passes through y = 50, so the moves to 300 and -300 fall on opposite
    // sides of it and the second one swaps the ends.
    d.ref2 = 10, d.aux = 9, d.start1 = -300, d.start2 = 0, d.start3 = 300, d.start4 = 100;
    cases.push_back({"shape bend", d, {{0, 0, 300}, {0, 0, -300}, {0, 10, -290}}});
    d = make_row(drag_mode::resize, hover::control_point2);
    // The marker stands in ref2, where a bend of a Shape keeps its curvature; both cases run in
    // resize mode.
    d.ref2 = bezier_handle_marker, d.aux = 38, d.start1 = -300, d.start2 = 0, d.start3 = 300, d.start4 = 100;
    d.cur3 = 0, d.cur4 = 0;
    cases.push_back({"bezier handle", d, {{0, 100, 100}, {0, -100, 300}}});
    d = make_row(drag_mode::link, 16);
    d.aux = 3, d.ref = 1, d.ref2 = 2, d.start1 = d.cur1 = -300, d.start2 = d.cur2 = 0, d.start3 = 300, d.start4 = 100;
    d.cur3 = 250, d.cur4 = 90;
    cases.push_back({"link end", d, {{0, 100, 300}, {1, -100, -300}}});
    d = make_row(drag_mode::link, hover::link_midpoint);
    // The last point of this case, (0, 0), lies on the chord itself, where the arc has no
    // curvature left.
    d.ref = 1, d.ref2 = 2, d.aux = 1, d.cur1 = 1, d.start1 = -300, d.start2 = 0, d.start3 = 300, d.start4 = 0;
    // Crossing the chord changes the arc drawn: the removal must follow what was drawn.
    cases.push_back({"link bend", d, {{0, 0, 300}, {0, 0, -300}, {0, 0, 200}, {0, 0, 0}}});
    d = make_row(drag_mode::link, hover::control_point1);
    d.ref = 1, d.ref2 = 2, d.start1 = -300, d.start2 = 0, d.start3 = 300, d.start4 = 0, d.cur3 = -100, d.cur4 = 100;
    cases.push_back({"link control", d, {{0, 100, 100}, {0, 200, -100}}});
    d = make_row(drag_mode::link_label, hover::label);
    // No click window is set here, so the label's box follows the pointer from the first move.
    d.ref = 1, d.ref2 = 2, d.cur3 = 0, d.cur4 = 0;
    cases.push_back({"label", d, {{0, 100, 100}, {0, 120, 90}}});
    d = make_row(drag_mode::vertex_or_point, hover::vertex);
    d.ref2 = 0, d.start1 = d.cur1 = d.anchor_x = -100, d.start2 = d.cur2 = d.anchor_y = 100;
    cases.push_back({"vertex", d, {{0, 100, 100}, {0, 150, -80}}});
    d = make_row(drag_mode::rotate_symbol, hover::symbol_centre);
    d.ref = 1, d.start1 = -100, d.start2 = -100, d.start3 = 0, d.start4 = 0;
    cases.push_back({"rotate", d, {{0, 100, 100}, {0, -200, 100}}});
    return cases;
}

TEST_F(DragMove, EveryModeTakesItsFigureDownToTheLastPixel) {
    regi_set_int("Pref", 8, 0);
    for (const trace_case& c : trace_cases()) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same two Objects and one Link, whatever the moves of the case
        // before did to the tables.
        clear_document_tables();
        place_pair_and_link();
        label_pt_.clear();
        label_pt_.push_front({1, 2, 5, 0, 20, 300, 200, 0, {}});
        // Taken before the drag begins, so it holds the bare background that the last comparison
        // must find again.
        const pixels before = snapshot();
        begin_drag(c.row);
        show_drag_feedback();
        for (const auto& m : c.moves) drag_move(hover::void_area, m[0], 0, m[1], m[2]);
        // Without this check a mode that draws nothing at all would pass the test.
        EXPECT_NE(snapshot(), before);  // something was drawn
        erase_drag_feedback();
        EXPECT_EQ(snapshot(), before);
        end_drag();
    }
}

TEST_F(DragMove, SkippedAndRepaintedFiguresLeaveNoTrace) {
    drag_row d = trace_cases()[0].row;
    const pixels before = snapshot();
    begin_drag(d);
    show_drag_feedback();
    // The figure as it stands at the press point, to be compared once the pointer has come back
    // there.
    const pixels pressed = snapshot();
    // Auto-scroll bumps: the moves draw nothing and the figure on screen is taken down once.
    for (int i = 0; i < 3; ++i) bumping_.push_back({now_ms() + 100000});  // each move clears one
    // Two of the three rows are used up by this move and the next; the clear below drops the
    // third, so that the move after it draws again.
    drag_move(hover::void_area, 0, 0, 0, 0);
    EXPECT_EQ(snapshot(), before);
    drag_move(hover::void_area, 0, 0, 50, 0);
    EXPECT_EQ(snapshot(), before);
    bumping_.clear();
    // (-100, 100) is the anchor of this case, so the distance moved is zero and the figure must
    // equal the one drawn at the press.
    drag_move(hover::void_area, 0, 0, -100, 100);  // back at the press point
    EXPECT_EQ(snapshot(), pressed);
    // A paint of part of the view leaves the figure whole and nothing beside it.
    gui::invalidate(view, {0, 0, 320, 210});
    // The area due covers only part of the window and reaches across the border between the two
    // background colours, so a figure put back wrongly on either side would show.
    paint_and_notify();
    EXPECT_EQ(snapshot(), pressed);
    erase_drag_feedback();
    EXPECT_EQ(snapshot(), before);
    // After the release, a paint puts nothing back.
    end_drag();
    gui::invalidate(view);
    paint_and_notify();
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace mdr
