// The Smart Sequence: choosing the Starting Object, laying the clusters out again, bridging
// the trees with Temporary Links and walking them depth first without recursion.
#include "levels/smart_sequence.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "document/sequence_table.h"
#include "levels/bridge_targets.h"
#include "levels/sequence_settings_dialog.h"
#include "levels/sequencing.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "viewport/palette.h"
#include "viewport/sequencer_flags.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_geometry.h"

namespace mdr {

namespace {

bool counts(const link_row& l) { return (l.bits & link_bits::not_followed) == 0; }
bool has_no_seq(const object_row& o) { return (o.style & object_style::no_seq) != 0; }

template <std::size_t Index>
bool has_counting_link(std::uint16_t ref) {
    for (auto h = b_.find_first(Index, ref); h != link_table::npos; h = b_.next_same(Index, h))
        if (counts(b_[h])) return true;
    return false;
}

// The Starting Object of parameter 216 when an Object carries that Ref.
std::optional<std::uint16_t> stored_start_object() {
    const std::int32_t ref = get_para(para::sequence_start);
    if (ref <= 0 || ref > 0xFFFF || !find_object(static_cast<std::uint16_t>(ref))) return std::nullopt;
    return static_cast<std::uint16_t>(ref);
}

std::int64_t bridging_distance() { return 300 + 50 * std::int64_t{get_para(para::sequence_distance)}; }

// Which Objects have a row in obj_seq_ during one walk, so the test costs nothing per Link.
struct sequenced_set {
    std::vector<char> in = std::vector<char>(65536, 0);
    void append(std::uint16_t ref, const std::string& id) {
        if (append_to_sequence(ref, id)) in[ref] = 1;
    }
};

// The walk proper: depth first, children in Link-table order, with a stack of the next Link
// of each Object on the way down in place of recursion.
void walk_from(std::uint16_t ref, int curr_lev_only, sequenced_set& done) {
    std::vector<link_table::handle> stack{b_.find_first(by_from, ref)};
    while (!stack.empty()) {
        const link_table::handle h = stack.back();
        if (h == link_table::npos) {
            stack.pop_back();
            continue;
        }
        stack.back() = b_.next_same(by_from, h);
        const link_row& l = b_[h];
        if (!counts(l) || done.in[l.ref2]) continue;
        const object_row* c = find_object(l.ref2);
        if (!c || has_no_seq(*c) || !level_filter(curr_lev_only, c->level)) continue;
        done.append(c->ref, c->id);
        stack.push_back(b_.find_first(by_from, c->ref));
    }
}

void draw_temporary_link(std::uint16_t from, std::uint16_t to, int colour) {
    b_.push_back({from, to, 0, temporary_link_style, static_cast<std::uint32_t>(colour), 0, ""});
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Link tests

bool has_outgoing_link(std::uint16_t ref) { return has_counting_link<by_from>(ref); }
bool has_incoming_link(std::uint16_t ref) { return has_counting_link<by_to>(ref); }
bool is_root_object(std::uint16_t ref) { return has_outgoing_link(ref) && !has_incoming_link(ref); }

// ---------------------------------------------------------------- [SECTION] The method

namespace {

// Smart Sequence Settings, where the Starting Object is chosen, as its menu pick opens it:
// not in a running slideshow, and Repeat opens it again.
void open_settings_for_start() {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame || is_slideshow_running()) return;
    remember_command(menu_tag::sequence_settings);
    open_sequence_settings_dialog(*frame);
}

}  // namespace

void sequence_smart() {
    // Without a Starting Object of the user's choice the walk starts from the one picked
    // now, which is not stored: computing a sequence (when a document opens with the
    // Sequencer shown, say) never changes the document, nor leaves a row that Undo misses.
    std::optional<std::uint16_t> start = stored_start_object();
    if (!start)
        if (const std::uint16_t picked = pick_start_object(); picked != 0) start = picked;
    if (!start) {
        if (!j_.empty()) {
            seams::user_output.error_box("Starting Object not defined", "Sequencing Objects");
            // Posted: the settings dialog opens once this computation is over, never inside it.
            gui::post_call(open_settings_for_start);
        }
        return;
    }
    order_objects_by_direction();
    relayout_cluster_records();
    draw_sequence_links(*start);
    smart_walk(*start);
    gui::release_mouse();
}

std::uint16_t pick_start_object() {
    if (j_.size() == 1) return j_[j_.first()].ref;
    for (const object_row& o : j_)
        if (bin_.find(by_key, attachment_key(o.ref, attach::cluster)) && is_sequence_candidate(o.ref, 0)) return o.ref;
    for (const object_row& o : j_)
        if (is_root_object(o.ref) && is_sequence_candidate(o.ref, 0)) return o.ref;
    std::vector<direction_entry> keys = direction_key(1, -1, -2000000);
    if (keys.empty()) return 0;
    return std::min_element(keys.begin(), keys.end(), direction_less)->ref;
}

void relayout_cluster_records() {
    // The layouts rewrite cluster records as they go: the list is taken first.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> clusters;
    std::unordered_set<std::uint32_t> seen;
    for (const attachment_row& r : bin_)
        if (r.kind == attach::cluster && r.key <= 0xFFFF && seen.insert(r.key).second) {
            const auto root = static_cast<std::uint16_t>(r.key);
            clusters.emplace_back(root, get_object_cluster(root).code);
        }
    for (auto [root, code] : clusters) hooks::shell.layout_cluster_tree(root, code, 0);
}

void draw_sequence_links(std::uint16_t start) {
    const int colour = get_contrast_color();
    const int curr = get_curr_lev_only();
    bridge_targets targets(bridging_distance());
    // Temporary Links are added at the end of b_ and never change j_, so the walk over j_ is
    // stable; each Object's test sees the Links drawn for those before it.
    for (const object_row& o : j_) {
        if (has_outgoing_link(o.ref) || has_no_seq(o) || !level_filter(curr, o.level)) continue;
        std::optional<std::uint16_t> target = targets.nearest(start, o.ref, o.level, o.x, o.y);
        if (!target) continue;
        draw_temporary_link(o.ref, *target, colour);
        targets.linked(o.ref, *target);
    }
}

void smart_walk(std::uint16_t start) {
    if (auto h = j_.find_first(by_key, start); h != object_table::npos) j_.push_front(j_.take(h));
    add_sequence_placeholder();
    const int curr = get_curr_lev_only();
    sequenced_set done;
    for (const object_row& r : j_) {
        if (has_no_seq(r) || !level_filter(curr, r.level) || !is_root_object(r.ref)) continue;
        done.append(r.ref, r.id);
        walk_from(r.ref, curr, done);
    }
    if (!done.in[start]) {
        if (std::optional<std::string> id = get_object_id(start)) {
            done.append(start, *id);
            walk_from(start, curr, done);
        }
    }
    if (get_para(para::sequence_isolated) == 1)
        for (const object_row& o : j_)
            if (!done.in[o.ref] && !has_no_seq(o) && level_filter(curr, o.level)) done.append(o.ref, o.id);
    remove_sequence_placeholders();
}

}  // namespace mdr
