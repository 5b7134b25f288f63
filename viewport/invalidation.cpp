// View invalidation and the order of the floating windows.
#include "viewport/invalidation.h"

#include <algorithm>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "viewport/drawn_rects.h"
#include "viewport/hover_frame.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_geometry.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

// Turns changes in the diagram into pixel areas of the view to repaint, widened by margins for
// what is drawn outside the recorded rectangles. Object areas come from get_object_rect and Link
// areas from label_pt_, so they tell where things lay when last drawn and must be read before
// those rows are cleared. Objects and Links noted in redrawn_objects_ and moved_links_ are looked
// up again by redrawn_beyond, which finds what reaches outside the painted area and empties both
// lists. The level marker bands and the stacking of the floating windows are handled here too.
ordered_table<level_rect_row> lev_rect_;

namespace {

constexpr int seqno_beside_objects = 1;
constexpr int marker_reach = 2000;  // device pixels along each band
constexpr int marker_half_width = 20;
// Device pixels around a drawing's recorded reach, for the rounding of its way back from
// document units.
constexpr int drawn_reach_slack = 2;

}  // namespace

// The Toolbox is refreshed only along with a view, while the overview window is invalidated even
// when there is none.
void redraw_view() {
    if (std::optional<window_id> view = only_window(view_inst_)) {
        gui::invalidate(*view);
        refresh_toolbox_window();
    }
    if (std::optional<window_id> overview = only_window(oview_inst_)) gui::invalidate(*overview);
}

// The hover frame goes first: the repaint would leave its row behind without the frame on
// the screen.
void redraw_toolbar() {
    erase_hover_frame();
    if (std::optional<window_id> t = only_window(tbar_inst_)) gui::invalidate(*t);
}

// False means that nothing was invalidated, because there is no view or the rectangle could not be
// converted.
bool invalidate_rect(const rect& r, int margin) {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return false;
    const std::optional<rect> d = doc_to_pixel_rect(r);
    if (!d) return false;
    // Corners may come in either order, so they are sorted first. The margin is added in pixels
    // after the conversion and does not grow with the zoom: edges 100 and 40 with margin 5 give 35
    // to 105.
    gui::invalidate(*view, {std::min(d->left, d->right) - margin, std::min(d->top, d->bottom) - margin,
                            std::max(d->left, d->right) + margin, std::max(d->top, d->bottom) + margin});
    return true;
}

namespace {

int object_repaint_margin() {
    // Sequence numbers beside the Objects lie outside the Object rectangles, so that setting has a
    // margin of its own.
    return get_show_seqno().state == seqno_beside_objects ? object_margin_with_seqno : object_margin;
}

// Where the Object was drawn, with its drop text; false when it cannot be read or was not drawn.
bool invalidate_drawn_object(std::uint16_t ref, int margin) {
    const object_row* o = j_.find(by_key, ref);
    const std::optional<rect> r = get_object_rect(ref);
    if (!o || !r) return false;
    const int reach = (o->style & object_style::drop_text) != 0 ? drop_text_reach : 0;
    // Document y grows upwards, so taking reach off the bottom extends the area downwards; drop
    // text is thus covered to the right and below.
    invalidate_rect({r->left, r->top, r->right + reach, r->bottom - reach}, margin);
    return true;
}

}  // namespace

void invalidate_marked_entities(const change_marks& m) {
    const int margin = object_repaint_margin();
    // An Object that was not drawn is passed over here, whereas invalidate_object repaints the
    // whole view for it.
    for (std::uint16_t ref : m.drawn_objects) invalidate_drawn_object(ref, margin);
    for (const marked_shape_area& s : m.shapes) invalidate_rect(s.area, link_invalidate_margin(s.ref));
    for (const auto& [ref1, ref2] : m.links) invalidate_link(ref1, ref2);
}

void invalidate_object(std::uint16_t ref) {
    // Without this test the fallback below would still invalidate the overview window when there
    // is no view.
    if (!only_window(view_inst_)) return;
    // With no recorded place there is no telling which pixels are affected, so everything is
    // repainted.
    if (!invalidate_drawn_object(ref, object_repaint_margin())) {
        redraw_view();
        return;
    }
    // Noted once per Ref, so that redrawn_beyond can compare the Object's later rectangle with
    // what was painted.
    if (!redrawn_objects_.find(0, ref)) redrawn_objects_.push_back({ref});
}

bool invalidate_link(std::uint16_t ref1, std::uint16_t ref2) {
    const std::vector<repaint_rect> areas = link_repaint_rects(ref1, ref2);
    for (const repaint_rect& a : areas) invalidate_rect(a.r, a.margin);
    return areas.size() == 2;
}

// The areas are in document units, each with its pixel margin, as invalidate_rect takes them. The
// list is empty when there is no view or the Link has no row.
std::vector<repaint_rect> link_repaint_rects(std::uint16_t ref1, std::uint16_t ref2) {
    std::vector<repaint_rect> areas;
    const std::optional<window_id> view = only_window(view_inst_);
    const std::optional<label_point_row> drawn = get_link_label_point(ref1, ref2);
    if (!view || !drawn) return areas;
    // A strip of no height around the label: a mid_x of 1000 gives 850 to 1150, and the margin
    // supplies the height.
    areas.push_back({{drawn->mid_x - 150, drawn->mid_y, drawn->mid_x + 150, drawn->mid_y}, link_label_margin});
    if (drawn->ends.size() != 2) return areas;
    const gui::draw_context dc = gui::draw_context::for_window(*view);
    // The ends are stored as view pixels and are converted back because invalidate_rect expects
    // document units. Their order does not matter, since it sorts the corners.
    const gui::point p1 = dc.to_logical(drawn->ends[0]);
    const gui::point p2 = dc.to_logical(drawn->ends[1]);
    areas.push_back({{p1.x, p1.y, p2.x, p2.y}, link_invalidate_margin(link_key(ref1, ref2))});
    // The recorded reach covers arrowheads, shadows and marks that may lie outside the box between
    // the ends; it is missing for rows made without it.
    if (!drawn->drawn.empty()) {
        const gui::point a = dc.to_logical({drawn->drawn.left, drawn->drawn.top});
        const gui::point b = dc.to_logical({drawn->drawn.right, drawn->drawn.bottom});
        areas.push_back({{a.x, a.y, b.x, b.y}, drawn_reach_slack});
    }
    return areas;
}

void note_link_moved(std::uint16_t ref1, std::uint16_t ref2) {
    if (!moved_links_.find(0, link_key(ref1, ref2))) moved_links_.push_back({ref1, ref2});
}

gui::draw_context::device_area redrawn_beyond(const gui::draw_context::device_area& painted,
                                              const gui::draw_context::device_area& visible) {
    using area = gui::draw_context::device_area;
    area out;
    auto add = [&](const area& drawn) {
        // Clipping comes first, so parts outside the visible area cannot call for more painting.
        const area d{std::max(drawn.left, visible.left), std::max(drawn.top, visible.top),
                     std::min(drawn.right, visible.right), std::min(drawn.bottom, visible.bottom)};
        // A drawing wholly inside the painted area needs nothing more. One that sticks out counts
        // in full: with 0 to 100 painted, a drawing from 90 to 120 adds 90 to 120, not just 100 to
        // 120.
        if (d.empty() ||
            (d.left >= painted.left && d.top >= painted.top && d.right <= painted.right && d.bottom <= painted.bottom))
            return;
        // The result is one box around all such drawings, so it can include ground between them.
        out = out.empty() ? d
                          : area{std::min(out.left, d.left), std::min(out.top, d.top), std::max(out.right, d.right),
                                 std::max(out.bottom, d.bottom)};
    };
    for (const marked_link_row& m : moved_links_) {
        const std::optional<label_point_row> row = get_link_label_point(m.ref1, m.ref2);
        if (row && !row->drawn.empty()) add(row->drawn);
    }
    // Emptied even when a Link had no row, so the next call starts with new notes only.
    moved_links_.clear();
    if (!redrawn_objects_.empty()) {
        if (const std::optional<window_id> view = only_window(view_inst_)) {
            // One context serves all the noted Objects, and none is made when there are none.
            const gui::draw_context dc = gui::draw_context::for_window(*view);
            const int margin = object_repaint_margin();
            for (const marked_ref_row& m : redrawn_objects_) {
                const std::optional<rect> r = get_object_rect(m.ref, *view, &dc);
                if (!r) continue;
                const std::optional<rect> p = doc_to_pixel_rect(*r);
                if (!p) continue;
                // The same margin as in invalidate_object, so the old and the new place are
                // widened alike.
                add({std::min(p->left, p->right) - margin, std::min(p->top, p->bottom) - margin,
                     std::max(p->left, p->right) + margin, std::max(p->top, p->bottom) + margin});
            }
        }
        // This happens without a view too, so old notes do not pile up.
        redrawn_objects_.clear();
    }
    return out;
}

int link_invalidate_margin(std::uint32_t key) {
    // A curve or Bezier attachment takes the line away from the straight run between its ends, so
    // it gets a different margin. The key may also be a Shape's ref, as invalidate_marked_entities
    // passes it.
    const bool curved = bin_.find(by_key, attachment_key(key, attach::link_curve)) != nullptr ||
                        bin_.find(by_key, attachment_key(key, attach::bezier)) != nullptr;
    return curved ? curved_margin : straight_margin;
}

void invalidate_level_marker(int level) {
    if (count_lower_levels_shown() <= 0 || get_para(para::hide_shadows) != 0) return;
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    const auto row = std::find_if(lev_rect_.begin(), lev_rect_.end(),
                                  [level](const level_rect_row& r) { return r.level == level; });
    // The marker is placed by a single corner point; a row with none or several is left alone.
    if (row == lev_rect_.end() || row->points.size() != 1) return;
    const gui::point corner = row->points.front();
    if (corner.x == 0 || corner.y == 0) return;
    // Two crossing bands meet at the corner. For a corner at (300, 200) this one spans x from
    // -1700 to 2300 and y from 180 to 220; the next spans x from 280 to 320 and y from -1800 to
    // 2200.
    gui::invalidate(*view, {corner.x - marker_reach, corner.y - marker_half_width, corner.x + marker_reach,
                            corner.y + marker_half_width});
    gui::invalidate(*view, {corner.x - marker_half_width, corner.y - marker_reach, corner.x + marker_half_width,
                            corner.y + marker_reach});
}

// The order of the calls sets the stacking: the window raised last ends on top, so the overview
// lies over the Toolbox and both over the text windows.
void raise_floating_windows() {
    for (const text_window_row& t : wind_inst_) gui::raise_window(t.win);
    if (std::optional<window_id> toolbox = only_window(toolbox_inst_)) gui::raise_window(*toolbox);
    if (std::optional<window_id> overview = only_window(oview_inst_)) gui::raise_window(*overview);
}

}  // namespace mdr
