// Reading and creating the kind-25, 26 and 27 geometry rows of bin_.
#include "document/geometry_records.h"

#include <algorithm>
#include <limits>

#include "document/points.h"
#include "document/records.h"
#include "shell/util/numeric.h"

namespace mdr {

namespace {

using wide = std::int64_t;

// The unsigned copy keeps the shifts well defined for negative values. The low byte goes first,
// the order read_le32 expects.
void append_le32(binary& d, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) d.push_back(static_cast<std::uint8_t>(u >> shift));
}

// Four values of 4 bytes each; stored_control_offsets takes a shorter row as absent and ignores
// bytes beyond these.
constexpr std::size_t offsets_bytes = 16;  // DX1, DY1, DX2, DY2


// Replaces any row (key, kind), a malformed one included, by one holding the offsets of c
// from the two ends.
void store_offsets(std::uint32_t key, std::int32_t kind, const control_points& c, int x1, int y1, int x2,
                   int y2) {
    attachment_row row{key, kind, "", 0, 0, {}};
    // The subtraction runs in 64 bits, so far-apart ends cannot overflow before saturate_int
    // narrows the result.
    append_le32(row.data, saturate_int(wide{c.c1x} - x1));
    append_le32(row.data, saturate_int(wide{c.c1y} - y1));
    append_le32(row.data, saturate_int(wide{c.c2x} - x2));
    append_le32(row.data, saturate_int(wide{c.c2y} - y2));
    set_binary_record(std::move(row));
}

// The control points of offsets d from the ends (x1, y1) and (x2, y2), as a list.
std::vector<int> points_from_offsets(const control_points& d, int x1, int y1, int x2, int y2) {
    // C1 hangs on the first end and C2 on the second, so moving one end carries only its own
    // control point along and the row needs no rewrite.
    return {saturate_int(wide{x1} + d.c1x), saturate_int(wide{y1} + d.c1y), saturate_int(wide{x2} + d.c2x),
            saturate_int(wide{y2} + d.c2y)};
}

std::vector<int> as_list(const control_points& c) { return {c.c1x, c.c1y, c.c2x, c.c2y}; }

// Control points of a Link or Bezier Shape: from its row, or the defaults stored as a new row.
std::vector<int> control_points_of(std::uint32_t key, std::int32_t kind, int x1, int y1, int x2, int y2) {
    // A usable row wins; otherwise this call writes to bin_, so even a caller that only wants to
    // draw can change the table.
    if (std::optional<control_points> d = stored_control_offsets(key, kind)) return points_from_offsets(*d, x1, y1, x2, y2);
    const control_points c = default_control_points(x1, y1, x2, y2);
    store_offsets(key, kind, c, x1, y1, x2, y2);
    return as_list(c);
}

}  // namespace

// Each byte is widened to 32 unsigned bits before its shift; as a plain int, a high byte of 128 or
// more shifted by 24 would run into the sign bit.
std::int32_t read_le32(const binary& d, std::size_t at) {
    return static_cast<std::int32_t>(std::uint32_t{d[at]} | std::uint32_t{d[at + 1]} << 8 |
                                     std::uint32_t{d[at + 2]} << 16 | std::uint32_t{d[at + 3]} << 24);
}

// Overwrites four existing bytes and never grows d, unlike append_le32.
void write_le32(binary& d, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t k = 0; k < 4; ++k) d[at + k] = static_cast<std::uint8_t>(u >> (8 * k));
}

std::optional<control_points> stored_control_offsets(std::uint32_t key, std::int32_t kind) {
    const attachment_row* row = bin_.find(by_key, attachment_key(key, kind));
    if (!row || row->data.size() < offsets_bytes) return std::nullopt;
    return control_points{read_le32(row->data, 0), read_le32(row->data, 4), read_le32(row->data, 8),
                          read_le32(row->data, 12)};
}

// Ends (0, 0) and (100, 0) give C1 = (25, 25) and C2 = (50, -25). The sums are 64-bit because
// three times a coordinate may not fit an int.
control_points default_control_points(int x1, int y1, int x2, int y2) {
    const wide a1 = x1, b1 = y1, a2 = x2, b2 = y2;
    return {saturate_int((3 * a1 + a2 + b1 - b2) / 4), saturate_int((3 * b1 + b2 + a2 - a1) / 4),
            saturate_int((2 * a1 + 2 * a2 + b2 - b1) / 4), saturate_int((2 * b1 + 2 * b2 + a1 - a2) / 4)};
}

std::vector<int> link_control_points(int form, std::uint16_t ref1, std::uint16_t ref2, int x1, int y1, int x2,
                                     int y2) {
    // Leaves before bin_ is touched, so a Link of another form gets no row here.
    if (form != 14 && form != 15) return {};
    return control_points_of(link_key(ref1, ref2), attach::link_curve, x1, y1, x2, y2);
}

shape_geometry get_shape_geometry(int kind, std::uint16_t ref, const rect& r, int curvature) {
    shape_geometry g;
    // The rectangle's left-top and right-bottom serve as the curve's two ends. With Ref 0 this
    // kind falls through to the end and returns only the curvature.
    if (ref != 0 && kind == 38) {
        g.control = control_points_of(ref, attach::bezier, r.left, r.top, r.right, r.bottom);
        return g;
    }
    if (ref != 0 && (kind == 26 || kind == 27)) {
        if (const attachment_row* row = bin_.find(by_key, attachment_key(ref, attach::polygon))) {
            // A row with count 0 decodes well and yields no corners, without a default. Only a
            // missing or malformed row goes on to the code below, which stores a new one under the
            // same key.
            if (std::optional<std::vector<gui::point>> pts = decode_polygon_points(row->data, row->a)) {
                g.corners = std::move(*pts);
                return g;
            }
        }
        // The rectangle's corners, each Y before X.
        attachment_row row{ref, attach::polygon, "", 4, 0, {}};
        // Same corners in the same order as g.corners below, so the first drawing matches later
        // ones read from the row.
        for (std::int32_t v : {r.top, r.left, r.top, r.right, r.bottom, r.right, r.bottom, r.left})
            append_le32(row.data, v);
        set_binary_record(std::move(row));
        g.corners = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        return g;
    }
    g.curvature = curvature;
    return g;
}

std::vector<std::int32_t> point_binary_to_list(const binary& data, int offset, int count) {
    std::vector<std::int32_t> out;
    if ((offset != 0 && offset != 1) || count < 1) return out;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), data.size() / 8);
    out.reserve(n);
    // Point k fills bytes 8k to 8k + 7. Offset 1 reads at 0, 8, 16 and offset 0 at 4, 12, 20; n
    // counts whole points only, so the last read stays inside data.
    for (std::size_t k = 0; k < n; ++k) out.push_back(read_le32(data, 4 * (2 * k + 1 - static_cast<std::size_t>(offset))));
    return out;
}

std::optional<std::vector<gui::point>> decode_polygon_points(const binary& data, std::int32_t count) {
    // Refusing an excessive count here means neither list below is cut short, so xs and ys have
    // equal length and share one index.
    if (count < 0 || static_cast<std::size_t>(count) > data.size() / 8) return std::nullopt;
    const std::vector<std::int32_t> ys = point_binary_to_list(data, 1, count);
    const std::vector<std::int32_t> xs = point_binary_to_list(data, 0, count);
    std::vector<gui::point> pts(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) pts[i] = {xs[i], ys[i]};
    return pts;
}

// Data carries no count of its own, so decode_polygon_points restores the points only when given
// pts.size() as count.
binary encode_polygon_points(const std::vector<gui::point>& pts) {
    binary data;
    data.reserve(pts.size() * 8);
    for (const gui::point& p : pts) {
        append_le32(data, p.y);
        append_le32(data, p.x);
    }
    return data;
}

}  // namespace mdr
