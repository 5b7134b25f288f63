// Icon and picture bodies of Objects: the icon square with its picture and live overlay, the
// picture rules (metafile, enhanced metafile, icon file, bitmap) with their labels and
// records, and the lookups the Object dialogs share.
//
// [SECTION] Helpers   [SECTION] Icons   [SECTION] Bitmaps   [SECTION] Picture rules
// [SECTION] Dialog lookups
#include "render/object_pictures.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/compressed.h"
#include "document/derived.h"
#include "document/hooks.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/pictures.h"
#include "document/points.h"
#include "document/records.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/metafile/metafile_player.h"
#include "platform/pictkit/picture.h"
#include "render/current_icon.h"
#include "render/labels.h"
#include "render/object_drawing.h"
#include "render/object_rects.h"
#include "render/picture_cache.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Helpers

using i64 = std::int64_t;

// As in the other bodies: sums stay in 64 bits and coordinates within ±10^8, so no size from
// a document overflows here or in the label and record helpers.
constexpr i64 coord_limit = 100'000'000;
int clamp_coord(i64 v) { return static_cast<int>(std::clamp(v, -coord_limit, coord_limit)); }
int clamp_coord(double v) {
    if (!(v == v)) return 0;
    return clamp_coord(static_cast<i64>(std::llround(std::clamp(v, -1.0e9, 1.0e9))));
}

constexpr gui::colour red = gui::rgb(255, 0, 0);
constexpr gui::colour yellow = gui::rgb(255, 255, 0);
constexpr gui::colour green = gui::rgb(0, 255, 0);
constexpr int grey_palette_index = 10;

// The icons with a live drawing over their pictures.
constexpr int clock_icon = 203;
constexpr int calendar_icon = 205;
constexpr int vertical_gauge_icon = 224;
constexpr int horizontal_gauge_icon = 229;
constexpr int lamp_icon = 929;         // red at 0, green at 1, else yellow
constexpr int signed_lamp_icon = 932;  // red below 0, yellow at 0, green above

// Widths of metafile pictures relative to the Object's scaled size when their size does not
// follow the zoom.
constexpr double wmf_base = 0.182;
constexpr double emf_base = 0.6;

std::uint16_t ref16(std::int32_t ref) { return ref >= 1 && ref <= 0xFFFF ? static_cast<std::uint16_t>(ref) : 0; }

// Picture names are resolved once per paint: each lookup asks the file system, and a paint of
// a thousand Objects over twenty files would ask it thousands of times. kind tells apart the
// lookups of one name.
template <class Resolve>
std::optional<std::string> resolved_this_paint(char kind, const std::string& name, Resolve&& resolve) {
    static std::uint64_t generation = ~std::uint64_t{0};
    static std::unordered_map<std::string, std::optional<std::string>> memo;
    if (generation != picture_paint_generation() || memo.size() > 4096) {
        memo.clear();
        generation = picture_paint_generation();
    }
    const std::string key = kind + name;
    if (auto it = memo.find(key); it != memo.end()) return it->second;
    return memo[key] = resolve();
}

std::optional<std::string> linked_path(const std::string& name) {
    return resolved_this_paint('l', name, [&] { return hooks::document.resolve_linked_file(name); });
}

// ---------------------------------------------------------------- [SECTION] Icons

rect icon_square(int size, int x, int y) {
    const i64 s = i64{size} - 5;
    const i64 side = 2 * s + 100;
    const i64 left = i64{x} - s - 50;
    const i64 top = i64{y} + s + 81;
    return {clamp_coord(left), clamp_coord(top), clamp_coord(left + side), clamp_coord(top - side)};
}

gui::point hand_end(int cx, int cy, double angle, int length) {
    return {clamp_coord(cx + std::sin(angle) * length), clamp_coord(std::cos(angle) * length + cy)};
}

void draw_clock(gui::draw_context& dc, const rect& sq, int cx, int cy, std::string_view contents) {
    const std::time_t now = std::chrono::system_clock::to_time_t(current_time());
    std::tm local{};
    localtime_r(&now, &local);
    const clock_time t = shifted_clock(local.tm_hour, local.tm_min, contents);
    const i64 w = i64{sq.right} - sq.left;
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.line({cx, cy}, hand_end(cx, cy, t.minute * 0.1047197, static_cast<int>(w / 3)));
    dc.line({cx, cy}, hand_end(cx, cy, (t.minute * 0.0166667 + t.hour) * 0.5235987, static_cast<int>(w / 4)));
}

void draw_calendar_day(gui::draw_context& dc, const rect& sq) {
    const std::time_t now = std::chrono::system_clock::to_time_t(current_time());
    std::tm local{};
    localtime_r(&now, &local);
    const gui::colour saved = dc.state().text_colour;
    dc.set_text_colour(gui::black);
    draw_id_text(dc, 0, sq, 0, 0, 2, std::to_string(local.tm_mday));
    dc.set_text_colour(saved);
}

// A gauge's needle: where value v puts it along span, d in from the square's edge.
i64 gauge_offset(double v, i64 span, i64 d) {
    const double at = std::clamp(std::round(static_cast<double>(span) * v), 0.0, static_cast<double>(std::max<i64>(span, 0)));
    return static_cast<i64>(at) + d;
}

}  // namespace

rect draw_icon_body(gui::draw_context& dc, int icon, int size, int x, int y, int colour_index,
                    gui::colour highlight, const shadow_spec& shadow) {
    const rect sq = icon_square(size, x, y);
    draw_object_bitmap(dc, load_icon_picture(icon), sq);
    draw_rect_highlight(dc, highlight, sq, shadow);
    dc.set_text_colour(get_palette_color(colour_index));
    return sq;
}

clock_time shifted_clock(int hour, int minute, std::string_view contents) {
    const double hours = parse_real(contents).value_or(0.0);
    // Offsets beyond a day only turn the clock round; clamped first so the sum stays exact.
    const i64 offset = static_cast<i64>(std::llround(std::clamp(hours, -1.0e6, 1.0e6) * 60.0));
    const i64 total = ((i64{hour} * 60 + minute + offset) % 1440 + 1440) % 1440;
    return {static_cast<int>(total / 60), static_cast<int>(total % 60)};
}

lamp lamp_state(int icon, double v) {
    if (icon == signed_lamp_icon) {
        if (v == 0) return {yellow, 0};
        return v > 0 ? lamp{green, -1} : lamp{red, 1};
    }
    if (v == 0) return {red, 1};
    if (v == 1) return {green, -1};
    return {yellow, 0};
}

void draw_icon_overlay(gui::draw_context& dc, int icon, const rect& sq, std::string_view contents, std::int32_t ref) {
    const int cx = static_cast<int>((i64{sq.left} + sq.right) / 2);
    const int cy = static_cast<int>((i64{sq.top} + sq.bottom) / 2);
    const i64 side = i64{sq.right} - sq.left;
    const i64 d = side / 9;
    switch (icon) {
        case calendar_icon:
            return draw_calendar_day(dc, sq);
        case clock_icon:
            return draw_clock(dc, sq, cx, cy, contents);
        case vertical_gauge_icon:
        case horizontal_gauge_icon:
        case lamp_icon:
        case signed_lamp_icon:
            break;
        default:
            return;
    }
    const std::uint16_t r = ref16(ref);
    const std::optional<double> v = r != 0 ? get_object_value(r) : std::nullopt;
    if (!v) return;
    const i64 span = side - 2 * d;
    if (icon == vertical_gauge_icon) {
        const int x = clamp_coord(gauge_offset(*v, span, d) + sq.left);
        dc.set_pen({1, gui::pen_style::solid, red});
        dc.line({x, clamp_coord(sq.top - 2 * d)}, {x, clamp_coord(sq.bottom + 2 * d)});
    } else if (icon == horizontal_gauge_icon) {
        const int y = clamp_coord(gauge_offset(*v, span, d) + sq.bottom);
        dc.set_pen({1, gui::pen_style::solid, red});
        dc.line({clamp_coord(sq.left + 2 * d), y}, {clamp_coord(sq.right - 2 * d), y});
    } else {
        const lamp l = lamp_state(icon, *v);
        dc.set_pen({1, gui::pen_style::solid, gui::white});
        dc.set_brush({gui::brush_style::solid, l.col});
        const i64 radius = (side + 1) / 8;
        const i64 y = cy + 2 * radius * l.dir;
        dc.ellipse(clamp_coord(cx - radius), clamp_coord(y + radius), clamp_coord(cx + radius), clamp_coord(y - radius));
    }
}

// ---------------------------------------------------------------- [SECTION] Bitmaps

// position, name, code, raster operation
const icon_style_row icon_style_[7] = {
    {0, "-Src or Dest", 5, gui::blit_op::merge_paint},    {1, "-Src", 6, gui::blit_op::not_source_copy},
    {2, "-(Src or Dest)", 7, gui::blit_op::not_source_erase}, {3, "Src and Dest", 11, gui::blit_op::source_and},
    {4, "Src and -Dest", 13, gui::blit_op::source_erase}, {5, "Src xor Dest", 14, gui::blit_op::source_invert},
    {6, "Src or Dest", 15, gui::blit_op::source_paint},
};

gui::blit_op bitmap_raster_op(const gui::draw_context& dc) {
    if (dc.state().brush.style == gui::brush_style::solid) return gui::blit_op::source_copy;
    const std::int32_t style = get_para(para::icon_style);
    const std::size_t row = style >= 0 && style < static_cast<std::int32_t>(std::size(icon_style_)) ? style : 0;
    return icon_style_[row].raster;
}

void draw_object_bitmap(gui::draw_context& dc, const shared_picture& pic, const rect& box) {
    if (!pic) return;
    draw_picture(dc, pic, box.left, box.top, box.right, box.bottom, bitmap_raster_op(dc));
}

int picture_width(int independent, double s, double ratio, double base) {
    double w = s;
    if (independent == 1) w = ratio < 1.0 ? s * base : s * base / ratio;
    return clamp_coord(w);
}

bitmap_extent bitmap_size(int independent, int s, int w, int h) {
    if (independent == 1) {
        const int side = clamp_coord(i64{s} * 10 + 135);
        if (w > h) return {side, mul_div(h, side, w)};
        return {mul_div(w, side, h), side};
    }
    const double f = s * 0.2 + 1.5;
    return {clamp_coord(w * f), clamp_coord(h * f)};
}

// ---------------------------------------------------------------- [SECTION] Picture rules

namespace {

// What the rules share of the Object being drawn.
struct picture_object {
    gui::draw_context& dc;
    const object_draw_args& a;
    std::uint16_t ref = ref16(a.ref);
    bool from_file = a.shape == object_shape::picture_file;
    std::string file_name = from_file ? a.extension : std::string{};
    // No path is this long (the limit counts the final NUL): such a name is looked up
    // nowhere and is told as too long.
    bool look_up_file = from_file && file_name.size() < PATH_MAX;
    int independent = get_para(para::fixed_picture_size) == 1 ? 1 : 0;

    // The name a failure is reported under: the file's, or the Object's for its own picture.
    std::string embedded_name() const { return a.text.empty() ? "#" + std::to_string(a.ref) : a.text; }

    // The label below the picture (extra units further for metafiles) or over it, and the
    // rectangle from the picture's top to the label's bottom.
    void finish(const rect& box, int extra) const {
        rect label = box;
        if (a.alt_shape == 0) {
            label = {box.left, box.bottom, box.right, clamp_coord(i64{box.bottom} - 2 * i64{a.font_h} - extra)};
        }
        draw_id_text(dc, 1, label, a.text_w, a.font_h, a.place, a.text);
        record_object_rect(dc, a.ref, a.mark, a.level, {box.left, box.top, box.right, label.bottom}, 1, 1, a.shadow);
    }
};

// The Object's own picture stored under name; null when it has none.
const attachment_row* stored_picture(std::uint16_t ref, std::string_view name) {
    if (ref == 0) return nullptr;
    const std::uint64_t key = attachment_key(ref, attach::picture);
    for (auto h = bin_.find_first(by_key, key); h != attachment_table::npos; h = bin_.next_same(by_key, h))
        if (equal_ignoring_ascii_case(bin_[h].name, name)) return &bin_[h];
    return nullptr;
}

// Stands for the stored bytes: equal bytes share one decoded picture, changed bytes get
// another, without expanding them.
std::uint64_t content_key(const attachment_row& row) {
    const std::string_view data(reinterpret_cast<const char*>(row.data.data()), row.data.size());
    return std::hash<std::string_view>{}(data) * 31 + std::hash<std::string>{}(row.name) + row.data.size();
}

std::shared_ptr<const binary> stored_bytes(const attachment_row& row, const std::string& name) {
    return bytes_by_key(content_key(row), [&row] { return std::optional<binary>(expand_binary(row.data)); }, name);
}

// A metafile's bytes and its frame: from the Object's own picture (the frame as stored)
// or from its file (the frame from the header).
struct metafile_source {
    std::shared_ptr<const binary> bytes;
    std::string name;
    metafile::rect frame;
};

// The frame of a metafile file from its header: the size of a Windows metafile, the
// bounds of an enhanced one.
std::optional<metafile::rect> header_frame(bool wmf, const binary& bytes) {
    if (wmf) {
        const std::optional<metafile::wmf_frame> f = metafile::wmf_info(bytes);
        if (!f) return std::nullopt;
        return metafile::rect{0, 0, f->width, f->height};
    }
    const std::optional<metafile::emf_frame> f = metafile::emf_info(bytes);
    if (!f) return std::nullopt;
    return f->bounds;
}

std::optional<metafile_source> metafile_of(const picture_object& p, bool wmf) {
    const std::string_view stored_name = wmf ? wmf_picture_name : emf_picture_name;
    if (const attachment_row* row = stored_picture(p.ref, stored_name)) {
        metafile_source m{stored_bytes(*row, p.embedded_name()), p.embedded_name(), {0, 0, row->a, row->b}};
        if (!m.bytes) return std::nullopt;
        return m;
    }
    if (!p.look_up_file) return std::nullopt;
    const std::optional<std::string> path = resolved_this_paint(wmf ? 'w' : 'e', p.file_name, [&]() -> std::optional<std::string> {
        const std::optional<object_picture> src = wmf ? load_object_wmf(0, p.file_name) : load_object_emf(0, p.file_name);
        if (!src) return std::nullopt;
        return src->path;
    });
    if (!path) return std::nullopt;
    metafile_source m{file_bytes(*path), *path, {}};
    if (!m.bytes) return std::nullopt;
    const std::optional<metafile::rect> frame = header_frame(wmf, *m.bytes);
    if (!frame) {
        note_picture_failure(m.name, pictkit::damaged_picture_error);
        return std::nullopt;
    }
    m.frame = *frame;
    return m;
}

// Rule 1: a metafile, played in device pixels around the Object's centre.
bool draw_wmf_picture(const picture_object& p) {
    const std::optional<metafile_source> m = metafile_of(p, true);
    if (!m || m->frame.right <= 0 || m->frame.bottom <= 0) return false;
    const double ratio = static_cast<double>(m->frame.bottom) / m->frame.right;
    gui::draw_context& dc = p.dc;
    const gui::point c = dc.to_device({p.a.x, p.a.y});
    const double s = static_cast<double>(p.a.size) * std::max(1, get_view_state().zoom) * get_output_scale(dc);
    const double w = picture_width(p.independent, s, ratio, wmf_base);
    const double h = w * ratio;
    if (w < 1 || h < 1) return false;
    const metafile::rect device{clamp_coord(c.x - w / 2), clamp_coord(c.y - h / 2), clamp_coord(c.x - w / 2 + w),
                                clamp_coord(c.y - h / 2 + h)};
    const gui::draw_state saved = dc.state();
    gui::draw_state pixels = saved;
    pixels.map = gui::map_mode::text;
    pixels.maps = {};
    dc.set_state(pixels);
    const bool played = metafile::play_wmf(*m->bytes, dc, device);
    dc.set_state(saved);
    if (!played) {
        note_picture_failure(m->name, pictkit::damaged_picture_error);
        return false;
    }
    const gui::point lt = dc.to_logical({device.left, device.top});
    const gui::point rb = dc.to_logical({device.right, device.bottom});
    dc.set_text_colour(get_palette_color(p.a.colour_index));
    p.finish({lt.x, lt.y, rb.x, rb.y}, 10);
    return true;
}

// Rule 2: an enhanced metafile, played into a box in document units.
bool draw_emf_picture(const picture_object& p) {
    const std::optional<metafile_source> m = metafile_of(p, false);
    if (!m) return false;
    const i64 fw = i64{m->frame.right} - m->frame.left;
    const i64 fh = i64{m->frame.bottom} - m->frame.top;
    if (fw <= 0 || fh <= 0) return false;
    const double ratio = static_cast<double>(fh) / static_cast<double>(fw);
    const double s = static_cast<double>(p.a.size) * 100.0 * get_output_scale(p.dc);
    const double w = picture_width(p.independent, s, ratio, emf_base);
    const double h = w * ratio;
    if (w < 1 || h < 1) return false;
    const double x = p.a.x;
    const double y = p.a.y;
    const rect box{clamp_coord(x - w / 2), clamp_coord(h / 2 + y), clamp_coord(x - w / 2 + w), clamp_coord(h / 2 + y - h)};
    if (!metafile::play_emf(*m->bytes, p.dc, {box.left, box.top, box.right, box.bottom})) {
        note_picture_failure(m->name, pictkit::damaged_picture_error);
        return false;
    }
    p.dc.set_text_colour(get_palette_color(p.a.colour_index));
    p.finish(box, 10);
    return true;
}

bool names_icon_file(std::string_view name) {
    for (std::size_t i = 0; i + 4 <= name.size(); ++i)
        if (equal_ignoring_ascii_case(name.substr(i, 4), ".ico")) return true;
    return false;
}

// Rule 3: an icon file, found beside the document like every picture name. One that cannot
// be read leaves its square empty, with the label and the record all the same.
bool draw_icon_file(const picture_object& p) {
    if (!p.look_up_file || !names_icon_file(p.file_name)) return false;
    const i64 d = i64{p.a.size} * 10;
    const i64 l = p.a.x - d / 2;
    const i64 t = d / 2 + p.a.y;
    const rect box{clamp_coord(l), clamp_coord(t), clamp_coord(l + d), clamp_coord(t - d)};
    if (const std::optional<std::string> path = linked_path(p.file_name)) {
        if (const shared_picture pic = file_picture(*path))
            draw_picture(p.dc, pic, box.left, box.top, box.right, box.bottom);
    }
    p.dc.set_text_colour(get_palette_color(p.a.colour_index));
    p.finish(box, 0);
    return true;
}

bool names_metafile(std::string_view name) {
    auto ends = [name](std::string_view ext) {
        return name.size() > ext.size() && equal_ignoring_ascii_case(name.substr(name.size() - ext.size()), ext);
    };
    return ends(wmf_picture_name) || ends(emf_picture_name);
}

// Rule 4: a bitmap of any kind the picture kit reads, sized by the Object and the picture.
bool draw_bitmap_picture(const picture_object& p) {
    shared_picture pic;
    if (const attachment_row* row = stored_picture(p.ref, bitmap_picture_name)) {
        pic = dib_picture_by_key(content_key(*row), [row] { return std::optional<binary>(expand_binary(row->data)); },
                                 p.embedded_name());
    } else if (p.look_up_file && !names_metafile(p.file_name)) {
        // A metafile that did not play was reported by its own rule; it is no bitmap.
        const std::optional<std::string> path = resolved_this_paint('b', p.file_name, [&]() -> std::optional<std::string> {
            const std::optional<object_picture> src = load_object_bitmap(0, p.file_name);
            if (!src) return std::nullopt;
            return src->path;
        });
        if (path) pic = file_picture(*path);
    }
    if (!pic || pic->width <= 0) return false;
    const bitmap_extent e = bitmap_size(p.independent, p.a.size - 5, pic->width, pic->height);
    if (e.width <= 0 || e.height <= 0) return false;
    const i64 l = i64{p.a.x} - e.width / 2;
    const i64 t = e.height / 2 + i64{p.a.y};
    const rect box{clamp_coord(l), clamp_coord(t), clamp_coord(l + e.width), clamp_coord(t - e.height)};
    p.dc.set_text_colour(get_palette_color(p.a.colour_index));
    draw_object_bitmap(p.dc, pic, box);
    p.finish(box, 0);
    return true;
}

// An Object's own picture that cannot be shown: a square framed and crossed in grey where
// an icon would stand, recorded so that it can still be marked and changed.
void draw_picture_placeholder(const picture_object& p) {
    gui::draw_context& dc = p.dc;
    const rect sq = icon_square(p.a.size, p.a.x, p.a.y);
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.rectangle(sq.left, sq.top, sq.right, sq.bottom);
    dc.set_pen({1, gui::pen_style::solid, get_palette_color(grey_palette_index)});
    dc.line({sq.left, sq.top}, {sq.right, sq.bottom});
    dc.line({sq.left, sq.bottom}, {sq.right, sq.top});
    dc.set_text_colour(get_palette_color(p.a.colour_index));
    record_object_rect(dc, p.a.ref, p.a.mark, p.a.level,
                       {clamp_coord(i64{sq.left} - 25), clamp_coord(i64{sq.top} + 15), clamp_coord(i64{sq.right} + 25),
                        clamp_coord(i64{sq.bottom} - 65)},
                       1, 1, p.a.shadow);
    draw_id_text(dc, 1,
                 {clamp_coord(i64{sq.left} - 25), sq.bottom, clamp_coord(i64{sq.right} + 25),
                  clamp_coord(i64{sq.bottom} - 65)},
                 p.a.text_w, p.a.font_h, p.a.place, p.a.text);
}

// Runs one rule; a document record that cannot be expanded fails it like a damaged picture.
template <class Rule>
bool try_rule(const picture_object& p, Rule&& rule) {
    try {
        return rule(p);
    } catch (const numbered_error& e) {
        note_picture_failure(p.embedded_name(), e.number());
        return false;
    }
}

}  // namespace

bool draw_picture_object(gui::draw_context& dc, const object_draw_args& a) {
    const picture_object p{dc, a};
    // A name found nowhere is told by the lookup itself, held until the paint ends; one too
    // long for any path is told here.
    if (p.from_file && !p.look_up_file) note_picture_failure(p.file_name, file_error_base + ENAMETOOLONG);
    if (try_rule(p, draw_wmf_picture) || try_rule(p, draw_emf_picture) || try_rule(p, draw_icon_file) ||
        try_rule(p, draw_bitmap_picture))
        return true;
    if (p.from_file) return false;
    draw_picture_placeholder(p);
    return true;
}

// ---------------------------------------------------------------- [SECTION] Picture records

void clear_picture_records(std::uint16_t ref, int shape) {
    if (shape != object_shape::picture) set_binary_record(empty_attachment(ref, attach::picture));
    if (shape != object_shape::picture_file && shape != object_shape::symbol)
        set_binary_record(empty_attachment(ref, attach::picture_file));
}

}  // namespace mdr
