// Points and attachments of the document.
#include "document/points.h"
#include "shell/state/change_marks.h"

#include "document/entities.h"
#include "document/level_masks.h"
#include "shell/hooks.h"

namespace mdr {

namespace {
point_table::handle first_point_at(std::int32_t level, std::int32_t x, std::int32_t y) {
    return xy_.find_first_if([&](const point_row& p) { return p.level == level && p.x == x && p.y == y; });
}
}  // namespace

void add_point(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t kind, std::int32_t colour) {
    if (level_is_locked(level)) {
        locked_level_warning();
        return;
    }
    // Nothing looks for a point already there, so several can share one position. The new one goes
    // to the front, where first_point_at meets it before the older ones.
    xy_.push_front({kind, level, x, y, colour});
}

std::optional<point_kind_colour> find_point(std::int32_t level, std::int32_t x, std::int32_t y) {
    auto h = first_point_at(level, x, y);
    if (h == point_table::npos) return std::nullopt;
    return point_kind_colour{xy_[h].kind, xy_[h].colour};
}

std::optional<point_kind_colour> remove_point_at(std::int32_t level, std::int32_t x, std::int32_t y) {
    // A locked level gives the same nullopt as an empty position, and no warning, unlike
    // add_point.
    if (level_is_locked(level)) return std::nullopt;
    auto h = first_point_at(level, x, y);
    if (h == point_table::npos) return std::nullopt;
    point_row p = xy_.take(h);
    return point_kind_colour{p.kind, p.colour};
}

// Kind 0 matches every kind and mode 0 every colour, so (0, 0) empties the table; mode 1 keeps to
// the current colour. True means the mode was valid, not that a point was removed.
bool remove_points(std::int32_t kind, std::int32_t mode) {
    if (mode != 0 && mode != 1) return false;
    std::int32_t colour = mode == 1 ? hooks::shell.get_current_color() : 0;
    xy_.erase_if([&](const point_row& p) { return (kind == 0 || p.kind == kind) && (mode == 0 || p.colour == colour); });
    return true;
}

void clear_temporary_line() {
    s_.erase_if([](const shape_row& s) {
        if (s.ref != 0 || s.kind != 7) return false;
        // Marked while the row still holds its bounds. Top is the larger Y, so +10 and -10 both
        // widen the area: top 50, bottom 20 become 60 and 10.
        mark_area_changed({s.left - 10, s.top + 10, s.right + 10, s.bottom - 10});
        return true;
    });
    xy_.erase_if([](const point_row& p) { return p.kind == 11; });
}

// A single zero byte, not zero bytes of data, stands for no data; set_binary_record tests for
// exactly this form.
attachment_row empty_attachment(std::uint32_t key, std::int32_t kind) { return {key, kind, "", 0, 0, {0}}; }

attachment_row get_binary_record(std::uint32_t key, std::int32_t kind) {
    if (const attachment_row* r = bin_.find(by_key, attachment_key(key, kind))) return *r;
    return empty_attachment(key, kind);
}

void set_binary_record(attachment_row row) {
    // Erasing comes first, so storing an empty row amounts to deleting the attachment.
    bin_.erase_key(by_key, attachment_key(row.key, row.kind));
    if (row.name.empty() && row.a == 0 && row.b == 0 && row.data == binary{0}) return;
    bin_.push_back(std::move(row));
}

std::uint16_t cluster_code_of(const attachment_row& r) {
    // A short Data (a damaged file) gives the bytes it has.
    std::uint16_t code = 0;
    if (r.data.size() >= 1) code = r.data[0];
    // Low byte first: bytes 44 and 1 give 44 + 256 = 300. set_object_cluster writes the same
    // order, and both must change together.
    if (r.data.size() >= 2) code = static_cast<std::uint16_t>(code | r.data[1] << 8);
    return code;
}

cluster_record get_object_cluster(std::uint16_t ref) {
    const attachment_row* r = bin_.find(by_key, attachment_key(ref, attach::cluster));
    if (!r) return {};
    return {cluster_code_of(*r), r->a, r->b};
}

void set_object_cluster(std::uint16_t ref, const cluster_record& c) {
    bin_.erase_key(by_key, attachment_key(ref, attach::cluster));
    // Code 0 is kept as the absence of a row, so a and b are dropped with it.
    if (c.code == 0) return;
    bin_.push_back({ref, attach::cluster, "", c.a, c.b,
                    {static_cast<std::uint8_t>(c.code & 0xFF), static_cast<std::uint8_t>(c.code >> 8)}});
}

}  // namespace mdr
