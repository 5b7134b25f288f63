// The Link Properties dialog: its template, the lists and their owner-drawn items, the
// handler dlg_link_eh and apply_link_properties, which rewrites the Link as "Change Link".
//
// [SECTION] Template   [SECTION] Suggestions   [SECTION] Lists   [SECTION] Reading   [SECTION] Applying
// [SECTION] Handler   [SECTION] Opening
#include "entities/link_properties_dialog.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "controls/palette_swatch.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/level_masks.h"
#include "document/records.h"
#include "entities/link_services.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/files/whole_file.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/list_items.h"
#include "platform/gui/owner_combo.h"
#include "render/arrowheads.h"
#include "shell/commands/menu_state.h"
#include "shell/seams.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/util/lists.h"
#include "shell/util/strings.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Template

using namespace link_properties_ctl;

// Height of an item in the four owner-drawn lists (Shape, Color, Tail, Head). The drawing code
// below places its shaft and icon at y 7, the middle of 15, so a new height needs new places there
// too.
constexpr int item_height = 15;

using gui::control_kind;
namespace cs = gui::control_style;

// Fixed places in dialog units; everything right of x 183 shows only after ">>", and the
// wide part starts below the Label box, which grows with the dialog's width.
const gui::control_template link_controls[] = {
    gui::fixed_control(head_mode_group, control_kind::group_box, "", 146, 84, 28, 40),
    gui::fixed_control(10567, control_kind::group_box, " Tail ---------> Head", 64, 76, 113, 50),
    gui::fixed_control(10568, control_kind::group_box, "Link Thickness", 6, 76, 54, 38),
    gui::fixed_control(10552, control_kind::group_box, "Label Properties", 186, 96, 88, 46),
    gui::fixed_control(10569, control_kind::group_box, "Others", 186, 144, 88, 24),
    gui::fixed_control(10565, control_kind::static_text, "Label", 6, 6, 22, 8),
    gui::fixed_control(label_box, control_kind::combo_box, "", 30, 4, 147, 14, cs::editable),
    gui::fixed_control(10550, control_kind::static_text, "Shape", 6, 21, 40, 8),
    gui::fixed_control(form_list, control_kind::combo_box, "", 6, 30, 86, 14),
    gui::fixed_control(10551, control_kind::static_text, "Style", 96, 21, 40, 8),
    gui::fixed_control(style_list, control_kind::combo_box, "", 96, 30, 46, 14),
    gui::fixed_control(10558, control_kind::static_text, "Curve", 146, 21, 30, 8),
    gui::fixed_control(curve_list, control_kind::combo_box, "", 146, 30, 31, 14),
    gui::fixed_control(10559, control_kind::static_text, "Color", 6, 48, 40, 8),
    gui::fixed_control(colour_list, control_kind::combo_box, "", 6, 57, 54, 14),
    gui::fixed_control(10561, control_kind::static_text, "Tail", 64, 48, 40, 8),
    gui::fixed_control(tail_kind_list, control_kind::combo_box, "", 64, 57, 54, 14),
    gui::fixed_control(10564, control_kind::static_text, "Head", 122, 48, 40, 8),
    gui::fixed_control(head_kind_list, control_kind::combo_box, "", 122, 57, 55, 14),
    gui::fixed_control(thin_button, control_kind::radio_button, "Thin", 10, 86, 46, 10),
    gui::fixed_control(thick_button, control_kind::radio_button, "Thick", 10, 99, 46, 10),
    gui::fixed_control(tail_mode_0, control_kind::radio_button, " ----------", 68, 86, 74, 10),
    gui::fixed_control(tail_mode_0 + 1, control_kind::radio_button, "<-------->", 68, 99, 74, 10),
    gui::fixed_control(tail_mode_0 + 2, control_kind::radio_button, "<<---->>", 68, 112, 74, 10),
    gui::fixed_control(head_mode_0, control_kind::radio_button, "", 152, 86, 14, 10),
    gui::fixed_control(head_mode_0 + 1, control_kind::radio_button, "", 152, 99, 14, 10),
    gui::fixed_control(head_mode_0 + 2, control_kind::radio_button, "", 152, 112, 14, 10),
    gui::fixed_control(level_text, control_kind::static_text, "Lev", 6, 130, 80, 8),
    gui::fixed_control(length_text, control_kind::static_text, "Len", 90, 130, 88, 8),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "&O K", 6, 144, 40, 14),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 50, 144, 40, 14),
    gui::fixed_control(extend_button, control_kind::button, ">>", 155, 144, 24, 14),
    gui::fixed_control(10548, control_kind::static_text, "From-To IDs", 186, 21, 88, 8),
    gui::fixed_control(from_list, control_kind::combo_box, "", 186, 30, 88, 14),
    gui::fixed_control(to_list, control_kind::combo_box, "", 186, 46, 88, 14),
    gui::fixed_control(10549, control_kind::static_text, "End Position", 186, 65, 42, 8),
    gui::fixed_control(from_end_list, control_kind::combo_box, "", 230, 63, 44, 14),
    gui::fixed_control(to_end_list, control_kind::combo_box, "", 230, 79, 44, 14),
    gui::fixed_control(tilt_box, control_kind::check_box, "Tilt", 190, 106, 36, 10),
    gui::fixed_control(multiline_box, control_kind::check_box, "Multiline", 228, 106, 44, 10),
    gui::fixed_control(label_colour_0, control_kind::radio_button, "Color as in Link", 190, 118, 82, 10),
    gui::fixed_control(label_colour_0 + 1, control_kind::radio_button, "Bkgrd line Color", 190, 130, 82, 10),
    gui::fixed_control(no_sequence_box, control_kind::check_box, "No Sequence", 190, 154, 82, 10),
};
const gui::dialog_template link_dialog{link_dialog_id, "Link Properties", 183, 170, gui::dialog_layout::fixed, true,
                                       link_controls};

// ">>" narrows to 54 units right of its own left edge and widens to 90 right of 10534's
// (units of half a dialog line, some 27 and 45 of the template's): the template's places
// put ">>" and 10534 where those widths show the narrow and the whole dialog.
constexpr int narrow_units = 54;
constexpr int wide_units = 90;
// Handed to stretch_control_to_dialog on each size event, where it applies to the right side of
// the Label box.
constexpr int label_right_margin_units = 20;

// ---------------------------------------------------------------- [SECTION] Lists

// Selects the item at position, or none when the value has no item.
void select_or_none(window_id dlg, int id, std::optional<int> position) {
    // The range check lets callers pass a stored value straight in: a colour or arrowhead number
    // past the end of its list clears the selection instead of selecting a wrong item.
    if (position && *position >= 0 && *position < gui::list_count(dlg, id))
        gui::set_list_selection(dlg, id, *position);
    else
        gui::set_list_selection(dlg, id, std::nullopt);
}

// Returns the index field of the first row with this code, not the row's place in the array.
// Callers use it as a list position, and the lists are filled in table order, so each row's index
// must equal its place in the table.
template <std::size_t N>
std::optional<int> index_of_code(const link_code_row (&rows)[N], int code) {
    for (const link_code_row& r : rows)
        if (r.code == code) return r.index;
    return std::nullopt;
}

// The form's counterpart of index_of_code. An empty result also serves as a test:
// open_link_properties refuses a Link whose form has no row here.
std::optional<int> form_index(int code) {
    for (const link_form_row& r : lnkshape_)
        if (r.code == code) return r.index;
    return std::nullopt;
}

// Called last by the item painters. The hollow brush leaves what was drawn inside the frame
// visible.
void draw_item_frame(gui::draw_context& dc, const gui::owner_item& item) {
    if (!item.selected) return;
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::hollow, gui::white});
    dc.rectangle(0, 0, item.width, item.height);
}

// The item's index is used directly as a row of lnkshape_, which holds because fill_link_dialog
// adds the forms in table order. An index outside the table draws nothing, so the array is never
// read out of range.
void draw_link_form_item(gui::draw_context& dc, const gui::owner_item& item) {
    if (item.index < 0 || item.index >= static_cast<int>(std::size(lnkshape_))) return;
    const link_form_row& r = lnkshape_[item.index];
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    draw_link_form_icon(r.code, dc, 5, 7, 9);
    dc.set_background(gui::background_mode::transparent, gui::white);
    dc.set_text_colour(item.text_colour);
    dc.draw_text(30, 0, item.width, item.height, r.short_name,
                 gui::text_flag::single_line | gui::text_flag::vcentre | gui::text_flag::no_prefix);
    draw_item_frame(dc, item);
}

// Draws a shaft from x 10 to x 40 and puts the arrowhead on it. The index counts from 0 while the
// item texts count from 1, so the item with the text "3" asks for sample 2.
void draw_arrowhead_item(gui::draw_context& dc, const gui::owner_item& item) {
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::solid, gui::black});
    dc.line({10, 7}, {40, 7});
    draw_arrowhead_sample(item.index, dc, 3, 7, 11);
    draw_item_frame(dc, item);
}

// The Curve list gets the chosen form's options; the position stays selected when the new
// list still has it.
void update_curve_list(window_id dlg) {
    const int form = gui::list_selection(dlg, form_list).value_or(0);
    const link_form_row& r = lnkshape_[std::clamp(form, 0, static_cast<int>(std::size(lnkshape_)) - 1)];
    // The position has to be read before the list is cleared, since clearing drops the selection.
    // With position 3 kept and a new form of two options, select_or_none finds no item 3 and
    // leaves the list without a selection; chosen_curvature then reads that as 0 once the form was
    // picked.
    const std::optional<int> kept = gui::list_selection(dlg, curve_list);
    gui::clear_list_items(dlg, curve_list);
    for (const char* option : r.curve_options) gui::add_list_item(dlg, curve_list, option);
    select_or_none(dlg, curve_list, kept);
    gui::enable_control(dlg, curve_list, r.curve_state == 13);
}

// Only Solid and Thin allow a thick line.
void update_thickness_buttons(window_id dlg) {
    // With no style selected the code counts as 0, which leaves both buttons enabled. Disabling a
    // button does not change its check mark, and chosen_bits reads the mark, not the enabled
    // state.
    const std::optional<int> at = gui::list_selection(dlg, style_list);
    const int code = at ? style_[*at].code : 0;
    const bool thick_allowed = !(code == 1 || code == 2 || code == 3 || code == 4 || code == 5 || code == 7);
    gui::enable_control(dlg, thin_button, thick_allowed);
    gui::enable_control(dlg, thick_button, thick_allowed);
}

// The list holds nothing but text, so the Object's ref is parsed back out of the chosen item. This
// depends on parse_object_list_item reading what format_object_list_item wrote; a change to one
// needs the same change in the other. Empty when nothing is selected or the text yields no ref.
std::optional<std::uint16_t> chosen_object(window_id dlg, int id) {
    const std::optional<int> at = gui::list_selection(dlg, id);
    if (!at) return std::nullopt;
    return parse_object_list_item(gui::list_items(dlg, id)[static_cast<std::size_t>(*at)]);
}

// An end without a position counts as a default object_position, so the texts are still filled.
// Ends on levels 2 and 5 show as "2 x 5", ends on one level as that single number.
void show_link_level_and_length(window_id dlg, std::uint16_t ref_a, std::uint16_t ref_b) {
    const object_position a = get_object_position(ref_a).value_or(object_position{});
    const object_position b = get_object_position(ref_b).value_or(object_position{});
    std::string level = "Level  =  ";
    level += a.level == b.level ? std::to_string(a.level) : std::to_string(a.level) + " x " + std::to_string(b.level);
    gui::set_control_text(dlg, level_text, level);
    // One operand is turned into a double before the subtraction, so far-apart coordinates cannot
    // overflow an integer. The length is rounded to the nearest whole number: dx 3 and dy 4 give
    // 5, dx 1 and dy 1 give 1.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const auto length = static_cast<long long>(std::floor(std::sqrt(dx * dx + dy * dy) + 0.5));
    gui::set_control_text(dlg, length_text, "Length = " + std::to_string(length));
}

// Every Object's item, in list-box order, and where the two ends' items lie among them.
void fill_object_lists(window_id dlg, const link_row& l) {
    string_list items;
    items.reserve(j_.size());
    for (const object_row& o : j_) items.push_back(format_object_list_item(o.id, o.ref));
    // Sorting comes before the search for the two ends, because the positions found below must be
    // those in the finished lists. Sorting bare strings loses the link to the rows of j_, which is
    // why the loop parses each ref back from its item.
    items = sort_strings(items);
    std::optional<int> from, to;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const std::optional<std::uint16_t> ref = parse_object_list_item(items[static_cast<std::size_t>(i)]);
        // An item that yields no ref compares unequal to both ends and is passed over. The first
        // match is kept; an end with no item leaves its list without a selection, and chosen_link
        // then falls back to the stored ref.
        if (ref == l.ref1 && !from) from = i;
        if (ref == l.ref2 && !to) to = i;
        gui::add_list_item(dlg, from_list, items[static_cast<std::size_t>(i)]);
        gui::add_list_item(dlg, to_list, items[static_cast<std::size_t>(i)]);
    }
    select_or_none(dlg, from_list, from);
    select_or_none(dlg, to_list, to);
}

// ---------------------------------------------------------------- [SECTION] Reading

// What the dialog was opened on and what the user has touched since: a list the user never
// picked in keeps the Link's stored value, even one its list has no item for.
struct link_dialog_state {
    // A copy of the row as it was at opening. It supplies the value for whatever the user did not
    // touch, and its two refs name the row that apply_link_properties replaces.
    link_row link;
    std::string shown_label;  // the label as the box showed it at first
    // Ids of the controls that reported a changed selection; dlg_link_eh adds to it and nothing
    // removes an id while the dialog is open.
    std::set<int> picked;
    std::vector<std::string> suggestions;
};

// Empty means "keep the stored value" to the callers, whether the list was never picked in or has
// no selection now. Reading the list directly would lose a stored value that has no item.
std::optional<int> picked_position(window_id dlg, const link_dialog_state& s, int id) {
    if (!s.picked.contains(id)) return std::nullopt;
    return gui::list_selection(dlg, id);
}

// Expects the count buttons to have consecutive ids starting at first. Gives 0 when none is
// checked, so the result is a valid position in either case.
int radio_position(window_id dlg, int first, int count) {
    for (int k = 0; k < count; ++k)
        if (gui::get_check(dlg, first + k) == 1) return k;
    return 0;
}

std::uint32_t with_bit(std::uint32_t bits, int bit, bool on) {
    const std::uint32_t mask = std::uint32_t{1} << bit;
    return on ? bits | mask : bits & ~mask;
}

// The curvature level: the stored one while neither the form nor the Curve list was
// touched; otherwise the Curve position, 0 when the list shows none.
int chosen_curvature(window_id dlg, const link_dialog_state& s) {
    // Picking a form counts as touching the curvature, because update_curve_list may then have cut
    // the options and dropped the old position.
    if (!s.picked.contains(form_list) && !s.picked.contains(curve_list)) return get_link_curvature(s.link.bits);
    return gui::list_selection(dlg, curve_list).value_or(0);
}

// Rebuilds the bits from the stored ones, so a bit no control stands for passes through unchanged.
// Each field is cleared before it is written. The mask 0xFFFFFFCC clears bits 0, 1, 4 and 5, the
// two arrow modes: tail button 2 and head button 1 give 16 * 2 + 1 = 33, that is bits 5 and 0.
std::uint32_t chosen_bits(window_id dlg, const link_dialog_state& s) {
    std::uint32_t bits = s.link.bits & 0xFFFFFFCCu;
    bits |= static_cast<std::uint32_t>(16 * radio_position(dlg, tail_mode_0, 3) + radio_position(dlg, head_mode_0, 3));
    bits = with_bit(bits, 3, gui::get_check(dlg, tilt_box) == 1);
    bits = with_bit(bits, 8, gui::get_check(dlg, label_colour_0 + 1) == 1);
    bits = with_bit(bits, 9, gui::get_check(dlg, no_sequence_box) == 1);
    bits = with_bit(bits, 11, gui::get_check(dlg, multiline_box) == 1);
    bits = with_bit(bits, 12, gui::get_check(dlg, thick_button) == 1);
    // The four bits of the curvature do not lie side by side: its lowest goes to bit 7 and the
    // others to bits 13, 14 and 15. Level 5 (binary 0101) therefore sets bits 7 and 14 and clears
    // 13 and 15.
    const int curve = chosen_curvature(dlg, s);
    bits = with_bit(bits, 7, (curve & 1) != 0);
    bits = with_bit(bits, 13, (curve & 2) != 0);
    bits = with_bit(bits, 14, (curve & 4) != 0);
    bits = with_bit(bits, 15, (curve & 8) != 0);
    // The old arrowheads are taken from the stored bits, so an untouched Tail or Head list writes
    // back the value it had, even one without an item.
    const arrowhead_kinds old = get_link_end_positions(s.link.bits);
    const int tail = picked_position(dlg, s, tail_kind_list).value_or(old.tail);
    const int head = picked_position(dlg, s, head_kind_list).value_or(old.head);
    // Clears bits 17 to 24, four for the tail and four for the head, before the new values go in.
    // Tail 2 and head 3 give 0x40000 + 0x600000 = 0x640000. A tail value of 16 or more would run
    // into the head's bits.
    bits &= 0xFE01FFFFu;
    bits |= (static_cast<std::uint32_t>(tail) << 17) | (static_cast<std::uint32_t>(head) << 21);
    return bits;
}

// The label as typed; the stored bytes while the box still shows them as at first, so that
// bytes the box cannot show (line breaks, non-UTF-8) come back unchanged.
std::string chosen_label(window_id dlg, const link_dialog_state& s) {
    const std::string shown = gui::get_control_text(dlg, label_box);
    return shown == s.shown_label ? s.link.label.str() : shown;
}

// Decides by the old label, not the new one: a Link that had a label keeps its label position, and
// one that had none gets the position from the link defaults. The size check guards the read of
// list[3]; a list of another length leaves the stored position.
std::uint32_t default_label_position(const std::string& old_label, std::uint32_t old_label_pos) {
    if (!old_label.empty()) return old_label_pos;
    const std::vector<int> list = get_link_defaults().list;
    return list.size() == link_defaults_count ? static_cast<std::uint32_t>(list[3]) : old_label_pos;
}

link_row chosen_link(window_id dlg, const link_dialog_state& s) {
    const link_row& old = s.link;
    // Starting from a copy keeps whatever fields are not set below.
    link_row row = old;
    row.ref1 = chosen_object(dlg, from_list).value_or(old.ref1);
    row.ref2 = chosen_object(dlg, to_list).value_or(old.ref2);
    row.bits = chosen_bits(dlg, s);
    // The form needs no look at picked: open_link_properties has already refused a form without a
    // row, so the list starts on the stored one. Form and style share one number, form code * 256
    // + style code: form 2 with style 3 is 515, and 515 / 256 and 515 % 256 give them back.
    const int form = gui::list_selection(dlg, form_list).value_or(form_index(static_cast<int>(old.shape_style / 256)).value_or(0));
    const std::optional<int> style = picked_position(dlg, s, style_list);
    const std::uint32_t style_code = style ? static_cast<std::uint32_t>(style_[*style].code) : old.shape_style % 256;
    row.shape_style = static_cast<std::uint32_t>(lnkshape_[form].code) * 256 + style_code;
    // The From end's code is the low byte of end_pos and the To end's the byte above it, so codes
    // 4 and 7 are stored as 7 * 256 + 4 = 1796. An end the user did not pick keeps its byte, even
    // when lnkpos_ has no such code.
    const std::optional<int> end1 = picked_position(dlg, s, from_end_list);
    const std::optional<int> end2 = picked_position(dlg, s, to_end_list);
    const std::uint32_t code1 = end1 ? static_cast<std::uint32_t>(lnkpos_[*end1].code) : old.end_pos % 256;
    const std::uint32_t code2 = end2 ? static_cast<std::uint32_t>(lnkpos_[*end2].code) : (old.end_pos / 256) % 256;
    // Bits above the two end codes are no end position: they stay as they were.
    row.end_pos = (old.end_pos & 0xFFFF0000u) | (code2 * 256 + code1);
    const std::optional<int> colour = picked_position(dlg, s, colour_list);
    // The colour takes the low 16 bits and the label position the high 16: position 3 with colour
    // 5 is 3 * 65536 + 5 = 196613. The list position can serve as the colour itself because the
    // Color list is filled from 0 upwards.
    const std::uint32_t colour_value = colour ? static_cast<std::uint32_t>(*colour) : old.label_pos_color % 65536;
    row.label_pos_color = default_label_position(old.label, old.label_pos_color / 65536) * 65536 + colour_value;
    row.label = chosen_label(dlg, s);
    return row;
}

// The refusals that keep the dialog open with what was chosen: a Link from an Object to
// itself, and a move onto a pair that already has a Link (a second row under one key).
bool refuse_link_ends(const link_row& old, const link_row& row) {
    if (row.ref1 == row.ref2) {
        seams::user_output.error_box("From and To must be different Objects", "Link Properties");
        return true;
    }
    // The search is made just for a changed pair. With the ends unchanged it would find the Link
    // being edited and refuse every OK.
    const bool moved = row.ref1 != old.ref1 || row.ref2 != old.ref2;
    if (moved && find_link(row.ref1, row.ref2)) {
        seams::user_output.error_box("A Link already exists", "Link Properties");
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- [SECTION] Applying

bool ends_on_locked_level(const link_row& l) {
    // True when both ends exist and share one locked level. Ends on two different levels, or a
    // missing end, do not block the change here.
    const object_row* a = find_object(l.ref1);
    const object_row* b = find_object(l.ref2);
    return a && b && a->level == b->level && level_is_locked(a->level);
}

// Rewrites the Link (old.ref1, old.ref2) as row in one step "Change Link". False, with
// nothing changed, when both old ends lie on one locked level.
bool apply_link_properties(const link_row& old, const link_row& row) {
    // Paired with resume_repeat on both ways out; a new early return needs that call as well.
    suspend_repeat();
    if (ends_on_locked_level(old)) {
        locked_level_warning();
        resume_repeat();
        return false;
    }
    clear_marks();
    mark_link(old.ref1, old.ref2);
    undo_step step("Change Link");
    // The row is looked up by its old ends, since row may already carry a new pair. From here on
    // the Link is known by the new pair, which is why the second mark_link takes the refs from
    // row.
    replace_link(old.ref1, old.ref2, row);
    mark_link(row.ref1, row.ref2);
    // The step is closed explicitly, before the document and view are marked changed and the focus
    // moves, rather than at the end of the function.
    step.close();
    mark_document_changed();
    mark_view_changed();
    clear_marks();
    focus_view_window();
    resume_repeat();
    return true;
}

// ---------------------------------------------------------------- [SECTION] Handler

void fill_link_dialog(window_id dlg, link_dialog_state& s) {
    const link_row& l = s.link;
    // The stored label comes first in the drop-down, ahead of the sorted suggestions.
    gui::add_list_item(dlg, label_box, l.label);
    for (const std::string& text : s.suggestions) gui::add_list_item(dlg, label_box, text);
    gui::set_control_text(dlg, label_box, l.label);
    // Read back from the box rather than copied from the Link, because the box may show the label
    // differently. chosen_label compares against this text, so it has to be taken right after the
    // box is set and before the user can type.
    s.shown_label = gui::get_control_text(dlg, label_box);

    // Items go in table order here and for the styles: later code uses a list position directly as
    // an index into lnkshape_ and style_.
    for (const link_form_row& r : lnkshape_) gui::add_list_item(dlg, form_list, r.menu_text);
    gui::make_owner_drawn_combo(dlg, form_list, item_height, draw_link_form_item);
    select_or_none(dlg, form_list, form_index(static_cast<int>(l.shape_style / 256)));
    for (const link_code_row& r : style_) gui::add_list_item(dlg, style_list, r.name);
    select_or_none(dlg, style_list, index_of_code(style_, static_cast<int>(l.shape_style % 256)));

    // The Curve list starts at the stored level, cut to the form's options by update_curve_list.
    for (int k = 0; k < 16; ++k) gui::add_list_item(dlg, curve_list, std::to_string(k));
    // Level 9 on a form with four options is cut to position 3. The sixteen items above are
    // provisional: update_curve_list, run later from create_link_dialog, replaces them and keeps
    // this position. A form without options gives -1, which selects nothing.
    const int curve_options = static_cast<int>(lnkshape_[gui::list_selection(dlg, form_list).value_or(0)].curve_options.size());
    select_or_none(dlg, curve_list, std::min(get_link_curvature(l.bits), curve_options - 1));

    for (int k = 0; k < palette_size; ++k) gui::add_list_item(dlg, colour_list, std::to_string(k));
    gui::make_owner_drawn_combo(dlg, colour_list, item_height, palette_swatch_painter());
    select_or_none(dlg, colour_list, static_cast<int>(l.label_pos_color % 65536));

    const arrowhead_kinds kinds = get_link_end_positions(l.bits);
    for (int id : {tail_kind_list, head_kind_list}) {
        // The texts run from 1 but the stored values are positions from 0, so a stored tail of 2
        // selects the item "3".
        for (int k = 1; k <= arrowhead_style_count; ++k) gui::add_list_item(dlg, id, std::to_string(k));
        gui::make_owner_drawn_combo(dlg, id, item_height, draw_arrowhead_item);
    }
    select_or_none(dlg, tail_kind_list, kinds.tail);
    select_or_none(dlg, head_kind_list, kinds.head);

    gui::set_check(dlg, tilt_box, (l.bits >> 3) & 1);
    gui::set_check(dlg, multiline_box, (l.bits >> 11) & 1);
    gui::set_check(dlg, no_sequence_box, (l.bits >> 9) & 1);
    // Each mode is a two-bit field that can hold 0 to 3, but there are three buttons, so a 3 shows
    // on the last one.
    gui::set_check(dlg, tail_mode_0 + std::min<int>((l.bits & 0x30) >> 4, 2), 1);
    gui::set_check(dlg, head_mode_0 + std::min<int>(l.bits & 3, 2), 1);
    gui::set_check(dlg, label_colour_0 + static_cast<int>((l.bits >> 8) & 1), 1);
    // Works because thick_button is taken to be the id after thin_button; chosen_bits reads the
    // same choice back through thick_button. The label colour pair above follows the same pattern.
    gui::set_check(dlg, thin_button + static_cast<int>((l.bits >> 12) & 1), 1);
}

void create_link_dialog(window_id dlg, link_dialog_state& s) {
    set_control_font(0, dlg, from_list);
    set_control_font(0, dlg, to_list);
    dialog_open_hook(dlg, link_dialog_id, 0);
    // This frame lies wholly inside the "Tail ---------> Head" group box and stays hidden.
    gui::show_control(dlg, head_mode_group, false);
    // Must run before update_curve_list and update_thickness_buttons below, which work from the
    // selections made here in the Shape, Curve and Style lists.
    fill_link_dialog(dlg, s);
    fill_object_lists(dlg, s.link);
    for (const link_code_row& r : lnkpos_) {
        gui::add_list_item(dlg, from_end_list, r.name);
        gui::add_list_item(dlg, to_end_list, r.name);
    }
    select_or_none(dlg, from_end_list, index_of_code(lnkpos_, static_cast<int>(s.link.end_pos % 256)));
    select_or_none(dlg, to_end_list, index_of_code(lnkpos_, static_cast<int>((s.link.end_pos / 256) % 256)));
    show_link_level_and_length(dlg, s.link.ref1, s.link.ref2);
    update_curve_list(dlg);
    update_thickness_buttons(dlg);
    // The level of the From end decides about the OK button, with 0 standing in for an Object that
    // has no level. apply_link_properties tests both ends again before it changes anything.
    enable_ok_unless_locked(dlg, get_object_level(s.link.ref1).value_or(0));
    restore_dialog_extension(dlg, link_dialog_id, extend_button);
}

// Works on state owned by open_link_properties. out is written in one place, on an OK that
// refuse_link_ends let through, so it is still empty after any other way of closing.
gui::result dlg_link_eh(window_id dlg, const gui::event& e, link_dialog_state& s, std::optional<link_row>& out) {
    switch (e.kind) {
        case gui::event_kind::create: create_link_dialog(dlg, s); return 0;
        case gui::event_kind::size:
            stretch_control_to_dialog(dlg, label_box, label_right_margin_units, 0);
            return common_dialog_steps(dlg, e);
        case gui::event_kind::control:
            if (e.notify == gui::notify_code::selection_changed) {
                // Recorded before the updates below, so that the reading functions take the new
                // selection instead of the stored value.
                s.picked.insert(e.control_id);
                if (e.control_id == form_list) update_curve_list(dlg);
                if (e.control_id == style_list) update_thickness_buttons(dlg);
                if (e.control_id == from_list || e.control_id == to_list) {
                    // Level and length are refreshed for the pair now chosen, before it is stored.
                    // When either list has no usable item the old texts stay.
                    const std::optional<std::uint16_t> a = chosen_object(dlg, from_list);
                    const std::optional<std::uint16_t> b = chosen_object(dlg, to_list);
                    if (a && b) show_link_level_and_length(dlg, *a, *b);
                }
                return 0;
            }
            if (e.notify != gui::notify_code::clicked) return std::nullopt;
            if (e.control_id == extend_button) {
                toggle_dialog_extension(dlg, extend_button, narrow_units, from_end_list, wide_units);
                return 0;
            }
            if (e.control_id == gui::ok_id) {
                const link_row row = chosen_link(dlg, s);
                // Returning without end_dialog keeps the dialog open with all choices in place, so
                // the user can correct the ends and press OK again.
                if (refuse_link_ends(s.link, row)) return 0;
                out = row;
                gui::end_dialog(dlg, gui::ok_id);
                return 0;
            }
            if (e.control_id == gui::cancel_id) {
                // Cancel and the close request both drop the mark that open_link_properties put on
                // the Link. After an OK, apply_link_properties clears the marks itself once the
                // Link is rewritten.
                clear_marks();
                return std::nullopt;
            }
            return std::nullopt;
        case gui::event_kind::closerequest: clear_marks(); return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

// ---------------------------------------------------------------- [SECTION] Opening

bool link_dialog_is_open() {
    // Looks for a row with this dialog's id in the table of modal dialogs; open_link_properties
    // uses it to turn down a second opening.
    return modaldlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == link_dialog_id; }) !=
           modaldlg_inst_.npos;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Suggestions

std::vector<std::string> load_label_suggestions(const std::string& path) {
    std::string text;
    try {
        text = read_whole_file(path, label_suggestions_max_bytes);
    } catch (const numbered_error&) {
        // Missing, unreadable or too big: no suggestions, and the label box works as ever.
        return {};
    }
    string_list lines;
    std::size_t from = 0;
    // The line limit applies in file order, before sorting, so a longer file gives its first lines
    // and not the alphabetically first ones. Empty lines are kept, but a line break at the very
    // end adds none: "a\r\n\nb\n" gives "a", "" and "b".
    while (from < text.size() && lines.size() < label_suggestions_max_lines) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // After a last line without a line break this is one past the size of the text, which the
        // loop condition handles before text is read again.
        from = end + 1;
    }
    return sort_strings(lines);
}

bool open_link_properties(window_id parent) {
    if (link_dialog_is_open()) return false;
    if (marked_link_.empty()) return false;
    // Copied rather than referenced, because the marks are cleared on the next line. Of several
    // marked Links the first is edited, and it alone is marked again.
    const marked_link_row first = marked_link_[marked_link_.first()];
    clear_marks();
    mark_link(first.ref1, first.ref2);
    const std::optional<link_row> l = get_link(first.ref1, first.ref2);
    if (!l) return false;
    if (is_temporary_link(*l)) {
        seams::user_output.error_box("Cannot change Temporary Link", "Link Properties");
        return false;
    }
    // Without this test the Shape list would open with no selection, and the code that indexes
    // lnkshape_ by it would fall back to the first form, so an OK would change the form unasked.
    if (!form_index(static_cast<int>(l->shape_style / 256))) return false;

    link_dialog_state state;
    state.link = *l;
    // Read afresh at each opening, so an edited suggestions file takes effect the next time the
    // dialog opens.
    state.suggestions = load_label_suggestions(program_folder("relate.l"));
    std::optional<link_row> chosen;
    // The handler holds references to state and chosen. That works because the call returns after
    // the dialog has ended, while both locals still exist.
    const int code = gui::run_modal_dialog(link_dialog, parent, [&state, &chosen](window_id dlg, const gui::event& e) {
        return dlg_link_eh(dlg, e, state, chosen);
    });
    if (code != gui::ok_id || !chosen) return false;
    // The result is that of the rewrite, so an OK on a Link whose ends share a locked level still
    // returns false.
    return apply_link_properties(state.link, *chosen);
}

}  // namespace mdr
