// The Toolbox's button table, its pages and pressed buttons, and the tool values read and
// set through them. The row order of but_ is data: it decides which page shows.
//
// [SECTION] Tables   [SECTION] Reading   [SECTION] Changing   [SECTION] Hooks
#include "render/toolbox_tools.h"

#include <algorithm>

#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/object_shapes.h"
#include "document/points.h"
#include "files/hooks.h"
#include "platform/gui/windows.h"
#include "render/current_icon.h"
#include "shell/state/state_tables.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

ordered_table<toolbox_button_row> but_;
// Holds one row per group with the cell of its pressed button. The cell alone does not name a
// button, since groups share cells, so readers match the group as well.
ordered_table<pressed_button_row> but_depressed_;
ordered_table<captured_button_row> but_captured_;
// The number of sides, 3 to 8, that the one Polygon button stands for. Its shape code is 180 plus
// this, so 5 means 185.
std::int32_t curr_polygon_ = 5;
// The style that the More Shapes button stands for; 29 is the Box of s_other_.
std::int32_t curr_shape_other_ = 29;

const shape_other_row s_other_[10] = {
    {1, 29, "Box"},      {2, 30, "Component"}, {3, 4, "Diamond"},  {4, 37, "Flag"},           {5, 35, "Hexagon"},
    {6, 36, "Keyboard"}, {7, 31, "Note"},      {8, 32, "Package"}, {9, 33, "Parallelogram"}, {10, 34, "Trapezium"},
};

// Each code is 180 plus the number of sides, which ties this table to curr_polygon_.
const polygon_row poly_[6] = {
    {183, 11338, "Polygon3"}, {184, 11337, "Polygon4"}, {185, 11336, "Polygon5"},
    {186, 11335, "Polygon6"}, {187, 11334, "Polygon7"}, {188, 11333, "Polygon8"},
};

namespace {

// Pos, bitmap, group, style, caption, tip: the start order, which shows the Objects page.
const toolbox_button_row initial_buttons[] = {
    {2, 11495, 0, 19, "Close", "Close Toolbox"},
    {5, 11348, 4, 161, "Box", "Box Object"},
    {6, 11349, 4, 160, "Bar", "Bar Object"},
    {7, 11347, 4, 162, "Ellipse", "Ellipse Object"},
    {8, 11345, 4, 164, "Circle", "Circle Object"},
    {9, 11344, 4, 166, "Square", "Square Object"},
    {10, 11288, 4, 174, "Class", "Class Object"},
    {11, 11343, 4, 163, "Diamond", "Diamond Object"},
    {12, 11281, 4, 175, "Hex", "Hexagon Object"},
    {13, 11346, 4, 170, "Symbol", "Symbol Object"},
    {14, 11338, 4, 183, "Polygon", "Polygon Object"},
    {15, 11340, 4, 169, "Picture", "Picture Object"},
    {16, 11339, 4, 168, "Icon", "Icon Object"},
    {17, 11342, 4, 172, "Line1", "Line1 Object"},
    {18, 11341, 4, 167, "Line2", "Line2 Object"},
    {19, 11332, 4, 0, "(unused)", ""},
    {20, 11332, 4, 0, "(unused)", ""},
    {21, 11330, 5, 0, "Straight", "Straight Link"},
    {22, 11323, 5, 8, "Double", "Double Link"},
    {23, 11283, 5, 14, "Bezier", "Bezier Link"},
    {24, 11282, 5, 15, "Organic", "Organic Link"},
    {25, 11320, 5, 1, "Vert-Horz", "Vert-Horz Link"},
    {26, 11319, 5, 2, "Horz-Vert", "Horz-Vert Link"},
    {27, 11329, 5, 3, "Vert-Horz-Vert", "Vert-Horz-Vert Link"},
    {28, 11328, 5, 4, "Horz-Vert-Horz", "Horz-Vert-Horz Link"},
    {29, 11327, 5, 5, "Curve1", "Curve1 Link"},
    {30, 11326, 5, 6, "Curve2", "Curve2 Link"},
    {31, 11325, 5, 11, "Arc", "Arc Link"},
    {32, 11324, 5, 7, "Taper", "Taper Link"},
    {33, 11322, 5, 9, "Slope-Horz", "Slope-Horz Link"},
    {34, 11321, 5, 10, "Horz-Slope", "Horz-Slope Link"},
    {35, 11295, 5, 12, "Spiral", "Spiral Link"},
    {36, 11294, 5, 13, "Sawtooth", "Sawtooth Link"},
    {37, 11316, 6, 0, "Thin", "Thin Line"},
    {38, 11315, 6, 1, "Thick", "Thick Line"},
    {1, 11331, 0, 0, "Toggle", "Switch betw Objects and Shapes"},
    {3, 11484, 0, 18, "Grabber", "Move Toolbox"},
    {4, 11477, 0, 20, "Rotate", "Rotate Toolbox"},
    {5, 11483, 1, 0, "Handle", "Mark region"},
    {6, 11332, 1, 0, "(unused)", ""},
    {7, 11479, 1, 1, "Rectangle", "Rectangle"},
    {8, 11287, 1, 28, "More Shapes", "Select other Shapes"},
    {9, 11487, 1, 3, "Ellipse", "Ellipse"},
    {10, 11478, 1, 2, "RoundRect", "Round rectangle"},
    {11, 11473, 1, 5, "Triang1", "Triangle1"},
    {12, 11472, 1, 6, "Triang2", "Triangle2"},
    {13, 11481, 1, 7, "Line", "Straight line"},
    {14, 11500, 1, 14, "Arrow1", "Arrow1"},
    {15, 11499, 1, 15, "Arrow2", "Arrow2"},
    {16, 11494, 1, 8, "Corner", "Corner"},
    {17, 11497, 1, 21, "Bracket1", "Bracket1"},
    {18, 11496, 1, 22, "Bracket2", "Bracket2"},
    {19, 11280, 1, 38, "Bezier", "Bezier curve"},
    {20, 11502, 1, 9, "Curve", "Rounded curve"},
    {21, 11476, 1, 10, "SemiEllipse1", "Semi ellipse1"},
    {22, 11475, 1, 11, "SemiEllipse2", "Semi ellipse2"},
    {23, 11489, 1, 12, "Ellip Line1", "Elliptical line1"},
    {24, 11488, 1, 13, "Ellip Line2", "Elliptical line2"},
    {25, 11279, 1, 26, "Polygon", "Polygon - Click first pt to end"},
    {26, 11278, 1, 27, "Polyline", "Polyline - Ctr+Click to end"},
    {27, 11490, 1, 16, "Point", "Click - single point, Drag - multiple points"},
    {28, 11486, 1, 24, "Eraser", "Drag to erase points"},
    {29, 11480, 2, 1, "Outline", "Outline style"},
    {30, 11474, 2, 2, "Solid", "Solid style"},
    {31, 11482, 2, 3, "=== hatch", "Horz hatch style"},
    {32, 11447, 2, 4, "|||| hatch", "Vertical hatch style"},
    {33, 11498, 2, 5, "\\\\\\ hatch", "Back hatch style"},
    {34, 11485, 2, 6, "/// hatch", "Forward hatch style"},
    {35, 11493, 2, 7, "+++ hatch", "Cross hatch style"},
    {36, 11492, 2, 8, "xxx hatch", "Diagonal cross hatch style"},
    {29, 11350, 3, 1, "Dots (::)", "Multiple dots"},
    // The middle dot is the byte 0xB7, as documents of the old code page hold it.
    {30, 11356, 3, 7, "Dot (\xB7)", "Single dot"},
    {31, 11355, 3, 2, "Cross(+)", "Cross +"},
    {32, 11354, 3, 3, "Cross(x)", "Cross x"},
    {33, 11352, 3, 5, "Square", "Square"},
    {34, 11353, 3, 4, "Circle(o)", "Circle"},
    {35, 11351, 3, 6, "Triangle", "Triangle"},
    {36, 11293, 3, 8, "Sphere", "Sphere"},
};
// Adding or removing a button means changing this count too, so a row lost by accident stops the
// build.
static_assert(std::size(initial_buttons) == 78);

// Cell, then group. Group 0 has no pressed button; the others start with Handle, Outline, Dots,
// Box, Straight and Thin. Cells 5 and 29 occur twice, each time for different groups.
const pressed_button_row initial_pressed[] = {{no_button_pos, 0}, {5, 1}, {29, 2}, {29, 3}, {5, 4}, {21, 5}, {37, 6}};

// These repeat values of the button table above and must change with it.
constexpr std::int32_t more_shapes_style = 28;
constexpr std::int32_t polygon_bitmap = 11338;
constexpr std::int32_t icon_bitmap = 11339;
constexpr std::int32_t picture_bitmap = 11340;
constexpr std::int32_t more_shapes_bitmap = 11287;
// Must stay above every real cell number, the highest of which is 38, because move_group_to_end
// recognises its marker by this value and erases the rows that carry it.
constexpr std::int32_t sentinel_pos = 9999;

// Answers npos for a group without a row, which both callers test before using the handle.
ordered_table<pressed_button_row>::handle pressed_row(int group) {
    return but_depressed_.find_first_if([group](const pressed_button_row& r) { return r.group == group; });
}

// Hands out a copy of the row, so the result stays usable when but_ is reordered afterwards.
std::optional<toolbox_button_row> first_row_if(auto&& pred) {
    const auto h = but_.find_first_if(pred);
    if (h == but_.npos) return std::nullopt;
    return but_[h];
}

// The pressed button's row (the first row of the group at the pressed cell).
std::optional<toolbox_button_row> pressed_button(int group) {
    // Both group and cell have to match: cell 29 is Outline in group 2 but Dots in group 3.
    const std::int32_t pos = pressed_pos(group);
    return first_row_if([&](const toolbox_button_row& r) { return r.group == group && r.pos == pos; });
}

}  // namespace

// Puts back the start order, the pressed buttons and both remembered choices. It neither repaints
// the Toolbox nor touches the current icon.
void reset_toolbox_tools() {
    but_.clear();
    for (const toolbox_button_row& r : initial_buttons) but_.push_back(r);
    but_depressed_.clear();
    for (const pressed_button_row& r : initial_pressed) but_depressed_.push_back(r);
    but_captured_.clear();
    curr_polygon_ = 5;
    curr_shape_other_ = 29;
}

// ---------------------------------------------------------------- [SECTION] Reading

std::optional<toolbox_button_row> first_button_at(std::int32_t pos) {
    // Several groups share a cell and the earliest row wins, which is how row order decides the
    // visible page. In the start order cell 5 answers Box of group 4, because Handle of group 1
    // comes later.
    return first_row_if([pos](const toolbox_button_row& r) { return r.pos == pos; });
}

std::int32_t pressed_pos(int group) {
    const auto h = pressed_row(group);
    return h == but_depressed_.npos ? no_button_pos : but_depressed_[h].pos;
}

// Also true for no_button_pos when the group has no pressed button.
bool button_is_pressed(std::int32_t pos, int group) { return pressed_pos(group) == pos; }

// Starts from the pressed button's style, then replaces it for the three buttons that stand for a
// remembered choice: the current icon, the polygon's side count and the other shape.
std::int32_t current_tool(int group) {
    // Without an open Toolbox, or with the object buttons at the head of the table, the drawing
    // group answers 0, which is also the style of Handle. The pressed shape itself is kept.
    if (group == 1 && toolbox_inst_.empty()) return 0;
    if (group == 1 && !but_.empty() && but_[but_.first()].group == 4) return 0;
    const std::optional<toolbox_button_row> pressed = pressed_button(group);
    if (!pressed) return 0;  // only group 0 has no pressed button, and nothing reads it
    if (group == 4 && pressed->style == object_shape::icon_tool) return get_current_icon();
    if (group == 4 && pressed->style == object_shape::first_polygon) return 180 + curr_polygon_;
    if (group == 1 && pressed->style == more_shapes_style) return curr_shape_other_;
    return pressed->style;
}

// Cell 5 exists on both pages, as Box in group 4 and as Handle in group 1, so the row found there
// tells which page is in front.
std::string toolbox_tip_caption(const std::string& caption) {
    if (caption != "Toggle") return caption;
    const std::optional<toolbox_button_row> at5 = first_button_at(5);
    return at5 && at5->group == 4 ? "Toggle 1" : "Toggle 2";
}

// Only the Polygon button's own picture is exchanged. With curr_polygon_ = 5 the code is 185 and
// the answer 11336; other pictures pass through.
std::int32_t polygon_button_bitmap(std::int32_t bitmap) {
    if (bitmap != polygon_bitmap) return bitmap;
    for (const polygon_row& p : poly_)
        if (p.code == 180 + curr_polygon_) return p.bitmap;
    return bitmap;
}

std::int32_t get_shape_bitmap(std::int32_t shape_code) {
    if (shape_code == 173) return picture_bitmap;
    // The polygon codes are looked up before the buttons because but_ has a single Polygon row,
    // with style 183; 184 to 188 would not be found there.
    for (const polygon_row& p : poly_)
        if (p.code == shape_code) return p.bitmap;
    // The Icon button's picture is passed over, so an icon's code falls through to the end and is
    // answered unchanged.
    if (auto r = first_row_if([&](const toolbox_button_row& b) { return b.group == 4 && b.style == shape_code; });
        r && r->bitmap != icon_bitmap)
        return r->bitmap;
    if (auto r = first_row_if([&](const toolbox_button_row& b) { return b.group == 1 && b.style == shape_code; }))
        return r->bitmap;
    // Styles 28 and 38 have buttons of their own and were answered above, so in practice this
    // serves 29 to 37.
    if (shape_code >= 28 && shape_code <= 38) return more_shapes_bitmap;
    return shape_code;
}

std::vector<shapebar_entry> shapebar_choice(int group) {
    std::vector<shapebar_entry> out;
    for (const toolbox_button_row& r : but_) {
        if (r.group != group) continue;
        // Leaves out the entries that are not shapes to choose: Handle and the empty cells (0),
        // Point (16), Eraser (24) and More Shapes (28).
        if (group == 1 && (r.style == 0 || r.style == 16 || r.style == 18 || r.style == 24 || r.style == 28)) continue;
        if (group == 2 && r.caption == "(unused)") continue;
        if (group == 1 || group == 2) out.push_back({r.style, r.caption});
    }
    return out;
}

// ---------------------------------------------------------------- [SECTION] Changing

std::optional<std::int32_t> press_button(std::int32_t pos, int group) {
    // Keeps one row per group by changing the existing one, and answers the cell that was pressed
    // before, or nullopt when the group had no row. It does not check that a button exists at pos.
    const auto h = pressed_row(group);
    if (h == but_depressed_.npos) {
        but_depressed_.push_back({pos, group});
        return std::nullopt;
    }
    const std::int32_t before = but_depressed_[h].pos;
    but_depressed_.update(h, [pos](pressed_button_row& r) { r.pos = pos; });
    return before;
}

namespace {

// Presses the first real button of the group standing for value; false when there is none.
bool press_style(int group, std::int32_t value) {
    // The picture test matters for style 0, which Handle shares with the empty cells: in group 1
    // the value 0 finds Handle, in group 4 it finds nothing.
    const auto b = first_row_if([&](const toolbox_button_row& r) {
        return r.group == group && r.style == value && r.bitmap != unused_button_bitmap;
    });
    if (!b) return false;
    press_button(b->pos, group);
    return true;
}

}  // namespace

void set_current_tool(int group, std::int32_t value) {
    if (group < 1 || group > 6) return;
    // Values above 200 are icon ids. The Icon button is pressed and the id kept apart, and
    // current_tool reads it back from there.
    if (group == 4 && value > 200) {
        press_style(4, object_shape::icon_tool);
        set_current_icon(value);
    } else if (group == 4 && value >= 183 && value <= 188) {
        // For 186 this stores 6 and presses the one Polygon button; current_tool then answers 180
        // + 6 = 186 again.
        curr_polygon_ = value - 180;
        press_style(4, object_shape::first_polygon);
    } else {
        if (group == 1) {
            for (const shape_other_row& s : s_other_) {
                if (s.index != value) continue;
                curr_shape_other_ = s.style;
                value = more_shapes_style;
                break;
            }
        }
        // A value no button stands for (a damaged document) keeps the pressed button, so that
        // the group always has a tool to read; the empty cells stand for nothing.
        press_style(group, value);
    }
    invalidate_toolbox();
}

// Moves the group's rows behind all others and keeps their order among themselves. A marker row of
// the same group is appended first and ends the walk, since rows already moved lie behind it and
// would be met again. For A4 B1 C4 and group 4 the result is B1 A4 C4.
void move_group_to_end(int group) {
    but_.push_back({sentinel_pos, 0, group, 0, "", ""});
    for (auto h = but_.first(); h != but_.npos;) {
        // The next handle is read before take removes the row from its place.
        const auto next = but_.next(h);
        if (but_[h].group == group) {
            const bool sentinel = but_[h].pos == sentinel_pos;
            but_.push_back(but_.take(h));
            if (sentinel) break;
        }
        h = next;
    }
    but_.erase_if([](const toolbox_button_row& r) { return r.pos == sentinel_pos; });
    invalidate_toolbox();
}

// The argument names the page that goes behind, not the one that appears. After 1 the shapes lie
// at the back and cell 5 answers Box; after 4 the objects do and it answers Handle.
void switch_toolbox_page(int group) {
    if (group == 1) {
        for (int g : {1, 2, 6, 3}) move_group_to_end(g);
    } else if (group == 4) {
        for (int g : {4, 5, 0, 6, 3}) move_group_to_end(g);
        // This is a cell, not a style: 27 is Point and 28 is Eraser. For these two, cells 29 to 36
        // should answer the point styles of group 3, so the links and the fill styles, which share
        // those cells, are moved behind them.
        const std::int32_t tool = pressed_pos(toolbox_group::drawing);
        if (tool == 27 || tool == 28)
            for (int g : {5, 2}) move_group_to_end(g);
    }
}

void invalidate_toolbox() {
    if (std::optional<window_id> w = only_window(toolbox_inst_)) gui::invalidate(*w);
}

void clear_line_for_group(int group) {
    // The fill styles of group 2 and the line widths of group 6 leave the temporary line alone, as
    // does group 0.
    if (group == 1 || group == 3 || group == 4 || group == 5) clear_temporary_line();
}

// ---------------------------------------------------------------- [SECTION] Hooks

void register_toolbox_tools() {
    // Filling only an empty table lets a second registration keep the current page and pressed
    // buttons.
    if (but_.empty()) reset_toolbox_tools();
    hooks::document.current_tool = [](int group) { return current_tool(group); };
    hooks::files.set_current_tool = [](int group, std::int32_t value) { set_current_tool(group, value); };
}

}  // namespace mdr
