// Copy and Paste of records. Free places are found through sets of the taken places built
// once per paste, so pasting N records costs O(N + document).
#include "editing/clipboard/private_clipboard.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/record_utils.h"
#include "document/records.h"
#include "document/refs.h"
#include "editing/arrange/arrangement_commands.h"
#include "editing/arrange/free_position.h"
#include "editing/clipboard/clipboard_block.h"
#include "editing/clipboard/paste_pictures.h"
#include "editing/undo/undo.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

constexpr std::int32_t group_mode = 1;  // the Shape menu's Group
constexpr std::int32_t shape_step = 40;
constexpr std::int32_t group_style_bit = 0x20;

void add(ordered_table<record_row>& t, document_record r) { t.push_back({std::move(r)}); }

struct rect_hash {
    std::size_t operator()(const std::array<std::int32_t, 4>& r) const {
        std::size_t h = 0;
        for (std::int32_t v : r) h = h * 1000003u ^ static_cast<std::uint32_t>(v);
        return h;
    }
};
using rect_set = std::unordered_set<std::array<std::int32_t, 4>, rect_hash>;

// The first k >= 0 for which the rectangle moved by (40k, -40k) is in no other Shape's place,
// staying inside the coordinate range.
std::int32_t free_shape_offset(const rect_set& used, const shape_row& s) {
    std::int64_t k = 0;
    auto moved = [&](std::int64_t n) {
        const std::int32_t dx = static_cast<std::int32_t>(n * shape_step);
        return std::array<std::int32_t, 4>{s.left + dx, s.top - dx, s.right + dx, s.bottom - dx};
    };
    auto fits = [&](std::int64_t n) {
        return std::max<std::int64_t>(s.left, s.right) + n * shape_step <= coordinate_limit &&
               std::min<std::int64_t>(s.top, s.bottom) - n * shape_step >= -coordinate_limit;
    };
    while (used.count(moved(k)) && fits(k + 1)) ++k;
    return static_cast<std::int32_t>(k * shape_step);
}

// A point list's (Y, X) pairs of 32-bit values moved by (dx, -dx); a trailing odd part
// stays as it was.
void shift_point_list(binary& data, std::int32_t dx) {
    auto get = [&](std::size_t at) {
        return static_cast<std::int32_t>(std::uint32_t{data[at]} | (std::uint32_t{data[at + 1]} << 8) |
                                         (std::uint32_t{data[at + 2]} << 16) | (std::uint32_t{data[at + 3]} << 24));
    };
    auto put = [&](std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i) data[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    };
    for (std::size_t at = 0; at + 8 <= data.size(); at += 8) {
        put(at, get(at) - dx);
        put(at + 4, get(at + 4) + dx);
    }
}

void report(int number) { report_error("Paste", "", number); }

// Up to count references that no row of the document carries, each once, from next (which
// counts on from the last one handed out). References the records name are held back: a
// Link end that is no pasted Object keeps its number, so that number is never handed out;
// the numbers of the pasted Objects themselves serve last, when the others run short, since
// every reference to them in the records is mapped to its pasted row. Fewer than count only
// when the document has no more room.
std::vector<std::uint16_t> fresh_refs(std::size_t count, const std::unordered_set<std::uint16_t>& pasted,
                                      const std::unordered_set<std::uint16_t>& kept,
                                      std::optional<std::uint16_t> (*next)()) {
    std::vector<std::uint16_t> refs, spare;
    std::unordered_set<std::uint16_t> handed;
    while (refs.size() < count) {
        const std::optional<std::uint16_t> ref = next();
        if (!ref || !handed.insert(*ref).second) break;  // every free reference seen once
        if (pasted.count(*ref)) spare.push_back(*ref);
        else if (!kept.count(*ref)) refs.push_back(*ref);
    }
    for (std::size_t k = 0; refs.size() < count && k < spare.size(); ++k) refs.push_back(spare[k]);
    return refs;
}

std::string no_room_message(const char* what, std::size_t wanted, std::size_t room) {
    return "Cannot paste " + std::to_string(wanted) + " " + what + ": the document has room for " +
           std::to_string(room) + " more";
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Copy

std::vector<document_record> gather_clipboard_records() {
    clipbd_.clear();
    for (const marked_ref_row& m : marked_obj_) {
        const object_row* o = j_.find(by_key, m.ref);
        if (!o) continue;
        add(clipbd_, make_record<record_table::j>(*o));
        for (std::int32_t kind : {attach::picture, attach::picture_file, attach::cluster}) copy_bin_to_clipboard(m.ref, kind);
    }
    for (auto h = s_.find_first(by_key, 0); h != shape_table::npos; h = s_.next_same(by_key, h))
        if (s_[h].kind == shape_kind::mark_region)
            copy_points_in_rect(s_[h].level, s_[h].left, s_[h].top, s_[h].right, s_[h].bottom);
    for (const shape_row& s : s_) {
        if (s.ref == 0 || !is_shape_marked(s.ref)) continue;
        add(clipbd_, make_record<record_table::s>(s));
        copy_bin_to_clipboard(s.ref, attach::bezier);
        copy_bin_to_clipboard(s.ref, attach::polygon);
    }
    for (const marked_link_row& m : marked_link_) {
        const link_row* l = b_.find(by_key, link_key(m.ref1, m.ref2));
        if (!l) continue;
        add(clipbd_, make_record<record_table::b>(*l));
        for (auto h = bin_.find_first(by_owner, link_key(m.ref1, m.ref2)); h != attachment_table::npos;
             h = bin_.next_same(by_owner, h))
            add(clipbd_, make_record<record_table::bin>(bin_[h]));
    }
    std::vector<document_record> out = records_of(clipbd_);
    clipbd_.clear();
    return out;
}

bool copy_to_clipboard() {
    const std::vector<std::uint8_t> block = write_clipboard_block(gather_clipboard_records());
    // No instance would read a larger block back, and Cut must not remove what cannot return.
    if (block.size() > max_clipboard_block) {
        report_error("Copy", "", paste_error::no_memory);
        return false;
    }
    if (!gui::put_private_clipboard_block(block)) {
        report(paste_error::no_clipboard);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- [SECTION] Paste

namespace {

// A group's frame came with the records (the marks cleared the document's own frames): the
// pasted Shapes are grouped again, as a step of its own after the Paste, and the group
// stays marked.
void regroup_pasted_shapes() {
    const bool frame = std::any_of(s_.begin(), s_.end(), [](const shape_row& s) { return s.kind == shape_kind::region_mark; });
    if (!frame) return;
    if (only_window(view_inst_)) group_command(group_mode);
    if (ref2_.empty()) return;
    const std::uint16_t group = ref2_[ref2_.first()].ref;
    if (s_.find(by_key, group) && !is_shape_marked(group)) mark_shape(group);
}

}  // namespace

bool paste_records(const std::vector<document_record>& records) {
    // References first, so that a paste that cannot be whole changes nothing.
    std::unordered_set<std::uint16_t> listed, link_ends;
    std::size_t objects = 0, shapes = 0;
    for (const document_record& r : records) {
        if (const object_row* o = std::get_if<record_table::j>(&r)) {
            listed.insert(o->ref);
            ++objects;
        }
        if (const shape_row* s = std::get_if<record_table::s>(&r); s && !(s->ref == 0 && s->kind == shape_kind::mark_region)) ++shapes;
        if (const link_row* l = std::get_if<record_table::b>(&r)) link_ends.insert({l->ref1, l->ref2});
    }
    const std::vector<std::uint16_t> object_refs = fresh_refs(objects, listed, link_ends, new_unused_object_ref);
    const std::vector<std::uint16_t> shape_refs = fresh_refs(shapes, {}, {}, new_unused_shape_ref);
    if (object_refs.size() < objects || shape_refs.size() < shapes) {
        const bool short_of_objects = object_refs.size() < objects;
        seams::user_output.error_box(no_room_message(short_of_objects ? "Objects" : "Shapes",
                                               short_of_objects ? objects : shapes,
                                               short_of_objects ? object_refs.size() : shape_refs.size()),
                               "Paste");
        return false;
    }

    begin_new_entry();
    clear_marks();
    transform_obj_ref_.clear();
    transform_shape_ref_.clear();
    const std::int32_t level = get_view_state().level;

    free_place_set taken_objects, taken_points;
    rect_set taken_shapes;
    for (const object_row& o : j_)
        if (o.level == level) taken_objects.insert(free_place_key(o.x, o.y));
    std::size_t next_object = 0;
    for (const document_record& r : records) {
        const object_row* rec = std::get_if<record_table::j>(&r);
        if (!rec) continue;
        object_row o = *rec;
        o.ref = object_refs[next_object++];
        o.level = level;
        const free_point at = find_free_place(taken_objects, o.x, o.y, shape_step);
        o.x = at.x;
        o.y = at.y;
        taken_objects.insert(free_place_key(o.x, o.y));
        transform_obj_ref_.push_back({rec->ref, o.ref});
        mark_object(o.ref);
        after_.push_back(copy_placed<record_table::j>(j_, j_.push_back(o)));
    }
    for (const point_row& p : xy_)
        if (p.level == level) taken_points.insert(free_place_key(p.x, p.y));
    for (const document_record& r : records) {
        const point_row* rec = std::get_if<record_table::xy>(&r);
        if (!rec) continue;
        point_row p = *rec;
        p.level = level;
        const free_point at = find_free_place(taken_points, p.x, p.y, shape_step);
        p.x = at.x;
        p.y = at.y;
        taken_points.insert(free_place_key(p.x, p.y));
        after_.push_back(copy_placed<record_table::xy>(xy_, xy_.push_back(p)));
    }
    for (const shape_row& s : s_)
        if (s.level == level) taken_shapes.insert({s.left, s.top, s.right, s.bottom});
    std::unordered_map<std::uint16_t, std::int32_t> shape_offsets;  // new ref -> offset
    std::size_t next_shape = 0;
    for (const document_record& r : records) {
        const shape_row* rec = std::get_if<record_table::s>(&r);
        if (!rec || (rec->ref == 0 && rec->kind == shape_kind::mark_region)) continue;
        shape_row s = *rec;
        s.ref = shape_refs[next_shape++];
        s.level = level;
        s.style &= ~group_style_bit;
        const std::int32_t dx = free_shape_offset(taken_shapes, s);
        s.left += dx;
        s.right += dx;
        s.top -= dx;
        s.bottom -= dx;
        taken_shapes.insert({s.left, s.top, s.right, s.bottom});
        if (!transform_shape_ref_.find(by_key, rec->ref)) transform_shape_ref_.push_back({rec->ref, s.ref});
        shape_offsets[s.ref] = dx;
        mark_shape(s.ref);
        after_.push_back(copy_placed<record_table::s>(s_, s_.push_back(s)));
    }
    std::unordered_set<std::uint32_t> pasted_links;
    for (const document_record& r : records) {
        const link_row* rec = std::get_if<record_table::b>(&r);
        if (!rec) continue;
        link_row l = *rec;
        l.ref1 = map_pasted_object_ref(rec->ref1);
        l.ref2 = map_pasted_object_ref(rec->ref2);
        const std::uint32_t key = link_key(l.ref1, l.ref2);
        if (!j_.find(by_key, l.ref1) || !j_.find(by_key, l.ref2) || b_.find(by_key, key)) continue;
        pasted_links.insert(key);
        mark_link(l.ref1, l.ref2);
        after_.push_back(copy_placed<record_table::b>(b_, b_.push_back(l)));
    }
    for (const document_record& r : records) {
        const attachment_row* rec = std::get_if<record_table::bin>(&r);
        if (!rec) continue;
        attachment_row a = *rec;
        if (a.kind == attach::bezier || a.kind == attach::polygon) {
            if (!transform_shape_ref_.find(by_key, rec->key & 0xFFFFu) || rec->key > 0xFFFFu) continue;
            a.key = map_pasted_shape_ref(static_cast<std::uint16_t>(rec->key));
            if (a.kind == attach::polygon) shift_point_list(a.data, shape_offsets[static_cast<std::uint16_t>(a.key)]);
        } else {
            const std::uint16_t low = map_pasted_object_ref(static_cast<std::uint16_t>(rec->key & 0xFFFFu));
            const std::uint16_t high = static_cast<std::uint16_t>(rec->key >> 16);
            if (high == 0) {
                if (!transform_obj_ref_.find(by_key, rec->key)) continue;  // its Object was not pasted
                a.key = low;
            } else {
                a.key = link_key(low, map_pasted_object_ref(high));
                if (!pasted_links.count(a.key)) continue;  // its Link was not pasted
            }
        }
        if (bin_.find(by_key, attachment_key(a.key, a.kind))) continue;
        after_.push_back(copy_placed<record_table::bin>(bin_, bin_.push_back(a)));
    }
    push_loaded_entry(undo_kind::paste, "Paste");
    transform_obj_ref_.clear();
    transform_shape_ref_.clear();
    regroup_pasted_shapes();
    update_level_range();
    mark_toolbar_changed();
    return true;
}

bool paste_from_clipboard() {
    if (hooks::shell.check_level_lock(get_view_state().level, true)) return false;
    clear_marks();
    if (gui::clipboard_has_text()) {
        if (std::optional<std::string> text = gui::clipboard_text_bytes()) {
            if (std::optional<window_id> view = only_window(view_inst_)) {
                gui::set_window_cursor(*view, gui::cursor_code::insert);
                gui::capture_mouse(*view);
            }
            create_obj_later_.clear();
            create_obj_later_.push_back({std::move(*text)});
            return true;
        }
    }
    // Only a block read now is pasted: records of an earlier paste never come again.
    clipbd_.clear();
    std::optional<std::vector<document_record>> records;
    if (gui::clipboard_has_private_block()) {
        std::optional<std::vector<std::uint8_t>> block = gui::clipboard_private_block();
        if (!block)
            report(paste_error::no_private_data);
        else
            records = read_clipboard_block(*block);  // a damaged block counts as none
    }
    if (paste_clipboard_picture()) return true;
    if (!records) return false;
    return paste_records(*records);
}

}  // namespace mdr
