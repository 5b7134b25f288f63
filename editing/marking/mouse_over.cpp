// Mouse-over tracking of the view: update_mouse_over's rules, the mark's rectangle, and its
// removal. The view keeps at most one row; moving from one entity to another takes two mouse
// moves, the first erasing the old mark and the next drawing the new one.
#include "editing/marking/mouse_over.h"

#include <algorithm>

#include "document/hooks.h"
#include "document/records.h"
#include "editing/drag/drag_drawing.h"
#include "editing/drag/drag_geometry.h"
#include "editing/marking/hit_test.h"
#include "entities/link_services.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"
#include "viewport/hover_frame.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

using wide = std::int64_t;

// Tested against a Shape's style in mouse_over_rect; when set, the mark frames the group's bounds
// instead of the Shape's own rectangle.
constexpr int group_bit = 0x20;
constexpr int group_margin = 20;

// A plain range test, so it relies on the numeric order of the hover codes; a code in this range
// that mouse_over_rect does not handle gets no mark.
bool is_marked_code(int code) { return code >= hover::object_action && code <= hover::label; }

bool is_link_or_shape(int code) { return code == hover::link || code == hover::shape; }

// A modeless dialog other than the Sequencer panel takes the mouse-over mark off the view.
bool other_modeless_dialog_open() {
    bool sequencer = false;
    for (const dialog_row& d : modelessdlg_inst_)
        if (d.dialog_id == sequencer_panel_dialog) sequencer = true;
    return !sequencer && !modelessdlg_inst_.empty();
}

// Matches the tag as well as the window, since mouseoveron_ also holds the frame window's row;
// npos when the view shows no mark.
ordered_table<mouse_over_row>::handle view_row(window_id view) {
    return mouseoveron_.find_first_if(
        [view](const mouse_over_row& r) { return r.win == view && r.int1 == view_mouse_over_tag; });
}

// The bounds of the marked Shapes of the current level with ref counted among them.
std::optional<rect> group_bounds(const shape_row& group) {
    // Starts from the group's own rectangle, so it holds with nothing marked; marked Shapes that
    // are gone or on another level are skipped. Y grows upwards, hence max for top and min for
    // bottom: (100, 200, 300, 50) with a marked (80, 180, 250, 20) gives (80, 200, 300, 20), and
    // the margin makes it (60, 220, 320, 0).
    const int level = get_view_state().level;
    rect b{group.left, group.top, group.right, group.bottom};
    for (const marked_ref_row& m : marked_shape_) {
        const shape_row* s = s_.find(by_key, m.ref);
        if (!s || s->level != level) continue;
        b.left = std::min(b.left, s->left);
        b.top = std::max(b.top, s->top);
        b.right = std::max(b.right, s->right);
        b.bottom = std::min(b.bottom, s->bottom);
    }
    // The margin is applied in 64 bits, because a coordinate within 20 of the int limit would
    // overflow before saturate_int could clamp it.
    return rect{saturate_int(wide{b.left} - group_margin), saturate_int(wide{b.top} + group_margin),
                saturate_int(wide{b.right} + group_margin), saturate_int(wide{b.bottom} - group_margin)};
}

}  // namespace

bool hover_allowed_during_drag(int code) { return !(is_link_or_shape(code) && current_drag()); }

std::optional<rect> mouse_over_rect(int hover_code, int ref, int aux) {
    // The casts wrap (65537 becomes 1), so ref1 and ref2 mean something only after the range
    // checks below.
    const auto ref1 = static_cast<std::uint16_t>(ref), ref2 = static_cast<std::uint16_t>(aux);
    if (hover_code == hover::object_action || hover_code == hover::object_band) {
        if (ref < 0 || ref > 0xFFFF || !j_.find(by_key, ref1)) return std::nullopt;
        return get_object_rect(ref);
    }
    if (hover_code == hover::shape) {
        const shape_row* s = ref > 0 && ref <= 0xFFFF ? s_.find(by_key, ref1) : nullptr;
        if (!s) return std::nullopt;
        if ((s->style & group_bit) == 0) return rect{s->left, s->top, s->right, s->bottom};
        return group_bounds(*s);
    }
    if (hover_code != hover::link && hover_code != hover::label) return std::nullopt;
    if (ref < 0 || ref > 0xFFFF || aux < 0 || aux > 0xFFFF || !b_.find(by_key, link_key(ref1, ref2)))
        return std::nullopt;
    // Needed for a Link too, though its mark does not use the point: without this row neither the
    // Link nor its label is framed.
    const std::optional<label_point_row> row = get_link_label_point(ref1, ref2);
    if (!row) return std::nullopt;
    if (hover_code == hover::link) return link_line_ends(ref1, ref2);
    // The whole band a label drag answers to, wider than the one the hit test takes.
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return std::nullopt;
    return label_hit_band(row->hot_x, row->hot_y, gui::draw_context::for_window(*view).font_ascent());
}

void update_mouse_over(int code, int ref, int aux) {
    // These early returns leave a mark already shown in place; only a code without a mark, further
    // down, removes it.
    if (!tip_inst_.empty() || !modaldlg_inst_.empty() || other_modeless_dialog_open()) return;
    if (is_link_or_shape(code) && (is_slideshow_running() || hooks::shell.is_file_locked())) return;
    if (code == hover::shape && ref == 0) return;
    if (!is_marked_code(code)) {
        reset_mouse_over_state();
        return;
    }
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    if (hover_allowed_during_drag(code) && mouseoveron_.empty()) {
        // A repaint already queued runs first, so the mark inverts the finished picture.
        gui::process_pending_events();
        // Handling events may have added a row or changed the entity, so the rectangle is worked
        // out only now and the table is tested again; a second row would break the one-mark rule.
        if (std::optional<rect> r = mouse_over_rect(code, ref, aux); r && mouseoveron_.empty()) {
            mouseoveron_.push_back({*view, view_mouse_over_tag, code, *r, ref, aux});
            draw_hover_mark(*view, code, *r);
            return;
        }
    }
    const auto h = view_row(*view);
    if (h == mouseoveron_.npos) return;
    // Only rectangles are compared, so moving between the action and band codes of one Object
    // keeps the mark. When the new target has no rectangle the old mark stays.
    if (std::optional<rect> r = mouse_over_rect(code, ref, aux); r && *r != mouseoveron_[h].shown)
        reset_mouse_over_state();
}

void clear_mouse_over() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    const auto h = view_row(*view);
    if (h == mouseoveron_.npos) return;
    // Erasing inverts again with the stored code and rectangle, not fresh ones: if the entity has
    // moved since, a recomputed frame would miss the old one and leave both on screen.
    const mouse_over_row row = mouseoveron_.take(h);
    draw_hover_mark(*view, row.int2, row.shown);
}

std::optional<mouse_over_row> take_mouse_over_off() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return std::nullopt;
    const auto h = view_row(*view);
    if (h == mouseoveron_.npos) return std::nullopt;
    const mouse_over_row row = mouseoveron_.take(h);
    draw_hover_mark(*view, row.int2, row.shown);
    return row;
}

void put_mouse_over_back(const mouse_over_row& row) {
    const std::optional<window_id> view = only_window(view_inst_);
    // With a row already there, drawing again could invert the visible mark away or leave two rows
    // for the view.
    if (!view || view_row(*view) != mouseoveron_.npos) return;
    const std::optional<rect> r = mouse_over_rect(row.int2, row.ref, row.aux);
    if (!r) return;
    mouse_over_row shown = row;
    // The row must hold the rectangle drawn now, since the next erase inverts exactly that one.
    shown.shown = *r;
    mouseoveron_.push_back(shown);
    draw_hover_mark(*view, shown.int2, shown.shown);
}

// Both parts are needed: update_mouse_over draws only while mouseoveron_ is wholly empty, so a
// frame window's row left behind would block the next mark.
void reset_mouse_over_state() {
    clear_mouse_over();
    erase_hover_frame();
}

void register_mouse_over() { hooks::document.reset_mouse_over_state = reset_mouse_over_state; }

}  // namespace mdr
