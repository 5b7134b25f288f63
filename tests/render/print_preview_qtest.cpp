// The print-preview frame on a view with a known mapping: the frame in document units for
// each "No. of Parts", its dividers and colour, the view's mapping kept, and nothing while
// the Print dialog is closed.
#include "render/print_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/dialogs.h"
#include "shell/state/state_tables.h"
#include "support/document_fixture.h"
#include "support/print_dialog.h"
#include "support/private_settings_folder.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

// The view is 800 × 1000 pixels; its mapping puts document (10, 20) at the top left, one
// unit a pixel, Y up. The temporary mapping of the frame keeps the scale and centres the
// document origin, so the answer is the frame's corners moved by (400, -500).
constexpr gui::mapping view_mapping{{10, 20}, {500, 500}, {0, 0}, {500, -500}};

class PrintPreview : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder settings{"print_preview"};
    window_id frame = no_window;
    window_id view = no_window;
    window_id dialog = no_window;

    void SetUp() override {
        document_fixture::SetUp();
        set_printer_page_pixels(gui::point{2323, 3369});
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 900, 1100}, false, true, {}});
        view = gui::create_window({gui::window_kind::child, frame, "v", {0, 0, 800, 1000}, false, true, {}});
        view_inst_.push_back({view});
        gui::process_pending_events();
        gui::draw_context dc = gui::draw_context::for_window(view);
        dc.set_map_mode(gui::map_mode::anisotropic);
        dc.set_mapping(view_mapping);
    }
    void TearDown() override {
        if (dialog != no_window) gui::destroy_window(dialog);
        gui::destroy_window(frame);
        gui::process_pending_events();
        document_fixture::TearDown();
    }
    void open_print_dialog(int parts, bool white) { dialog = testing_support::open_print_dialog(frame, parts, white); }
    gui::draw_context view_dc() const { return gui::draw_context::for_window(view); }
    // Whether any pixel of device column x (rows top..bottom) or row y is drawn.
    bool column_drawn(int x, int top, int bottom) const {
        for (int y = top; y < bottom; ++y)
            if (view_dc().device_pixel(x, y) != gui::white) return true;
        return false;
    }
    bool row_drawn(int y, int left, int right) const {
        for (int x = left; x < right; ++x)
            if (view_dc().device_pixel(x, y) != gui::white) return true;
        return false;
    }
};

struct preview_case {
    int parts;
    print_frame frame;
    std::vector<int> columns;  // device columns of vertical dividers
    std::vector<int> rows;     // device rows of horizontal dividers
};

class PreviewParts : public PrintPreview, public ::testing::WithParamInterface<preview_case> {};

TEST_P(PreviewParts, AnswersThePageFrameInDocumentUnitsAndDrawsItsDividers) {
    const preview_case& c = GetParam();
    open_print_dialog(c.parts, true);
    EXPECT_EQ(get_print_preview_frame(1), c.frame);
    EXPECT_EQ(view_dc().state().maps, view_mapping);
    // Inside the one-page frame (device 233..547 by 293..747) only the dividers are drawn;
    // each is looked for where no divider of the other direction crosses it.
    for (int x : {338, 390, 442}) {
        const bool divider = std::find(c.columns.begin(), c.columns.end(), x) != c.columns.end();
        EXPECT_EQ(column_drawn(x, 300, 440), divider) << x;
    }
    for (int y : {445, 520, 595}) {
        const bool divider = std::find(c.rows.begin(), c.rows.end(), y) != c.rows.end();
        EXPECT_EQ(row_drawn(y, 240, 330), divider) << y;
    }
}

// A portrait page of 2323 × 3369 pixels gives the half-sizes 156.8 × 227.4, rounded to 157
// and 227; in device pixels the one-page frame's left is 400 + (-157 - 10) = 233.
INSTANTIATE_TEST_SUITE_P(NoOfParts, PreviewParts,
                         ::testing::Values(preview_case{0, {243, -273, 557, -727, 1, 1}, {}, {}},
                                           preview_case{1, {86, -273, 714, -727, 2, 1}, {390}, {}},
                                           preview_case{2, {243, -46, 557, -954, 1, 2}, {}, {520}},
                                           preview_case{3, {243, -273, 557, -727, 1, 1}, {390}, {520}},
                                           preview_case{4, {243, -273, 557, -727, 1, 1}, {338, 442},
                                                        {445, 595}}));

TEST_F(PrintPreview, DotsInBlackOnWhitePaperElseInTheContrastOfTheBackgroundColour) {
    set_para(para::background_colour, 19);  // 19 mod 16 = 3: palette colour 12
    open_print_dialog(0, false);
    (void)get_print_preview_frame(1);
    bool found_palette_colour = false;
    for (int x = 233; x < 547; ++x) found_palette_colour |= view_dc().device_pixel(x, 293) == get_palette_color(12);
    EXPECT_TRUE(found_palette_colour);

    gui::set_check(dialog, print_white_background_box, 1);
    gui::draw_context dc = view_dc();
    dc.set_map_mode(gui::map_mode::text);
    dc.fill_rect(0, 0, 800, 1000, gui::white);
    dc.set_map_mode(gui::map_mode::anisotropic);
    (void)get_print_preview_frame(1);
    bool found_black = false;
    for (int x = 233; x < 547; ++x) found_black |= view_dc().device_pixel(x, 293) == gui::black;
    EXPECT_TRUE(found_black);
}

TEST_F(PrintPreview, NothingWithoutTheDialogAnotherModeOrAPrinter) {
    const print_frame none{0, 0, 0, 0, 1, 1};
    EXPECT_EQ(get_print_preview_frame(1), none);  // dialog closed
    open_print_dialog(0, true);
    EXPECT_EQ(get_print_preview_frame(0), none);
    set_printer_page_pixels(std::nullopt);
    EXPECT_EQ(get_print_preview_frame(1), none);
    EXPECT_FALSE(column_drawn(233, 0, 1000));
    EXPECT_EQ(view_dc().state().maps, view_mapping);
    // A printer chosen again brings the frame back.
    set_printer_page_pixels(gui::point{2323, 3369});
    EXPECT_EQ(get_print_preview_frame(1), (print_frame{243, -273, 557, -727, 1, 1}));
}

}  // namespace
}  // namespace mdr
