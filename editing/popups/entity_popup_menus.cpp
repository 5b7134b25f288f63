// The item states of the entity popups, from the entity, its level's lock and the open
// text windows, and their showing.
#include "editing/popups/entity_popup_menus.h"
#include "shell/state/change_marks.h"

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/level_masks.h"
#include "document/object_shapes.h"
#include "document/points.h"
#include "shell/commands/menu_tags.h"
#include "shell/commands/popup_menus.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Base caption, Style bit: the Object popup's toggles.
struct style_toggle_row {
    const char* caption;
    std::uint32_t bit;
};
constexpr style_toggle_row style_toggles_[] = {
    {"Annotate", 0x100000}, {"Blink", 0x8000}, {"Drop Text", 0x400}, {"No Seq", 0x200}, {"Underline", 0x4000},
};

bool is_tree_cluster(int code) { return code >= 11 && code <= 14; }

// A Link leaving the Object that is not one of the Sequencer's: found through the Links'
// by-start index, so only the Object's own Links are looked at.
bool has_outgoing_link(std::uint16_t ref) {
    for (auto h = b_.find_first(by_from, ref); h != link_table::npos; h = b_.next_same(by_from, h))
        if (!is_temporary_link(b_[h])) return true;
    return false;
}

void add(std::vector<std::string>& list, std::initializer_list<const char*> captions) {
    for (const char* c : captions) list.emplace_back(c);
}

bool object_states(std::uint16_t ref, popup_states& out) {
    const object_row* o = find_object(ref);
    if (!o) return false;
    for (const style_toggle_row& t : style_toggles_)
        if (o->style & t.bit) out.checked.emplace_back(t.caption);
    const int cluster = get_object_cluster(ref).code;
    const bool outgoing = has_outgoing_link(ref);
    if (cluster == cluster_code::collapsed || !outgoing || is_tree_cluster(cluster)) add(out.grayed, {"Collapse"});
    if (!outgoing || cluster != cluster_code::collapsed) add(out.grayed, {"Expand"});
    if (o->shape != object_shape::picture_file && o->shape != object_shape::picture) add(out.grayed, {"Copy Picture"});
    if (hooks::shell.check_level_lock(o->level, false))
        add(out.grayed, {"Rename ID", "Re-color Object", "Cut", "Delete", "Down 1 Level", "Up 1 Level",
                         "In Front (same Level)", "Behind (same Level)", "Create Subwindow"});
    if (!wind_inst_.empty()) add(out.grayed, {"Rename ID", "Cut", "Copy", "Delete"});
    return true;
}

bool link_locked(const link_row& l) {
    const std::optional<std::int32_t> a = get_object_level(l.ref1);
    const std::optional<std::int32_t> b = get_object_level(l.ref2);
    return hooks::shell.is_file_locked() || (a && level_is_locked(*a)) ||
           (b && level_is_locked(*b));
}

}  // namespace

bool entity_popup_states(int popup, std::uint16_t ref1, std::uint16_t ref2, popup_states& out) {
    out = {};
    switch (popup) {
        case menu_tag::object_popup: return object_states(ref1, out);
        case menu_tag::shape_popup: {
            const std::optional<shape_row> s = get_shape(ref1);
            if (!s) return false;
            if (hooks::shell.check_level_lock(s->level, false))
                add(out.grayed, {"Re-color Shape", "Cut", "Delete", "In Front (same Level)", "Behind (same Level)"});
            return true;
        }
        case menu_tag::link_popup: {
            const link_row* l = find_link(ref1, ref2);
            if (!l) return false;
            if (link_locked(*l))
                add(out.grayed, {"Change Label", "Cut Label", "Paste Label", "Re-color", "Reverse", "Delete"});
            return true;
        }
        case menu_tag::point_popup:
            if (hooks::shell.check_level_lock(get_view_state().level, false)) add(out.grayed, {"Re-color Point", "Delete"});
            return true;
        case menu_tag::background_popup:
            if (hooks::shell.is_file_locked()) add(out.grayed, {"Re-color", "Paste Entities"});
            return true;
        default: return false;
    }
}

void show_entity_popup_menu(int popup, std::uint16_t ref1, std::uint16_t ref2, int x, int y) {
    popup_states states;
    if (!entity_popup_states(popup, ref1, ref2, states)) return;
    // The menu covers the marks, so they are drawn first; the Object's and the point's
    // popups act on the marks as they are, the others start from none.
    if (popup != menu_tag::point_popup) mark_marked_changed();
    if (popup != menu_tag::object_popup && popup != menu_tag::point_popup) clear_marks();
    const bool at_point = popup == menu_tag::point_popup;
    show_popup_menu(popup, x, y, at_point ? x : ref1, at_point ? y : ref2, {}, states.checked, states.grayed);
}

}  // namespace mdr
