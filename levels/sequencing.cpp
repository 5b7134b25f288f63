// The sequencing methods other than the Smart Sequence's walk, their numbering, the manual
// lists and the direction order of the object table.
#include "levels/sequencing.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <random>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/record_utils.h"
#include "document/records.h"
#include "document/save_document.h"
#include "document/sequence_table.h"
#include "levels/sequencer_panel.h"
#include "levels/setting_positions.h"
#include "levels/smart_sequence.h"
#include "platform/gui/windows.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/util/lists.h"
#include "shell/util/strings.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_geometry.h"

namespace mdr {

namespace {

using seq_handle = decltype(obj_seq_)::handle;
constexpr seq_handle seq_end = decltype(obj_seq_)::npos;

bool has_no_seq(const object_row& o) { return (o.style & object_style::no_seq) != 0; }

// Gathering: (ref, 0, 0, key, ID) at the end of obj_seq_ for each qualifying Object.
template <class Qualifies, class Key>
void gather(Qualifies&& qualifies, Key&& key_of) {
    for (const object_row& o : j_)
        if (qualifies(o)) obj_seq_.push_back({o.ref, 0, 0, key_of(o), o.id});
}

bool plain_candidate(const object_row& o, int curr_lev_only) {
    return !has_no_seq(o) && level_filter(curr_lev_only, o.level);
}

template <class Field>
std::vector<std::string> gathered(Field field) {
    std::vector<std::string> values;
    values.reserve(obj_seq_.size());
    for (const sequence_row& r : obj_seq_) values.push_back(r.*field);
    return values;
}

// Numbers the pending rows by values, the pending rows of each value in table order. The
// match of a value is given by value_of(row); rows whose value is none take no part.
template <class ValueOf>
void number_pending(const std::vector<std::string>& values, ValueOf&& value_of) {
    std::unordered_map<std::string, std::deque<seq_handle>> pending;
    for (seq_handle h = obj_seq_.first(); h != seq_end; h = obj_seq_.next(h)) {
        std::optional<std::string> v = value_of(obj_seq_[h]);
        if (v) pending[*v].push_back(h);
    }
    std::int32_t n = 1;
    for (const std::string& v : values) {
        auto it = pending.find(v);
        if (it == pending.end() || it->second.empty()) continue;
        sequence_row row = obj_seq_.take(it->second.front());
        it->second.pop_front();
        obj_seq_.push_front({row.ref, n, 0, make_seq_token(n), std::move(row.text)});
        ++n;
    }
}

std::mt19937& random_source() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// The number each Object shows, as the painter picks it: the first row of its ref; two
// sequences compare in O(n).
std::unordered_map<std::uint16_t, std::string> numbers_by_ref() {
    std::unordered_map<std::uint16_t, std::string> out;
    out.reserve(obj_seq_.size());
    for (const sequence_row& r : obj_seq_) out.try_emplace(r.ref, r.label);
    return out;
}

// A decimal integer: an optional "-", then digits only.
bool is_decimal_integer(std::string_view t) {
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] compute_sequence

void compute_sequence(int method) {
    if (method == document_sequence_method) method = get_para(para::sequence_method);
    // Paints due run now, before the old sequence goes: the Smart Sequence measures Objects
    // where the view last drew them, and a paint of a half-built sequence numbers " x ".
    if (method == sequence_method::smart) gui::process_paint_events();
    const bool numbers_shown = sequence_filter(regi_get_int("Pref", pref::show_seqno));
    std::unordered_map<std::uint16_t, std::string> shown;
    if (numbers_shown) shown = numbers_by_ref();
    obj_seq_.clear();
    remove_temporary_links();
    switch (method) {
        case sequence_method::smart: sequence_smart(); break;
        case sequence_method::alphabetic: sequence_alphabetic(); break;
        case sequence_method::directional: sequence_directional(); break;
        case sequence_method::size: sequence_by_size(); break;
        case sequence_method::random: sequence_random(); break;
        case sequence_method::historical: sequence_historical(); break;
        case sequence_method::no_seq: sequence_no_seq(); break;
        default:
            if (method >= sequence_method::manual_1 && method <= sequence_method::manual_4)
                sequence_manual(para::manual_sequence(method - sequence_method::manual_1 + 1));
            break;
    }
    refresh_sequencer_panel();
    // Any number beside any Object may have changed.
    if (numbers_shown && numbers_by_ref() != shown) mark_view_changed();
}

void recompute_sequence() {
    compute_sequence(document_sequence_method);
    if (get_show_seqno().on == 0) remove_temporary_links();
    mark_view_changed();
}

void refresh_smart_sequence() {
    if (get_show_seqno().on == 0) return;
    compute_sequence(document_sequence_method);
}

void refresh_sequencer() {
    refresh_sequencer_panel();
    remove_temporary_links();
    mark_view_changed();
}

bool is_sequence_candidate(std::uint16_t ref, int curr_lev_only) {
    const object_row* o = find_object(ref);
    return o && plain_candidate(*o, curr_lev_only);
}

bool append_to_sequence(std::uint16_t ref, const std::string& text) {
    if (obj_seq_.empty()) return false;
    const std::int32_t n = obj_seq_[obj_seq_.first()].position + 1;
    obj_seq_.push_front({ref, n, 0, make_seq_token(n), text});
    return true;
}

void add_sequence_placeholder() { obj_seq_.push_front({0, 0, 0, "0", ""}); }

void remove_sequence_placeholders() {
    obj_seq_.erase_if([](const sequence_row& r) { return r.ref == 0 && r.position == 0 && r.label == "0"; });
}

// ---------------------------------------------------------------- [SECTION] Gathering methods

void sequence_alphabetic() {
    const int curr = get_curr_lev_only();
    gather([&](const object_row& o) { return plain_candidate(o, curr); }, [](const object_row&) { return std::string(); });
    number_by_ids(sort_strings(gathered(&sequence_row::text)));
}

void sequence_no_seq() {
    const int curr = get_curr_lev_only();
    gather([&](const object_row& o) { return has_no_seq(o) && level_filter(curr, o.level); },
           [](const object_row&) { return std::string(); });
    number_by_ids(sort_strings(gathered(&sequence_row::text)));
}

void sequence_historical() {
    const int curr = get_curr_lev_only();
    gather([&](const object_row& o) { return plain_candidate(o, curr); },
           [](const object_row& o) { return right_align(5, std::to_string(o.ref)); });
    number_by_keys(sort_strings(gathered(&sequence_row::label)));
}

void sequence_random() {
    const int curr = get_curr_lev_only();
    std::uniform_int_distribution<int> draw(0, 9999);
    gather([&](const object_row& o) { return plain_candidate(o, curr); },
           [&](const object_row& o) { return right_align(4, std::to_string(draw(random_source()))) + std::to_string(o.ref); });
    number_by_ref_keys(sort_strings(gathered(&sequence_row::label)), 4);
}

void sequence_by_size() {
    const int curr = get_curr_lev_only();
    gather([&](const object_row& o) { return plain_candidate(o, curr); },
           [](const object_row& o) {
               const int length = static_cast<int>(std::min<std::size_t>(o.contents.size(), 2147483647));
               return int_to_zero_padded(10, length) + std::to_string(o.ref);
           });
    std::vector<std::string> keys = sort_strings(gathered(&sequence_row::label));
    std::reverse(keys.begin(), keys.end());
    number_by_ref_keys(keys, sort_prefix_length);
}

void sequence_directional() {
    order_objects_by_direction();
    add_sequence_placeholder();
    const int curr = get_curr_lev_only();
    for (const object_row& o : j_)
        if (plain_candidate(o, curr)) append_to_sequence(o.ref, o.id);
    remove_sequence_placeholders();
}

// ---------------------------------------------------------------- [SECTION] Numbering

void number_by_ids(const std::vector<std::string>& ids) {
    number_pending(ids, [](const sequence_row& r) -> std::optional<std::string> {
        if (r.position != 0 || r.n != 0) return std::nullopt;
        return r.text;
    });
}

void number_by_keys(const std::vector<std::string>& keys) {
    // A numbered row's key is its token, " N ", which no gathered key equals.
    number_pending(keys, [](const sequence_row& r) -> std::optional<std::string> {
        if (r.position != 0 || r.n != 0) return std::nullopt;
        return r.label;
    });
}

void number_by_ref_keys(const std::vector<std::string>& keys, std::size_t width) {
    number_sequence_entries(keys, 1, width);
}

// ---------------------------------------------------------------- [SECTION] Manual lists

manual_list parse_manual_sequence(const std::string& text) {
    manual_list list;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        const std::string_view token = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        // A run of blanks separates like one.
        if (token.empty()) continue;
        if (!is_decimal_integer(token)) {
            list.complete = false;
            break;
        }
        std::uint64_t value = 0;
        auto [end, err] = std::from_chars(token.data(), token.data() + token.size(), value);
        const bool names_ref = token.front() != '-' && err == std::errc{} && end == token.data() + token.size() &&
                               value / 10 >= 1 && value / 10 <= 0xFFFF;
        if (names_ref)
            list.tokens.push_back(manual_token{static_cast<std::uint16_t>(value / 10), static_cast<std::int32_t>(value % 10)});
        else
            list.tokens.push_back(std::nullopt);
    }
    return list;
}

std::int32_t append_missing_objects(std::int32_t n) {
    std::unordered_set<std::uint16_t> listed;
    for (const sequence_row& r : obj_seq_) listed.insert(r.ref);
    for (const object_row& o : j_) {
        if (listed.count(o.ref) != 0 || has_no_seq(o)) continue;
        obj_seq_.push_front({o.ref, n, 0, make_seq_token(n), o.id});
        ++n;
    }
    return n;
}

std::string join_sequence_keys(const std::vector<std::int64_t>& keys) {
    std::string text;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        if (!text.empty()) text += ' ';
        text += std::to_string(*it);
    }
    return text;
}

void sequence_manual(std::int32_t code) {
    const manual_list list = parse_manual_sequence(get_string_para(code));
    std::int32_t n = 1;
    for (const std::optional<manual_token>& t : list.tokens) {
        if (!t) continue;
        const object_row* o = find_object(t->ref);
        if (!o || has_no_seq(*o)) continue;
        obj_seq_.push_front({t->ref, n, t->indent, make_seq_token(n), o->id});
        ++n;
    }
    // A list that is not all numbers is left as the user wrote it.
    if (!list.complete) return;
    append_missing_objects(n);
    set_string_para(code, join_sequence_keys(sequence_key()));
}

// ---------------------------------------------------------------- [SECTION] Direction

const std::array<seq_dir_row, 9> seq_dir_ = {{
    // D   F1    F2     order produced
    {0, -1, 1},     // left-top first towards right-bottom
    {1, 1, 1},      // right-top first towards left-bottom
    {2, 1, -1},     // right-bottom first towards left-top
    {3, -1, -1},    // left-bottom first towards right-top
    {4, -200, 1},   // left to right, then top to bottom
    {5, 200, 1},    // right to left, then top to bottom
    {6, -1, 200},   // top to bottom, then left to right
    {7, -1, -200},  // bottom to top, then left to right
    {8, 0, 0},      // never selected: D is the code mod 8
}};

namespace {

int decimal_digits(std::uint32_t n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : n < 10000 ? 4 : 5; }

}  // namespace

bool direction_less(const direction_entry& a, const direction_entry& b) {
    if (a.key != b.key) return a.key < b.key;
    // Equal keys compare their Refs' digits as text, as the key texts did: Refs of as many
    // digits as numbers, else the shorter scaled to the longer's length, where a shorter
    // one that is the other's start comes first. A sort of many equal keys asks this at
    // every comparison, so no text is made.
    static constexpr std::uint32_t power[] = {1, 10, 100, 1000, 10000};
    const int da = decimal_digits(a.ref), db = decimal_digits(b.ref);
    if (da == db) return a.ref < b.ref;
    if (da < db) return a.ref * power[db - da] <= b.ref;
    return a.ref < b.ref * power[da - db];
}

std::vector<direction_entry> direction_key(std::int64_t f1, std::int64_t f2, std::int64_t level_factor) {
    const int curr = get_curr_lev_only();
    std::vector<direction_entry> keys;
    keys.reserve(j_.size());
    for (const object_row& o : j_)
        if (level_filter(curr, o.level))
            keys.push_back({f1 * o.x + f2 * o.y + level_factor * o.level + 1500000000, o.ref});
    return keys;
}

void order_objects_by_direction() {
    const std::int32_t dir = get_para(para::sequence_direction);
    if (dir == 16 || dir < 0) return;
    const seq_dir_row& row = seq_dir_[static_cast<std::size_t>(dir % 8)];
    const std::int64_t level_factor = dir / 8 == 1 ? 2000000 : -2000000;
    std::vector<direction_entry> keys = direction_key(row.f1, row.f2, level_factor);
    std::sort(keys.begin(), keys.end(), direction_less);
    // The largest key first, then the Objects of the levels left out, as they stood. Moved
    // at once: one by one, every move would take each row out of the indexes and put it back.
    std::vector<object_table::handle> order;
    order.reserve(keys.size());
    std::vector<char> placed(0x10000, 0);
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
        const auto h = j_.find_first(by_key, k->ref);
        if (h != object_table::npos && !placed[k->ref]) {
            placed[k->ref] = 1;
            order.push_back(h);
        }
    }
    j_.move_to_front(order);
}

}  // namespace mdr
