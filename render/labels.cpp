// Object labels placed in or beside their bodies, and the white edges of protruding
// Objects on the side away from the shadow walls.
#include "render/labels.h"

#include <algorithm>
#include <cstdint>

#include "shell/util/numeric.h"

namespace mdr {

namespace {

using wide = std::int64_t;


// Alignment code 5 puts the label at the left; every other code centres it.
int alignment_flags(int place) {
    return place % 65536 == 5 ? gui::text_flag::left : gui::text_flag::centre;
}

const gui::pen white_pen{1, gui::pen_style::solid, gui::white};

}  // namespace

// ---------------------------------------------------------------- [SECTION] Labels

int label_offset(int place) {
    const int k = place / 65536;
    return k == 0 ? 0 : (k - 4) * 40;
}

void draw_id_text(gui::draw_context& dc, int mode, const rect& r, int text_w, int font_h, int place,
                  std::string_view text) {
    const wide off = label_offset(place);
    const int bottom = saturate_int(r.bottom - off);
    const int align = alignment_flags(place);
    const wide width = wide{r.right} - r.left;
    if (mode == 0 || (mode == 1 && text_w < width)) {
        dc.draw_text(r.left, saturate_int(r.top - off), r.right, bottom, text,
                     gui::text_flag::single_line | align | gui::text_flag::vcentre | gui::text_flag::word_break |
                         gui::text_flag::no_prefix);
        return;
    }
    if (mode != 1) return;
    // A box 10 units wide or less counts as 1 unit wide, so the line count stays defined.
    const wide lines = text_w / std::max<wide>(width - 10, 1);
    const int h_height = dc.text_extent("H").height;
    const double raised = static_cast<double>(lines) * h_height * 0.58 +
                          static_cast<double>((wide{r.top} + r.bottom) / 2 + font_h - 4);
    const int top = std::min(round_to_int(raised), r.top);
    dc.draw_text(r.left, saturate_int(top - off), r.right, bottom, text,
                 align | gui::text_flag::word_break | gui::text_flag::no_prefix | gui::text_flag::no_clip);
}

void draw_rotated_label(gui::draw_context& dc, int x, int y, int text_w, int font_h, int place,
                        std::string_view text) {
    gui::font f = dc.state().font;
    f.escapement = 900;
    dc.set_font(f);
    // The turned text runs upward from its start, so it starts half its width below the
    // centre and the label sits on the body, not above it.
    dc.text_out(saturate_int(wide{x} - label_offset(place) - font_h / 2), saturate_int(wide{y} - text_w / 2), text);
    f.escapement = 0;
    dc.set_font(f);
}

// ---------------------------------------------------------------- [SECTION] Highlight edges

void draw_rect_highlight(gui::draw_context& dc, gui::colour highlight, const rect& r, const shadow_spec& shadow) {
    if (highlight != gui::white) return;
    dc.set_pen(white_pen);
    if (shadow.lx >= 0)
        dc.line({r.left, r.top}, {r.left, r.bottom});
    else
        dc.line({r.right, r.top}, {r.right, r.bottom});
    if (shadow.ly > 0)
        dc.line({r.left, r.bottom}, {r.right, r.bottom});
    else
        dc.line({r.left, r.top}, {r.right, r.top});
}

void draw_ellipse_highlight(int alt_shape, gui::colour highlight, const shadow_spec& shadow, gui::draw_context& dc,
                            const rect& r, int cx, int cy) {
    // The shaded ball is lit by its own rings.
    if (alt_shape != 0 || highlight == 0) return;
    dc.set_pen({1, gui::pen_style::solid, highlight});
    gui::point from, to;
    if (shadow.lx < 0 && shadow.ly < 0) {
        from = {r.right, cy};  // upper right
        to = {cx, r.top};
    } else if (shadow.lx < 0) {
        from = {cx, r.bottom};  // lower right
        to = {r.right, cy};
    } else if (shadow.ly <= 0) {
        from = {cx, r.top};  // upper left
        to = {r.left, cy};
    } else {
        from = {r.left, cy};  // lower left
        to = {cx, r.bottom};
    }
    dc.arc(r.left, r.top, r.right, r.bottom, from, to);
}

void draw_diamond_highlight(gui::colour highlight, const shadow_spec& shadow, gui::draw_context& dc,
                            const std::array<gui::point, 4>& corners) {
    if (highlight == 0) return;
    const auto& [top, right, bottom, left] = corners;
    dc.set_pen(white_pen);
    if (shadow.lx >= 0)
        shadow.ly >= 0 ? dc.line(bottom, left) : dc.line(top, left);
    else
        shadow.ly >= 0 ? dc.line(right, bottom) : dc.line(top, right);
}

void draw_hexagon_highlight(gui::colour highlight, const shadow_spec& shadow, gui::draw_context& dc,
                            const std::array<gui::point, 6>& corners) {
    if (highlight == 0) return;
    // Three corners in a row, starting at: bottom right, left point, right point, top left.
    std::size_t first;
    if (shadow.lx >= 0)
        first = shadow.ly >= 0 ? 4 : 0;
    else
        first = shadow.ly >= 0 ? 3 : 1;
    const gui::point edge[] = {corners[first], corners[(first + 1) % 6], corners[(first + 2) % 6]};
    dc.set_pen(white_pen);
    dc.polyline(edge);
}

}  // namespace mdr
