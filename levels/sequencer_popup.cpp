// The Sequencer panel's popup menu description.
#include "levels/sequencer_popup.h"

namespace mdr {

namespace {

// depth, tag, caption
constexpr gui::menu_row sequencer_popup_[] = {
    {0, menu_tag::seq_move_up, "Move Up"},
    {0, menu_tag::seq_move_down, "Move Down"},
    {0, menu_tag::seq_move_to_first, "Move to First"},
    {0, menu_tag::seq_move_to_last, "Move to Last"},
    {0, gui::separator_tag, {}},
    {0, menu_tag::seq_indent_left, "Indent Left"},
    {0, menu_tag::seq_indent_right, "Indent Right"},
    {0, gui::separator_tag, {}},
    {0, menu_tag::seq_copy, "Copy"},
    {0, menu_tag::seq_close, "Close"},
};
// Eight commands plus two separators make 10, so adding or dropping a row stops the build until
// this number is changed too.
static_assert(std::size(sequencer_popup_) == 10);

}  // namespace

// The span views the static array without copying it, so it stays valid for the whole run.
std::span<const gui::menu_row> sequencer_popup_rows() { return sequencer_popup_; }

}  // namespace mdr
