// The Object Defaults dialog: its lists and switches, the live preview of the widths, depth,
// icon style and the first two switches, Cancel's restoring, and OK's storing.
#include "entities/object_defaults_dialog.h"
#include "shell/state/change_marks.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "entities/refresh_view.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"
#include "render/object_pictures.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/dialog_common.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

using namespace object_defaults_ctl;

// Position 0 is "Variable" and positions 1 to 396 carry 25 to 2000, since (2000 - 25) / 5 + 1 =
// 396. The count is both the bound of the filling loop and the limit for a stored value to be
// selectable.
constexpr int width_positions = 397;  // "Variable", then 25 .. 2000 in steps of 5
// The offset between a position in a width list and the stored parameter, which counts in fives:
// position 1 reads 25 and is stored as 5, position 396 reads 2000 and is stored as 400.
constexpr int width_base = 4;
constexpr int depth_positions = 101;  // "Variable", then 1 .. 100

using gui::control_kind;
namespace cs = gui::control_style;

const gui::control_template defaults_controls[] = {
    {10267, control_kind::group_box, "Global", 0, 0, 9, 2},
    {10274, control_kind::static_text, "Box Object Depth", 1, 0},
    {box_depth_list, control_kind::combo_box, "", 1, 1},
    {10269, control_kind::static_text, "Bar Object Width", 2, 0},
    {bar_width_list, control_kind::combo_box, "", 2, 1},
    {10270, control_kind::static_text, "Symbol Object Width", 3, 0},
    {symbol_width_list, control_kind::combo_box, "", 3, 1},
    {10272, control_kind::static_text, "Icon Object Width", 4, 0},
    {icon_width_list, control_kind::combo_box, "", 4, 1},
    {10280, control_kind::static_text, "Icon Style", 5, 0},
    {icon_style_list, control_kind::combo_box, "", 5, 1},
    {10278, control_kind::static_text, "Richtext window color", 6, 0},
    {rich_colour_list, control_kind::combo_box, "", 6, 1},
    {10285, control_kind::static_text, "Annotation Char(s)", 7, 0},
    {annotation_combo, control_kind::combo_box, "", 7, 1, 1, 1, false, cs::editable},
    {no_protrude_box, control_kind::check_box, "Global No Protrude", 1, 2},
    {black_id_box, control_kind::check_box, "Black ID", 2, 2},
    {auto_rotate_box, control_kind::check_box, "Auto-rotate Symbols in Clusters", 3, 2},
    {picture_size_box, control_kind::check_box, "Picture size indep of picture file", 4, 2},
    {pictures_last_box, control_kind::check_box, "Display Picture Objects last", 5, 2},
    {gui::ok_id, control_kind::default_button, "&O K", 9, 1},
    {gui::cancel_id, control_kind::button, "&Cancel", 9, 2},
};
const gui::dialog_template defaults_dialog{object_defaults_dialog_id, "Object Defaults", 300, 150,
                                           gui::dialog_layout::grid, false, defaults_controls};

// The live-previewed lists: control id, parameter, base; the preview stores the selected
// position plus the base.
struct obj0_listbox_row {
    // The id must be unique in the table, as the event handler acts on the first row that matches
    // and then returns.
    int id;
    std::int32_t para;
    // 0 where the list position is itself the value, width_base for the three width lists.
    int base;
};
// A list missing here gets no live preview. The text colour list and the annotation box are such
// controls, and their values reach the document only through store_values.
constexpr obj0_listbox_row obj0_listbox_[] = {
    {box_depth_list, para::box_depth, 0},         {icon_style_list, para::icon_style, 0},
    {bar_width_list, para::bar_width, width_base}, {symbol_width_list, para::symbol_width, width_base},
    {icon_width_list, para::icon_label_width, width_base},
};

// The position in this array is the stored parameter value, so reordering the names would change
// the meaning of saved documents.
const char* const rich_colours_[] = {"White", "Object", "Backgrd1", "Backgrd2", "Backgrd3"};
// Suggestions only: the box is editable and its text is what gets stored, so the order here
// carries no meaning.
const char* const annotation_choices_[] = {"*", "+", "'", "\"", "@", "#", "^", "~", "...", ""};

// The eight values the dialog started with: p 228, 97, 225, 227, 365, 68, 76 and 1 - p 434.
std::array<std::int32_t, 8> reset_para_{};

// The preview's steps since the dialog opened, newest on top of the undo queue.
int preview_steps_ = 0;

// Turns a stored value into a list selection, none when it lies outside 0..count-1. With the 101
// depth positions, 100 selects the last item and 101 selects nothing.
std::optional<int> in_list(std::int32_t position, int count) {
    if (position < 0 || position >= count) return std::nullopt;
    return position;
}

// A change of the document's parameter as its own undo step, counted so that Cancel can
// take it back out.
void preview(std::int32_t code, std::int32_t value) {
    // Size and newest entry are both noted because either alone can miss a new step: a queue that
    // drops an old entry while taking a new one keeps its size.
    const std::size_t size_before = undoq_.size();
    const auto newest_before = undoq_.empty() ? undoq_.npos : undoq_.first();
    change_para(code, value);
    // Only a step that really reached the queue is counted. Counting a change that added none
    // would make Cancel remove a step from before the dialog opened.
    if (!undoq_.empty() && (undoq_.size() != size_before || undoq_.first() != newest_before)) ++preview_steps_;
    mark_view_changed();
}

// Takes the preview's steps off the undo queue, so that no Undo or Redo later brings back
// a value the user cancelled.
void drop_preview_steps() {
    // The loaded entry is let go before rows are erased and the newest remaining one is loaded
    // afterwards, so what is loaded matches a row still in the queue.
    unload_entry();
    for (; preview_steps_ > 0 && !undoq_.empty(); --preview_steps_) {
        // A second guard beside the count: the removal stops at the first step with another name,
        // so other kinds of work stay undoable.
        if (undoq_[undoq_.first()].name != "Change Para") break;
        undoq_.erase(undoq_.first());
    }
    preview_steps_ = 0;
    // With no step left there is nothing to load, so the record of the last action is emptied
    // instead.
    if (undoq_.empty())
        last_do_.clear();
    else
        load_newest_entry();
    refresh_undo_buttons();
}

// Puts back the starting values and then removes the preview's steps. Running it twice does no
// harm, because the first run leaves preview_steps_ at 0 and the second then erases nothing. The
// indexes must follow the order in which open_object_defaults fills reset_para_.
void restore_reset_values() {
    set_para(para::box_depth, reset_para_[0]);
    set_para(para::bar_width, reset_para_[1]);
    set_para(para::symbol_width, reset_para_[2]);
    set_para(para::icon_label_width, reset_para_[3]);
    set_para(para::icon_style, reset_para_[4]);
    set_para(para::no_protrude, reset_para_[5]);
    set_para(para::black_ids, reset_para_[6]);
    // The array holds the inverse, as the check box shows it, so inverting again gives the
    // original: a stored 1 is kept as 0 and comes back as 1.
    set_para(para::still_symbols, 1 - reset_para_[7]);
    drop_preview_steps();
    mark_view_changed();
}

// Lists are filled before anything is selected, since a selection needs its item to exist.
void fill_dialog(window_id dlg) {
    gui::add_list_item(dlg, box_depth_list, "Variable");
    for (int n = 1; n < depth_positions; ++n) gui::add_list_item(dlg, box_depth_list, std::to_string(n));
    for (int id : {bar_width_list, symbol_width_list, icon_width_list}) {
        gui::add_list_item(dlg, id, "Variable");
        for (int k = 1; k < width_positions; ++k) gui::add_list_item(dlg, id, std::to_string(5 * (k + width_base)));
    }
    for (const icon_style_row& r : icon_style_) gui::add_list_item(dlg, icon_style_list, r.name);
    for (const char* name : rich_colours_) gui::add_list_item(dlg, rich_colour_list, name);
    for (const char* text : annotation_choices_) gui::add_list_item(dlg, annotation_combo, text);

    // A stored value outside its list shows no selection and is stored back unchanged.
    gui::set_list_selection(dlg, box_depth_list, in_list(get_para(para::box_depth), depth_positions));
    for (const auto& [id, code] : {std::pair{bar_width_list, para::bar_width}, std::pair{symbol_width_list, para::symbol_width},
                                   std::pair{icon_width_list, para::icon_label_width}}) {
        const std::int32_t v = get_para(code);
        // Any value up to 4 selects "Variable", which covers both the 0 that OK stores and the 4
        // that the preview stores for position 0. A stored 5 selects position 1, read as 25.
        gui::set_list_selection(dlg, id, in_list(v < width_base ? 0 : v - width_base, width_positions));
    }
    gui::set_list_selection(dlg, icon_style_list, in_list(get_para(para::icon_style), std::size(icon_style_)));
    gui::set_list_selection(dlg, rich_colour_list, in_list(get_para(para::rich_text_colour), std::size(rich_colours_)));
    gui::set_control_text(dlg, annotation_combo, get_string_para(para::annotation_marks));
    gui::set_check(dlg, no_protrude_box, get_para(para::no_protrude) == 1);
    gui::set_check(dlg, black_id_box, get_para(para::black_ids) == 1);
    // The parameter has the opposite sense to the box: 0 means ticked.
    gui::set_check(dlg, auto_rotate_box, get_para(para::still_symbols) == 0);
    gui::set_check(dlg, picture_size_box, get_para(para::fixed_picture_size) == 1);
    gui::set_check(dlg, pictures_last_box, get_para(para::pictures_last) == 1);
}

struct defaults_values {
    // None means that the list had no selection, and store_values then leaves that parameter
    // alone.
    std::optional<int> depth, bar, symbol, icon, icon_style, rich_colour;
    int no_protrude = 0, black_id = 0, auto_rotate = 0, picture_size = 0, pictures_last = 0;
    std::string annotation;
};

defaults_values read_values(window_id dlg) {
    defaults_values v;
    v.depth = gui::list_selection(dlg, box_depth_list);
    v.bar = gui::list_selection(dlg, bar_width_list);
    v.symbol = gui::list_selection(dlg, symbol_width_list);
    v.icon = gui::list_selection(dlg, icon_width_list);
    v.icon_style = gui::list_selection(dlg, icon_style_list);
    v.rich_colour = gui::list_selection(dlg, rich_colour_list);
    v.no_protrude = gui::get_check(dlg, no_protrude_box);
    v.black_id = gui::get_check(dlg, black_id_box);
    v.auto_rotate = gui::get_check(dlg, auto_rotate_box);
    v.picture_size = gui::get_check(dlg, picture_size_box);
    v.pictures_last = gui::get_check(dlg, pictures_last_box);
    v.annotation = gui::get_control_text(dlg, annotation_combo);
    return v;
}

// Writes every control's value, including those already previewed, so the result does not depend
// on which previews ran.
void store_values(const defaults_values& v) {
    if (v.depth) set_para(para::box_depth, *v.depth);
    // "Variable" is stored as plain 0, without the base; position 1 gives 5 and position 396 gives
    // 400.
    const auto width = [](int position) { return position == 0 ? 0 : position + width_base; };
    if (v.bar) set_para(para::bar_width, width(*v.bar));
    if (v.symbol) set_para(para::symbol_width, width(*v.symbol));
    if (v.icon) set_para(para::icon_label_width, width(*v.icon));
    set_para(para::no_protrude, v.no_protrude);
    set_para(para::black_ids, v.black_id);
    if (v.rich_colour) set_para(para::rich_text_colour, *v.rich_colour);
    if (v.icon_style) set_para(para::icon_style, *v.icon_style);
    set_para(para::still_symbols, 1 - v.auto_rotate);
    set_para(para::fixed_picture_size, v.picture_size);
    set_para(para::pictures_last, v.pictures_last);
    set_string_para(para::annotation_marks, v.annotation);
}

gui::result dlg_object_defaults_eh(window_id dlg, const gui::event& e, std::optional<defaults_values>& out) {
    switch (e.kind) {
        case gui::event_kind::create:
            fill_dialog(dlg);
            dialog_open_hook(dlg, object_defaults_dialog_id, 0);
            return 0;
        case gui::event_kind::control:
            for (const obj0_listbox_row& r : obj0_listbox_)
                if (e.control_id == r.id) {
                    if (e.notify == gui::notify_code::selection_changed)
                        if (const std::optional<int> pos = gui::list_selection(dlg, r.id)) preview(r.para, *pos + r.base);
                    // Other notifications of a previewed list also end here, so they never reach
                    // the click handling below.
                    return 0;
                }
            // Past this point only clicks matter. The three other switches fall to the default
            // case and wait for OK.
            if (e.notify != gui::notify_code::clicked) return std::nullopt;
            switch (e.control_id) {
                case no_protrude_box: preview(para::no_protrude, gui::get_check(dlg, no_protrude_box)); return 0;
                case black_id_box: preview(para::black_ids, gui::get_check(dlg, black_id_box)); return 0;
                case gui::ok_id:
                    // The values are read while the dialog's controls still exist; the caller
                    // stores them after it has closed.
                    out = read_values(dlg);
                    gui::end_dialog(dlg, gui::ok_id);
                    return 0;
                // Only the document is restored here; the event is passed on as not handled.
                case gui::cancel_id: restore_reset_values(); return std::nullopt;
                default: return std::nullopt;
            }
        // Closing the window counts as Cancel, so the previewed values are taken back here too.
        case gui::event_kind::closerequest: restore_reset_values(); return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

void open_object_defaults(window_id parent) {
    // Taken before the dialog runs, because the preview writes straight into the document. The
    // first seven are the parameters the preview can change; the eighth is written only on OK or
    // when restoring.
    reset_para_ = {get_para(para::box_depth), get_para(para::bar_width),   get_para(para::symbol_width),
                   get_para(para::icon_label_width), get_para(para::icon_style), get_para(para::no_protrude),
                   get_para(para::black_ids),        1 - get_para(para::still_symbols)};
    preview_steps_ = 0;
    std::optional<defaults_values> values;
    const int code = gui::run_modal_dialog(defaults_dialog, parent, [&values](window_id dlg, const gui::event& e) {
        return dlg_object_defaults_eh(dlg, e, values);
    });
    // After OK the preview's steps stay on the undo queue; only their count is forgotten, so that
    // it cannot apply to a later dialog.
    preview_steps_ = 0;
    // Any other way out has stored nothing.
    if (code != gui::ok_id || !values) return;
    store_values(*values);
    // The new sizes change the clusters: they are laid out again once the Objects are drawn
    // at those sizes.
    refresh_view();
}

}  // namespace mdr
