// The geometry that Links and Shapes keep in bin_ beside their records: a Bezier or
// Organic Link's two control points (kind 25), a Bezier Shape's two control points
// (kind 26) and a Polygon's or Polyline's corners (kind 27), with the default rows the
// first drawing creates. Rows read from a document are checked before use; a short or
// malformed row counts as absent.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/tables/text_rows.h"
#include "shell/util/rect.h"

namespace mdr {

// A 32-bit little-endian value of a binary at byte at, as control and point records keep
// them; the caller makes sure the four bytes are there.
std::int32_t read_le32(const binary& d, std::size_t at);
void write_le32(binary& d, std::size_t at, std::int32_t v);

struct control_points {
    int c1x = 0;
    int c1y = 0;
    int c2x = 0;
    int c2y = 0;
    friend bool operator==(const control_points&, const control_points&) = default;
};

// The S-shaped default between two ends: C1 a quarter of the way from the first end,
// pushed to its left by a quarter of the distance, C2 at the middle pushed the other way.
// Integer arithmetic, each quotient truncated toward zero.
control_points default_control_points(int x1, int y1, int x2, int y2);

// The offsets (DX1, DY1, DX2, DY2) a kind-25 or kind-26 row holds for key, read without
// creating anything; none when there is no row or it is too short to hold them.
std::optional<control_points> stored_control_offsets(std::uint32_t key, std::int32_t kind);

// [C1x, C1y, C2x, C2y] for forms 14 (Bezier) and 15 (Organic), [] for every other form.
// The Link's kind-25 row holds the points as offsets from the two ends; a Link without a
// usable row gets one with the default points, added at the end of bin_.
std::vector<int> link_control_points(int form, std::uint16_t ref1, std::uint16_t ref2, int x1, int y1, int x2,
                                     int y2);

// What draw_shape needs of one Shape beside its rectangle.
struct shape_geometry {
    int curvature = 0;                // CurveFill div 256, for the ordinary kinds
    std::vector<int> control;         // kind 38 with a Ref: C1x, C1y, C2x, C2y; else empty
    std::vector<gui::point> corners;  // kinds 26 and 27 with a Ref: the points in stored order
    friend bool operator==(const shape_geometry&, const shape_geometry&) = default;
};

// The geometry of one Shape for drawing. A Bezier (38) or Polygon/Polyline (26, 27) with a
// Ref reads its row, or adds the default one when it has none: control points for a
// Bezier, the rectangle's four corners (A = 4) for a polygon. Ref 0, a Shape still being
// dragged out, never gets a row.
shape_geometry get_shape_geometry(int kind, std::uint16_t ref, const rect& r, int curvature);

// One coordinate of each of the first count points of a kind-27 Data: offset 1 the Y
// values, offset 0 the X values. Stops at the end of Data; any other offset, or a count
// below 1, gives [].
std::vector<std::int32_t> point_binary_to_list(const binary& data, int offset, int count);

// The corners of a kind-27 row with Data and A as given; none when the row is malformed
// (A negative or more points than Data holds).
std::optional<std::vector<gui::point>> decode_polygon_points(const binary& data, std::int32_t count);
// The kind-27 Data of the points, each Y before X; the row's A is their count.
binary encode_polygon_points(const std::vector<gui::point>& pts);

}  // namespace mdr
