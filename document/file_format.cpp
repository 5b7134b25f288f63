// Reading and writing the document file, and the file form of plotted points.
#include "document/file_format.h"

#include <map>
#include <tuple>
#include <vector>

#include "document/records.h"
#include "platform/tables/text_rows.h"

namespace mdr {

void read_document_file(const std::string& path, std::size_t* rows_read, const read_progress& progress) {
    read_table_file(path, document_table_set(), rows_read, max_document_file_size, progress);
}

void write_document_tables(const std::string& path, mode_t allowed) {
    write_table_file(path, document_table_set(), allowed);
}

// Points keep their table order inside each x_ row, so that saving twice writes the same
// file and a save leaves the points in memory as they were. O(N log groups).
void pack_points() {
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::size_t> open;
    std::vector<packed_points_row> rows;
    for (const point_row& p : xy_) {
        auto group = std::make_tuple(p.kind, p.level, p.colour);
        auto it = open.find(group);
        if (it == open.end() || rows[it->second].coords.size() >= 2 * points_per_packed_row) {
            rows.push_back({p.kind, p.level, p.colour, 0, {}});
            rows.back().coords.reserve(2 * points_per_packed_row);
            open[group] = rows.size() - 1;
            it = open.find(group);
        }
        int_list& coords = rows[it->second].coords;
        coords.push_back(p.x);
        coords.push_back(p.y);
    }
    xy_.clear();
    for (packed_points_row& r : rows) x_.push_back(std::move(r));
}

// xy_ takes its final size at once, and each x_ row goes as soon as it is unpacked, so
// that the two forms of the points are not held whole side by side.
void unpack_points() {
    std::size_t points = 0;
    for (const packed_points_row& r : x_) points += r.coords.size() / 2;
    xy_.reserve(xy_.size() + points);
    while (!x_.empty()) {
        const packed_points_row r = x_.take(x_.first());
        for (std::size_t i = 0; i + 1 < r.coords.size(); i += 2)
            xy_.push_back({r.kind, r.level, r.coords[i], r.coords[i + 1], r.colour});
    }
    x_.clear();
}

}  // namespace mdr
