// Group and Ungroup of the marked Shapes, recorded as one undo step of the rows taken out
// and the rows put back, since the members change their references.
#include "editing/arrange/group_shapes.h"
#include "shell/state/change_marks.h"

#include <optional>
#include <vector>

#include "document/entity_codes.h"
#include "document/records.h"
#include "document/refs.h"
#include "document/undo_records.h"
#include "editing/undo/undo.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

constexpr int group_margin = 10;

const char* const step_name = "Change Shape";

void invalidate_shape(const shape_row& s) { mark_area_changed({s.left, s.top, s.right, s.bottom}, group_margin); }

// Takes every row with ref (on level only, when one is given), recording each in taken.
std::vector<shape_row> take_rows(std::uint16_t ref, std::optional<std::int32_t> level, std::vector<record_row>& taken) {
    std::vector<shape_row> rows;
    for (auto h = s_.find_first(by_key, ref); h != shape_table::npos;) {
        const auto next = s_.next_same(by_key, h);
        if (!level || s_[h].level == *level) {
            rows.push_back(s_[h]);
            taken.push_back(take_placed<record_table::s>(s_, h));
        }
        h = next;
    }
    return rows;
}

void put_back(shape_row row, std::vector<record_row>& added) {
    invalidate_shape(row);
    added.push_back(copy_placed<record_table::s>(s_, s_.push_back(std::move(row))));
}

void record_step(std::vector<record_row>&& before, std::vector<record_row>&& after) {
    begin_new_entry();
    list_to_before(std::move(before));
    list_to_after(std::move(after));
    push_loaded_entry(undo_kind::named_step, step_name);
}

bool group(std::vector<record_row>& before, std::vector<record_row>& after) {
    const std::optional<std::uint16_t> g = new_unused_shape_ref();
    if (!g) return false;
    s_.erase_if([](const shape_row& s) { return s.kind == shape_kind::region_mark; });
    s_.erase_if([](const shape_row& s) {
        if (s.kind != shape_kind::mark_region) return false;
        invalidate_shape(s);
        return true;
    });
    const std::int32_t level = get_view_state().level;
    while (!marked_shape_.empty()) {
        const std::uint16_t ref = marked_shape_.take(marked_shape_.first()).ref;
        for (shape_row s : take_rows(ref, level, before)) {
            s.ref = *g;
            s.style |= shape_group_bit;
            put_back(std::move(s), after);
        }
    }
    return true;
}

bool ungroup(std::vector<record_row>& before, std::vector<record_row>& after) {
    // The frame is a drawing aid, never a member: it goes with its mark before the count.
    s_.erase_if([](const shape_row& s) {
        if (s.kind != shape_kind::region_mark) return false;
        marked_shape_.erase_key(by_key, s.ref);
        return true;
    });
    std::size_t members = 0;
    for (const marked_ref_row& m : marked_shape_) members += s_.count_key(by_key, m.ref);
    // Every member needs a reference of its own: all are found before anything moves.
    std::vector<std::uint16_t> refs;
    for (std::size_t k = 0; k < members; ++k) {
        const std::optional<std::uint16_t> r = new_unused_shape_ref();
        if (!r) return false;
        refs.push_back(*r);
    }
    std::size_t next = 0;
    while (!marked_shape_.empty()) {
        const std::uint16_t ref = marked_shape_.take(marked_shape_.first()).ref;
        for (shape_row s : take_rows(ref, std::nullopt, before)) {
            invalidate_shape(s);
            s.ref = refs[next++];
            s.style &= ~shape_group_bit;
            put_back(std::move(s), after);
        }
    }
    return true;
}

}  // namespace

bool group_marked_shapes(std::int32_t mode) {
    if (mode != group_mode::group && mode != group_mode::ungroup) {
        mark_document_changed();
        return true;
    }
    std::vector<record_row> before, after;
    if (!(mode == group_mode::group ? group(before, after) : ungroup(before, after))) return false;
    mark_document_changed();
    record_step(std::move(before), std::move(after));
    return true;
}

}  // namespace mdr
