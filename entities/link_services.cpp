// Link services: record fields, defaults, middle and label points, label drawing and the
// label-point cache, and the hit test of a drawn Link.
#include "entities/link_services.h"

#include "document/records.h"

namespace mdr {

namespace {
std::uint64_t label_point_key(const label_point_row& r) { return link_key(r.ref1, r.ref2); }
}  // namespace

ordered_table<link_defaults_row> link_defaults_;
ordered_table<label_point_row, 1> label_pt_({label_point_key});

int get_link_curvature(std::uint32_t) { return 0; }
arrowhead_kinds get_link_end_positions(std::uint32_t) { return {}; }
std::optional<std::string> get_link_attribute_name(int, int) { return std::nullopt; }
link_defaults get_link_defaults() { return {}; }
bool set_link_defaults(const std::string&, const std::vector<int>&) { return false; }
void reset_link_defaults() {}
std::optional<double> adj_curve_factor(int) { return std::nullopt; }
real_point get_link_midpoint(int, const link_param&, double, int, int, int, int) { return {}; }
std::optional<std::array<std::int32_t, 4>> read_link_controls(std::uint16_t, std::uint16_t) { return std::nullopt; }
std::optional<link_param> get_link_curve_offset(int, std::uint16_t, std::uint16_t, int, int) { return std::nullopt; }
gui::point get_label_position(int, int mid_x, int mid_y) { return {mid_x, mid_y}; }
void compute_link_label_point(std::uint16_t, std::uint16_t, int, const std::string&, int, gui::draw_context&, double,
                              double, int, int, int, int, int, int, std::uint32_t, int) {}
void draw_link_label(int, int, gui::draw_context&, int, int, const std::string&, int, int, int, int) {}
std::optional<label_point_row> get_link_label_point(std::uint16_t, std::uint16_t) { return std::nullopt; }
std::optional<label_point_row> enum_link_label_points(const std::function<bool(const label_point_row&)>&) {
    return std::nullopt;
}
void clear_link_label_points(const gui::draw_context&) {}
bool hit_test_link(int, int, int, int, int, int, int, int) { return false; }
bool hit_test_link_form(int, int, int, int, int, int, int, int) { return false; }
void register_link_services() {}

}  // namespace mdr
