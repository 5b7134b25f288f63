// The toolbar as the user meets it: a press and release on a button runs its command, a
// release elsewhere or a disabled button runs nothing, a colour click makes the colour
// current and colours the marked entities as one undo step, the Lock button shows the lock, and the mouse over an
// item gets the hover frame and asks for its tooltip.
#include "chrome/toolbar.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "chrome/palette_commands.h"
#include "chrome/status_popups.h"
#include "chrome/toolbar_layout.h"
#include "chrome/toolbar_pictures.h"
#include "controls/tooltips.h"
#include "document/hooks.h"
#include "editing/undo/undo.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/document_fixture.h"
#include "support/private_settings_folder.h"
#include "support/undo_steps.h"
#include "viewport/hover_frame.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

// The frame's handler is a plain function and reaches the running test's list through this
// pointer. It is null between tests, so the handler checks it before recording.
std::vector<int>* commands_seen = nullptr;

// The frame as far as the toolbar needs it: it records the commands and carries out the
// Palette items.
gui::result recording_frame_eh(window_id, const gui::event& e) {
    if (e.kind != gui::event_kind::menu) return std::nullopt;
    // The command is recorded before it is carried out, and every menu command is recorded,
    // whether or not it is a Palette item.
    if (commands_seen) commands_seen->push_back(e.tag);
    do_palette_menu_command(e.tag);
    return 0;
}

// Builds a frame with one view and a toolbar, and sends mouse events straight to the toolbar
// window in its own coordinates.
class Toolbar : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder settings{"toolbar"};
    window_id frame = no_window;
    window_id toolbar = no_window;
    std::vector<int> commands;
    std::vector<std::string> status;

    void SetUp() override {
        document_fixture::SetUp();
        hooks::shell.load_menu_resource = status_popup_menu;  // the buttons' What's This popup, from its owner
        // Set before the frame is created, so that no command reaching the handler is missed.
        commands_seen = &commands;
        hooks::shell.show_status_text = [this](const std::string& t) { status.push_back(t); };
        regi_set_int("Menu", 1, 1);
        regi_set_int("Menu", 10, 1);
        set_toolbar_style(1);
        frame = gui::create_window(
            {gui::window_kind::frame, no_window, "f", {0, 0, 1000, 300}, false, true, recording_frame_eh});
        main_inst_.push_back({frame});
        // A colour click colours marked entities only when there is a view, so the set-up
        // registers one.
        const window_id view =
            gui::create_window({gui::window_kind::child, frame, "", {1, 30, 900, 290}, false, true, {}});
        view_inst_.push_back({view});
        create_toolbar_window(frame);
        // The lookup is dereferenced unchecked, so creating the toolbar must have left its window
        // in the table.
        toolbar = *only_window(tbar_inst_);
        gui::process_pending_events();
        // Drops anything recorded during the set-up, so each test sees only the commands it
        // caused.
        commands.clear();
    }
    void TearDown() override {
        reset_tooltips();
        gui::destroy_window(frame);
        // Cleared only after the frame is gone, since destroying it may still send events to the
        // handler, and before the list itself is destroyed.
        commands_seen = nullptr;
        document_fixture::TearDown();
    }
    // Button 0 is the left one and 1 the right one.
    void mouse(gui::event_kind kind, int x, int y, int button = 0) {
        gui::event e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.button = button;
        gui::send_event(toolbar, e);
    }
    void click(int x, int y) {
        mouse(gui::event_kind::mousedown, x, y);
        mouse(gui::event_kind::mouseup, x, y);
    }
    // Pending events run first, so that a due repaint is included. The outermost pixels of the
    // cell are left out: position 1 is read from x 30 to 54 and y 1 to 26.
    std::vector<std::uint32_t> cell_pixels(int position) {
        gui::process_pending_events();
        gui::draw_context dc = gui::draw_context::for_window(toolbar);
        std::vector<std::uint32_t> px;
        for (int y = 1; y < 27; ++y)
            for (int x = 28 * position + 2; x < 28 * position + 27; ++x) px.push_back(dc.device_pixel(x, y).value_or(1));
        return px;
    }
    // Draws the picture alone at the origin and reads the same 25 by 26 pixels in the same order
    // as cell_pixels, so the two results can be compared directly.
    static std::vector<std::uint32_t> picture_pixels(int bitmap) {
        gui::draw_context dc = gui::draw_context::for_image(28, 28);
        draw_button_picture(dc, bitmap, 0, 0);
        std::vector<std::uint32_t> px;
        for (int y = 1; y < 27; ++y)
            for (int x = 2; x < 27; ++x) px.push_back(dc.device_pixel(x, y).value_or(1));
        return px;
    }
};

TEST_F(Toolbar, CreatedWithTheStandardStyleAndTheFirstPaletteHalf) {
    EXPECT_EQ(butseq_.size(), 20U);
    EXPECT_EQ(get_palette_shown().x0, 560);
    EXPECT_EQ(get_palette_shown().shown, 1);
    EXPECT_EQ(gui::outer_rect(toolbar), (gui::screen_rect{1, 1, gui::client_rect(frame).right, 29}));
    regi_set_int("Menu", 5, 0);
    // The setting takes effect only when the window is placed again. A hidden toolbar keeps its
    // window, one pixel wide.
    place_toolbar_window();
    EXPECT_EQ(gui::outer_rect(toolbar).width(), 1);
}

TEST_F(Toolbar, PressAndReleaseOnAButtonRunsItsCommand) {
    mouse(gui::event_kind::mousedown, 30, 10);  // Save
    EXPECT_TRUE(is_button_pressed(1));
    EXPECT_EQ(cell_pixels(1) == picture_pixels(11452), false);  // drawn one pixel down and right
    // The release is a little off the press but still on Save, which is enough to run the command.
    mouse(gui::event_kind::mouseup, 31, 12);
    EXPECT_FALSE(is_button_pressed(1));
    EXPECT_EQ(commands, std::vector<int>{menu_tag::save});
    EXPECT_EQ(cell_pixels(1), picture_pixels(11452));

    commands.clear();
    mouse(gui::event_kind::mousedown, 30, 10);
    // 60 lies in the third cell, which starts at 56. Neither Save nor Lock may run, and Save must
    // not stay drawn as pressed.
    mouse(gui::event_kind::mouseup, 60, 10);  // moved onto Lock before the release
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(cell_pixels(1), picture_pixels(11452));  // raised again
}

TEST_F(Toolbar, DisabledButtonsFollowTheirMenuItems) {
    set_menu_enabled(menu_tag::save, 0);
    // The toolbar does not read the menu on its own here: the update carries the menu item's state
    // over to the button.
    update_toolbar_buttons();
    EXPECT_TRUE(is_button_disabled(1));
    EXPECT_FALSE(is_button_disabled(0));
    click(30, 10);
    EXPECT_TRUE(commands.empty());

    set_menu_enabled(menu_tag::save, 1);
    update_toolbar_buttons();
    EXPECT_FALSE(is_button_disabled(1));
    EXPECT_EQ(cell_pixels(1), picture_pixels(11452));
    click(30, 10);
    EXPECT_EQ(commands, std::vector<int>{menu_tag::save});
}

TEST_F(Toolbar, LockButtonShowsTheLock) {
    EXPECT_EQ(cell_pixels(2), picture_pixels(11289));
    // Lock is the third button of the Standard style, hence position 2. Its picture changes with
    // the lock while its place stays the same.
    file_locked = true;
    update_toolbar_buttons();
    EXPECT_EQ(cell_pixels(2), picture_pixels(11290));
    // Without this check two identical pictures would let the comparisons above pass without
    // showing anything.
    EXPECT_NE(picture_pixels(11289), picture_pixels(11290));
}

TEST_F(Toolbar, ColourClicksMakeTheColourCurrentAndColourTheMarkedEntities) {
    j_.push_back(object(1));
    mark_object(1);
    // This point is in the lower cell of the first column, which is colour 1 in the first half.
    click(565, 20);
    EXPECT_EQ(get_current_color().index, 1);
    EXPECT_EQ(j_.find(by_key, 1)->color, 1);
    EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Change"});
    // Undo sets the entity back to colour 0, so the next click has a visible effect to check.
    edit_command(edit_code::undo);
    EXPECT_EQ(j_.find(by_key, 1)->color, 0);
    click(660, 10);  // the current-colour box gives the current colour again
    EXPECT_EQ(j_.find(by_key, 1)->color, 1);
    edit_command(edit_code::undo);
    EXPECT_EQ(j_.find(by_key, 1)->color, 0);
    // Colour clicks work directly and send no menu command to the frame.
    EXPECT_TRUE(commands.empty());

    click(676, 13);  // the arrow switches to the second half
    EXPECT_EQ(get_palette_shown().shown, 2);
    // The same point as before now gives 17, which is 1 plus the 16 colours of the first half.
    click(565, 20);
    EXPECT_EQ(get_current_color().index, 17);
    EXPECT_EQ(get_current_color().value, get_palette_color(17));
}

TEST_F(Toolbar, AFocusedRichTextWindowTakesTheColourAndWithoutAViewNothingChanges) {
    j_.push_back(object(1));
    mark_object(1);
    std::vector<std::pair<int, std::int64_t>> seen;
    // A stand-alone window takes the place of a rich text editor and notes only the user events.
    // Its handler refers to the local list, so the window is destroyed before the test ends.
    const window_id rich = gui::create_window({gui::window_kind::frame, no_window, "rich", {0, 0, 100, 100}, false, true,
                                               [&](window_id, const gui::event& e) -> gui::result {
                                                   if (e.kind == gui::event_kind::user) seen.emplace_back(e.message, e.wparam);
                                                   return std::nullopt;
                                               }});
    focused_wind_.push_back({rich, text_kind::rich});
    click(565, 20);
    // The colour number travels in wparam, and the event comes exactly once.
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::int64_t>>{{rich_text_colour_event, 1}}));
    // The marked entity is left alone, with no undo step: the colour goes to the text instead of
    // the drawing.
    EXPECT_EQ(j_.find(by_key, 1)->color, 0);
    EXPECT_TRUE(undoq_.empty());
    focused_wind_.clear();
    gui::destroy_window(rich);

    // With no view the marked entity keeps its colour and nothing can be undone, though colour 1
    // is the current one.
    view_inst_.clear();
    click(565, 20);
    EXPECT_EQ(get_current_color().index, 1);
    EXPECT_EQ(j_.find(by_key, 1)->color, 0);
    EXPECT_TRUE(undoq_.empty());
}

TEST_F(Toolbar, HoverFrameAndTooltipFollowTheMouse) {
    std::vector<std::uint32_t> before = cell_pixels(1);
    mouse(gui::event_kind::mousemove, 30, 10);
    ASSERT_EQ(mouseoveron_.size(), 1U);
    // The row names the frame, not the toolbar, as the window of the hover frame; the rectangle is
    // the button's own.
    EXPECT_EQ(mouseoveron_[0].win, frame);
    EXPECT_EQ(mouseoveron_[0].shown, (rect{28, 0, 57, 28}));
    EXPECT_NE(cell_pixels(1), before);
    ASSERT_EQ(tip_timer_.size(), 1U);
    EXPECT_EQ(tip_timer_[tip_timer_.first()].text, "Save");
    EXPECT_EQ(tip_timer_[tip_timer_.first()].title, "Save current file");

    mouse(gui::event_kind::mousemove, 40, 10);  // the same button: nothing changes
    EXPECT_EQ(mouseoveron_.size(), 1U);
    mouse(gui::event_kind::mousemove, 60, 10);  // the next button: the old frame goes first
    // Leaving an item takes two moves to settle: the first only removes the old frame, and the
    // next one over the new button draws its frame.
    EXPECT_TRUE(mouseoveron_.empty());
    EXPECT_EQ(cell_pixels(1), before);
    mouse(gui::event_kind::mousemove, 60, 10);
    EXPECT_EQ(mouseoveron_.size(), 1U);
    // At y 2 the pointer counts as gone from the toolbar, so the frame and the waiting tooltip are
    // both dropped.
    mouse(gui::event_kind::mousemove, 60, 2);  // the top edge leaves every item
    EXPECT_TRUE(mouseoveron_.empty());
    EXPECT_TRUE(tip_timer_.empty());

    mouse(gui::event_kind::mousemove, 565, 20);
    EXPECT_EQ(tip_timer_[tip_timer_.first()].text, "DkBlue");
    EXPECT_EQ(tip_timer_[tip_timer_.first()].title, "Palette#1 : DkBlue #1(800000)");
    // Removes the frame by hand, so that the next move sets up the arrow's tip instead of only
    // clearing the old item.
    erase_hover_frame();
    mouse(gui::event_kind::mousemove, 676, 13);
    EXPECT_EQ(tip_timer_[tip_timer_.first()].text, "Toggle");
}

TEST_F(Toolbar, RightClickOnAButtonAsksWhatsThis) {
    reset_help();
    // The choice has to be queued before the click, because the popup takes it when it opens.
    gui::script_popup_choice(menu_tag::whats_this);
    mouse(gui::event_kind::mouseup, 30, 10, 1);
    gui::process_pending_events();
    EXPECT_EQ(last_help_topic(), 33);
    // The right button only asks for help; Save itself must not run.
    EXPECT_TRUE(commands.empty());
}

// Works without the toolbar fixture, so it clears the shared tables itself at the start and the
// end.
TEST(HoverFrame, DrawnTwiceLeavesThePixelsAndReachesTheChildren) {
    clear_state_tables();
    const window_id f = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 300, 200}, false, true, {}});
    const window_id child = gui::create_window({gui::window_kind::child, f, "", {10, 10, 110, 60}, false, true, {}});
    main_inst_.push_back({f});
    gui::process_pending_events();
    // Opens a fresh drawing context for each reading, so a pixel is read as it stands at that
    // moment.
    auto pixel = [](window_id w, int x, int y) { return gui::draw_context::for_window(w).device_pixel(x, y); };
    // The child starts at (10, 10) in the frame, so its pixel (10, 0) is the frame's (20, 10), a
    // point on the top edge of the hover rectangle.
    const auto before = pixel(child, 10, 0);
    // The row is added by hand because erasing works from it: it tells which rectangle to draw a
    // second time, which brings the old pixels back.
    mouseoveron_.push_back({f, 0, 1, {15, 10, 40, 30}});
    draw_hover_frame(f, {15, 10, 40, 30});
    EXPECT_NE(pixel(child, 10, 0), before);  // the frame's top edge, on the child
    erase_hover_frame();
    EXPECT_EQ(pixel(child, 10, 0), before);
    EXPECT_TRUE(mouseoveron_.empty());
    // Erasing also removed the row. If a second call drew again, the frame would reappear instead
    // of staying gone.
    erase_hover_frame();  // no row: nothing
    EXPECT_EQ(pixel(child, 10, 0), before);
    gui::destroy_window(f);
    clear_state_tables();
}

}  // namespace
}  // namespace mdr
