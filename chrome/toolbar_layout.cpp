// The toolbar's button and style tables, laying the buttons out, and finding the item under
// a point: buttons from the left, then the palette's cells, the current-colour box and the
// arrow that switches between the palette's halves.
#include "chrome/toolbar_layout.h"

#include <algorithm>
#include <string>

#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "viewport/palette.h"

namespace mdr {

// Holds the tables behind the toolbar and turns a style into a row of buttons and a point into an
// item. load_toolbar_styles fills toolbar_style_, style0_ names the current style, and the lay_out
// functions write butseq_ and move the palette's x0 to the end of that row. toolbar_item_at reads
// just these two results, so a layout has to come before hit testing. Button numbers index the
// fixed table, while pressed and disabled rows go by position in the current layout.
ordered_table<style_row> toolbar_style_;
ordered_table<style0_row> style0_;
ordered_table<butseq_row> butseq_;
ordered_table<but_pressed_row> but_pressed_;
ordered_table<but_disabled_row> but_disabled_;

namespace {

// Index, picture, main-menu command, name, tip, key text; in index order.
constexpr button_row but_[] = {
    {0, 11464, menu_tag::close_all, "Close", "Close TextBox, TextWindows, Stop download", "Esc"},
    {1, 11452, menu_tag::save, "Save", "Save current file", "Ctr+S"},
    {2, 11289, menu_tag::lock, "Lock", "Lock/unlock file", "Ctr+4"},
    {3, 11396, menu_tag::undo, "Undo", "Undo previous step", "Ctr+Z"},
    {4, 11358, menu_tag::redo, "Redo", "Redo an Undo", "Alt+R"},
    {5, 11462, menu_tag::cut, "Cut", "Cut texts, objects, shapes", "Ctr+X"},
    {6, 11463, menu_tag::copy, "Copy", "Copy texts, objects, shapes", "Ctr+C"},
    {7, 11453, menu_tag::paste, "Paste", "Paste texts, objects, shapes, bitmaps", "Ctr+V"},
    {8, 11370, menu_tag::toolbox, "Toolbox", "Toggle Toolbox", "Sh+F6"},
    {9, 11455, menu_tag::home_file, "Home", "Goto Homefile", "Ctr+Home"},
    {10, 11471, menu_tag::back, "Back", "Goto previous file", "Alt+Left"},
    {11, 11458, menu_tag::forward, "Forward", "Goto next file", "Alt+Right"},
    {12, 11359, menu_tag::connect_a_b, "Connect A-B", "Connect 2 marked objects", "Ctr+Q"},
    {13, 11277, menu_tag::send_to_server, "Send", "Send to Server", "Ctr+9"},
    {14, 11449, menu_tag::fit_window, "Fit Window", "Zoom to fit window", "Ctr+G"},
    {15, 11291, menu_tag::to_center, "Centralize", "Center (0,0) at current level", "Ctr+CR"},
    {16, 11274, menu_tag::distribute_horizontally, "Distr Horz", "Distribut Objects Horz", "Ctr+H"},
    {17, 11273, menu_tag::distribute_vertically, "Distr Vert", "Distribut Objects Vert", "Ctr+I"},
    {18, 11409, menu_tag::overview, "Overview", "Toggle Overview", "Ctr+W"},
    {19, 11284, menu_tag::sequencer, "Sequencer", "Toggle Sequencer", "F10"},
    {20, 11450, menu_tag::analyzer, "Analyzer", "Open Analyzer", "F5"},
    {21, 11465, menu_tag::checklists, "Checklists", "Checklists", "F6"},
    {22, 11434, menu_tag::generator, "Generator", "Open Generator", "F7"},
    {23, 11457, menu_tag::questions, "Questions", "Open Questions", "F8"},
    {24, 11451, menu_tag::recompute, "Recompute", "Re-compute expressions", "Ctr+F10"},
    {25, 11386, menu_tag::print, "Print", "Print diagram", "Ctr+P"},
    {26, 11456, menu_tag::help_topics, "Help", "Help Topics", "F1"},
};
// find_button indexes the table directly after checking against button_count, so both must have
// the same size.
static_assert(std::size(but_) == button_count);

// The built-in styles 0..3: name and buttons in display order.
struct builtin_style_row {
    std::string_view name;
    std::initializer_list<int> buttons;
};
const builtin_style_row builtin_styles_[] = {
    {"Basic", {0, 1, 2, 8, 9, 10, 11, 12, 18, 19, 20, 21, 23, 24, 26}},
    {"Standard", {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 14, 18, 19, 20, 21, 23, 24, 26}},
    {"Extended", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 18, 19, 20, 21, 22, 23, 24, 26}},
    {"Viewing", {0, 2, 9, 10, 11, 14, 15, 18, 20, 21, 22, 23, 25, 26}},
};
constexpr int user_styles = 4;
// load_toolbar_styles numbers the built-in and then the user-defined rows consecutively, so
// together they must fill 0 to style_count - 1.
static_assert(std::size(builtin_styles_) + user_styles == style_count);

constexpr int standard_style = 1;
constexpr int cell_width = 12;
// Two rows of 14 pixels make up the toolbar height of 28.
constexpr int cell_height = 14;

// Known button numbers only, in the given order.
std::vector<int> known_buttons(const std::vector<int>& numbers) {
    std::vector<int> known;
    for (int b : numbers)
        if (find_button(b)) known.push_back(b);
    return known;
}

void replace_shown_x0(int x0) {
    // The row is copied, changed and put back as the single row of palette0_, so its other fields,
    // such as the half shown, survive.
    palette_shown_row shown = get_palette_shown();
    shown.x0 = x0;
    palette0_.clear();
    palette0_.push_back(shown);
}

// Both ends count as inside.
bool inside(int x, int lo, int hi) { return x >= lo && x <= hi; }

}  // namespace

const button_row* find_button(int index) {
    return index >= 0 && index < button_count ? &but_[index] : nullptr;
}

const style_row* find_style(int style) {
    const auto h = toolbar_style_.find_first_if([style](const style_row& r) { return r.style == style; });
    // Points into toolbar_style_, so the result must not be kept across load_toolbar_styles, which
    // clears the table.
    return h == toolbar_style_.npos ? nullptr : &toolbar_style_[h];
}

int get_toolbar_style() { return style0_.empty() ? standard_style : style0_[style0_.first()].style; }

void set_toolbar_style(int style) {
    style0_.clear();
    // Clearing first keeps style0_ at one row, and the range check means get_toolbar_style can
    // rely on 0 to 7.
    style0_.push_back({style >= 0 && style < style_count ? style : standard_style});
}

void load_toolbar_styles() {
    toolbar_style_.clear();
    int style = 0;
    // The running number gives the built-in styles 0 to 3; the loop below carries on with 4 to 7.
    for (const builtin_style_row& b : builtin_styles_)
        toolbar_style_.push_back({style++, std::vector<int>(b.buttons), std::string(b.name)});
    for (int n = 1; n <= user_styles; ++n) {
        const std::vector<int> setting = regi_get_list("Toolbar" + std::to_string(n));
        std::vector<int> buttons;
        // {0, 1, 5, 6} gives buttons 5 and 6; {0, 1} or a shorter setting leaves the style empty.
        if (setting.size() > 2) buttons = known_buttons({setting.begin() + 2, setting.end()});
        toolbar_style_.push_back({style++, std::move(buttons), "User defined " + std::to_string(n)});
    }
}

void lay_out_buttons(const std::vector<int>& buttons) {
    butseq_.clear();
    int position = 0;
    // Unknown numbers are removed before positions are given, so positions have no gaps and
    // find_button cannot return null here: {0, 99, 5} gives positions 0 and 1, and x0 becomes 56.
    for (int b : known_buttons(buttons)) butseq_.push_back({position++, b, find_button(b)->bitmap});
    replace_shown_x0(toolbar_cell * position);
}

void lay_out_current_style() {
    if (toolbar_style_.empty()) load_toolbar_styles();
    const style_row* s = find_style(get_toolbar_style());
    // A style without a row lays out no buttons, which puts the palette at x = 0.
    lay_out_buttons(s ? s->buttons : std::vector<int>{});
}

rect colour_cell_rect(int x0, int cell) {
    // Cells run down each column of two, then right. With x0 = 56, cell 5 is column 2, row 1,
    // giving {80, 14, 93, 29}; the extra pixel makes neighbouring cells share a border.
    const int left = x0 + cell_width * (cell / 2), top = cell_height * (cell % 2);
    return {left, top, left + cell_width + 1, top + cell_height + 1};
}

std::optional<toolbar_item> toolbar_item_at(int x, int y) {
    // Negative values must go first, because integer division would round x = -5 to position 0 and
    // hit the first button.
    if (x < 0 || y < 0 || y >= toolbar_cell) return std::nullopt;
    const int count = static_cast<int>(butseq_.size());
    if (x / toolbar_cell < count) {
        // Pixel x = 60 falls in position 2, whose rectangle is {56, 0, 85, 28}.
        const int p = x / toolbar_cell;
        return toolbar_item{button_kind, p, {toolbar_cell * p, 0, toolbar_cell * p + toolbar_cell + 1, toolbar_cell}};
    }
    const palette_shown_row shown = get_palette_shown();
    const int x0 = shown.x0;
    if (x >= x0) {
        // The inverse of colour_cell_rect: with x0 = 56, the point (81, 20) gives 1 + 2 * (25 /
        // 12) = 5.
        const int cell = y / cell_height + 2 * ((x - x0) / cell_width);
        // One half is 8 columns or 96 pixels wide, both halves 192, which is where the
        // current-colour box starts. Larger cell numbers fall through to the tests below.
        if (cell < (shown.shown == 3 ? 32 : 16)) return toolbar_item{shown.shown, cell, colour_cell_rect(x0, cell)};
    }
    if (shown.shown == 3) {
        if (inside(x, x0 + 192, x0 + 207)) return toolbar_item{3, both_colour_box_index, {x0 + 192, 0, x0 + 207, 29}};
        return std::nullopt;
    }
    // Pixel x0 + 111 lies in both this range and the arrow's; the box is tested first and gets it.
    if (inside(x, x0 + 96, x0 + 111)) return toolbar_item{shown.shown, colour_box_index, {x0 + 96, 0, x0 + 111, 29}};
    if (inside(x, x0 + 111, x0 + 126)) return toolbar_item{shown.shown, switch_arrow_index, {x0 + 111, 0, x0 + 126, 29}};
    return std::nullopt;
}

bool is_colour_cell(const toolbar_item& item) {
    // The limit depends on the kind: index 16 is the colour box when one half is shown, but an
    // ordinary cell when both are.
    return item.kind != button_kind && item.index < (item.kind == 3 ? 32 : 16);
}

// The second half's cells start at palette index 16, so cell 5 of kind 2 is index 21; with both
// halves shown the cell number is already the index.
int cell_palette_index(const toolbar_item& item) { return item.kind == 2 ? item.index + 16 : item.index; }

const butseq_row* button_at(int position) {
    const auto h = butseq_.find_first_if([position](const butseq_row& r) { return r.position == position; });
    // Points into butseq_, so it must not be used after the next layout, which clears that table.
    return h == butseq_.npos ? nullptr : &butseq_[h];
}

bool is_button_disabled(int position) {
    return but_disabled_.find_first_if([position](const but_disabled_row& r) { return r.position == position; }) !=
           but_disabled_.npos;
}

bool is_button_pressed(int position) {
    return but_pressed_.find_first_if([position](const but_pressed_row& r) { return r.position == position; }) !=
           but_pressed_.npos;
}

void reset_toolbar_layout() {
    // An empty style table is loaded again by lay_out_current_style, and an empty style0_ reads as
    // style 1.
    toolbar_style_.clear();
    style0_.clear();
    butseq_.clear();
    but_pressed_.clear();
    but_disabled_.clear();
}

}  // namespace mdr
