// The Icon Browser: the modal grid in which the user picks the current icon.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"
#include "render/icon_store.h"

namespace mdr {

constexpr int icon_browser_grid = 10682;
constexpr int icon_browser_current_box = 10686;
constexpr int icon_browser_total = 10681;
constexpr int icon_browser_current_number = 10699;
constexpr int icon_browser_page1 = 10683;
constexpr int icon_browser_page2 = 10684;
constexpr int icon_browser_first_category = 10687;  // ... 10693, one box per category bit
constexpr int icon_browser_random = 10679;
constexpr int icon_browser_reset = 10680;
constexpr int icon_browser_extend = 10695;
constexpr int icon_browser_create = 10694;
constexpr int icon_browser_from_clipboard = 10701;
constexpr int icon_browser_from_current = 10702;
constexpr int icon_browser_edit = 10698;
constexpr int icon_browser_delete = 10697;
constexpr int icon_browser_help = 10700;

// The code the browser ends with when an icon is dragged out of it.
constexpr int icon_browser_dragged_out = 3;

// Grid cells are 28 pixels square, filled in columns of 8; a page holds 9 columns.
constexpr int icon_cell = 28;
constexpr int icon_cells_per_column = 8;
constexpr int icons_per_page = 72;

// iconsel_(Position, N): the icons of the current listing in order.
struct iconsel_row {
    std::int32_t position = 0;
    std::int32_t n = 0;
};
extern ordered_table<iconsel_row> iconsel_;
std::int32_t icon_browser_count();  // counter_: the listing's length
int icon_browser_mask();            // mask0_: the category filter, kept between openings
int icon_browser_page();            // page0_: 0 or 1
void set_icon_browser_mask(int mask);

// Runs the browser modally over parent and answers how it ended: gui::ok_id (Insert/OK) and
// icon_browser_dragged_out leave the chosen icon the current icon (get_current_icon); the
// icon dragged out waits to be placed as a new Object, the Icon tool pressed.
int browse_icon(window_id parent);

// Rebuilds the listing from mask0_ and shows it: boxes, Total, the page radios.
void refresh_icon_browser(window_id dlg);
// mask0_ from the category boxes.
void read_category_mask(window_id dlg);
// The picture the browser shows for icon n and the caption's label for it.
std::pair<shared_picture, std::string> load_browser_icon(std::int32_t n);
// After the dialog: Cancel puts the old icon back unless an Object creation is pending.
void after_icon_browser(int result, std::int32_t old_icon);

void register_icon_browser();

}  // namespace mdr
