// The colour item of the dialogs' colour lists: the number on white, the swatch in the
// colour, and a frame round the item only when it is selected.
#include "controls/palette_swatch.h"

#include <gtest/gtest.h>

#include <string>

#include "viewport/palette.h"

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

// Each colour's name shows whole in the font the list draws with: its text, from the first
// column that is not the colour to the last, is as wide as the font measures the name.
TEST(PaletteSwatch, EveryNameShowsWhole) {
    constexpr int width = 200;
    constexpr int height = 15;
    for (int index = 0; index < 32; ++index) {
        gui::draw_context dc = gui::draw_context::for_image(width, height, gui::rgb(1, 2, 3));
        draw_palette_swatch(dc, index, false, 0, 0, width, height);
        const gui::colour back = get_palette_color(index);
        const std::string name = describe_palette_color(index, back).name;
        // The swatch begins where the top row takes the colour; the text stays below that row.
        int x = 0;
        while (x < width && dc.get_pixel({x, 0}) != back) ++x;
        int first = -1, last = -1;
        for (; x < width - 2; ++x)
            for (int y = 1; y < height - 1; ++y)
                if (dc.get_pixel({x, y}) != back) {
                    if (first < 0) first = x;
                    last = x;
                }
        EXPECT_GE(last - first + 1, dc.text_extent(name).width - 3) << index << " " << name;
    }
}

}  // namespace
}  // namespace mdr
