// The Checklist dialog (F6): the checklists of the document's index kind filtered by topic,
// the items of the one shown with their remembered selection, links between checklists and
// Back, Random, Select All, Clear All, Copy and Promote to child Objects.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"
#include "shell/commands/command_row.h"

namespace mdr {

constexpr int checklist_dialog_id = 10725;

namespace clist_ctl {
constexpr int random_button = 10726;
constexpr int back_button = 10727;
constexpr int clear_all_button = 10728;
constexpr int advance_button = 10729;
constexpr int checklist_list = 10730;
constexpr int item_list = 10731;
constexpr int first_topic_box = 10732;  // topic t is box 10731 + t
constexpr int last_topic_box = 10747;
constexpr int promote_button = 10748;
constexpr int standard_button = 10749;
constexpr int user_button = 10750;
constexpr int copy_button = 10751;
constexpr int select_all_button = 10752;
constexpr int help_button = 10753;
constexpr int extend_button = 10754;
constexpr int total_above = 10755;
constexpr int total_below = 10756;
}  // namespace clist_ctl

// The checklist shown (one row at most) and the Back list: the checklist left and the
// 0-based line of the link followed, a row per link, Back taking the first.
struct curr_file_row {
    std::string file;
};
struct back_file_row {
    std::string file;
    std::int32_t line_index = 0;
};
extern ordered_table<curr_file_row> curr_file_;
extern ordered_table<back_file_row> back_file_;

// Opens the dialog over parent unless it is open already (then nothing changes).
void open_checklists(window_id parent);

// Opens the dialog on the checklist of this file, found in the document's index or else in
// the other one (whose kind the document then takes); a name with folders is also looked up
// by its file part. When neither index lists it, "Cannot find %s in Checklist Index file"
// and the document stays as it was.
void open_checklist_file(const std::string& file);

// The position the dialog preselects when it next opens: description's place among all
// descriptions in list order. Nothing when the index lacks it.
void select_checklist_position(const std::string& description);

// The file of the checklist shown; none while none is.
std::optional<std::string> current_checklist_file();

// The dialog's tables and remembered position, back to their start.
void reset_checklist_dialog();

std::span<const command_row> checklist_command_rows();

}  // namespace mdr
