// Marking the one entity of a popup and repainting after a style toggle.
#include "editing/marking/popup_targets.h"
#include "shell/state/change_marks.h"

#include <algorithm>

#include "document/entities.h"
#include "document/records.h"
#include "levels/sequencing.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"

namespace mdr {

void select_only_object(std::uint16_t ref) {
    marked_obj_.clear();
    mark_object(ref);
    mark_marked_changed();
}

void select_only_shape(std::uint16_t ref) {
    clear_marks();
    mark_shape(ref);
    mark_marked_changed();
}

void select_only_link(std::uint16_t ref1, std::uint16_t ref2) {
    clear_marks();
    mark_link(ref1, ref2);
    mark_marked_changed();
}

bool select_popup_entity(int menu_id, std::int32_t int1, std::int32_t int2) {
    const auto ref1 = static_cast<std::uint16_t>(int1), ref2 = static_cast<std::uint16_t>(int2);
    switch (menu_id) {
        case menu_tag::object_popup:
            if (ref1 == 0 || !get_object(ref1)) return false;
            select_only_object(ref1);
            return true;
        case menu_tag::shape_popup:
            if (ref1 == 0 || !get_shape(ref1)) return false;
            select_only_shape(ref1);
            return true;
        case menu_tag::link_popup:
            if (!get_link(ref1, ref2)) return false;
            select_only_link(ref1, ref2);
            return true;
        default:
            return false;
    }
}

std::vector<std::string> outgoing_link_labels(std::uint16_t ref) {
    std::vector<std::string> labels;
    for (const link_row& l : b_)
        if (l.ref1 == ref && !is_temporary_link(l)) labels.push_back(l.label);
    return labels;
}

namespace {

// The rectangle normalised and widened by margin pixels on every side, in document units at
// the current zoom (document Y grows upwards, so top is the larger Y).
rect widened(const rect& r, int margin) {
    const std::int32_t m = margin * hooks::shell.units_per_pixel();
    return {std::min(r.left, r.right) - m, std::max(r.top, r.bottom) + m, std::max(r.left, r.right) + m,
            std::min(r.top, r.bottom) - m};
}

}  // namespace

void redraw_after_style_toggle(int item_id, const rect& r) {
    switch (item_id) {
        case menu_tag::blink:
            toggle_blink_mark(all_blink_marks);
            mark_area_changed(widened(r, 10));
            break;
        case menu_tag::drop_text:
            // The drop text stands beside the Object, to its right and below.
            mark_area_changed(widened({r.left, r.top, r.right + 3000, r.bottom - 3000}, 100));
            break;
        case menu_tag::object_no_seq:
            compute_sequence(document_sequence_method);
            mark_view_changed();
            break;
        default:
            mark_area_changed(widened(r, 80));
            break;
    }
}

}  // namespace mdr
