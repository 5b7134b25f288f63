// Display values, plain texts, small lookups and child Objects from lines.
#include "document/derived.h"

#include <charconv>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/points.h"
#include "document/records.h"
#include "document/sequence_table.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/settings/setting_positions.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/window_services.h"
#include "shell/util/strings.h"

namespace mdr {


namespace {

// The shortest text that reads back to the same number, so a cached value loses nothing.
std::string value_text(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::optional<double> get_object_value(std::uint16_t ref) {
    if (const ref_text_row* cached = f_.find(by_key, ref)) return parse_real(cached->text);
    const object_row* o = find_object(ref);
    if (!o || (o->action != action_code::open_hypertext && o->action != action_code::toggle_0_1)) return std::nullopt;
    if (o->contents.starts_with('=')) {
        std::optional<double> v = hooks::shell.evaluate_object_text(o->contents, ref);
        if (v) f_.push_front({ref, value_text(*v)});
        return v;
    }
    std::string first_line = o->contents.substr(0, o->contents.find('\n'));
    std::optional<double> v = parse_real(first_line);
    if (v) f_.push_front({ref, first_line});
    return v;
}

void clear_value_cache(std::uint16_t ref) {
    if (ref == 0)
        f_.clear();
    else
        f_.erase_key(by_key, ref);
}

formula_messages& formula_messages_shown() {
    static formula_messages shown;
    return shown;
}

void reset_formula_messages() { formula_messages_shown() = {}; }

std::optional<std::string> get_plain_text(std::uint16_t ref) {
    const object_row* o = find_object(ref);
    if (!o) return std::nullopt;
    if (o->action != action_code::open_rich_text && o->action != action_code::open_hypertext) return o->contents;
    if (const ref_text_row* cached = drop_text_.find(by_key, ref)) return cached->text;
    std::string text;
    if (o->action == action_code::open_hypertext)
        text = hooks::shell.hypertext_to_plain_text(o->contents);
    else if (!o->contents.empty())
        text = hooks::shell.get_rich_object_text(ref);
    drop_text_.push_back({ref, text});
    return text;
}

std::optional<std::string> get_undo_redo_name(int code) {
    if (code != 9 && code != 10) return std::nullopt;
    return newest_undo_step_name(code == 10);
}

ordered_table<sequence_row> obj_seq_;

std::string make_seq_token(std::int32_t n) { return " " + std::to_string(n) + " "; }

std::optional<std::int32_t> add_obj_seq_entry(int skip, std::uint16_t ref, const std::string& text, std::int32_t n) {
    if (skip == 1) return n;
    if (skip != 0) return std::nullopt;
    obj_seq_.push_front({ref, n, 0, make_seq_token(n), text});
    return n + 1;
}

std::optional<sequence_entry> get_sequence_object(std::int32_t seq_no) {
    auto h = obj_seq_.find_first_if([&](const sequence_row& r) { return r.position == seq_no; });
    if (h == decltype(obj_seq_)::npos) return std::nullopt;
    return sequence_entry{obj_seq_[h].ref, obj_seq_[h].n};
}

int line_tree_cluster_code(int code) {
    const bool plain =
        code == cluster_code::non_cluster || code == cluster_code::branch_indent || code == cluster_code::collapsed;
    return plain ? cluster_code::branch_right : code;
}

bool create_objects_from_lines(std::uint16_t parent_ref, std::vector<std::string> lines) {
    // The change outlasts the call: Objects made later by other means open the same window.
    int window_type = regi_get_int("Text", text_pref::window_type);
    if (window_type == 0) hooks::shell.set_default_object_action(action_code::open_hypertext);
    if (window_type == 1) hooks::shell.set_default_object_action(action_code::open_rich_text);

    if (parent_ref == 0 && lines.size() == 1)
        return hooks::shell.create_objects_from_words(0, lines.front(), {}, 1).has_value();
    // Each round makes at most one Object from the first line (taking in the lines it needs)
    // and goes on with the lines left.
    while (!lines.empty()) {
        std::string head = std::move(lines.front());
        std::vector<std::string> tail(std::make_move_iterator(lines.begin() + 1), std::make_move_iterator(lines.end()));
        auto rest = hooks::shell.create_objects_from_words(parent_ref, head, tail, static_cast<int>(tail.size()));
        if (!rest) return false;
        // The lines left are some of those after the head; more could never end the loop.
        if (rest->size() > tail.size()) return false;
        lines = std::move(*rest);
    }
    // Loose Objects (no parent) or a parent that is gone have no tree to lay out, and a
    // cluster record written for them would outlive the call.
    if (parent_ref == 0 || !find_object(parent_ref)) return true;
    cluster_record own = get_object_cluster(parent_ref);
    int layout = line_tree_cluster_code(own.code);
    set_object_cluster(parent_ref, {static_cast<std::uint16_t>(layout), 300, 100});
    hooks::shell.layout_cluster_tree(parent_ref, layout, 0);
    gui::process_paint_events();
    set_object_cluster(parent_ref, own);
    return true;
}

bool focus_view_window() {
    std::optional<window_id> view = only_window(view_inst_);
    if (!view) return false;
    set_focus_quietly(*view);
    return true;
}

}  // namespace mdr
