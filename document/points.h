// Plotted points (xy_) and binary attachments (bin_): adding, finding and removing points,
// clearing a polygon being drawn, and reading and replacing attachments, cluster records
// included. No routine here marks the document changed; callers do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/records.h"

namespace mdr {

// Adds the point at the front of xy_, unless its level is locked (then the user is told,
// when the preference asks for it).
void add_point(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t kind, std::int32_t colour);

struct point_kind_colour {
    std::int32_t kind = 0;
    std::int32_t colour = 0;
};

// The first point at exactly (level, x, y). O(N).
std::optional<point_kind_colour> find_point(std::int32_t level, std::int32_t x, std::int32_t y);

// Removes the first point at exactly (level, x, y) and answers what it was; none on a
// locked level or when there is no such point.
std::optional<point_kind_colour> remove_point_at(std::int32_t level, std::int32_t x, std::int32_t y);

// Removes points by kind (0 = any) and, with mode 1, only those of the current colour.
// Fails for a mode other than 0 and 1.
bool remove_points(std::int32_t kind, std::int32_t mode);

// Removes the temporary line and the corner markers of a polygon being drawn.
void clear_temporary_line();

// The empty attachment: empty name, A = B = 0, one zero byte of data. Storing it means
// storing nothing.
attachment_row empty_attachment(std::uint32_t key, std::int32_t kind);

// The first attachment (key, kind), or the empty attachment. O(1).
attachment_row get_binary_record(std::uint32_t key, std::int32_t kind);

// Replaces the attachment (key, kind) by row, at the end of bin_; the empty attachment
// only removes it.
void set_binary_record(attachment_row row);

struct cluster_record {
    std::uint16_t code = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
};

// The code a cluster record holds; a short record gives the bytes it has.
std::uint16_t cluster_code_of(const attachment_row& r);

// The Object's cluster code and spacings; zeros without a record.
cluster_record get_object_cluster(std::uint16_t ref);

// Replaces the Object's cluster record; code 0 removes it.
void set_object_cluster(std::uint16_t ref, const cluster_record& c);

}  // namespace mdr
