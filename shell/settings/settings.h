// The program's settings: one value per keyword in the per-user settings file, either an
// integer list (read and written whole or by 1-based position) or a text. Every keyword has
// a built-in default, so a read never fails; a stored value is only a deviation from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Defaults

// The built-in default list of keyword; empty for a keyword without one. Two "Menu"
// positions follow the width of the screen, so it is computed at each call.
std::vector<int> regi_default(std::string_view keyword);
// The same on a screen screen_width pixels wide.
std::vector<int> regi_default(std::string_view keyword, int screen_width);

// The built-in default text of keyword; empty for a keyword without one.
std::string regi_default_string(std::string_view keyword);

// Position pos of the default list; 0, after "Registry corrupted, Keyword = %s" (once a
// keyword per run), when it has none.
int regi_default_int(std::string_view keyword, int pos);

// ---------------------------------------------------------------- [SECTION] Reading and writing

// The stored list, else the default (also when the stored text is not a list).
std::vector<int> regi_get_list(std::string_view keyword);

// Position pos of the stored list; a position the stored list lacks reads from the
// default list, silently. When neither has it: 0, and "Registry corrupted, Keyword = %s"
// once a keyword per run, unless the keyword has neither a stored value nor a default (a
// keyword built at run time that was never written).
int regi_get_int(std::string_view keyword, int pos);

// Stores the list with position pos replaced by value; a stored list that is too short is
// first filled up from the default list, then with 0s. A pos below 1 or above
// max_setting_positions stores nothing.
void regi_set_int(std::string_view keyword, int pos, int value);
constexpr int max_setting_positions = 1000;

void regi_set_list(std::string_view keyword, const std::vector<int>& list);

// The stored text, else the default.
std::string regi_get_str(std::string_view keyword);
void regi_set_str(std::string_view keyword, std::string_view text);

// Removes the stored value: keyword reads its default again.
void regi_delete(std::string_view keyword);

// A failed write shows "Registry setvalue error %" titled "Windows Registry" with the error
// number; the program goes on with the settings as they were. A settings file over its size
// cap is named instead, in one box titled "Settings" per run, however many writes it refuses.

// ---------------------------------------------------------------- [SECTION] Start

// At start: names the stored values too long to be read (once). The subsystems read their
// own settings after it, and write them at close (frame/subsystems.h).
void restore_settings();

}  // namespace mdr

