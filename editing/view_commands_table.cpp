// The view's command table: one row a command with a rule of its own, tried before the two
// final rules (an attribute change of the marked entities, else nothing).
#include "editing/view_commands_table.h"
#include "shell/change_marks.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/hooks.h"
#include "document/records.h"
#include "editing/arrangement_commands.h"
#include "editing/attribute_changes.h"
#include "editing/clear_level.h"
#include "editing/delete_marked.h"
#include "editing/fitting_commands.h"
#include "editing/mouse_over.h"
#include "editing/select_all.h"
#include "editing/undo.h"
#include "entities/object_services.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/selection.h"
#include "shell/state_tables.h"
#include "viewport/hooks.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

constexpr std::int32_t rich_text_window_kind = 7;

// A rule answers the command's result, or none when it does not take the command and
// the final rules decide.
using command_rule = std::optional<long> (*)(std::int32_t data);

std::optional<long> done() { return 0L; }

// The 16-bit code a cluster record holds; a short record gives the bytes it has.
std::uint16_t cluster_code(const attachment_row& r) {
    std::uint16_t code = r.data.size() >= 1 ? r.data[0] : 0;
    if (r.data.size() >= 2) code = static_cast<std::uint16_t>(code | r.data[1] << 8);
    return code;
}

std::optional<long> count_entities(std::int32_t data) {
    switch (data) {
        case count_what::objects: return static_cast<long>(j_.size());
        case count_what::links: return static_cast<long>(count_document_links());
        case count_what::shapes: return static_cast<long>(s_.size());
        case count_what::clustered_objects:
            // Counting leaves the document as it is: a record of code 0 is no cluster.
            return static_cast<long>(std::count_if(bin_.begin(), bin_.end(), [](const attachment_row& r) {
                return r.kind == attach::cluster && cluster_code(r) != 0;
            }));
        case count_what::points: return static_cast<long>(xy_.size());
        default: return std::nullopt;
    }
}

std::optional<long> select_all(std::int32_t tag) {
    select_all_by_kind(tag, 0);
    mark_marked_changed();
    return done();
}

std::optional<long> select_all_in_colour(std::int32_t tag) {
    select_all_by_kind(tag, 1);
    mark_marked_changed();
    return done();
}

std::optional<long> delete_marked(std::int32_t) {
    delete_marked_entities();
    return done();
}

// A focused rich-text window colours its own selection; otherwise the colour is an
// attribute change.
std::optional<long> colour(std::int32_t data) {
    for (const focused_window_row& f : focused_wind_) {
        if (f.kind != rich_text_window_kind) continue;
        gui::event e;
        e.kind = gui::event_kind::user;
        e.message = view_cmd::colour;
        e.wparam = data;
        gui::send_event(f.win, e);
        return done();
    }
    return std::nullopt;
}

void open_texts_linked_from_marked() {
    for (const marked_ref_row& m : marked_obj_)
        for (auto h = b_.find_first(by_from, m.ref); h != link_table::npos; h = b_.next_same(by_from, h)) {
            const object_row* to = j_.find(by_key, b_[h].ref2);
            if (!to || (to->action != action_code::open_hypertext && to->action != action_code::open_rich_text) || to->contents.empty()) continue;
            // Copied first: opening a text window may change the tables being walked.
            const object_row target = *to;
            hooks::object_actions.run_object_action(target.action, target.ref, target.contents);
        }
}

std::optional<long> open_texts(std::int32_t data) {
    if (data == view_data::linked_texts) {
        open_texts_linked_from_marked();
        return done();
    }
    if (data == view_data::handed_over_document && !create_obj_later_.empty()) {
        reset_mouse_over_state();
        const std::string name = create_obj_later_.take(create_obj_later_.first()).text;
        hooks::object_actions.run_object_action(action_code::open_mindara_file, 0, name);
        return done();
    }
    return std::nullopt;
}

std::optional<long> activate_object(std::int32_t data) {
    if (data >= 0 && data <= 0xFFFF) object_action_descriptor(static_cast<std::uint16_t>(data));
    return done();
}

std::optional<long> clear_level_rule(std::int32_t level) {
    clear_level(level);
    return done();
}

// The rules that take the command code too.
template <std::int32_t Command>
std::optional<long> order(std::int32_t data) { return order_command(Command, data); }
template <std::int32_t Command>
std::optional<long> rotate(std::int32_t data) { return rotate_cluster_command(Command, data); }

struct view_command_row {
    std::int32_t code;
    const char* name;
    command_rule rule;
};

// The commands with a rule of their own, by code.
constexpr view_command_row view_commands_[] = {
    {view_cmd::count_entities, "Count entities", count_entities},
    {view_cmd::select_all, "Select all by kind", select_all},
    {view_cmd::delete_marked, "Delete marked", delete_marked},
    {view_cmd::behind, "Behind (same Level)", order<view_cmd::behind>},
    {view_cmd::in_front, "In Front (same Level)", order<view_cmd::in_front>},
    {view_cmd::colour, "Colour", colour},
    {view_cmd::align, "Align", align_command},
    {view_cmd::time_scale, "Time scale", time_scale_command},
    {view_cmd::create_subwindow, "Create Subwindow", create_subwindow_command},
    {view_cmd::open_texts, "Open linked texts; open handed-over document", open_texts},
    {view_cmd::group, "Group or Ungroup", group_command},
    {view_cmd::relayout_clusters, "Re-lay out clusters", relayout_clusters_command},
    {view_cmd::sequence, "Sequence", sequence_command},
    {view_cmd::fit, "Fit and zoom", fit_command},
    {view_cmd::clear_level, "Clear level", clear_level_rule},
    {view_cmd::distribute, "Distribute or Randomize", distribute_command},
    {view_cmd::connect_marked, "Connect marked Objects", connect_command},
    {view_cmd::link_attribute_default, "Link attribute to default", link_default_command},
    {view_cmd::activate_object, "Activate Object", activate_object},
    {view_cmd::set_cluster_code, "Set cluster code", set_cluster_code_command},
    {view_cmd::rotate_clockwise, "Rotate cluster clockwise", rotate<view_cmd::rotate_clockwise>},
    {view_cmd::rotate_anticlockwise, "Rotate cluster anticlockwise", rotate<view_cmd::rotate_anticlockwise>},
    {view_cmd::select_all_in_colour, "Select all by kind in the current colour", select_all_in_colour},
};
static_assert(std::size(view_commands_) == 23);

// The first final rule. A command that names no attribute is refused here rather than
// rewriting the marked entities and recording a step that changed nothing; a locked level
// refuses before the step opens, so no empty step is left behind.
long attribute_change(std::int32_t command, std::int32_t data) {
    if (!is_attribute_code(command) || get_marked_kind() == 0) return 0;
    if (is_marked_on_locked_level()) {
        show_locked_message(1);
        return 0;
    }
    undo_step step("Change");
    apply_attribute_change(command, data);
    return 0;
}

}  // namespace

long run_view_command(std::int32_t command, std::int32_t data) {
    for (const view_command_row& row : view_commands_)
        if (row.code == command) {
            if (std::optional<long> result = row.rule(data)) return *result;
            break;
        }
    return attribute_change(command, data);
}

std::optional<long> view_command(std::int32_t command, std::int32_t data) {
    if (!only_window(view_inst_)) return std::nullopt;
    return run_view_command(command, data);
}

void register_view_command_channel() {
    hooks::document.view_command = view_command;
    hooks::view.refresh_smart_sequence = refresh_smart_sequence;
}

}  // namespace mdr
