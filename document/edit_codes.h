// The codes of the edit bracket by name: what edit_command is asked to do.
#pragma once

namespace mdr {

// Command codes of edit_command; begin_change opens the undo step that record_undo_entry
// closes.
namespace edit_code {
constexpr int cut = 1;
constexpr int copy = 2;
constexpr int paste = 3;
constexpr int delete_marked = 4;
constexpr int clear = 5;
constexpr int begin_change = 7;
constexpr int undo = 9;
constexpr int redo = 10;
}  // namespace edit_code

}  // namespace mdr
