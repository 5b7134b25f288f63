// The Object Properties dialog: every property of the first marked Object, written back by
// OK as one undoable "Change Object" step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "entities/object_property_rules.h"
#include "platform/gui/message_box.h"
#include "platform/gui/window_id.h"
#include "render/waiting_dialogs.h"

namespace mdr {

// The dialog's control ids.
namespace object_properties_ctl {
constexpr int id_edit = 10573;
constexpr int action_list = 10574;
constexpr int level_list = 10575;
constexpr int size_list = 10576;
constexpr int action_ext = 10577;
constexpr int action_browse = 10578;
constexpr int shape_list = 10579;
constexpr int hide_links_box = 10580;
constexpr int read_only_box = 10581;
constexpr int word_wrap_box = 10582;
constexpr int display_id_box = 10583;
constexpr int drop_text_box = 10584;
constexpr int alt_font_box = 10592;
constexpr int cluster_list = 10593;
constexpr int x_field = 10597;
constexpr int y_field = 10598;
constexpr int colour_list = 10599;
constexpr int alt_shape_box = 10600;
constexpr int center_id_box = 10601;
constexpr int shape_ext = 10603;
constexpr int shape_browse = 10605;
constexpr int protrude_box = 10607;
constexpr int transparent_box = 10608;
constexpr int icon_button = 10610;
constexpr int extend_button = 10611;
constexpr int ref_text = 10613;
constexpr int id_offset_list = 10615;
constexpr int rotate_box = 10616;
}  // namespace object_properties_ctl

// What the dialog held when OK was pressed. A list left without a selection (its stored
// value was outside the list and the user picked nothing) keeps the Object's value.
struct object_dialog_values {
    std::uint16_t ref = 0;
    std::string id;
    std::optional<int> action_position;
    std::string action_extension;
    std::optional<int> shape_position;
    std::string shape_extension;
    std::optional<int> colour_position;
    style_choices style;
    std::optional<int> cluster_position;
    std::optional<int> size_position;
    std::optional<int> level_position;
    std::optional<int> x;
    std::optional<int> y;
};

// Opens the dialog modal over parent for the first marked Object that is an Object with a
// listed cluster code. Nothing when the dialog is open already or no Object qualifies.
void open_object_properties(window_id parent);

// Applies the values; false when a check, a question or a failed text-file write stopped
// it (the Object then is unchanged).
bool object_properties_ok(const object_dialog_values& values);

// An action's file filter "a|*.x;*.y|b|*.z" as the file dialog's filters.
std::vector<gui::file_filter> split_file_filter(const std::string& filter);

}  // namespace mdr
