// The rich-text editor window: a window of the window model (one handler, events offered to
// it first) that edits formatted text (styles, colours, fonts, alignment, indents, bullets and
// PNG or JPEG pictures) and streams it in and out as RTF through our own reader and writer.
//
// Positions count characters of the shown text from 0; a paragraph break counts one, a
// picture one, a character outside the Basic Multilingual Plane two. They are full-width ints: nothing wraps at 65,535. A selection (start, end)
// with end -1 reaches the end of the text.
//
// Events. The handler sees every event first; what it declines gets the editor's own
// behaviour. A close request is only the handler's; size and destroy reach the editor in any
// case. A key comes as keydown, then (for typing keys) character, then keyup; the editor
// types on the character and moves on a keydown the handler declined. The right button's
// press shows no menu of the editor's own.
//
// Editing. Every edit below is one undo step and sets the modified flag; in a read-only editor
// each one changes nothing and answers false (no message: the caller says why). Typing is
// refused past rich_text_limit characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"

namespace mdr::richedit {

// The most characters an editor holds.
inline constexpr int rich_text_limit = 0x8FFFFF;

struct rich_details {
    window_id parent = no_window;  // the frame
    gui::screen_rect rect;              // in the parent's client pixels
    std::string title;
    // A title bar with its boxes and a sizing border (gui::set_captioned(false) afterwards
    // keeps the border alone, as docked windows have it).
    bool captioned = true;
    bool visible = true;
    bool read_only = false;
    bool word_wrap = true;  // at the window's width; otherwise a horizontal scroll bar
    std::optional<gui::colour> background;  // none: the toolkit's text background
    gui::handler on_event;
};

window_id create_rich_editor(const rich_details& details);
bool is_rich_editor(window_id w);

// ---------------------------------------------------------------- [SECTION] Streaming

// Replaces the whole content with what the RTF (or plain text: text without "{\rtf" shows
// as it is, one paragraph a line) describes; clears the undo history and the modified flag.
// Answers the reader's warnings (each cap the input reached, each thing kept in part) and
// whether the text was cut short.
struct stream_report {
    std::vector<std::string> warnings;
    bool cut = false;
};
stream_report stream_in_rtf(window_id w, std::string_view rtf);
// The whole content as RTF, by our writer.
std::string stream_out_rtf(window_id w);

// ---------------------------------------------------------------- [SECTION] Text

// UTF-8; paragraphs (and line breaks inside one) end with "\n", the last without; a picture
// reads as nothing.
std::string rich_plain_text(window_id w);
int rich_length(window_id w);

struct rich_span {
    int start = 0, end = 0;
    friend bool operator==(const rich_span&, const rich_span&) = default;
};
rich_span rich_selection(window_id w);
// end -1: to the end of the text. Positions are clamped to the text.
void set_rich_selection(window_id w, int start, int end);
// The selected text as rich_plain_text gives it.
std::string rich_selected_text(window_id w);
// The line (from 0, as laid out: a wrapped paragraph has several) that holds position.
int rich_line_from_char(window_id w, int position);

// ---------------------------------------------------------------- [SECTION] Editing

// The selection replaced by plain UTF-8 text ("\n" or "\r\n" start a new paragraph), typed in
// the selection's format; the caret ends after it.
bool replace_rich_selection(window_id w, std::string_view text);
bool rich_cut(window_id w);
void rich_copy(window_id w);  // RTF and plain text on the clipboard
// What the clipboard holds as RTF through our reader, else its plain text.
bool rich_paste(window_id w);
// Inserts at the caret as a paste of rtf (RTF; "" for none) and plain would, without the
// clipboard, whose content stays the user's. False for an editor that is read-only or gone.
bool insert_rich_text(window_id w, const std::string& rtf, const std::string& plain);
bool rich_can_paste(window_id w);
bool rich_clear(window_id w);  // deletes the selection; nothing without one
void rich_select_all(window_id w);
// Puts rich text on the clipboard as RTF and as plain UTF-8 text, as Copy does (for texts
// that are in no editor). False when the clipboard cannot be used.
bool put_rich_clipboard(const std::string& rtf, const std::string& plain);

// Many edits as one: between begin_rich_edits and end_rich_edits (the calls nest) every edit
// joins one undo step, and the text is laid out once, at the end. Change All wants this: laid
// out after each replacement, the rest of the text flows again each time.
void begin_rich_edits(window_id w);
void end_rich_edits(window_id w);

bool rich_can_undo(window_id w);
bool rich_can_redo(window_id w);
bool rich_undo(window_id w);
bool rich_redo(window_id w);

bool rich_modified(window_id w);
void set_rich_modified(window_id w, bool modified);
bool rich_read_only(window_id w);
void set_rich_read_only(window_id w, bool read_only);

// ---------------------------------------------------------------- [SECTION] Character format

// The mask bits name the fields that apply (set) or that are the same over the whole
// selection (get); the effect bits are the styles.
namespace char_mask {
constexpr std::uint32_t bold = 0x1;
constexpr std::uint32_t italic = 0x2;
constexpr std::uint32_t underline = 0x4;
constexpr std::uint32_t strike = 0x8;
constexpr std::uint32_t protect = 0x10;
constexpr std::uint32_t charset = 0x08000000;
constexpr std::uint32_t offset = 0x10000000;
constexpr std::uint32_t face = 0x20000000;
constexpr std::uint32_t colour = 0x40000000;
constexpr std::uint32_t size = 0x80000000;
}  // namespace char_mask

namespace char_effect {
constexpr std::uint32_t bold = 0x1;
constexpr std::uint32_t italic = 0x2;
constexpr std::uint32_t underline = 0x4;
constexpr std::uint32_t strike = 0x8;
}  // namespace char_effect

struct char_format {
    std::uint32_t mask = 0;
    std::uint32_t effects = 0;
    int height = 0;  // twips
    int offset = 0;  // twips, raised (positive) or lowered
    gui::colour colour = gui::black;
    int charset = 0;
    int pitch_and_family = 0;
    std::string face;  // UTF-8
};

// Of the selection; with none, of the text typed next.
char_format selection_char_format(window_id w);
// Applies the masked fields to the selection (one undo step); with none, to the text typed
// next (no undo step, the text is unchanged).
bool set_selection_char_format(window_id w, const char_format& f);

// ---------------------------------------------------------------- [SECTION] Paragraph format

namespace para_mask {
constexpr std::uint32_t start_indent = 0x1;
constexpr std::uint32_t right_indent = 0x2;
constexpr std::uint32_t offset = 0x4;
constexpr std::uint32_t alignment = 0x8;
constexpr std::uint32_t tab_stops = 0x10;
constexpr std::uint32_t numbering = 0x20;
}  // namespace para_mask

namespace para_align {
constexpr int left = 1;
constexpr int right = 2;
constexpr int center = 3;
}  // namespace para_align

// Indents in twips, kept exactly as set. The first line starts at start_indent, the others at
// start_indent + offset (so a hanging bullet has a positive offset).
struct para_format {
    std::uint32_t mask = 0;
    int numbering = 0;  // 1: a bullet
    int start_indent = 0;
    int right_indent = 0;
    int offset = 0;
    int alignment = para_align::left;
    int tab_count = 0;  // tab stops are not kept: setting the mask bit removes them
};

// Of the first paragraph the selection touches.
para_format selection_para_format(window_id w);
// Applies the masked fields to every paragraph the selection touches (one undo step).
bool set_selection_para_format(window_id w, const para_format& f);

// ---------------------------------------------------------------- [SECTION] Find

namespace find_flag {
constexpr int down = 1;
constexpr int whole_word = 2;
constexpr int match_case = 4;
}  // namespace find_flag

// The first occurrence of text (UTF-8) lying within (min, max) (max -1: the end), the last
// one without find_flag::down; -1 when there is none or text is empty.
int rich_find(window_id w, std::string_view text, int flags, int min, int max);

}  // namespace mdr::richedit
