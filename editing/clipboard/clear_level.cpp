// Clear Level marks the level's entities and the Links at its Objects, then takes them and
// the level's points out in one entry, so that one Undo brings all of it back.
#include "editing/clipboard/clear_level.h"
#include "shell/state/change_marks.h"

#include <vector>

#include "document/entities.h"
#include "document/records.h"
#include "document/undo_records.h"
#include "editing/clipboard/cut_delete.h"
#include "editing/marking/select_all.h"
#include "editing/undo/undo.h"
#include "levels/level_services.h"
#include "shell/state/link_marking.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

const char* const step_name = "Clear Level";

void take_points(std::int32_t level) {
    for (auto h = xy_.first(); h != point_table::npos;) {
        const auto next = xy_.next(h);
        if (xy_[h].level == level) before_.push_back(take_placed<record_table::xy>(xy_, h));
        h = next;
    }
}

}  // namespace

bool clear_level(std::int32_t level, const std::function<void()>& also) {
    if (check_level_lock(level, true)) return false;
    clear_marks();
    mark_all_on_level(level, 0);
    std::vector<std::uint16_t> objects;
    for (const marked_ref_row& m : marked_obj_) objects.push_back(m.ref);
    for (std::uint16_t ref : objects) mark_links_of_object(ref);

    begin_new_entry();
    take_points(level);
    take_marked_entities();
    clear_marks();
    if (also) also();
    mark_document_changed();
    push_loaded_entry(undo_kind::named_step, step_name);
    mark_view_changed();
    return true;
}

}  // namespace mdr
