// The hidden and locked level flags and their masks in parameters 380 and 390.
#include "document/level_masks.h"
#include "shell/state/change_marks.h"

#include <cassert>
#include <cstdint>

#include "document/derived.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "platform/tables/ordered_table.h"
#include "shell/hooks.h"

namespace mdr {

namespace {

constexpr int flagged_levels = 32;  // only levels 0..31 carry the flags

struct level_flag_row {
    std::int32_t level = 0;
};

std::uint64_t level_key(const level_flag_row& r) { return static_cast<std::uint32_t>(r.level); }

// One row per flagged level; row order carries no meaning.
ordered_table<level_flag_row, 1> hidden_level_({level_key});
ordered_table<level_flag_row, 1> locked_level_({level_key});

bool can_flag(int level) { return level >= 0 && level < flagged_levels; }

bool holds(const ordered_table<level_flag_row, 1>& t, int level) {
    return can_flag(level) && t.find(0, static_cast<std::uint32_t>(level)) != nullptr;
}

// Adds the level's row when missing, else removes it. The caller has checked the range.
void flip(ordered_table<level_flag_row, 1>& t, int level) {
    assert(can_flag(level));
    if (t.erase_key(0, static_cast<std::uint32_t>(level)) == 0) t.push_back({level});
}

void fill_from_mask(ordered_table<level_flag_row, 1>& t, std::int32_t stored) {
    const auto mask = static_cast<std::uint32_t>(stored);
    if (mask == 0) return;
    for (int i = 0; i < flagged_levels; ++i)
        if ((mask >> i) & 1u) t.push_back({i});
}

// The OR of bit L over the rows; the table never holds a level twice, so this equals the
// sum. Bit 31 makes the stored signed value negative.
std::int32_t mask_of(const ordered_table<level_flag_row, 1>& t) {
    std::uint32_t mask = 0;
    for (const level_flag_row& r : t) {
        assert(can_flag(r.level));
        mask |= std::uint32_t{1} << r.level;
    }
    return static_cast<std::int32_t>(mask);
}

// The steps after a flag changed: the status window's tabs, then the focus.
void after_toggle() {
    hooks::shell.refresh_level_status();
    focus_view_window();
}

}  // namespace

bool level_is_hidden(int level) { return holds(hidden_level_, level); }

bool level_is_locked(int level) { return holds(locked_level_, level); }

void toggle_hidden_level(int level) {
    if (!can_flag(level)) return;
    flip(hidden_level_, level);
    mark_document_changed();
    after_toggle();
}

void toggle_locked_level(int level) {
    if (!can_flag(level)) return;
    flip(locked_level_, level);
    mark_document_changed();
    after_toggle();
}

void load_level_masks() {
    hidden_level_.clear();
    locked_level_.clear();
    fill_from_mask(hidden_level_, get_para(para::hidden_levels));
    fill_from_mask(locked_level_, get_para(para::locked_levels));
}

void save_level_masks() {
    set_para(para::hidden_levels, mask_of(hidden_level_));
    set_para(para::locked_levels, mask_of(locked_level_));
}

}  // namespace mdr

