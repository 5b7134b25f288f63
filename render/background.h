// The basic fill the diagram is drawn on: plain, blends, a repeated icon or picture, or one
// centred picture, chosen by the document's fill code; and the table of those fills.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gui/draw.h"
#include "render/icon_store.h"
#include "render/primitives.h"

namespace mdr {

// The fills of the Background dialog's list: position in the list, the code kept in
// parameter 7, the name shown.
struct grid0_row {
    int index;
    int code;
    std::string_view name;
};
extern const grid0_row grid0_[10];

// First row with that list position (code); none when there is none.
std::optional<grid0_row> grid0_by_index(int index);
std::optional<grid0_row> grid0_by_code(int code);

// True when name ends with ext (".wmf"), ignoring case: names keep their case, kinds do not.
bool file_has_extension(std::string_view name, std::string_view ext);

// Draws fill code (normally parameter 7) on dc. The view shows the plain fill while the
// Print dialog is open, the Overview and printers always; a code no row lists, or a picture
// that cannot be drawn, ends with the plain fill too.
void draw_background_fill(int code, gui::draw_context& dc);

// The palette colour held in parameter code, split into its channels.
rgb_parts get_parameter_rgb(std::int32_t code);

// The device rectangle a fill covers: the target's whole area (the EMF recorder exposes no
// frame of its own, so it is treated like any other target).
struct fill_rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const fill_rect&, const fill_rect&) = default;
};
fill_rect get_fill_rect(const gui::draw_context& dc);

// Repeats pic unscaled from the target's top-left corner until the area is covered; nothing
// into a metafile or for a picture without pixels. The mapping is restored afterwards. The
// tiled area is made once per picture and target size and then copied whole.
void tile_background_picture(gui::draw_context& dc, const shared_picture& pic);

// Draws pic centred on the document origin, 3.5 logical units a pixel at scale 100 % (the
// scale setting, parameter 23); nothing for a picture without pixels or a scale at or below 0.
void draw_centred_picture(gui::draw_context& dc, const pictkit::picture& pic);

}  // namespace mdr
