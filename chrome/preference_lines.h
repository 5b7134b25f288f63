// The lines of the Preference dialog's list and where each preference lives in the
// settings: the built-in line and place tables, and the marks (lines that are on) kept
// while the dialog is used.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/tables/ordered_table.h"

namespace mdr {

// Kinds of a line.
namespace pref_kind {
constexpr int heading = 1;
constexpr int group = 2;   // a caption ending in "...": its choices follow it
constexpr int choice = 3;  // carries its group's code; its value is its position in the group
constexpr int check = 4;
}  // namespace pref_kind

// One line of the list; the line number is the row's position in line_.
struct pref_line_row {
    int kind;
    std::string_view caption;
    int pref_code;
};
constexpr int pref_line_count = 157;
extern const pref_line_row line_[pref_line_count];

// Where a preference is stored: position (from 1) of the keyword's integer list.
struct pref_para_row {
    int pref_code;
    std::string_view keyword;
    int position;
};
extern const std::span<const pref_para_row> pref_para_;
std::optional<pref_para_row> find_pref_para(int pref_code);

// The lines that are on while the dialog is used (the menu has an is_checked_ of its own): ticked check boxes, the chosen line of
// each group, and open group captions. At most one row per line.
struct pref_mark_row {
    int line_no = 0;
};
extern ordered_table<pref_mark_row, 1> pref_is_checked_;
bool is_pref_marked(int line_no);
// Removes the line's mark when present, else adds it at the end.
void toggle_pref_mark(int line_no);
// Removes the mark of every line except open group captions (keep_open) or of all.
void clear_pref_marks(bool keep_open);

// The number of choice lines following group caption line g.
int pref_choice_count(int group_line);
// The line number whose caption is text and whose kind is the first of check, choice,
// group that has such a line; none for a heading or an unknown text.
std::optional<int> find_pref_line(std::string_view text);

// Mode 1: the value in the settings; mode 0: its built-in default. 0 for a code without a
// place.
int pref_value(int mode, int pref_code);

// Marks every check box whose value is 1 and the chosen line of every group. A group value
// without a choice line (out of range) marks nothing; a check box value other than 0 or 1
// shows unticked and is noted, so that OK leaves it alone unless the user ticks it.
void mark_pref_values(int mode);
bool pref_value_unshown(int pref_code);
void forget_unshown_pref(int pref_code);

// The value each line shows for its preference, as OK stores them: (code, value) for every
// check box, and for every group with a chosen line. Check boxes still holding an unshown
// value are left out.
struct pref_choice {
    int pref_code;
    int value;
    friend bool operator==(const pref_choice&, const pref_choice&) = default;
};
std::vector<pref_choice> shown_pref_values();

}  // namespace mdr
