// Dialogs made from templates: a caption, a size in dialog units and controls named by id,
// laid out on a grid of rows and columns (or placed at fixed dialog-unit rectangles), with
// one handler. Control values are read and written by control id. A dialog is a window
// like the others: its id works with every call of windows.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"

namespace mdr::gui {

// ---------------------------------------------------------------- [SECTION] Templates

enum class control_kind {
    static_text,
    edit,
    button,
    default_button,  // pressed by Enter anywhere in the dialog
    check_box,
    radio_button,    // radio buttons in the same group box (or all outside one) exclude each other
    list_box,
    combo_box,       // a drop-down list; with editable style the text can be typed too
    group_box,       // drawn around the cells of its span; leave its first row to its caption
    host,            // a window of the class the caption names, with that class's handler (host_controls.h)
};

// Style bits of a control.
namespace control_style {
constexpr int none = 0;
constexpr int multi_select = 1;  // list box: several items can be selected
constexpr int sorted = 2;        // list box, combo box: items kept in case-insensitive order
constexpr int multiline = 4;     // edit: several lines, Enter starts a new line
constexpr int read_only = 8;     // edit
constexpr int editable = 16;     // combo box: the text can be typed
constexpr int password = 32;     // edit: the text is not shown
constexpr int disabled = 64;     // any control: starts disabled
constexpr int three_state = 128; // check box: a click steps clear, checked, indeterminate
constexpr int press_notify = 256;  // button: also reports pressed and released, for actions repeated while held
}  // namespace control_style

// The ids the dialog's default processing knows: Enter presses the default button, Escape
// and the title bar's close box press cancel_id.
constexpr int ok_id = 1;
constexpr int cancel_id = 2;

struct control_template {
    int id = 0;
    control_kind kind = control_kind::static_text;
    std::string_view caption;
    // Grid layout: the cell of the control's top-left corner and its span. Rows and
    // columns holding a control with stretch grow when the dialog grows.
    int row = 0;
    int column = 0;
    int row_span = 1;
    int column_span = 1;
    bool stretch = false;
    int style = control_style::none;
    // Fixed layout: the control's rectangle in dialog units (x, y, width, height).
    int x = 0, y = 0, cx = 0, cy = 0;
};

// A control of a fixed layout at its rectangle in dialog units.
constexpr control_template fixed_control(int id, control_kind kind, std::string_view caption, int x, int y, int cx,
                                         int cy, int style = control_style::none) {
    return {id, kind, caption, 0, 0, 1, 1, false, style, x, y, cx, cy};
}

enum class dialog_layout {
    grid,   // Qt layouts place the controls by their cells and follow the dialog's size
    fixed,  // controls sit at their dialog-unit rectangles until moved by move_control
};

struct dialog_template {
    int id = 0;                // the dialog's resource id
    std::string_view caption;
    int width = 0;             // client size in dialog units: the smallest size of a grid
    int height = 0;            // layout, the exact size of a fixed one
    dialog_layout layout = dialog_layout::grid;
    bool resizable = true;
    std::span<const control_template> controls;
};

// Dialog units in pixels: x units are a quarter of the dialog font's average character
// width, y units an eighth of its height (the base units).
struct base_units {
    int x = 0;
    int y = 0;
};
base_units dialog_base_units();
// The units dlg was laid out in: its font's, with the x unit widened for a fixed layout so
// that every caption has room (see caption_width); the font's for a window that is not a
// dialog.
base_units dialog_base_units(window_id dlg);

// ---------------------------------------------------------------- [SECTION] Running

// Notify codes of event_kind::control.
namespace notify_code {
constexpr int clicked = 0;            // buttons, check boxes, radio buttons
constexpr int selection_changed = 1;  // list box, combo box
constexpr int double_clicked = 2;     // list box item
constexpr int edit_changed = 5;       // editable combo box: the user typed (the program's own changes are not told)
constexpr int pressed = 6;            // button with press_notify: the mouse went down on it
constexpr int released = 7;           // button with press_notify: let go (clicked follows when over it)
constexpr int text_changed = 0x300;   // edit
}  // namespace notify_code

// Builds the dialog, sends it event_kind::create (its controls exist by then), shows it
// modal to the whole program and returns the code given to end_dialog. The handler also
// gets control, closerequest and destroy (after the dialog ended); a control event it
// leaves unhandled for ok_id or cancel_id ends the dialog with that id, and a close
// request left unhandled counts as cancel_id.
int run_modal_dialog(const dialog_template& t, window_id owner, handler on_event);

// The same without waiting: the dialog stays open after the call and the id names it until
// it is destroyed (destroy_window, or ok_id / cancel_id left unhandled).
window_id create_modeless_dialog(const dialog_template& t, window_id owner, handler on_event);

// A request for help on a control (F1 while it has the focus, or a click on it after the
// title bar's ? button) reaches the dialog's handler as native_message::help with lparam =
// the control id (0 for the dialog itself), wparam 0 for F1 and 1 for the ? button, and
// x, y the screen point of the control's centre or of the click.
// Shows the ? button in the title bar, where the window manager offers one.
void show_help_button(window_id dlg);

// Ends a modal dialog with code; a modeless dialog is destroyed.
void end_dialog(window_id dlg, int code);

bool is_dialog(window_id w);

// The template id the dialog was made from; 0 for a window that is not a dialog.
int dialog_template_id(window_id dlg);

// ---------------------------------------------------------------- [SECTION] Placement

// The client area of a dialog on the screen, in pixels.
screen_rect dialog_client_on_screen(window_id dlg);

// Moves the dialog, size kept, so that its client area's top-left corner is at (x, y).
void move_dialog_client(window_id dlg, int x, int y);

// The cursor over the dialog's own surface: the arrow, or the diagonal sizing cursor.
void set_dialog_resize_cursor(window_id dlg, bool diagonal);

// Starts sizing the dialog from its bottom-right corner, as a press on its border would.
void start_dialog_resize(window_id dlg);

// ---------------------------------------------------------------- [SECTION] Controls

// Every call below does nothing (or answers empty) for a control id the dialog lacks.
bool has_control(window_id dlg, int id);

// The control's rectangle in the dialog's client pixels; moving it takes a control of a
// grid dialog out of the layout's hands only until the next layout.
screen_rect control_rect(window_id dlg, int id);
void move_control(window_id dlg, int id, const screen_rect& r);

// Gives the control the keyboard focus.
void set_control_focus(window_id dlg, int id);
void enable_control(window_id dlg, int id, bool enabled);
bool is_control_enabled(window_id dlg, int id);
void show_control(window_id dlg, int id, bool visible);

// The text of a static text, edit, button, check box, radio button, group box, or the
// shown text of a combo box (the typed text of an editable one).
std::string get_control_text(window_id dlg, int id);
void set_control_text(window_id dlg, int id, std::string_view text);

// Check boxes and radio buttons: 0 clear, 1 checked. Checking a radio button clears the
// others of its group.
int get_check(window_id dlg, int id);
void set_check(window_id dlg, int id, int state);

// Items of list boxes and combo boxes; indexes are 0-based.
void add_list_item(window_id dlg, int id, std::string_view text);
// Removes every item of a list box or combo box.
void clear_list(window_id dlg, int id);
std::vector<std::string> list_items(window_id dlg, int id);
int list_count(window_id dlg, int id);
// The selected item's index (the first one of a multiple selection), or none.
std::optional<int> list_selection(window_id dlg, int id);
// Every selected index in order (list boxes with multi_select; others give at most one).
std::vector<int> list_selections(window_id dlg, int id);
// Selects the item alone (none clears the selection); no notify is sent.
void set_list_selection(window_id dlg, int id, std::optional<int> index);
// Adds or removes one item from a multi_select list's selection.
void select_list_item(window_id dlg, int id, int index, bool selected);

// Clicks a button, check box or radio button as the user would: the check changes, then
// the dialog gets the notification and its default processing.
void click_control(window_id dlg, int id);

void set_control_font(window_id dlg, int id, const font_spec& f);
// The font the control shows its text in, as set (the family as asked for, not as found);
// none for a control that is not there.
std::optional<font_spec> control_font(window_id dlg, int id);

// The width in pixels the control needs to show its whole caption in its font: the text with
// the control's own parts beside it (a check box's box, a button's frame, a drop-down list's
// arrow beside its widest item); 0 for a control that shows no caption, and for a static
// text that wraps its lines.
int caption_width(window_id dlg, int id);
// The ids of the controls, hidden ones aside, that are narrower than their caption needs;
// none when every caption shows whole.
std::vector<int> cut_captions(window_id dlg);

// A person's actions, for tests that drive a dialog as the user does: the mouse goes down
// on (down) or comes up over a button; F1 is pressed with control id focused; control id is
// clicked after the title bar's ? button; a key is typed into a control.
void press_control(window_id dlg, int id, bool down);
void press_help_key(window_id dlg, int id);
// A key typed into control id, which takes the focus (virtual key code, modifier sum, the
// text it types): the control gets its press and release as from the keyboard.
void type_control_key(window_id dlg, int id, int key, int key_state, std::string_view text);
void ask_whats_this(window_id dlg, int id);

// ---------------------------------------------------------------- [SECTION] Number fields

// An edit that must hold a whole number from low to high; an empty one passes when not
// mandatory. Refused fields are named by name in the message that keeps the dialog open.
struct integer_field {
    std::string name;
    int low = 0;
    int high = 0;
    bool mandatory = true;
};

// Makes edit id of the dialog an integer field. When ok_id is pressed, the fields are checked
// in the order they were set, before the handler hears the press: the first refused one is
// named in an error box ("Name: enter a whole number from A to B", titled with the dialog's
// caption), gets the focus with its text selected, and the dialog stays open.
void set_integer_field(window_id dlg, int id, integer_field rule);

// The field's number (surrounding blanks allowed); none when empty, not a whole number or out
// of its range, and for a control that is no integer field.
std::optional<int> integer_field_value(window_id dlg, int id);

// An edit that must hold a decimal number (sign, fraction and exponent allowed) from low to
// high; checked with the integer fields, refused as "Name: enter a number from A to B".
struct real_field {
    std::string name;
    double low = 0;
    double high = 0;
    bool mandatory = true;
};
void set_real_field(window_id dlg, int id, real_field rule);

// The field's number; none when empty, not a number or out of its range, and for a control
// that is no real field.
std::optional<double> real_field_value(window_id dlg, int id);

}  // namespace mdr::gui
