// The Analyzer's analyses of the document's structure rather than its text: causes and
// effects, the Links with or without their labels, and the tables of colours and levels.
// Each runs to its end in one pass over the tables, O(Objects + Links + Shapes).
#pragma once

#include <cstdint>

#include "tools/analysis_pane.h"

namespace mdr {

enum class link_direction { outward = 1, inward = 2 };

// Per Object in table order (only ref, unless ref is 0), a line per Link leaving it
// ("ID ---> ", outward) or reaching it (" ---> ID", inward), in Link order.
void causes_and_effects(link_direction direction, std::uint16_t ref, analysis_pane& pane);

// Every Link (only those of ref, unless ref is 0) as "ID1 ---> ID2"; code 26 (with labels)
// as "ID1 ---(Label)---> ID2". The Sequencer's temporary Links are left out.
void list_links(int code, std::uint16_t ref, analysis_pane& pane);

// Objects, Links and Shapes counted per palette colour, a row per colour used.
void color_table(analysis_pane& pane);

// Objects, Links within a level, Links leaving and reaching it, and Shapes counted per level,
// with its hidden and locked marks and name; a row per level that has any of them.
void level_table(analysis_pane& pane);

}  // namespace mdr
