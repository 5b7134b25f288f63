// The text editor window: a window of the window model (one handler, events offered to it
// first) that edits a text with hypertext fields, or a plain text.
//
// Text and positions. The editor takes and returns bytes. A text that is valid UTF-8 is
// read and written as UTF-8, any other as Windows-1252 (characters typed later that
// Windows-1252 lacks are written as "?"). A line ending "\r\n" keeps its "\r"; new lines take
// the ending of the text's first line. Control bytes other than tab show as blanks but keep
// their byte, and markers that open no complete field show as visible symbols and are kept;
// an unedited text returns exactly the bytes it was given. A position (from 1) counts every
// byte of editor_text: markers, hidden parts and the "\r" of a line ending included. The
// caret sits only between shown characters: the gap in front of a field is the position of
// its chr(11), the gap behind it the position after its chr(15).
//
// Events. The handler sees every event first; what it declines gets the editor's own
// behaviour. A close request is only the handler's; size, destroy and the left button's
// release reach the editor in any case. A key comes as keydown, then (for typing keys,
// Enter, Tab, Backspace and Ctrl+letter as 1..26) character, then keyup; the editor types on
// the character, and moves on a keydown the handler declined.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"

namespace mdr::gui {

enum class editor_variant { hyperfields, plain };

struct editor_details {
    window_id parent = no_window;  // the frame; no_window makes a hidden editor
    screen_rect rect;              // in the parent's client pixels
    std::string title;
    bool captioned = true;      // a title bar with its boxes and a sizing border
    bool visible = true;
    font_spec font;
    bool read_only = false;
    bool word_wrap = true;      // at the client area's width; the plain variant never wraps
    std::string text;
    int caret = 1;
    handler on_event;
    editor_variant variant = editor_variant::hyperfields;
};

// User events the editor sends its window (message; text = the field's hidden part).
namespace editor_event {
constexpr int field_delete = 10002;        // a result other than 0 keeps the field
constexpr int field_double_click = 10003;  // a double-click on a field's visible text
}  // namespace editor_event

// The editor, or no_window when the hyperfield variant is given a text whose markers are
// broken in a way it cannot show (never: such markers are shown and kept).
window_id create_text_editor(const editor_details& details);
bool is_text_editor(window_id w);

// ---------------------------------------------------------------- [SECTION] Text

std::string editor_text(window_id w);
// The bytes from position from to to - 1.
std::string editor_text_range(window_id w, int from, int to);
int editor_length(window_id w);
int editor_line_count(window_id w);

// ---------------------------------------------------------------- [SECTION] Caret and selection

int editor_caret(window_id w);
struct line_column {
    int line = 1, column = 1;  // from 1; the column counts shown characters
    friend bool operator==(const line_column&, const line_column&) = default;
};
line_column editor_caret_line_column(window_id w);

struct text_span {
    int start = 0, end = 0;  // (0, 0): nothing selected
    friend bool operator==(const text_span&, const text_span&) = default;
};
text_span editor_selection(window_id w);
void set_editor_selection(window_id w, int start, int end);
// Moves the caret (clears the selection).
void set_editor_caret(window_id w, int position);
void editor_caret_left(window_id w);
void editor_caret_to_end(window_id w);  // and scrolls it into view
void show_editor_caret(window_id w);
// Selects the word at the caret; false when there is none.
bool select_editor_word(window_id w);

// ---------------------------------------------------------------- [SECTION] Editing

// The program's own writing, not the user's edits: they work in a read-only editor too.
// The whole text replaced, as the editor reads a text at its creation: undo steps and the
// modified flag cleared, the caret at the start.
void set_editor_text(window_id w, std::string_view text);
// text added at the end, read as at the creation (markers that open no complete field shown
// and kept), without moving the caret or the view and without an undo step (the earlier
// ones go). Costs the text added, not the text there.
void editor_append(window_id w, std::string_view text);

// Each of these, in a read-only editor, shows the read-only error and changes nothing
// (false). A text to insert whose markers break the format is refused with the editor's
// error (false). An edit is one undo step and sets the modified flag.
bool editor_insert(window_id w, int position, std::string_view text);
// The text from start up to end (positions as for the selection) replaced by text, one undo
// step as a typed replacement is.
bool editor_replace(window_id w, int start, int end, std::string_view text);
bool editor_cut(window_id w);
void editor_copy(window_id w);
bool editor_paste(window_id w);
// The selection, or without one the character at the caret.
bool editor_delete(window_id w);
bool editor_upper_case(window_id w);  // Ctrl+U
bool editor_lower_case(window_id w);  // Ctrl+O
bool editor_delete_line(window_id w); // Ctrl+Y

bool editor_can_undo(window_id w);
bool editor_can_redo(window_id w);
bool editor_undo(window_id w);
bool editor_redo(window_id w);

bool editor_modified(window_id w);
void set_editor_modified(window_id w, bool modified);
bool editor_read_only(window_id w);

// ---------------------------------------------------------------- [SECTION] Fields

// Makes the selection a field with this hidden part: the selection must be non-empty, within
// one line and overlap no field, and hidden must hold no marker or line break; false
// otherwise (nothing happens).
bool make_editor_field(window_id w, std::string_view hidden);
// Deletes the field at the caret, keeping its visible text, unless the handler answers the
// user event field_delete with a result other than 0. False when the caret is in no field.
bool delete_editor_field(window_id w);

// The field whose visible text holds the gap at position (its front gap included), found
// by its key in the line: none outside fields.
struct editor_field {
    int start = 0;  // the position of its chr(11)
    int end = 0;    // the position of its chr(14)
    std::string visible;
    std::string hidden;
    friend bool operator==(const editor_field&, const editor_field&) = default;
};
std::optional<editor_field> editor_field_at(window_id w, int position);

// ---------------------------------------------------------------- [SECTION] View

// The position under a client point of the editor.
int editor_position_at(window_id w, screen_point p);
int editor_line_height(window_id w);
// The strip above the text that shows the caret's line and column; shown at creation.
void show_editor_status_strip(window_id w, bool shown);
bool editor_status_strip_shown(window_id w);
// The plain variant's keyword highlighting: 0 highlights nothing.
void set_editor_highlighting(window_id w, int selection);

// ---------------------------------------------------------------- [SECTION] Find and Replace

// The editor's own modeless dialogs, titled "Find" and "Replace". Find Next repeats the
// last search from the caret; false when nothing more was found.
void open_editor_find(window_id w);
void open_editor_replace(window_id w);
bool editor_find_next(window_id w);
// What the dialogs do, for the program and tests: the next match of what after the caret
// (selected), and Replace All (false in a read-only editor).
bool editor_find(window_id w, const std::string& what, bool match_case);
int editor_replace_all(window_id w, const std::string& what, const std::string& with, bool match_case);

}  // namespace mdr::gui
