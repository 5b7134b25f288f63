// The release half of the view's drag machine: the rules of a release, tried in order. The
// picks, the context menus and the ends of the drags live with their own kind of rule.
#include "editing/drag/finish_drag.h"
#include "shell/state/change_marks.h"

#include "document/entities.h"
#include "editing/drag/finish_entity_drags.h"
#include "editing/drag/release_picks.h"
#include "editing/marking/hit_test.h"
#include "editing/marking/mouse_over.h"
#include "editing/popups/context_menus.h"
#include "levels/level_services.h"
#include "render/printing.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// The level of the entity a drag holds, for the lock test of the release; none when the
// entity is gone or the drag holds no entity with a level of its own.
std::optional<std::int32_t> dragged_entity_level(const drag_row& d) {
    const bool object_drag = d.mode == drag_mode::move_objects || d.mode == drag_mode::rotate_symbol ||
                             d.mode == drag_mode::link_label ||
                             (d.mode == drag_mode::resize && d.sub > hover::locked_object && d.sub <= hover::locked_object + 8);
    if (object_drag) return get_object_level(d.ref);
    if (const std::optional<shape_row> s = get_shape(d.ref)) return s->level;
    return std::nullopt;
}

// A drag of an entity ends without a change when the current level, the document or the
// entity's own level is locked; the lock message has been shown.
bool refused_on_locked_level(const mouse_input& in) {
    const drag_row* d = current_drag();
    if (in.button != mouse_button::left || !d || d->ref == 0 || d->mode == drag_mode::link) return false;
    bool locked = check_level_lock(get_view_state().level, true);
    if (!locked)
        if (const std::optional<std::int32_t> level = dragged_entity_level(*d)) locked = check_level_lock(*level, true);
    if (!locked) return false;
    end_drag();
    mark_view_changed();
    return true;
}

}  // namespace

bool finish_drag(const mouse_input& in) {
    reset_mouse_over_state();
    if (in.button == mouse_button::left) lbuttondown_.clear();
    if (refused_on_locked_level(in)) return true;
    if (in.button == mouse_button::right && print_dialog_open()) return true;
    if (const std::optional<bool> done = finish_picks(in)) return *done;
    if (in.button == mouse_button::right && in.keys == 0) {
        remove_marked_temporary_shapes();
        if (const std::optional<context_menu> menu = choose_context_menu(in)) {
            open_context_menu(*menu);
            return true;
        }
    }
    if (in.button == mouse_button::left) {
        if (const std::optional<bool> done = finish_object_drags(in)) return *done;
        if (const std::optional<bool> done = finish_shape_drags(in)) return *done;
        if (const std::optional<bool> done = finish_link_drags(in)) return *done;
    }
    end_drag();
    return true;
}

}  // namespace mdr
