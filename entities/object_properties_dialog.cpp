// The Object Properties dialog: its controls and their rules while it is open, and the OK
// sequence that rebuilds the Object from the dialog's values after it has closed.
#include "entities/object_properties_dialog.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "controls/palette_swatch.h"
#include "document/action_codes.h"
#include "document/action_table.h"
#include "document/entities.h"
#include "document/object_shapes.h"
#include "document/points.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "entities/cluster_layout.h"
#include "entities/move_follow_ups.h"
#include "entities/object_defaults_dialog.h"
#include "entities/object_services.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/message_box.h"
#include "platform/gui/owner_combo.h"
#include "render/current_icon.h"
#include "render/icon_browser.h"
#include "render/icon_store.h"
#include "render/object_pictures.h"
#include "render/picture_browser.h"
#include "render/picture_cache.h"
#include "render/toolbox_faces.h"
#include "render/toolbox_tools.h"
#include "shell/commands/menu_state.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/strings.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Controls

using namespace object_properties_ctl;

// Runs a modal dialog over a copy of the first suitable marked Object and, once it has closed with
// OK, writes the chosen values to the document. The handler fills the controls and remembers the
// texts as shown, then on OK gathers everything into one value struct and ends the dialog. Nothing
// is stored while the dialog is open: object_properties_ok works on that struct alone, asks its
// questions and makes its checks first, and then changes the Object within one undo step. Lists
// travel as positions, so the order in which they are filled is part of the conversion in both
// directions.
constexpr const char* icon_host_class = "objprops_icon";
// The margins further down are in dialog units, measured from the narrow form's right edge, and
// have to agree with the template. The form is 229 wide: 229 - 20 = 209 is the right end of Browse
// (164 + 45) and of the ID edit (30 + 179), and 229 - 95 = 134 is the right end of the two
// extension edits (70 + 64 and 65 + 69).
constexpr int colour_item_height = 15;
constexpr int view_margin = 400;
constexpr int id_font_height = 15;
constexpr int narrow_units = 54;
constexpr int wide_units = 127;
constexpr int browse_margin = 20;
constexpr int ext_edit_margin = 95;
constexpr int id_edit_margin = 20;

using gui::control_kind;
namespace cs = gui::control_style;

using gui::fixed_control;

// The narrow form is the left part up to the ">>" button; the right part (x from 240)
// shows when the dialog is extended.
const gui::control_template object_controls[] = {
    fixed_control(10570, control_kind::static_text, "ID", 5, 6, 20, 10),
    fixed_control(id_edit, control_kind::edit, "", 30, 4, 179, 16),
    fixed_control(10571, control_kind::group_box, "Textwindow", 5, 24, 220, 76),
    fixed_control(10585, control_kind::static_text, "Object Action", 10, 38, 55, 10),
    fixed_control(action_list, control_kind::combo_box, "", 70, 36, 150, 13),
    fixed_control(10586, control_kind::static_text, "Action Exten", 10, 54, 55, 10),
    fixed_control(action_ext, control_kind::edit, "", 70, 52, 64, 13),
    fixed_control(action_browse, control_kind::button, "&Browse...", 164, 52, 45, 13),
    fixed_control(read_only_box, control_kind::check_box, "Read Only", 10, 72, 60, 10),
    fixed_control(word_wrap_box, control_kind::check_box, "Wordwrap", 75, 72, 60, 10),
    fixed_control(drop_text_box, control_kind::check_box, "Drop Text", 140, 72, 60, 10),
    fixed_control(10587, control_kind::static_text, "Object Shape", 5, 108, 55, 10),
    fixed_control(shape_list, control_kind::combo_box, "", 65, 106, 100, 13),
    fixed_control(icon_button, control_kind::host, icon_host_class, 175, 102, 30, 30),
    fixed_control(alt_shape_box, control_kind::check_box, "Alt Shape", 5, 124, 60, 10),
    fixed_control(10588, control_kind::static_text, "Shape Exten", 5, 140, 55, 10),
    fixed_control(shape_ext, control_kind::edit, "", 65, 138, 69, 13),
    fixed_control(shape_browse, control_kind::button, "Browse...", 164, 138, 45, 13),
    fixed_control(10589, control_kind::static_text, "Object Color", 5, 158, 55, 10),
    fixed_control(colour_list, control_kind::combo_box, "", 65, 156, 100, 13),
    fixed_control(protrude_box, control_kind::check_box, "Protrude", 5, 176, 60, 10),
    fixed_control(transparent_box, control_kind::check_box, "Transparent", 70, 176, 70, 10),
    fixed_control(gui::ok_id, control_kind::default_button, "&O K", 5, 196, 50, 14),
    fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 60, 196, 50, 14),
    fixed_control(extend_button, control_kind::button, ">>", 175, 196, 25, 14),

    fixed_control(ref_text, control_kind::static_text, "Ref#", 240, 6, 120, 10),
    fixed_control(10590, control_kind::static_text, "Cluster", 240, 20, 60, 10),
    fixed_control(cluster_list, control_kind::combo_box, "", 240, 30, 120, 13),
    fixed_control(10591, control_kind::static_text, "Size", 240, 46, 60, 10),
    fixed_control(size_list, control_kind::combo_box, "", 240, 56, 120, 13),
    fixed_control(10594, control_kind::group_box, "ID", 240, 74, 122, 52),
    fixed_control(10595, control_kind::static_text, "ID Vert Offset", 245, 87, 55, 10),
    fixed_control(id_offset_list, control_kind::combo_box, "", 305, 85, 52, 13),
    fixed_control(alt_font_box, control_kind::check_box, "Alt Font", 245, 101, 55, 10),
    fixed_control(center_id_box, control_kind::check_box, "Center ID", 305, 101, 55, 10),
    fixed_control(display_id_box, control_kind::check_box, "Display ID", 245, 113, 60, 10),
    fixed_control(10596, control_kind::group_box, "Position", 240, 128, 122, 40),
    fixed_control(10602, control_kind::static_text, "Lev", 245, 141, 18, 10),
    fixed_control(level_list, control_kind::combo_box, "", 265, 139, 45, 13),
    fixed_control(10604, control_kind::static_text, "X", 245, 155, 10, 10),
    fixed_control(x_field, control_kind::edit, "", 256, 153, 42, 13),
    fixed_control(10606, control_kind::static_text, "Y", 303, 155, 10, 10),
    fixed_control(y_field, control_kind::edit, "", 314, 153, 44, 13),
    fixed_control(10609, control_kind::group_box, "Misc", 240, 170, 122, 40),
    fixed_control(hide_links_box, control_kind::check_box, "Hide Links", 245, 183, 70, 10),
    fixed_control(rotate_box, control_kind::check_box, "Rotate 90 deg", 245, 195, 70, 10),
};
// The width of 229 is that of the narrow form, so the controls from x 240 on lie outside it until
// the dialog is extended.
const gui::dialog_template object_dialog{object_properties_dialog_id, "Object Properties", 229, 216,
                                         gui::dialog_layout::fixed, true, object_controls};

// check box, the choice it shows
struct style_box_row {
    // Ties a check box to a bool of style_choices through a member pointer, so that show_object
    // and read_values can walk the same table, one setting the boxes and the other reading them. A
    // box with a row here is both shown and read back; one without a row is neither.
    int id;
    bool style_choices::*choice;
};
constexpr style_box_row style_boxes_[] = {
    {read_only_box, &style_choices::read_only},   {word_wrap_box, &style_choices::word_wrap},
    {hide_links_box, &style_choices::hide_links}, {display_id_box, &style_choices::display_id},
    {drop_text_box, &style_choices::drop_text},   {center_id_box, &style_choices::center_id},
    {alt_font_box, &style_choices::alt_font},     {alt_shape_box, &style_choices::alt_shape},
    {protrude_box, &style_choices::protrude},     {transparent_box, &style_choices::transparent},
    {rotate_box, &style_choices::rotated},
};

// The Object's style holds the position in this list, not the offset printed: "Default" is 0, "3"
// is 1, "0" is 4 and "-3" is 7. Reordering or inserting items would change the meaning of offsets
// already stored.
const char* const id_offset_items_[] = {"Default", "3", "2", "1", "0", "-1", "-2", "-3"};

// The shapes whose form "Alt Shape" changes, and the two that "Rotate 90 deg" turns.
constexpr int alt_shape_codes_[] = {object_shape::ellipse, object_shape::icon_tool, object_shape::bar,
                                    object_shape::box,     object_shape::hexagon,   object_shape::square,
                                    object_shape::symbol,  object_shape::picture_file, object_shape::picture,
                                    object_shape::circle,  object_shape::class_box, object_shape::diamond};

// Shown by the Icon button: the shape code of the list's selection (the open dialog is modal,
// so one value serves).
int icon_shape_code_ = 0;

// ---------------------------------------------------------------- [SECTION] Lookups

std::optional<int> action_position(int code) {
    // Goes from action code to list position; selected_action_code goes the other way. An unknown
    // code gives no position, so the list then shows no selection.
    const std::optional<action_row> row = find_action_by_code(code);
    if (!row) return std::nullopt;
    return row->list_pos;
}

// An action takes an extension when its name in the action table contains a '*'. The name is
// therefore more than a label: adding or removing the star changes what show_object displays and
// whether refused() insists on a text. An unknown code counts as taking none.
bool takes_extension(int code) {
    const std::optional<action_row> row = find_action_by_code(code);
    return row && row->name.find('*') != std::string_view::npos;
}

// Gives nothing both when no item is selected and when the position has no action code, so callers
// need a single test.
std::optional<int> selected_action_code(window_id dlg) {
    const std::optional<int> pos = gui::list_selection(dlg, action_list);
    return pos ? get_action_code_by_position(*pos) : std::nullopt;
}

// The position is used directly as an index into shape_, which works because fill_lists adds one
// item per row in table order. The range check covers a missing or foreign position.
std::optional<int> selected_shape_code(window_id dlg) {
    const std::optional<int> pos = gui::list_selection(dlg, shape_list);
    if (!pos || *pos < 0 || *pos >= static_cast<int>(std::size(shape_))) return std::nullopt;
    return shape_[*pos].code;
}

// ---------------------------------------------------------------- [SECTION] Rules while open

void apply_enabling_rules(window_id dlg) {
    // Works out each control's state afresh from the two current selections, without looking at
    // its former state, so it may be called at any time and any number of times. The handler does
    // so on create, on update and after a change in either list.
    const std::optional<int> action = selected_action_code(dlg);
    gui::enable_control(dlg, action_browse, action && get_action_file_filter(*action).has_value());
    // 0 stands for no selection, as it does in icon_host_eh.
    const int shape = selected_shape_code(dlg).value_or(0);
    gui::enable_control(dlg, shape_browse, shape == object_shape::icon_tool || shape == object_shape::picture_file);
    gui::enable_control(dlg, rotate_box, shape == object_shape::ellipse || shape == object_shape::diamond);
    gui::enable_control(dlg, alt_shape_box, std::ranges::find(alt_shape_codes_, shape) != std::end(alt_shape_codes_));
    // For icon_tool the Browse button is on while this edit stays off: the icon's number comes
    // from the Icon Browser and is not typed.
    gui::enable_control(dlg, shape_ext, shape == object_shape::symbol || shape == object_shape::picture_file);
}

// Shows the ID edit in the font slot that the Alt Font box selects, 1 when checked and 0
// otherwise. It reads the box itself, so on create it has to run after show_object has set the
// checks.
void show_id_font(window_id dlg) {
    const gui::font f = slot_font(gui::get_check(dlg, alt_font_box) == 1 ? 1 : 0, 1);
    gui::font_spec id_font;
    id_font.family = f.face;
    // Turns a height in pixels at 96 per inch into points: 15 * 72 / 96 is 11.25, which integer
    // division makes 11. The slot's own size is not used, so the edit keeps its height whichever
    // font is shown.
    id_font.points = id_font_height * 72 / 96;
    // The slot gives a numeric weight but the control takes a flag: 400 shows as regular, 700 as
    // bold.
    id_font.bold = f.weight > 500;
    id_font.italic = f.italic;
    gui::set_control_font(dlg, id_edit, id_font);
}

void repaint_icon(window_id dlg) {
    // The code has to be stored before the host is invalidated, because icon_host_eh has no access
    // to the list and paints from this value alone.
    icon_shape_code_ = selected_shape_code(dlg).value_or(0);
    if (const window_id host = gui::host_window(dlg, icon_button); host != no_window) gui::invalidate(host);
}

gui::result icon_host_eh(window_id w, const gui::event& e) {
    // Only painting is handled here; other events are handed back unanswered.
    if (e.kind != gui::event_kind::update) return std::nullopt;
    gui::draw_context dc = gui::draw_context::for_window(w);
    // icon_tool names the tool, not a picture, so the current icon's number takes its place. That
    // number is above last_polygon and leads to the picture branch below.
    const int code = icon_shape_code_ == object_shape::icon_tool ? get_current_icon() : icon_shape_code_;
    if (code > object_shape::last_polygon) {
        // An icon number: the icon's own picture at its natural size.
        const shared_picture pic = load_icon_picture(code);
        draw_picture(dc, *pic, 0, 0, pic->width, pic->height);
    } else if (code != 0) {
        // Shapes up to last_polygon are drawn with their toolbox face. Code 0, no selection, draws
        // nothing.
        draw_button_face(dc, get_shape_bitmap(code), 0, 0);
    }
    return 0;
}

// The chooser of the selected shape's extension: the Icon Browser shows its icon, the
// Picture Browser a file beside the document when it is there.
void choose_shape_extension(window_id dlg) {
    // Runs both from the Browse button and straight after a new shape is picked, so choosing an
    // icon or picture file opens its browser at once. For other shapes it does nothing.
    const std::optional<int> shape = selected_shape_code(dlg);
    if (shape == object_shape::icon_tool) {
        browse_icon(dlg);  // whatever it answers, the field shows the current icon
        gui::set_control_text(dlg, shape_ext, std::to_string(get_current_icon()));
        repaint_icon(dlg);
    } else if (shape == object_shape::picture_file) {
        // An empty extension lists the kind of the default picture file.
        const std::string start = get_default_picture_file();
        const picture_choice choice = browse_picture_file(dlg, "", get_start_folder(start).value_or(start));
        // A cancelled browser leaves the field as it was. The path goes through
        // make_relative_to_document before it is shown, so the field holds what OK will store.
        if (choice.ok) gui::set_control_text(dlg, shape_ext, make_relative_to_document(choice.file));
    }
}

}  // namespace

// Splits a filter string of alternating names and patterns at each '|' and turns the semicolons
// between patterns into spaces. "Text|*.txt;*.log|All|*.*" gives {"Text", "*.txt *.log"} and
// {"All", "*.*"}. An empty string gives an empty list.
std::vector<gui::file_filter> split_file_filter(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // The test is <= so that a string ending in '|' still yields its last, empty part: from then
    // equals the size, where find gives npos and substr an empty string. The loop ends at the
    // break once no further bar is found.
    while (from <= filter.size()) {
        const std::size_t bar = filter.find('|', from);
        parts.push_back(filter.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    std::vector<gui::file_filter> out;
    // Takes the parts in pairs. A name left without a pattern, as after a trailing bar, is
    // dropped: "Text|*.txt|" has three parts and gives one filter.
    for (std::size_t k = 0; k + 1 < parts.size(); k += 2) {
        std::string patterns = parts[k + 1];
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        out.push_back({parts[k], patterns});
    }
    return out;
}

namespace {

// Does nothing without a selected action or when the action has no file filter, the same condition
// under which apply_enabling_rules turns the button off.
void browse_action_extension(window_id dlg) {
    const std::optional<int> action = selected_action_code(dlg);
    if (!action) return;
    const std::optional<action_file_row> filter = get_action_file_filter(*action);
    if (!filter) return;
    gui::file_dialog_spec asked;
    asked.title = "Select File";
    asked.filters = split_file_filter(std::string(filter->filter));
    asked.file_name = filter->pattern;
    // The dialog opens in the folder of the text now in the field; when none can be made out, the
    // folder is left empty.
    asked.folder = get_start_folder(gui::get_control_text(dlg, action_ext)).value_or("");
    const std::optional<gui::file_choice> choice = gui::open_file_dialog(asked, dlg);
    if (!choice) return;
    // The documents and checklists an Object opens travel with the document.
    const bool relative =
        *action == action_code::open_mindara_file || *action == action_code::open_sub_mindara_file || *action == action_code::open_checklist;
    gui::set_control_text(dlg, action_ext, relative ? make_relative_to_document(choice->path) : choice->path);
}

// Keeps the Browse buttons and the edits at their distances from the narrow part's right
// edge; the extended part has controls of its own there, so it is left alone.
void follow_size(window_id dlg) {
    // The button's caption doubles as the state of the dialog: ">>" means that it is narrow.
    if (gui::get_control_text(dlg, extend_button) != ">>") return;
    const int width = gui::client_rect(dlg).width();
    const int unit = gui::dialog_base_units(dlg).x;
    // Four horizontal dialog units make one base unit. With a base unit of 8 and a client width of
    // 458, a margin of 20 units is 20 * 8 / 4 = 40 pixels, which puts the right edge at 418.
    const auto right_edge = [width, unit](int margin_units) { return width - margin_units * unit / 4; };
    for (int browse : {action_browse, shape_browse}) {
        gui::screen_rect r = gui::control_rect(dlg, browse);
        // The width is taken before right changes, so the button moves without being resized. The
        // edits below do the opposite: their left edge stays and their width follows.
        const int w = r.width();
        r.right = right_edge(browse_margin);
        r.left = r.right - w;
        gui::move_control(dlg, browse, r);
    }
    for (const auto& [edit, margin] : {std::pair{action_ext, ext_edit_margin}, std::pair{shape_ext, ext_edit_margin},
                                       std::pair{id_edit, id_edit_margin}}) {
        gui::screen_rect r = gui::control_rect(dlg, edit);
        // Keeps an edit at least one base unit wide when the dialog is made very narrow; otherwise
        // its right edge could pass its left.
        r.right = std::max(r.left + unit, right_edge(margin));
        gui::move_control(dlg, edit, r);
    }
}

// ---------------------------------------------------------------- [SECTION] Filling

void fill_lists(window_id dlg) {
    // The order of the items matters here and in the lists below, since selections are exchanged
    // as positions. The action entries have to come in the order of their list_pos, which
    // action_position uses to select.
    for (const action_row& r : get_action_entries()) gui::add_list_item(dlg, action_list, r.name);
    for (const shape_list_row& r : shape_) gui::add_list_item(dlg, shape_list, r.name);
    // The item's position is the palette index itself, so a colour needs no conversion when it is
    // shown or stored.
    for (int i = 0; i < palette_size; ++i) gui::add_list_item(dlg, colour_list, std::to_string(i));
    gui::make_owner_drawn_combo(dlg, colour_list, colour_item_height, palette_swatch_painter());
    for (const cluster_shape_row& r : cluster_shape_) gui::add_list_item(dlg, cluster_list, r.name);
    for (int p = 0; p < size_list_count; ++p) gui::add_list_item(dlg, size_list, size_list_item(p));
    for (const char* item : id_offset_items_) gui::add_list_item(dlg, id_offset_list, item);
    // Position 0 is lowest_level, so show_object subtracts lowest_level from the Object's level
    // and object_properties_ok adds it back.
    for (int level = lowest_level; level <= highest_level; ++level)
        gui::add_list_item(dlg, level_list, std::to_string(level));
}

// The text of the shape extension has two sources: above last_polygon the shape field is itself an
// icon number and is shown as digits, while for other shapes the text is the name in the Object's
// picture_file record.
std::string shape_extension_of(const object_row& o) {
    if (o.shape > object_shape::last_polygon) return std::to_string(o.shape);
    return get_binary_record(o.ref, attach::picture_file).name;
}

// Needs the lists filled first, because it selects by position. It reads the Object's copy
// together with its cluster and attachment records, and changes nothing in the document.
void show_object(window_id dlg, const object_row& o) {
    gui::set_control_text(dlg, ref_text, "Ref# = " + std::to_string(o.ref));
    gui::set_control_text(dlg, id_edit, o.id);
    gui::set_list_selection(dlg, action_list, action_position(o.action));
    // The contents are shown only for an action that takes an extension. For others the field
    // stays empty, and OK hands that empty text to convert_object_contents along with the old
    // contents.
    gui::set_control_text(dlg, action_ext, takes_extension(o.action) ? o.contents : "");
    gui::set_list_selection(dlg, shape_list, get_shape_list_index(o.shape));
    gui::set_control_text(dlg, shape_ext, shape_extension_of(o));
    // A stored value outside a list shows no selection, and so stays unless one is picked.
    if (o.color >= 0 && o.color < palette_size) gui::set_list_selection(dlg, colour_list, o.color);
    gui::set_list_selection(dlg, cluster_list, cluster_position(get_object_cluster(o.ref).code));
    gui::set_list_selection(dlg, size_list, position_of_size(o.size));
    if (o.level >= lowest_level && o.level <= highest_level)
        gui::set_list_selection(dlg, level_list, o.level - lowest_level);
    const style_choices c = style_to_choices(o.style);
    for (const style_box_row& b : style_boxes_) gui::set_check(dlg, b.id, c.*b.choice ? 1 : 0);
    gui::set_list_selection(dlg, id_offset_list, c.id_offset);
    gui::set_control_text(dlg, x_field, std::to_string(o.x));
    gui::set_control_text(dlg, y_field, std::to_string(o.y));
    // Both fields take whole numbers from -coordinate_limit to coordinate_limit. A field that
    // yields no value reaches object_properties_ok as an empty optional, and nothing is changed
    // then.
    gui::set_integer_field(dlg, x_field, {"X", -coordinate_limit, coordinate_limit, true});
    gui::set_integer_field(dlg, y_field, {"Y", -coordinate_limit, coordinate_limit, true});
}

// The texts of the three edits as the Object gave them and as the edits showed them. Bytes
// that are not UTF-8 show as Windows-1252 and read back as UTF-8, so an edit the user left
// as it was gives back the Object's own bytes.
struct edit_text_row {
    int id;
    std::string stored;
    std::string shown;
};
using opened_texts = std::vector<edit_text_row>;

// Has to run after show_object and before the user can type, since it reads back what the edits
// really show. Its stored texts are worked out as in show_object, and a change to one needs the
// same change in the other.
opened_texts remember_texts(window_id dlg, const object_row& o) {
    opened_texts out;
    for (const auto& [id, stored] : {std::pair{id_edit, o.id.str()},
                                     std::pair{action_ext, takes_extension(o.action) ? o.contents.str() : std::string()},
                                     std::pair{shape_ext, shape_extension_of(o)}})
        out.push_back({id, stored, gui::get_control_text(dlg, id)});
    return out;
}

// Compares the edit with what it showed at opening and not with the stored bytes, which may differ
// from it. A text that was altered and then typed back the same also counts as untouched.
std::string edit_text(window_id dlg, int id, const opened_texts& opened) {
    std::string now = gui::get_control_text(dlg, id);
    for (const edit_text_row& r : opened)
        if (r.id == id && r.shown == now) return r.stored;
    return now;
}

// Collects the controls without checking or converting them. A list with no selection stays an
// empty optional, which object_properties_ok takes as "keep the Object's value".
object_dialog_values read_values(window_id dlg, std::uint16_t ref, const opened_texts& opened) {
    object_dialog_values v;
    v.ref = ref;
    v.id = edit_text(dlg, id_edit, opened);
    v.action_position = gui::list_selection(dlg, action_list);
    v.action_extension = edit_text(dlg, action_ext, opened);
    v.shape_position = gui::list_selection(dlg, shape_list);
    v.shape_extension = edit_text(dlg, shape_ext, opened);
    v.colour_position = gui::list_selection(dlg, colour_list);
    for (const style_box_row& b : style_boxes_) v.style.*b.choice = gui::get_check(dlg, b.id) == 1;
    // Unlike the other lists, no selection here becomes position 0, "Default".
    v.style.id_offset = gui::list_selection(dlg, id_offset_list).value_or(0);
    v.cluster_position = gui::list_selection(dlg, cluster_list);
    v.size_position = gui::list_selection(dlg, size_list);
    v.level_position = gui::list_selection(dlg, level_list);
    v.x = gui::integer_field_value(dlg, x_field);
    v.y = gui::integer_field_value(dlg, y_field);
    return v;
}

// ---------------------------------------------------------------- [SECTION] Handler

gui::result dlg_object_eh(window_id dlg, const gui::event& e, const object_row& o, opened_texts& opened,
                          std::optional<object_dialog_values>& out) {
    // A case answers 0 when the event is fully dealt with and nullopt when the default handling
    // should still follow. Those that break out of the switch, such as size, go on to
    // common_dialog_steps.
    switch (e.kind) {
        case gui::event_kind::create:
            // The order counts: the lists need their items before show_object selects in them,
            // remember_texts needs the texts in place, and the font, the enabling rules and the
            // icon are derived from the selections and checks just set.
            fill_lists(dlg);
            show_object(dlg, o);
            opened = remember_texts(dlg, o);
            show_id_font(dlg);
            dialog_open_hook(dlg, object_properties_dialog_id, 0);
            restore_dialog_extension(dlg, object_properties_dialog_id, extend_button);
            apply_enabling_rules(dlg);
            repaint_icon(dlg);
            enable_ok_unless_locked(dlg, o.level);
            return 0;
        case gui::event_kind::update:
            apply_enabling_rules(dlg);
            enable_ok_unless_locked(dlg, o.level);
            return std::nullopt;
        case gui::event_kind::size:
            follow_size(dlg);
            break;
        case gui::event_kind::control:
            if (e.notify == gui::notify_code::selection_changed && e.control_id == shape_list) {
                // The new shape's rules and icon are in place before the browser opens, so the
                // dialog behind it already matches the selection.
                apply_enabling_rules(dlg);
                repaint_icon(dlg);
                choose_shape_extension(dlg);
                return 0;
            }
            if (e.notify == gui::notify_code::selection_changed && e.control_id == action_list) {
                apply_enabling_rules(dlg);
                return 0;
            }
            if (e.notify != gui::notify_code::clicked) return std::nullopt;
            switch (e.control_id) {
                case action_browse: browse_action_extension(dlg); return 0;
                case shape_browse: choose_shape_extension(dlg); return 0;
                case alt_font_box: show_id_font(dlg); return 0;
                case extend_button:
                    toggle_dialog_extension(dlg, extend_button, extension_units(narrow_units), cluster_list,
                                            extension_units(wide_units));
                    return 0;
                case gui::ok_id:
                    // The values are read while the controls still exist; object_properties_ok
                    // runs after the dialog has closed and sees only this struct.
                    out = read_values(dlg, o.ref, opened);
                    gui::end_dialog(dlg, gui::ok_id);
                    return 0;
                // The marks are dropped and the closing itself is left to the default handling. A
                // close request ends the same way.
                case gui::cancel_id: clear_marks(); return std::nullopt;
                default: return std::nullopt;
            }
        case gui::event_kind::closerequest: clear_marks(); return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

// ---------------------------------------------------------------- [SECTION] OK

void refuse(const std::string& text) { seams::user_output.error_box(text, "Object Properties"); }

// The first check that refuses the values, told to the user; false when all pass.
bool refused(const object_row& old, int shape, int action, const object_dialog_values& v) {
    // An Object that is an embedded picture already may keep that shape; only a change to it is
    // refused, as the dialog has no picture data to give.
    if (shape == object_shape::picture && old.shape != object_shape::picture) {
        refuse("Cannot change shape to embedded Picture. Use Paste to create embedded Picture.");
        return true;
    }
    // Depends on the newly chosen action, so switching to an action with a '*' in its name needs a
    // text even if the former action had none.
    if (v.action_extension.empty() && takes_extension(action)) {
        refuse("Action Extension cannot be empty");
        return true;
    }
    if (shape == object_shape::picture_file && v.shape_extension.empty()) {
        refuse("Shape Extension cannot be empty");
        return true;
    }
    // An empty extension is accepted for a symbol; "12" passes and "12a" is refused.
    if (shape == object_shape::symbol && !v.shape_extension.empty() && !parse_int(v.shape_extension)) {
        refuse("Shape Extension must be numeric");
        return true;
    }
    return false;
}

}  // namespace

bool object_properties_ok(const object_dialog_values& v) {
    // A named local, so that it lasts until the function returns, by whichever path.
    const repeat_suspension no_repeat;
    const std::optional<object_row> old = get_object(v.ref);
    // Ref 0 is no Object to edit, and an Object that can no longer be found is left alone as well.
    if (!old || v.ref == 0) return false;
    if (!v.x || !v.y) return false;

    // Starts from the stored Object, so each field whose list had no selection keeps its value.
    // All changes go to this copy until set_object, which lets the returns before it leave the
    // Object untouched.
    object_row n = *old;
    const bool shape_listed =
        v.shape_position && *v.shape_position >= 0 && *v.shape_position < static_cast<int>(std::size(shape_));
    // icon_tool is never stored as such: the shape field receives the current icon's number
    // instead. The flag is kept because n.shape no longer tells that the tool was chosen, and the
    // attachment below depends on it.
    const bool icon_chosen = shape_listed && shape_[*v.shape_position].code == object_shape::icon_tool;
    if (shape_listed)
        n.shape = icon_chosen ? get_current_icon() : shape_[*v.shape_position].code;
    // A position is converted through size_of_position, the counterpart of position_of_size in
    // show_object.
    if (v.size_position) n.size = size_of_position(*v.size_position);
    if (const std::optional<int> action = v.action_position ? get_action_code_by_position(*v.action_position) : std::nullopt)
        n.action = *action;
    if (v.level_position) n.level = *v.level_position + lowest_level;
    if (v.colour_position) n.color = *v.colour_position;
    n.x = *v.x;
    n.y = *v.y;

    const cluster_record old_cluster = get_object_cluster(v.ref);
    cluster_record new_cluster = old_cluster;
    if (v.cluster_position && *v.cluster_position >= 0 && *v.cluster_position < static_cast<int>(std::size(cluster_shape_)))
        new_cluster.code = static_cast<std::uint16_t>(cluster_shape_[*v.cluster_position].code);
    // The spacing goes through new_cluster_spacing with both codes and the old pair, because
    // spacing stored for one cluster form need not suit another.
    const cluster_spacing s = new_cluster_spacing(old_cluster.code, new_cluster.code, {old_cluster.a, old_cluster.b});
    new_cluster.a = s.a;
    new_cluster.b = s.b;

    // Checked against the merged values, so a shape or action left unselected is tested as the
    // Object's existing one.
    if (refused(*old, n.shape, n.action, v)) return false;
    // A locked level or file takes no change at all, not even the text file's.
    if (hooks::shell.check_level_lock(old->level, true) || hooks::shell.check_level_lock(n.level, true)) return false;

    // When duplicate_id_warning answers true the old ID stays, while the other changes still go
    // ahead.
    n.id = duplicate_id_warning(old->id, v.id) ? old->id.str() : v.id;
    n.style = pack_style(old->style, v.style);
    // Takes both actions, since the same text may have to be stored differently under the new one.
    // An empty result stops the whole change; otherwise it holds the new contents and, optionally,
    // a text file to write.
    const std::optional<contents_change> contents =
        convert_object_contents(old->action, n.action, v.ref, old->contents, v.action_extension);
    if (!contents) return false;
    n.contents = contents->contents;
    // Written last of all the checks and questions, so that a refusal leaves no file behind,
    // and before the Object changes, so that a failed write leaves the Object as it was.
    if (contents->file) {
        try {
            write_text_file(contents->file->path, contents->file->text);
        } catch (const numbered_error& e) {
            // A numbered_error is reported with the path and its number and ends the OK here,
            // before the undo step is opened.
            report_error("Saving %s", contents->file->path, e.number());
            return false;
        }
    }

    // Puts the Object at the front of the marks unless it is there already, so that it is not
    // listed twice. The marks are cleared again once the change is complete.
    if (std::ranges::none_of(marked_obj_, [&v](const marked_ref_row& m) { return m.ref == v.ref; }))
        marked_obj_.push_front({v.ref});
    // Opened only after the checks and the file write have passed. The Object, its attachment, its
    // cluster and its picture records change before close(), so they belong to one step.
    undo_step step("Change Object");
    set_object(n);
    attachment_row shape_attachment = empty_attachment(v.ref, attach::picture_file);
    // For an icon the name stays as empty_attachment gives it, since the number is in the shape
    // field. For other shapes the text is stored as the record's name, even when empty, so an
    // earlier name does not linger.
    if (!icon_chosen) shape_attachment.name = v.shape_extension;
    set_binary_record(shape_attachment);
    set_object_cluster(v.ref, new_cluster);
    clear_picture_records(v.ref, n.shape);
    step.close();
    // A new place, shape or size moves the ends of the Object's Links.
    redraw_object_links(v.ref, old->x, old->y);

    // The Object's own cluster comes first, after the new position, size and cluster code have
    // been stored, as the layout works from the document. The call with 0 follows once the
    // formulas are marked as changed.
    relayout_clusters(v.ref);
    mark_formulas_changed();
    relayout_clusters(0);
    clear_marks();
    // The rectangle is just the Object's new point, so the extent to redraw around it comes from
    // view_margin.
    mark_area_changed({n.x, n.y, n.x, n.y}, view_margin);
    return true;
}

void open_object_properties(window_id parent) {
    // Returns at once if the dialog is already among the open modal ones. That also protects
    // icon_shape_code_, which holds the state of a single dialog.
    if (modaldlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == object_properties_dialog_id; }) !=
        modaldlg_inst_.npos)
        return;
    std::optional<object_row> chosen;
    for (const marked_ref_row& m : marked_obj_) {
        const std::optional<object_row> o = m.ref != 0 ? get_object(m.ref) : std::nullopt;
        // The first marked Object that exists and whose cluster code is in the cluster list is
        // taken. Ref 0, missing Objects and those with an unlisted code are passed over; if none
        // is left, no dialog opens.
        if (o && cluster_position(get_object_cluster(m.ref).code)) {
            chosen = o;
            break;
        }
    }
    if (!chosen) return;
    // A copy, so that the handler keeps showing and comparing the Object as it was at opening. It,
    // opened and values are captured by reference, which works because the modal run returns
    // before they go out of scope.
    const object_row o = *chosen;
    std::optional<object_dialog_values> values;
    opened_texts opened;
    // Registered before the dialog runs, because the template creates a control of this class.
    gui::register_host_class(icon_host_class, icon_host_eh);
    const int code =
        gui::run_modal_dialog(object_dialog, parent, [&o, &opened, &values](window_id dlg, const gui::event& e) {
            return dlg_object_eh(dlg, e, o, opened, values);
        });
    // Both conditions are needed: values is filled only by the OK button, and the result code
    // confirms that the dialog ended that way.
    if (code == gui::ok_id && values) object_properties_ok(*values);
}

}  // namespace mdr
