// The palette: the 32 built-in colours with their names, the open document's colours and
// the current colour, the colour descriptions and nearest-colour match, inverting and
// resetting, and the part the toolbar shows.
//
// [SECTION] Tables   [SECTION] Reading   [SECTION] Changing   [SECTION] Opening and the toolbar
#include "shell/state/change_marks.h"
#include "viewport/palette.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "document/hooks.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/save_document.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"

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

bool is_palette_index(int index) { return index >= 0 && index < palette_size; }

gui::colour get_palette_color(int index) { return is_palette_index(index) ? current_palette().colours[index] : 0; }

gui::colour get_default_palette_color(int index) {
    return is_palette_index(index) ? gui::rgb(palette00_[index].r, palette00_[index].g, palette00_[index].b) : 0;
}

current_colour get_current_color() { return color0_.empty() ? current_colour{} : color0_[color0_.first()]; }

bool matches_current_color(int mode, std::int32_t colour) {
    if (mode == 0) return true;
    return mode == 1 && colour == get_current_color().index;
}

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
    if (index == reset_current_colour) {
        const int c = get_current_color().index;
        if (!is_palette_index(c)) return;
        const gui::colour builtin = get_default_palette_color(c);
        set_palette_color(c, builtin);
        set_para(para::user_colour(c), static_cast<std::int32_t>(builtin));
        return;
    }
    if (index == reset_all_colours) {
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
    mark_view_changed();
}

// Each channel becomes 255 minus itself, so inverting twice gives the colours back.
void invert_palette_colors() {
    palette_row p = current_palette();
    for (gui::colour& c : p.colours) c ^= gui::white;
    replace_row(palette_, p);
}

void reset_palette_state() {
    replace_row(palette_, builtin_palette());
    replace_row(color0_, current_colour{});
    replace_row(palette0_, palette_shown_row{});
}

// ---------------------------------------------------------------- [SECTION] Opening and the toolbar

void restore_user_colors() {
    set_palette_color(reset_all_colours, 0);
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
