// The diagram painter: the paint entry with its background and finishing steps, the
// shadow corner, the walk over the shown levels from the deepest to the current one, and
// on each level the Objects with their labels, drop texts and sequence numbers.
//
// [SECTION] Hooks   [SECTION] Paint entry   [SECTION] Shadows   [SECTION] Levels
// [SECTION] Objects   [SECTION] Marks and numbers
#include "view/painter.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chrome/palette.h"
#include "chrome/view_state.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/params.h"
#include "document/records.h"
#include "document/sequence_table.h"
#include "entities/object_services.h"
#include "levels/level_masks.h"
#include "platform/gui/windows.h"
#include "render/background.h"
#include "render/fonts.h"
#include "render/object_drawing.h"
#include "render/primitives.h"
#include "shell/menu_state.h"
#include "shell/numeric.h"
#include "shell/settings.h"
#include "shell/state_tables.h"
#include "shell/strings.h"
#include "view/invalidation.h"
#include "view/view_geometry.h"
#include "view/view_mapping.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Hooks

namespace hooks {

std::function<void(gui::draw_context&, int, int, const shadow_spec&)> paint_cross_level_links;
std::function<void(gui::draw_context&, int, int, const shadow_spec&)> paint_same_level_links;
std::function<void(gui::draw_context&, int)> draw_shapes;
std::function<void(gui::draw_context&, int)> draw_points;
std::function<void(int, gui::draw_context&)> draw_level_pattern;
std::function<void(gui::draw_context&)> clear_link_label_points;
std::function<void(gui::draw_context&)> draw_overview_view_rect;
std::function<bool()> print_dialog_open;
std::function<bool()> get_curr_lev_only;

void reset_painter_hooks() {
    paint_cross_level_links = [](gui::draw_context&, int, int, const shadow_spec&) {};
    paint_same_level_links = [](gui::draw_context&, int, int, const shadow_spec&) {};
    draw_shapes = [](gui::draw_context&, int) {};
    draw_points = [](gui::draw_context&, int) {};
    draw_level_pattern = [](int, gui::draw_context&) {};
    clear_link_label_points = [](gui::draw_context&) {};
    draw_overview_view_rect = [](gui::draw_context&) {};
    print_dialog_open = [] { return false; };
    get_curr_lev_only = [] { return false; };
}

namespace {
const bool painter_hooks_ready = (reset_painter_hooks(), true);
}

}  // namespace hooks

namespace {

// Menu items whose check marks filter the painting.
constexpr int hide_objects_tag = 11177;
constexpr int hide_noseq_objects_tag = 11178;
constexpr int hide_shadows_tag = 11179;
constexpr int hide_links_tag = 11198;

// Object style bits the painter reads.
constexpr std::uint32_t style_alt_font = 0x2;
constexpr std::uint32_t style_alt_shape = 0x80;
constexpr std::uint32_t style_id_hidden = 0x100;
constexpr std::uint32_t style_noseq = 0x200;
constexpr std::uint32_t style_drop_text = 0x400;
constexpr std::uint32_t style_not_centred = 0x800;
constexpr std::uint32_t style_transparent = 0x1000;
constexpr std::uint32_t style_no_protrude = 0x2000;
constexpr std::uint32_t style_underline = 0x4000;
constexpr std::uint32_t style_place_mask = 0x70000;
constexpr std::uint32_t style_rotate = 0x80000;
constexpr std::uint32_t style_annotated = 0x100000;

// Levels run from -250 to 250; a document's parameters cannot make the painter walk more.
constexpr int lowest_level = -250;
constexpr int highest_level = 250;

constexpr int invisible_pattern = 17;

std::optional<window_id> view_window() { return only_window(view_inst_); }

// The Objects of each drawn level in table order, gathered in one pass so that a level costs
// its own Objects only.
using level_objects = std::unordered_map<int, std::vector<const object_row*>>;

level_objects gather_objects(int from, int last) {
    level_objects out;
    for (const object_row& o : j_)
        if (o.level >= from && o.level <= last) out[o.level].push_back(&o);
    return out;
}

// The painting under way: what every level's Object loop reads once.
struct paint_pass {
    level_objects objects;
};
paint_pass* current_pass = nullptr;

}  // namespace

// ---------------------------------------------------------------- [SECTION] Paint entry

int get_display_from_level(std::int32_t param101, int current_level) {
    return param101 == 0 ? current_level : param101 - 1000;
}

bool paint_diagram(int mode, gui::draw_context& dc, int factor, double offset_x, double offset_y) {
    dc.begin_batch();

    // Step 1: the background.
    clear_object_rects(dc.window());
    hooks::clear_link_label_points(dc);
    const std::int32_t fill = get_para(7);
    const int hide_shadows = is_menu_checked(hide_shadows_tag) ? 1 : 0;
    set_level_mapping(static_cast<int>((static_cast<std::int64_t>(fill) + 1) * hide_shadows), mode, dc, 0, 0, 0,
                      factor, offset_x, offset_y);
    draw_background_fill(fill, dc);

    // Step 2: the painter.
    const view_pos_row view = get_view_state();
    const int lower = count_lower_levels_shown();
    const int from = get_display_from_level(get_para(101), view.level);
    const int last = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(from) + lower, highest_level));
    dc.set_font(slot_font(id_font_slot, 4));
    const int sy = view.scroll_y >= 0 ? 1 : -1;
    const int sx = view.scroll_x >= 0 ? 1 : -1;
    const int light = hide_shadows ? 0 : get_para(363);
    // A light source code the painter does not know casts no shadows rather than leaving
    // the diagram blank.
    const shadow_spec shadow = get_shadow_spec(dc, lower, light, sy, sx).value_or(no_shadow);
    lev_rect_.clear();
    paint_pass pass{gather_objects(std::max(from, lowest_level), last)};
    current_pass = &pass;
    paint_levels(mode, dc, last, from, factor, offset_x, offset_y, shadow);
    current_pass = nullptr;

    // Step 3: the marked region's handles and the Overview's frame.
    if (is_view_target(dc)) {
        auto region = s_.find_first_if([](const shape_row& s) { return s.ref == 0; });
        if (region != decltype(s_)::npos) {
            const shape_row& s = s_[region];
            draw_resize_handles(dc, {s.left, s.top, s.right, s.bottom});
        }
        dc.set_brush({gui::brush_style::hollow, gui::black});
    }
    hooks::draw_overview_view_rect(dc);
    dc.end_batch();
    dc.flush();
    return true;
}

// ---------------------------------------------------------------- [SECTION] Shadows

std::optional<shadow_spec> get_shadow_spec(gui::draw_context& dc, int lower_count, int light, int sy, int sx) {
    if (lower_count == 0 || light == 1 || is_menu_checked(hide_shadows_tag)) return no_shadow;
    const gui::target_kind kind = dc.kind();
    if (kind == gui::target_kind::printer || kind == gui::target_kind::picture || kind == gui::target_kind::metafile)
        return no_shadow;
    if (hooks::print_dialog_open()) return no_shadow;
    switch (light) {
        case 0: break;
        case 2: sy = 1, sx = 1; break;
        case 3: sy = 1, sx = -1; break;
        case 4: sy = -1, sx = -1; break;
        case 5: sy = -1, sx = 1; break;
        default: return std::nullopt;
    }
    int w = dc.width(), h = dc.height();
    if (std::optional<window_id> view = view_window()) {
        const gui::screen_rect outer = gui::outer_rect(*view);
        w = outer.width();
        h = outer.height();
    }
    const gui::point corner = dc.to_logical({round_to_int((0.5 + 0.47 * sx) * w), round_to_int((0.5 + 0.45 * sy) * h)});
    const gui::colour bg = get_palette_color(get_para(1));
    auto channel = [](int c) { return c / 2 + c / 2 / 2; };
    return shadow_spec{corner.x, corner.y,
                       gui::rgb(channel(gui::red_of(bg)), channel(gui::green_of(bg)), channel(gui::blue_of(bg)))};
}

// ---------------------------------------------------------------- [SECTION] Levels

void paint_levels(int mode, gui::draw_context& dc, int last, int from, int factor, double offset_x,
                  double offset_y, const shadow_spec& shadow) {
    const double p23 = get_para(23), p67 = get_para(67), p220 = get_para(220), p221 = get_para(221);
    for (int level = std::min(last, highest_level); level >= std::max(from, lowest_level); --level) {
        if (level_is_hidden(level)) continue;
        const std::int32_t pattern = get_para(10000 + level);
        if (pattern == invisible_pattern) continue;
        const double r = std::sqrt(static_cast<double>(level - from));
        if (set_level_mapping(pattern == 0 ? 1 : 0, mode, dc, round_to_int(p23 + p67 * r), round_to_int(p220 * r),
                              round_to_int(p221 * r), factor, offset_x, offset_y) &&
            pattern != 0)
            hooks::draw_level_pattern(pattern, dc);
        set_level_mapping(0, mode, dc, round_to_int(p67 * r), round_to_int(p220 * r), round_to_int(p221 * r), factor,
                          offset_x, offset_y);
        lev_rect_.push_back({level, {dc.to_device({shadow.lx, shadow.ly})}});
        draw_level_content(dc, level, mode, shadow);
    }
}

void draw_level_content(gui::draw_context& dc, int level, int mode, const shadow_spec& shadow) {
    const std::int32_t sequence = get_para(59);
    draw_entity_pass(sequence + 1, dc, level, mode, shadow);
    hooks::draw_shapes(dc, level);
    draw_entity_pass(sequence, dc, level, mode, shadow);
    hooks::draw_points(dc, level);
    draw_gosub_frames(dc);
}

// ---------------------------------------------------------------- [SECTION] Objects

namespace {

// What the Object loop reads once per level.
struct object_pass_setup {
    bool hide_noseq = false;
    std::int32_t text_in_black = 0;  // parameter 76
    std::uint32_t colour_mask = 0;   // parameter 373
    std::int32_t no_protrude = 0;
    std::int32_t background = 2;     // parameter 1
    std::int32_t p52 = 0, p62 = 0, p55 = 0, p65 = 0;
};

const std::vector<const object_row*>& objects_on(int level) {
    static const std::vector<const object_row*> none;
    if (!current_pass) return none;
    auto it = current_pass->objects.find(level);
    return it == current_pass->objects.end() ? none : it->second;
}

std::vector<const object_row*> objects_on_level_now(int level) {
    std::vector<const object_row*> out;
    for (const object_row& o : j_)
        if (o.level == level) out.push_back(&o);
    return out;
}

// The display value as the painter shows it: formatted as a real when the number format
// has a precision and the value reads as a number, else as cached.
std::string display_value_text(const std::string& cached, const std::string& format_item) {
    if (format_item.find('.') == std::string::npos) return cached;
    std::optional<double> v = parse_real(cached);
    return v ? format_real(format_item, *v) : cached;
}

int font_height_unit(std::int32_t p) { return round_to_int((static_cast<double>(p) + 10.0) * 2.85); }

// Drop text: the Object's value or plain text below its left edge, wrapped to a width that
// its geometry sets.
void draw_drop_text(gui::draw_context& dc, const object_row& o, const std::string& format_item) {
    const object_rect_row* cached = get_cached_object_rect(dc.window(), o.ref);
    if (!cached) return;
    const std::uint32_t g = o.geometry == 0 ? 0x10073E2Cu : o.geometry;
    const std::int64_t a = static_cast<std::int64_t>((g >> 16) >> 8) * 8;
    const std::int64_t b = static_cast<std::int64_t>((g & 0xFFFF) >> 8) * 8;
    const double width = static_cast<double>(b - a) * 3.2;
    std::string text;
    if (const ref_text_row* value = f_.find(by_key, o.ref)) text = display_value_text(value->text, format_item);
    else text = get_plain_text(o.ref).value_or(std::string());
    if (text.empty()) return;
    dc.set_text_colour(get_palette_color(o.color));
    dc.set_font(slot_font(drop_text_font_slot, 4));
    const rect& r = cached->r;
    dc.draw_text(r.left, r.bottom, round_to_int(r.left + width), r.bottom - 10000, text,
                 gui::text_flag::word_break | gui::text_flag::expand_tabs | gui::text_flag::no_prefix);
}

std::string label_text(const object_row& o, const std::string& format_item, const std::string& annotation,
                       int annotation_method) {
    std::string text;
    if (!(o.style & style_id_hidden)) {
        text = o.id;
    } else if (const ref_text_row* value = f_.find(by_key, o.ref)) {
        text = display_value_text(value->text, format_item);
    } else {
        const std::size_t lf = o.contents.find('\n');
        text = lf == std::string::npos ? o.contents : o.contents.substr(0, lf);
    }
    if (annotation_method == 0 && (o.style & style_annotated)) text += annotation;
    else if (annotation_method == 1 && (o.action == 0 || o.action == 42) && !o.contents.empty()) text += annotation;
    return text;
}

void draw_objects(gui::draw_context& dc, int level, const std::vector<const object_row*>& objects,
                  const shadow_spec& shadow) {
    object_pass_setup setup;
    setup.hide_noseq = is_menu_checked(hide_noseq_objects_tag);
    setup.text_in_black = get_para(76);
    setup.colour_mask = static_cast<std::uint32_t>(get_para(373));
    setup.no_protrude = is_overview_target(dc) ? 1 : get_para(68);
    setup.background = get_para(1);
    setup.p52 = get_para(52);
    setup.p62 = get_para(62);
    setup.p55 = get_para(55);
    setup.p65 = get_para(65);
    const std::string format_item = get_string_para(26);
    const std::string annotation = get_string_para(28);
    const int annotation_method = regi_get_int("Pref", 16);
    const gui::colour black = get_palette_color(0);
    const gui::colour white = get_palette_color(15);
    const gui::font id_font = slot_font(id_font_slot, 4);
    const gui::font alt_font = slot_font(alt_id_font_slot, 4);
    dc.set_background(gui::background_mode::transparent, get_palette_color(setup.background));

    for (const object_row* row : objects) {
        const object_row& o = *row;
        if (o.color >= 0 && o.color < 32 && (setup.colour_mask >> o.color & 1u)) continue;
        if (setup.hide_noseq && (o.style & style_noseq)) continue;
        const bool alt = o.style & style_alt_font;
        gui::font font = alt ? alt_font : id_font;
        if ((alt ? setup.p65 : setup.p55) == 0) font.underline = o.style & style_underline;
        dc.set_font(font);

        const bool blink_off = toggle_blink_.find(0, o.ref) != nullptr;
        const bool hollow = blink_off || (o.style & style_transparent);
        dc.set_brush({hollow ? gui::brush_style::hollow : gui::brush_style::solid, get_palette_color(o.color)});
        const int base = hollow ? setup.background : o.color;
        dc.set_text_colour(setup.text_in_black == 1 ? black : is_dark_palette_index(base) ? white : black);

        object_draw_args a;
        a.shape = o.shape;
        a.ref = o.ref;
        a.text = label_text(o, format_item, annotation, annotation_method);
        a.font_h = font_height_unit(alt ? setup.p62 : setup.p52);
        a.text_w = a.text.empty() ? 0 : dc.text_extent(a.text).width;
        a.mark = is_object_marked(o.ref) ? 1 : 0;
        a.place = static_cast<int>(o.style & style_place_mask) + ((o.style & style_not_centred) ? 5 : 2);
        a.extension = get_shape_extension(o.shape, o.ref, o.contents);
        a.colour_index = blink_off && o.shape == 170 ? setup.background : o.color;
        a.highlight = setup.no_protrude == 0 && !(o.style & style_no_protrude) ? gui::white : 0;
        a.level = level;
        a.x = o.x;
        a.y = o.y;
        a.alt_shape = (o.style & style_alt_shape) ? 1 : 0;
        a.rotate = (o.style & style_rotate) ? 1 : 0;
        a.size = o.size;
        a.shadow = shadow;
        draw_object_shape(dc, a);
        if (o.style & style_drop_text) draw_drop_text(dc, o, format_item);
    }
}

}  // namespace

std::string object_label_text(std::uint16_t ref) {
    const object_row* o = j_.find(by_key, ref);
    if (!o) return {};
    return label_text(*o, get_string_para(26), get_string_para(28), regi_get_int("Pref", 16));
}

// ---------------------------------------------------------------- [SECTION] Marks and numbers

namespace {

void draw_sequence_numbers(gui::draw_context& dc, int level, const std::vector<const object_row*>& objects) {
    const int pref = regi_get_int("Pref", 4);
    if (!(pref == 2 || (pref == 1 && hooks::get_show_seqno().state == 1))) return;
    if (hooks::get_curr_lev_only() && level != get_view_state().level) return;
    std::unordered_map<std::uint16_t, const std::string*> numbers;
    for (const sequence_row& s : obj_seq_) numbers.try_emplace(s.ref, &s.text);
    dc.set_text_colour(gui::black);
    dc.set_background(gui::background_mode::opaque, gui::white);
    // The text's baseline starts at (X - 35, Y + 50): the cell's top lies an ascent above.
    const int ascent = dc.text_extent("0").height * 4 / 5;
    for (const object_row* o : objects) {
        auto it = numbers.find(o->ref);
        const std::string text = it == numbers.end() ? std::string(" x ") : *it->second;
        dc.text_out(o->x - 35, o->y + 50 + ascent, text);
    }
}

}  // namespace

void draw_entity_pass(int sequence, gui::draw_context& dc, int level, int mode, const shadow_spec& shadow) {
    if (sequence == 0 || sequence == 2) return;
    const bool hide_links = is_menu_checked(hide_links_tag);
    std::vector<const object_row*> own;
    const std::vector<const object_row*>* objects = &objects_on(level);
    if (!current_pass) {
        own = objects_on_level_now(level);
        objects = &own;
    }
    if (!hide_links) hooks::paint_cross_level_links(dc, level, mode, shadow);
    if (!is_menu_checked(hide_objects_tag)) {
        draw_objects(dc, level, *objects, shadow);
    }
    if (!hide_links) hooks::paint_same_level_links(dc, level, mode, shadow);
    draw_sequence_numbers(dc, level, *objects);
    dc.set_background(gui::background_mode::transparent, dc.state().background_colour);
}

void draw_gosub_frames(gui::draw_context& dc) {
    if (gosub_.empty()) return;
    const int depth = std::clamp(gosub_[gosub_.first()].number, 0, 100);
    const gui::point p1 = dc.to_logical({0, 0});
    const gui::point p2 = dc.to_logical({dc.width(), dc.height()});
    dc.set_brush({gui::brush_style::hollow, gui::black});
    for (int i = 1; i <= depth; ++i) {
        int d = 24 * i;
        dc.set_pen({14, gui::pen_style::solid, gui::black});
        dc.round_rect(p1.x + d, p1.y - d, p2.x - d, p2.y + d, 30, 30);
        d += 6;
        dc.set_pen({1, gui::pen_style::solid, gui::white});
        dc.round_rect(p1.x + d, p1.y - d, p2.x - d, p2.y + d, 30, 30);
    }
}

}  // namespace mdr
