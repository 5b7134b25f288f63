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

namespace mdr {

constexpr int object_properties_dialog_id = 10572;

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

// Makes Ctrl+click and the popup item open the dialog.
void register_object_dialogs();

}  // namespace mdr
