// The dotted frame of the printed page that the view shows while the Print dialog is open.
#include "render/print_preview.h"

#include <cmath>

#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "viewport/palette.h"
#include "viewport/printer.h"

namespace mdr {

namespace {

// Draws a dotted outline of the printed page around the middle of the view and returns its corners
// in the view's own logical units. The printer's page gives the shape, the dialog's parts choice
// widens, heightens or divides it, and the dialog and document together pick the line colour. When
// the mode, dialog, view, page or mapping is not usable, it returns before drawing, with zero
// corners and 1 by 1 parts.
constexpr int preview_extent = 500;
constexpr double portrait_width = 2323.0;
constexpr double portrait_height = 3369.0;
constexpr double frame_factor = 0.0675;

// The values are the positions in the dialog's parts list, so their order must follow that list.
// The first number counts across, the second down.
enum parts_choice { one_by_one = 0, two_by_one = 1, one_by_two = 2, two_by_two = 3, three_by_three = 4 };

void draw_dividers(gui::draw_context& dc, int parts, const rect& f) {
    const auto vertical = [&](int x) { dc.line({x, f.top}, {x, f.bottom}); };
    const auto horizontal = [&](int y) { dc.line({f.left, y}, {f.right, y}); };
    if (parts == two_by_one || parts == two_by_two) vertical((f.left + f.right) / 2);
    if (parts == one_by_two || parts == two_by_two) horizontal((f.top + f.bottom) / 2);
    if (parts == three_by_three) {
        // With top 227 and bottom -227 the lines fall at 75 and -75.
        horizontal((2 * f.top + f.bottom) / 3);
        horizontal((f.top + 2 * f.bottom) / 3);
        vertical((2 * f.left + f.right) / 3);
        vertical((f.left + 2 * f.right) / 3);
    }
}

}  // namespace

print_frame get_print_preview_frame(int mode) {
    const print_frame none{0, 0, 0, 0, 1, 1};
    if (mode != 1) return none;
    const std::optional<window_id> dlg = open_modeless_dialog(print_dialog);
    if (!dlg) return none;
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view || !gui::is_window(*view)) return none;
    const int parts = gui::list_selection(*dlg, print_parts_list).value_or(one_by_one);
    const gui::screen_rect client = gui::client_rect(*view);
    const int cx = client.right / 2;
    const int cy = client.bottom / 2;
    const std::optional<gui::point> page = printer_page_pixels();
    if (!page || page->y <= 0 || page->x <= 0) return none;

    gui::draw_context dc = gui::draw_context::for_window(*view);
    const gui::draw_state saved = dc.state();
    gui::mapping temp = saved.maps;
    // The frame below is built symmetrically about zero, so moving the viewport origin to the
    // client centre centres it.
    temp.window_extent = {preview_extent, preview_extent};
    temp.viewport_origin = {cx, cy};
    if (!dc.set_mapping(temp)) return none;

    // Keeps the frame's area the same at any printer resolution: a page of 2323 by 3369 pixels
    // gives half sides 157 and 227, and so does one of twice as many pixels each way.
    const double s = std::sqrt(portrait_height / page->x * (portrait_width / page->y)) * frame_factor;
    const int half_w = round_to_int(page->x * s);
    const int half_h = round_to_int(page->y * s);
    rect f{-half_w, half_h, half_w, -half_h};
    int across = 1;
    int down = 1;
    if (parts == two_by_one) {
        // Half the width goes on each side, so -157..157 becomes -314..314, two pages side by
        // side.
        const int widen = (f.right - f.left) / 2;
        f = {f.left - widen, f.top, f.right + widen, f.bottom};
        across = 2;
    } else if (parts == one_by_two) {
        const int heighten = (f.top - f.bottom) / 2;
        f = {f.left, f.top + heighten, f.right, f.bottom - heighten};
        down = 2;
    }

    const bool white = gui::get_check(*dlg, print_white_background_box) == 1;
    // The document's colour number is not trusted to lie in 0..15.
    const int base = ((get_para(para::background_colour) % 16) + 16) % 16;
    // Takes the entry from the other end of the palette, so colour 3 gives 12, to set the line off
    // from the background.
    const gui::colour c = white ? gui::black : get_palette_color(15 - base);
    dc.set_pen({0, gui::pen_style::dot, c});
    dc.set_brush({gui::brush_style::hollow, gui::black});
    dc.rectangle(f.left, f.top, f.right, f.bottom);
    draw_dividers(dc, parts, f);

    // The corners go to device units while the preview mapping is still selected, and back to
    // logical ones only after the view's state is restored. Swapping these steps would return them
    // in the wrong units.
    const gui::point top_left = dc.to_device({f.left, f.top});
    const gui::point bottom_right = dc.to_device({f.right, f.bottom});
    dc.set_state(saved);
    dc.flush();
    const gui::point a = dc.to_logical(top_left);
    const gui::point b = dc.to_logical(bottom_right);
    return {a.x, a.y, b.x, b.y, across, down};
}

}  // namespace mdr
