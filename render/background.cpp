// The basic fill the diagram is drawn on.
#include "render/background.h"

#include "chrome/palette.h"
#include "document/para_codes.h"
#include "document/params.h"

namespace mdr {

void draw_background_fill(int /*code*/, gui::draw_context& dc) {
    // In device pixels: the whole target, whatever its mapping.
    const gui::draw_state saved = dc.state();
    dc.set_map_mode(gui::map_mode::text);
    dc.set_mapping({});
    dc.fill_rect(0, 0, dc.width(), dc.height(), get_palette_color(get_para(para::background_colour)));
    dc.set_state(saved);
}

}  // namespace mdr
