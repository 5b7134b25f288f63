// The Goto Level dialog: a level typed as a number, or relative to the current one as
// "p2" (two levels down) or "m4" (four up), becomes the view's current level.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

constexpr int goto_level_dialog_id = 10000;

// The dialog's control ids.
namespace goto_level_ctl {
constexpr int entry = 10001;
constexpr int current_label = 10003;
}  // namespace goto_level_ctl

// The last level reached through the dialog, shown when it opens; one row, 1 at start.
struct goto_level_row {
    std::int32_t level = 1;
};
extern ordered_table<goto_level_row> goto_level_;

// Shows the dialog modally over parent and goes to the entry on OK. False for Cancel and
// for an entry refused (nothing then changes).
bool open_goto_level_dialog(window_id parent);

// The level an entry names from the current level: an integer, or "p" or "m" followed by
// one, blanks allowed around the integer only. None for any other text, for numbers an int
// cannot hold, and for a level outside -250..250.
std::optional<int> parse_goto_level(std::string_view text, int current_level);

// Back to the row of a fresh start (tests, a new session).
void reset_goto_level();

}  // namespace mdr
