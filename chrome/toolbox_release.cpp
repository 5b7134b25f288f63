// Releasing a Toolbox button: the control buttons act on the Toolbox itself, the tool buttons
// apply their value to the marked entities, or show a choice list.
#include "chrome/toolbox_release.h"
#include "shell/state/change_marks.h"

#include <string>
#include <vector>

#include "chrome/setting_positions.h"
#include "chrome/toolbox_window.h"
#include "document/entity_codes.h"
#include "document/object_shapes.h"
#include "document/view_commands.h"
#include "editing/attribute_changes.h"
#include "entities/object_services.h"
#include "platform/gui/message_box.h"
#include "render/current_icon.h"
#include "render/toolbox_tools.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/commands/popup_menus.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"

namespace mdr {

namespace {

// A Shape button of this style stands for the whole More Shapes table. Its release either applies
// the current row of that table or offers the list, instead of applying the number 28 itself.
constexpr std::int32_t more_shapes_style = 28;
constexpr std::int32_t first_polygon_value = 182;  // the polygon list's item i presses 182 + i
constexpr std::int32_t point_tool_pos = 27;

// The title goes in first and the table rows follow in order, so reversing the captions for the
// menu leaves the title at the top. The current row is ticked by caption text rather than by
// index, which is why checked holds names.
void show_more_shapes_list() {
    std::vector<std::string> captions{"[More Shapes]"};
    std::vector<std::string> checked;
    for (const shape_other_row& s : s_other_) {
        captions.emplace_back(s.name);
        if (s.style == curr_shape_other_) checked.emplace_back(s.name);
    }
    // The list shows its captions last first.
    show_list_popup_menu(0, 0, checked, {}, {captions.rbegin(), captions.rend()}, menu_tag::more_shapes_list);
}

// Works like the More Shapes list, but a row is the current one when its code equals 180 plus
// curr_polygon_. With curr_polygon_ at 5, the row with code 185 is ticked.
void show_polygon_list() {
    std::vector<std::string> captions{"[Select sides]"};
    std::vector<std::string> checked;
    for (const polygon_row& p : poly_) {
        captions.emplace_back(p.name);
        if (p.code == 180 + curr_polygon_) checked.emplace_back(p.name);
    }
    show_list_popup_menu(0, 0, checked, {}, {captions.rbegin(), captions.rend()}, menu_tag::polygon_list);
}

// A style reaches the marked entities only while the view is open, as the menus' changes do.
void apply_style(std::int32_t code, std::int32_t value) {
    if (only_window(view_inst_)) change_marked_attribute(code, value);
}

// Position 1 switches the page, 2 closes the Toolbox and 4 rotates it. The press on group 0 is
// withdrawn first, so a control button does not stay down after its action.
void release_control_button(std::int32_t pos) {
    press_button(no_button_pos, 0);
    if (pos == 1) {
        const std::optional<toolbox_button_row> at5 = first_button_at(5);
        switch_toolbox_page(at5 ? at5->group : 0);
        invalidate_toolbox();
    } else if (pos == 2) {
        close_toolbox_window();
        // Only the Close button stores the closed state here. Rotating also destroys the window,
        // but the Toolbox command that follows stores it as open again.
        regi_set_int("Menu", menu_pref::toolbox_open, 0);
    } else if (pos == 4) {
        if (!prev_pos_.empty()) {
            // Rotation goes through the stored position: 1 - orientation turns 1 into 0 and 0 into
            // 1. The old row has to be taken out first, because readers use the first row and the
            // new one is appended. Destroying the window then keeps this orientation, and the
            // Toolbox command builds the window anew with it.
            const toolbox_pos_row p = prev_pos_.take(prev_pos_.first());
            save_toolbox_position(p.x, p.y, 1 - p.orientation);
        }
        close_toolbox_window();
        give_command(menu_tag::toolbox);
    }
}

}  // namespace

bool do_toolbox_popup_command(int item) {
    // Both differences count from the list's own tag, so 0 is the title line and fails the tests
    // below. An item three above the polygon list's tag gives sides = 3 and presses tool value 182
    // + 3 = 185.
    const int more = item - menu_tag::more_shapes_list, sides = item - menu_tag::polygon_list;
    if (more >= 1 && more <= static_cast<int>(std::size(s_other_))) {
        set_current_tool(toolbox_group::drawing, more);
        return true;
    }
    if (sides >= 1 && sides <= static_cast<int>(std::size(poly_))) {
        set_current_tool(toolbox_group::object_shape, first_polygon_value + sides);
        return true;
    }
    return false;
}

// Group 0 is handled first and never reaches the marked entities. For the other groups, what is
// marked decides whether the style is applied, a command is given or a list is shown.
void toolbox_button_released(int group, std::int32_t pos, std::int32_t style, int corner) {
    if (group == 0) {
        if (pos == 1 || pos == 2 || pos == 4) release_control_button(pos);
        return;
    }
    if (group == 1 && (style == drawing_tool::point || style == drawing_tool::eraser)) {
        move_group_to_end(toolbox_group::fill);
        move_group_to_end(toolbox_group::link_form);
        return;
    }
    // Control buttons, the point tool and the eraser have returned by now, so they do not mark the
    // document as changed.
    mark_document_changed();
    if (group == 1) {
        const std::optional<toolbox_button_row> at29 = first_button_at(29);
        if (at29 && at29->group == 3) move_group_to_end(toolbox_group::point_style);
        if (style == more_shapes_style) {
            // With a Shape marked the current other shape is applied at once; without one the user
            // gets the list to choose from.
            if (!marked_shape_.empty()) apply_style(attr::shape_kind, curr_shape_other_);
            else show_more_shapes_list();
            move_group_to_end(toolbox_group::link_form);
            return;
        }
        move_group_to_end(toolbox_group::link_form);
        if (style != 0) apply_style(attr::shape_kind, style);
        return;
    }
    const bool object_marked = !marked_obj_.empty();
    switch (group) {
        case 2: apply_style(attr::fill_style, style); return;
        case 4:
            if (style == object_shape::first_polygon) {
                if (object_marked) apply_style(attr::object_shape, 180 + curr_polygon_);
                else if (corner == 1) show_polygon_list();
            } else if (style == object_shape::picture_file) {
                give_command(menu_tag::insert_picture);
                // The marks are read again instead of using object_marked, because the insert
                // command just given may have changed them.
                if (!marked_obj_.empty()) apply_style(attr::object_shape, object_shape::picture_file);
            } else if (style == object_shape::icon_tool) {
                if (!object_marked) give_command(menu_tag::insert_icon);
                else apply_style(attr::object_shape, get_current_icon());
            } else if (object_marked) {
                apply_style(attr::object_shape, style);
            }
            return;
        case 5:
            // A marked link takes precedence: objects are connected only when no link is marked,
            // otherwise the links get the new form.
            if (marked_link_.empty() && object_marked) give_command(menu_tag::connect_a_b);
            else if (!marked_link_.empty()) apply_style(attr::link_form, style);
            return;
        case 6:
            if (get_marked_kind() != 0) apply_style(attr::thick, style);
            return;
        case 3: {
            // Choosing a point style also selects the point tool in the drawing group. The earlier
            // position is read before the press replaces it, since that button must be redrawn as
            // raised.
            const std::int32_t before = pressed_pos(toolbox_group::drawing);
            if (before == point_tool_pos) return;
            press_button(point_tool_pos, 1);
            if (std::optional<window_id> w = only_window(toolbox_inst_)) {
                const std::int32_t o = prev_pos_.empty() ? 1 : prev_pos_[prev_pos_.first()].orientation;
                draw_toolbox_button(*w, point_tool_pos, o);
                draw_toolbox_button(*w, before, o);
            }
            return;
        }
        default: return;
    }
}

// Only group 4 creates something. Groups 1 and 3 need a mouse drag or click in the view, so the
// user is told how, and a drop from another group does nothing.
void create_from_toolbox_drop(int group) {
    if (group == 4) {
        create_object_at_cursor(object_defaults().id_prefix, "");
    } else if (group == 1) {
        gui::message_box("To create a Shape, drag mouse across Shape rectangle.", "Toolbox", gui::box_icon::information,
                         gui::box_buttons::ok);
    } else if (group == 3) {
        gui::message_box("To create Points, click or drag mouse", "Toolbox", gui::box_icon::information,
                         gui::box_buttons::ok);
    }
}

}  // namespace mdr
