// The move step: the first of the rules below that holds updates the drag row and puts up its
// figure (drag_feedback.cpp), or shows the hover cursor when no drag runs.
#include "editing/drag/drag_move.h"
#include "shell/state/change_marks.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "controls/cursor_hints.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/create/create_object.h"
#include "editing/create/shape_drawing.h"
#include "editing/drag/drag_feedback.h"
#include "editing/drag/drag_geometry.h"
#include "editing/drag/drag_move_geometry.h"
#include "editing/drag/resize_handles.h"
#include "editing/marking/hit_test.h"
#include "editing/marking/mouse_over.h"
#include "editing/setting_positions.h"
#include "platform/gui/cursors.h"
#include "platform/gui/mouse_state.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/util/geometry.h"
#include "shell/util/numeric.h"
#include "viewport/drag_state.h"
#include "viewport/invalidation.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

using wide = std::int64_t;

constexpr int no_keys = 0;
constexpr int shift_only = 1;
constexpr int arrow_cursor = 1;
// Handed to object_at_drop_point by rubber_link and compared with its answer, so an empty result
// and this value both count as no target.
constexpr std::uint16_t no_object = 32767;
constexpr int eraser_half_width = 30;
constexpr int eraser_half_height = 20;
constexpr int eraser_margin = 2;

void status_pair(int x, int y) { hooks::shell.show_status_text(std::to_string(x) + ", " + std::to_string(y)); }

int current_level() { return get_view_state().level; }

// Replaces the row and puts up its figure; the old figure was taken down first.
void replace_drag(const drag_row& row, int guide_kind) {
    // The row is stored first and the figure is then computed from the same row, so what is on
    // screen matches what the next move reads back.
    begin_drag(row);
    put_up_figure(drag_figure(row, guide_kind));
}

// The pointer in the view's client pixels, read now rather than from the event.
gui::screen_point pointer_now() {
    // Panning and the two lower level drags measure in client pixels because document coordinates
    // under a still pointer shift as soon as the view scrolls. With no view the default point is
    // returned.
    const std::optional<window_id> view = only_window(view_inst_);
    return view ? gui::cursor_position_in(*view) : gui::screen_point{};
}

// ---------------------------------------------------------------- rules without drawing

bool plot_points(const drag_row& d, std::int32_t x, std::int32_t y) {
    // Horizontal plus vertical distance from the last plotted point, not the straight line: from
    // (100, 100) to (103, 96) it is 3 + 4 = 7. The differences are taken in 64 bits so that far
    // apart coordinates cannot overflow before the result is saturated.
    const int len = saturate_int(std::llabs(wide{x} - d.cur1) + std::llabs(wide{y} - d.cur2));
    // The point that comes back, not the raw pointer, goes into cur1 and cur2, so the next
    // distance is measured from where the stroke really ended.
    const snapped_point last = add_plot_point(len, current_level(), x, y, d.cur1, d.cur2);
    drag_row row;
    row.mode = drag_mode::plot_points;
    row.sub = d.sub;
    row.cur1 = last.x;
    row.cur2 = last.y;
    row.mark = d.mark;
    begin_drag(row);
    return true;
}

bool erase_points(const drag_row& d, std::int32_t x, std::int32_t y) {
    // A fresh row: sub and mark are carried over, every other field falls back to its default,
    // since erasing depends on the current pointer alone.
    drag_row row;
    row.mode = drag_mode::erase;
    row.sub = d.sub;
    row.mark = d.mark;
    begin_drag(row);
    // The y axis points up here, so top is the larger value: a pointer at (100, 100) erases left
    // 70, top 120, right 130, bottom 80. Saturating keeps the box ordered at the ends of the int
    // range.
    const rect r{saturate_int(wide{x} - eraser_half_width), saturate_int(wide{y} + eraser_half_height),
                 saturate_int(wide{x} + eraser_half_width), saturate_int(wide{y} - eraser_half_height)};
    remove_points_in_rect(false, current_level(), r);
    // The repaint takes in a margin around the erased box, beyond the box the points were removed
    // from.
    mark_area_changed(r, eraser_margin);
    return true;
}

// Auto-scroll while the pointer stays in the margin: a loop, not recursion, that stops with
// the drag, the button, the scroll limit, or the pointer leaving the margin.
void margin_auto_scroll() {
    // Moves that arrive while the loop lets events through find it running already.
    static bool scrolling = false;
    // process_pending_events below can deliver another mouse move, which comes back here through
    // drag_move. Without this test each such move would start a nested loop.
    if (scrolling) return;
    scrolling = true;
    // Clears the flag on whichever way the function is left, an exception included; if it stayed
    // set, auto-scroll would not start again.
    struct done_t {
        ~done_t() { scrolling = false; }
    } done;
    // Tested again on each pass, because the events let through below may have released the button
    // or ended the drag.
    while (current_drag() && !lbuttondown_.empty() && gui::left_button_down()) {
        // While the mark of the last step has not passed, the loop waits in 5 ms slices instead of
        // scrolling, which keeps the program responsive between steps.
        if (!bumping_.empty() && !time_mark_passed(bumping_[bumping_.first()].mark)) {
            // Between two steps the release and the repaints still have to come through.
            gui::process_pending_events();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        // Kept for the comparison at the end of the pass: a step that leaves the view state as it
        // was means the scroll limit is reached, and going on would spin without effect.
        const view_pos_row before = get_view_state();
        // The figure has to come off before the view moves, as it was drawn for the old scroll
        // position, and it goes back on afterwards only if the drag still runs.
        erase_drag_feedback();
        const bool stepped = auto_scroll_step();
        if (current_drag()) show_drag_feedback();
        if (!stepped || get_view_state() == before) break;
    }
}

// ---------------------------------------------------------------- figure rules

bool move_polygon_point(const drag_row& d, std::int32_t x, std::int32_t y) {
    // For this mode ref2 holds the modifier keys that constrain the point, in the place where
    // resize_outline passes the keys of the move itself. The same value selects the guide in the
    // figure.
    const gui::point n = constrain_drag_point(d.ref2, d.anchor_x, d.anchor_y, x, y);
    drag_row row = d;
    // Both start pairs now hold the original point and both cur pairs the new one, so each reads
    // as a rectangle shrunk to a single point.
    row.start3 = d.start1;
    row.start4 = d.start2;
    row.cur1 = row.cur3 = n.x;
    row.cur2 = row.cur4 = n.y;
    replace_drag(row, d.ref2);
    status_pair(n.x, n.y);
    return true;
}

bool move_control_point(const drag_row& d, std::int32_t x, std::int32_t y) {
    drag_row row = d;
    // A resize must keep aux: drag_move recognises a bezier handle by ref2 and aux together, and a
    // cleared aux would send the next move to another rule. A Link's control point is recognised
    // by sub, so its aux can go.
    if (d.mode == drag_mode::link) row.aux = 0;
    row.cur1 = row.cur2 = 0;
    row.cur3 = x;
    row.cur4 = y;
    replace_drag(row, no_keys);
    return true;
}


// Treats the start corners as the two ends of a line and turns the pointer's distance from it,
// relative to the line's length, into a curvature.
bool bend_shape(const drag_row& d, std::int32_t x, std::int32_t y) {
    wide l = d.start1, t = d.start2, r = d.start3, b = d.start4;
    const double dist = std::sqrt(static_cast<double>((r - l) * (r - l) + (b - t) * (b - t)));
    // The added 0.01 keeps the division finite when both ends coincide.
    const double inv = 1.0 / (dist + 0.01);
    // The cross product of the line and the vector to the pointer: its sign tells the side, and
    // divided by the length squared it gives the distance as a fraction of the length. For a line
    // from (0, 0) to (100, 0) and a pointer at (50, 10) it is 1000, which scales to about 59.99,
    // rounds to 60 and gives curvature 44.
    const wide c = (r - l) * (wide{y} - t) - (b - t) * (wide{x} - l);
    const wide rounded = std::llround(static_cast<double>(c) * inv * inv * 600.0);
    const int cv = shape_bend_curvature(rounded);
    // The side of the bend is carried by the order of the corners.
    if (rounded < 0) {
        // The swapped corners are stored as the new start, so the next move on this side measures
        // a positive value. The move that crosses the line has a negative one, which
        // shape_bend_curvature raises to 1, so it shows the smallest bend.
        std::swap(l, r);
        std::swap(t, b);
    }
    drag_row row = d;
    // In this drag ref2 carries the curvature, 1 to 64, rather than a reference or keys.
    row.ref2 = static_cast<std::uint16_t>(cv);
    row.start1 = static_cast<std::int32_t>(l);
    row.start2 = static_cast<std::int32_t>(t);
    row.start3 = static_cast<std::int32_t>(r);
    row.start4 = static_cast<std::int32_t>(b);
    replace_drag(row, no_keys);
    return true;
}


bool bend_link(const drag_row& d, std::int32_t x, std::int32_t y) {
    // Taken down before the Link is looked up, because the drag may end below and its figure must
    // not stay on screen.
    erase_drag_feedback();
    const std::optional<link_row> link = get_link(d.ref, d.ref2);
    // The form sits in the bits above the low byte of shape_style. A missing Link gives -1, which
    // order_points_by_handle refuses, so both failures arrive as one invalid result.
    const int form = link ? static_cast<int>(link->shape_style >> 8) : -1;
    const link_bend_result bend = link_bend(form, drag_start_rect(d), x, y);
    if (!bend.valid) {
        // The Link is gone or no longer a form that bends: the bend ends without a change.
        end_drag();
        return false;
    }
    hooks::shell.show_status_text("Curvature = " + std::to_string(bend.shown));
    drag_row row = d;
    // The result travels in aux as the curvature and in cur1 as the form, 5 or 6. The start ends
    // stay untouched, so each move is computed from the stored Link and does not add to the
    // previous bend.
    row.aux = bend.curvature;
    row.cur1 = bend.form;
    row.cur2 = row.cur3 = row.cur4 = 0;
    replace_drag(row, no_keys);
    return true;
}

bool resize_outline(const drag_row& d, int keys, std::int32_t x, std::int32_t y) {
    // Starts as a copy, so when no new outline can be computed the previous one stays in cur1 to
    // cur4.
    drag_row row = d;
    // A bend or control handle held with keys keeps its figure.
    const bool handle_drag = !(d.sub == hover::line_midpoint || (d.ref2 == bezier_handle_marker && d.aux == shape_kind::bezier));
    if (handle_drag) {
        const outline_kind e = resize_outline_kind(d.ref, d.sub);
        const gui::point n = constrain_drag_point(keys, d.anchor_x, d.anchor_y, x, y);
        // Works from the start rectangle and the press point, not from the last outline, so
        // constraints and rounding do not build up over many moves.
        const std::optional<rect> o = resize_shape_by_handle(d.sub, e.variant, d.anchor_x, d.anchor_y, n.x, n.y,
                                                             drag_start_rect(d));
        if (o) {
            row.cur1 = o->left;
            row.cur2 = o->top;
            row.cur3 = o->right;
            row.cur4 = o->bottom;
        }
    }
    replace_drag(row, keys);
    // Given the current outline for both arguments, this yields the position of the dragged
    // handle, which the status line then shows.
    if (const std::optional<handle_point_pair> g = handle_points(d.sub, {row.cur1, row.cur2, row.cur3, row.cur4},
                                                                 {row.cur1, row.cur2, row.cur3, row.cur4}))
        status_pair(g->x1, g->y1);
    clear_scroll_mark();
    return true;
}


// False when the pan ended: Shift is no longer held alone, or the view refused the position.
std::optional<bool> pan_view(const drag_row& d, int keys) {
    // The drag is ended first and begun again only when both scroll positions were accepted, so
    // each early return leaves no drag running. An empty result tells drag_move to go on to the
    // hover rules, while false ends the move there.
    erase_drag_feedback();
    end_drag();
    if (keys != shift_only) return std::nullopt;
    // cur3 and cur4 are the scroll position the pan started from and the anchor is the pointer at
    // that time. All four are copied unchanged into the new row, so the target follows from the
    // total movement and rounding does not add up.
    const std::optional<gui::point> s =
        pan_scroll_target(d.cur3, d.cur4, d.anchor_x, d.anchor_y, pointer_now(), gui::screen_width());
    if (!s) return false;
    if (!change_view_state(view_target_scroll_x, view_code::set, s->x)) return false;
    if (!change_view_state(view_target_scroll_y, view_code::set, s->y)) return false;
    if (const std::optional<window_id> view = only_window(view_inst_)) {
        gui::set_scroll_pos(*view, gui::horizontal_bar, s->x);
        gui::set_scroll_pos(*view, gui::vertical_bar, s->y);
    }
    drag_row row;
    row.mode = drag_mode::scroll_view;
    row.cur3 = d.cur3;
    row.cur4 = d.cur4;
    row.anchor_x = d.anchor_x;
    row.anchor_y = d.anchor_y;
    begin_drag(row);
    set_cursor_and_hint(gui::cursor_code::grabbing_hand, status_hint::none);
    return true;
}

bool lower_level_scale(const drag_row& d) {
    // Ten pixels upwards add one step, as client y grows downwards: with cur4 40, the anchor at
    // 300 and the pointer at 250 the value becomes 45. The division drops the remainder, so less
    // than ten pixels changes nothing.
    const wide dv = (wide{d.anchor_y} - pointer_now().y) / 10;
    const int v = static_cast<int>(std::clamp<wide>(wide{d.cur4} + dv, 0, 100));
    set_para(para::lower_level_step, v);
    mark_view_changed();
    drag_row row;
    row.mode = drag_mode::lower_level_scale;
    // The starting value goes back into the row, not v; storing v would add the whole movement
    // again on the next move.
    row.cur4 = d.cur4;
    row.anchor_y = d.anchor_y;
    begin_drag(row);
    set_cursor_and_hint(gui::cursor_code::move, status_hint::none);
    return true;
}

bool lower_level_offset(const drag_row& d) {
    const gui::screen_point p = pointer_now();
    // Both differences are anchor minus pointer, so x subtracts and y adds: the offset grows to
    // the right and upwards. From (10, 10), with the anchor at (200, 200) and the pointer at (230,
    // 180), it becomes (40, 30). Each is held within -200 to 200.
    const wide dx = wide{d.anchor_x} - p.x;
    const wide dy = wide{d.anchor_y} - p.y;
    set_para(para::lower_level_x, static_cast<std::int32_t>(std::clamp<wide>(wide{d.cur3} - dx, -200, 200)));
    set_para(para::lower_level_y, static_cast<std::int32_t>(std::clamp<wide>(wide{d.cur4} + dy, -200, 200)));
    mark_view_changed();
    drag_row row;
    row.mode = drag_mode::lower_level_offset;
    row.cur3 = d.cur3;
    row.cur4 = d.cur4;
    row.anchor_x = d.anchor_x;
    row.anchor_y = d.anchor_y;
    begin_drag(row);
    set_cursor_and_hint(gui::cursor_code::move, status_hint::none);
    return true;
}

bool move_objects(const drag_row& d, std::int32_t x, std::int32_t y) {
    // As with a polygon point, ref2 supplies the keys that constrain the movement.
    const gui::point n = constrain_drag_point(d.ref2, d.anchor_x, d.anchor_y, x, y);
    const wide dx = wide{n.x} - d.anchor_x, dy = wide{n.y} - d.anchor_y;
    drag_row row = d;
    // All four edges shift by the same distance from the start rectangle, so its size is kept
    // unless an edge saturates: a start of 10 with the anchor at 100 and the pointer at 130 gives
    // 40.
    row.cur1 = saturate_int(d.start1 + dx);
    row.cur2 = saturate_int(d.start2 + dy);
    row.cur3 = saturate_int(d.start3 + dx);
    row.cur4 = saturate_int(d.start4 + dy);
    replace_drag(row, d.ref2);
    set_cursor_and_hint(gui::cursor_code::move, status_hint::none);
    const rect r{row.cur1, row.cur2, row.cur3, row.cur4};
    if (const std::optional<handle_point_pair> g = handle_points(handle::inside, r, r)) status_pair(g->x1, g->y1);
    clear_scroll_mark();
    return true;
}

bool rotate_symbol(const drag_row& d, std::int32_t x, std::int32_t y) {
    drag_row row = d;
    // The Object is entered as both references, and the pointer goes into start3 and start4,
    // leaving start1 and start2 as the fixed point from which the angle is measured.
    row.ref2 = d.ref;
    row.start3 = x;
    row.start4 = y;
    row.cur1 = row.cur2 = row.cur3 = row.cur4 = 0;
    replace_drag(row, no_keys);
    hooks::shell.show_status_text("Angle = " + drag_angle_text(d.start1, d.start2, x, y));
    return true;
}

// The rubber Link: one end stays, the other follows the pointer; an Object near the moving
// end, other than the one the fixed end belongs to, is highlighted as the target.
bool rubber_link(const drag_row& d, bool first_fixed, std::int32_t x, std::int32_t y) {
    // The fixed end is written back from its start values, which is the equality drag_move uses on
    // the next move to tell which end stays.
    drag_row row = d;
    if (first_fixed) {
        row.cur1 = d.start1;
        row.cur2 = d.start2;
        row.cur3 = x;
        row.cur4 = y;
    } else {
        row.cur1 = x;
        row.cur2 = y;
        row.cur3 = d.start3;
        row.cur4 = d.start4;
    }
    replace_drag(row, no_keys);
    clear_scroll_mark();
    // The figure has already followed the pointer here; false just reports that no target was
    // highlighted. Until the mark has passed no target is looked for.
    if (!time_mark_passed(d.mark)) return false;
    const std::optional<std::uint16_t> target = object_at_drop_point(x, y, no_object);
    if (!target || *target == no_object || *target == (first_fixed ? d.ref : d.ref2)) return false;
    update_mouse_over(hover::object_band, *target, 0);
    return true;
}

bool move_label(const drag_row& d, std::int32_t x, std::int32_t y) {
    drag_row row;
    row.mode = drag_mode::link_label;
    row.sub = hover::label;
    row.ref = d.ref;
    row.ref2 = d.ref2;
    row.cur3 = x;
    row.cur4 = y;
    row.anchor_x = d.anchor_x;
    row.anchor_y = d.anchor_y;
    // The mark has to be carried over because drag_move tests it before it comes here; the anchor
    // is kept as the press point.
    row.mark = d.mark;
    replace_drag(row, no_keys);
    return true;
}

// ---------------------------------------------------------------- hover rules

bool hover_feedback(int hover_code, int keys, std::int32_t aux, std::int32_t x, std::int32_t y) {
    if (keys != no_keys) return false;
    if (hover_code == hover::margin) {
        // In the margin aux is itself the cursor to show.
        set_cursor_and_hint(aux, status_hint::margin);
        return true;
    }
    if (hover_code >= 1 && hover_code <= handle::inside) {
        const std::optional<std::pair<int, int>> c = get_cursor_para(2, hover_code);
        if (!c) return false;
        // Both members of this pair are cursors, and aux picks one of them; the hint depends on
        // whether the pointer is inside or on a handle.
        set_cursor_and_hint(aux == 1 ? c->first : c->second,
                            hover_code == handle::inside ? status_hint::shape_move : status_hint::change_size);
        return true;
    }
    // Locked codes are reduced to the plain handle codes and run through drag_move again with aux
    // 1, which makes the branch above take the first cursor: locked_object + 3 comes back as 3.
    if (hover_code > hover::locked_object && hover_code <= hover::locked_object + 8)
        return drag_move(hover_code - hover::locked_object, no_keys, 1, x, y);
    const std::optional<std::pair<int, int>> c = get_cursor_para(1, hover_code);
    if (!c) return false;
    // Unlike the handle table, the second member here is the hint, not another cursor.
    set_cursor_and_hint(c->first, c->second);
    return true;
}

bool is_control_sub(int sub) { return sub == hover::control_point1 || sub == hover::control_point2; }

}  // namespace

bool drag_move(int hover_code, int keys, std::int32_t aux, std::int32_t x, std::int32_t y) {
    // Stands before the drag rules, so during a slideshow a drag in progress is not moved either.
    if (is_slideshow_running() && hover_code != hover::object_action) {
        set_cursor_and_hint(arrow_cursor, status_hint::none);
        return true;
    }
    const drag_row* cur = current_drag();
    if (cur) {
        // A copy, because the rules replace or end the stored row while they still read the old
        // values.
        const drag_row d = *cur;
        // These three modes come before the margin test, so they keep working in the margin and do
        // not start auto-scroll there.
        if (d.mode == drag_mode::vertex_or_point) return move_polygon_point(d, x, y);
        if (d.mode == drag_mode::plot_points && keys == no_keys) return plot_points(d, x, y);
        if (d.mode == drag_mode::erase && keys == no_keys) return erase_points(d, x, y);
        // The move is used up here even with auto-scroll switched off. With a key held, the margin
        // is passed over and the rules below apply.
        if (hover_code == hover::margin && keys == no_keys) {
            if (regi_get_int("Pref", pref::auto_scroll) == 1) margin_auto_scroll();
            return true;
        }
        // The special resize and Link handles must be tested before the general resize rule, which
        // would otherwise take them. With a key held they do reach resize_outline, which leaves
        // their figure as it is.
        if (d.mode == drag_mode::resize && keys == no_keys && d.ref2 == bezier_handle_marker && d.aux == shape_kind::bezier)
            return move_control_point(d, x, y);
        if (d.mode == drag_mode::resize && keys == no_keys && d.sub == hover::line_midpoint) return bend_shape(d, x, y);
        if (d.mode == drag_mode::link && keys == no_keys && d.sub == hover::link_midpoint) return bend_link(d, x, y);
        if (d.mode == drag_mode::link && keys == no_keys && is_control_sub(d.sub)) return move_control_point(d, x, y);
        if (d.mode == drag_mode::resize) return resize_outline(d, keys, x, y);
        bool pan_ended = false;
        if (d.mode == drag_mode::scroll_view) {
            if (const std::optional<bool> panned = pan_view(d, keys)) return *panned;
            // The row is gone by now, so the remaining drag rules are skipped and the move is
            // treated as hovering.
            pan_ended = true;
        }
        if (!pan_ended) {
            if (d.mode == drag_mode::lower_level_scale) return lower_level_scale(d);
            if (d.mode == drag_mode::lower_level_offset) return lower_level_offset(d);
            if (d.mode == drag_mode::move_objects) return move_objects(d, x, y);
            if (d.mode == drag_mode::rotate_symbol && keys == no_keys && d.sub == hover::symbol_centre)
                return rotate_symbol(d, x, y);
            const bool rubber = d.mode == drag_mode::link && d.sub != hover::link_midpoint && !is_control_sub(d.sub);
            // The row itself shows which end is fixed: the one whose cur values still equal its
            // start values. When both do, the first end counts as fixed.
            if (rubber && d.cur1 == d.start1 && d.cur2 == d.start2) return rubber_link(d, true, x, y);
            if (rubber && d.cur3 == d.start3 && d.cur4 == d.start4) return rubber_link(d, false, x, y);
            if (d.mode == drag_mode::link_label && d.sub == hover::label && time_mark_passed(d.mark))
                return move_label(d, x, y);
        }
    }
    return hover_feedback(hover_code, keys, aux, x, y);
}

}  // namespace mdr
