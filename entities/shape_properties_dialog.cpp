// Shape Properties and Shape Defaults: their templates, the owner-drawn line-style, fill-style
// and colour items, the enabling rules, Flip, and the "Change Shape" step of OK.
//
// [SECTION] Kind list and items   [SECTION] Shape Properties   [SECTION] Shape Defaults
#include "entities/shape_properties_dialog.h"
#include "shell/state/change_marks.h"

#include <optional>
#include <string>
#include <string_view>

#include "controls/control_helpers.h"
#include "controls/palette_swatch.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "entities/make_copies_dialog.h"
#include "entities/shape_services.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/owner_combo.h"
#include "platform/gui/windows.h"
#include "render/arrowheads.h"
#include "render/toolbox_faces.h"
#include "render/toolbox_tools.h"
#include "shell/commands/menu_state.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Kind list and items

// The ready-made outlines after the Toolbox's own shapes.
constexpr std::int32_t outline_kinds_[] = {29, 30, 37, 35, 36, 31, 32, 33, 34};
// The kinds for which Rotate 90 deg is enabled. 35, 33 and 34 come from the ready-made outlines;
// the other outlines cannot be rotated here.
constexpr std::int32_t rotatable_kinds_[] = {5, 6, 21, 22, 10, 11, 12, 13, 35, 33, 34};

// Owner-drawn items are 15 pixels high (and 100 wide).
constexpr int item_height = 15;
// Pixels kept at the left of a fill-style item for its number; the swatch begins 2 pixels after
// it, at x 18.
constexpr int fill_number_width = 16;

bool is_rotatable(std::int32_t kind) {
    for (std::int32_t k : rotatable_kinds_)
        if (k == kind) return true;
    return false;
}

// The inverse of selected_kind: the place of a kind in the Shape combo. None for a kind the combo
// does not offer, which open_shape_properties uses to refuse such a Shape.
std::optional<int> kind_position(std::int32_t kind) {
    const std::vector<std::int32_t> kinds = shape_kind_list();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == kind) return static_cast<int>(i);
    return std::nullopt;
}

void paint_line_style_item(gui::draw_context& dc, const gui::owner_item& item) {
    draw_shape_style_sample(item.index, dc, item.selected ? 1 : 0, {0, 0, item.width, item.height});
}

// The index in decimal, then a swatch of the hatch of brush style index + 1.
void paint_fill_style_item(gui::draw_context& dc, const gui::owner_item& item) {
    dc.set_background(gui::background_mode::opaque, gui::white);
    dc.set_text_colour(gui::black);
    dc.draw_text(0, 0, fill_number_width, item.height, std::to_string(item.index),
                 gui::text_flag::single_line | gui::text_flag::vcentre | gui::text_flag::centre);
    // Item 0 takes brush style 1, and the last item with a swatch is the one whose index + 1 is
    // diagonal_cross. An index beyond that shows only its number, so the cast never makes a style
    // past the end of the enumeration.
    if (item.index >= 0 && item.index <= static_cast<int>(gui::brush_style::diagonal_cross) - 1) {
        dc.set_pen({1, gui::pen_style::solid, gui::black});
        dc.set_brush({static_cast<gui::brush_style>(item.index + 1), gui::black});
        dc.rectangle(fill_number_width + 2, 2, item.width - 3, item.height - 2);
    }
    // The frame is drawn last and hollow, so it surrounds the number and swatch without covering
    // them.
    if (item.selected) {
        dc.set_pen({1, gui::pen_style::solid, gui::black});
        dc.set_brush({gui::brush_style::hollow, gui::white});
        dc.rectangle(0, 0, item.width, item.height);
    }
}

// A combo's choice, or none when it shows no item: a stored value outside the list keeps
// the combo empty, and then the value stays as it was.
std::optional<int> chosen(window_id dlg, int id) { return gui::list_selection(dlg, id); }

// The items must already be in the list, since the index is checked against the current count. An
// index outside it selects nothing; chosen then gives none and the stored value survives OK. A
// line style of 3, for example, has no item among the three offered.
void select_if_listed(window_id dlg, int id, int index) {
    if (index >= 0 && index < gui::list_count(dlg, id)) gui::set_list_selection(dlg, id, index);
}

using gui::fixed_control;

// ---------------------------------------------------------------- [SECTION] Shape Properties

using namespace shape_dialogs_ctl;
constexpr int narrow_units = 54;
constexpr int wide_units = 80;
// The items read 1 to 65 but the stored curvature is the item's index, 0 to 64.
constexpr int curvature_items = 65;
// Margins for repainting, in the units of the Shape's coordinates: the wide one surrounds the old
// and new rectangles after OK, the narrow one serves a flip, which keeps the Shape in the same
// rectangle.
constexpr int new_rect_margin = 100;
constexpr int flip_margin = 4;
// Used both by the picture's control in the template and by the host class made in
// open_shape_properties; the two must agree for the picture to be painted.
constexpr std::string_view picture_class = "shape_picture";

using gui::control_kind;
// The controls from x 194 on, the position group, lie beyond the dialog's width of 188, so they
// come into view only when the >> button widens it.
const gui::control_template shape_controls[] = {
    fixed_control(10870, control_kind::static_text, "Shape", 6, 8, 42, 10),
    fixed_control(kind_combo, control_kind::combo_box, "", 50, 6, 90, 14),
    fixed_control(picture_button, control_kind::host, picture_class, 150, 4, 30, 26),
    fixed_control(10859, control_kind::static_text, "Level", 6, 26, 42, 10),
    fixed_control(level_combo, control_kind::combo_box, "", 50, 24, 50, 14),
    fixed_control(10860, control_kind::static_text, "Curvature", 6, 44, 42, 10),
    fixed_control(curvature_combo, control_kind::combo_box, "", 50, 42, 50, 14),
    fixed_control(10865, control_kind::static_text, "Line Style", 6, 62, 42, 10),
    fixed_control(line_style_combo, control_kind::combo_box, "", 50, 60, 90, 14),
    fixed_control(10872, control_kind::group_box, "Line", 6, 78, 84, 28),
    fixed_control(thin_radio, control_kind::radio_button, "Thin", 12, 90, 36, 12),
    fixed_control(thick_radio, control_kind::radio_button, "Thick", 50, 90, 36, 12),
    fixed_control(10856, control_kind::group_box, "Line color", 96, 78, 88, 28),
    fixed_control(as_above_radio, control_kind::radio_button, "As above", 100, 90, 44, 12),
    fixed_control(global_line_radio, control_kind::radio_button, "Global", 146, 90, 36, 12),
    fixed_control(10863, control_kind::static_text, "Fill Style", 6, 112, 42, 10),
    fixed_control(fill_style_combo, control_kind::combo_box, "", 50, 110, 90, 14),
    fixed_control(10864, control_kind::static_text, "Fill Color", 6, 130, 42, 10),
    fixed_control(fill_colour_combo, control_kind::combo_box, "", 50, 128, 90, 14),
    fixed_control(group_check, control_kind::check_box, "Group", 6, 148, 40, 10, gui::control_style::disabled),
    fixed_control(rotate_check, control_kind::check_box, "Rotate 90 deg", 50, 148, 70, 10),
    fixed_control(ref_label, control_kind::static_text, "Ref#", 126, 148, 58, 10),
    fixed_control(flip_lr_button, control_kind::button, "Flip &Left-Right", 6, 164, 58, 14),
    fixed_control(flip_ud_button, control_kind::button, "Flip &Up-Down", 68, 164, 58, 14),
    fixed_control(make_copies_button, control_kind::button, "&Make Copies...", 130, 164, 54, 14),
    fixed_control(gui::ok_id, control_kind::default_button, "&OK", 6, 184, 50, 14),
    fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 60, 184, 50, 14),
    fixed_control(extension_button, control_kind::button, ">>", 134, 184, 20, 14),
    fixed_control(10871, control_kind::group_box, "Rectangular Position", 194, 4, 110, 86),
    fixed_control(10842, control_kind::static_text, "Top", 200, 18, 32, 10),
    fixed_control(top_edit, control_kind::edit, "", 236, 16, 50, 12),
    fixed_control(10843, control_kind::static_text, "Left", 200, 36, 32, 10),
    fixed_control(left_edit, control_kind::edit, "", 236, 34, 50, 12),
    fixed_control(10844, control_kind::static_text, "Right", 200, 54, 32, 10),
    fixed_control(right_edit, control_kind::edit, "", 236, 52, 50, 12),
    fixed_control(10845, control_kind::static_text, "Bot", 200, 72, 32, 10),
    fixed_control(bottom_edit, control_kind::edit, "", 236, 70, 50, 12),
};
const gui::dialog_template shape_dialog{shape_dialog_id, "Shape Properties", 188, 204, gui::dialog_layout::fixed, true,
                                        shape_controls};

// Pairs an edit with the name given to its integer field. fill_shape_dialog walks this table
// beside an array of values in the order top, left, right, bottom, so a reordering here must be
// made there too.
struct position_field_row {
    int id;
    const char* name;
};
constexpr position_field_row position_fields_[] = {
    {top_edit, "Top"}, {left_edit, "Left"}, {right_edit, "Right"}, {bottom_edit, "Bottom"}};

// How the dialog ended besides OK and Cancel: the step it leaves to its opener.
constexpr int ended_by_flip = 3;
// Make Copies is opened by open_shape_properties after this dialog has ended, not from inside its
// handler.
constexpr int ended_for_copies = 4;

// The kind the picture button shows; one Shape Properties is open at a time.
std::int32_t picture_kind_ = 0;

// Handles painting alone and leaves other events to the host. The kind comes from picture_kind_,
// so whoever changes that must invalidate this window; the button face is centred on a grey
// ground.
gui::result shape_picture_eh(window_id w, const gui::event& e) {
    if (e.kind != gui::event_kind::update) return std::nullopt;
    gui::draw_context dc = gui::draw_context::for_window(w);
    const gui::screen_rect c = gui::client_rect(w);
    dc.fill_rect(0, 0, c.width(), c.height(), gui::rgb(192, 192, 192));
    draw_button_face(dc, get_shape_bitmap(picture_kind_), (c.width() - button_face_width) / 2,
                     (c.height() - button_face_height) / 2);
    dc.flush();
    return 0;
}

// Turns the combo's position back into a kind through the same list that ordered its items. None
// when no item is shown, which callers replace with a value of their own.
std::optional<std::int32_t> selected_kind(window_id dlg) {
    const std::optional<int> pos = chosen(dlg, kind_combo);
    const std::vector<std::int32_t> kinds = shape_kind_list();
    if (!pos || *pos < 0 || static_cast<std::size_t>(*pos) >= kinds.size()) return std::nullopt;
    return kinds[static_cast<std::size_t>(*pos)];
}

// Run after filling and after a new choice of kind. With nothing chosen the kind counts as 0.
// Polygon and polyline cannot be flipped here, because flip_shape works by swapping sides of the
// rectangle.
void apply_kind_rules(window_id dlg) {
    const std::int32_t kind = selected_kind(dlg).value_or(0);
    gui::enable_control(dlg, curvature_combo, kind == shape_kind::curve);
    gui::enable_control(dlg, rotate_check, is_rotatable(kind));
    const bool flips = kind != shape_kind::polygon && kind != shape_kind::polyline;
    gui::enable_control(dlg, flip_lr_button, flips);
    gui::enable_control(dlg, flip_ud_button, flips);
    // Set before the picture is invalidated, since its next paint reads this variable.
    picture_kind_ = kind;
    if (const window_id picture = gui::host_window(dlg, picture_button); picture != no_window) gui::invalidate(picture);
}

// Together with apply_line_style_rules this keeps thick lines solid: Thick disables the line-style
// combo, and a style other than Solid disables Thick. The user must undo one choice before making
// the other.
void apply_width_rules(window_id dlg) { gui::enable_control(dlg, line_style_combo, gui::get_check(dlg, thick_radio) != 1); }

// Index 0 is Solid. An empty combo does not equal 0 either, so a stored style outside the list
// also disables Thick.
void apply_line_style_rules(window_id dlg) { gui::enable_control(dlg, thick_radio, chosen(dlg, line_style_combo) == 0); }

// Items are added before a selection is made, because select_if_listed checks the count. The
// enabling rules are not applied here; the create step runs them afterwards, when the controls
// hold their values.
void fill_shape_dialog(window_id dlg, const shape_row& s) {
    // Captions and the nine names must follow the order of shape_kind_list, as only the position
    // links an item to its kind. The names match outline_kinds_ one for one: Box is 29, Component
    // 30, Flag 37, and so on to Trapezium, 34.
    for (const shapebar_entry& e : shapebar_choice(toolbox_group::drawing)) gui::add_list_item(dlg, kind_combo, e.caption);
    for (std::string_view name : {"Box", "Component", "Flag", "Hexagon", "Keyboard", "Note", "Package", "Parallelogram",
                                  "Trapezium"})
        gui::add_list_item(dlg, kind_combo, name);
    if (const std::optional<int> pos = kind_position(s.kind)) gui::set_list_selection(dlg, kind_combo, *pos);

    for (int level = lowest_level; level <= highest_level; ++level) gui::add_list_item(dlg, level_combo, std::to_string(level));
    // Levels need not start at 0, so the index is the distance from lowest_level;
    // shape_from_dialog adds it back.
    select_if_listed(dlg, level_combo, s.level - lowest_level);
    for (int n = 1; n <= curvature_items; ++n) gui::add_list_item(dlg, curvature_combo, std::to_string(n));
    // curve_fill packs two values: curvature in the high byte, fill colour in the low one. 773 is
    // 3 * 256 + 5, so it selects curvature index 3, shown as 4, and colour 5.
    select_if_listed(dlg, curvature_combo, s.curve_fill / 256);

    for (std::string_view name : {"Solid", "Dashed", "Dotted"}) gui::add_list_item(dlg, line_style_combo, name);
    gui::make_owner_drawn_combo(dlg, line_style_combo, item_height, paint_line_style_item);
    // The line style sits in bits 2 and 3 of Style and the fill style in bits 8 to 15. A Style of
    // 0x305 gives line style 1, Dashed, and fill style 3.
    select_if_listed(dlg, line_style_combo, (s.style >> 2) & 3);
    for (const shapebar_entry& e : shapebar_choice(toolbox_group::fill)) gui::add_list_item(dlg, fill_style_combo, e.caption);
    gui::make_owner_drawn_combo(dlg, fill_style_combo, item_height, paint_fill_style_item);
    select_if_listed(dlg, fill_style_combo, (s.style >> 8) & 0xFF);
    for (int i = 0; i < palette_size; ++i) gui::add_list_item(dlg, fill_colour_combo, std::to_string(i));
    gui::make_owner_drawn_combo(dlg, fill_colour_combo, item_height, palette_swatch_painter());
    select_if_listed(dlg, fill_colour_combo, s.curve_fill % 256);

    // One radio button of each pair is checked, so the thin and As above cases are simply the
    // absence of their bits.
    gui::set_check(dlg, (s.style & shape_style::thick) != 0 ? thick_radio : thin_radio, 1);
    gui::set_check(dlg, (s.style & shape_style::global_line) != 0 ? global_line_radio : as_above_radio, 1);
    gui::set_check(dlg, group_check, (s.style & shape_style::group_member) != 0 ? 1 : 0);
    gui::set_check(dlg, rotate_check, (s.style & shape_style::rotated) != 0 ? 1 : 0);
    const std::int32_t values[] = {s.top, s.left, s.right, s.bottom};
    for (std::size_t k = 0; k < std::size(position_fields_); ++k) {
        // The same limit bounds a coordinate on both sides of zero, so negative positions are
        // accepted.
        gui::set_integer_field(dlg, position_fields_[k].id, {position_fields_[k].name, -coordinate_limit, coordinate_limit, true});
        gui::set_control_text(dlg, position_fields_[k].id, std::to_string(values[k]));
    }
    gui::set_control_text(dlg, ref_label, "Ref# = " + std::to_string(s.ref));
}

// The record OK makes of the dialog's values over the stored Shape s. A combo left empty
// (its stored value was outside the list) keeps that value; Style bits the dialog does not
// show (0x80, 0x10000 and above) are kept too.
shape_row shape_from_dialog(window_id dlg, const shape_row& s) {
    // Starting from a copy carries over the fields that have no control here, such as the Shape's
    // number.
    shape_row out = s;
    out.kind = selected_kind(dlg).value_or(s.kind);
    if (const std::optional<int> level = chosen(dlg, level_combo)) out.level = *level + lowest_level;
    const int curvature = chosen(dlg, curvature_combo).value_or(s.curve_fill / 256);
    const int fill_colour = chosen(dlg, fill_colour_combo).value_or(s.curve_fill % 256);
    // Packs the two values the way fill_shape_dialog took them apart: curvature index 3 and colour
    // 5 give 773. An empty combo supplies its old half, so changing one leaves the other intact.
    out.curve_fill = static_cast<std::uint16_t>(curvature * 256 + fill_colour);
    const int fill_index = chosen(dlg, fill_style_combo).value_or((s.style >> 8) & 0xFF);
    const int line_style = chosen(dlg, line_style_combo).value_or((s.style >> 2) & 3);
    const int thick = gui::get_check(dlg, thick_radio) == 1 ? 1 : 0;
    const int global_line = gui::get_check(dlg, global_line_radio) == 1 ? 1 : 0;
    const int rotated = gui::get_check(dlg, rotate_check) == 1 ? 1 : 0;
    const int group = gui::get_check(dlg, group_check) == 1 ? 1 : 0;
    // These bits are taken from the stored Style; the remaining low bits are rebuilt from the
    // controls, so a flag that was cleared in the dialog does not linger.
    const std::int32_t unshown = s.style & (~0xFFFF | 0x80);
    // The terms occupy separate bits, so adding them cannot carry from one into another. Bit 0 has
    // no control: it is set when the fill index is above 0. Fill 2, Dotted and rotated, with the
    // rest off, give 512 + 8 + 16 + 1 = 537, or 0x219.
    out.style = unshown | (fill_index * 256 + line_style * 4 + global_line * 0x40 + rotated * 0x10 + group * 0x20 +
                           thick * 2 + (fill_index > 0 ? 1 : 0));
    // A field that yields no integer keeps the stored coordinate, so one unreadable entry does not
    // discard the other changes.
    out.top = gui::integer_field_value(dlg, top_edit).value_or(s.top);
    out.left = gui::integer_field_value(dlg, left_edit).value_or(s.left);
    out.right = gui::integer_field_value(dlg, right_edit).value_or(s.right);
    out.bottom = gui::integer_field_value(dlg, bottom_edit).value_or(s.bottom);
    return out;
}

// Stores the new record as one undo step and marks what must be repainted. The record in before
// must be the one stored until now, since its rectangle tells where the Shape was drawn. Repeat is
// suspended for the whole change, so a return added in the middle would have to resume it.
void change_shape(const shape_row& before, const shape_row& after) {
    suspend_repeat();
    // Opened before set_shape, so that the write falls inside the step, and closed before the
    // repainting marks, which are no part of it.
    undo_step step("Change Shape");
    set_shape(after);
    step.close();
    // The old place too: a moved Shape must not stay drawn where it was.
    mark_area_changed({before.left, before.top, before.right, before.bottom}, new_rect_margin);
    mark_area_changed({after.left, after.top, after.right, after.bottom}, new_rect_margin);
    mark_document_changed();
    focus_view_window();
    resume_repeat();
}

// False, changing nothing, when the Shape's level or the document is locked.
bool flip_shape(std::uint16_t ref, bool left_right) {
    // Works on the stored record, not on the dialog's values, so edits not yet confirmed with OK
    // play no part in a flip.
    const std::optional<shape_row> s = get_shape(ref);
    if (!s || hooks::shell.check_level_lock(s->level, true)) return false;
    shape_row flipped = *s;
    // A flip is recorded as swapped sides: left 10 and right 50 become left 50 and right 10. Left
    // may therefore exceed right in a stored Shape, and code that needs an ordered rectangle must
    // not assume otherwise. A second flip restores the first state.
    if (left_right)
        std::swap(flipped.left, flipped.right);
    else
        std::swap(flipped.top, flipped.bottom);
    undo_step step(left_right ? "Flip L-R" : "Flip U-D");
    set_shape(flipped);
    step.close();
    clear_marks();
    // The old record's rectangle suffices, because swapping sides leaves the covered area the
    // same.
    mark_area_changed({s->left, s->top, s->right, s->bottom}, flip_margin);
    return true;
}

// Shared by open_shape_properties and the handler for one run of the dialog. ref finds the record
// again, opened is the snapshot the controls are filled from, and result stays empty unless OK
// finds the Shape still present.
struct shape_dialog_state {
    std::uint16_t ref = 0;
    shape_row opened;
    std::optional<shape_row> result;
};

// Only Flip changes the Shape from in here. OK merely leaves a record in st.result and Make Copies
// an end code, both for open_shape_properties to act on once the dialog is gone.
gui::result dlg_shape_eh(window_id dlg, const gui::event& e, shape_dialog_state& st) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, shape_dialog_id, 0);
            fill_shape_dialog(dlg, st.opened);
            // The rules read the combos and radio buttons, so they must come after the filling.
            apply_kind_rules(dlg);
            apply_width_rules(dlg);
            apply_line_style_rules(dlg);
            enable_ok_unless_locked(dlg, st.opened.level);
            restore_dialog_extension(dlg, shape_dialog_id, extension_button);
            return 0;
        case gui::event_kind::closerequest:
            // Closing the window and pressing Cancel both drop the marks, then return no result,
            // so the closing itself is left to the caller of this handler.
            clear_marks();
            return std::nullopt;
        case gui::event_kind::control:
            switch (e.control_id) {
                case kind_combo:
                    // A combo also reports other events; only a changed selection can alter which
                    // controls apply.
                    if (e.notify == gui::notify_code::selection_changed) apply_kind_rules(dlg);
                    return 0;
                case line_style_combo:
                    if (e.notify == gui::notify_code::selection_changed) apply_line_style_rules(dlg);
                    return 0;
                case thin_radio:
                case thick_radio: apply_width_rules(dlg); return 0;
                case extension_button:
                    toggle_dialog_extension(dlg, extension_button, extension_units(narrow_units), right_edit,
                                            extension_units(wide_units));
                    return 0;
                case flip_lr_button:
                case flip_ud_button:
                    // A refused flip leaves the dialog open. A successful one is already stored,
                    // so the dialog ends with its own code and its other edits are dropped.
                    if (e.notify == gui::notify_code::clicked && flip_shape(st.ref, e.control_id == flip_lr_button))
                        gui::end_dialog(dlg, ended_by_flip);
                    return 0;
                case make_copies_button:
                    if (e.notify == gui::notify_code::clicked) gui::end_dialog(dlg, ended_for_copies);
                    return 0;
                case gui::ok_id: {
                    if (e.notify != gui::notify_code::clicked) return 0;
                    // Read again: the record may have changed while the dialog was open.
                    const std::optional<shape_row> now = get_shape(st.ref);
                    // The dialog's values are laid over the fresh record, so values without a
                    // control come from now and not from opened. If the Shape is gone, result
                    // stays empty and the opener changes nothing.
                    if (now) st.result = shape_from_dialog(dlg, *now);
                    gui::end_dialog(dlg, gui::ok_id);
                    return 0;
                }
                case gui::cancel_id:
                    clear_marks();
                    return std::nullopt;
                default: return std::nullopt;
            }
        default: break;
    }
    // Reached by event kinds without a case above; control events return inside the switch.
    return common_dialog_steps(dlg, e);
}

// The owner for Make Copies, which opens after Shape Properties has closed; the opener falls back
// to its own parent when this gives none.
std::optional<window_id> frame_window() { return only_window(main_inst_); }

// ---------------------------------------------------------------- [SECTION] Shape Defaults

const gui::control_template defaults_controls[] = {
    {10472, control_kind::static_text, "Line Style", 0, 0},
    {default_line_combo, control_kind::combo_box, "", 0, 1},
    {10470, control_kind::static_text, "Global Line Color", 1, 0},
    {global_colour_combo, control_kind::combo_box, "", 1, 1},
    {gui::ok_id, control_kind::default_button, "&OK", 2, 0},
    {gui::cancel_id, control_kind::button, "&Cancel", 2, 1},
};
// In this grid layout the two numbers after a control's text are its row and column, not a
// position in units as in the fixed Shape Properties template.
const gui::dialog_template defaults_dialog{defaults_dialog_id, "Shape Defaults", 150, 60, gui::dialog_layout::grid, false,
                                           defaults_controls};

// A member is empty when its combo shows no item, which tells open_shape_defaults to leave that
// setting alone.
struct defaults_choice {
    std::optional<int> line_style;
    std::optional<int> colour;
};

// Only collects the choices; nothing is stored while the dialog is open. out stays empty unless OK
// is clicked, so Cancel and closing need no undoing.
gui::result dlg_shape_defaults_eh(window_id dlg, const gui::event& e, std::optional<defaults_choice>& out) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, defaults_dialog_id, 0);
            for (std::string_view name : {"Solid", "Dash", "Dot"}) gui::add_list_item(dlg, default_line_combo, name);
            gui::make_owner_drawn_combo(dlg, default_line_combo, item_height, paint_line_style_item);
            // The current default is the value in the table's first row; an empty table counts as
            // Solid, index 0.
            select_if_listed(dlg, default_line_combo, line_para_.empty() ? 0 : line_para_[line_para_.first()].value);
            for (int i = 0; i < palette_size; ++i) gui::add_list_item(dlg, global_colour_combo, std::to_string(i));
            gui::make_owner_drawn_combo(dlg, global_colour_combo, item_height, palette_swatch_painter());
            select_if_listed(dlg, global_colour_combo, get_para(para::shape_line_colour));
            return 0;
        case gui::event_kind::control:
            if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) {
                // Both combos are read before the dialog ends, while their controls still exist.
                out = defaults_choice{chosen(dlg, default_line_combo), chosen(dlg, global_colour_combo)};
                gui::end_dialog(dlg, gui::ok_id);
                return 0;
            }
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

// The single source of the Shape combo's order: the Toolbox's drawing shapes, then the ready-made
// outlines. kind_position and selected_kind both search it, so a position means the same kind in
// either direction.
std::vector<std::int32_t> shape_kind_list() {
    std::vector<std::int32_t> out;
    for (const shapebar_entry& e : shapebar_choice(toolbox_group::drawing)) out.push_back(e.style);
    out.insert(out.end(), std::begin(outline_kinds_), std::end(outline_kinds_));
    return out;
}

// Works on the first marked Shape. True means that OK stored a change or that Make Copies returned
// true; a flip gives false here, although flip_shape has stored it by then.
bool open_shape_properties(window_id parent) {
    if (marked_shape_.empty()) return false;
    const std::uint16_t ref = marked_shape_[marked_shape_.first()].ref;
    if (ref == 0) return false;  // the marked region is no Shape
    const std::optional<shape_row> s = get_shape(ref);
    // A kind missing from the combo could not be shown, so such a Shape is not opened.
    if (!s || !kind_position(s->kind)) return false;
    shape_dialog_state st{ref, *s, std::nullopt};
    int code = gui::cancel_id;
    {
        // Must exist before the dialog is created, because the template's picture control names
        // this class, and must outlast it; the block ends its life once the modal run is over.
        const ctl_host_class picture(std::string(picture_class), shape_picture_eh);
        // Set ahead of the run, so the picture has the right kind from its first paint and not
        // that of the Shape opened before.
        picture_kind_ = s->kind;
        code = gui::run_modal_dialog(shape_dialog, parent,
                                     [&st](window_id dlg, const gui::event& e) { return dlg_shape_eh(dlg, e, st); });
    }
    // The edits made in Shape Properties are not stored on this path; Make Copies starts from the
    // Shape as it stands.
    if (code == ended_for_copies) return open_make_copies(frame_window().value_or(parent));
    if (code != gui::ok_id || !st.result) return false;
    // Read once more to give change_shape the rectangle the Shape occupies now, and to stop if it
    // has vanished since OK.
    const std::optional<shape_row> now = get_shape(ref);
    if (!now) return false;
    change_shape(*now, *st.result);
    return true;
}

// The handler fills choice through the reference captured by the lambda, which holds because the
// modal run ends before choice goes out of scope.
bool open_shape_defaults(window_id parent) {
    std::optional<defaults_choice> choice;
    const int code = gui::run_modal_dialog(defaults_dialog, parent, [&choice](window_id dlg, const gui::event& e) {
        return dlg_shape_defaults_eh(dlg, e, choice);
    });
    if (code != gui::ok_id || !choice) return false;
    // A stored value outside a list shows no item and stays unless another is picked.
    if (choice->colour && *choice->colour != get_para(para::shape_line_colour)) {
        // Reached only when the colour differs from the stored one, so pressing OK without a new
        // colour does not mark the document as changed.
        set_para(para::shape_line_colour, *choice->colour);
        // The colour is saved with the document, so the change must be offered for saving.
        mark_document_changed();
    }
    // Written whenever an item is shown, even if it is the one already in force; unlike the
    // colour, it does not mark the document as changed.
    if (choice->line_style) set_line_para(*choice->line_style);
    mark_toolbar_changed();
    // The whole view is marked, since Shapes drawn with the global line colour can lie anywhere in
    // it.
    mark_view_changed();
    return true;
}

}  // namespace mdr
