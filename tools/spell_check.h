// The Spell Check: a modeless dialog that walks the focused text window word by word, stops
// at each repeated word or word the dictionaries do not accept, and lets the user allow it,
// learn it or change it; in Document mode it goes on through the Objects' texts.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/gui/window_id.h"
#include "shell/commands/command_row.h"

namespace mdr {

constexpr int spell_check_dialog_id = 10203;

namespace spell_ctl {
constexpr int status_edit = 10207;
constexpr int word_edit = 10208;
constexpr int correction_edit = 10209;
constexpr int document_radio = 10210;
constexpr int textwindow_radio = 10211;
constexpr int start_button = 10212;
constexpr int allow_button = 10213;
constexpr int allow_learn_button = 10214;
constexpr int change_button = 10215;
constexpr int change_learn_button = 10216;
constexpr int us_radio = 10217;
constexpr int uk_radio = 10218;
constexpr int check_group = 10219;
constexpr int english_group = 10220;
constexpr int extend_button = 10221;
constexpr int help_button = 10222;
}  // namespace spell_ctl

// ---------------------------------------------------------------- [SECTION] Scanning

// One token of text from byte index at (0-based): [start, end) of it, blanks and line
// breaks skipped before it; start == end == text.size() when none is left. A number runs
// over its digits and a fraction or exponent, a word over letters (ASCII letters and the
// bytes of non-ASCII characters), digits and "_", anything else is one character.
struct spell_token {
    std::size_t start = 0;
    std::size_t end = 0;
};
spell_token next_spell_token(std::string_view text, std::size_t at);

// A finding of a scan: the word, its status and its 1-based position in the text.
struct spell_scan_result {
    std::string word;
    int status = 0;
    int pos = 0;
};

// The first finding from the 1-based position start on. Numbers, separators and words
// without lower-case letters are passed over; a repeated word gives status 1, a word the
// dictionaries reject 3, the end of the text 2 at position size + 1 (at once when no more
// than three characters are left). Reads the text in place: O(length) for a whole scan.
spell_scan_result scan_for_spell_error(int start, std::string_view text);

// Where the check of a window starts from the 1-based caret: the start of the word the
// caret is in or before, else the start of the next word (size + 1 when none is left).
int spell_start_position(std::string_view text, int caret);

// ---------------------------------------------------------------- [SECTION] Dialog

// Opens the dialog over window unless it is open (Spell Check..., Shift+F5, and the
// hypertext windows' Spell Check item).
void open_spell_check(window_id window);

// The Check choice back to Textwindow, as at the program's start.
void reset_spell_check();

// Spell Check... (Shift+F5), enabled while a text window has the focus.
std::span<const command_row> spell_check_command_rows();

}  // namespace mdr
