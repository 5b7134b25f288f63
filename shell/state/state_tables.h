// The state all subsystems share while the program runs: its main windows, open dialogs
// and text windows, the selection, pending one-click picks, the open popup menu, the
// command to repeat and a few flags. Nothing of it is saved; all tables start empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"
#include "shell/util/rect.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Rows

struct window_row {
    window_id win = no_window;
};

// An empty row: the table is a flag, set while it holds a row.
struct flag_row {};

struct textbox_row {
    window_id win = no_window;
    std::int32_t kind = 0;
    std::uint16_t ref1 = 0;  // the Object, or the Link's first Object
    std::uint16_t ref2 = 0;  // the Link's second Object
};

struct dialog_row {
    window_id win = no_window;
    std::int32_t dialog_id = 0;  // resource id of the dialog's template
};

// The Sequencer panel's template: the modeless dialog the view, the frame and the mouse-over
// look for.
constexpr std::int32_t sequencer_panel_dialog = 10010;
// The modeless Print dialog's template: while it is open a right click in the view does nothing.
constexpr std::int32_t print_dialog = 10474;
// Its "White background" box and its "No. of Parts" list, read by the drawing of the view.
constexpr std::int32_t print_white_background_box = 10476;
constexpr std::int32_t print_parts_list = 10487;

struct text_window_row {
    window_id win = no_window;
    std::uint16_t ref = 0;
    std::int32_t kind = 0;
};

struct prompt_row {
    std::string text;
};

// Kinds of text window (the Kind of a wind_inst_ or focused_wind_ row).
namespace text_kind {
constexpr int object = 1;      // an Object's Contents
constexpr int source = 2;      // the current document as text (Source Editor)
constexpr int text_file = 3;   // a text file (Hypertext Editor, .txt files, reports)
constexpr int dictionary = 5;  // the custom dictionary (Dictionary Editor)
constexpr int program = 6;     // a program's source: no fields, never wraps
constexpr int rich = 7;        // a rich-text window
}  // namespace text_kind

// The user event that colours a rich-text window's selection with palette index wparam,
// sent by the toolbar's colour and by the window's own Recolour.
constexpr std::int32_t rich_text_colour_event = 11;

struct focused_window_row {
    window_id win = no_window;
    std::int32_t kind = 0;  // a text_kind
};

struct popup_row {
    std::int32_t menu_id = 0;
    std::int32_t int1 = 0;
    std::int32_t int2 = 0;
    std::vector<std::string> texts;
};

struct menu_cmd_row {
    std::int32_t menu_id = 0;
    std::int32_t tag = 0;
    std::int32_t int1 = 0;
    std::int32_t int2 = 0;
    std::vector<std::string> texts;
};

struct same_as_row {
    std::int32_t kind = 0;
    std::int32_t value = 0;
};

struct return_point_row {
    std::uint16_t ref = 0;       // the activated Object
    std::string file;            // the current file name
    std::int32_t number = 0;
    std::string text;
    std::int32_t scroll_x = 0;
    std::int32_t scroll_y = 0;
};

struct marked_ref_row {
    std::uint16_t ref = 0;
};

struct marked_link_row {
    std::uint16_t ref1 = 0;
    std::uint16_t ref2 = 0;
};

struct marked_para_row {
    std::int32_t code = 0;
};

struct mouse_over_row {
    window_id win = no_window;
    std::int32_t int1 = 0;
    std::int32_t int2 = 0;
    rect shown;  // shown inverted for the item
    // The view's entity (ref and aux as the hit test gave them), whose mark a repaint draws
    // again over what the entity then covers.
    std::int32_t ref = 0;
    std::int32_t aux = 0;
};

// ---------------------------------------------------------------- [SECTION] Tables

using window_table = ordered_table<window_row>;
using flag_table = ordered_table<flag_row>;

extern window_table main_inst_;
extern window_table net_inst_;  // never written: the program has no network session
extern window_table oview_inst_;
extern window_table status_inst_;
extern window_table tbar_inst_;
extern ordered_table<textbox_row> textbox_inst_;
extern window_table tip_inst_;
extern window_table toolbox_inst_;
extern window_table view_inst_;
extern ordered_table<dialog_row> modelessdlg_inst_;  // newest first
extern ordered_table<dialog_row> modaldlg_inst_;     // in opening order
extern ordered_table<text_window_row> wind_inst_;
extern flag_table block_new_obj_;
extern ordered_table<prompt_row> create_obj_later_;
extern ordered_table<focused_window_row> focused_wind_;
extern ordered_table<popup_row> popup_menu_inst_;
extern ordered_table<menu_cmd_row> prev_menu_cmd_;
extern ordered_table<same_as_row> same_as_;
extern flag_table suspend_consult_;
extern flag_table suspend_blink_;
// Present while the slideshow's transition effects and opening sounds are on; absent at
// start, never saved.
extern flag_table slideshow_effects_;
extern ordered_table<return_point_row> gosub_;  // newest first

// The selection can hold every entity of a large document and is asked "is this one
// marked?" while painting, so it is indexed (index 0: the ref, the link key, the code).
extern ordered_table<marked_ref_row, 1> marked_obj_;    // in marking order
extern ordered_table<marked_ref_row, 1> marked_shape_;
extern ordered_table<marked_link_row, 1> marked_link_;
extern ordered_table<marked_para_row, 1> marked_para_;
extern ordered_table<mouse_over_row> mouseoveron_;
// Links whose ends moved since the view was last painted, which its next paint draws whole
// (index 0: the link key).
extern ordered_table<marked_link_row, 1> moved_links_;
// Objects whose drawing changed since the view was last painted (a new ID that makes the
// box wider, say), which its next paint draws whole (index 0: the ref).
extern ordered_table<marked_ref_row, 1> redrawn_objects_;

// ---------------------------------------------------------------- [SECTION] Accessors

// The window of a one-window table (main_inst_, view_inst_, ...), if it has one.
std::optional<window_id> only_window(const window_table& t);

// The window of the open modeless dialog with that resource id, if it is open.
std::optional<window_id> open_modeless_dialog(std::int32_t dialog_id);

bool is_object_marked(std::uint16_t ref);
bool is_shape_marked(std::uint16_t ref);
bool is_link_marked(std::uint16_t ref1, std::uint16_t ref2);

// The program has no network session of a document, so this always fails.
bool is_net_session_active();

// Empties all 27 tables (used at start and by tests).
void clear_state_tables();

}  // namespace mdr
