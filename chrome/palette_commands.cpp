// The palette's commands: the Palette menu and the colour popup of a palette entry.
//
// [SECTION] Palette menu   [SECTION] Colour popup
#include "chrome/palette_commands.h"
#include "shell/state/change_marks.h"

#include <cstdint>
#include <optional>

#include "chrome/setting_positions.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "viewport/invalidation.h"
#include "viewport/invert_colours.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

// The three hide items of the colour popup toggle three consecutive masks.
static_assert(para::hidden_link_colours == para::hidden_object_colours + 1 &&
              para::hidden_shape_colours == para::hidden_object_colours + 2);

}  // namespace

// ---------------------------------------------------------------- [SECTION] Palette menu

void select_palette(int menu_id) {
    // Shown drives the toolbar's layout, so only the three Palette items may set it.
    if (menu_id < menu_tag::first_palette || menu_id > menu_tag::both_palettes) return;
    for (int id = menu_tag::first_palette; id <= menu_tag::both_palettes; ++id) set_menu_check(id, 0);
    set_menu_check(menu_id, 1);
    palette_shown_row shown = get_palette_shown();
    shown.shown = menu_id - (menu_tag::first_palette - 1);
    palette0_.clear();
    palette0_.push_back(shown);
    regi_set_int("Menu", menu_pref::palette_shown, shown.shown);
    redraw_toolbar();
}

bool do_palette_menu_command(int tag) {
    if (tag >= menu_tag::first_palette && tag <= menu_tag::both_palettes) {
        select_palette(tag);
    } else if (tag == menu_tag::invert_colours) {
        toggle_inverted_colours();
        return true;
    } else if (tag == menu_tag::reset_colours) {
        set_palette_color(reset_all_colours, 0);
        // The built-in colours are stored, not 0: the colours are read back from these
        // parameters when the document opens again, and 0 reads as black.
        for (int i = 0; i < palette_size; ++i)
            set_para(para::user_colour(i), static_cast<std::int32_t>(get_default_palette_color(i)));
        set_menu_check(menu_tag::invert_colours, 0);
        // The stored switch follows the check mark: left at 1, the next open or undo would
        // see an inverted document and invert the reset palette again.
        set_para(para::invert_colours, 0);
    } else {
        return false;
    }
    mark_toolbar_changed();
    redraw_toolbar();
    mark_view_changed();
    return true;
}

// ---------------------------------------------------------------- [SECTION] Colour popup

namespace {

constexpr int first_popup_item = 20600;

enum popup_item {
    title_item = first_popup_item,
    hide_objects_item,
    hide_links_item,
    hide_shapes_item,
    separator_item,
    change_color_item,
    reset_color_item,
    whats_this_item,
};

// The window the popup belongs to: the toolbar opens it, else the view or the frame.
std::optional<window_id> popup_owner() {
    for (const window_table* t : {&tbar_inst_, &view_inst_, &main_inst_})
        if (std::optional<window_id> w = only_window(*t)) return w;
    return std::nullopt;
}

void toggle_hide_bit(int para, int index) {
    const std::int32_t mask = static_cast<std::int32_t>(std::uint32_t{1} << index);
    const std::int32_t word = get_para(para);
    set_para(para, set_bits(mask, bit_number_is_set(index, word) ? 0 : 1, word));
}

void change_current_color() {
    const current_colour c = get_current_color();
    if (!is_palette_index(c.index)) return;
    const std::optional<std::int32_t> chosen =
        gui::choose_color(static_cast<std::int32_t>(c.value), popup_owner().value_or(no_window));
    if (!chosen || static_cast<gui::colour>(*chosen) == c.value) return;
    set_para(para::user_colour(c.index), *chosen);
    set_palette_color(c.index, static_cast<gui::colour>(*chosen));
}

}  // namespace

std::vector<colour_popup_item> color_popup_items(int index) {
    const bool locked = hooks::shell.is_file_locked();
    const auto hidden = [index](int para) { return bit_number_is_set(index, get_para(para)) == 1; };
    const colour_description d = describe_palette_color(index, get_palette_color(index));
    return {
        {title_item, "[Color#" + std::to_string(index) + " " + d.name + "]", false, false},
        {hide_objects_item, "Hide Objects", hidden(para::hidden_object_colours), locked},
        {hide_links_item, "Hide Links", hidden(para::hidden_link_colours), locked},
        {hide_shapes_item, "Hide Shapes", hidden(para::hidden_shape_colours), locked},
        {separator_item, "", false, false},
        {change_color_item, "Change Color...", false, locked},
        {reset_color_item, "Reset Color", false, get_palette_color(index) == get_default_palette_color(index)},
        {whats_this_item, "Whats this?", false, false},
    };
}

void run_color_popup_item(int index, int id) {
    if (!is_palette_index(index)) return;
    for (const colour_popup_item& item : color_popup_items(index)) {
        if (item.id != id) continue;
        if (item.disabled) return;
        break;
    }
    switch (id) {
        case hide_objects_item:
        case hide_links_item:
        case hide_shapes_item:
            toggle_hide_bit(para::hidden_object_colours + (id - hide_objects_item), index);
            redraw_toolbar();
            mark_view_changed();
            break;
        case change_color_item: change_current_color(); break;
        case reset_color_item: set_palette_color(reset_current_colour, 0); break;
        case whats_this_item: show_help(help_topic::palette); break;
        default: break;
    }
}

// The popup opens beside the mouse, and its choice is carried out here.
void show_color_popup(int index) {
    if (!is_palette_index(index)) return;
    const std::optional<window_id> owner = popup_owner();
    if (!owner) return;
    const std::vector<colour_popup_item> items = color_popup_items(index);
    std::vector<gui::menu_row> rows;
    for (const colour_popup_item& item : items)
        rows.push_back({0, item.id == separator_item ? gui::separator_tag : item.id, item.caption});
    const gui::screen_point at = gui::cursor_position();
    const int chosen = gui::track_popup_menu(*owner, rows, at.x + 10, at.y + 10);
    if (chosen != 0) run_color_popup_item(index, chosen);
}

}  // namespace mdr
