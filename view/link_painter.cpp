// Link painting for the diagram painter: the Links of one level and pass with their pens,
// labels, snapping, shadows and the marks of a selected Link.
//
// [SECTION] Setup   [SECTION] One Link   [SECTION] Shadows   [SECTION] Registration
#include "view/link_painter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/geometry_records.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "document/save_document.h"
#include "document/slot_fonts.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "render/link_forms.h"
#include "render/primitives.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/util/geometry.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"
#include "view/link_culling.h"
#include "view/painter.h"
#include "viewport/drawn_rects.h"
#include "viewport/hooks.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_geometry.h"
#include "viewport/view_mapping.h"

namespace mdr {

namespace {

constexpr int highlight_colour = 4;
constexpr int highlight_line_style = 6;
constexpr int first_auto_end = 51;
constexpr int second_auto_end = 52;
constexpr int side_end = 53;    // "L or R"
constexpr int top_or_bottom_end = 15;
constexpr int min_tilted_label = 7;

// A document can hold any number in a label that sets a pen's width; the stroker is kept
// to widths that still draw in reasonable time.
constexpr int max_label_pen_width = 1000;

// What every Link of one call reads once.
struct link_pass_setup {
    int snap = 0;
    int tilt = 0;
    int line_colour = 0;  // parameter 5, for labels in the line colour
    bool show_length = false;
    std::uint32_t colour_mask = 0;
    bool hide_labels = false;
    bool view = false;
};


std::int64_t abs64(std::int64_t v) { return v < 0 ? -v : v; }

// The whole text, with no blank after it, as a decimal integer; none for anything else.
std::optional<int> label_as_int(std::string_view text) {
    return text.ends_with(' ') ? std::nullopt : parse_int(text);
}

gui::pen link_pen(int line_style, bool thick, const std::string& label, gui::colour colour) {
    switch (line_style) {
        case 8: return {thick ? 1 : 0, gui::pen_style::solid, colour};
        case 7: {
            const int width = label_as_int(label).value_or(8);
            return {std::clamp(width, 0, max_label_pen_width), gui::pen_style::solid, colour};
        }
        case 6: return {8, gui::pen_style::solid, colour};
        case 1: return {1, gui::pen_style::dash, colour};
        case 2: return {1, gui::pen_style::dot, colour};
        case 3: return {1, gui::pen_style::dash_dot, colour};
        case 4: return {1, gui::pen_style::dash_dot_dot, colour};
        default: return {thick ? 7 : 1, line_style == 5 ? gui::pen_style::none : gui::pen_style::solid, colour};
    }
}

// The head end's automatic code follows the form: the right-angled and arc forms meet the
// head Object from the side or from above and below.
int head_end_code(int code, int form, int head_shape) {
    if (code != second_auto_end) return code;
    switch (form) {
        case link_form::v_h:
        case link_form::h_v_h:
        case link_form::slope_horz: return side_end;
        case link_form::arc:
            return head_shape == object_shape::line ? code : side_end;
        case link_form::h_v:
        case link_form::v_h_v: return top_or_bottom_end;
        default: return code;
    }
}

gui::point rect_centre(const rect& r) {
    return {saturate_int((std::int64_t{r.left} + r.right) / 2), saturate_int((std::int64_t{r.top} + r.bottom) / 2)};
}

// Where a Link end attaches to own, aimed at other. An Object below the level is met at
// the centre of its rectangle as drawn earlier in this painting, read back through the
// current mapping; none when it was not drawn. The level's own Objects are drawn after
// the cross-level pass, so there an end without a drawn outline yet goes to the Object's
// place, which its body then covers.
std::optional<gui::point> link_end(const gui::draw_context& dc, int level, int cross, int code,
                                   const object_row& own, const object_row& other) {
    if (own.level != level) {
        const object_rect_row* row = get_cached_object_rect(dc.window(), own.ref);
        if (!row) return std::nullopt;
        // A row without device pixels was drawn on or above the current level, in units
        // close to ours.
        if (row->on_view_level != 0) return rect_centre(row->r);
        return dc.to_logical(rect_centre(drawn_device_rect(*row)));
    }
    if (std::optional<anchor_point> a =
            get_anchor_point(dc.window(), code, own.shape, own.ref, level, own.y, own.x, other.y, other.x))
        return gui::point{a->x, a->y};
    if (cross == 1) return gui::point{own.x, own.y};
    return std::nullopt;
}

bool belongs_to_level(int level, int level1, int level2) {
    if (level1 == level) return level2 >= level;
    return level2 == level && level1 > level;
}

// ---------------------------------------------------------------- [SECTION] One Link

void draw_marks(gui::draw_context& dc, const link_row& link, int form, gui::point p1, gui::point p2,
                const std::vector<int>& control) {
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::solid, gui::white});
    draw_handle_square(dc, p1.x, p1.y);
    draw_handle_square(dc, p2.x, p2.y);
    if (control.size() == 4) {
        draw_point_circle(dc, control[0], control[1]);
        draw_point_circle(dc, control[2], control[3]);
        dc.set_pen({0, gui::pen_style::dot, gui::black});
        dc.line(p1, {control[0], control[1]});
        dc.line(p2, {control[2], control[3]});
    }
    if (form == link_form::straight || form == link_form::curve1 || form == link_form::curve2) {
        if (std::optional<label_point_row> label = get_link_label_point(link.ref1, link.ref2))
            draw_point_circle(dc, label->mid_x, label->mid_y);
    }
}

// Answers the device area the Link's drawing touched on the view (empty elsewhere, or when
// it drew nothing).
gui::draw_context::device_area draw_one_link(gui::draw_context& dc, int level, int cross, const shadow_spec& shadow,
                                             const link_pass_setup& setup, const link_row& link) {
    const object_row* tail = j_.find(by_key, link.ref1);
    const object_row* head = j_.find(by_key, link.ref2);
    if (!tail || !head) return {};
    if (!belongs_to_level(level, tail->level, head->level)) return {};
    if ((cross == 1) != (tail->level != head->level)) return {};

    const label_pos_color pos_colour = split_label_pos_color(link.label_pos_color);
    int colour = pos_colour.low;
    if (colour < 32 && (setup.colour_mask >> colour & 1u)) return {};

    const std::uint32_t bits = link.bits;
    const int head_count = static_cast<int>(bits & link_bits::head_count);
    const int tail_count = static_cast<int>((bits & link_bits::tail_count) >> 4);
    const bool thick = bits & link_bits::thick;
    const int curvature = get_link_curvature(bits);
    const arrowhead_kinds heads = get_link_end_positions(bits);
    int line_style = static_cast<int>(link.shape_style % 256);
    const int form = static_cast<int>(link.shape_style / 256);
    if (bits & link_bits::highlighted) {
        colour = highlight_colour;
        line_style = highlight_line_style;
    }
    if (tail->style & object_style::hide_links) return {};

    const int code1 = static_cast<int>(link.end_pos & 0xFF);
    const int code2 = static_cast<int>(link.end_pos >> 8 & 0xFF);
    const std::optional<gui::point> p1 =
        link_end(dc, level, cross, code1 == 0 ? first_auto_end : code1, *tail, *head);
    if (!p1) return {};
    const std::optional<gui::point> p2 = link_end(
        dc, level, cross, head_end_code(code2 == 0 ? second_auto_end : code2, form, head->shape), *head, *tail);
    if (!p2) return {};
    const int x1 = p1->x, y1 = p1->y, x2 = p2->x, y2 = p2->y;

    dc.set_pen(link_pen(line_style, thick, link.label, get_palette_color(colour)));
    const distance_result d = point_distance(x1, y1, x2, y2);
    const gui::colour text_colour =
        get_palette_color((bits & link_bits::label_line_colour) ? setup.line_colour : colour);
    dc.set_text_colour(text_colour);
    const bool hollow = (form == link_form::tapered_alt && line_style == 0) ||
                        (form == link_form::tapered && line_style != 0);
    dc.set_brush({hollow ? gui::brush_style::hollow : gui::brush_style::solid, text_colour});

    const std::string text =
        setup.show_length ? link.label + " " + std::to_string(round_to_int(d.dist)) : link.label.str();
    const int text_length = setup.hide_labels ? 0 : static_cast<int>(text.size());

    // A nearly straight Link is drawn exactly straight; its label and shadow keep the true end.
    int sx2 = x2, sy2 = y2;
    if (setup.snap != 0) {
        if (abs64(std::int64_t{x1} - x2) <= setup.snap) sx2 = x1;
        if (abs64(std::int64_t{y1} - y2) <= setup.snap) sy2 = y1;
    }
    const std::vector<int> control = link_control_points(form, link.ref1, link.ref2, x1, y1, sx2, sy2);
    // What the Link covers on the view is kept with its row, so that a change repaints all of it;
    // a paint that holds the rows of the last one keeps what they cover.
    if (setup.view && !link_label_points_held()) dc.begin_reach();
    const std::size_t rows_before = label_pt_.size();
    draw_link_line(form, head_count, tail_count, heads.head, heads.tail, curvature, dc, d.inv, x1, y1, sx2, sy2,
                   control);

    int tilted = 0;
    if (bits & link_bits::always_tilted)
        tilted = 1;
    else if (form >= link_form::v_h && form <= link_form::h_v_h) tilted = 0;
    else if (setup.tilt == 1 && text_length >= min_tilted_label) tilted = 1;
    compute_link_label_point(link.ref1, link.ref2, form, text, text_length, dc, d.dist, d.inv, x1, y1, x2, y2, tilted,
                             pos_colour.high, bits, curvature);
    draw_link_shadow(cross, form, shadow, dc, d.inv, x1, y1, x2, y2, tail->level, head->level);

    if (setup.view && is_link_marked(link.ref1, link.ref2)) draw_marks(dc, link, form, *p1, {sx2, sy2}, control);
    if (!setup.view) return {};
    const gui::draw_context::device_area reach = dc.end_reach();
    if (label_pt_.size() > rows_before) label_pt_.update(label_pt_.first(), [&](label_point_row& r) { r.drawn = reach; });
    return reach;
}



// ---------------------------------------------------------------- [SECTION] Shadows

// The wall shadow of a cross-level Link runs the other way round than the Link itself
// when it falls on the far side; the elbow and curve forms turn to match.
int shadow_form(int form, int sign, int dir) {
    int mapped = 0;
    switch (form) {
        case link_form::v_h: mapped = link_form::h_v; break;
        case link_form::h_v: mapped = link_form::v_h; break;
        case link_form::curve1: mapped = sign < 0 ? link_form::curve2 : link_form::curve1; break;
        case link_form::curve2: mapped = sign < 0 ? link_form::curve1 : link_form::curve2; break;
        case link_form::arc: mapped = link_form::curve1; break;
        default: mapped = link_form::straight; break;
    }
    if (dir == -1) {
        switch (mapped) {
            case link_form::v_h: return link_form::h_v;
            case link_form::h_v: return link_form::v_h;
            case link_form::curve1: return link_form::curve2;
            case link_form::curve2: return link_form::curve1;
            default: break;
        }
    }
    return mapped;
}

std::optional<gui::point> level_corner(int level) {
    for (const level_rect_row& row : lev_rect_)
        if (row.level == level && !row.points.empty()) return row.points.front();
    return std::nullopt;
}

}  // namespace

void draw_link_shadow(int cross, int form, const shadow_spec& shadow, gui::draw_context& dc, double inv_len,
                      int x1, int y1, int x2, int y2, int level1, int level2) {
    if (is_overview_target(dc)) return;
    const int lx = shadow.lx, ly = shadow.ly;
    if (lx == 0 && ly == 0) return;
    dc.set_pen({0, gui::pen_style::solid, shadow.colour});
    if (cross == 0) {
        if (lx != 0) dc.line({lx, y1}, {lx, y2});
        if (ly != 0) dc.line({x1, ly}, {x2, ly});
        return;
    }
    const bool tail_deeper = level1 > level2;
    const gui::point s = tail_deeper ? gui::point{x2, y2} : gui::point{x1, y1};
    const gui::point d = tail_deeper ? gui::point{x1, y1} : gui::point{x2, y2};
    const int dir = tail_deeper ? -1 : 1;
    // The deeper level's corner says where its walls lie in this level's units; a level
    // that left no corner casts no cross-level shadow.
    const std::optional<gui::point> corner = level_corner(std::max(level1, level2));
    if (!corner) return;
    const gui::point deep = dc.to_logical(*corner);
    if (lx != 0) {
        const int sign =
            mul_div(saturate_int(std::int64_t{s.x} - d.x), saturate_int(std::int64_t{deep.x} - lx), 1000) >= 0 ? 1 : -1;
        draw_link_line(shadow_form(form, sign, dir), 0, 0, 0, 0, 0, dc, inv_len, deep.x, d.y, lx, s.y, {});
    }
    if (ly != 0) dc.line({s.x, ly}, {d.x, deep.y});
}

// ---------------------------------------------------------------- [SECTION] Setup

namespace {

// Clips the runs of the Links drawn while it lives, also when a drawing throws.
struct runs_clipped {
    runs_clipped() { clip_link_runs(true); }
    ~runs_clipped() { clip_link_runs(false); }
    runs_clipped(const runs_clipped&) = delete;
    runs_clipped& operator=(const runs_clipped&) = delete;
};

}  // namespace

void draw_links(gui::draw_context& dc, int level, int cross, const shadow_spec& shadow) {
    link_pass_setup setup;
    setup.view = is_view_target(dc);
    // The Sequencer's temporary Links live only while its numbers are shown; a picture,
    // print or export paint never changes the document.
    // A culled pass follows a paint that removed them, with no Link added since.
    const std::vector<learnt_link>* learnt = culled_pass(dc, level, cross);
    if (setup.view && get_show_seqno().state != 1 && !learnt) remove_temporary_links();

    dc.set_font(slot_font(link_label_font_slot, 4));
    if (get_para(para::opaque_labels) == 1)
        dc.set_background(gui::background_mode::opaque, get_palette_color(get_para(para::background_colour)));
    else dc.set_background(gui::background_mode::transparent, dc.state().background_colour);

    setup.snap = get_para(para::snap_links);
    setup.tilt = 1 - get_para(para::untilted_labels);
    setup.line_colour = get_para(para::line_colour);
    setup.show_length = get_para(para::show_link_length) == 1;
    setup.colour_mask = static_cast<std::uint32_t>(get_para(para::hidden_link_colours));
    setup.hide_labels = is_menu_checked(menu_tag::hide_labels);

    if (learnt) {
        const gui::draw_context::device_area area = culled_pass_area(dc);
        // A culled pass sums no reach: a long Link across the area draws only what may show.
        const runs_clipped clipped;
        for (const learnt_link& l : *learnt)
            if (meets(l, area))
                draw_one_link(dc, level, cross, shadow, setup, b_[static_cast<link_table::handle>(l.key)]);
        end_culled_pass(dc, level, cross);
        return;
    }
    if (!learning_links()) {
        for (const link_row& link : b_) draw_one_link(dc, level, cross, shadow, setup, link);
        return;
    }
    for (auto h = b_.first(); h != b_.npos; h = b_.next(h)) {
        const gui::draw_context::device_area reach = draw_one_link(dc, level, cross, shadow, setup, b_[h]);
        if (!reach.empty()) learn_link(h, reach, dc);
    }
    end_learnt_pass(dc, level, cross);
}

}  // namespace mdr
