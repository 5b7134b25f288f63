// The slideshow's running test, its effects switch and its table of transition effects.
#include "viewport/slideshow_state.h"

#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"

namespace mdr {

// Holds the slideshow's state without flags of its own: the running test reads and writes a menu
// check mark, and the effects switch is whether slideshow_effects_ has a row. The effect table
// serves both the lookup of a code's list position and the random pick.
bool is_slideshow_running() { return is_menu_checked(menu_tag::start_slideshow); }

void set_slideshow_running(bool running) { set_menu_check(menu_tag::start_slideshow, running ? 1 : 0); }

int get_slideshow_effects() { return slideshow_effects_.empty() ? 0 : 1; }

bool set_slideshow_effects(int on_off) {
    if (on_off != 0 && on_off != 1) return false;
    // Clearing before the push keeps a single row when the switch is turned on twice.
    slideshow_effects_.clear();
    if (on_off == 1) slideshow_effects_.push_back({});
    return true;
}

void toggle_slideshow_effects() { set_slideshow_effects(1 - get_slideshow_effects()); }

// Code and name, in the order the Slideshow Settings list shows them.
constexpr std::array<effect_row, 17> effect_ = {{
    {effect::none, "None"},
    {effect::random_select, "Random Select"},
    {effect::downwards, "Downwards"},
    {effect::upwards, "Upwards"},
    {effect::towards_left, "Towards Left"},
    {effect::towards_right, "Towards Right"},
    {effect::contract, "Contract"},
    {effect::contract_vert, "Contract Vert"},
    {effect::contract_horz, "Contract Horz"},
    {effect::expand, "Expand"},
    {effect::expand_vert, "Expand Vert"},
    {effect::expand_horz, "Expand Horz"},
    {effect::random_dots, "Random Dots"},
    {effect::scroll_down, "Scroll Down"},
    {effect::scroll_up, "Scroll Up"},
    {effect::scroll_left, "Scroll Left"},
    {effect::scroll_right, "Scroll Right"},
}};

// The list order is not the code order, so the rows are searched: code 15 is at position 6, code 5
// at 7.
std::optional<int> effect_list_position(std::int32_t code) {
    for (std::size_t i = 0; i < effect_.size(); ++i)
        if (effect_[i].code == code) return static_cast<int>(i);
    return std::nullopt;
}

std::int32_t pick_random_effect() {
    for (;;) {
        const std::int32_t code = effect_[static_cast<std::size_t>(random_int(static_cast<int>(effect_.size())))].code;
        // Drawing again on code 0, rather than taking a neighbour, keeps the other 16 rows equally
        // likely.
        if (code != effect::none) return code;
    }
}

}  // namespace mdr
