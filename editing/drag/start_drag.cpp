// The press rules of the diagram view, tried in order; the first that holds decides. They
// write the drag row and change marks; the feedback figures are drawn from the row afterwards.
//
// [SECTION] Conditions   [SECTION] Picks, margin, Objects   [SECTION] Shapes   [SECTION] Links
// [SECTION] The void   [SECTION] The rule table
#include "editing/drag/start_drag.h"
#include "shell/state/change_marks.h"

#include <charconv>
#include <optional>
#include <string>

#include "controls/cursor_hints.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/refs.h"
#include "editing/arrange/fitting_commands.h"
#include "editing/create/shape_drawing.h"
#include "editing/drag/drag_drawing.h"
#include "editing/drag/drag_geometry.h"
#include "editing/drag/polygon_input.h"
#include "editing/marking/hit_test.h"
#include "editing/marking/mouse_over.h"
#include "entities/entity_bounds.h"
#include "entities/link_properties_dialog.h"
#include "entities/object_properties_dialog.h"
#include "entities/object_services.h"
#include "entities/shape_properties_dialog.h"
#include "entities/shape_services.h"
#include "files/backup.h"
#include "platform/clock.h"
#include "platform/gui/cursors.h"
#include "platform/gui/mouse_state.h"
#include "render/printing.h"
#include "render/toolbox_tools.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_geometry.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Conditions

using press_result = std::optional<bool>;  // none: the rule does not hold, try the next
constexpr press_result done = true;

constexpr int no_keys = 0, shift = 1, ctrl = 2, alt = 4;
constexpr int margin_wait_ms = 10;
// The Shape kinds whose middle handle bends them.
bool has_bend_handle(std::int32_t kind) { return kind == 9 || kind == 23; }

bool left(const mouse_input& p) { return p.button == mouse_button::left; }
bool plain(const mouse_input& p) { return p.keys == no_keys && left(p); }
bool unlocked() { return !hooks::shell.is_file_locked(); }
bool on_object(const mouse_input& p) {
    return p.hover == hover::object_band || p.hover == hover::object_action || p.hover == hover::object_no_action;
}
bool on_action_zone(const mouse_input& p) {
    return p.hover == hover::object_action || p.hover == hover::object_no_action;
}
bool on_link(const mouse_input& p) { return p.hover == hover::link || p.hover == hover::label; }
std::uint16_t ref_of(const mouse_input& p) { return static_cast<std::uint16_t>(p.ref); }
std::uint16_t aux_of(const mouse_input& p) { return static_cast<std::uint16_t>(p.aux); }

const shape_row* shape_of(const mouse_input& p) { return s_.find(by_key, ref_of(p)); }

drag_row drag_at(const mouse_input& p, std::int32_t mode, std::int32_t sub) {
    drag_row d;
    d.mode = mode;
    d.sub = sub;
    d.anchor_x = p.x;
    d.anchor_y = p.y;
    return d;
}
void set_start(drag_row& d, const rect& r) {
    d.start1 = r.left;
    d.start2 = r.top;
    d.start3 = r.right;
    d.start4 = r.bottom;
}
void set_cur(drag_row& d, const rect& r) {
    d.cur1 = r.left;
    d.cur2 = r.top;
    d.cur3 = r.right;
    d.cur4 = r.bottom;
}

press_result apply_rules(const mouse_input& press);

// ---------------------------------------------------------------- [SECTION] Picks, margin, Objects

// Whatever else the press does, the hover highlight of the move before it goes.
press_result rule_1(const mouse_input&) {
    reset_mouse_over_state();
    return std::nullopt;
}

// A pending Create Parent/Child or same-as pick is completed on the release.
press_result rule_2(const mouse_input& p) {
    return p.keys == no_keys && !create_obj_later_.empty() ? done : std::nullopt;
}
press_result rule_3(const mouse_input& p) { return p.keys == no_keys && !same_as_.empty() ? done : std::nullopt; }

// The margin loop runs here, inside the press, while the button is really held: the release
// (which removes lbuttondown_) and the repaints are handled by the waits between the steps.
// It asks the toolkit too, so a release lost to a dialog cannot keep it running.
press_result rules_4_5(const mouse_input& p) {
    if (p.hover != hover::margin || !left(p)) return std::nullopt;
    for (;;) {
        auto_scroll_step();  // at most one step per 70 ms; a call before then returns at once
        gui::wait_for_events(margin_wait_ms);
        if (lbuttondown_.empty() || !gui::left_button_down()) break;
        reset_mouse_over_state();
    }
    bumping_.clear();
    begin_drag_drawing();
    mark_view_changed();
    end_drag_drawing();
    return done;
}

press_result rule_6(const mouse_input& p) { return plain(p) && print_dialog_open() ? done : std::nullopt; }
press_result rule_7(const mouse_input& p) {
    return left(p) && print_dialog_open() && p.hover != hover::void_area && (p.keys == shift || p.keys == ctrl)
               ? done
               : std::nullopt;
}
press_result rule_8(const mouse_input& p) {
    return left(p) && p.hover != hover::object_action && is_slideshow_running() ? done : std::nullopt;
}

// A link out of the Object, or a click on it: the release decides.
press_result rule_9(const mouse_input& p) {
    if (!plain(p) || !on_action_zone(p)) return std::nullopt;
    set_cursor_and_hint(gui::cursor_code::thin_cross, status_hint::none);
    drag_row d = drag_at(p, drag_mode::link, hover::object_action);
    d.ref = ref_of(p);
    d.aux = current_tool(toolbox_group::link_form);
    set_start(d, {p.x, p.y, p.x, p.y});
    set_cur(d, {p.x, p.y, p.x, p.y});
    d.mark = make_time_mark(100);
    begin_drag(d);
    return done;
}

press_result rules_10_11(const mouse_input& p) {
    if (p.keys != shift || !left(p) || !on_object(p)) return std::nullopt;
    if (!is_object_marked(ref_of(p))) {
        mark_object(ref_of(p));
        mark_marked_changed();
    } else {
        mark_marked_changed();
        marked_obj_.erase(marked_obj_.find_first(0, ref_of(p)));
    }
    return done;
}

press_result rule_12(const mouse_input& p) {
    if (p.hover != hover::object_band || !left(p)) return std::nullopt;
    set_cursor_and_hint(gui::cursor_code::thin_cross, status_hint::none);
    const auto r = get_object_rect(p.ref);
    if (!r) return done;  // an Object not drawn in the view has nothing to move by
    drag_row d = drag_at(p, drag_mode::move_objects, hover::object_band);
    d.ref = ref_of(p);
    d.ref2 = static_cast<std::uint16_t>(p.keys);
    d.aux = 1;
    set_start(d, *r);
    set_cur(d, *r);
    d.mark = make_time_mark(50);
    begin_drag(d);
    return done;
}

press_result rule_13(const mouse_input& p) {
    if (p.keys != ctrl || !left(p) || !unlocked() || !on_action_zone(p) || count_marked_objects() < 1)
        return std::nullopt;
    // Appended even when marked already: the Connect command links the earlier marks to the last.
    marked_obj_.push_back({ref_of(p)});
    end_drag_drawing();
    connect_as_picked(menu_tag::connect_multi);
    return done;
}

press_result rule_14(const mouse_input& p) {
    if (p.keys != ctrl || !left(p) || !on_action_zone(p)) return std::nullopt;
    mark_single_object(ref_of(p));
    end_drag_drawing();
    open_object_properties(only_window(main_inst_).value_or(no_window));
    return done;
}

press_result rule_15(const mouse_input& p) {
    if (!plain(p) || !unlocked() || p.hover <= hover::locked_object || p.hover > hover::locked_object + 8)
        return std::nullopt;
    const auto r = get_object_rect(p.ref);
    if (!r) return done;
    drag_row d = drag_at(p, drag_mode::resize, p.hover);
    d.ref = d.ref2 = ref_of(p);
    d.aux = 1;
    set_start(d, *r);
    set_cur(d, *r);
    begin_drag(d);
    return done;
}

// The rotate handle of a Symbol turns it about the corner its angle points away from.
press_result rule_16(const mouse_input& p) {
    if (!plain(p) || !unlocked() || p.hover != hover::symbol_centre) return std::nullopt;
    const std::string text = get_shape_extension(object_shape::symbol, ref_of(p), "0");
    int angle = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), angle);
    if (err != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    const auto r = get_object_rect(p.ref);
    if (!r) return done;
    const anchor_point pivot = pick_corner_by_angle(angle, *r);
    drag_row d = drag_at(p, drag_mode::rotate_symbol, hover::symbol_centre);
    d.ref = d.ref2 = ref_of(p);
    d.aux = 1;
    set_start(d, {pivot.x, pivot.y, p.x, p.y});
    begin_drag(d);
    return done;
}

// ---------------------------------------------------------------- [SECTION] Shapes

press_result rule_24(const mouse_input& p) {
    if (p.keys != ctrl || !left(p) || p.hover != hover::shape) return std::nullopt;
    marked_shape_.clear();
    mark_shape(ref_of(p));
    end_drag_drawing();
    open_shape_properties(only_window(main_inst_).value_or(no_window));
    return done;
}

press_result rule_25(const mouse_input& p) {
    if (p.keys != shift || !left(p) || p.hover != hover::shape || !is_shape_marked(ref_of(p))) return std::nullopt;
    mark_marked_changed();
    marked_shape_.erase_if([r = ref_of(p)](const marked_ref_row& m) { return m.ref == r; });
    return done;
}

press_result rule_26(const mouse_input& p) {
    if (!plain(p) || p.hover != hover::shape || is_shape_marked(ref_of(p))) return std::nullopt;
    mark_marked_changed();
    clear_marks();
    return std::nullopt;
}

press_result rule_27(const mouse_input& p) {
    if ((p.keys != no_keys && p.keys != shift) || !left(p) || p.hover != hover::shape || is_shape_marked(ref_of(p)))
        return std::nullopt;
    mark_shape(ref_of(p));
    if (const shape_row* s = shape_of(p))
        mark_area_changed({s->left, s->top, s->right, s->bottom}, link_invalidate_margin(s->ref));
    return std::nullopt;
}

// A press on a group member frames the group: the frame's handles then resize it whole.
press_result rule_28(const mouse_input& p) {
    if (!plain(p) || p.hover != hover::shape) return std::nullopt;
    const shape_row* s = shape_of(p);
    if (!s || (s->style & shape_style::group_member) == 0 || marked_shape_.size() == 1) return std::nullopt;
    const auto ref = new_unused_shape_ref();
    if (!ref) return done;
    const rect b = get_marked_shapes_bounds();
    s_.erase_if([](const shape_row& row) { return row.kind == shape_kind::region_mark; });
    shape_row frame;
    frame.ref = *ref;
    frame.kind = shape_kind::region_mark;
    frame.level = get_view_state().level;
    frame.curve_fill = static_cast<std::uint16_t>(get_contrast_color());
    frame.left = b.left - 20;
    frame.top = b.top + 20;
    frame.right = b.right + 20;
    frame.bottom = b.bottom - 20;
    s_.push_back(frame);
    mark_shape(*ref);
    mark_area_changed({b.left - 10, b.top + 10, b.right + 10, b.bottom - 10}, 0);
    return done;
}

press_result rule_29(const mouse_input& p) {
    if (p.keys != shift || !left(p) || p.hover != hover::shape_inside || !drag_.empty() || !is_shape_marked(ref_of(p)))
        return std::nullopt;
    mark_marked_changed();
    marked_shape_.erase(marked_shape_.find_first(0, ref_of(p)));
    return done;
}

press_result rule_30(const mouse_input& p) {
    if (!plain(p) || !unlocked() || p.hover != hover::line_midpoint) return std::nullopt;
    const shape_row* s = shape_of(p);
    if (!s || !has_bend_handle(s->kind)) return std::nullopt;
    drag_row d = drag_at(p, drag_mode::resize, hover::line_midpoint);
    d.ref = s->ref;
    d.ref2 = static_cast<std::uint16_t>(s->curve_fill / 256);
    d.aux = s->kind;
    set_start(d, {s->left, s->top, s->right, s->bottom});
    set_cur(d, {s->left, s->top, s->right, s->bottom});
    begin_drag(d);
    return done;
}

press_result rule_31(const mouse_input& p) {
    if (!plain(p) || p.aux != 0 || !unlocked() ||
        (p.hover != hover::control_point1 && p.hover != hover::control_point2))
        return std::nullopt;
    const shape_row* s = shape_of(p);
    if (!s || s->kind != shape_kind::bezier) return std::nullopt;
    drag_row d = drag_at(p, drag_mode::resize, p.hover);
    d.ref = s->ref;
    d.ref2 = bezier_handle_marker;
    d.aux = shape_kind::bezier;
    set_start(d, {s->left, s->top, s->right, s->bottom});
    set_cur(d, {0, 0, p.x, p.y});
    begin_drag(d);
    return done;
}

// A group moves by its inside but is not resized by its own handles.
press_result rule_32(const mouse_input& p) {
    if (!left(p) || !unlocked() || p.hover < 1 || p.hover > hover::shape_inside) return std::nullopt;
    const shape_row* s = shape_of(p);
    if (!s || ((s->style & shape_style::group_member) != 0 && p.hover != hover::shape_inside)) return std::nullopt;
    drag_row d = drag_at(p, drag_mode::resize, p.hover);
    d.ref = s->ref;
    d.aux = s->kind;
    set_start(d, {s->left, s->top, s->right, s->bottom});
    set_cur(d, {s->left, s->top, s->right, s->bottom});
    begin_drag(d);
    return done;
}

// ---------------------------------------------------------------- [SECTION] Links

press_result rule_34(const mouse_input& p) {
    if (!plain(p) || !on_link(p) || is_link_marked(ref_of(p), aux_of(p))) return std::nullopt;
    mark_marked_changed();
    clear_marks();
    return std::nullopt;
}

press_result rule_35(const mouse_input& p) {
    if (p.keys != shift || !left(p) || !on_link(p) || !is_link_marked(ref_of(p), aux_of(p))) return std::nullopt;
    marked_link_.erase(marked_link_.find_first(0, link_key(ref_of(p), aux_of(p))));
    invalidate_link(ref_of(p), aux_of(p));
    return done;
}

press_result rule_36(const mouse_input& p) {
    if ((p.keys != no_keys && p.keys != shift) || !left(p) || !on_link(p) || is_link_marked(ref_of(p), aux_of(p)))
        return std::nullopt;
    mark_link(ref_of(p), aux_of(p));
    invalidate_link(ref_of(p), aux_of(p));
    return p.hover == hover::link ? done : std::nullopt;
}

press_result rule_37(const mouse_input& p) {
    if (p.keys != ctrl || !left(p) || !on_link(p)) return std::nullopt;
    // The dialog shows the first marked Link: the one pointed at goes first, whatever else
    // was marked before.
    const bool exists = get_link(ref_of(p), aux_of(p)).has_value();
    if (exists) clear_marks();
    mark_link(ref_of(p), aux_of(p));
    end_drag_drawing();
    if (exists) open_link_properties(only_window(main_inst_).value_or(no_window));
    return done;
}

drag_row link_drag(const mouse_input& p, std::int32_t sub, const rect& ends) {
    drag_row d = drag_at(p, drag_mode::link, sub);
    d.ref = ref_of(p);
    d.ref2 = aux_of(p);
    set_start(d, ends);
    return d;
}

press_result rule_38(const mouse_input& p) {
    if (!plain(p) || !unlocked() || (p.hover != hover::link_end1 && p.hover != hover::link_end2)) return std::nullopt;
    const auto ends = link_line_ends(ref_of(p), aux_of(p));
    const auto link = get_link(ref_of(p), aux_of(p));
    if (!ends || !link) return done;  // a Link not drawn in the view has no end to drag
    drag_row d = link_drag(p, p.hover, *ends);
    d.aux = static_cast<std::int32_t>(link->shape_style / 256);
    set_cur(d, p.hover == hover::link_end1 ? rect{p.x, p.y, ends->right, ends->bottom}
                                           : rect{ends->left, ends->top, p.x, p.y});
    begin_drag(d);
    return done;
}

press_result rule_39(const mouse_input& p) {
    if (!plain(p) || p.hover != hover::link_midpoint) return std::nullopt;
    if (!unlocked()) return false;
    const auto ends = link_line_ends(ref_of(p), aux_of(p));
    if (!ends) return done;
    drag_row d = link_drag(p, hover::link_midpoint, *ends);
    d.aux = 1;
    set_cur(d, {1, 0, 0, 0});
    begin_drag(d);
    return done;
}

press_result rule_40(const mouse_input& p) {
    if (!plain(p) || p.aux == 0 || (p.hover != hover::control_point1 && p.hover != hover::control_point2))
        return std::nullopt;
    if (!unlocked()) return false;
    const auto ends = link_line_ends(ref_of(p), aux_of(p));
    if (!ends) return done;
    drag_row d = link_drag(p, p.hover, *ends);
    set_cur(d, {0, 0, p.x, p.y});
    begin_drag(d);
    return done;
}

// The label moves even in a locked file: its place is the Link's look, not its content.
press_result rule_41(const mouse_input& p) {
    if (!plain(p) || p.hover != hover::label) return std::nullopt;
    drag_row d = drag_at(p, drag_mode::link_label, hover::label);
    d.ref = ref_of(p);
    d.ref2 = aux_of(p);
    set_cur(d, {0, 0, p.x, p.y});
    d.mark = make_time_mark(50);
    begin_drag(d);
    if (auto view = only_window(view_inst_)) set_window_cursor(*view, gui::cursor_code::move_label);
    return done;
}

// ---------------------------------------------------------------- [SECTION] The void

press_result rule_42(const mouse_input& p) {
    if (!plain(p) || p.hover != hover::void_area || wind_inst_.empty()) return std::nullopt;
    give_command(menu_tag::close_all);
    return done;
}

press_result rule_43(const mouse_input& p) {
    if (!left(p) || p.hover != hover::void_area || get_marked_kind() <= 0) return std::nullopt;
    mark_marked_changed();
    clear_marks();
    return done;
}

press_result rule_44(const mouse_input& p) {
    if (p.keys != shift || !left(p) || p.hover != hover::void_area) return std::nullopt;
    const auto device = view_document_to_device({p.x, p.y});
    if (!device) return done;
    const view_pos_row pos = get_view_state();
    drag_row d = drag_at(p, drag_mode::scroll_view, hover::void_area);
    set_cur(d, {0, 0, pos.scroll_x, pos.scroll_y});
    d.anchor_x = device->x;
    d.anchor_y = device->y;
    begin_drag(d);
    return done;
}

press_result rule_45(const mouse_input& p) {
    return left(p) && p.hover == hover::void_area && !confirm_unlock_before_edit() ? done : std::nullopt;
}

// Ctrl scales and Alt shifts the lower levels, from where the cursor is in the window.
press_result rules_46_47(const mouse_input& p) {
    if ((p.keys != ctrl && p.keys != alt) || !left(p) || p.hover != hover::void_area || count_lower_levels_shown() <= 0)
        return std::nullopt;
    const auto cursor = hooks::document.view_cursor_position();
    if (!cursor) return done;
    drag_row d =
        drag_at(p, p.keys == ctrl ? drag_mode::lower_level_scale : drag_mode::lower_level_offset, hover::void_area);
    if (p.keys == ctrl)
        set_cur(d, {0, 0, 0, get_para(para::lower_level_step)});
    else
        set_cur(d, {0, 0, get_para(para::lower_level_x), get_para(para::lower_level_y)});
    d.anchor_x = cursor->x;
    d.anchor_y = cursor->y;
    begin_drag(d);
    return done;
}

// A press with nothing marked draws out a new Shape (a marking region with the Mark tool)
// from its lower right handle; the restart below is one more pass, which rule 32 takes.
press_result rule_48(const mouse_input& p) {
    if (!plain(p) || get_marked_kind() != 0) return std::nullopt;
    const snapped_point at = snap_to_shapes(0, p.x, p.y);
    s_.erase_if([](const shape_row& s) { return s.ref == 0; });
    shape_row s;
    s.kind = current_tool(toolbox_group::drawing);
    s.level = get_view_state().level;
    s.curve_fill = 15;
    s.left = s.right = at.x;
    s.top = s.bottom = at.y;
    s_.push_back(s);
    mark_shape(0);
    mouse_input restart;
    restart.hover = 5;
    restart.button = mouse_button::left;
    restart.x = at.x;
    restart.y = at.y;
    return apply_rules(restart).value_or(true);
}

// ---------------------------------------------------------------- [SECTION] The rule table

using press_rule = press_result (*)(const mouse_input&);

// In the order they are tried; a rule that continues answers none after its work.
const press_rule press_rules[] = {
    rule_1,
    rule_2,
    rule_3,
    rules_4_5,
    rule_6,
    rule_7,
    rule_8,
    rule_9,
    rules_10_11,
    rule_12,
    rule_13,
    rule_14,
    rule_15,
    rule_16,
    close_polygon,      // 17
    finish_polyline,    // 18
    start_vertex_drag,  // 19
    start_point_drag,   // 20
    point_tool_press,   // 21 to 23
    rule_24,
    rule_25,
    rule_26,
    rule_27,
    rule_28,
    rule_29,
    rule_30,
    rule_31,
    rule_32,
    add_polygon_vertex,  // 33
    rule_34,
    rule_35,
    rule_36,
    rule_37,
    rule_38,
    rule_39,
    rule_40,
    rule_41,
    rule_42,
    rule_43,
    rule_44,
    rule_45,
    rules_46_47,
    rule_48,
};

// Rule 48 restarts once with its own press; a second restart would mean a loop.
int restarts = 0;

press_result apply_rules(const mouse_input& press) {
    if (restarts > 1) return done;
    // Counted down however the pass ends, so an error in one press leaves the next one whole.
    struct pass {
        pass() { ++restarts; }
        ~pass() { --restarts; }
    } counted;
    for (press_rule rule : press_rules)
        if (press_result result = rule(press)) return result;
    return std::nullopt;
}

}  // namespace

bool start_drag(const mouse_input& press) { return apply_rules(press).value_or(true); }

bool check_drag_allowed(std::int64_t deadline_ms, int mode, int hover, std::uint16_t ref1, std::uint16_t ref2) {
    if (!hooks::shell.is_file_locked() && (mode > 10 || steady_milliseconds() >= deadline_ms)) return true;
    if (hover == hover::label) {
        if (const link_row* link = b_.find(by_key, link_key(ref1, ref2)))
            if (const object_row* named = find_object_by_id(link->label)) object_action_descriptor(named->ref);
    }
    return false;
}

}  // namespace mdr
