// The painter's Link and Shape cull cache for the view. What a Link draws follows from its
// row, its two Objects as drawn in the same paint, its curve and label records, the view's
// place and the settings, and a Shape from its row and records; the cache stays good while
// the change stamps of all of them and the view's state are those its learning paint ended
// with, and each pass checks its own mapping.
#include "view/link_culling.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "document/entities.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "view/setting_positions.h"
#include "viewport/drawn_rects.h"
#include "viewport/palette.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_mapping.h"
#include "viewport/view_scroll.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Everything besides the area to paint that decides what the view's Links draw and which
// label points they leave.
struct link_paint_inputs {
    window_id window = no_window;
    gui::target_kind kind = gui::target_kind::screen;
    std::uint64_t objects = 0, links = 0, attachments = 0, numbers = 0, strings = 0, values = 0, drop_texts = 0;
    std::uint64_t palette = 0, shapes = 0, marked_objects = 0, marked_links = 0, marked_shapes = 0, checks = 0, label_points = 0;
    view_pos_row view;
    int width = 0, height = 0;
    gui::font label_font, id_font, alt_font;
    int annotation_method = 0, show_seqno = 0, lower_levels = 0;
    int mode = 0, factor = 0;
    double offset_x = 0, offset_y = 0;
    friend bool operator==(const link_paint_inputs&, const link_paint_inputs&) = default;
};

struct learnt_pass {
    gui::mapping maps;
    std::vector<learnt_link> links;
    gui::draw_state after;  // the tools the pass's last Link left
};

struct link_cache {
    bool good = false;
    link_paint_inputs inputs;
    std::map<std::pair<int, int>, learnt_pass> passes;
    // How far the view's picture moved since the passes were learnt: what they hold stays in
    // the learning paint's pixels, and the area to paint is moved back instead.
    gui::point moved;
};

link_cache cache;

// A figure whose reach covers no more device pixels than this keeps its reach alone; a
// larger one keeps at most max_pieces pieces.
constexpr std::int64_t small_reach = 64 * 64;
constexpr std::size_t max_pieces = 128;

// The paint under way: culling, learning or neither.
enum class paint_role { none, culling, learning };
paint_role role = paint_role::none;
link_paint_inputs opened;
std::map<std::pair<int, int>, learnt_pass> learnt;  // while learning
learnt_pass pass_under_way;
std::size_t passes_culled = 0;
bool broken = false;
gui::point scrolled;  // the move of the picture the paint under way culls after
int paint_mode = 0, paint_factor = 0;
double paint_offset_x = 0, paint_offset_y = 0;

link_paint_inputs current_inputs(const gui::draw_context& dc) {
    link_paint_inputs in;
    in.window = dc.window();
    in.kind = dc.kind();
    in.objects = j_.changes();
    in.links = b_.changes();
    in.attachments = bin_.changes();
    in.numbers = p_.changes();
    in.strings = q_.changes();
    in.values = f_.changes();
    in.drop_texts = drop_text_.changes();
    in.palette = palette_.changes();
    in.shapes = s_.changes();
    in.marked_shapes = marked_shape_.changes();
    in.marked_objects = marked_obj_.changes();
    in.marked_links = marked_link_.changes();
    in.checks = is_checked_.changes();
    in.label_points = label_pt_.changes();
    in.view = get_view_state();
    in.width = dc.width();
    in.height = dc.height();
    in.label_font = slot_font(link_label_font_slot, 4);
    in.id_font = slot_font(id_font_slot, 4);
    in.alt_font = slot_font(alt_id_font_slot, 4);
    in.annotation_method = regi_get_int("Pref", pref::annotation_method);
    in.show_seqno = get_show_seqno().state;
    in.lower_levels = count_lower_levels_shown();
    in.mode = paint_mode;
    in.factor = paint_factor;
    in.offset_x = paint_offset_x;
    in.offset_y = paint_offset_y;
    return in;
}

// A scroll that moves the view's whole picture by whole pixels moves everything learnt (by the
// move kept beside it) and every label point by as much: the next paint culls as before.
bool follow_scroll(const link_paint_inputs& now) {
    link_paint_inputs before = cache.inputs;
    before.view = now.view;
    if (!(before == now)) return false;
    const std::optional<gui::point> by = view_picture_shift(cache.inputs.view, now.view, now.width, now.height);
    if (!by) return false;
    cache.moved = {cache.moved.x + by->x, cache.moved.y + by->y};
    shift_link_label_points(*by);
    cache.inputs.view = now.view;
    cache.inputs.label_points = label_pt_.changes();
    scrolled = *by;
    return true;
}

}  // namespace

gui::draw_context::device_area culled_pass_area(const gui::draw_context& dc) {
    const gui::draw_context::device_area a = dc.drawable_area();
    return {a.left - 1 - cache.moved.x, a.top - 1 - cache.moved.y, a.right + 1 - cache.moved.x,
            a.bottom + 1 - cache.moved.y};
}

bool meets(const gui::draw_context::device_area& a, const gui::draw_context::device_area& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool meets(const learnt_link& l, const gui::draw_context::device_area& area) {
    if (!meets(l.reach, area)) return false;
    if (l.pieces.empty()) return true;
    return std::any_of(l.pieces.begin(), l.pieces.end(),
                       [&](const gui::draw_context::reach_piece& piece) { return piece.meets(area); });
}

bool begin_link_culling(const gui::draw_context& dc, const shadow_spec& shadow, int mode, int factor,
                        double offset_x, double offset_y) {
    role = paint_role::none;
    // A paint that ended in an exception left its hold.
    hold_link_label_points(false);
    learnt.clear();
    passes_culled = 0;
    broken = false;
    scrolled = {};
    // Another target (the Overview, a print, a picture) neither reads nor changes what the
    // view's paints learnt.
    if (!is_view_target(dc)) return false;
    // Shadows of Links fall on the walls, far from the Link: what casts them is always drawn.
    if (shadow.casts()) {
        cache.good = false;
        return false;
    }
    paint_mode = mode;
    paint_factor = factor;
    paint_offset_x = offset_x;
    paint_offset_y = offset_y;
    opened = current_inputs(dc);
    if (cache.good && !(cache.inputs == opened) && follow_scroll(opened)) opened.label_points = label_pt_.changes();
    if (cache.good && cache.inputs == opened) {
        role = paint_role::culling;
        hold_link_label_points(true);
        return true;
    }
    cache.good = false;
    role = paint_role::learning;
    return false;
}

gui::point paint_scroll_followed() { return role == paint_role::culling ? scrolled : gui::point{}; }

const std::vector<learnt_link>* culled_pass(const gui::draw_context& dc, int level, int cross) {
    if (role != paint_role::culling) return nullptr;
    auto it = cache.passes.find({level, cross});
    gui::mapping learnt_maps = dc.state().maps;
    learnt_maps.viewport_origin = {learnt_maps.viewport_origin.x - cache.moved.x,
                                   learnt_maps.viewport_origin.y - cache.moved.y};
    if (it == cache.passes.end() || !(it->second.maps == learnt_maps)) {
        broken = true;
        return nullptr;
    }
    ++passes_culled;
    return &it->second.links;
}

void end_culled_pass(gui::draw_context& dc, int level, int cross) {
    auto it = cache.passes.find({level, cross});
    if (it == cache.passes.end()) return;
    // The tools as the pass's last Link left them, under the mapping in force.
    gui::draw_state s = it->second.after;
    const gui::draw_state now = dc.state();
    s.map = now.map;
    s.maps = now.maps;
    dc.set_state(s);
}

bool learning_links() { return role == paint_role::learning; }

void learn_link(std::uint64_t key, const gui::draw_context::device_area& reach, const gui::draw_context& dc) {
    if (role != paint_role::learning) return;
    learnt_link& l = pass_under_way.links.emplace_back(learnt_link{key, reach, {}});
    const std::vector<gui::draw_context::reach_piece>& pieces = dc.reach_pieces();
    const std::int64_t w = std::int64_t{reach.right} - reach.left, h = std::int64_t{reach.bottom} - reach.top;
    if (pieces.size() < 2 || w * h <= small_reach) return;
    // Runs of neighbouring pieces share one area beyond the cap, which keeps a spiral of many
    // arcs to a few areas along its way.
    const std::size_t run = (pieces.size() + max_pieces - 1) / max_pieces;
    if (run == 1) {
        l.pieces = pieces;
        return;
    }
    l.pieces.reserve(max_pieces);
    for (std::size_t first = 0; first < pieces.size(); first += run) {
        constexpr int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
        gui::draw_context::reach_piece area{highest, highest, lowest, lowest, -1};
        for (std::size_t k = first; k < std::min(first + run, pieces.size()); ++k) {
            const gui::draw_context::reach_piece& p = pieces[k];
            // A segment's area holds its ends with its margin either side.
            const int m = std::max(p.margin, 0), e = p.margin < 0 ? 0 : 1;
            area.x0 = std::min({area.x0, std::min(p.x0, p.x1) - m});
            area.y0 = std::min({area.y0, std::min(p.y0, p.y1) - m});
            area.x1 = std::max({area.x1, std::max(p.x0, p.x1) + m + e});
            area.y1 = std::max({area.y1, std::max(p.y0, p.y1) + m + e});
        }
        l.pieces.push_back(area);
    }
}

void end_learnt_pass(const gui::draw_context& dc, int level, int cross) {
    if (role != paint_role::learning) {
        pass_under_way.links.clear();
        return;
    }
    pass_under_way.maps = dc.state().maps;
    pass_under_way.after = dc.state();
    learnt[{level, cross}] = std::move(pass_under_way);
    pass_under_way = {};
}

void end_link_culling(const gui::draw_context& dc) {
    hold_link_label_points(false);
    if (role == paint_role::learning) {
        cache.passes = std::move(learnt);
        cache.moved = {};
        learnt.clear();
        cache.good = true;
    } else if (role == paint_role::culling && (broken || passes_culled != cache.passes.size())) {
        // A pass that was not learnt, or a learnt one that did not run: the label points may
        // hold rows of Links this paint did not draw. The next paint walks them all again.
        cache.good = false;
        role = paint_role::none;
        gui::invalidate(dc.window());
        return;
    }
    // The paint itself may write records (a polygon's corners, the Sequencer's Links gone):
    // what it read is taken as it ends.
    if (role != paint_role::none) cache.inputs = current_inputs(dc);
    role = paint_role::none;
}

void forget_link_culling() {
    hold_link_label_points(false);
    cache = {};
    role = paint_role::none;
    learnt.clear();
    pass_under_way = {};
}

}  // namespace mdr
