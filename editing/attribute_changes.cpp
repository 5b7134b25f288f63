// Attribute changes rewrite each marked row in place, found through its table's index:
// O(marked entities), whatever the size of the document. Rows keep their place in their
// tables, so a change never undoes Behind or In Front.
#include "editing/attribute_changes.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <cstdlib>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/level_masks.h"
#include "document/records.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

// The attribute codes, one row a code: what each changes of Objects, Shapes and Links.
struct attribute_code_row {
    std::int32_t code;
    const char* changes;
};
// is_attribute_code accepts only codes with a row here, so change_marked_attribute refuses the
// rest. A row alone changes nothing: a new code also needs a merge_style_bits call in
// change_object, change_shape or change_link, and the count asserted below must follow.
constexpr attribute_code_row attribute_codes_[] = {
    {attr::colour, "Object colour, Shape fill colour, Link colour"},
    {attr::object_size, "Object size"},
    {attr::object_shape, "Object shape"},
    {attr::link_form, "Link form"},
    {attr::shape_kind, "Shape kind"},
    {attr::fill_style, "Shape fill style (Toolbox style - 1)"},
    {attr::line_style, "Link line style"},
    {attr::curvature, "Link curvature flags"},
    {attr::head_style_1, "Link arrowhead style, bits 17..20"},
    {attr::thick, "Shape flag 0x2, Link flag 0x1000"},
    {attr::shape_two_bits, "Shape two-bit value 0x4, 0x8"},
    {attr::arrowheads_high, "Link two-bit value 0x10, 0x20"},
    {attr::arrowheads_low, "Link two-bit value 0x1, 0x2"},
    {attr::object_level, "Object level"},
    {attr::action, "Object action"},
    {attr::end_positions, "Link end positions"},
    {attr::multiline_label, "Link flag 0x800"},
    {attr::tilted_label, "Link flag 0x8"},
    {attr::link_flag_200, "Link flag 0x200"},
    {attr::link_flag_100, "Link flag 0x100"},
    {attr::set_style_bits, "Object style bits set"},
    {attr::head_style_2, "Link arrowhead style, bits 21..24"},
    {attr::clear_style_bits, "Object style bits cleared"},
};
static_assert(std::size(attribute_codes_) == 23);

constexpr std::uint32_t curvature_flags_mask = 0x7FFF1F7Fu;  // the four flags and bit 31 cleared

std::uint32_t u(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// A flag read as 0 or 1, and written back from a value where anything but 0 is on.
std::uint32_t flag(std::uint32_t word, std::uint32_t f) { return (word & f) ? 1u : 0u; }
std::uint32_t set_flag(std::uint32_t word, std::uint32_t f, std::uint32_t on) { return on ? (word | f) : (word & ~f); }

// A two-bit value kept in two flags, low first; only its two low bits are written.
std::uint32_t two_bits(std::uint32_t word, std::uint32_t low, std::uint32_t high) {
    return flag(word, low) | (flag(word, high) << 1);
}
std::uint32_t set_two_bits(std::uint32_t word, std::uint32_t low, std::uint32_t high, std::uint32_t v) {
    // With flags 0x4 and 0x8, v = 2 clears 0x4 and sets 0x8; v = 5 counts as 1.
    return set_flag(set_flag(word, low, v & 1u), high, (v >> 1) & 1u);
}

// Offers each field to merge_style_bits, which hands back the old value unless cmd is that field's
// code. A command that matches none of the codes leaves the Object as it was.
void change_object(object_row& o, std::int32_t cmd, std::int32_t data) {
    o.color = static_cast<std::int32_t>(merge_style_bits(cmd, attr::colour, data, u(o.color)));
    o.shape = static_cast<std::int32_t>(merge_style_bits(cmd, attr::object_shape, data, u(o.shape)));
    o.size = static_cast<std::int32_t>(merge_style_bits(cmd, attr::object_size, data, u(o.size)));
    o.action = static_cast<std::int32_t>(merge_style_bits(cmd, attr::action, data, u(o.action)));
    // The inner call sets bits, the outer one clears them, and only one can match cmd. Data 0x4
    // turns style 0x3 into 0x7 when setting, and 0x7 into 0x3 when clearing.
    o.style = merge_style_bits(cmd, attr::clear_style_bits, data, merge_style_bits(cmd, attr::set_style_bits, data, o.style));
    // A level outside the document's range would break every level walk; it is ignored.
    const auto level = static_cast<std::int32_t>(merge_style_bits(cmd, attr::object_level, data, u(o.level)));
    if (level >= lowest_level && level <= highest_level) o.level = level;
}

// Splits the packed words curve_fill and style into parts, merges each with the command and packs
// them again, so changing one part keeps its neighbours.
void change_shape(shape_row& s, std::int32_t cmd, std::int32_t data) {
    const std::uint32_t curvature = s.curve_fill / 256u;
    // Only the low byte holds the fill: a larger value would spill into the curvature.
    const std::uint32_t fill = merge_style_bits(cmd, attr::colour, data, s.curve_fill % 256u) & 0xFFu;
    // The fill style sits above the low byte, the flags within it. Only 0x2, 0x4 and 0x8 are
    // rewritten below, so other flags, such as shape_group_bit 0x20, survive.
    std::int32_t fill_style = s.style >> 8;
    std::uint32_t flags = u(s.style) & 0xFFu;
    s.kind = static_cast<std::int32_t>(merge_style_bits(cmd, attr::shape_kind, data, u(s.kind)));
    flags = set_flag(flags, 0x2, merge_style_bits(cmd, attr::thick, data, flag(flags, 0x2)));
    flags = set_two_bits(flags, 0x4, 0x8, merge_style_bits(cmd, attr::shape_two_bits, data, two_bits(flags, 0x4, 0x8)));
    // The Toolbox numbers fill styles from 1 (Outline); a value that is no fill style is ignored.
    const auto fs = static_cast<std::int32_t>(merge_style_bits(cmd, attr::fill_style, data - 1, u(fill_style)));
    // Toolbox style 1 arrives as 0 and is stored; 0 arrives as -1 and 257 as 256, so both leave
    // the old fill style.
    if (fs >= 0 && fs <= 255) fill_style = fs;
    s.curve_fill = static_cast<std::uint16_t>((curvature * 256u + fill) & 0xFFFFu);
    s.style = fill_style * 256 + static_cast<std::int32_t>(flags);
}

// Reads the parts out of the packed words first, then prunes the stored curve, then writes the
// parts back. Colour, line style, form and arrowhead styles are masked to their width, so
// oversized data cannot spill into a neighbour.
void change_link(link_row& l, std::int32_t cmd, std::int32_t data) {
    std::uint32_t bits = l.bits;
    const std::uint32_t colour = merge_style_bits(cmd, attr::colour, data, l.label_pos_color % 256u) & 0xFFu;
    const std::uint32_t thick = merge_style_bits(cmd, attr::thick, data, flag(bits, 0x1000));
    const std::uint32_t line_style = merge_style_bits(cmd, attr::line_style, data, l.shape_style % 256u) & 0xFFu;
    const std::uint32_t form = merge_style_bits(cmd, attr::link_form, data, l.shape_style / 256u) & 0xFFFFFFu;
    const std::uint32_t style1 = merge_style_bits(cmd, attr::head_style_1, data, (bits >> 17) & 0xFu) & 0xFu;
    const std::uint32_t style2 = merge_style_bits(cmd, attr::head_style_2, data, (bits >> 21) & 0xFu) & 0xFu;
    const std::uint32_t high_pair = merge_style_bits(cmd, attr::arrowheads_high, data, two_bits(bits, 0x10, 0x20));
    const std::uint32_t low_pair = merge_style_bits(cmd, attr::arrowheads_low, data, two_bits(bits, 0x1, 0x2));
    const std::uint32_t end_pos = merge_style_bits(cmd, attr::end_positions, data, l.end_pos);
    const std::uint32_t tilted = merge_style_bits(cmd, attr::tilted_label, data, flag(bits, 0x8));
    const std::uint32_t multiline = merge_style_bits(cmd, attr::multiline_label, data, flag(bits, 0x800));
    const std::uint32_t f200 = merge_style_bits(cmd, attr::link_flag_200, data, flag(bits, 0x200));
    const std::uint32_t f100 = merge_style_bits(cmd, attr::link_flag_100, data, flag(bits, 0x100));
    // Takes the form as it will be after the command, so any command on a link that is neither
    // bezier nor organic drops its stored curve, not just a change of form.
    prune_link_geometry(link_key(l.ref1, l.ref2), static_cast<std::int32_t>(form));

    // One mask clears bits 17 to 24, which hold both four-bit arrowhead styles: styles 2 and 3 go
    // back as (2 << 17) | (3 << 21).
    bits = (bits & ~(0xFFu << 17)) | (style1 << 17) | (style2 << 21);
    bits = set_two_bits(bits, 0x1, 0x2, low_pair);
    bits = set_two_bits(bits, 0x10, 0x20, high_pair);
    bits = set_flag(bits, 0x8, tilted);
    bits = set_flag(bits, 0x800, multiline);
    bits = set_flag(bits, 0x200, f200);
    bits = set_flag(bits, 0x100, f100);
    bits = set_flag(bits, 0x1000, thick);
    // Curvature is merged last because it works on the whole word, not on an extracted part; its
    // flags overlap none of those written above.
    l.bits = merge_style_bits(cmd, attr::curvature, data, bits);
    l.shape_style = form * 256u + line_style;
    l.label_pos_color = (l.label_pos_color / 256u) * 256u + colour;
    l.end_pos = end_pos;
}

bool refused_on_locked_level() {
    if (!is_marked_on_locked_level()) return false;
    show_locked_message(1);
    return true;
}

}  // namespace

bool is_attribute_code(std::int32_t code) {
    return std::any_of(std::begin(attribute_codes_), std::end(attribute_codes_),
                       [code](const attribute_code_row& r) { return r.code == code; });
}

// Without a match of command and code, old comes back unchanged, which lets callers offer every
// field in turn. On a match data replaces old entirely, except for the curvature and style-bit
// codes, which keep part of it.
std::uint32_t merge_style_bits(std::int32_t command, std::int32_t code, std::int32_t data, std::uint32_t old) {
    if (command != code) return old;
    const std::uint32_t d = u(data);
    switch (code) {
        case attr::curvature:
            // Bits 0 to 3 of data go to 0x80, 0x2000, 0x4000 and 0x8000: data 5 gives 0x4080
            // beside the bits kept from old.
            return (old & curvature_flags_mask) | ((d & 0x1u) ? 0x80u : 0u) | ((d & 0x2u) ? 0x2000u : 0u) |
                   ((d & 0x4u) ? 0x4000u : 0u) | ((d & 0x8u) ? 0x8000u : 0u);
        case attr::set_style_bits: return old | d;
        case attr::clear_style_bits: return old & ~d;
        default: return d;
    }
}

// Tests the file lock first, which counts only when something is marked, then the level of the
// marked entities, stopping at the first locked one. Marks whose row is gone are passed over.
bool is_marked_on_locked_level() {
    const bool anything = !marked_obj_.empty() || !marked_shape_.empty() || !marked_link_.empty();
    if (anything && hooks::shell.is_file_locked()) return true;
    for (const marked_ref_row& m : marked_obj_)
        if (const object_row* o = j_.find(by_key, m.ref); o && level_is_locked(o->level)) return true;
    for (const marked_ref_row& m : marked_shape_)
        if (const shape_row* s = s_.find(by_key, m.ref); m.ref != 0 && s && level_is_locked(s->level)) return true;
    for (const marked_link_row& m : marked_link_) {
        const object_row* a = j_.find(by_key, m.ref1);
        const object_row* b = j_.find(by_key, m.ref2);
        // A link counts as on a level only when both ends are there, so one that joins two levels
        // is not held back by either level's lock.
        if (a && b && a->level == b->level && level_is_locked(a->level)) return true;
    }
    return false;
}

// Applies one code to the marked Objects, then Shapes, then Links. It opens no undo step, leaving
// that to the caller. False means a lock refused the change; true comes back even when no row
// matched.
bool apply_attribute_change(std::int32_t command, std::int32_t data) {
    if (refused_on_locked_level()) return false;
    for (const marked_ref_row& m : marked_obj_)
        if (const auto h = j_.find_first(by_key, m.ref); h != object_table::npos)
            j_.update(h, [&](object_row& o) { change_object(o, command, data); });
    for (const marked_ref_row& m : marked_shape_) {
        if (m.ref == 0) continue;
        const auto h = s_.find_first(by_key, m.ref);
        if (h == shape_table::npos || s_[h].kind == shape_kind::region_mark) continue;
        s_.update(h, [&](shape_row& s) { change_shape(s, command, data); });
    }
    for (const marked_link_row& m : marked_link_)
        if (const auto h = b_.find_first(by_key, link_key(m.ref1, m.ref2)); h != link_table::npos) {
            link_row l = b_[h];
            change_link(l, command, data);  // prunes bin_, never b_, so h stays valid
            b_.replace(h, std::move(l));
        }
    mark_view_changed();
    mark_toolbar_changed();
    return true;
}

// Erases the stored curve from bin_ for every form but bezier and organic, so switching to another
// form and back does not bring the earlier curve back.
void prune_link_geometry(std::uint32_t key, std::int32_t form) {
    if (form == link_form::bezier || form == link_form::organic) return;
    bin_.erase_key(by_key, attachment_key(key, attach::link_curve));
}

// Resizes from the top left corner, which stays put. Mode flag 1 keeps the present width and flag
// 2 the height, so mode 3 only puts the corners in order.
bool resize_marked_shapes(int mode, std::int32_t width, std::int32_t height) {
    if (refused_on_locked_level()) return false;
    for (const marked_ref_row& m : marked_shape_) {
        if (m.ref == 0) continue;
        const auto h = s_.find_first(by_key, m.ref);
        if (h == shape_table::npos) continue;
        s_.update(h, [&](shape_row& s) {
            // Y grows upward, so top is the larger. Corners (50, 0) and (10, 40) with mode 2 and
            // width 100 become left 10, top 40, right 110, bottom 0.
            const std::int64_t l = std::min(s.left, s.right), t = std::max(s.top, s.bottom);
            const std::int64_t w = std::llabs(std::int64_t{s.left} - s.right), ht = std::llabs(std::int64_t{s.top} - s.bottom);
            const std::int64_t right = l + ((mode & 1) ? w : std::llabs(std::int64_t{width}));
            const std::int64_t bottom = t - ((mode & 2) ? ht : std::llabs(std::int64_t{height}));
            s.left = static_cast<std::int32_t>(l);
            s.top = static_cast<std::int32_t>(t);
            // The sum is held in 64 bits and clamped, since left plus a large width can pass the
            // 32-bit range.
            s.right = static_cast<std::int32_t>(std::clamp<std::int64_t>(right, INT32_MIN, INT32_MAX));
            s.bottom = static_cast<std::int32_t>(std::clamp<std::int64_t>(bottom, INT32_MIN, INT32_MAX));
        });
    }
    mark_view_changed();
    return true;
}

// A code that names no attribute is refused here rather than rewriting the marked entities
// and recording a step that changed nothing; a locked level refuses before the step opens,
// so no empty step is left behind.
void change_marked_attribute(std::int32_t code, std::int32_t value) {
    if (!is_attribute_code(code) || get_marked_kind() == 0) return;
    if (is_marked_on_locked_level()) {
        show_locked_message(1);
        return;
    }
    undo_step step("Change");
    apply_attribute_change(code, value);
}

// A focused rich text window takes the colour instead of the marked entities: the first one found
// gets the event, with index as wparam, and the function returns. Only without one are the marks
// coloured.
void colour_marked(std::int32_t index) {
    for (const focused_window_row& f : focused_wind_) {
        if (f.kind != text_kind::rich) continue;
        gui::event e;
        e.kind = gui::event_kind::user;
        e.message = rich_text_colour_event;
        e.wparam = index;
        gui::send_event(f.win, e);
        return;
    }
    change_marked_attribute(attr::colour, index);
}

}  // namespace mdr
