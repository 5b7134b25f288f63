// Reading and rewriting single Objects, Links and Shapes, the selection clean-up, blink
// marks, drawing order, and the refusal to change a locked level or file. The setters
// mark the document changed but record no undo step: editing commands bracket them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/records.h"
#include "shell/util/rect.h"

namespace mdr {

// Levels run from -250 to 250: no step, walk or move goes past them.
constexpr int lowest_level = -250;
constexpr int highest_level = 250;
// X and Y run from -coordinate_limit to coordinate_limit.
constexpr int coordinate_limit = 10000;
constexpr std::int32_t clamp_coordinate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -coordinate_limit, coordinate_limit));
}

// ---------------------------------------------------------------- [SECTION] Getters

// Every getter answers none for an unknown Ref or Link. O(1).
// Ref 0 gives the empty Object (empty texts, Style 1, zeros) without any row.
std::optional<object_row> get_object(std::uint16_t ref);
// The row itself, for reading without a copy; null when there is none. The pointer stays
// valid until the row is removed.
const object_row* find_object(std::uint16_t ref);
std::optional<std::string> get_object_id(std::uint16_t ref);
std::optional<std::string> get_object_contents(std::uint16_t ref);
std::optional<std::int32_t> get_object_action(std::uint16_t ref);
std::optional<std::int32_t> get_object_level(std::uint16_t ref);

struct object_position {
    std::int32_t level = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};
std::optional<object_position> get_object_position(std::uint16_t ref);

// The first Object in table order whose ID is exactly id. O(1) on average: the ID index
// follows every change of j_, the file's load and undo included.
const object_row* find_object_by_id(std::string_view id);
// The Ref of every Object whose ID is exactly id, in table order. O(Objects with that ID).
std::vector<std::uint16_t> objects_with_id(std::string_view id);

std::optional<link_row> get_link(std::uint16_t ref1, std::uint16_t ref2);
// The form-and-style field of the Sequencer's temporary Links (form 16, style 0).
constexpr std::uint32_t temporary_link_style = 0x1000;
// True for a temporary Link of the Sequencer: its form-and-style field is exactly
// temporary_link_style; any other value, 0x1001 or another style of form 16 included, is a
// real Link. Every test of a Link for being temporary goes through here.
bool is_temporary_link(const link_row& link);
// The number of the document's own Links, the Sequencer's temporary ones left out. O(Links).
std::size_t count_document_links();

// What count_entities counts.
namespace count_what {
constexpr std::int32_t objects = 1;
constexpr std::int32_t links = 2;
constexpr std::int32_t shapes = 3;
constexpr std::int32_t clustered_objects = 4;
constexpr std::int32_t points = 5;
}  // namespace count_what

// The number of the document's Objects, own Links, Shapes, clustered Objects (a cluster
// record of code 0 is none) or plotted points; none for another what. O(1) for Objects,
// Shapes and points, O(Links) or O(attachments) for the others.
std::optional<long> count_entities(std::int32_t what);
const link_row* find_link(std::uint16_t ref1, std::uint16_t ref2);
std::optional<shape_row> get_shape(std::uint16_t ref);

// The Ref of every Shape row, in table order.
std::vector<std::uint16_t> enumerate_shapes();

// ---------------------------------------------------------------- [SECTION] Setters

// Creates (Ref 0: under a new Ref, at the end of j_) or replaces (moving the row to the
// end) an Object. Returns the Object's Ref; on a locked level or file nothing changes and
// the given Ref comes back. None for an unknown non-zero Ref (after marking the document
// changed).
std::optional<std::uint16_t> set_object(object_row row);

// Rewrites the Link ref1 -> ref2 as row (its own ends may differ), at the end of b_, and
// carries its attachment along. Nothing changes on a locked level.
void replace_link(std::uint16_t ref1, std::uint16_t ref2, link_row row);

// Creates (Ref 0: under a new Ref, dropping any Shape equal in all other fields) or
// replaces a Shape, at the front of s_. Returns its Ref; none for an unknown non-zero Ref.
std::optional<std::uint16_t> set_shape(shape_row row);

// Recomputes a polygon's or polyline's rectangle from its corner points.
void update_shape_bounds(std::uint16_t ref);

// Moves the marked Objects, and one Link ending at each, to the end of their tables, so
// they are drawn over the rest.
void bring_marked_objects_to_front();

// Clears the selection and removes the selection regions and temporary drawing aids.
void clear_marks();

// The bounds of a corner list (Y before X, 32-bit each), widened by 20 on every side.
// count is limited to the points data holds. With no points: 64980, -64980, -64980, 64980.
rect get_polygon_bounds(const binary& data, std::int32_t count);

// Lowest and highest level of all Objects and Shapes and level 1, stored in parameters 50
// and 51 when they changed (the status window then lays out its level tabs again). O(N).
struct level_range {
    std::int32_t low = 1;
    std::int32_t high = 1;
};
level_range update_level_range();

// ---------------------------------------------------------------- [SECTION] Blink and locks

struct blink_row {
    std::uint16_t ref = 0;
};
// The Objects whose blinking is on (view state, never saved), newest first.
extern ordered_table<blink_row, 1> toggle_blink_;

// Switches the blink mark of Object ref; 32766 switches every mark off.
constexpr std::uint16_t all_blink_marks = 32766;
void toggle_blink_mark(std::uint16_t ref);

// Mode 1: tells the user the file or the level is locked, when the preference "Warn
// locked File or Level" is on. Mode 0 shows nothing; other modes fail.
bool show_locked_message(int mode);

// "Attempting to change entities in a locked Level", when the preference is on.
void locked_level_warning();

}  // namespace mdr
