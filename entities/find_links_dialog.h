// Find Links: a modal dialog listing every Link of the document in ten columns, narrowed by
// a filter, sorted by a header click; a row shows its Link in the view, Change Link opens
// Link Properties on it, and Copy puts the table on the clipboard.
#pragma once

#include <string_view>

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int find_links_dialog_id = 10512;

// Control ids the tests drive.
namespace find_links_ctl {
constexpr int change_link = 10513;
constexpr int list = 10514;
constexpr int filter_label = 10515;
constexpr int filter = 10516;
constexpr int widen = 10517;
constexpr int count = 10518;
constexpr int copy = 10519;
}  // namespace find_links_ctl

// What a keystroke in the filter box does: the table in host (a window whose handler passes
// its events to lv_handle_event) rebuilt from the Links that pass filter, and their count
// shown in host's parent dialog. O(Links) plus the list's sort by From.
void fill_find_links_table(window_id host, std::string_view filter);

// Runs the dialog over parent. True only when it ended with id 1; Close and the close box
// make it false.
bool open_find_links(window_id parent);

}  // namespace mdr
