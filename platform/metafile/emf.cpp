// The enhanced metafile: its header and the player of its records. Fields are 32-bit and in
// order; the header's frame, in hundredths of a millimetre, is what fills the target.
#include <QString>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/metafile/emf_records.h"
#include "platform/metafile/metafile_player.h"
#include "platform/metafile/playback.h"

namespace mdr::metafile {

using detail::canvas;
using detail::logical_point;
using detail::record_bytes;

namespace {

// The last field emf_info reads starts at offset 84 and is four bytes long, so a shorter header
// cannot hold them all.
constexpr std::size_t header_min = 88;

// Set in a handle, this bit means a stock object's number; clear, an index into the objects the
// records created.
constexpr std::uint32_t stock_flag = 0x80000000;

// The stock objects a record may select by number with the top bit set.
std::optional<detail::gdi_object> stock_object(std::uint32_t n) {
    using detail::logical_brush;
    using detail::logical_pen;
    // Brushes are style, colour, hatch, where style 1 paints nothing; pens are style, width,
    // colour, where style 5 draws nothing. The stock fonts all come back as the same default font.
    // A number with no case gives nullopt, and the selection then stays as it was.
    switch (n) {
    case 0: return logical_brush{0, gui::white, 0};
    case 1: return logical_brush{0, gui::rgb(192, 192, 192), 0};
    case 2: return logical_brush{0, gui::rgb(128, 128, 128), 0};
    case 3: return logical_brush{0, gui::rgb(64, 64, 64), 0};
    case 4: return logical_brush{0, gui::black, 0};
    case 5: return logical_brush{1, gui::white, 0};
    case 6: return logical_pen{0, 0, gui::white};
    case 7: return logical_pen{0, 0, gui::black};
    case 8: return logical_pen{5, 0, gui::black};
    case 10: case 11: case 12: case 13: case 14: case 16: case 17:
        return detail::logical_font{};
    default: return std::nullopt;
    }
}

// Decodes little-endian UTF-16 into UTF-8, so the bytes 41 00 become "A". It stops at the first
// NUL, which lets a fixed-size, padded name field be passed whole, and an odd last byte is
// ignored.
std::string text_of_utf16(std::span<const std::uint8_t> raw) {
    std::u16string units;
    units.reserve(raw.size() / 2);
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
        const char16_t c = static_cast<char16_t>(raw[i] | raw[i + 1] << 8);
        if (c == 0) break;
        units.push_back(c);
    }
    return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())).toStdString();
}

// Walks the records from the first byte, calling f with each type and a view cut to that record
// alone, so offsets inside f count from the record's own start. The header is a record too and is
// handed over first. The walk ends at r_eof, at a malformed size, when fewer than 8 bytes are
// left, or when f answers false.
template <class F>
void each_record(std::span<const std::uint8_t> bytes, F&& f) {
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        const record_bytes head{bytes.subspan(at)};
        const std::uint32_t type = head.u32(0), size = head.u32(4);
        // The size counts its own 8-byte prefix. A smaller one could leave the walk standing
        // still, and comparing with what is left, rather than adding to at, cannot overflow.
        if (size < 8 || size > bytes.size() - at) return;
        if (type == r_eof) return;
        if (!f(type, record_bytes{bytes.subspan(at, size)})) return;
        at += size;
    }
}

}  // namespace

// Checks and decodes the header without playing anything; nullopt means the bytes are no usable
// enhanced metafile. The length is tested first, before any field is looked at.
std::optional<emf_frame> emf_info(std::span<const std::uint8_t> bytes) {
    const record_bytes r{bytes};
    if (bytes.size() < header_min || r.u32(0) != r_header || r.u32(40) != emf_signature) return std::nullopt;
    const std::uint32_t size = r.u32(4);
    if (size < header_min || size > bytes.size()) return std::nullopt;
    emf_frame f;
    // These edges are inclusive, in device pixels: left 0 and right 99 span 100 pixels, which is
    // why play_emf adds 1 to them but not to the frame.
    f.bounds = {r.i32(8), r.i32(12), r.i32(16), r.i32(20)};
    f.frame = {r.i32(24), r.i32(28), r.i32(32), r.i32(36)};
    f.records = r.u32(52);
    f.handles = r.u16(56);
    f.device_width = r.i32(72);
    f.device_height = r.i32(76);
    f.millimetres_width = r.i32(80);
    f.millimetres_height = r.i32(84);
    return f;
}

// Maps the metafile's frame onto target and draws each record through a canvas that holds the
// playing state. False means the header or its extent was unusable, and dc is then untouched; true
// does not promise that each record was drawn.
bool play_emf(std::span<const std::uint8_t> bytes, gui::draw_context& dc, const rect& target) {
    const auto info = emf_info(bytes);
    if (!info) return false;
    // The frame in reference pixels; without a usable reference device, the bounds.
    double px_x = 0, px_y = 0;
    if (info->device_width > 0 && info->device_height > 0 && info->millimetres_width > 0 &&
        info->millimetres_height > 0) {
        // Pixels per millimetre of the reference device. With 1920 pixels over 480 mm this is 4,
        // so a frame 10000 hundredths wide, or 100 mm, becomes 400 pixels.
        px_x = double(info->device_width) / info->millimetres_width;
        px_y = double(info->device_height) / info->millimetres_height;
    }
    double l = info->frame.left * px_x / 100, t = info->frame.top * px_y / 100;
    double w = (double(info->frame.right) - info->frame.left) * px_x / 100;
    double h = (double(info->frame.bottom) - info->frame.top) * px_y / 100;
    // Without a reference device the scale is still 0, so w and h are 0 and this same test catches
    // it along with an empty or inverted frame.
    if (!(w > 0 && h > 0)) {
        l = info->bounds.left;
        t = info->bounds.top;
        w = double(info->bounds.right) - info->bounds.left + 1;
        h = double(info->bounds.bottom) - info->bounds.top + 1;
    }
    if (!(w > 0 && h > 0)) return false;
    // The canvas still needs a scale when the bounds were used: 96 pixels to the inch of 25.4 mm,
    // about 3.78 per millimetre.
    if (px_x <= 0) px_x = px_y = 96 / 25.4;

    const gui::draw_state before = dc.state();
    // The corners must be converted while the caller's mapping is in force. Only then is the
    // mapping reset, so that the canvas can place its output by device positions.
    const gui::point a = dc.to_device({target.left, target.top});
    const gui::point b = dc.to_device({target.right, target.bottom});
    dc.set_map_mode(gui::map_mode::text);
    dc.set_mapping({});
    canvas cv(dc, canvas::page::emf, l, t, w, h, a, b, px_x, px_y);

    // Indexes come from the records; the table holds only what they created.
    std::unordered_map<std::uint32_t, detail::gdi_object> objects;
    const auto create = [&](std::uint32_t index, detail::gdi_object o) {
        // Index 0 stands for the metafile itself in this format, so no object may take it. The
        // header's 16-bit handle count bounds the rest, which keeps the table small whatever the
        // records say. Creating at an index in use replaces the object there.
        if (index != 0 && index < std::uint32_t(info->handles)) objects[index] = std::move(o);
    };

    // Points: `count` pairs of 32-bit (or 16-bit) coordinates from `at`; none when the
    // record is too short for them.
    const auto points = [](const record_bytes& rec, std::size_t at, std::size_t count, bool small) {
        std::vector<logical_point> pts;
        const std::size_t each = small ? 4 : 8;
        // Dividing the room left avoids a product that could overflow, and testing before reserve
        // keeps a false count from asking for a huge allocation.
        if (rec.size() < at || (rec.size() - at) / each < count) return pts;
        pts.reserve(count);
        for (std::size_t i = 0; i < count; ++i, at += each)
            pts.push_back(small ? logical_point{double(rec.i16(at)), double(rec.i16(at + 2))}
                                : logical_point{double(rec.i32(at)), double(rec.i32(at + 4))});
        return pts;
    };

    dc.begin_batch();
    each_record(bytes, [&](std::uint32_t type, const record_bytes& rec) {
        const std::size_t n = rec.size();
        // Counts parameter bytes after the 8-byte type and size, while the reads count from the
        // record's start: has(4) covers the field at offset 8. A record too short for its fields
        // is skipped and playing goes on.
        const auto has = [&](std::size_t params) { return n >= 8 + params; };
        switch (type) {
        case r_savedc: cv.save(); break;
        case r_restoredc:
            // The number is signed because GDI uses negative values to count back from the latest
            // save.
            if (has(4)) cv.restore(rec.i32(8));
            break;
        case r_setmapmode:
            if (has(4)) cv.st.map_mode = static_cast<int>(rec.u32(8));
            break;
        case r_setbkmode:
            // Mode 1 is transparent; any other value is taken as opaque.
            if (has(4)) cv.st.background_mode = rec.u32(8) == 1 ? 1 : 2;
            break;
        case r_setrop2:
            if (has(4)) cv.st.rop2 = static_cast<int>(rec.u32(8));
            break;
        case r_setpolyfillmode: break;  // the context fills alternately
        case r_settextalign:
            if (has(4)) cv.st.text_align = static_cast<int>(rec.u32(8));
            break;
        case r_settextcolor:
            if (has(4)) cv.st.text = detail::colour_of(rec.u32(8));
            break;
        case r_setbkcolor:
            if (has(4)) cv.st.background = detail::colour_of(rec.u32(8));
            break;
        case r_setwindowextex:
            // If either extent is zero, both keep their earlier values. Negative extents are
            // accepted, since they turn an axis round.
            if (has(8) && rec.i32(8) != 0 && rec.i32(12) != 0) {
                cv.st.window_w = rec.i32(8);
                cv.st.window_h = rec.i32(12);
            }
            break;
        case r_setwindoworgex:
            if (has(8)) {
                cv.st.window_x = rec.i32(8);
                cv.st.window_y = rec.i32(12);
            }
            break;
        case r_setviewportextex:
            if (has(8) && rec.i32(8) != 0 && rec.i32(12) != 0) {
                cv.st.view_w = rec.i32(8);
                cv.st.view_h = rec.i32(12);
            }
            break;
        case r_setviewportorgex:
            if (has(8)) {
                cv.st.view_x = rec.i32(8);
                cv.st.view_y = rec.i32(12);
            }
            break;
        case r_setworldtransform:
            if (has(24))
                cv.set_world({rec.f32(8), rec.f32(12), rec.f32(16), rec.f32(20), rec.f32(24), rec.f32(28)});
            break;
        case r_modifyworldtransform:
            if (has(28)) {
                const detail::world_transform x{rec.f32(8), rec.f32(12), rec.f32(16), rec.f32(20), rec.f32(24), rec.f32(28)};
                const detail::world_transform& c = cv.st.world;
                // The product applies p first and then q. With p scaling by 2 and q moving by 10,
                // m11 is 2 and dx is 10, so x = 5 lands on 20.
                const auto times = [](const detail::world_transform& p, const detail::world_transform& q) {
                    return detail::world_transform{p.m11 * q.m11 + p.m12 * q.m21, p.m11 * q.m12 + p.m12 * q.m22,
                                                   p.m21 * q.m11 + p.m22 * q.m21, p.m21 * q.m12 + p.m22 * q.m22,
                                                   p.dx * q.m11 + p.dy * q.m21 + q.dx, p.dx * q.m12 + p.dy * q.m22 + q.dy};
                };
                // Mode 2 puts the new transform before the current one, mode 3 after it, and mode
                // 4 replaces it. The product is a finished value before set_world gets it, so c
                // may refer to the state being changed.
                switch (rec.u32(32)) {
                case 1: cv.st.world = {}; break;
                case 2: cv.set_world(times(x, c)); break;
                case 3: cv.set_world(times(c, x)); break;
                case 4: cv.set_world(x); break;
                default: break;
                }
            }
            break;
        case r_createpen:
            // The low four bits are the line style. The width is a point of which only x, at 16,
            // counts, so the colour follows at 24.
            if (has(20)) create(rec.u32(8), detail::logical_pen{int(rec.u32(12) & 0xF), double(rec.i32(16)), detail::colour_of(rec.u32(24))});
            break;
        case r_extcreatepen:
            // Masking drops the cap, join and pen type flags that share the style field.
            if (has(44)) create(rec.u32(8), detail::logical_pen{int(rec.u32(28) & 0xF), double(rec.u32(32)), detail::colour_of(rec.u32(40))});
            break;
        case r_createbrushindirect:
            if (has(16)) create(rec.u32(8), detail::logical_brush{int(rec.u32(12)), detail::colour_of(rec.u32(16)), int(rec.u32(20))});
            break;
        case r_createmonobrush:
        case r_createdibpatternbrushpt:
            // The pattern's bitmap is not read; a middle grey stands in for it.
            if (has(4)) create(rec.u32(8), detail::logical_brush{3, gui::rgb(128, 128, 128), 0});
            break;
        case r_createpalette:
            // A palette only occupies its index: selecting it matches no pen, brush or font and
            // changes nothing.
            if (has(4)) create(rec.u32(8), detail::other_object{});
            break;
        case r_extcreatefontindirectw:
            // The face name is 64 bytes from offset 40, so the record must reach byte 104, which
            // is 8 + 96.
            if (has(96)) {
                detail::logical_font f;
                f.height = rec.i32(12);
                f.escapement = rec.i32(20);
                f.weight = rec.i32(28);
                f.italic = rec.u8(32) != 0;
                f.underline = rec.u8(33) != 0;
                f.face = text_of_utf16(rec.slice(40, 64));
                create(rec.u32(8), std::move(f));
            }
            break;
        case r_selectobject:
            if (has(4)) {
                const std::uint32_t ih = rec.u32(8);
                // The object is copied out of the table and again into the state, so deleting or
                // replacing its index later leaves the current selection as it is.
                std::optional<detail::gdi_object> o;
                if (ih & stock_flag) o = stock_object(ih & ~stock_flag);
                else if (auto it = objects.find(ih); it != objects.end()) o = it->second;
                if (o) {
                    if (auto* p = std::get_if<detail::logical_pen>(&*o)) cv.st.pen = *p;
                    else if (auto* br = std::get_if<detail::logical_brush>(&*o)) cv.st.brush = *br;
                    else if (auto* f = std::get_if<detail::logical_font>(&*o)) cv.st.font = *f;
                }
            }
            break;
        case r_deleteobject:
            if (has(4)) objects.erase(rec.u32(8));
            break;
        case r_movetoex:
            if (has(8)) cv.move_to(rec.i32(8), rec.i32(12));
            break;
        case r_lineto:
            if (has(8)) cv.line_to(rec.i32(8), rec.i32(12));
            break;
        case r_setpixelv:
            if (has(12)) cv.set_pixel(rec.i32(8), rec.i32(12), detail::colour_of(rec.u32(16)));
            break;
        case r_polyline: case r_polyline16:
        case r_polygon: case r_polygon16:
        case r_polylineto: case r_polylineto16:
        case r_polybezier: case r_polybezier16:
        case r_polybezierto: case r_polybezierto16: {
            if (!has(20)) break;
            // This holds because, within this group, the 16-bit record types are all numbered
            // above the 32-bit ones.
            const bool small = type >= r_polybezier16;
            const auto pts = points(rec, 28, rec.u32(24), small);
            // Empty means either a zero count or a record too short for its points.
            if (pts.empty()) break;
            switch (type) {
            case r_polyline: case r_polyline16: cv.polyline(pts); break;
            case r_polygon: case r_polygon16: cv.polygon(pts); break;
            // The true marks the "to" forms, which in GDI start from the current position.
            case r_polylineto: case r_polylineto16: cv.polyline(pts, true); break;
            case r_polybezier: case r_polybezier16: cv.bezier(pts); break;
            default: cv.bezier(pts, true); break;
            }
            break;
        }
        case r_polypolygon: case r_polypolygon16:
        case r_polypolyline: case r_polypolyline16: {
            if (!has(24)) break;
            const bool small = type == r_polypolygon16 || type == r_polypolyline16;
            const std::size_t polys = rec.u32(24), total = rec.u32(28);
            // Tested before the counts are read and before rings is sized by polys; has(24)
            // already ensures that n - 32 cannot wrap.
            if ((n - 32) / 4 < polys) break;
            std::size_t sum = 0;
            for (std::size_t i = 0; i < polys; ++i) sum += rec.u32(32 + i * 4);
            // The counts must add up to the total, or the loop below would run past pts. Two rings
            // of 3 and 4 need a total of 7: their points start at 32 + 8 = 40, and the rings take
            // points 0 to 2 and 3 to 6.
            if (sum != total) break;
            const auto pts = points(rec, 32 + polys * 4, total, small);
            if (pts.size() != total) break;
            std::vector<std::vector<logical_point>> rings(polys);
            std::size_t k = 0;
            for (std::size_t i = 0; i < polys; ++i)
                for (std::uint32_t c = rec.u32(32 + i * 4); c > 0; --c) rings[i].push_back(pts[k++]);
            if (type == r_polypolygon || type == r_polypolygon16) cv.poly_polygon(rings);
            else
                for (const auto& ring : rings) cv.polyline(ring);
            break;
        }
        case r_rectangle:
            if (has(16)) cv.rectangle(rec.i32(8), rec.i32(12), rec.i32(16), rec.i32(20));
            break;
        case r_ellipse:
            if (has(16)) cv.ellipse(rec.i32(8), rec.i32(12), rec.i32(16), rec.i32(20));
            break;
        case r_roundrect:
            if (has(24)) cv.round_rect(rec.i32(8), rec.i32(12), rec.i32(16), rec.i32(20), rec.i32(24), rec.i32(28));
            break;
        case r_arc: case r_chord: case r_pie:
            if (has(32)) {
                const auto kind = type == r_arc   ? canvas::arc_kind::arc
                                  : type == r_pie ? canvas::arc_kind::pie
                                                  : canvas::arc_kind::chord;
                // The box comes first, then the two points that set where the curve starts and
                // ends.
                cv.arc(kind, rec.i32(8), rec.i32(12), rec.i32(16), rec.i32(20),
                       {double(rec.i32(24)), double(rec.i32(28))}, {double(rec.i32(32)), double(rec.i32(36))});
            }
            break;
        case r_beginpath: cv.begin_path(); break;
        case r_endpath: cv.end_path(); break;
        case r_closefigure: cv.close_figure(); break;
        case r_abortpath: cv.abort_path(); break;
        case r_fillpath: cv.draw_path(true, false); break;
        case r_strokepath: cv.draw_path(false, true); break;
        case r_strokeandfillpath: cv.draw_path(true, true); break;
        case r_exttextoutw:
            if (has(68)) {
                const std::size_t chars = rec.u32(44), at = rec.u32(48);
                const std::uint32_t options = rec.u32(52);
                // Each character takes two bytes, so a count above half the record is false;
                // refusing it here also bounds chars * 2.
                if (chars > n / 2) break;
                const auto raw = rec.slice(at, chars * 2);
                // Text that should be there but cannot be sliced out is skipped, while a count of
                // zero goes on, as the record may carry just its opaque rectangle (option 0x2).
                if (raw.empty() && chars > 0) break;
                cv.text(rec.i32(36), rec.i32(40), text_of_utf16(raw), (options & 0x2) != 0,
                        rec.i32(56), rec.i32(60), rec.i32(64), rec.i32(68));
            }
            break;
        case r_stretchdibits:
            if (has(72)) {
                const auto pic = detail::read_dib(rec.slice(rec.u32(48), rec.u32(52)), rec.slice(rec.u32(56), rec.u32(60)));
                if (!pic) break;
                const int sw = rec.i32(40), sh = rec.i32(44);
                // The source y of this record counts from the bottom of the bitmap, but crop takes
                // a top row. With height 100, y 10 and sh 30 the top row is 60. The 64-bit sum
                // keeps extreme values from overflowing.
                const auto part = detail::crop(*pic, rec.i32(32), std::int64_t{pic->height} - rec.i32(36) - sh, sw, sh);
                cv.picture(part, rec.i32(24), rec.i32(28), rec.i32(72), rec.i32(76), rec.u32(68));
            }
            break;
        case r_bitblt:
        case r_stretchblt:
            if (has(92)) {
                const int x = rec.i32(24), y = rec.i32(28), w = rec.i32(32), h = rec.i32(36);
                if (rec.u32(88) == 0) {  // no bitmap: the brush is the source
                    // This is GDI's pattern copy; with no bitmap, other raster operations draw
                    // nothing here.
                    if (rec.u32(40) == 0x00F00021) cv.fill_with_brush(x, y, w, h);
                    break;
                }
                const auto pic = detail::read_dib(rec.slice(rec.u32(84), rec.u32(88)), rec.slice(rec.u32(92), rec.u32(96)));
                if (!pic) break;
                // Only r_stretchblt carries a source size of its own, in the 8 bytes after the
                // shared fields; otherwise the source is as large as the destination.
                const int sw = type == r_stretchblt && has(100) ? rec.i32(100) : w;
                const int sh = type == r_stretchblt && has(100) ? rec.i32(104) : h;
                // Here the source y is passed as a top row unchanged, unlike in r_stretchdibits.
                const auto part = detail::crop(*pic, rec.i32(44), rec.i32(48), sw, sh);
                cv.picture(part, x, y, w, h, rec.u32(40));
            }
            break;
        default: break;  // comments, clipping and records without a drawing
        }
        // Playing is never stopped from here; only each_record's own checks end it, and what was
        // drawn before a malformed record stays.
        return true;
    });
    dc.end_batch();
    // Gives the caller back the mapping that was reset before the canvas was made, along with the
    // rest of the saved state.
    dc.set_state(before);
    return true;
}

}  // namespace mdr::metafile
