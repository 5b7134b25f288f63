// The Smart Sequence Settings dialog: its controls and item lists, the checks it makes while
// the user edits, Test, and the values it stores on OK and takes back on Cancel.
#include "levels/sequence_settings_dialog.h"
#include "shell/state/change_marks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "levels/sequencer_panel.h"
#include "levels/sequencing.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/list_items.h"
#include "platform/gui/windows.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/object_list.h"
#include "shell/util/lists.h"
#include "shell/util/strings.h"
#include "viewport/sequencer_flags.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Template

using namespace sequence_settings_ctl;

// Rows 4 to 7 hold the cluster box, and orientation_frame covers its lower two, so the Clockwise
// pair in row 7 lies inside the inner frame and the L, T, R, B buttons in row 5 outside it. A
// doubled & in a caption shows one &, while a single one marks the access key.
const gui::control_template sequence_settings_controls[] = {
    {orientation_frame, gui::control_kind::group_box, "", 6, 0, 2, 4},
    {10410, gui::control_kind::static_text, "Starting Object", 0, 0},
    {start_object_list, gui::control_kind::combo_box, "", 0, 1, 1, 3},
    {10426, gui::control_kind::static_text, "Seq# Style", 1, 0},
    {seq_style_box, gui::control_kind::combo_box, "", 1, 1, 1, 3, false, gui::control_style::editable},
    {10428, gui::control_kind::static_text, "Indenting basis", 2, 0},
    {indent_basis_list, gui::control_kind::combo_box, "", 2, 1, 1, 3},
    {10420, gui::control_kind::static_text, "Direction", 3, 0},
    {direction_list, gui::control_kind::combo_box, "", 3, 1, 1, 3},
    {10417, gui::control_kind::group_box, "Cluster Start Pos && Orientation", 4, 0, 4, 4},
    {side_l, gui::control_kind::radio_button, "L", 5, 0},
    {side_t, gui::control_kind::radio_button, "T", 5, 1},
    {side_r, gui::control_kind::radio_button, "R", 5, 2},
    {side_b, gui::control_kind::radio_button, "B", 5, 3},
    {clockwise, gui::control_kind::radio_button, "Clockwise", 7, 0, 1, 2},
    {anticlockwise, gui::control_kind::radio_button, "Anti-clockwise", 7, 2, 1, 2},
    {10427, gui::control_kind::group_box, "Isolated Objects", 8, 0, 2, 4},
    {isolated_box, gui::control_kind::check_box, "Include Isolated Objects", 9, 0, 1, 4},
    {10418, gui::control_kind::static_text, "Distance Criteria", 10, 0},
    {distance_list, gui::control_kind::combo_box, "", 10, 1, 1, 3},
    {gui::ok_id, gui::control_kind::default_button, "&O K", 11, 0},
    {gui::cancel_id, gui::control_kind::button, "&Cancel", 11, 1},
    {test_button, gui::control_kind::button, "Test", 11, 2},
    {help_button, gui::control_kind::button, "&Help", 11, 3},
};
const gui::dialog_template sequence_settings_dialog{sequence_settings_dialog_id, "Smart Sequence Settings", 174, 163,
                                                    gui::dialog_layout::grid, false, sequence_settings_controls};

// ---------------------------------------------------------------- [SECTION] Item lists

constexpr std::string_view undefined_item = "(Undefined)";

// The Seq# Style patterns offered; the eighth is the empty pattern.
constexpr std::array<std::string_view, 10> seq_style_items = {
    "1.1.1.1.1.1.1.1.1.1",   "A.a.1.1.1.1.1.1.1.1", "~1 A(i)1.1.1.1.1.1.1.1", "1 a(i)-1.1.1.1.1.1.1",
    "I A(1).1.1.1.1.1.1.1",  "A 1<a> o.1.1.1.1.1.1", "1-A i(a)1.1.1.1.1.1",   "",
    "~oooooooooo",           "o*1.1.1.1.1.1.1.1",
};

// Parameter 440 is the item index.
constexpr std::array<std::string_view, 3> indent_basis_items = {"Based on Clusters", "Based on Links", "No Indenting"};

// Parameter 318 is the item index; the blanks line the captions up in the list.
constexpr std::array<std::string_view, 17> direction_items = {
    "LT to RB,     Incr Lev", "RT to LB,     Incr Lev", "RB to LT,     Incr Lev", "LB to RT,     Incr Lev",
    "Left to Right, Incr Lev", "Right to Left, Incr Lev", "Top to Bot,   Incr Lev", "Bot to Top,   Incr Lev",
    "LT to RB,     Decr Lev", "RT to LB,     Decr Lev", "RB to LT,     Decr Lev", "LB to RT,     Deccr Lev",
    "Left to Right, Decr Lev", "Right to Left, Decr Lev", "Top to Bot,   Decr Lev", "Bot to Top,   Decr Lev",
    "None",
};

// Item i shows 50 × i; parameter 317 holds i − 6, so the stored 0 shows "300".
constexpr int distance_items = 21;
// Used for the captions only; the stored parameter counts steps and never holds the product.
constexpr int distance_step = 50;
// Also the fallback item: a stored distance outside the list, or a list without a selection, is
// taken as item 6, which is the stored 0.
constexpr int distance_offset = 6;

// Parameter 211 is the position of the start-side button in this order.
constexpr std::array<int, 4> start_side_buttons = {side_l, side_t, side_r, side_b};

// ---------------------------------------------------------------- [SECTION] State

// The eight values as they were at the opening; Cancel writes them back. At most one row.
struct reset_para_row {
    std::int32_t anticlockwise = 0;
    // A position in start_side_buttons, not a control id.
    std::int32_t start_side = 0;
    // Kept at the parameter's full width, so even a stored value that is no valid Ref comes back
    // unchanged on Cancel.
    std::int32_t start = 0;
    // The parameter as stored, that is the list item less distance_offset, so Cancel writes it
    // back without converting.
    std::int32_t distance = 0;
    std::int32_t direction = 0;
    std::int32_t isolated = 0;
    std::int32_t indent_basis = 0;
    std::string style;
};
// Filled before the dialog runs, because Test overwrites the document's own parameters while it is
// open. OK clears it once the new values are stored; after a Cancel the next opening overwrites
// it.
std::optional<reset_para_row> reset_para_;

// The values are matched to the members of reset_para_row by position alone. Seven of them have
// the same type, so a changed order here or in the struct would still compile and make Cancel
// write values to the wrong parameters.
reset_para_row current_sequence_parameters() {
    return {get_para(para::sequence_anticlockwise), get_para(para::sequence_start_side), get_para(para::sequence_start),
            get_para(para::sequence_distance),      get_para(para::sequence_direction),  get_para(para::sequence_isolated),
            get_para(para::indent_basis),           get_string_para(para::sequence_style)};
}

// A stored value no list holds shows the list's first item.
int list_index(std::int32_t value, int count) { return value >= 0 && value < count ? static_cast<int>(value) : 0; }

// One bracket of either kind anywhere in the text is enough; the empty pattern has none and
// passes.
bool has_bracket(std::string_view style) { return style.find_first_of("[]") != std::string_view::npos; }

// ---------------------------------------------------------------- [SECTION] Filling and reading

void fill_sequence_settings(window_id dlg) {
    // The same vector fills the control and is searched for the selection, so the index found is
    // the position of the item as it was added.
    const std::vector<std::string> starts = starting_object_items();
    gui::add_list_items(dlg, start_object_list, starts);
    // With no Starting Object, or one gone, the first Object of the list is offered.
    const std::int32_t start = get_para(para::sequence_start);
    // The range is checked before narrowing to 16 bits; otherwise a stored 65537 would turn into
    // Ref 1 and select an unrelated Object.
    gui::set_list_selection(dlg, start_object_list,
                            find_object_list_index(start >= 0 && start <= 0xffff ? static_cast<std::uint16_t>(start) : 0,
                                                   starts));

    // Any stored value but 1 counts as Clockwise, so one button of the pair is set whatever the
    // document holds.
    gui::set_check(dlg, get_para(para::sequence_anticlockwise) == 1 ? anticlockwise : clockwise, 1);
    // The stored 2 checks side_r; a value outside 0 to 3 falls back to position 0, side_l.
    gui::set_check(dlg, start_side_buttons[list_index(get_para(para::sequence_start_side), 4)], 1);

    // Gives the captions "0" to "1000" in steps of 50.
    for (int i = 0; i < distance_items; ++i) gui::add_list_item(dlg, distance_list, std::to_string(distance_step * i));
    // Widened before the addition, so a stored value near the 32-bit limit cannot overflow. Stored
    // −6 gives item 0 ("0") and 14 gives item 20 ("1000"); 15 would be item 21, which does not
    // exist, so item 6 is shown.
    const std::int64_t distance_item = std::int64_t{get_para(para::sequence_distance)} + distance_offset;
    gui::set_list_selection(dlg, distance_list,
                            distance_item >= 0 && distance_item < distance_items ? static_cast<int>(distance_item)
                                                                                 : distance_offset);

    for (std::string_view d : direction_items) gui::add_list_item(dlg, direction_list, d);
    // Needs the items added first, as do the other lists here. The last valid value is 16, "None";
    // anything outside 0 to 16 shows item 0.
    gui::set_list_selection(dlg, direction_list,
                            list_index(get_para(para::sequence_direction), static_cast<int>(direction_items.size())));

    gui::set_check(dlg, isolated_box, get_para(para::sequence_isolated) == 1 ? 1 : 0);

    for (std::string_view s : seq_style_items) gui::add_list_item(dlg, seq_style_box, s);
    // Set as text and not as a selection, because the box is editable and the stored pattern need
    // not be one of those offered.
    gui::set_control_text(dlg, seq_style_box, get_string_para(para::sequence_style));

    for (std::string_view b : indent_basis_items) gui::add_list_item(dlg, indent_basis_list, b);
    gui::set_list_selection(dlg, indent_basis_list,
                            list_index(get_para(para::indent_basis), static_cast<int>(indent_basis_items.size())));
}

// The counterpart of fill_sequence_settings, shared by Test and OK. It only reads: the brackets
// are refused by the callers beforehand, and the distance stays a list index until
// store_sequence_settings converts it.
sequence_values read_sequence_values(window_id dlg) {
    sequence_values v;
    // The Ref is taken from the item's text, so it does not depend on the order of the list;
    // "(Undefined)" gives 0.
    v.start = start_object_ref(gui::get_control_text(dlg, start_object_list));
    // Without a selection this gives item 6, which is stored as 0, and not item 0, which would be
    // stored as −6.
    v.distance_index = gui::list_selection(dlg, distance_list).value_or(distance_offset);
    v.direction = gui::list_selection(dlg, direction_list).value_or(0);
    v.isolated = gui::get_check(dlg, isolated_box) == 1 ? 1 : 0;
    v.orientation = gui::get_check(dlg, anticlockwise) == 1 ? 1 : 0;
    // The position of the checked button becomes the value, so side_b gives 3. With none checked,
    // start_side keeps its default 0, the left side.
    for (std::size_t i = 0; i < start_side_buttons.size(); ++i)
        if (gui::get_check(dlg, start_side_buttons[i]) == 1) v.start_side = static_cast<int>(i);
    v.style = gui::get_control_text(dlg, seq_style_box);
    v.indent_basis = gui::list_selection(dlg, indent_basis_list).value_or(0);
    return v;
}

// ---------------------------------------------------------------- [SECTION] Checks and buttons

void check_starting_object(window_id dlg) {
    // Only warns: the selection stays as it is, and neither Test nor OK repeats this check.
    const std::uint16_t ref = start_object_ref(gui::get_control_text(dlg, start_object_list));
    if (ref == 0) return;
    const object_row* o = j_.find(by_key, ref);
    // A Ref without a row in j_ is passed over silently, since there is neither a style to test
    // nor an ID to show.
    if (!o || (o->style & object_style::no_seq) == 0) return;
    seams::user_output.information_box(
        "\"" + o->id + "\" has NoSeq indicator. Either remove indicator or choose another Starting Object", "Warning");
}

// A bracket would be taken for the outline's own markers, so such a pattern is never stored.
bool refuse_bracketed_style(window_id dlg) {
    // True means refused and already reported, so the caller just stops. While the user types, the
    // result is ignored and the text stays for correction; Test and OK give up before reading or
    // storing anything.
    if (!has_bracket(gui::get_control_text(dlg, seq_style_box))) return false;
    seams::user_output.error_box("Cannot use '[' or ']' in Prefix Pattern", "Sequence Settings");
    return true;
}

// Shows the Smart Sequence of the dialog's values with its numbers and temporary links, as
// the view draws it now; only the Smart method with a Starting Object has one to show.
void test_sequence_settings(window_id dlg) {
    if (refuse_bracketed_style(dlg)) return;
    const sequence_values v = read_sequence_values(dlg);
    // Checked before the first write, so a refused Test leaves the document's parameters
    // untouched.
    if (v.start == 0 || get_para(para::sequence_method) != 0) {
        seams::user_output.information_box("Test is available only for Smart Sequence", "Test");
        return;
    }
    // Writes to the document itself, not to a preview copy; the values from the opening survive
    // only in reset_para_, from which Cancel brings them back.
    store_sequence_settings(v);
    // Taken before the flag is forced on, so that the user's own setting can be put back below.
    const show_seqno_row kept = get_show_seqno();
    set_show_seqno(1);
    // Storing has already computed the sequence once, but under the previous display setting; this
    // run happens with the numbers switched on.
    recompute_sequence();
    // The pending painting has to be done while the flag is still on. If the setting were restored
    // first, the view would be drawn with the old one and the numbers might not show.
    gui::process_paint_events();
    restore_show_seqno(kept);
}

void cancel_sequence_settings() {
    // Undoes every Test made since the opening, however many there were, because the row is not
    // changed in between.
    if (reset_para_) {
        const reset_para_row& r = *reset_para_;
        set_para(para::sequence_anticlockwise, r.anticlockwise);
        set_para(para::sequence_start_side, r.start_side);
        set_para(para::sequence_start, r.start);
        set_para(para::sequence_distance, r.distance);
        set_para(para::sequence_direction, r.direction);
        set_para(para::sequence_isolated, r.isolated);
        set_para(para::indent_basis, r.indent_basis);
        set_string_para(para::sequence_style, r.style);
    }
    // Comes after all eight values are back, so the sequence is worked out from the complete old
    // set and replaces whatever the last Test showed.
    recompute_sequence();
}

// A result of 0 ends the handling of an event here, while an empty result passes it on. The chosen
// values leave through the reference, which is set only by an accepted OK.
gui::result dlg_object_sequence_eh(window_id dlg, const gui::event& e, std::optional<sequence_values>& chosen) {
    switch (e.kind) {
        case gui::event_kind::create:
            set_control_font(0, dlg, start_object_list);
            dialog_open_hook(dlg, sequence_settings_dialog_id, 0);
            fill_sequence_settings(dlg);
            return 0;
        case gui::event_kind::control:
            if (e.control_id == start_object_list && e.notify == gui::notify_code::selection_changed) {
                check_starting_object(dlg);
                return 0;
            }
            if (e.control_id == seq_style_box && e.notify == gui::notify_code::edit_changed) {
                refuse_bracketed_style(dlg);
                return 0;
            }
            // Has to follow the two tests above, which wait for other notifications than a click.
            if (e.notify != gui::notify_code::clicked) return std::nullopt;
            if (e.control_id == test_button) {
                test_sequence_settings(dlg);
                return 0;
            }
            if (e.control_id == help_button) {
                show_help(help_topic::sequence_settings);
                return 0;
            }
            if (e.control_id == gui::ok_id) {
                // Returning 0 stops the click here, so the pattern can be corrected and chosen
                // stays empty.
                if (refuse_bracketed_style(dlg)) return 0;
                // Read now, while the controls still exist; open_sequence_settings_dialog stores
                // the values after the dialog has ended.
                chosen = read_sequence_values(dlg);
                return std::nullopt;
            }
            // The old values are written back first, then the click is passed on like that of OK.
            if (e.control_id == gui::cancel_id) cancel_sequence_settings();
            return std::nullopt;
        case gui::event_kind::destroy:
            dialog_close_hook(dlg);
            refresh_sequencer();
            return 0;
        default: break;
    }
    dialog_mouse_hook(dlg, e);
    return std::nullopt;
}

}  // namespace

std::vector<std::string> starting_object_items() {
    std::vector<std::string> items;
    // One place more than there are Objects, for the "(Undefined)" item.
    items.reserve(j_.size() + 1);
    for (object_list_item& i : enum_object_list_items()) items.push_back(std::move(i.text));
    items = sort_strings(items);
    // Added after the sort, so it stays last whatever the Objects are called.
    items.emplace_back(undefined_item);
    return items;
}

std::uint16_t start_object_ref(std::string_view item) {
    // The fixed caption is compared first and so never reaches the parser of Object items.
    if (item == undefined_item) return 0;
    // A text that cannot be parsed gives the same 0 as "(Undefined)", so callers treat both as no
    // Starting Object.
    return parse_object_list_item(item).value_or(0);
}

void store_sequence_settings(const sequence_values& v) {
    set_para(para::sequence_start, v.start);
    // Turns the list index back into the parameter: item 0 is stored as −6, item 6 as 0 and item
    // 20 as 14.
    set_para(para::sequence_distance, v.distance_index - distance_offset);
    set_para(para::sequence_direction, v.direction);
    set_para(para::sequence_isolated, v.isolated);
    set_para(para::sequence_anticlockwise, v.orientation);
    set_para(para::sequence_start_side, v.start_side);
    set_string_para(para::sequence_style, v.style);
    set_para(para::indent_basis, v.indent_basis);
    // Runs once all eight values are in place, so no sequence is computed from a mixture of old
    // and new ones.
    recompute_sequence();
    mark_toolbar_changed();
}

void open_sequence_settings_dialog(window_id parent) {
    // Besides preventing a second dialog, this protects reset_para_: a nested opening would
    // replace the original values with those of a Test.
    for (const dialog_row& d : modaldlg_inst_)
        if (d.dialog_id == sequence_settings_dialog_id) return;
    // Remembered before the dialog runs, for restoring after OK.
    const show_seqno_row opening = get_show_seqno();
    reset_para_ = current_sequence_parameters();
    std::optional<sequence_values> chosen;
    // Capturing chosen by reference is sound because the modal call returns before the variable
    // goes out of scope.
    const int code = gui::run_modal_dialog(sequence_settings_dialog, parent, [&chosen](window_id dlg, const gui::event& e) {
        return dlg_object_sequence_eh(dlg, e, chosen);
    });
    // On Cancel nothing is left to do, since the event handler has already restored the
    // parameters.
    if (code != gui::ok_id || !chosen) return;
    store_sequence_settings(*chosen);
    reset_para_.reset();
    restore_show_seqno(opening);
    // Brings the number check box of an open Sequencer panel into line with the restored setting;
    // without a panel the loop does nothing.
    for (const dialog_row& d : modelessdlg_inst_)
        if (d.dialog_id == sequencer_panel_dialog) gui::set_check(d.win, seq_ctl::seqno, opening.state);
}

}  // namespace mdr
