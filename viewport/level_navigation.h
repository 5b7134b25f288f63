// Moving the view to a level and a point: go_to_level, the memory of where each level was
// left (prev_lev_), and the "orig scale" and "orig pos" preferences applied on a level
// change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/tables/ordered_table.h"

namespace mdr {

// A document point: where the view opens a level.
struct level_position {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const level_position&, const level_position&) = default;
};

// Where the user left a level: the scroll position then, as a displacement in document
// units. At most one row per level, newest first, never saved.
struct level_history_row {
    std::int32_t level = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    friend bool operator==(const level_history_row&, const level_history_row&) = default;
};
extern ordered_table<level_history_row> prev_lev_;

// Makes level current and scrolls so that the document point (x, y) is at the centre of
// the view (scroll positions clamped to -2000..2000). On a level change the preferences
// "orig scale" and "orig pos" follow, and the sequence is refreshed when the Sequencer
// sequences the current level only. Without a view window only the level history is kept.
void go_to_level(std::int32_t x, std::int32_t y, int level);

// Records where the current level is being left for new_level; nothing when it is the
// same level or there is no view window.
void remember_level_position(int new_level);

// "File" #4 on: the zoom becomes the document's saved zoom (parameter 21).
void apply_original_scale();
// "File" #5 on: the scroll position becomes the document's saved one (parameters 370, 371).
void apply_original_position();

void clear_level_history();

// Opening a document: its opening sound plays while the slideshow's effects are on, and an
// open Sequencer panel sequences the new document by its own method.
void play_open_sound(const std::string& name);
void refresh_sequencer_on_load();

// Where the view was when level was last left, or none when it has not been left yet.
std::optional<level_position> prev_level_position(int level);

}  // namespace mdr

