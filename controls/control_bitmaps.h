// The program's bitmap resources by id, drawn in code: the small pictures that list views
// and tab controls show beside their items.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gui/draw.h"

namespace mdr {

// The framework's run-time error for a resource the program does not have.
constexpr int missing_resource_error = 6054;

// A small document file, 14 × 14.
constexpr int document_file_bitmap = 11308;
// A tab's picture, 16 × 16.
constexpr int tab_bitmap = 11292;

// The bitmap as an image; raises missing_resource_error for an id the program lacks.
gui::draw_context load_bitmap(int id);

// Its width and height without drawing it; raises as load_bitmap.
gui::text_size bitmap_size(int id);

// The bitmap as an image, or none for an id the program lacks: the source the tab controls
// and list views take their pictures from.
std::optional<gui::draw_context> program_bitmap(std::int32_t id);

}  // namespace mdr
