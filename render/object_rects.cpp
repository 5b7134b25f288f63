// What a drawn Object leaves beyond its body (its cache row, wall shadows, handles), the
// output scale of each kind of target, and the outline a link end follows.
#include "render/object_rects.h"

#include <optional>

#include "document/object_shapes.h"
#include "platform/gui/windows.h"
#include "render/primitives.h"
#include "shell/state/state_tables.h"
#include "shell/util/strings.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Pixels of view height to the output scale: a view 1000 pixels high draws at 0.55.
constexpr double scale_per_view_pixel = 0.00055;
constexpr double overview_scale = 2.7;
constexpr double metafile_scale_per_unit = 0.0000047;
// No printer resolution can be asked of the platform yet: a common 300 dpi page.
constexpr int printer_dpi = 300;
constexpr double scale_per_printer_dot = 0.0068;

// The zoom percent, at least 1 so no division meets 0.
int view_zoom() {
    int zoom = get_view_state().zoom;
    return zoom < 1 ? 1 : zoom;
}

int client_height(window_id w) { return gui::client_rect(w).height(); }

}  // namespace

// ---------------------------------------------------------------- [SECTION] Object rectangles

void record_object_rect(gui::draw_context& dc, std::int32_t ref, int mark, int level, const rect& r,
                        int slide_vertical, int slide_horizontal, const shadow_spec& shadow) {
    const device_rect_result d = object_device_rect(level, dc, r);
    add_object_rect({dc.window(), ref, level, r, slide_vertical, slide_horizontal, d.device, d.no_device});

    // The floor shadow is as wide as the Object, the back-wall shadow as high.
    if (shadow.casts() && !is_overview_target(dc)) {
        dc.set_pen({0, gui::pen_style::none, gui::black});
        dc.set_brush({gui::brush_style::solid, shadow.colour});
        dc.ellipse(r.left, shadow.ly - 14, r.right, shadow.ly + 14);
        dc.ellipse(shadow.lx - 10, r.top, shadow.lx + 10, r.bottom);
    }

    if (!is_view_target(dc)) return;
    if (mark == 1 || mark == 11) draw_resize_handles(dc, r);
    if (mark == 11) {
        const int cx = static_cast<int>((std::int64_t{r.left} + r.right) / 2);
        const int cy = static_cast<int>((std::int64_t{r.top} + r.bottom) / 2);
        dc.ellipse(cx - 12, cy - 12, cx + 12, cy + 12);
    }
}

device_rect_result object_device_rect(int level, const gui::draw_context& dc, const rect& r) {
    if (level <= get_view_state().level) return {};
    const gui::point a = dc.to_device({r.left, r.top});
    const gui::point b = dc.to_device({r.right, r.bottom});
    return {{a.x, a.y, b.x, b.y}, 0};
}

// ---------------------------------------------------------------- [SECTION] Output scale

double get_output_scale(const gui::draw_context& dc) {
    if (is_view_target(dc)) return client_height(dc.window()) * scale_per_view_pixel;
    if (is_overview_target(dc)) return overview_scale / view_zoom();
    if (dc.kind() == gui::target_kind::metafile)
        return static_cast<double>(view_zoom()) * dc.height() * metafile_scale_per_unit;
    if (dc.kind() == gui::target_kind::printer) return printer_dpi * scale_per_printer_dot;

    // Any other target is scaled like the view, in proportion to its height; without a
    // view (or with one of no height) at the view's factor per pixel.
    const int height = dc.window() != no_window ? client_height(dc.window()) : dc.height();
    const std::optional<window_id> view = only_window(view_inst_);
    const int view_height = view ? client_height(*view) : 0;
    if (view_height <= 0) return height * scale_per_view_pixel;
    const double view_scale = view_height * scale_per_view_pixel;
    return height * view_scale / view_height;
}

// ---------------------------------------------------------------- [SECTION] Link end outlines

namespace {

// Cluster codes of the branch layouts and the side their branches grow to.
struct branch_side_row {
    int cluster;
    int code;
};
constexpr branch_side_row branch_side_[] = {
    {3, 4},  // Branch - Right: the right side
    {4, 2},  // Branch - Left
    {5, 5},  // Branch - Bottom
    {6, 3},  // Branch - Top
};

// Shape code range, outline code; the first row that holds the shape decides.
struct shape_outline_row {
    int first;
    int last;
    int code;
};
constexpr shape_outline_row shape_outline_[] = {
    {object_shape::ellipse, object_shape::ellipse, 11},
    {object_shape::circle, object_shape::circle, 12},
    {object_shape::diamond, object_shape::diamond, 13},
    {object_shape::double_line, object_shape::double_line, 15},
    {object_shape::symbol, object_shape::symbol, 55},
    {object_shape::first_polygon, object_shape::first_polygon, 54},          // Polygon3
    {object_shape::first_polygon + 1, object_shape::first_polygon + 1, 13},  // Polygon4
    {object_shape::first_polygon + 2, object_shape::last_polygon, 12},       // Polygon5..Polygon8
};

constexpr int line1_outline = 14;
constexpr int rectangle_outline = 10;

}  // namespace

int get_link_end_outline(int cluster, int shape) {
    // A Line1 is drawn as its underline whatever cluster it is in.
    if (shape == object_shape::line) return line1_outline;
    for (const branch_side_row& b : branch_side_)
        if (b.cluster == cluster) return b.code;
    for (const shape_outline_row& s : shape_outline_)
        if (shape >= s.first && shape <= s.last) return s.code;
    return rectangle_outline;
}

int text_to_int_or_zero(std::string_view text) { return parse_int(text).value_or(0); }

}  // namespace mdr
