// The Link menu and the Shape and Point menus: the defaults dialogs, the Same ... as picks,
// the Hide and Show switches and the point dialogs.
#include "entities/entity_menu_commands.h"
#include "shell/state/change_marks.h"

#include <cstdint>
#include <optional>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "entities/link_defaults_dialog.h"
#include "entities/object_defaults_dialog.h"
#include "entities/point_dialogs.h"
#include "entities/shape_properties_dialog.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/commands/command_row.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

// Kinds of the pending pick in same_as_ that these menus arm.
constexpr std::int32_t same_label_pick = 2;
// The pick's second number tells its variants apart: it is the chosen tag's distance from
// same_shape_size, while a label pick carries 0.
constexpr std::int32_t same_shape_pick = 3;

// The view takes the next click as the pick: its cursor says so and it holds the mouse.
void arm_same_as_pick(std::int32_t kind, std::int32_t value) {
    // When only_window yields no view, just the cursor and the capture are skipped; the pick below
    // is recorded all the same.
    if (std::optional<window_id> view = only_window(view_inst_)) {
        gui::set_window_cursor(*view, gui::cursor_code::same_as);
        gui::capture_mouse(*view);
    }
    // Emptying the table first keeps at most one pick pending, so a later command replaces an
    // earlier one: Same Label followed by a Shape pick leaves only the row of kind 3.
    same_as_.clear();
    same_as_.push_back({kind, value});
}

std::optional<window_id> frame_window() { return only_window(main_inst_); }

// With no frame window the dialogs get no_window as their parent, so the callers need no branch of
// their own.
window_id frame_or_none() { return frame_window().value_or(no_window); }

}  // namespace

// True means that the tag belongs here, not that the command did its work: a refused pick also
// returns true, which keeps the frame from trying further rules for it.
bool run_link_menu_command(int tag) {
    switch (tag) {
        case menu_tag::link_defaults: open_link_defaults(frame_or_none()); return true;
        case menu_tag::same_label:
            // The marked Links are what the pick is to change, so with none marked the view's
            // cursor, the mouse and any pick already pending stay untouched.
            if (marked_link_.empty()) {
                seams::user_output.error_box("Mark one or more Links to change", "Changing Label");
                return true;
            }
            arm_same_as_pick(same_label_pick, 0);
            return true;
        case menu_tag::hide_labels:
            toggle_menu_check(menu_tag::hide_labels);
            mark_view_changed();
            return true;
        default: return false;
    }
}

bool run_shape_menu_command(int tag) {
    switch (tag) {
        case menu_tag::shape_defaults: open_shape_defaults(frame_or_none()); return true;
        case menu_tag::same_shape_size:
        case menu_tag::same_shape_height:
        case menu_tag::same_shape_width:
            if (marked_shape_.empty()) {
                seams::user_output.error_box("Mark one or more Shapes to change", "Changing Shape");
                return true;
            }
            // The value depends on how the three tags are numbered: same_shape_size itself records
            // {3, 0}, and a tag two above it would record {3, 2}. Renumbering them changes what
            // the reader of same_as_ receives.
            arm_same_as_pick(same_shape_pick, tag - menu_tag::same_shape_size);
            return true;
        case menu_tag::hide_shapes:
        case menu_tag::hide_points:
            // Both switches share this case because the tag itself selects the check to flip.
            toggle_menu_check(tag);
            mark_view_changed();
            return true;
        case menu_tag::plot_points: open_plot_points(frame_or_none()); return true;
        case menu_tag::clear_points: open_clear_points(frame_or_none()); return true;
        case menu_tag::show_coordinates:
            // The result of the one toggle is what gets stored, so the menu check and the
            // parameter move together; a second toggle call here would flip the check back.
            set_para(para::show_coordinates, toggle_menu_check(menu_tag::show_coordinates));
            mark_view_changed();
            return true;
        default: return false;
    }
}

namespace {

// Fits the menu function to the handler shape of the table, which passes a second number that is
// not needed here; the false of an unknown tag is handed on unchanged.
bool link_item(int tag, int) { return run_link_menu_command(tag); }
bool shape_item(int tag, int) { return run_shape_menu_command(tag); }

bool object_defaults(int, int) {
    open_object_defaults(frame_or_none());
    return true;
}

using enum focus_rule;
namespace tag = menu_tag;

// Tag                                Rules           Focus    Locked
constexpr command_row entity_commands_[] = {
    {tag::object_defaults,            {object_defaults}},
    // Link: the tags between the items pass on; editing owns Connect, the link defaults
    // and Hide Links.
    {tag::link_defaults,              {link_item}},
    {tag::same_label,                 {link_item},    diagram, true},
    {tag::same_label + 1,             {link_item}},
    {tag::hide_labels,                {link_item}},
    // Shape and Point; editing owns Group and Ungroup.
    {tag::shape_defaults,             {shape_item},   diagram},
    {tag::same_shape_size,            {shape_item},   diagram, true},
    {tag::same_shape_height,          {shape_item},   diagram, true},
    {tag::same_shape_width,           {shape_item},   diagram, true},
    {tag::hide_shapes,                {shape_item},   diagram, true},
    {tag::hide_shapes + 1,            {shape_item}},
    {tag::plot_points,                {shape_item},   diagram, true},
    {tag::clear_points,               {shape_item},   diagram, true},
    {tag::show_coordinates,           {shape_item},   diagram},
    {tag::hide_points,                {shape_item},   diagram},
};
// The distances count from the first to the last tag of each range, so 18 spans 19 tag values and
// 11 spans 12. A tag inserted inside a range shifts its end and stops the build until its row is
// placed and the number here is adjusted.
static_assert(tag::hide_labels - tag::link_defaults == 18 && tag::hide_points - tag::shape_defaults == 11,
              "a Link or Shape menu tag without a row here or in editing's table");

}  // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it
// and own nothing.
std::span<const command_row> entity_command_rows() { return entity_commands_; }

}  // namespace mdr
