// The view's command table: one row a command with a rule of its own, tried before the two
// final rules (an attribute change of the marked entities, else nothing).
#include "editing/view_commands_table.h"
#include "shell/state/change_marks.h"

#include <iterator>
#include <optional>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/hooks.h"
#include "document/records.h"
#include "editing/attribute_changes.h"
#include "editing/clipboard/clear_level.h"
#include "editing/clipboard/delete_marked.h"
#include "editing/marking/mouse_over.h"
#include "editing/marking/select_all.h"
#include "editing/undo/undo.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {


// A rule answers the command's result, or none when it does not take the command and
// the final rules decide.
using command_rule = std::optional<long> (*)(std::int32_t data);

std::optional<long> done() { return 0L; }

// A focused rich-text window colours its own selection; otherwise the colour is an
// attribute change.
std::optional<long> colour(std::int32_t data) {
    for (const focused_window_row& f : focused_wind_) {
        if (f.kind != text_kind::rich) continue;
        gui::event e;
        e.kind = gui::event_kind::user;
        e.message = rich_text_colour_event;
        e.wparam = data;
        gui::send_event(f.win, e);
        return done();
    }
    return std::nullopt;
}

std::optional<long> clear_level_rule(std::int32_t level) {
    clear_level(level);
    return done();
}

struct view_command_row {
    std::int32_t code;
    const char* name;
    command_rule rule;
};

// The commands with a rule of their own, by code: those the bars below this folder send.
constexpr view_command_row view_commands_[] = {
    {view_cmd::colour, "Colour", colour},
    {view_cmd::clear_level, "Clear level", clear_level_rule},
};
static_assert(std::size(view_commands_) == 2);

}  // namespace

void mark_all_of_kind(std::int32_t tag, bool in_current_colour) {
    select_all_by_kind(tag, in_current_colour ? 1 : 0);
    mark_marked_changed();
}

void colour_marked(std::int32_t index) {
    if (!colour(index)) change_marked_attribute(attr::colour, index);
}

// A code that names no attribute is refused here rather than rewriting the marked entities
// and recording a step that changed nothing; a locked level refuses before the step opens,
// so no empty step is left behind.
void change_marked_attribute(std::int32_t code, std::int32_t value) {
    if (!is_attribute_code(code) || get_marked_kind() == 0) return;
    if (is_marked_on_locked_level()) {
        show_locked_message(1);
        return;
    }
    undo_step step("Change");
    apply_attribute_change(code, value);
}

void open_handed_over_document() {
    if (create_obj_later_.empty()) return;
    reset_mouse_over_state();
    const std::string name = create_obj_later_.take(create_obj_later_.first()).text;
    hooks::object_actions.run_object_action(action_code::open_mindara_file, 0, name);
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

long run_view_command(std::int32_t command, std::int32_t data) {
    for (const view_command_row& row : view_commands_)
        if (row.code == command) {
            if (std::optional<long> result = row.rule(data)) return *result;
            break;
        }
    change_marked_attribute(command, data);
    return 0;
}

void register_view_command_channel() {
    hooks::document.view_command = [](std::int32_t command, std::int32_t data) -> std::optional<long> {
        return run_view_command(command, data);
    };
}

}  // namespace mdr
