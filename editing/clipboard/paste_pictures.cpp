// Picture pastes. Every size comes from the picture's own header and is checked against the
// bytes the clipboard gave; nothing is written to a file on the way.
#include "editing/clipboard/paste_pictures.h"
#include "shell/state/change_marks.h"

#include <algorithm>

#include "document/compressed.h"
#include "document/entities.h"
#include "document/pictures.h"
#include "document/records.h"
#include "document/refs.h"
#include "document/view_commands.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "platform/gui/clipboard.h"
#include "shell/state/selection.h"
#include "shell/ui/error_reporter.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

constexpr std::int32_t picture_shape = 173;
constexpr std::int32_t picture_size = 15;
constexpr std::uint32_t picture_style = 1;
// The frame's logical pixels per inch, as a placeable header records them.
constexpr std::uint16_t screen_pixels_per_inch = 96;

// Little-endian, built byte by byte so that at need not be aligned. The index is not checked here:
// callers make sure that at + 4 bytes lie inside p.
std::uint32_t u32(std::span<const std::uint8_t> p, std::size_t at) {
    return std::uint32_t{p[at]} | (std::uint32_t{p[at + 1]} << 8) | (std::uint32_t{p[at + 2]} << 16) |
           (std::uint32_t{p[at + 3]} << 24);
}
std::uint16_t u16(std::span<const std::uint8_t> p, std::size_t at) {
    return static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8));
}
// The same four bytes read as two's complement, so FF FF FF FF gives -1.
std::int32_t i32(std::span<const std::uint8_t> p, std::size_t at) { return static_cast<std::int32_t>(u32(p, at)); }

constexpr std::uint32_t placeable_key = 0x9AC6CDD7u;
constexpr std::size_t placeable_header = 22;
constexpr std::size_t metafile_header = 18;
constexpr std::uint16_t set_window_ext = 0x020C;

// A plain metafile's header: type 1 or 2, header size 9 words, and a declared size in
// words that the bytes hold.
bool is_metafile_header(std::span<const std::uint8_t> bits) {
    // Comes first because the reads below reach offset 9.
    if (bits.size() < metafile_header) return false;
    const std::uint16_t type = u16(bits, 0), header_words = u16(bits, 2);
    // Held in 64 bits so that doubling cannot wrap: 0x80000010 words would come out as 32 bytes in
    // 32-bit arithmetic and pass the size test.
    const std::uint64_t words = u32(bits, 6);
    return (type == 1 || type == 2) && header_words == 9 && words * 2 >= metafile_header && words * 2 <= bits.size();
}

// The extents a metafile sets its window to (its first SetWindowExt record); 0, 0 when it
// sets none. Walks whole records only.
std::pair<std::int16_t, std::int16_t> window_extents(std::span<const std::uint8_t> bits) {
    // Relies on is_metafile_header having passed, which puts end between 18 and bits.size().
    const std::size_t end = static_cast<std::size_t>(u32(bits, 6)) * 2;
    // Six bytes are the fixed part of a record: its size in words (4 bytes), then its function
    // number (2 bytes).
    for (std::size_t at = metafile_header; at + 6 <= end;) {
        const std::uint64_t words = u32(bits, at);
        // A size under 3 words cannot cover the record's own fixed part, and a size of 0 would
        // keep the loop on the same spot forever. The second test stops at a record that runs past
        // the end.
        if (words < 3 || words * 2 > end - at) break;
        // Five words are the fixed three plus two parameters. The vertical extent is stored first,
        // at offset 6, so the pair is returned in swapped order to give x, y.
        if (u16(bits, at + 4) == set_window_ext && words >= 5)
            return {static_cast<std::int16_t>(u16(bits, at + 8)), static_cast<std::int16_t>(u16(bits, at + 6))};
        at += static_cast<std::size_t>(words) * 2;
    }
    return {0, 0};
}

void report(int number) { report_error("Paste", "", number); }

}  // namespace

// ---------------------------------------------------------------- [SECTION] Headers

std::optional<std::size_t> packed_dib_size(std::span<const std::uint8_t> p) {
    // 12 bytes is the whole core header, so its branch needs no further check; the longer headers
    // are measured again below.
    if (p.size() < 12) return std::nullopt;
    const std::uint32_t header = u32(p, 0);
    // 64-bit throughout, so that neither the products nor the total below can wrap on extreme
    // header values.
    std::uint64_t width = 0, height = 0, bits = 0, compression = 0, image_size = 0, colours = 0;
    std::uint64_t entry = 4, masks = 0;
    if (header == 12) {  // the old core header
        width = u16(p, 4);
        height = u16(p, 6);
        bits = u16(p, 10);
        entry = 3;
    } else if (header == 40 || header == 52 || header == 56 || header == 108 || header == 124) {
        if (p.size() < header) return std::nullopt;
        const std::int32_t w = i32(p, 4), h = i32(p, 8);
        // A negative height marks rows stored top-down and is accepted. INT32_MIN is turned away
        // because negating it below would overflow.
        if (w <= 0 || h == 0 || h == INT32_MIN) return std::nullopt;
        width = static_cast<std::uint64_t>(w);
        height = static_cast<std::uint64_t>(h < 0 ? -h : h);
        bits = u16(p, 14);
        compression = u32(p, 16);
        image_size = u32(p, 20);
        colours = u32(p, 32);
        // Only the 40-byte header has its channel masks after it, three or four of 4 bytes each;
        // the longer headers hold them inside their own size, so nothing is added for those.
        if (header == 40 && compression == 3) masks = 12;
        if (header == 40 && compression == 6) masks = 16;
    } else {
        return std::nullopt;
    }
    if (width == 0 || height == 0 || width * height > gui::max_clipboard_pixels) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
    // Zero colours means a full table, and a larger count is cut to full: at 4 bits both 0 and 500
    // become 16. Above 8 bits a table is optional, and its count is taken as given up to 256.
    if (bits <= 8) {
        const std::uint64_t full = std::uint64_t{1} << bits;
        if (colours == 0 || colours > full) colours = full;
    } else if (colours > 256) {
        return std::nullopt;
    }
    std::uint64_t row_bytes = 0;
    if (compression == 0 || compression == 3 || compression == 6) {
        // Each row is padded to a multiple of 4 bytes: 3 pixels at 24 bits are 72 bits, (72 + 31)
        // / 32 = 3 words, so 12 bytes.
        row_bytes = ((width * bits + 31) / 32) * 4 * height;
    } else if (compression == 1 || compression == 2) {  // run-length rows: only the header knows
        if (image_size == 0) return std::nullopt;
        row_bytes = image_size;
    } else {
        return std::nullopt;
    }
    // For example, a 2 x 2 bitmap at 24 bits with a 40-byte header has two rows of 8 bytes and no
    // table: 40 + 16 = 56.
    const std::uint64_t total = header + masks + colours * entry + row_bytes;
    if (total > p.size()) return std::nullopt;
    return static_cast<std::size_t>(total);
}

std::optional<clipboard_picture> picture_from_dib(std::span<const std::uint8_t> bytes) {
    const std::optional<std::size_t> size = packed_dib_size(bytes);
    if (!size) return std::nullopt;
    return clipboard_picture{bitmap_picture_name, binary(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(*size)), 0, 0};
}

std::optional<clipboard_picture> picture_from_emf(std::span<const std::uint8_t> p) {
    // The header record: type 1, its own size, the bounds, then " EMF" at offset 40 and the
    // file's size at 48, which the bytes must hold.
    constexpr std::size_t emf_header = 88;
    constexpr std::uint32_t emf_signature = 0x464D4520u;
    // The length test runs first, since the fields read below reach offset 51.
    if (p.size() < emf_header || u32(p, 0) != 1) return std::nullopt;
    const std::uint32_t header_size = u32(p, 4), total = u32(p, 48);
    if (header_size < emf_header || header_size > p.size() || u32(p, 40) != emf_signature) return std::nullopt;
    if (total < header_size || total > p.size()) return std::nullopt;
    const std::int64_t left = i32(p, 8), top = i32(p, 12), right = i32(p, 16), bottom = i32(p, 20);
    // The difference is taken in 64 bits because two 32-bit bounds can lie further apart than
    // INT32_MAX. Reversed bounds give 0, not a negative size.
    auto extent = [](std::int64_t from, std::int64_t to) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(to - from, 0, INT32_MAX));
    };
    return clipboard_picture{emf_picture_name, binary(p.begin(), p.begin() + total), extent(left, right), extent(top, bottom)};
}

std::optional<clipboard_picture> picture_from_wmf(std::span<const std::uint8_t> p) {
    std::int16_t x_ext = 0, y_ext = 0;
    std::span<const std::uint8_t> bits = p;
    if (p.size() >= placeable_header && u32(p, 0) == placeable_key) {
        x_ext = static_cast<std::int16_t>(u16(p, 10) - u16(p, 6));
        y_ext = static_cast<std::int16_t>(u16(p, 12) - u16(p, 8));
        // The incoming header gives only its extents. A new one is built below with its origin at
        // 0, 0, so bounds from 100 to 1100 are stored as 0 to 1000.
        bits = p.subspan(placeable_header);
        if (!is_metafile_header(bits)) return std::nullopt;
    } else {
        if (!is_metafile_header(bits)) return std::nullopt;
        std::tie(x_ext, y_ext) = window_extents(bits);
    }
    // Cuts off whatever follows the declared size, which is_metafile_header has already found to
    // fit.
    bits = bits.first(static_cast<std::size_t>(u32(bits, 6)) * 2);
    return clipboard_picture{wmf_picture_name, build_placeable_metafile(bits, x_ext, y_ext, screen_pixels_per_inch),
                             x_ext, y_ext};
}

binary build_placeable_metafile(std::span<const std::uint8_t> bits, std::int16_t x_ext, std::int16_t y_ext,
                                std::uint16_t units_per_inch) {
    // The zero fill also serves as the value of the fields not written below: bytes 4 to 9, with
    // the left and top bounds among them, and 16 to 19.
    binary out(placeable_header, 0);
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        out[at] = static_cast<std::uint8_t>(v);
        out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    put16(0, static_cast<std::uint16_t>(placeable_key & 0xFFFF));
    put16(2, static_cast<std::uint16_t>(placeable_key >> 16));
    put16(10, static_cast<std::uint16_t>(x_ext));
    put16(12, static_cast<std::uint16_t>(y_ext));
    put16(14, units_per_inch);
    std::uint16_t sum = 0;
    // The checksum is the XOR of the ten words before it, so every other field must be in place by
    // now.
    for (std::size_t at = 0; at < 20; at += 2) sum ^= u16(out, at);
    put16(20, sum);
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

// ---------------------------------------------------------------- [SECTION] Paste

void paste_picture_object(const clipboard_picture& picture) {
    // Asked for before anything is touched: with no free reference the marks, the undo entry and
    // the tables stay as they were.
    const std::optional<std::uint16_t> ref = new_unused_object_ref();
    if (!ref) return;
    clear_marks();
    begin_new_entry();
    const view_point centre = get_view_center().value_or(view_point{});
    object_row o;
    o.ref = *ref;
    o.level = get_view_state().level;
    o.x = std::clamp(centre.x, -coordinate_limit, coordinate_limit);
    o.y = std::clamp(centre.y, -coordinate_limit, coordinate_limit);
    o.color = get_current_color().index;
    o.action = object_defaults().action;
    o.shape = picture_shape;
    o.size = picture_size;
    o.style = picture_style;
    attachment_row a{*ref, attach::picture, std::string(picture.name), picture.a, picture.b,
                     compress_binary(picture.data)};
    // Each row enters its table first and is then copied from its place there into after_. Both
    // copies must be in after_ before push_loaded_entry records the step.
    after_.push_back(copy_placed<record_table::j>(j_, j_.push_back(o)));
    after_.push_back(copy_placed<record_table::bin>(bin_, bin_.push_back(a)));
    mark_object(*ref);
    push_loaded_entry(undo_kind::paste, "Paste");
    update_level_range();
    mark_toolbar_changed();
}

bool paste_clipboard_picture() {
    struct way {
        bool (*offered)();
        std::optional<std::vector<std::uint8_t>> (*take)();
        std::optional<clipboard_picture> (*read)(std::span<const std::uint8_t>);
        int error;
    };
    // The order is the priority: when the clipboard offers several formats, the bitmap wins over
    // both metafiles.
    static constexpr way ways[] = {
        {gui::clipboard_has_image, gui::clipboard_dib, picture_from_dib, paste_error::no_bitmap},
        {gui::clipboard_has_emf, gui::clipboard_emf, picture_from_emf, paste_error::no_metafile},
        {gui::clipboard_has_wmf, gui::clipboard_wmf, picture_from_wmf, paste_error::no_metafile},
    };
    for (const way& w : ways) {
        if (!w.offered()) continue;
        // Once a format is offered the paste is committed to it.
        const std::optional<std::vector<std::uint8_t>> bytes = w.take();
        // A failed fetch and bytes that do not parse end alike, with no picture and the format's
        // own error. The reader copies what it keeps, so the picture does not depend on bytes.
        std::optional<clipboard_picture> picture = bytes ? w.read(*bytes) : std::nullopt;
        if (!picture) {
            report(w.error);
            return true;
        }
        paste_picture_object(*picture);
        return true;
    }
    // Lets paste_from_clipboard go on to the private records it has read.
    return false;
}

}  // namespace mdr
