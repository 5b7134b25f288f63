// The palette colour item of the colour lists.
#include "controls/palette_swatch.h"

#include <algorithm>
#include <string>

#include "viewport/palette.h"

namespace mdr {

namespace {
// The number sits in the first 17 pixels, the name 21 to 65 pixels from the left, in the
// font these were made for.
constexpr int number_width = 17;
constexpr int name_left = 21;
constexpr int name_right = 65;
}  // namespace

void draw_palette_swatch(gui::draw_context& dc, int index, bool selected, int left, int top, int right, int bottom) {
    const gui::colour value = get_palette_color(index);
    const std::string name = describe_palette_color(index, value).name;
    // A font wider than the one these places were made for takes the room its text needs,
    // as far as the item reaches.
    const int number_right = std::max(number_width, dc.text_extent("00").width + 2);
    const int name_from = number_right + (name_left - number_width);
    const int name_to = std::min(std::max(name_right, name_from + dc.text_extent(name).width + 2), right - left);
    dc.set_pen({1, gui::pen_style::none, gui::black});
    dc.set_brush({gui::brush_style::solid, value});
    dc.rectangle(left + number_right, top, right, bottom);

    const int flags = gui::text_flag::single_line | gui::text_flag::vcentre | gui::text_flag::no_prefix;
    dc.set_background(gui::background_mode::opaque, gui::white);
    dc.set_text_colour(gui::black);
    dc.draw_text(left, top + 1, left + number_right, bottom, std::to_string(index), flags | gui::text_flag::right);

    dc.set_background(gui::background_mode::opaque, value);
    dc.set_text_colour(get_palette_color(is_dark_palette_index(index) ? 15 : 0));
    dc.draw_text(left + name_from, top + 1, left + name_to, bottom, name, flags | gui::text_flag::centre);

    if (selected) {
        dc.set_pen({1, gui::pen_style::solid, gui::black});
        dc.set_brush({gui::brush_style::hollow, gui::white});
        dc.rectangle(left, top, right, bottom);
    }
}

gui::owner_item_painter palette_swatch_painter() {
    return [](gui::draw_context& dc, const gui::owner_item& item) {
        draw_palette_swatch(dc, item.index, item.selected, 0, 0, item.width, item.height);
    };
}

}  // namespace mdr
