// Owner-drawn combo boxes: the program's painter draws each item of the list and the
// selected item in the closed box; a painter that throws leaves an empty item, no crash.
#include "platform/gui/owner_combo.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/gui/dialogs.h"

namespace mdr::gui {
namespace {

constexpr int colour_combo = 601;

const control_template combo_controls[] = {
    {colour_combo, control_kind::combo_box, "", 0, 0},
    {ok_id, control_kind::default_button, "OK", 1, 0},
};
const dialog_template combo_dialog{990, "Colours", 120, 40, dialog_layout::grid, true, combo_controls};

const colour swatches[] = {rgb(200, 0, 0), rgb(0, 0, 200), rgb(0, 160, 0)};

// Each item is a swatch of its colour over the left half; item 2's painter fails.
void paint_swatch(draw_context& dc, const owner_item& item) {
    if (item.index == 2) throw std::runtime_error("no swatch");
    dc.fill_rect(0, 0, item.width / 2, item.height, swatches[item.index]);
}

int count_pixels(const draw_context& dc, colour c) {
    int n = 0;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x)
            if (dc.device_pixel(x, y) == c) ++n;
    return n;
}

TEST(OwnerCombo, PainterDrawsListItemsAndTheSelectedItemInTheClosedBox) {
    const window_id dlg = create_modeless_dialog(combo_dialog, no_window, [](window_id, const event&) -> result {
        return std::nullopt;
    });
    for (const char* name : {"Red", "Blue", "Green"}) add_list_item(dlg, colour_combo, name);
    make_owner_drawn_combo(dlg, colour_combo, 16, paint_swatch);

    const draw_context blue_item = paint_combo_item(dlg, colour_combo, 1, 40);
    EXPECT_EQ(blue_item.width(), 40);
    EXPECT_EQ(blue_item.height(), 16);
    EXPECT_EQ(blue_item.device_pixel(5, 8), swatches[1]);
    EXPECT_NE(blue_item.device_pixel(35, 8), swatches[1]);
    // The failing painter leaves the item's background.
    EXPECT_EQ(count_pixels(paint_combo_item(dlg, colour_combo, 2, 40), swatches[2]), 0);
    EXPECT_EQ(paint_combo_item(dlg, colour_combo, 7, 40).width(), 1);

    set_list_selection(dlg, colour_combo, 1);
    const draw_context closed = paint_combo_box(dlg, colour_combo);
    EXPECT_GT(count_pixels(closed, swatches[1]), 20);
    EXPECT_EQ(count_pixels(closed, swatches[0]), 0);
    set_list_selection(dlg, colour_combo, 0);
    EXPECT_GT(count_pixels(paint_combo_box(dlg, colour_combo), swatches[0]), 20);
    destroy_window(dlg);
}

}  // namespace
}  // namespace mdr::gui
