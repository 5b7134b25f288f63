// Select all by kind and marking one level walk their tables once, in table order.
#include "editing/marking/select_all.h"

#include "document/level_masks.h"
#include "document/records.h"
#include "entities/object_services.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/change_marks.h"
#include "shell/state/selection.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Marks many entities in one pass over the document tables, testing each row by level and colour.
// select_all_by_kind turns a menu tag into such passes, and mark_all_on_level covers the Objects
// and Shapes of one level. Links are judged by the levels of their two end Objects. Both functions
// just add marks; mark_all_of_kind also reports the change afterwards, so another caller has to do
// that itself.
std::int32_t link_colour(const link_row& l) { return static_cast<std::int32_t>(l.label_pos_color % 65536); }
// The fill is the low byte of curve_fill: 770 gives 2, since 770 is 3 * 256 + 2.
std::int32_t fill_colour(const shape_row& s) { return s.curve_fill % 256; }

// A Link whose end Object is missing is never marked.
template <class LevelTest>
void mark_links_if(int mode, LevelTest&& levels_pass) {
    for (const link_row& l : b_) {
        const object_row* from = j_.find(by_key, l.ref1);
        const object_row* to = j_.find(by_key, l.ref2);
        // The pointer tests come first, so the levels are read from rows that were found.
        if (!from || !to || !levels_pass(from->level, to->level)) continue;
        if (matches_current_color(mode, link_colour(l))) mark_link(l.ref1, l.ref2);
    }
}

void mark_visible_links(int mode) {
    mark_links_if(mode, [](std::int32_t a, std::int32_t b) { return !level_is_hidden(a) && !level_is_hidden(b); });
}

}  // namespace

void select_all_by_kind(int tag, int mode) {
    switch (tag) {
        case menu_tag::select_objects: mark_visible_objects(mode); break;
        case menu_tag::select_links: mark_visible_links(mode); break;
        case menu_tag::select_objects_and_links:
            mark_visible_objects(mode);
            mark_visible_links(mode);
            break;
        case menu_tag::select_shapes:
            for (const shape_row& s : s_)
                if (!level_is_hidden(s.level) && matches_current_color(mode, fill_colour(s))) mark_shape(s.ref);
            break;
        case menu_tag::select_current_level: {
            const std::int32_t level = get_view_state().level;
            mark_all_on_level(level, mode);
            // A Link between two levels is left out: with level 3 current, ends on 3 and 4 fail.
            mark_links_if(mode, [level](std::int32_t a, std::int32_t b) { return a == level && b == level; });
            break;
        }
        default: break;
    }
}

// Links are not handled here; the current-level case above adds them with a pass of its own.
void mark_all_on_level(std::int32_t level, int mode) {
    for (const object_row& o : j_)
        if (o.level == level && matches_current_color(mode, o.color)) mark_object(o.ref);
    for (const shape_row& s : s_)
        if (s.level == level && matches_current_color(mode, fill_colour(s))) mark_shape(s.ref);
}

void mark_all_of_kind(std::int32_t tag, bool in_current_colour) {
    select_all_by_kind(tag, in_current_colour ? 1 : 0);
    mark_marked_changed();
}

}  // namespace mdr
