// Record routines for undo replay, paste, the sequencer, link reversal and the exports.
#include "document/record_utils.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "document/entities.h"
#include "document/points.h"
#include "document/sequence_table.h"
#include "shell/hooks.h"
#include "shell/seams.h"

namespace mdr {

namespace {

std::uint64_t ref_map_key(const ref_map_row& r) { return r.old_ref; }
std::uint64_t ref_row_key(const ref_row& r) { return r.ref; }

// The ref of a sort key: the decimal number after its prefix; none when the key is
// shorter, or the rest is not a number within 0..65535.
std::optional<std::uint16_t> ref_of_sort_key(const std::string& key, std::size_t prefix = sort_prefix_length) {
    if (key.size() <= prefix) return std::nullopt;
    const char* first = key.data() + prefix;
    const char* last = key.data() + key.size();
    std::uint32_t value = 0;
    auto [end, err] = std::from_chars(first, last, value);
    if (err != std::errc{} || end != last || value > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::int32_t add_wrapping(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

struct rect_hash {
    std::size_t operator()(const rect& r) const {
        std::uint64_t h = static_cast<std::uint32_t>(r.left) | std::uint64_t{static_cast<std::uint32_t>(r.top)} << 32;
        h ^= (static_cast<std::uint32_t>(r.right) | std::uint64_t{static_cast<std::uint32_t>(r.bottom)} << 32) *
             0x9E3779B97F4A7C15ull;
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

}  // namespace

ordered_table<ref_map_row, 1> transform_obj_ref_({ref_map_key});
ordered_table<ref_map_row, 1> transform_shape_ref_({ref_map_key});
ordered_table<ref_row, 1> traversed_({ref_row_key});


// ---------------------------------------------------------------- [SECTION] Undo and paste

void retract_document_record(const object_row& record) { j_.erase_key(by_key, record.ref); }

std::uint16_t map_pasted_object_ref(std::uint16_t old_ref) {
    const ref_map_row* m = transform_obj_ref_.find(by_key, old_ref);
    return m ? m->new_ref : old_ref;
}

std::uint16_t map_pasted_shape_ref(std::uint16_t old_ref) {
    const ref_map_row* m = transform_shape_ref_.find(by_key, old_ref);
    return m ? m->new_ref : old_ref;
}

// The rectangles in use on the level are gathered once, so the walk costs O(1) a step; it
// ends within (Shapes on the level + 1) steps since every step tries a new rectangle. A step
// that would carry a side past the coordinate range is not taken, so a pasted Shape never
// lands outside it (it may then lie on a taken rectangle).
rect find_free_shape_position(std::int32_t level, const rect& r) {
    std::unordered_set<rect, rect_hash> used;
    for (const shape_row& s : s_)
        if (s.level == level) used.insert(rect{s.left, s.top, s.right, s.bottom});
    rect at = r;
    auto fits = [&](const rect& q) {
        return std::int64_t{std::max(q.left, q.right)} + 40 <= coordinate_limit &&
               std::int64_t{std::min(q.top, q.bottom)} - 40 >= -coordinate_limit;
    };
    while (used.count(at) && fits(at)) {
        at.left += 40;
        at.top -= 40;
        at.right += 40;
        at.bottom -= 40;
    }
    return at;
}

bool has_cluster_mark(std::uint16_t ref) {
    return get_object_cluster(ref).code != 0 || traversed_.find(by_key, ref) != nullptr;
}

// ---------------------------------------------------------------- [SECTION] Sequencer

std::vector<std::int64_t> sequence_key() {
    std::vector<std::int64_t> keys;
    keys.reserve(obj_seq_.size());
    for (const sequence_row& e : obj_seq_) keys.push_back(std::int64_t{e.ref} * 10 + e.n);
    return keys;
}

bool number_sequence_entries(const std::vector<std::string>& keys, std::int32_t n, std::size_t prefix) {
    using handle = decltype(obj_seq_)::handle;
    // The not yet numbered entries (both numbers 0) of each ref, in table order.
    std::unordered_map<std::uint16_t, std::deque<handle>> unnumbered;
    for (auto h = obj_seq_.first(); h != decltype(obj_seq_)::npos; h = obj_seq_.next(h)) {
        const sequence_row& e = obj_seq_[h];
        if (e.position == 0 && e.n == 0) unnumbered[e.ref].push_back(h);
    }
    for (const std::string& key : keys) {
        std::optional<std::uint16_t> ref = ref_of_sort_key(key, prefix);
        if (!ref) return false;
        auto it = unnumbered.find(*ref);
        if (it == unnumbered.end() || it->second.empty()) return false;
        sequence_row old = obj_seq_.take(it->second.front());
        it->second.pop_front();
        handle h = obj_seq_.push_front({*ref, n, 0, make_seq_token(n), std::move(old.text)});
        // Only a count passing through 0 makes a new entry that is still unnumbered; at the
        // front, it is then the first of its ref.
        if (n == 0) it->second.push_front(h);
        n = add_wrapping(n, 1);
    }
    return true;
}

bool move_listed_objects_to_front(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        std::optional<std::uint16_t> ref = ref_of_sort_key(key);
        if (!ref) return false;
        auto h = j_.find_first(by_key, *ref);
        if (h == object_table::npos) return false;
        j_.push_front(j_.take(h));
    }
    return true;
}

// ---------------------------------------------------------------- [SECTION] Link reversal

bool reverse_link_binary(std::int32_t form, std::uint16_t ref1, std::uint16_t ref2) {
    if (form != 14 && form != 15) return true;
    const std::uint64_t old_key = attachment_key(link_key(ref1, ref2), attach::link_curve);
    auto h = bin_.find_first(by_key, old_key);
    if (h == attachment_table::npos || bin_[h].data.empty()) return true;
    if (ref1 != ref2 && find_link(ref2, ref1)) return false;

    attachment_row row = bin_.take(h);
    bin_.erase_key(by_key, old_key);
    // Data comes from the file: only a record holding both pairs is rearranged.
    constexpr std::size_t pair_bytes = 8;
    if (row.data.size() >= 2 * pair_bytes)
        std::swap_ranges(row.data.begin(), row.data.begin() + pair_bytes, row.data.begin() + pair_bytes);
    row.key = link_key(ref2, ref1);
    set_binary_record(std::move(row));
    return true;
}

// ---------------------------------------------------------------- [SECTION] Export texts

std::string newline_to_empty(const std::string& text) { return text == "\n" ? std::string() : text; }

std::string contents_line(const std::string& text) { return text.empty() ? std::string() : text + "\n"; }

void copy_object_contents(std::int32_t action, std::uint16_t ref, const std::string& text) {
    if (action == action_code::open_rich_text)
        hooks::shell.copy_object_rich_text(ref);
    else
        seams::user_output.put_clipboard_text(text);
}

}  // namespace mdr
