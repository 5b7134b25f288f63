// The Windows metafile: its header (with or without the placeable header in front) and the
// player of its records. Record parameters are 16-bit words, most of them in reverse order.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/gui/code_page.h"
#include "platform/metafile/metafile_player.h"
#include "platform/metafile/playback.h"

namespace mdr::metafile {

using detail::canvas;
using detail::logical_point;
using detail::record_bytes;

namespace {

// The key is the first four bytes of a placeable header, read as a little-endian number. The sizes
// below are in bytes, and a placeable file carries both headers in turn.
constexpr std::uint32_t placeable_key = 0x9AC6CDD7;
constexpr std::size_t placeable_size = 22;
constexpr std::size_t header_size = 18;

// Record functions.
enum : std::uint16_t {
    r_eof = 0x0000,
    r_savedc = 0x001E,
    r_setbkmode = 0x0102,
    r_setmapmode = 0x0103,
    r_setrop2 = 0x0104,
    r_setpolyfillmode = 0x0106,
    r_restoredc = 0x0127,
    r_selectobject = 0x012D,
    r_settextalign = 0x012E,
    r_dibcreatepatternbrush = 0x0142,
    r_deleteobject = 0x01F0,
    r_createpatternbrush = 0x01F9,
    r_setbkcolor = 0x0201,
    r_settextcolor = 0x0209,
    r_setwindoworg = 0x020B,
    r_setwindowext = 0x020C,
    r_setviewportorg = 0x020D,
    r_setviewportext = 0x020E,
    r_offsetwindoworg = 0x020F,
    r_lineto = 0x0213,
    r_moveto = 0x0214,
    r_createpenindirect = 0x02FA,
    r_createfontindirect = 0x02FB,
    r_createbrushindirect = 0x02FC,
    r_createpalette = 0x00F7,
    r_polygon = 0x0324,
    r_polyline = 0x0325,
    r_scalewindowext = 0x0410,
    r_ellipse = 0x0418,
    r_rectangle = 0x041B,
    r_setpixel = 0x041F,
    r_textout = 0x0521,
    r_polypolygon = 0x0538,
    r_roundrect = 0x061C,
    r_patblt = 0x061D,
    r_createregion = 0x06FF,
    r_arc = 0x0817,
    r_pie = 0x081A,
    r_chord = 0x0830,
    r_dibbitblt = 0x0940,
    r_exttextout = 0x0A32,
    r_dibstretchblt = 0x0B41,
    r_stretchdib = 0x0F43,
};

// Where the standard header starts: after the placeable header when there is one.
std::size_t header_at(std::span<const std::uint8_t> bytes) {
    // Data shorter than four bytes reads as 0, which is not the key, so no size check is needed. A
    // result of 0 also tells wmf_info that the file is not placeable.
    const record_bytes r{bytes};
    return r.u32(0) == placeable_key ? placeable_size : 0;
}

bool header_ok(std::span<const std::uint8_t> bytes, std::size_t at) {
    const record_bytes r{bytes};
    // The size is checked first, because u16 would answer 0 for missing fields. The header gives
    // its own length in 16-bit words, so 9 stands for the 18 bytes of header_size.
    if (bytes.size() < at + header_size) return false;
    const std::uint16_t type = r.u16(at), words = r.u16(at + 2);
    return (type == 1 || type == 2) && words == 9;
}

// Walks the records after the header, calling f(function, record) for each whose size is
// readable; stops at the end record or at a size that cannot be right.
template <class F>
void each_record(std::span<const std::uint8_t> bytes, F&& f) {
    // Expects header_ok to have passed. Offsets inside a record count from its start: four bytes
    // of size, two of function, and the parameters from byte 6.
    std::size_t at = header_at(bytes) + header_size;
    while (at + 6 <= bytes.size()) {
        const record_bytes head{bytes.subspan(at)};
        // Sizes are in 16-bit words. Doubling in 64 bits keeps a size of 0x80000003 from wrapping
        // round to 6 and passing as a valid record.
        const std::uint64_t size = std::uint64_t{head.u32(0)} * 2;
        // A size below the six head bytes would stall the walk or make it overlap, and one beyond
        // the data cannot be read. Since the next record is found through this size, the walk has
        // to end here.
        if (size < 6 || size > bytes.size() - at) return;
        const std::uint16_t function = head.u16(4);
        if (function == r_eof) return;
        // The callback gets the record cut to its own size, so field reads cannot run into the
        // next one. Returning false ends the walk early.
        if (!f(function, record_bytes{bytes.subspan(at, static_cast<std::size_t>(size))})) return;
        at += static_cast<std::size_t>(size);
    }
}

std::string text_of(std::span<const std::uint8_t> raw) {
    std::string out;
    // Stops at the first zero byte, which ends a face name kept in a fixed field. Bytes are always
    // taken as Windows-1252, whatever the font.
    for (const std::uint8_t c : raw) {
        if (c == 0) break;
        out += gui::windows_1252_to_utf8(c);
    }
    return out;
}

}  // namespace

std::optional<wmf_frame> wmf_info(std::span<const std::uint8_t> bytes) {
    const std::size_t at = header_at(bytes);
    if (!header_ok(bytes, at)) return std::nullopt;
    const record_bytes r{bytes};
    wmf_frame f;
    // Taken from the standard header, so the offset is relative to where that starts. The number
    // is the file's claim; play_wmf bounds it before allocating.
    f.objects = r.u16(at + 10);
    if (at != 0) {
        f.placeable = true;
        f.bounds = {r.i16(6), r.i16(8), r.i16(10), r.i16(12)};
        f.units_per_inch = r.u16(14);
        // With no units per inch there is nothing to divide by; width and height stay 0 while the
        // bounds are still reported.
        if (f.units_per_inch > 0) {
            // An inch is 2540 hundredths of a millimetre, so 720 units at 1440 per inch give 1270.
            // The 64-bit start keeps the product from overflowing, and a reversed box still gives
            // a positive size.
            f.width = static_cast<int>(std::abs(std::int64_t{f.bounds.right} - f.bounds.left) * 2540 / f.units_per_inch);
            f.height = static_cast<int>(std::abs(std::int64_t{f.bounds.bottom} - f.bounds.top) * 2540 / f.units_per_inch);
        }
        return f;
    }
    bool have_org = false, have_ext = false;
    each_record(bytes, [&](std::uint16_t function, const record_bytes& rec) {
        // Both records looked for carry two words after the six head bytes. Shorter ones are
        // passed over without ending the walk.
        if (rec.size() < 10) return true;
        if (function == r_setwindoworg && !have_org) {
            have_org = true;
            // Parameters are stored last one first, so y sits at byte 6 and x at byte 8.
            f.bounds.left = rec.i16(8);
            f.bounds.top = rec.i16(6);
        } else if (function == r_setwindowext && !have_ext) {
            have_ext = true;
            // A negative extent, which flips an axis, is reduced to its size here. The player
            // meets the signed value when it plays the record itself.
            f.width = std::abs(rec.i16(8));
            f.height = std::abs(rec.i16(6));
        }
        // The walk stops once both have been found, so later changes of the window do not alter
        // the frame.
        return !(have_org && have_ext);
    });
    // Without an extent record the box has no area, which play_wmf takes as a sign to choose a
    // window of its own.
    f.bounds.right = f.bounds.left + f.width;
    f.bounds.bottom = f.bounds.top + f.height;
    return f;
}

bool play_wmf(std::span<const std::uint8_t> bytes, gui::draw_context& dc, const rect& target) {
    const auto info = wmf_info(bytes);
    if (!info) return false;
    // The state is saved before the mapping is touched, because it is put back as the last step of
    // the playback.
    const gui::draw_state before = dc.state();
    // The target's corners are converted while the caller's mapping still holds. After that the
    // mapping is reset, because the canvas hands the context device pixels, which must not be
    // scaled a second time.
    const gui::point a = dc.to_device({target.left, target.top});
    const gui::point b = dc.to_device({target.right, target.bottom});
    dc.set_map_mode(gui::map_mode::text);
    dc.set_mapping({});
    // The metafile's window fills the target: the reference space is the unit square.
    canvas cv(dc, canvas::page::wmf, 0, 0, 1, 1, a, b, 1, 1);
    // Both spans must be non-zero, since page_to_ref divides by them. Negative spans are allowed
    // and mirror the picture.
    if (info->bounds.right != info->bounds.left && info->bounds.bottom != info->bounds.top) {
        cv.st.window_x = info->bounds.left;
        cv.st.window_y = info->bounds.top;
        cv.st.window_w = info->bounds.right - info->bounds.left;
        cv.st.window_h = info->bounds.bottom - info->bounds.top;
    } else {
        // Without a usable frame, one metafile unit starts out as one device pixel, with a window
        // of at least 1 by 1. A later window record in the file replaces it.
        cv.st.window_w = std::max(1, std::abs(b.x - a.x));
        cv.st.window_h = std::max(1, std::abs(b.y - a.y));
    }

    // Objects take the lowest free slot; a table no larger than the records could fill.
    const std::size_t table_size = std::min<std::size_t>(info->objects, bytes.size() / 6 + 1);
    // A record takes at least six bytes, so a 600-byte file gets at most 101 slots, whatever its
    // header asks for.
    std::vector<std::optional<detail::gdi_object>> objects(table_size);
    // Records name objects by slot number alone, so the order of filling has to match the one the
    // file was written with. When the table is full the new object is dropped.
    const auto create = [&](detail::gdi_object o) {
        for (auto& slot : objects)
            if (!slot) {
                slot = std::move(o);
                return;
            }
    };

    // The batch is closed after the walk. The callback below returns true for each record, so only
    // the end record, the end of the data or a bad size stops the playback.
    dc.begin_batch();
    each_record(bytes, [&](std::uint16_t function, const record_bytes& rec) {
        // n counts the whole record with its six head bytes, while has() takes the parameter bytes
        // alone.
        const std::size_t n = rec.size();
        // The number of parameter bytes the record must hold.
        const auto has = [&](std::size_t params) { return n >= 6 + params; };
        // Points in arrays are stored x before y, unlike the reversed single parameters.
        const auto pt = [&](std::size_t off) {
            return logical_point{double(rec.i16(off)), double(rec.i16(off + 2))};
        };
        switch (function) {
        case r_savedc: cv.save(); break;
        case r_restoredc:
            // Read as signed: negative values count back from the latest save, positive ones name
            // a level.
            if (has(2)) cv.restore(rec.i16(6));
            break;
        case r_setbkmode:
            // Values other than 1 are taken as opaque, so the state holds just 1 or 2.
            if (has(2)) cv.st.background_mode = rec.u16(6) == 1 ? 1 : 2;
            break;
        case r_setmapmode:
            // Stored with the state, but page_to_ref does not consult it for a WMF.
            if (has(2)) cv.st.map_mode = rec.u16(6);
            break;
        case r_setrop2:
            if (has(2)) cv.st.rop2 = rec.u16(6);
            break;
        case r_setpolyfillmode: break;  // the context fills alternately
        case r_settextalign:
            if (has(2)) cv.st.text_align = rec.u16(6);
            break;
        case r_setbkcolor:
            if (has(4)) cv.st.background = detail::colour_of(rec.u32(6));
            break;
        case r_settextcolor:
            if (has(4)) cv.st.text = detail::colour_of(rec.u32(6));
            break;
        case r_setwindoworg:
            if (has(4)) {
                cv.st.window_y = rec.i16(6);
                cv.st.window_x = rec.i16(8);
            }
            break;
        case r_setwindowext:
            // A zero extent is ignored and the old one stays, as each mapped coordinate is divided
            // by the extents. Negative ones pass and flip the axis.
            if (has(4) && rec.i16(6) != 0 && rec.i16(8) != 0) {
                cv.st.window_h = rec.i16(6);
                cv.st.window_w = rec.i16(8);
            }
            break;
        case r_offsetwindoworg:
            if (has(4)) {
                cv.st.window_y += rec.i16(6);
                cv.st.window_x += rec.i16(8);
            }
            break;
        case r_scalewindowext:
            // yDenom, yNum, xDenom, xNum
            if (has(8) && rec.i16(6) != 0 && rec.i16(10) != 0 && rec.i16(8) != 0 && rec.i16(12) != 0) {
                // The denominators are checked because they divide, the numerators because a zero
                // would make the extent 0. An extent of 1000 with numerator 1 and denominator 2
                // becomes 500.
                cv.st.window_h = cv.st.window_h * rec.i16(8) / rec.i16(6);
                cv.st.window_w = cv.st.window_w * rec.i16(12) / rec.i16(10);
            }
            break;
        // The caller's rectangle is the viewport a picture is played into, so the
        // metafile's own viewport records change nothing on the target.
        case r_setviewportorg:
        case r_setviewportext: break;
        case r_createpenindirect:
            // The mask keeps the line style and drops the flags for caps and joins above it. The
            // width is a point, of which only x is used. A record too short still takes a slot, or
            // the numbers of all later objects would shift.
            if (has(10)) create(detail::logical_pen{rec.u16(6) & 0xF, double(rec.i16(8)), detail::colour_of(rec.u32(12))});
            else create(detail::other_object{});
            break;
        case r_createbrushindirect:
            if (has(8)) create(detail::logical_brush{rec.u16(6), detail::colour_of(rec.u32(8)), rec.u16(12)});
            else create(detail::other_object{});
            break;
        case r_dibcreatepatternbrush:
        case r_createpatternbrush:
            // The pattern is not read. Style 3 makes apply_tools fill with this mid grey as a
            // solid colour.
            create(detail::logical_brush{3, gui::rgb(128, 128, 128), 0});
            break;
        case r_createfontindirect: {
            // A record too short leaves the default font, which still takes its slot.
            detail::logical_font f;
            if (has(18)) {
                f.height = rec.i16(6);
                f.escapement = rec.i16(10);
                f.weight = rec.i16(14);
                f.italic = rec.u8(16) != 0;
                f.underline = rec.u8(17) != 0;
                // The face name may be cut short by the end of the record. The length is limited
                // to what is there, because slice returns nothing when asked for more.
                f.face = text_of(rec.slice(24, std::min<std::size_t>(32, n > 24 ? n - 24 : 0)));
            }
            create(std::move(f));
            break;
        }
        case r_createpalette:
        case r_createregion: create(detail::other_object{}); break;
        case r_selectobject:
            // A number outside the table or an empty slot leaves the tools as they are.
            if (has(2) && rec.u16(6) < objects.size() && objects[rec.u16(6)]) {
                // The object is copied into the state, so deleting it or reusing its slot later
                // does not disturb the drawing. An other_object matches none of the three types
                // and changes nothing.
                const auto& o = *objects[rec.u16(6)];
                if (auto* p = std::get_if<detail::logical_pen>(&o)) cv.st.pen = *p;
                else if (auto* br = std::get_if<detail::logical_brush>(&o)) cv.st.brush = *br;
                else if (auto* f = std::get_if<detail::logical_font>(&o)) cv.st.font = *f;
            }
            break;
        case r_deleteobject:
            // The emptied slot becomes available to the next create, which takes the lowest free
            // one.
            if (has(2) && rec.u16(6) < objects.size()) objects[rec.u16(6)].reset();
            break;
        case r_moveto:
            if (has(4)) cv.move_to(rec.i16(8), rec.i16(6));
            break;
        case r_lineto:
            if (has(4)) cv.line_to(rec.i16(8), rec.i16(6));
            break;
        case r_polyline:
        case r_polygon: {
            if (!has(2)) break;
            const std::size_t count = rec.u16(6);
            // The count is checked against the record before anything is reserved, so a false
            // count cannot cause an allocation or read points as zeros.
            if (!has(2 + count * 4)) break;
            std::vector<logical_point> pts;
            pts.reserve(count);
            for (std::size_t i = 0; i < count; ++i) pts.push_back(pt(8 + i * 4));
            if (function == r_polyline) cv.polyline(pts);
            else cv.polygon(pts);
            break;
        }
        case r_polypolygon: {
            if (!has(2)) break;
            const std::size_t polys = rec.u16(6);
            if (!has(2 + polys * 2)) break;
            // The points of all polygons follow the list of counts. Two polygons of 3 and 4 points
            // start their points at byte 12 and need 28 more, so the record must hold 40 bytes.
            std::size_t at = 8 + polys * 2, total = 0;
            for (std::size_t i = 0; i < polys; ++i) total += rec.u16(8 + i * 2);
            // The remaining bytes are divided by four instead of multiplying the total, and the
            // first test keeps the subtraction from wrapping.
            if (n < at || (n - at) / 4 < total) break;
            std::vector<std::vector<logical_point>> rings(polys);
            for (std::size_t i = 0; i < polys; ++i)
                for (std::size_t k = rec.u16(8 + i * 2); k > 0; --k, at += 4) rings[i].push_back(pt(at));
            cv.poly_polygon(rings);
            break;
        }
        case r_rectangle:
            // Stored as bottom, right, top, left, so it is read backwards from byte 12 to get left
            // first.
            if (has(8)) cv.rectangle(rec.i16(12), rec.i16(10), rec.i16(8), rec.i16(6));
            break;
        case r_ellipse:
            if (has(8)) cv.ellipse(rec.i16(12), rec.i16(10), rec.i16(8), rec.i16(6));
            break;
        case r_roundrect:
            // The corner height and width come ahead of the rectangle, which moves its fields four
            // bytes further on.
            if (has(12)) cv.round_rect(rec.i16(16), rec.i16(14), rec.i16(12), rec.i16(10), rec.i16(8), rec.i16(6));
            break;
        case r_arc:
        case r_pie:
        case r_chord:
            if (has(16)) {
                const auto kind = function == r_arc   ? canvas::arc_kind::arc
                                  : function == r_pie ? canvas::arc_kind::pie
                                                      : canvas::arc_kind::chord;
                // Stored from byte 6 as the end point, the start point, then bottom, right, top
                // and left, with y before x in each pair.
                cv.arc(kind, rec.i16(20), rec.i16(18), rec.i16(16), rec.i16(14),
                       {double(rec.i16(12)), double(rec.i16(10))}, {double(rec.i16(8)), double(rec.i16(6))});
            }
            break;
        case r_setpixel:
            if (has(8)) cv.set_pixel(rec.i16(12), rec.i16(10), detail::colour_of(rec.u32(6)));
            break;
        case r_patblt:
            // rop, height, width, y, x: only the copy of the brush is drawn.
            if (has(12) && rec.u32(6) == 0x00F00021)
                cv.fill_with_brush(rec.i16(16), rec.i16(14), rec.i16(12), rec.i16(10));
            break;
        case r_textout: {
            if (!has(2)) break;
            // The string is padded to a whole word and the position follows it. Five characters
            // take six bytes, so y is at byte 14 and x at byte 16.
            const std::size_t count = rec.u16(6), padded = (count + 1) / 2 * 2;
            if (!has(2 + padded + 4)) break;
            cv.text(rec.i16(8 + padded + 2), rec.i16(8 + padded), text_of(rec.slice(8, count)),
                    false, 0, 0, 0, 0);
            break;
        }
        case r_exttextout: {
            if (!has(8)) break;
            const double y = rec.i16(6), x = rec.i16(8);
            const std::size_t count = rec.u16(10);
            const std::uint16_t options = rec.u16(12);
            std::size_t at = 14;
            // The rectangle is present for either flag and moves the string from byte 14 to byte
            // 22, so it has to be skipped even when it is not filled.
            const bool boxed = (options & 0x0006) != 0;  // opaque or clipped: a rectangle follows
            if (boxed) at += 8;
            if (n < at || n - at < count) break;
            // The box is filled only for flag 0x0002. Its fields run left, top, right, bottom, in
            // plain order; without a box these reads hit the string, but the canvas ignores them.
            cv.text(x, y, text_of(rec.slice(at, count)), boxed && (options & 0x0002),
                    rec.i16(14), rec.i16(16), rec.i16(18), rec.i16(20));
            break;
        }
        case r_stretchdib:
            // rop, usage, src h, w, y, x, dest h, w, y, x, the bitmap
            if (has(22))
                if (auto pic = detail::read_packed_dib(rec.b.subspan(28))) {
                    // The source y counts from the bottom of the bitmap, while crop counts from
                    // the top. In a picture 100 high, y = 10 and height 30 start at row 60.
                    const auto part = detail::crop(*pic, rec.i16(18), std::int64_t{pic->height} - rec.i16(16) - rec.i16(12), rec.i16(14), rec.i16(12));
                    cv.picture(part, rec.i16(26), rec.i16(24), rec.i16(22), rec.i16(20), rec.u32(6));
                }
            break;
        // Laid out like the record above without the usage word, so each later field sits two
        // bytes earlier. The form without a bitmap is exactly 28 bytes long and is passed over by
        // that size.
        case r_dibstretchblt:
            // rop, src h, w, y, x, dest h, w, y, x, the bitmap (none: a reserved word first)
            if (has(20) && n != 6 + 22)
                if (auto pic = detail::read_packed_dib(rec.b.subspan(26))) {
                    const auto part = detail::crop(*pic, rec.i16(16), std::int64_t{pic->height} - rec.i16(14) - rec.i16(10), rec.i16(12), rec.i16(10));
                    cv.picture(part, rec.i16(24), rec.i16(22), rec.i16(20), rec.i16(18), rec.u32(6));
                }
            break;
        case r_dibbitblt:
            // rop, src y, x, height, width, dest y, x, the bitmap
            if (has(16) && n != 6 + 18)
                if (auto pic = detail::read_packed_dib(rec.b.subspan(22))) {
                    // Source and destination share one width and height, so the part is not
                    // stretched in metafile units; the canvas still scales it to the device.
                    const int w = rec.i16(16), h = rec.i16(14);
                    const auto part = detail::crop(*pic, rec.i16(12), std::int64_t{pic->height} - rec.i16(10) - h, w, h);
                    cv.picture(part, rec.i16(20), rec.i16(18), w, h, rec.u32(6));
                }
            break;
        default: break;  // escapes and records without a drawing
        }
        return true;
    });
    // The batch is closed before the caller's state returns, undoing the mapping and the tools set
    // during playback. The result is true even if records were skipped.
    dc.end_batch();
    dc.set_state(before);
    return true;
}

}  // namespace mdr::metafile
