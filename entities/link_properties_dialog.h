// The Link Properties dialog: every field of one Link (label, form, style, curvature, colour,
// thickness, arrows, the Objects at its ends and their end positions) changed as one undo step.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr {

// The dialog's id and its control ids.
namespace link_properties_ctl {
constexpr int link_dialog_id = 10531;
constexpr int from_list = 10532;
constexpr int to_list = 10533;
constexpr int from_end_list = 10534;
constexpr int to_end_list = 10535;
constexpr int form_list = 10536;
constexpr int style_list = 10537;
constexpr int colour_list = 10538;
constexpr int tail_mode_0 = 10539;
constexpr int head_mode_0 = 10542;
constexpr int tilt_box = 10545;
constexpr int label_colour_0 = 10546;
constexpr int multiline_box = 10553;
constexpr int label_box = 10554;
constexpr int thin_button = 10555;
constexpr int thick_button = 10556;
constexpr int curve_list = 10557;
constexpr int no_sequence_box = 10560;
constexpr int tail_kind_list = 10562;
constexpr int head_kind_list = 10563;
constexpr int extend_button = 10566;
constexpr int length_text = 10570;
constexpr int level_text = 10571;
// Not shown: it only makes the three head radio buttons a group of their own, apart from
// the tail's three in the same visible box. Radio buttons join the first box around them in
// the template, so it comes before that box.
constexpr int head_mode_group = 10572;
}  // namespace link_properties_ctl

// Opens Link Properties for the first marked Link, owned by parent. True after OK was
// applied; false with nothing changed when the dialog is already open, no Link is marked,
// the Link is a temporary one ("Cannot change Temporary Link"), or the user cancels.
bool open_link_properties(window_id parent);

// The label suggestions of the file at path: one per line, a trailing CR dropped, empty
// lines kept, in list-box order. Empty when the file is missing or unreadable; only the
// first label_suggestions_max_bytes and label_suggestions_max_lines are read.
constexpr std::size_t label_suggestions_max_bytes = std::size_t{1} << 20;
constexpr std::size_t label_suggestions_max_lines = 1000;
std::vector<std::string> load_label_suggestions(const std::string& path);

}  // namespace mdr
