// Clicks on Objects and the marks they leave; the "Same ID" and "Same Labels" changes.
#include "editing/marking/click_marking.h"
#include "shell/state/change_marks.h"

#include "document/entities.h"
#include "document/records.h"
#include "editing/marking/hit_test.h"
#include "entities/object_services.h"
#include "levels/setting_positions.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/link_marking.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"
#include "viewport/view_geometry.h"

namespace mdr {

namespace {

// Both limits are inclusive. A distance of 16 to 20 is therefore too short for quick_click_action
// to call a drag, yet too long for click_mark_object to mark anything.
constexpr int drag_distance = 20;
constexpr int click_distance = 15;

}  // namespace

bool quick_click_action(time_mark deadline, int distance, std::uint16_t ref) {
    if (distance > drag_distance) return true;
    // Tested after the distance, so a slow press that moved 25 still counts as a drag, while a
    // slow one that moved 10 ends here with no popup.
    if (time_mark_passed(deadline)) return false;
    // Erases every row with this ref, since mark_object_list can leave the same ref in the table
    // more than once.
    marked_obj_.erase_if([ref](const marked_ref_row& m) { return m.ref == ref; });
    object_action_descriptor(ref);
    return false;
}

bool click_mark_object(int keep, time_mark deadline, int distance, std::uint16_t ref) {
    if (distance > click_distance || time_mark_passed(deadline)) return true;
    if (keep != 1) {
        // The old marks are repainted unmarked before they go.
        mark_marked_changed();
        clear_marks();
    }
    mark_object(ref);
    mark_effects_causes(distance);
    mark_marked_changed();
    return true;
}

bool mark_effects_causes(int distance) {
    if (distance > click_distance) return true;
    const int effects = is_menu_checked(menu_tag::mark_effects) ? 1 : 0;
    const int causes = is_menu_checked(menu_tag::mark_causes) ? 1 : 0;
    if (marked_obj_.empty()) return false;
    // The first mark, which is not the clicked Object when others were marked before it.
    const std::uint16_t first = marked_obj_[marked_obj_.first()].ref;
    // Each walk passes over Objects already marked and does not go on through them, so the order
    // matters. With Links 1 to 2, 2 to 1 and 3 to 2, the effects of 1 mark 2; the causes walk then
    // stops at 2 and does not reach 3.
    mark_effects_if(effects, first);
    mark_causes_if(causes, first);
    mark_marked_changed();
    return true;
}

bool is_link_or_label_code(int code) { return code == hover::link || code == hover::label; }

void mark_object_list(std::span<const std::uint16_t> refs) {
    // Unlike the walks along Links, this looks up no ref in j_ and skips none already marked.
    for (const std::uint16_t ref : refs) marked_obj_.push_back({ref});
}

void set_marked_object_ids(const std::string& id) {
    for (const marked_ref_row& m : marked_obj_) {
        const auto h = j_.find_first(by_key, m.ref);
        if (h == object_table::npos) continue;
        // The loop runs over the marks, not j_, so moving rows does not disturb it. Changed rows
        // end up in mark order: marks 5, 2 leave 5 and then 2 last.
        object_row row = j_.take(h);
        row.id = id;
        j_.push_back(std::move(row));
    }
    mark_view_changed();
}

void set_marked_link_labels(const std::string& label) {
    for (const marked_link_row& m : marked_link_) {
        const auto h = b_.find_first(by_key, link_key(m.ref1, m.ref2));
        if (h == link_table::npos) continue;
        link_row row = b_.take(h);
        row.label = label;
        b_.push_back(std::move(row));
    }
    mark_view_changed();
}

void redraw_for_sequence_display() {
    if (sequence_filter(regi_get_int("Pref", pref::show_seqno))) mark_view_changed();
}

}  // namespace mdr
