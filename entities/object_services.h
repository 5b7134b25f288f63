// Questions about Objects that the rest of the program asks: where a link end attaches on
// the outline an Object was last drawn with, the defaults for new Objects, the shape list,
// the duplicate-ID check and running an Object's action.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/record_bits.h"
#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"
#include "shell/util/rect.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Link ends

struct anchor_point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const anchor_point&, const anchor_point&) = default;
};

// The point of Object ref's outline, as drawn on level in window, where a link end with
// end-position code attaches; own is the Object's place, other the other end's. None when
// the Object has no row for that level in the window, or for a code without a rule.
std::optional<anchor_point> get_anchor_point(window_id window, int code, int shape, std::int32_t ref, int level,
                                             std::int32_t own_y, std::int32_t own_x, std::int32_t other_y,
                                             std::int32_t other_x);

// A corner of the rectangle for a rotation angle in degrees.
anchor_point pick_corner_by_angle(int angle, const rect& r);

// ---------------------------------------------------------------- [SECTION] Defaults and selection

struct object_defaults_row {
    std::string id_prefix;
    std::int32_t action = 0;
    std::int32_t size = 15;
    std::uint16_t style = object_style::new_object;
    friend bool operator==(const object_defaults_row&, const object_defaults_row&) = default;
};
extern ordered_table<object_defaults_row> obj_defaults_;

object_defaults_row object_defaults();
void set_object_defaults(const object_defaults_row& defaults);
// Sets the action of new Objects in the Object defaults, keeping the rest.
void set_default_object_action(std::int32_t action);

// Leaves ref the only marked Object; nothing is redrawn.
void mark_single_object(std::uint16_t ref);
// Marks every Object on a shown level whose colour passes matches_current_color(mode), in
// table order; nothing is redrawn. O(Objects).
void mark_visible_objects(int mode);
int count_marked_objects();

// True when the user cancelled giving new_id to an Object whose ID was old_id.
bool duplicate_id_warning(const std::string& old_id, const std::string& new_id);

// Runs Object ref's action (a choice menu when it takes an extension listing several items);
// false when there is no such Object.
bool object_action_descriptor(std::uint16_t ref);

// First command id of the choice menu of an Object's action.
constexpr int action_choice_first_id = 20200;

// ---------------------------------------------------------------- [SECTION] Shapes

// The row type has its own name: shape_row is the document's Shape record.
struct shape_list_row {
    int position;
    int code;
    const char* name;
};
extern const shape_list_row shape_[20];

// "Icon" above 188, else the shape's name; none for a code without a row.
std::optional<std::string> shape_display_name(int shape);

// The factor by which sizes are drawn on the window (the drawing's output scale).
double get_draw_scale(window_id window);

}  // namespace mdr

