// The diagram painter: the paint entry with its background and finishing steps, the
// shadow corner, the walk over the shown levels from the deepest to the current one, and
// on each level the Objects with their labels, drop texts and sequence numbers.
//
// [SECTION] Hooks   [SECTION] Paint entry   [SECTION] Shadows   [SECTION] Levels
// [SECTION] Objects   [SECTION] Marks and numbers
#include "view/painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "document/derived.h"
#include "document/entities.h"
#include "document/level_masks.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "document/sequence_table.h"
#include "document/slot_fonts.h"
#include "entities/link_services.h"
#include "levels/setting_positions.h"
#include "platform/gui/windows.h"
#include "render/background.h"
#include "render/level_patterns.h"
#include "render/object_drawing.h"
#include "render/picture_cache.h"
#include "render/primitives.h"
#include "render/print_preview.h"
#include "render/printing.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"
#include "view/link_culling.h"
#include "view/link_painter.h"
#include "view/object_culling.h"
#include "view/overview.h"
#include "view/setting_positions.h"
#include "view/shape_painter.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_geometry.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

std::optional<window_id> view_window() { return only_window(view_inst_); }

// The Objects of each drawn level in table order, gathered in one pass so that a level costs
// its own Objects only.
using level_objects = std::unordered_map<int, std::vector<const object_row*>>;

// Gathered again only when j_ or the levels drawn changed since the last paint, so that a
// small paint of a large document does not sort every Object again; a paint under way keeps
// the gathering it started with, whatever a paint within it gathers.
std::shared_ptr<const level_objects> gather_objects(int from, int last) {
    static std::shared_ptr<const level_objects> last_gathered;
    static std::tuple<std::uint64_t, int, int> gathered_for;
    const std::tuple<std::uint64_t, int, int> now{j_.changes(), from, last};
    if (last_gathered && gathered_for == now) return last_gathered;
    auto out = std::make_shared<level_objects>();
    for (const object_row& o : j_)
        if (o.level >= from && o.level <= last) (*out)[o.level].push_back(&o);
    last_gathered = std::move(out);
    gathered_for = now;
    return last_gathered;
}

// The painting under way: what every level's Object loop reads once, and whether it keeps
// the Object rectangles the last paint left.
struct paint_pass {
    std::shared_ptr<const level_objects> objects;
    bool keeps_rects = false;
};
paint_pass* current_pass = nullptr;

// Releases the rectangles a paint held, also when it ends in an exception.
struct rects_held {
    explicit rects_held(bool keep) : keep(keep) { hold_object_rects(keep); }
    ~rects_held() {
        if (keep) hold_object_rects(false);
    }
    rects_held(const rects_held&) = delete;
    rects_held& operator=(const rects_held&) = delete;
    bool keep;
};

// The levels a paint draws, from the deepest up: the shown ones with a visible pattern.
std::vector<int> levels_to_paint(int last, int from) {
    std::vector<int> out;
    for (int level = std::min(last, highest_level); level >= std::max(from, lowest_level); --level)
        if (!level_is_hidden(level) && get_para(para::level_pattern(level)) != invisible_pattern) out.push_back(level);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Paint entry

int get_display_from_level(std::int32_t param101, int current_level) {
    // A document's parameter near the int range's floor must not wrap past it.
    return param101 == 0 ? current_level : saturate_int(std::int64_t{param101} - 1000);
}

namespace {
bool failure_report_posted = false;
}  // namespace

bool paint_diagram(int mode, gui::draw_context& dc, int factor, double offset_x, double offset_y) {
    // What the paint finds wrong (a picture name found nowhere, say) is shown after it.
    const reports_held hold;
    dc.begin_batch();

    // Step 1: the background.
    const std::int32_t fill = get_para(para::background_pattern);
    const int hide_shadows = is_menu_checked(menu_tag::hide_shadows) ? 1 : 0;
    set_level_mapping(static_cast<int>((static_cast<std::int64_t>(fill) + 1) * hide_shadows), mode, dc, 0, 0, 0,
                      factor, offset_x, offset_y);
    draw_background_fill(fill, dc);

    // Step 2: the painter.
    const view_pos_row view = get_view_state();
    note_picture_scale(view.scale);
    const int lower = count_lower_levels_shown();
    const int from = get_display_from_level(get_para(para::display_from_level), view.level);
    const int last = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(from) + lower, highest_level));
    dc.set_font(slot_font(id_font_slot, 4));
    const int sy = view.scroll_y >= 0 ? 1 : -1;
    const int sx = view.scroll_x >= 0 ? 1 : -1;
    const int light = hide_shadows ? 0 : get_para(para::shadow_light);
    // A light source code the painter does not know casts no shadows rather than leaving
    // the diagram blank.
    const shadow_spec shadow = get_shadow_spec(dc, lower, light, sy, sx).value_or(no_shadow);
    lev_rect_.clear();
    // A paint that culls Links repeats the last one, but for a scroll that moved the whole
    // picture: it keeps the label points and the Object rectangles that paint left, moved with
    // the picture, so that a small paint costs what it shows.
    const bool culls_links = begin_link_culling(dc, shadow, mode, factor, offset_x, offset_y);
    if (!culls_links) clear_link_label_points(dc);
    const std::vector<int> levels = levels_to_paint(last, from);
    if (culls_links) shift_object_rects(dc.window(), paint_scroll_followed());
    const bool keeps_rects = keeps_object_rects(dc, culls_links, levels);
    if (!keeps_rects) clear_object_rects(dc.window());
    {
        const rects_held held(keeps_rects);
        paint_pass pass{gather_objects(std::max(from, lowest_level), last), keeps_rects};
        current_pass = &pass;
        paint_levels(mode, dc, levels, from, factor, offset_x, offset_y, shadow);
        current_pass = nullptr;
    }
    end_link_culling(dc);
    left_object_rects(dc, levels);

    // Step 3: the marked region's handles and the Overview's frame.
    if (is_view_target(dc)) {
        auto region = s_.find_first_if([](const shape_row& s) { return s.ref == 0; });
        if (region != decltype(s_)::npos) {
            const shape_row& s = s_[region];
            draw_resize_handles(dc, {s.left, s.top, s.right, s.bottom});
        }
        dc.set_brush({gui::brush_style::hollow, gui::black});
    }
    draw_overview_view_rect(dc);
    dc.end_batch();
    dc.flush();
    // While the Print dialog is open its page frame is drawn again over every repaint.
    if (is_view_target(dc)) (void)get_print_preview_frame(mode);
    // Pictures that failed, and the reports held back, are shown once the paint is over: a
    // message box inside the paint would leave the view blank behind it.
    end_picture_paint();
    if (!failure_report_posted) {
        failure_report_posted = true;
        gui::post_call([] {
            failure_report_posted = false;
            report_picture_failures();
        });
    }
    return true;
}

// ---------------------------------------------------------------- [SECTION] Shadows

std::optional<shadow_spec> get_shadow_spec(gui::draw_context& dc, int lower_count, int light, int sy, int sx) {
    if (lower_count == 0 || light == 1 || is_menu_checked(menu_tag::hide_shadows)) return no_shadow;
    const gui::target_kind kind = dc.kind();
    if (kind == gui::target_kind::printer || kind == gui::target_kind::picture || kind == gui::target_kind::metafile)
        return no_shadow;
    if (print_dialog_open()) return no_shadow;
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
    const gui::colour bg = get_palette_color(get_para(para::background_colour));
    auto channel = [](int c) { return c / 2 + c / 2 / 2; };
    return shadow_spec{corner.x, corner.y,
                       gui::rgb(channel(gui::red_of(bg)), channel(gui::green_of(bg)), channel(gui::blue_of(bg)))};
}

// ---------------------------------------------------------------- [SECTION] Levels

void paint_levels(int mode, gui::draw_context& dc, const std::vector<int>& levels, int from, int factor,
                  double offset_x, double offset_y, const shadow_spec& shadow) {
    const double p23 = get_para(para::background_scale), p67 = get_para(para::lower_level_step),
                 p220 = get_para(para::lower_level_x), p221 = get_para(para::lower_level_y);
    for (const int level : levels) {
        const std::int32_t pattern = get_para(para::level_pattern(level));
        const double r = std::sqrt(static_cast<double>(level - from));
        if (set_level_mapping(pattern == 0 ? 1 : 0, mode, dc, round_to_int(p23 + p67 * r), round_to_int(p220 * r),
                              round_to_int(p221 * r), factor, offset_x, offset_y) &&
            pattern != 0)
            draw_level_pattern(pattern, dc);
        set_level_mapping(0, mode, dc, round_to_int(p67 * r), round_to_int(p220 * r), round_to_int(p221 * r), factor,
                          offset_x, offset_y);
        lev_rect_.push_back({level, {dc.to_device({shadow.lx, shadow.ly})}});
        // Held rectangles of this level are seen once its Objects are drawn.
        see_object_rects_from_level(level + 1);
        draw_level_content(dc, level, mode, shadow);
    }
}

void draw_level_content(gui::draw_context& dc, int level, int mode, const shadow_spec& shadow) {
    const std::int32_t sequence = get_para(para::drawing_sequence);
    draw_entity_pass(sequence + 1, dc, level, mode, shadow);
    draw_shapes(dc, level);
    draw_entity_pass(sequence, dc, level, mode, shadow);
    draw_points(dc, level);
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
    auto it = current_pass->objects->find(level);
    return it == current_pass->objects->end() ? none : it->second;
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
    if (!(o.style & object_style::id_hidden)) {
        text = o.id;
    } else if (const ref_text_row* value = f_.find(by_key, o.ref)) {
        text = display_value_text(value->text, format_item);
    } else {
        const std::size_t lf = o.contents.find('\n');
        text = lf == std::string::npos ? o.contents.str() : o.contents.substr(0, lf);
    }
    if (annotation_method == 0 && (o.style & object_style::annotated))
        text += annotation;
    else if (annotation_method == 1 && (o.action == 0 || o.action == 42) && !o.contents.empty()) text += annotation;
    return text;
}

void draw_objects(gui::draw_context& dc, int level, const std::vector<const object_row*>& objects,
                  const shadow_spec& shadow) {
    object_pass_setup setup;
    setup.hide_noseq = is_menu_checked(menu_tag::hide_noseq_objects);
    setup.text_in_black = get_para(para::black_ids);
    setup.colour_mask = static_cast<std::uint32_t>(get_para(para::hidden_object_colours));
    setup.no_protrude = is_overview_target(dc) ? 1 : get_para(para::no_protrude);
    setup.background = get_para(para::background_colour);
    setup.p52 = get_para(para::font_size(para::id_font));
    setup.p62 = get_para(para::font_size(para::alt_id_font));
    setup.p55 = get_para(para::font_underline(para::id_font));
    setup.p65 = get_para(para::font_underline(para::alt_id_font));
    const std::string format_item = get_string_para(para::value_format);
    const std::string annotation = get_string_para(para::annotation_marks);
    const int annotation_method = regi_get_int("Pref", pref::annotation_method);
    const gui::colour black = get_palette_color(0);
    const gui::colour white = get_palette_color(15);
    const gui::font id_font = slot_font(id_font_slot, 4);
    const gui::font alt_font = slot_font(alt_id_font_slot, 4);
    dc.set_background(gui::background_mode::transparent, get_palette_color(setup.background));
    // Shadows fall towards a corner far from the Object: what casts them is always drawn.
    const bool culling =
        !shadow.casts() &&
        begin_object_culling(dc, {id_font, alt_font, setup.p52, setup.p62, setup.p55, setup.p65, setup.no_protrude,
                                  format_item, annotation, annotation_method, p_.changes(), q_.changes(), f_.changes(),
                                  drop_text_.changes(), bin_.changes(), dc.width(), dc.height()});

    // The Object's font, brush and text colour; true when it blinks off now.
    auto select_tools = [&](const object_row& o) {
        const bool alt = o.style & object_style::alt_font;
        gui::font font = alt ? alt_font : id_font;
        if ((alt ? setup.p65 : setup.p55) == 0) font.underline = o.style & object_style::underline;
        dc.set_font(font);
        const bool blink_off = toggle_blink_.find(0, o.ref) != nullptr;
        const bool hollow = blink_off || (o.style & object_style::transparent);
        dc.set_brush({hollow ? gui::brush_style::hollow : gui::brush_style::solid, get_palette_color(o.color)});
        const int base = hollow ? setup.background : o.color;
        dc.set_text_colour(setup.text_in_black == 1 ? black : is_dark_palette_index(base) ? white : black);
        return blink_off;
    };
    // Objects of a hidden colour, and those without sequence while hidden, are left out.
    auto visits = [&](const object_row& o) {
        if (o.color >= 0 && o.color < 32 && (setup.colour_mask >> o.color & 1u)) return false;
        return !(setup.hide_noseq && (o.style & object_style::no_seq));
    };
    auto draw_one = [&](const object_row& o, int mark) {
        const bool alt = o.style & object_style::alt_font;
        const bool blink_off = select_tools(o);

        object_draw_args a;
        a.shape = o.shape;
        a.ref = o.ref;
        a.text = label_text(o, format_item, annotation, annotation_method);
        a.font_h = font_height_unit(alt ? setup.p62 : setup.p52);
        a.text_w = a.text.empty() ? 0 : dc.text_extent(a.text).width;
        a.mark = mark;
        a.place =
            static_cast<int>(o.style & object_style::place_mask) + ((o.style & object_style::id_not_centred) ? 5 : 2);
        a.extension = get_shape_extension(o.shape, o.ref, o.contents);
        a.colour_index = blink_off && o.shape == object_shape::symbol ? setup.background : o.color;
        a.highlight = setup.no_protrude == 0 && !(o.style & object_style::no_protrude) ? gui::white : 0;
        a.level = level;
        a.x = o.x;
        a.y = o.y;
        a.alt_shape = (o.style & object_style::alt_shape) ? 1 : 0;
        a.rotate = (o.style & object_style::rotated) ? 1 : 0;
        a.size = o.size;
        a.shadow = shadow;
        draw_object_shape(dc, a);
        if (o.style & object_style::drop_text) draw_drop_text(dc, o, format_item);
    };
    // The rectangles held from the last paint are this level's own as its Objects draw.
    see_object_rects_from_level(level);
    if (culling && current_pass && current_pass->keeps_rects) {
        // Nothing changed since the last paint but the view's place: only the Objects that may
        // meet the area to paint are walked, and what follows finds the tools of the last
        // Object the loop visits, as below.
        const kept_objects& kept = objects_kept_on(level, objects, visits);
        bool last_drawn = false;
        for (const std::uint32_t i : kept.shown) {
            const object_row& o = *objects[i];
            const int mark = is_object_marked(o.ref) ? 1 : 0;
            if (cull_object(dc, o, level, mark)) continue;
            // What the paint itself wrote (a drop text's plain text) may have forgotten what was
            // learnt: the Objects drawn are learnt again.
            begin_learning_object(dc);
            draw_one(o, mark);
            learn_object(dc, o, level, mark);
            last_drawn = i == kept.last;
        }
        if (kept.last >= 0 && !last_drawn) select_tools(*objects[static_cast<std::size_t>(kept.last)]);
        return;
    }
    // What follows the Objects finds the tools of the last one, drawn or not.
    const object_row* last_culled = nullptr;
    // Recording an Object's rectangle misses the cache on a large level; the slot is asked
    // for a few Objects ahead.
    constexpr std::size_t look_ahead = 8;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (i + look_ahead < objects.size()) prefetch_object_rect(dc.window(), objects[i + look_ahead]->ref);
        const object_row& o = *objects[i];
        if (!visits(o)) continue;
        const int mark = is_object_marked(o.ref) ? 1 : 0;
        if (culling && cull_object(dc, o, level, mark)) {
            last_culled = &o;
            continue;
        }
        last_culled = nullptr;
        if (culling) begin_learning_object(dc);
        draw_one(o, mark);
        if (culling) learn_object(dc, o, level, mark);
    }
    if (last_culled) select_tools(*last_culled);
}

}  // namespace

std::string object_label_text(std::uint16_t ref) {
    const object_row* o = j_.find(by_key, ref);
    if (!o) return {};
    return label_text(*o, get_string_para(para::value_format), get_string_para(para::annotation_marks),
                      regi_get_int("Pref", pref::annotation_method));
}

// ---------------------------------------------------------------- [SECTION] Marks and numbers

namespace {

void draw_sequence_numbers(gui::draw_context& dc, int level, const std::vector<const object_row*>& objects) {
    if (!sequence_filter(regi_get_int("Pref", pref::show_seqno))) return;
    if ((get_curr_lev_only() == 1) && level != get_view_state().level) return;
    std::unordered_map<std::uint16_t, const std::string*> numbers;
    for (const sequence_row& s : obj_seq_) numbers.try_emplace(s.ref, &s.label);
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

void draw_entity_pass(int sequence, gui::draw_context& dc, int level, int /*mode*/, const shadow_spec& shadow) {
    if (sequence == 0 || sequence == 2) return;
    const bool hide_links = is_menu_checked(menu_tag::hide_links);
    std::vector<const object_row*> own;
    const std::vector<const object_row*>* objects = &objects_on(level);
    if (!current_pass) {
        own = objects_on_level_now(level);
        objects = &own;
    }
    if (!hide_links) draw_links(dc, level, 1, shadow);
    if (!is_menu_checked(menu_tag::hide_objects)) {
        draw_objects(dc, level, *objects, shadow);
    }
    if (!hide_links) draw_links(dc, level, 0, shadow);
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
