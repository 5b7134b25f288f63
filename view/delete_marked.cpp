// Deleting the marked entities, and the small view procedures other subsystems call.
// Deletion finds every row through the tables' indexes: O(rows removed).
#include "view/delete_marked.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <unordered_set>
#include <vector>

#include "chrome/palette.h"
#include "chrome/view_state.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "editing/undo.h"
#include "editing/undo_records.h"
#include "shell/hooks.h"
#include "shell/state_tables.h"
#include "view/attribute_changes.h"
#include "view/hooks.h"
#include "view/invalidation.h"

namespace mdr {

namespace {

// Objects and Shapes are numbered apart but share the attachment keys, so each takes
// only the kinds that belong to it.
constexpr std::int32_t object_kinds[] = {attach::picture, attach::picture_file, attach::cluster};
constexpr std::int32_t shape_kinds[] = {attach::bezier, attach::polygon};
constexpr std::int32_t link_kinds[] = {attach::link_curve};

template <class Table>
void take_key(Table& t, std::size_t index, std::uint64_t key, std::vector<document_record>& out, auto make) {
    for (auto h = t.find_first(index, key); h != Table::npos;) {
        const auto next = t.next_same(index, h);
        out.push_back(make(t.take(h)));
        h = next;
    }
}

void take_attachments(std::uint32_t key, std::span<const std::int32_t> kinds, std::vector<document_record>& out) {
    for (std::int32_t kind : kinds)
        take_key(bin_, by_key, attachment_key(key, kind), out,
                 [](attachment_row r) { return make_record<record_table::bin>(std::move(r)); });
}

void take_link(std::uint16_t ref1, std::uint16_t ref2, std::vector<document_record>& out) {
    const auto h = b_.find_first(by_key, link_key(ref1, ref2));
    if (h == link_table::npos) return;
    out.push_back(make_record<record_table::b>(b_.take(h)));
    take_attachments(link_key(ref1, ref2), link_kinds, out);
}

// Every Link that starts or ends at ref, in table order of each index.
void take_links_of(std::uint16_t ref, std::vector<document_record>& out) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> ends;
    for (std::size_t index : {by_from, by_to})
        for (auto h = b_.find_first(index, ref); h != link_table::npos; h = b_.next_same(index, h))
            ends.emplace_back(b_[h].ref1, b_[h].ref2);
    for (auto [a, b] : ends) take_link(a, b, out);  // a Link from ref to ref is listed twice, taken once
}

}  // namespace

std::vector<document_record> take_marked_entity_rows() {
    std::vector<document_record> out;
    for (const marked_ref_row& m : marked_obj_) {
        const auto h = j_.find_first(by_key, m.ref);
        if (h == object_table::npos) continue;
        out.push_back(make_record<record_table::j>(j_.take(h)));
        take_attachments(m.ref, object_kinds, out);
        // A later Object of this number must not show this one's cached texts.
        take_key(f_, by_key, m.ref, out, [](ref_text_row r) { return make_record<record_table::f>(std::move(r)); });
        take_key(drop_text_, by_key, m.ref, out,
                 [](ref_text_row r) { return make_record<record_table::drop_text>(std::move(r)); });
        take_links_of(m.ref, out);
    }
    for (const marked_ref_row& m : marked_shape_) {
        if (m.ref == 0) continue;  // the marked region is cleared with the marks
        if (s_.find_first(by_key, m.ref) == shape_table::npos) continue;
        // Every member of a group goes with it: they share the reference.
        take_key(s_, by_key, m.ref, out, [](shape_row r) { return make_record<record_table::s>(std::move(r)); });
        take_attachments(m.ref, shape_kinds, out);
    }
    for (const marked_link_row& m : marked_link_) take_link(m.ref1, m.ref2, out);
    return out;
}

bool delete_marked_entities(const std::string& name) {
    if (marked_obj_.empty() && marked_shape_.empty() && marked_link_.empty()) return false;
    if (is_marked_on_locked_level()) {
        show_locked_message(1);
        return false;
    }
    // The marked areas are repainted while their rows still tell where they were; the Links
    // that go with a deleted Object are not marked, so the whole view is repainted too.
    invalidate_marked();
    begin_new_entry();
    std::vector<document_record> removed = take_marked_entity_rows();
    const bool any = !removed.empty();
    list_to_before(std::move(removed));
    clear_marks();
    if (any) {
        hooks::shell.set_modified_flag();
        push_loaded_entry(undo_kind::delete_marked, name);
        redraw_view();
    }
    return any;
}

void unmark_other_level_entities() {
    if (get_para(para::lower_level_step) == 0 && get_para(para::lower_level_x) == 0 && get_para(para::lower_level_y) == 0)
        return;
    const std::int32_t level = get_view_state().level;
    marked_obj_.erase_if([level](const marked_ref_row& m) {
        const object_row* o = j_.find(by_key, m.ref);
        return !o || o->level != level;
    });
    marked_shape_.erase_if([level](const marked_ref_row& m) {
        const shape_row* s = s_.find(by_key, m.ref);
        return !s || s->level != level;
    });
}

bool matches_current_color(int mode, std::int32_t colour) {
    if (mode == 0) return true;
    return mode == 1 && colour == get_current_color().index;
}

void refresh_smart_sequence() {
    if (hooks::view.get_show_seqno().on == 0) return;
    hooks::shell.compute_sequence(hooks::document_sequence_method);
}

bool is_last_command(std::int32_t kind, const std::string& name) {
    if (last_do_.empty()) return false;
    const last_do_row& last = last_do_[last_do_.first()];
    return last.kind == kind && last.name == name;
}

std::optional<std::string> object_id_from_path(const std::string& path) {
    // "/" is the only separator: a backslash is an ordinary character of a Linux name.
    std::string name = path.substr(std::min(path.size(), path.rfind('/') + 1));
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    if (name.empty()) return std::nullopt;
    // ASCII letters only, so a multi-byte character is never cut into.
    for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
    return name;
}

}  // namespace mdr
