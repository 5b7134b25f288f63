// Clear Level marks the level's entities and the Links at its Objects, then takes them and
// the level's points out in one entry, so that one Undo brings all of it back.
#include "editing/clear_level.h"

#include <vector>

#include "document/entities.h"
#include "document/records.h"
#include "editing/link_marking.h"
#include "editing/undo.h"
#include "editing/undo_records.h"
#include "levels/level_services.h"
#include "shell/hooks.h"
#include "shell/state_tables.h"
#include "view/delete_marked.h"
#include "view/invalidation.h"
#include "view/select_all.h"

namespace mdr {

namespace {

const char* const step_name = "Clear Level";

void take_points(std::int32_t level, std::vector<document_record>& out) {
    xy_.erase_if([&](const point_row& p) {
        if (p.level != level) return false;
        out.push_back(make_record<record_table::xy>(p));
        return true;
    });
}

}  // namespace

bool clear_level(std::int32_t level) {
    if (check_level_lock(level, true)) return false;
    clear_marks();
    mark_all_on_level(level, 0);
    std::vector<std::uint16_t> objects;
    for (const marked_ref_row& m : marked_obj_) objects.push_back(m.ref);
    for (std::uint16_t ref : objects) mark_links_of_object(ref);

    begin_new_entry();
    std::vector<document_record> removed;
    take_points(level, removed);
    std::vector<document_record> entities = take_marked_entity_rows();
    removed.insert(removed.end(), std::make_move_iterator(entities.begin()), std::make_move_iterator(entities.end()));
    list_to_before(std::move(removed));
    clear_marks();
    hooks::shell.set_modified_flag();
    push_loaded_entry(undo_kind::named_step, step_name);
    redraw_view();
    return true;
}

}  // namespace mdr
