// The palette: the 32 built-in colours with their names, the open document's colours and
// the current colour, the colour descriptions and nearest-colour match, inverting and
// resetting, the part the toolbar shows, and the colour popup with its hide switches.
//
// [SECTION] Tables   [SECTION] Reading   [SECTION] Changing   [SECTION] Colour popup
// [SECTION] Menu commands and hooks
#include "chrome/palette.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "chrome/toolbar.h"
#include "document/hooks.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/save_document.h"
#include "document/view_commands.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/dialog_hooks.h"
#include "shell/help_topics.h"
#include "shell/hooks.h"
#include "shell/menu_state.h"
#include "shell/menu_tags.h"
#include "shell/numeric.h"
#include "shell/settings.h"
#include "shell/state_tables.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

ordered_table<palette_row> palette_;
ordered_table<current_colour> color0_;
ordered_table<palette_shown_row> palette0_;

namespace {

// The built-in palette in index order; names are cut to 7 letters, as the toolbar's
// tooltips and the reports show them.
struct builtin_colour_row {
    std::string_view name;
    int r, g, b;
};
constexpr builtin_colour_row palette00_[] = {
    {"Black", 0, 0, 0},        {"DkBlue", 0, 0, 128},     {"Blue", 0, 0, 255},
    {"DkGreen", 0, 128, 0},    {"Red", 255, 0, 0},        {"DkBrown", 128, 38, 0},
    {"Purple", 128, 0, 255},   {"Magenta", 255, 0, 255},  {"GrnBlue", 0, 153, 160},
    {"YellGrn", 128, 128, 38}, {"Gray", 128, 128, 128},   {"LtGray", 192, 192, 192},
    {"Green", 0, 255, 0},      {"Cyan", 0, 255, 255},     {"Yellow", 255, 255, 0},
    {"White", 255, 255, 255},  {"DkGray", 64, 64, 64},    {"DPurple", 80, 0, 160},
    {"GrayBlu", 0, 95, 128},   {"GrayGrn", 0, 85, 0},     {"DOrange", 255, 96, 66},
    {"Brown", 191, 63, 0},     {"Turquoi", 0, 204, 204},  {"LPurple", 251, 130, 241},
    {"Bluegrn", 140, 140, 255}, {"Orange", 255, 153, 0},  {"Olive", 214, 214, 68},
    {"LOrange", 255, 190, 119}, {"LtGreen", 178, 255, 0}, {"LtBlue", 164, 255, 255},
    {"Pink", 255, 191, 191},   {"LtYell", 255, 255, 155},
};
static_assert(std::size(palette00_) == palette_size);

// The three hide items of the colour popup toggle three consecutive masks.
static_assert(para::hidden_link_colours == para::hidden_object_colours + 1 &&
              para::hidden_shape_colours == para::hidden_object_colours + 2);

constexpr int first_popup_item = 20600;

constexpr int pick_at_cursor = -1;
constexpr int reset_current = -2;
constexpr int reset_all = -3;
constexpr int print_invert_colours_box = 10475;

bool is_palette_index(int index) { return index >= 0 && index < palette_size; }

palette_row builtin_palette() {
    palette_row p;
    for (int i = 0; i < palette_size; ++i) p.colours[i] = gui::rgb(palette00_[i].r, palette00_[i].g, palette00_[i].b);
    return p;
}

// The current colours: the built-in ones until the palette is first stored.
palette_row current_palette() { return palette_.empty() ? builtin_palette() : palette_[palette_.first()]; }

template <class Row>
void replace_row(ordered_table<Row>& t, const Row& row) {
    t.clear();
    t.push_back(row);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Reading

gui::colour get_palette_color(int index) { return is_palette_index(index) ? current_palette().colours[index] : 0; }

gui::colour get_default_palette_color(int index) {
    return is_palette_index(index) ? gui::rgb(palette00_[index].r, palette00_[index].g, palette00_[index].b) : 0;
}

current_colour get_current_color() { return color0_.empty() ? current_colour{} : color0_[color0_.first()]; }

palette_shown_row get_palette_shown() { return palette0_.empty() ? palette_shown_row{} : palette0_[palette0_.first()]; }

std::string palette_color_name(int index) {
    return is_palette_index(index) ? std::string(palette00_[index].name) : std::string();
}

bool is_dark_palette_index(int index) { return (index >= 0 && index <= 10) || (index >= 16 && index <= 25); }

int get_new_entity_color() {
    const int current = get_current_color().index;
    return current == get_para(para::background_colour) ? 15 - current % 16 : current;
}

int get_contrast_color() { return is_dark_palette_index(get_para(para::background_colour)) ? 15 : 0; }

gui::colour palette_contrast_color(int mode, int index) {
    return get_palette_color(mode == 0 && is_dark_palette_index(index) ? 15 : 0);
}

colour_description describe_palette_color(int index, gui::colour value) {
    colour_description d;
    d.changed = value != get_default_palette_color(index) ? 1 : 0;
    d.name = palette_color_name(index) + (d.changed ? "*" : "");
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(value));
    d.hex = hex;
    return d;
}

// The first exact match becomes the current colour; otherwise the nearest by the sum of
// the channel differences, lowest index first, and the current colour stays. O(32).
palette_match match_palette_color(gui::colour value) {
    const palette_row p = current_palette();
    for (int i = 0; i < palette_size; ++i) {
        if (p.colours[i] != value) continue;
        replace_row(color0_, {i, value});
        redraw_toolbar();
        return {i, value};
    }
    int nearest = 0;
    int least = 30000;
    for (int i = 0; i < palette_size; ++i) {
        const gui::colour c = p.colours[i];
        const int d = std::abs(gui::red_of(c) - gui::red_of(value)) + std::abs(gui::green_of(c) - gui::green_of(value)) +
                      std::abs(gui::blue_of(c) - gui::blue_of(value));
        if (d < least) {
            least = d;
            nearest = i;
        }
    }
    return {nearest, p.colours[nearest]};
}

// ---------------------------------------------------------------- [SECTION] Changing

namespace {

// The colour of the view's pixel under the mouse, when there is a view and the mouse
// position is known.
std::optional<gui::colour> colour_under_cursor() {
    const std::optional<window_id> view = only_window(view_inst_);
    const std::optional<view_point> at = hooks::document.view_cursor_position();
    if (!view || !at) return std::nullopt;
    return gui::draw_context::for_window(*view).device_pixel(at->x, at->y);
}

}  // namespace

void set_palette_color(int index, gui::colour value) {
    if (index == pick_at_cursor) {
        if (std::optional<gui::colour> seen = colour_under_cursor()) {
            const palette_match m = match_palette_color(*seen);
            set_palette_color(m.index, m.value);
        }
        return;
    }
    if (index == reset_current) {
        const int c = get_current_color().index;
        if (!is_palette_index(c)) return;
        const gui::colour builtin = get_default_palette_color(c);
        set_palette_color(c, builtin);
        set_para(para::user_colour(c), static_cast<std::int32_t>(builtin));
        return;
    }
    if (index == reset_all) {
        replace_row(palette_, builtin_palette());
        return;
    }
    // Any other index would write outside the 32 entries.
    if (!is_palette_index(index)) return;
    palette_row p = current_palette();
    p.colours[index] = value;
    replace_row(palette_, p);
    replace_row(color0_, {index, value});
    redraw_toolbar();
    hooks::shell.redraw_view();
}

// Each channel becomes 255 minus itself, so inverting twice gives the colours back.
void invert_palette_colors() {
    palette_row p = current_palette();
    for (gui::colour& c : p.colours) c ^= gui::white;
    replace_row(palette_, p);
}

void select_palette(int menu_id) {
    // Shown drives the toolbar's layout, so only the three Palette items may set it.
    if (menu_id < menu_tag::first_palette || menu_id > menu_tag::both_palettes) return;
    for (int id = menu_tag::first_palette; id <= menu_tag::both_palettes; ++id) set_menu_check(id, 0);
    set_menu_check(menu_id, 1);
    palette_shown_row shown = get_palette_shown();
    shown.shown = menu_id - (menu_tag::first_palette - 1);
    replace_row(palette0_, shown);
    regi_set_int("Menu", 10, shown.shown);
    redraw_toolbar();
}

void reset_palette_state() {
    replace_row(palette_, builtin_palette());
    replace_row(color0_, current_colour{});
    replace_row(palette0_, palette_shown_row{});
}

// ---------------------------------------------------------------- [SECTION] Colour popup

namespace {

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
            hooks::shell.redraw_view();
            break;
        case change_color_item: change_current_color(); break;
        case reset_color_item: set_palette_color(reset_current, 0); break;
        case whats_this_item: hooks::shell.show_help(help_topic::palette); break;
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

// ---------------------------------------------------------------- [SECTION] Menu commands and hooks

bool do_palette_menu_command(int tag) {
    if (tag >= menu_tag::first_palette && tag <= menu_tag::both_palettes) {
        select_palette(tag);
    } else if (tag == menu_tag::invert_colours) {
        const int inverted = toggle_menu_check(menu_tag::invert_colours);
        set_para(para::invert_colours, inverted);
        invert_palette_colors();
        // The open Print dialog prints with the same colours it shows.
        auto print = modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == print_dialog; });
        if (print != decltype(modelessdlg_inst_)::npos)
            gui::set_check(modelessdlg_inst_[print].win, print_invert_colours_box, inverted);
    } else if (tag == menu_tag::reset_colours) {
        set_palette_color(reset_all, 0);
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
    hooks::document.update_toolbar_buttons();
    redraw_toolbar();
    hooks::shell.redraw_view();
    return true;
}

void restore_user_colors() {
    set_palette_color(reset_all, 0);
    for (int i = 0; i < palette_size; ++i)
        if (const num_param_row* r = p_.find(by_key, code_key(para::user_colour(i))))
            set_palette_color(i, static_cast<gui::colour>(r->value));
    // Opening sets the Invert Colors check from the document before the colours load, so
    // the loaded colours take the inversion the check shows.
    if (is_menu_checked(menu_tag::invert_colours)) invert_palette_colors();
}

// What the toolbar does with its user event 11: the stored index becomes current.
void select_toolbar_color(std::int32_t index) {
    if (!is_palette_index(index)) return;
    replace_row(color0_, {static_cast<int>(index), get_palette_color(index)});
    redraw_toolbar();
}

void register_palette() {
    hooks::document.get_default_palette_color = [](int i) -> std::optional<std::int32_t> {
        if (!is_palette_index(i)) return std::nullopt;
        return static_cast<std::int32_t>(get_default_palette_color(i));
    };
    hooks::document.current_palette_index = [] { return static_cast<std::int32_t>(get_current_color().index); };
    hooks::shell.get_current_color = [] { return static_cast<std::int32_t>(get_current_color().value); };
}

}  // namespace mdr
