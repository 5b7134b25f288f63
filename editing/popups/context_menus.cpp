// Choosing the context menu of a right release: the marked entities come before the hover.
#include "editing/popups/context_menus.h"
#include "shell/state/change_marks.h"

#include "document/entities.h"
#include "document/records.h"
#include "editing/marking/hit_test.h"
#include "editing/popups/entity_popup_menus.h"
#include "shell/commands/menu_tags.h"
#include "shell/commands/popup_menus.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Decides which menu a right release opens, shows it, and clears away marked temporary Shapes.
// choose_context_menu tries its rules from top to bottom and returns at the first that fits, so
// their order is the behaviour: moving a rule changes which menu wins. It returns a context_menu
// value, which open_context_menu then turns into an entity menu, a plain menu or a message. The
// marked tables, the hover and the file lock are the inputs to the choice.
constexpr int temporary_shape_margin = 10;

// Grayed when exactly two Objects are marked: these items name three.
const std::vector<std::string> grayed_for_two{"Connect A-B A-C (Multi)", "Connect B-A C-A (Reverse)",
                                              "Connect A-B-C (Chain)", "Connect AB-x-C (Join)",
                                              "Connect A-x-BC (Split)"};
// Grayed when three or more Objects are marked: these items name just two.
const std::vector<std::string> grayed_for_more{"Connect A-B", "Connect A-B B-A (Loop)", "Connect A-x-B (Compound)"};

context_menu entity_menu(int popup, std::int32_t ref1, std::int32_t ref2, std::int32_t x, std::int32_t y) {
    return {context_menu::how::entity, popup, ref1, ref2, x, y, {}, false};
}

context_menu plain_menu(int popup, std::int32_t int1, std::int32_t int2, const mouse_input& in,
                        std::vector<std::string> grayed = {}, bool repaint = false) {
    return {context_menu::how::plain, popup, int1, int2, in.x, in.y, std::move(grayed), repaint};
}

}  // namespace

std::optional<context_menu> choose_context_menu(const mouse_input& in) {
    // Another button, or a release with any key flag set, opens no menu.
    if (in.button != mouse_button::right || in.keys != 0) return std::nullopt;
    if (is_slideshow_running()) return plain_menu(menu_tag::slideshow_popup, 0, 0, in);
    const bool unlocked = !hooks::shell.is_file_locked();
    const std::size_t objects = marked_obj_.size();
    const std::size_t shapes = marked_shape_.size();
    const std::size_t links = marked_link_.size();
    // In a locked file two or more marked Objects match none of these rules, and the choice falls
    // through to the hover below. A single marked Object gets its menu locked or not.
    if (shapes == 0 && links == 0) {
        if (objects == 1) return entity_menu(menu_tag::object_popup, marked_obj_[marked_obj_.first()].ref, 0, in.x, in.y);
        if (objects == 2 && unlocked) return plain_menu(menu_tag::marked_objects_popup, 0, 0, in, grayed_for_two, true);
        if (objects > 0 && unlocked) return plain_menu(menu_tag::marked_objects_popup, 0, 0, in, grayed_for_more, true);
    }
    if (in.hover == hover::object_action || in.hover == hover::object_band || in.hover == hover::object_no_action)
        return entity_menu(menu_tag::object_popup, in.ref, 0, in.x, in.y);
    // When no corner is found at the mouse, the later rules still get their turn.
    if (in.hover == hover::vertex)
        if (const std::optional<int> vertex =
                find_polygon_point(in.x, in.y, static_cast<std::uint16_t>(in.ref), get_view_state().level))
            return plain_menu(menu_tag::vertex_popup, in.ref, *vertex, in);
    // Several marked Shapes in a locked file fall to the second rule: with three marked, the menu
    // is that of the first one.
    if (objects == 0 && links == 0) {
        if (shapes >= 2 && unlocked) return plain_menu(menu_tag::marked_shapes_popup, 0, 0, in, {}, true);
        if (shapes > 0) return entity_menu(menu_tag::shape_popup, marked_shape_[marked_shape_.first()].ref, 0, in.x, in.y);
    }
    if (in.hover == hover::shape) return entity_menu(menu_tag::shape_popup, in.ref, 0, in.x, in.y);
    // A point's menu opens at the point itself, which the hit test hands over as ref and aux.
    if (in.hover == hover::point) return entity_menu(menu_tag::point_popup, 0, 0, in.ref, in.aux);
    // Tested ahead of the marked Links, so a temporary Link under the mouse gives the message even
    // while other Links are marked. An ordinary Link goes on to the rules below.
    if (in.hover == hover::link)
        if (const link_row* l = find_link(static_cast<std::uint16_t>(in.ref), static_cast<std::uint16_t>(in.aux));
            l && is_temporary_link(*l))
            return context_menu{context_menu::how::temporary_link, 0, in.ref, in.aux, in.x, in.y, {}, false};
    // With several Links marked, the menu acts on the first in the marked table.
    if (objects == 0 && shapes == 0 && links > 0) {
        const marked_link_row& m = marked_link_[marked_link_.first()];
        return entity_menu(menu_tag::link_popup, m.ref1, m.ref2, in.x, in.y);
    }
    // Reached with no marks, or with a mixture of kinds that the rules above did not take.
    if (in.hover == hover::link || in.hover == hover::label) return entity_menu(menu_tag::link_popup, in.ref, in.aux, in.x, in.y);
    if (in.hover == hover::void_area) return entity_menu(menu_tag::background_popup, 0, 0, in.x, in.y);
    return std::nullopt;
}

void open_context_menu(const context_menu& menu) {
    switch (menu.shown) {
        case context_menu::how::temporary_link:
            seams::user_output.information_box("This is created by the Sequencer and cannot be changed", "Temporary Link");
            return;
        case context_menu::how::entity:
            show_entity_popup_menu(menu.popup, static_cast<std::uint16_t>(menu.ref1), static_cast<std::uint16_t>(menu.ref2),
                                   menu.x, menu.y);
            return;
        case context_menu::how::plain:
            if (menu.repaint_marked) mark_marked_changed();
            show_popup_menu(menu.popup, menu.x, menu.y, menu.ref1, menu.ref2, {}, {}, menu.grayed);
            return;
    }
}

void remove_marked_temporary_shapes() {
    for (auto h = marked_shape_.first(); h != decltype(marked_shape_)::npos;) {
        // Taken before the erase below, after which h no longer names a row to step on from.
        const auto next = marked_shape_.next(h);
        if (marked_shape_[h].ref == 0) {
            marked_shape_.erase(h);
            // Searches afresh after every removal until no Shape 0 is left, so several rows with
            // that key all go.
            for (auto s = s_.find_first(by_key, 0); s != shape_table::npos; s = s_.find_first(by_key, 0)) {
                // take hands back the removed row, whose rectangle is still needed for the
                // repaint.
                const shape_row row = s_.take(s);
                mark_area_changed({row.left, row.top, row.right, row.bottom}, temporary_shape_margin);
            }
        }
        h = next;
    }
}

}  // namespace mdr
