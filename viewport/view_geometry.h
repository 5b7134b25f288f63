// Small geometry lookups of the view shared by the painter and the editing code: the colour
// of a new entity and of marks, the extension text of an Object, the control points of
// Bezier Links and Shapes, the level and sequence filters, the hit tolerance and the
// Toolbox refresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/geometry_records.h"

namespace mdr {

// What an Object's body draws beside its shape: the picture file of a Picture(file*)
// Object (else fallback), the angle of a Symbol ("0" when it has none), else fallback.
std::string get_shape_extension(int shape, std::uint16_t ref, const std::string& fallback);

// A Link's label position (high half, 263 when 0) and colour index (low half).
struct label_pos_color {
    int high = 263;
    int low = 0;
    friend bool operator==(const label_pos_color&, const label_pos_color&) = default;
};
label_pos_color split_label_pos_color(std::uint32_t value);

// The control points of the Bezier Link (ref1, ref2) between (x1, y1) and (x2, y2): from its
// kind-25 row, which is added with the default points when it has none.
control_points get_link_bezier_points(std::uint16_t ref1, std::uint16_t ref2, int x1, int y1, int x2, int y2);

// The same for Bezier Shape ref (kind 38) with the corners (x1, y1) and (x2, y2) of its
// rectangle, through its kind-26 row. None for any other kind and for ref 0.
std::optional<control_points> get_shape_bezier_points(int kind, std::uint16_t ref, int x1, int y1, int x2, int y2);

// Mode 0 lets every level through, mode 1 only the view's current level, any other none.
bool level_filter(int mode, int level);

// Mode 2 lets everything through, mode 1 only while the Sequencer's Seq# box is in state 1,
// any other nothing.
bool sequence_filter(int mode);

// |dx| + |dy|, in 64 bits so that no coordinates overflow it.
std::int64_t manhattan_length(std::int64_t dx, std::int64_t dy);

// The hit tolerance widened for small entities: size up to 5 takes twice the tolerance (at
// least 10), size up to 10 at least 15, as long as the tolerance exceeds the size.
int scale_hit_tolerance(int size, int tolerance);

// Repaints the whole Toolbox window when it is open.
void refresh_toolbox_window();

}  // namespace mdr
