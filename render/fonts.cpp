// The Font dialog (10703) that changes the slots' faces, sizes and styles and the three
// underline options.
#include "render/fonts.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/slot_fonts.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/window_services.h"
#include "shell/util/numeric.h"

namespace mdr {

namespace {

// Lets the user restyle the five font slots, holding everything back until OK. Each "Change..."
// button runs the system font chooser and leaves its answer in temp_, which the handler reads back
// when the same slot is changed again. On OK store_chosen_fonts moves temp_ into the parameters
// and logfont_ and copies the underline boxes to chosen_underlines. open_font_dialog stores those
// once the dialog has ended, then rebuilds the slot fonts and marks the view. Any other ending
// leaves the document as it was.
constexpr int font_dialog_id = 10703;
constexpr int insert_text_dialog_id = 10494;
constexpr int first_edit = 10708;       // 10708..10712: the slots' descriptions
constexpr int first_change = 10713;     // 10713..10717: "Change..." per slot
constexpr int first_underline = 10721;  // 10721..10723: underline of slots 0..2
constexpr int help_button = 10724;

// The underline options by their check box, and the parameter each is stored in.
constexpr int underline_params[] = {
    para::font_underline(para::id_font),
    para::font_underline(para::alt_id_font),
    para::font_underline(para::link_label_font),
};
// chosen_underlines has three places and the check boxes take ids 10721 to 10723, so a fourth
// option needs all of these changed together.
static_assert(std::size(underline_params) == 3);

// A font chosen in the open dialog and not yet stored.
struct temp_font_row {
    // weight, italic and points repeat what font holds, in the form the parameters take: points is
    // the size as picked, while font.height is the converted height.
    int slot = 0;
    int weight = 400;
    int italic = 0;
    gui::font font;
    int points = 10;
};
// Holds at most one row per slot, because change_slot_font erases the old row before adding the
// new one. A slot without a row was not changed and is not written on OK.
ordered_table<temp_font_row> temp_;

// The underline boxes as OK found them, for open_font_dialog to store.
std::array<int, 3> chosen_underlines{};

// Grid row n belongs to slot n, and the handler gets the slot back by subtraction: control 10716
// less first_change 10713 is slot 3. Slots 3 and 4 have no underline box, so their rows stop at
// the button.
const gui::control_template font_controls[] = {
    {-1, gui::control_kind::static_text, "Object ID", 0, 0},
    {first_edit + 0, gui::control_kind::edit, "", 0, 1, 1, 1, true, gui::control_style::read_only},
    {first_change + 0, gui::control_kind::button, "Change...", 0, 2},
    {first_underline + 0, gui::control_kind::check_box, "Underline", 0, 3},
    {-2, gui::control_kind::static_text, "Object ID (Alt)", 1, 0},
    {first_edit + 1, gui::control_kind::edit, "", 1, 1, 1, 1, true, gui::control_style::read_only},
    {first_change + 1, gui::control_kind::button, "Change...", 1, 2},
    {first_underline + 1, gui::control_kind::check_box, "Underline", 1, 3},
    {-3, gui::control_kind::static_text, "Link label", 2, 0},
    {first_edit + 2, gui::control_kind::edit, "", 2, 1, 1, 1, true, gui::control_style::read_only},
    {first_change + 2, gui::control_kind::button, "Change...", 2, 2},
    {first_underline + 2, gui::control_kind::check_box, "Underline", 2, 3},
    {-4, gui::control_kind::static_text, "Textwindow", 3, 0},
    {first_edit + 3, gui::control_kind::edit, "", 3, 1, 1, 1, true, gui::control_style::read_only},
    {first_change + 3, gui::control_kind::button, "Change...", 3, 2},
    {-5, gui::control_kind::static_text, "Drop text", 4, 0},
    {first_edit + 4, gui::control_kind::edit, "", 4, 1, 1, 1, true, gui::control_style::read_only},
    {first_change + 4, gui::control_kind::button, "Change...", 4, 2},
    {gui::ok_id, gui::control_kind::default_button, "OK", 5, 1},
    {gui::cancel_id, gui::control_kind::button, "Cancel", 5, 2},
    {help_button, gui::control_kind::button, "Help", 5, 3},
};

const gui::dialog_template font_dialog{
    font_dialog_id, "Font", 260, 120, gui::dialog_layout::grid, false, font_controls,
};

std::string describe(const std::string& face, int points) { return face + " " + std::to_string(points) + "pt"; }

// The edit box of a slot shows its font's name in that font, at 10 points.
void show_slot_font(window_id dlg, int slot, const gui::font& f, int points) {
    const int edit = first_edit + slot;
    gui::set_control_text(dlg, edit, describe(f.face, points));
    gui::font_spec look;
    look.family = f.face;
    look.points = 10;
    // A font spec knows only bold or not, so weights from 600 up count as bold here and in
    // change_slot_font.
    look.bold = f.weight >= 600;
    look.italic = f.italic;
    look.underline = f.underline;
    gui::set_control_font(dlg, edit, look);
}

// Gives no handle when the slot has no pending choice, which tells the caller to start from the
// stored font.
std::optional<ordered_table<temp_font_row>::handle> temp_row_of(int slot) {
    const auto h = temp_.find_first_if([slot](const temp_font_row& r) { return r.slot == slot; });
    if (h == temp_.npos) return std::nullopt;
    return h;
}

void change_slot_font(window_id dlg, int slot) {
    const std::optional<ordered_table<temp_font_row>::handle> chosen = temp_row_of(slot);
    // A second "Change..." on the same slot starts from the pending choice, not from the font
    // still in the document.
    const gui::font current = chosen ? temp_[*chosen].font : slot_font(slot, 1);
    gui::font_spec initial;
    initial.family = current.face;
    initial.points = chosen ? temp_[*chosen].points : points_of_height(current.height);
    initial.bold = current.weight >= 600;
    initial.italic = current.italic;
    initial.underline = current.underline;
    const std::optional<gui::font_spec> choice = gui::choose_font(initial, dlg);
    // Leaving the chooser without a choice keeps an earlier pending choice for the slot.
    if (!choice) return;

    temp_font_row row;
    row.slot = slot;
    // The chooser's answer reduces the weight to two values: a slot that had 600 comes back as 700
    // when bold stays ticked.
    row.weight = choice->bold ? 700 : 400;
    row.italic = choice->italic ? 1 : 0;
    row.points = choice->points;
    row.font.face = choice->family;
    row.font.height = height_of_points(choice->points);
    row.font.weight = row.weight;
    row.font.italic = choice->italic;
    row.font.underline = choice->underline;
    temp_.erase_if([slot](const temp_font_row& r) { return r.slot == slot; });
    temp_.push_back(row);
    show_slot_font(dlg, slot, row.font, row.points);
}

// OK: the chosen fonts go into the parameters and their slots; the underline boxes are
// stored by open_font_dialog once the dialog has ended.
void store_chosen_fonts(window_id dlg) {
    for (const temp_font_row& r : temp_) {
        const font_para_row& p = fontparas_[r.slot];
        set_string_para(p.face_code, r.font.face);
        // Parameters hold the distance from a default, so that 0 means 10 points, weight 400 and
        // upright: 12 points is stored as 2, bold 700 as 300. The subtraction is done in 64 bits
        // and then clamped, so an extreme size cannot overflow.
        set_para(para::font_size(p.base), saturate_int(std::int64_t{r.points} - 10));
        set_para(para::font_weight(p.base), r.weight - 400);
        set_para(para::font_italic(p.base), r.italic);
        // Keeps one font row per slot: an existing row is replaced in place, and a slot without
        // one gets a new row.
        const auto h = find_slot_row(r.slot);
        if (h == logfont_.npos)
            logfont_.push_back({r.slot, r.font});
        else
            logfont_.replace(h, {r.slot, r.font});
    }
    // The boxes are read now because their controls are gone once run_modal_dialog returns.
    for (std::size_t i = 0; i < chosen_underlines.size(); ++i)
        chosen_underlines[i] = gui::get_check(dlg, first_underline + static_cast<int>(i));
}

}  // namespace

// Returning 0 marks an event as dealt with; an empty result leaves it to the dialog's default
// handling. OK takes the second way after storing, so the dialog still closes with ok_id.
gui::result dlg_font_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
    case gui::event_kind::create:
        dialog_open_hook(dlg, font_dialog_id, 0);
        for (std::size_t i = 0; i < std::size(underline_params); ++i)
            gui::set_check(dlg, first_underline + static_cast<int>(i), get_para(underline_params[i]) != 0 ? 1 : 0);
        for (int slot = 0; slot < slot_count; ++slot) {
            // The edits start from the stored fonts, since open_font_dialog empties temp_ before
            // the dialog runs.
            const gui::font f = slot_font(slot, 1);
            show_slot_font(dlg, slot, f, points_of_height(f.height));
        }
        set_focus_quietly(dlg);
        return 0;
    case gui::event_kind::control:
        // Other notifications, such as a focus change, skip the buttons and go on to the mouse
        // hook below.
        if (e.notify != gui::notify_code::clicked) break;
        if (e.control_id >= first_change && e.control_id < first_change + slot_count) {
            change_slot_font(dlg, e.control_id - first_change);
            return 0;
        }
        if (e.control_id == help_button) {
            show_help(help_topic::fonts);
            return 0;
        }
        if (e.control_id == gui::ok_id) store_chosen_fonts(dlg);
        return std::nullopt;
    case gui::event_kind::destroy:
        dialog_close_hook(dlg);
        // OK has already copied the rows by now, so this only drops choices that were cancelled or
        // are no longer needed.
        temp_.clear();
        return 0;
    default: break;
    }
    dialog_mouse_hook(dlg, e);
    return std::nullopt;
}

void open_font_dialog(window_id window) {
    // While an Insert Text dialog is listed among the open modeless dialogs the command does
    // nothing, so the slot fonts cannot change under it.
    const bool inserting_text = modelessdlg_inst_.find_first_if([](const dialog_row& d) {
        return d.dialog_id == insert_text_dialog_id;
    }) != modelessdlg_inst_.npos;
    if (inserting_text) return;
    temp_.clear();
    if (gui::run_modal_dialog(font_dialog, window, dlg_font_eh) != gui::ok_id) return;
    mark_document_changed();
    for (std::size_t i = 0; i < std::size(underline_params); ++i) set_para(underline_params[i], chosen_underlines[i]);
    rebuild_slot_fonts();
    mark_view_changed();
}

}  // namespace mdr
