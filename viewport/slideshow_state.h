// The slideshow's shared state: whether a show runs (the check mark of Start Slideshow), the
// switch of transition effects and opening sounds, and the table of transition effects.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace mdr {

// True while a slideshow runs: exactly while Start Slideshow (11117) carries its check mark.
bool is_slideshow_running();
// Sets or clears that check mark; the show's own start and Close All are what change it.
void set_slideshow_running(bool running);

// The effects switch (slideshow_effects_): 1 while transition effects and opening sounds are
// on, else 0. Off at start and never saved.
int get_slideshow_effects();
// 1 turns the switch on (one row at most), 0 off; any other value fails and changes nothing.
bool set_slideshow_effects(int on_off);
void toggle_slideshow_effects();

// The effect codes a document stores (parameter 61); 10 picks another one at random.
namespace effect {
constexpr std::int32_t none = 0;
constexpr std::int32_t downwards = 1;
constexpr std::int32_t upwards = 2;
constexpr std::int32_t towards_left = 3;
constexpr std::int32_t towards_right = 4;
constexpr std::int32_t contract_vert = 5;
constexpr std::int32_t contract_horz = 6;
constexpr std::int32_t expand_vert = 7;
constexpr std::int32_t expand_horz = 8;
constexpr std::int32_t random_dots = 9;
constexpr std::int32_t random_select = 10;
constexpr std::int32_t scroll_down = 11;
constexpr std::int32_t scroll_up = 12;
constexpr std::int32_t scroll_left = 13;
constexpr std::int32_t scroll_right = 14;
constexpr std::int32_t contract = 15;
constexpr std::int32_t expand = 16;
}  // namespace effect

// One row of effect_: the effect's code and the name its list shows; the row's index is
// its place in that list.
struct effect_row {
    std::int32_t code;
    const char* name;
};
extern const std::array<effect_row, 17> effect_;

// The list position of code in effect_; none for a code without a row.
std::optional<int> effect_list_position(std::int32_t code);

// A random effect code other than 0 ("None"), uniform over the rows; it may be 10, which
// the drawing of transitions draws again.
std::int32_t pick_random_effect();

}  // namespace mdr
