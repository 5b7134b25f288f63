// The undo database, the edit bracket and the record operations of the edit commands.
#include "shell/state/change_marks.h"
#include "shell/state/undo_queue.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>
#include <utility>

#include "shell/settings/setting_positions.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/state/status_item_codes.h"
#include "shell/util/numeric.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

ordered_table<undo_entry_row> undoq_;
ordered_table<undo_entry_row> redoq_;
ordered_table<last_do_row> last_do_;
ordered_table<record_row> before_;
ordered_table<record_row> after_;
ordered_table<record_row> clipbd_;

namespace {

// Set while the newest undoq_ entry's lists are held by before_ and after_.
bool entry_loaded = false;
// Set while a change is open: before_ holds its snapshot, after_ is still empty.
bool change_open = false;

void snapshot_owners(const ordered_table<record_row>& before, ordered_table<record_row>& to, bool skip_marked);

// The open change that another command finds still open is kept under this name.
const char* const unnamed_change = "Change";

std::vector<record_row> take_all(ordered_table<record_row>& t) {
    std::vector<record_row> out;
    out.reserve(t.size());
    while (!t.empty()) out.push_back(t.take(t.first()));
    return out;
}

void append(ordered_table<record_row>& t, std::vector<record_row>&& list) {
    for (record_row& r : list) t.push_back(std::move(r));
    list.clear();
}

}  // namespace

void clear_undo_tables() {
    undoq_.clear();
    redoq_.clear();
    last_do_.clear();
    before_.clear();
    after_.clear();
    clipbd_.clear();
    entry_loaded = false;
    change_open = false;
}

// ---------------------------------------------------------------- [SECTION] The loaded entry

void unload_entry() {
    if (!entry_loaded) return;
    entry_loaded = false;
    if (undoq_.empty()) return;
    undoq_.update(undoq_.first(), [](undo_entry_row& e) {
        e.before = take_all(before_);
        e.after = take_all(after_);
    });
}

void load_newest_entry() {
    if (entry_loaded || undoq_.empty()) return;
    std::vector<record_row> before, after;
    std::int32_t kind = 0;
    std::string name;
    undoq_.update(undoq_.first(), [&](undo_entry_row& e) {
        kind = e.kind;
        name = e.name;
        before = std::move(e.before);
        after = std::move(e.after);
        e.before.clear();
        e.after.clear();
    });
    before_.clear();
    after_.clear();
    set_last_do(kind, name);
    append(before_, std::move(before));
    append(after_, std::move(after));
    entry_loaded = true;
}

// A change still open when another opens, or when Undo or Redo runs, becomes a step of
// its own, so that neither its rows nor the next change's are lost or mixed. The marks now
// belong to the next command, so the step takes only the entities it snapshotted: an
// entity the next command marked but this change never touched would otherwise be taken
// out by its Undo.
void close_open_change() {
    if (!change_open) return;
    snapshot_owners(before_, after_, false);
    push_loaded_entry(undo_kind::named_step, unnamed_change);
}

void begin_new_entry() {
    close_open_change();
    unload_entry();
    before_.clear();
    after_.clear();
}

void push_loaded_entry(std::int32_t kind, const std::string& name) {
    change_open = false;
    set_last_do(kind, name);
    undoq_.push_front({kind, name, {}, {}});
    entry_loaded = true;
    trim_undo_queue();
    redoq_.clear();
    refresh_undo_buttons();
    // Every step changes what the document holds, a new Link as much as a deleted Object.
    mark_status_changed(status_item::counts);
}

// ---------------------------------------------------------------- [SECTION] The bracket

namespace {

// Every row of the Shape: the members of a group share one number. False when it has none.
bool snapshot_shape_rows(std::uint16_t ref, ordered_table<record_row>& to) {
    bool any = false;
    for (auto h = s_.find_first(by_key, ref); h != shape_table::npos; h = s_.next_same(by_key, h)) {
        to.push_back(copy_placed<record_table::s>(s_, h));
        any = true;
    }
    return any;
}

void snapshot_marked(ordered_table<record_row>& to) {
    for (const marked_ref_row& m : marked_obj_) {
        if (const auto h = j_.find_first(by_key, m.ref); h != object_table::npos) {
            to.push_back(copy_placed<record_table::j>(j_, h));
            snapshot_object_attachments(m.ref, to);
        }
    }
    for (const marked_ref_row& m : marked_shape_) {
        if (m.ref == 0) continue;  // the marked region stands for a rectangle, not a Shape
        if (snapshot_shape_rows(m.ref, to)) snapshot_shape_attachments(m.ref, to);
    }
    for (const marked_link_row& m : marked_link_) {
        if (const auto h = b_.find_first(by_key, link_key(m.ref1, m.ref2)); h != link_table::npos) {
            to.push_back(copy_placed<record_table::b>(b_, h));
            snapshot_link_attachments(m.ref1, m.ref2, to);
        }
    }
    for (const marked_para_row& m : marked_para_)
        if (const auto h = p_.find_first(by_key, code_key(m.code)); h != num_param_table::npos)
            to.push_back(copy_placed<record_table::p>(p_, h));
}

// The new rows of the entities the change snapshotted (those still marked only when
// skip_marked is false), so that Undo takes out their changed rows before it puts the old
// ones back, even when the marks moved on meanwhile.
void snapshot_owners(const ordered_table<record_row>& before, ordered_table<record_row>& to, bool skip_marked) {
    std::unordered_set<std::uint64_t> seen;
    auto first_time = [&](std::size_t table, std::uint64_t key) { return seen.insert((key << 4) | table).second; };
    for (const record_row& r : before) {
        if (const object_row* o = std::get_if<record_table::j>(&r.record)) {
            if ((skip_marked && is_object_marked(o->ref)) || !first_time(record_table::j, o->ref)) continue;
            if (const auto now = j_.find_first(by_key, o->ref); now != object_table::npos) {
                to.push_back(copy_placed<record_table::j>(j_, now));
                snapshot_object_attachments(o->ref, to);
            }
        } else if (const shape_row* s = std::get_if<record_table::s>(&r.record)) {
            if ((skip_marked && is_shape_marked(s->ref)) || !first_time(record_table::s, s->ref)) continue;
            if (snapshot_shape_rows(s->ref, to)) snapshot_shape_attachments(s->ref, to);
        } else if (const link_row* l = std::get_if<record_table::b>(&r.record)) {
            if ((skip_marked && is_link_marked(l->ref1, l->ref2)) || !first_time(record_table::b, link_key(l->ref1, l->ref2))) continue;
            if (const auto now = b_.find_first(by_key, link_key(l->ref1, l->ref2)); now != link_table::npos) {
                to.push_back(copy_placed<record_table::b>(b_, now));
                snapshot_link_attachments(l->ref1, l->ref2, to);
            }
        } else if (const num_param_row* p = std::get_if<record_table::p>(&r.record)) {
            if ((skip_marked && marked_para_.find(0, code_key(p->code))) || !first_time(record_table::p, code_key(p->code))) continue;
            if (const auto now = p_.find_first(by_key, code_key(p->code)); now != num_param_table::npos)
                to.push_back(copy_placed<record_table::p>(p_, now));
        }
    }
}

}  // namespace

void open_change() {
    mark_document_changed();
    begin_new_entry();
    snapshot_marked(before_);
    change_open = true;
}

void record_undo_entry(const std::string& name) {
    if (!change_open) return;
    snapshot_marked(after_);
    snapshot_owners(before_, after_, true);
    push_loaded_entry(undo_kind::named_step, name);
}

undo_step::undo_step(std::string name) : name_(std::move(name)), exceptions_(std::uncaught_exceptions()) {
    open_change();
}

undo_step::~undo_step() noexcept(false) {
    if (!closed_ && std::uncaught_exceptions() == exceptions_) record_undo_entry(name_);
}

void undo_step::close() {
    if (closed_) return;
    closed_ = true;
    record_undo_entry(name_);
}

void abandon_open_change() {
    if (!change_open) return;
    change_open = false;
    before_.clear();
    after_.clear();
}

bool is_change_open() { return change_open; }

void refresh_undo_buttons() {
    // The toolbar refreshes the menu first, whose rules give Undo and Redo their states.
    mark_toolbar_changed();
}

void set_last_do(std::int32_t kind, const std::string& name) {
    last_do_.clear();
    last_do_.push_back({kind, name});
}

std::size_t undo_queue_limit() {
    // The setting is outside input: anything but the offered 0..9 counts as the nearest.
    return static_cast<std::size_t>(10 + 10 * std::clamp(regi_get_int("Pref", pref::max_undo_steps), 0, 9));
}

void trim_undo_queue() {
    if (undoq_.size() <= undo_queue_limit()) return;
    if (undoq_.last() == undoq_.first()) return;  // never the loaded entry
    undoq_.erase(undoq_.last());
}

std::optional<std::string> newest_undo_step_name(bool redo) {
    const auto& q = redo ? redoq_ : undoq_;
    if (q.empty()) return std::nullopt;
    return q[q.first()].name;
}

void clear_undo_history() {
    last_do_.clear();
    undoq_.clear();
    redoq_.clear();
    entry_loaded = false;
    change_open = false;
    refresh_undo_buttons();
}

// ---------------------------------------------------------------- [SECTION] Record operations

namespace {

void snapshot_attachments(std::uint32_t key, std::initializer_list<std::int32_t> kinds, ordered_table<record_row>& to) {
    // Most entities have no attachment: one look by owner then spares a look per kind.
    if (bin_.find_first(by_owner, key) == attachment_table::npos) return;
    for (std::int32_t kind : kinds)
        for (auto h = bin_.find_first(by_key, attachment_key(key, kind)); h != attachment_table::npos;
             h = bin_.next_same(by_key, h))
            to.push_back(copy_placed<record_table::bin>(bin_, h));
}

}  // namespace

void snapshot_object_attachments(std::uint16_t ref, ordered_table<record_row>& to) {
    snapshot_attachments(ref, {attach::picture, attach::picture_file, attach::cluster}, to);
}

void snapshot_shape_attachments(std::uint16_t ref, ordered_table<record_row>& to) {
    snapshot_attachments(ref, {attach::bezier, attach::polygon}, to);
}

void snapshot_link_attachments(std::uint16_t ref1, std::uint16_t ref2, ordered_table<record_row>& to) {
    snapshot_attachments(link_key(ref1, ref2), {attach::link_curve}, to);
}

void copy_bin_to_clipboard(std::uint32_t key, std::int32_t kind) {
    if (const attachment_row* a = bin_.find(by_key, attachment_key(key, kind)))
        clipbd_.push_back({make_record<record_table::bin>(*a)});
}

void copy_points_in_rect(std::int32_t level, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    for (const point_row& p : xy_)
        if (p.level == level && is_between(p.x, l, r) && is_between(p.y, t, b))
            clipbd_.push_back({make_record<record_table::xy>(p)});
}

void list_to_before(std::vector<record_row>&& list) { append(before_, std::move(list)); }
void list_to_after(std::vector<record_row>&& list) { append(after_, std::move(list)); }
void list_to_before(const std::vector<document_record>& list) {
    for (const document_record& r : list) before_.push_back({r});
}
void list_to_after(const std::vector<document_record>& list) {
    for (const document_record& r : list) after_.push_back({r});
}

std::vector<document_record> records_of(const ordered_table<record_row>& t) {
    std::vector<document_record> out;
    out.reserve(t.size());
    for (const record_row& r : t) out.push_back(r.record);
    return out;
}

}  // namespace mdr
