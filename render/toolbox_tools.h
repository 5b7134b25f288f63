// The Toolbox's buttons and the tools they choose: the button table with its two pages, the
// pressed button of each group, and the tool values the rest of the program reads and sets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/tables/ordered_table.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

// One button; the first row of a position is the one shown and hit at that cell.
struct toolbox_button_row {
    std::int32_t pos = 0;     // cell 1..38 (9999: the sentinel of a page move)
    std::int32_t bitmap = 0;  // the picture drawn for it
    std::int32_t group = 0;   // 0 control, 1 drawing, 2 fill, 3 point, 4 Object, 5 Link, 6 width
    std::int32_t style = 0;   // the value it stands for in its group
    std::string caption;
    std::string tip;
    friend bool operator==(const toolbox_button_row&, const toolbox_button_row&) = default;
};

struct pressed_button_row {
    std::int32_t pos = 0;  // 999: none
    std::int32_t group = 0;
};

struct captured_button_row {
    std::int32_t pos = 0;
    std::int32_t corner = 0;  // 1: pressed in the upper right corner
};

extern ordered_table<toolbox_button_row> but_;
extern ordered_table<pressed_button_row> but_depressed_;  // one row per group
extern ordered_table<captured_button_row> but_captured_;  // at most one row
extern std::int32_t curr_polygon_;                         // corners 3..8 of the Polygon button
extern std::int32_t curr_shape_other_;                     // the kind the More Shapes button stands for

constexpr std::int32_t unused_button_bitmap = 11332;
constexpr std::int32_t no_button_pos = 999;

// The More Shapes list and the polygons, in the order their popups show them.
struct shape_other_row {
    std::int32_t index = 0;
    std::int32_t style = 0;
    const char* name = "";
};
struct polygon_row {
    std::int32_t code = 0;
    std::int32_t bitmap = 0;
    const char* name = "";
};
extern const shape_other_row s_other_[10];
extern const polygon_row poly_[6];

// Back to the start state: the initial rows, the Objects page showing.
void reset_toolbox_tools();

// ---------------------------------------------------------------- [SECTION] Reading

// The first row at a cell; none for a cell without rows.
std::optional<toolbox_button_row> first_button_at(std::int32_t pos);
// The tool value of group 1..6. Never fails: a group keeps a pressed row whatever it is given.
std::int32_t current_tool(int group);
bool button_is_pressed(std::int32_t pos, int group);
// The pressed cell of a group (no_button_pos when none).
std::int32_t pressed_pos(int group);
// "Toggle" as "Toggle 1" (Objects page showing) or "Toggle 2"; other captions unchanged.
std::string toolbox_tip_caption(const std::string& caption);
// The Polygon button's picture follows the current polygon; other pictures unchanged.
std::int32_t polygon_button_bitmap(std::int32_t bitmap);
// The picture of a shape code: a button picture id, or for an icon the icon number itself
// (the icon store draws it).
std::int32_t get_shape_bitmap(std::int32_t shape_code);

// The drawing shapes (group 1) or fill styles (group 2) a Shape dialog lists, in table order.
struct shapebar_entry {
    std::int32_t style = 0;
    std::string caption;
    friend bool operator==(const shapebar_entry&, const shapebar_entry&) = default;
};
std::vector<shapebar_entry> shapebar_choice(int group);

// ---------------------------------------------------------------- [SECTION] Changing

// Presses the button for a value and repaints the open Toolbox. A value no button of the group
// has changes nothing.
void set_current_tool(int group, std::int32_t value);
// Makes (pos, group) the group's pressed button; the previous pressed cell, or none.
std::optional<std::int32_t> press_button(std::int32_t pos, int group);
void move_group_to_end(int group);
void switch_toolbox_page(int group);
// Asks the open Toolbox for a repaint; nothing when it is closed.
void invalidate_toolbox();
// Groups 1, 3, 4 and 5 drop the polygon or polyline being drawn.
void clear_line_for_group(int group);

// Registers the tool hooks of the document and the file services.
void register_toolbox_tools();

}  // namespace mdr
