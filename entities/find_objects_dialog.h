// Find Objects: the modeless dialog that lists the Objects of the current document (or of
// every document file of a folder) whose ID or contents hold a text, goes to the Object of a
// row, runs its action, sorts and copies the list, and replaces the text in the listed
// Objects as one undo step.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "controls/list_view.h"
#include "entities/object_search.h"
#include "platform/gui/window_id.h"

namespace mdr {

constexpr int find_objects_dialog_id = 10430;

// The dialog's controls.
namespace find_ctl {
constexpr int causes = 10432;
constexpr int effects = 10431;
constexpr int list = 10434;
constexpr int find = 10435;
constexpr int global = 10436;
constexpr int pattern = 10437;
constexpr int count = 10438;
constexpr int replace = 10440;
constexpr int replace_all = 10441;
constexpr int extend = 10442;
constexpr int copy = 10443;
}  // namespace find_ctl

// The most rows a column click still sorts.
constexpr int most_sorted_rows = 500;

namespace find_objects {

// filter_, count_ and sortseq_: kept while the program runs.
extern object_filter_row filter_;
extern int count_;
extern std::uint32_t sortseq_;

// The eight columns (ID, Shape, Color, Lev, Action, Ref, File, Content); the widths the user
// gives them last while the program runs.
extern std::array<lv_column, 8> lv_column_;

}  // namespace find_objects

// Opens the dialog over parent (menu Find Objects); nothing when it is open already. The
// document in memory is searched as it stands: nothing is saved or read again.
void open_find_objects(window_id parent);

// The open dialog, none when it is closed.
std::optional<window_id> find_objects_window();

// Runs Global Replace of old_text by new_text over the current document as one undo step
// "Global Replace"; false when no Object changed. An empty old_text changes nothing.
bool run_global_replace(const std::string& old_text, const std::string& new_text);

}  // namespace mdr
