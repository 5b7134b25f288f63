// The colour item of the dialogs' colour lists: the number on white, the swatch in the
// colour, and a frame round the item only when it is selected.
#include "chrome/palette_swatch.h"

#include <gtest/gtest.h>

#include "chrome/palette.h"

namespace mdr {
namespace {

TEST(PaletteSwatch, NumberSwatchAndSelectionFrame) {
    constexpr int width = 100;
    constexpr int height = 15;
    for (bool selected : {false, true}) {
        gui::draw_context dc = gui::draw_context::for_image(width, height, gui::rgb(1, 2, 3));
        draw_palette_swatch(dc, 12, selected, 0, 0, width, height);
        // The swatch right of the number, beyond the name's area, is the colour itself.
        EXPECT_EQ(dc.get_pixel({90, 7}), get_palette_color(12)) << selected;
        // The number's cell has a white background.
        EXPECT_EQ(dc.get_pixel({1, 7}), gui::white) << selected;
        // The top edge over the number cell is the frame when selected, else untouched.
        EXPECT_EQ(dc.get_pixel({5, 0}), selected ? gui::black : gui::rgb(1, 2, 3)) << selected;
    }
}

}  // namespace
}  // namespace mdr
