// Small geometry lookups of the view.
#include "viewport/view_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "viewport/hooks.h"
#include "viewport/invalidation.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_state.h"

namespace mdr {

// Answers small questions for drawing and hit testing, holding no state here. The Bezier lookups
// turn a list of exactly four numbers into control points and use the default curve for any other
// count. The filters read the current level and the Seq# box at each call, so one mode can answer
// differently as these change.
std::string get_shape_extension(int shape, std::uint16_t ref, const std::string& fallback) {
    if (shape != object_shape::picture_file && shape != object_shape::symbol) return fallback;
    const attachment_row* row = bin_.find(by_key, attachment_key(ref, attach::picture_file));
    if (row) return row->name;
    return shape == object_shape::symbol ? "0" : fallback;
}

label_pos_color split_label_pos_color(std::uint32_t value) {
    // The value 0x00050002 gives {5, 2}, while 7 has an empty high half and gives {263, 7}.
    const int high = static_cast<int>(value >> 16);
    return {high == 0 ? 263 : high, static_cast<int>(value & 0xFFFF)};
}

control_points get_link_bezier_points(std::uint16_t ref1, std::uint16_t ref2, int x1, int y1, int x2, int y2) {
    const std::vector<int> p = link_control_points(link_form::bezier, ref1, ref2, x1, y1, x2, y2);
    if (p.size() != 4) return default_control_points(x1, y1, x2, y2);
    return {p[0], p[1], p[2], p[3]};
}

std::optional<control_points> get_shape_bezier_points(int kind, std::uint16_t ref, int x1, int y1, int x2, int y2) {
    // None means there is no Bezier to draw; a Bezier Shape without four stored numbers still gets
    // the default curve.
    if (kind != shape_kind::bezier || ref == 0) return std::nullopt;
    const shape_geometry g = get_shape_geometry(kind, ref, rect{x1, y1, x2, y2}, 0);
    if (g.control.size() != 4) return default_control_points(x1, y1, x2, y2);
    return control_points{g.control[0], g.control[1], g.control[2], g.control[3]};
}

bool level_filter(int mode, int level) { return mode == 0 || (mode == 1 && level == get_view_state().level); }

// State 2 also shows numbers but does not pass mode 1, so the test is on state, not on the row's
// on field.
bool sequence_filter(int mode) { return mode == 2 || (mode == 1 && get_show_seqno().state == 1); }

std::int64_t manhattan_length(std::int64_t dx, std::int64_t dy) { return std::llabs(dx) + std::llabs(dy); }

int scale_hit_tolerance(int size, int tolerance) {
    // Size 4 with tolerance 6 gives 12, size 8 with tolerance 9 gives 15, and size 5 with
    // tolerance 5 stays 5.
    if (size <= 5 && tolerance > size) return std::max(2 * tolerance, 10);
    if (size <= 10 && tolerance > size) return std::max(tolerance, 15);
    return tolerance;
}

void refresh_toolbox_window() {
    if (std::optional<window_id> toolbox = only_window(toolbox_inst_)) gui::invalidate(*toolbox);
}

}  // namespace mdr
