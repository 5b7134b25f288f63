// The colour popup opens from the toolbar and carries out the chosen item itself; Pick
// Color reads the view's pixel under the mouse and takes the nearest palette colour.
#include "chrome/palette_commands.h"
#include "viewport/palette.h"

#include <gtest/gtest.h>

#include <optional>

#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/view_commands.h"
#include "platform/gui/draw.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/ui/dialog_common.h"
#include "support/change_probe.h"
#include "support/document_fixture.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

using gui::rgb;

class PaletteWindows : public testing_support::document_fixture {
protected:
    window_id frame = no_window;
    window_id toolbar = no_window;
    window_id view = no_window;
    testing_support::view_redraw_probe redraws;

    void SetUp() override {
        document_fixture::SetUp();
        reset_palette_state();
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 600, 400}, false, false, {}});
        toolbar = gui::create_window({gui::window_kind::child, frame, "", {0, 0, 600, 28}, false, true, {}});
        view = gui::create_window({gui::window_kind::child, frame, "", {0, 28, 600, 380}, false, true, {}});
        main_inst_.push_back({frame});
        tbar_inst_.push_back({toolbar});
        view_inst_.push_back({view});
    }
    void TearDown() override {
        gui::destroy_window(frame);
        testing_support::reset_all_hooks();
        reset_palette_state();
        document_fixture::TearDown();
    }
};

TEST_F(PaletteWindows, PopupChoiceIsCarriedOut) {
    gui::script_popup_choice(20602);
    show_color_popup(6);
    EXPECT_EQ(get_para(para::hidden_link_colours), 1 << 6);
    EXPECT_EQ(redraws, 1);
    gui::process_pending_events();  // the menu event the popup posts to its owner is harmless
    EXPECT_EQ(get_para(para::hidden_link_colours), 1 << 6);

    file_locked = true;  // a locked document's hide switches are disabled
    gui::script_popup_choice(20602);
    show_color_popup(6);
    EXPECT_EQ(get_para(para::hidden_link_colours), 1 << 6);

    gui::script_popup_choice(20601);
    show_color_popup(32);  // no such colour: no popup, so the choice stays queued
    EXPECT_EQ(get_para(para::hidden_object_colours), 0);
    file_locked = false;
    show_color_popup(6);
    EXPECT_EQ(get_para(para::hidden_object_colours), 1 << 6);
}

TEST_F(PaletteWindows, PickTakesThePaletteColourUnderTheMouse) {
    {
        gui::draw_context dc = gui::draw_context::for_window(view);
        dc.fill_rect(0, 0, 10, 10, rgb(0, 0, 128));
        dc.fill_rect(10, 0, 20, 10, rgb(250, 5, 5));
        dc.flush();
    }
    set_palette_color(-1, 0);  // the mouse position is not known: nothing happens
    EXPECT_EQ(get_current_color().index, 2);

    view_point at{5, 5};
    hooks::document.view_cursor_position = [&at] { return std::optional<view_point>(at); };
    set_palette_color(-1, 0);
    EXPECT_EQ(get_current_color(), (current_colour{1, rgb(0, 0, 128)}));
    at = {15, 5};
    set_palette_color(-1, 0);
    EXPECT_EQ(get_current_color(), (current_colour{4, rgb(255, 0, 0)}));
    EXPECT_EQ(get_palette_color(4), rgb(255, 0, 0));
    at = {5000, 5};  // outside the view
    set_palette_color(-1, 0);
    EXPECT_EQ(get_current_color().index, 4);
}

}  // namespace
}  // namespace mdr
