// Writing and reading the private clipboard block. The reader never turns an offset into an
// address: each is checked against the part of the payload its element may occupy.
#include "editing/clipboard/clipboard_block.h"

#include <cstring>
#include <string>

namespace mdr {

namespace {

// First byte of a list cell. The list of records and the integer lists inside records use the same
// two marks, so a reader tells a further cell from the end by one byte.
constexpr std::uint8_t cell_byte = 1;
constexpr std::uint8_t end_byte = 2;
// A cell is its mark at 0, a 4-byte value at 4 and the offset of the next cell at 8. The value is
// a record's offset in the main list and the integer itself in an integer list; bytes 1 to 3 stay
// zero.
constexpr std::size_t cell_size = 12;

// Record sizes by kind (1-based: the table's place in file order).
constexpr std::size_t record_sizes[] = {28, 56, 40, 12, 12, 12, 24, 24, 28, 12, 12};

// ---------------------------------------------------------------- [SECTION] Writing

struct writer {
    // The payload without the leading size word. Places in it are kept as offsets, not pointers,
    // because each grow may move the buffer.
    std::vector<std::uint8_t> out;
    std::vector<std::uint32_t> fixups;  // payload offsets of the fields that hold offsets

    std::uint32_t here() const { return static_cast<std::uint32_t>(out.size()); }
    // Appends n zero bytes and returns where they start. The put functions write only into room
    // made this way, and gaps between fields keep their zeros.
    std::uint32_t grow(std::size_t n) {
        const std::uint32_t at = here();
        out.resize(out.size() + n, 0);
        return at;
    }
    // Lowest byte first, whatever the machine's own order: 0x11223344 is stored as 44 33 22 11.
    void put32(std::uint32_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void put16(std::uint32_t at, std::uint16_t v) {
        out[at] = static_cast<std::uint8_t>(v);
        out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void puti(std::uint32_t at, std::int32_t v) { put32(at, static_cast<std::uint32_t>(v)); }
    // The field at `at` refers to what is appended next.
    void refer(std::uint32_t at) {
        put32(at, here());
        fixups.push_back(at);
    }
    // Stored with a closing zero byte, so an empty text still takes one byte. The reader stops at
    // the first zero, so s should not contain one.
    void text(std::uint32_t field, const std::string& s) {
        refer(field);
        const std::uint32_t t = grow(s.size() + 1);
        if (!s.empty()) std::memcpy(out.data() + t, s.data(), s.size());
    }
    // The length word stands just before the data and counts itself: 3 bytes of data are stored
    // with length 7. The field refers to the data, not to the length, so the word must be appended
    // before refer is called.
    void bytes(std::uint32_t field, const binary& b) {
        const std::uint32_t len = grow(4);
        put32(len, static_cast<std::uint32_t>(b.size() + 4));
        refer(field);
        const std::uint32_t d = grow(b.size());
        if (!b.empty()) std::memcpy(out.data() + d, b.data(), b.size());
    }
    // The next offset of each cell is taken after the cell has been appended, so it names either
    // the following cell or the end mark. A list of two numbers takes 12 + 12 + 1 = 25 bytes, an
    // empty one just the mark.
    void ints(std::uint32_t field, const int_list& list) {
        refer(field);
        for (std::int32_t v : list) {
            const std::uint32_t c = grow(cell_size);
            out[c] = cell_byte;
            puti(c + 4, v);
            put32(c + 8, here());
            fixups.push_back(c + 8);
        }
        out[grow(1)] = end_byte;
    }

    // The record overloads fill a zeroed record that starts at r; its kind byte is set by
    // write_clipboard_block. Field offsets here, the cases of read_record and record_sizes must
    // change together. Texts and lists are appended behind the record, and r stays valid as it is
    // an offset.
    void record(std::uint32_t r, const link_row& l) {
        put16(r + 4, l.ref1);
        put16(r + 6, l.ref2);
        put32(r + 8, l.bits);
        put32(r + 12, l.shape_style);
        put32(r + 16, l.label_pos_color);
        put32(r + 20, l.end_pos);
        text(r + 24, l.label);
    }
    void record(std::uint32_t r, const object_row& o) {
        put16(r + 4, o.ref);
        puti(r + 12, o.level);
        puti(r + 16, o.x);
        puti(r + 20, o.y);
        puti(r + 24, o.color);
        puti(r + 28, o.action);
        puti(r + 32, o.shape);
        puti(r + 36, o.size);
        put32(r + 40, o.style);
        put32(r + 44, o.geometry);
        puti(r + 48, o.extra);
        text(r + 8, o.id);
        text(r + 52, o.contents);
    }
    void record(std::uint32_t r, const shape_row& s) {
        put16(r + 4, s.ref);
        puti(r + 8, s.kind);
        puti(r + 12, s.level);
        put16(r + 16, s.curve_fill);
        puti(r + 20, s.style);
        puti(r + 24, s.left);
        puti(r + 28, s.top);
        puti(r + 32, s.right);
        puti(r + 36, s.bottom);
    }
    void record(std::uint32_t r, const num_param_row& p) {
        puti(r + 4, p.code);
        puti(r + 8, p.value);
    }
    void record(std::uint32_t r, const str_param_row& q) {
        puti(r + 4, q.code);
        text(r + 8, q.text);
    }
    // Kinds 6 and 11 both carry this row type. Only the kind byte, taken from the variant's index,
    // keeps them apart.
    void record(std::uint32_t r, const ref_text_row& f) {
        put16(r + 4, f.ref);
        text(r + 8, f.text);
    }
    void record(std::uint32_t r, const packed_points_row& x) {
        puti(r + 4, x.kind);
        puti(r + 8, x.level);
        puti(r + 12, x.colour);
        puti(r + 16, x.zero);
        ints(r + 20, x.coords);
    }
    void record(std::uint32_t r, const point_row& p) {
        puti(r + 4, p.kind);
        puti(r + 8, p.level);
        puti(r + 12, p.x);
        puti(r + 16, p.y);
        puti(r + 20, p.colour);
    }
    // No padding follows the name, so the length word and the data may start at any offset. The
    // reader therefore puts numbers together byte by byte.
    void record(std::uint32_t r, const attachment_row& a) {
        put32(r + 4, a.key);
        puti(r + 8, a.kind);
        puti(r + 16, a.a);
        puti(r + 20, a.b);
        text(r + 12, a.name);
        bytes(r + 24, a.data);
    }
    void record(std::uint32_t r, const old_cluster_row& c) {
        put16(r + 4, c.ref);
        puti(r + 8, c.code);
    }
};

// ---------------------------------------------------------------- [SECTION] Reading

// One list cell's room: its record and the record's texts and binaries must lie after the
// cell and before the next cell (or the end marker), as the writer lays them out, so each
// byte is read for one cell only.
struct room {
    std::span<const std::uint8_t> p;
    std::size_t from = 0;  // first byte after the cell
    std::size_t to = 0;    // the next cell's offset

    // Compares n with the room that is left instead of adding it to at, so a huge n cannot wrap
    // round. In a room from 12 to 60, 10 bytes at 50 fit and 11 do not.
    bool holds(std::size_t at, std::size_t n) const { return at >= from && at <= to && n <= to - at; }
    // Does no check of its own: the caller must first have established with holds that the four
    // bytes lie in the room.
    std::uint32_t u32(std::size_t at) const {
        return std::uint32_t{p[at]} | (std::uint32_t{p[at + 1]} << 8) | (std::uint32_t{p[at + 2]} << 16) |
               (std::uint32_t{p[at + 3]} << 24);
    }
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8)); }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    // field must lie in a record already checked. The search for the closing zero stops at the
    // room's end, and a text without one is rejected.
    std::optional<std::string> text(std::size_t field) const {
        const std::size_t t = u32(field);
        if (!holds(t, 1)) return std::nullopt;
        const void* end = std::memchr(p.data() + t, 0, to - t);
        if (!end) return std::nullopt;
        const std::size_t length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - (p.data() + t));
        return std::string(reinterpret_cast<const char*>(p.data() + t), length);
    }
    std::optional<binary> bytes(std::size_t field) const {
        const std::size_t d = u32(field);
        // An offset below 4 leaves no place for the length word, and d - 4 would wrap. The same
        // holds for stored - 4 on the check below, since the length counts itself.
        if (d < 4 || !holds(d - 4, 4)) return std::nullopt;
        const std::uint32_t stored = u32(d - 4);
        if (stored < 4 || !holds(d, stored - 4)) return std::nullopt;
        return binary(p.begin() + static_cast<std::ptrdiff_t>(d), p.begin() + static_cast<std::ptrdiff_t>(d + stored - 4));
    }
    // An integer list: cells in strictly increasing order inside the room, ending in a marker.
    std::optional<int_list> ints(std::size_t field) const {
        std::size_t c = u32(field);
        int_list out;
        while (holds(c, 1)) {
            if (p[c] == end_byte) return out;
            if (p[c] != cell_byte || !holds(c, cell_size)) return std::nullopt;
            out.push_back(i32(c + 4));
            const std::size_t next = u32(c + 8);
            // Each step must go at least one whole cell forward, so a list cannot loop or overlap
            // itself: a cell at 40 has to name 52 or more.
            if (next < c + cell_size) return std::nullopt;
            c = next;
        }
        // Reached when an offset leaves the room before an end mark was met; the numbers gathered
        // so far are dropped.
        return std::nullopt;
    }
};

// The checks build on each other: one byte must be in the room before the kind is read, and the
// kind must be in range before it indexes record_sizes. After that the fixed fields need no
// further check, only the offsets they hold.
std::optional<document_record> read_record(const room& m, std::size_t r) {
    if (!m.holds(r, 1)) return std::nullopt;
    const std::uint8_t kind = m.p[r];
    if (kind < 1 || kind > 11 || !m.holds(r, record_sizes[kind - 1])) return std::nullopt;
    switch (kind) {
        case 1: {
            link_row l{m.u16(r + 4), m.u16(r + 6), m.u32(r + 8), m.u32(r + 12), m.u32(r + 16), m.u32(r + 20), {}};
            auto label = m.text(r + 24);
            if (!label) return std::nullopt;
            l.label = std::move(*label);
            return make_record<record_table::b>(std::move(l));
        }
        case 2: {
            auto id = m.text(r + 8);
            auto contents = m.text(r + 52);
            if (!id || !contents) return std::nullopt;
            return make_record<record_table::j>(object_row{m.u16(r + 4), std::move(*id), m.i32(r + 12), m.i32(r + 16),
                                                           m.i32(r + 20), m.i32(r + 24), m.i32(r + 28), m.i32(r + 32),
                                                           m.i32(r + 36), m.u32(r + 40), m.u32(r + 44), m.i32(r + 48),
                                                           std::move(*contents)});
        }
        case 3:
            return make_record<record_table::s>(shape_row{m.u16(r + 4), m.i32(r + 8), m.i32(r + 12), m.u16(r + 16),
                                                          m.i32(r + 20), m.i32(r + 24), m.i32(r + 28), m.i32(r + 32),
                                                          m.i32(r + 36)});
        case 4: return make_record<record_table::p>(num_param_row{m.i32(r + 4), m.i32(r + 8)});
        // These three share one layout, a number at 4 and a text offset at 8. Kind 5 reads the
        // number as a 32-bit code, kinds 6 and 11 as a 16-bit ref.
        case 5:
        case 6:
        case 11: {
            auto t = m.text(r + 8);
            if (!t) return std::nullopt;
            if (kind == 5) return make_record<record_table::q>(str_param_row{m.i32(r + 4), std::move(*t)});
            ref_text_row row{m.u16(r + 4), std::move(*t)};
            if (kind == 6) return make_record<record_table::f>(std::move(row));
            return make_record<record_table::drop_text>(std::move(row));
        }
        case 7: {
            auto coords = m.ints(r + 20);
            if (!coords) return std::nullopt;
            return make_record<record_table::x>(
                packed_points_row{m.i32(r + 4), m.i32(r + 8), m.i32(r + 12), m.i32(r + 16), std::move(*coords)});
        }
        case 8:
            return make_record<record_table::xy>(
                point_row{m.i32(r + 4), m.i32(r + 8), m.i32(r + 12), m.i32(r + 16), m.i32(r + 20)});
        case 9: {
            auto name = m.text(r + 12);
            auto data = m.bytes(r + 24);
            if (!name || !data) return std::nullopt;
            return make_record<record_table::bin>(
                attachment_row{m.u32(r + 4), m.i32(r + 8), std::move(*name), m.i32(r + 16), m.i32(r + 20), std::move(*data)});
        }
        // Only kind 10 arrives here, as the range check and the cases above account for the
        // others.
        default:
            return make_record<record_table::c>(old_cluster_row{m.u16(r + 4), m.i32(r + 8)});
    }
}

// Used on the whole block before there is a room to check against; the caller makes sure that at +
// 4 stays within p.
std::uint32_t le32(std::span<const std::uint8_t> p, std::size_t at) {
    return std::uint32_t{p[at]} | (std::uint32_t{p[at + 1]} << 8) | (std::uint32_t{p[at + 2]} << 16) |
           (std::uint32_t{p[at + 3]} << 24);
}

}  // namespace

// Lays out each cell, its record and the record's texts in turn, then an end mark, the list of
// offset fields and their count. One numeric parameter gives a cell at 0, a record at 12 and the
// mark at 24; with fields 4 and 8 listed and the count, the payload is 37 bytes and the size word
// 41.
std::vector<std::uint8_t> write_clipboard_block(const std::vector<document_record>& records) {
    writer w;
    for (const document_record& rec : records) {
        const std::uint32_t cell = w.grow(cell_size);
        w.out[cell] = cell_byte;
        const std::uint32_t r = w.grow(record_sizes[rec.index()]);
        w.out[r] = static_cast<std::uint8_t>(rec.index() + 1);
        w.put32(cell + 4, r);
        std::visit([&](const auto& row) { w.record(r, row); }, rec);
        w.fixups.push_back(cell + 4);
        // Must follow the visit, which may have appended texts or lists: only now is the place of
        // the next cell known.
        w.put32(cell + 8, w.here());
        w.fixups.push_back(cell + 8);
    }
    w.out[w.grow(1)] = end_byte;
    for (std::uint32_t f : w.fixups) w.put32(w.grow(4), f);
    // Written last so that the reader, which knows only the total size, can find it in the final
    // four bytes and work back to the list.
    w.put32(w.grow(4), static_cast<std::uint32_t>(w.fixups.size()));
    // The size word stands outside the payload: offsets count from after it.
    std::vector<std::uint8_t> block(4);
    // The size counts its own four bytes as well.
    const std::uint32_t size = static_cast<std::uint32_t>(w.out.size() + 4);
    for (int i = 0; i < 4; ++i) block[i] = static_cast<std::uint8_t>(size >> (8 * i));
    block.insert(block.end(), w.out.begin(), w.out.end());
    return block;
}

// Works inwards from the size word to the field list and then the cells. Any failed check rejects
// the whole block, so a caller gets all the records or none.
std::optional<std::vector<document_record>> read_clipboard_block(std::span<const std::uint8_t> block) {
    if (block.size() < 4) return std::nullopt;
    const std::size_t s = le32(block, 0);
    // The smallest block is 9 bytes: size word, end mark and a count of 0. Bytes beyond the stated
    // size are ignored.
    if (s < 9 || s > block.size() || s > max_clipboard_block) return std::nullopt;
    const std::span<const std::uint8_t> p = block.subspan(4, s - 4);
    const std::size_t d = p.size();
    const std::size_t n = le32(p, d - 4);
    // Dividing instead of multiplying n keeps a huge count from overflowing, and at least one byte
    // must remain for the end mark. With d = 37 and n = 2, the image ends at 25.
    if (n > (d - 4) / 4 || (d - 4) - 4 * n < 1) return std::nullopt;
    const std::size_t image_end = d - 4 - 4 * n;
    // Every listed field must lie in the image and hold an offset inside it.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t field = le32(p, image_end + 4 * i);
        // The order matters: field is compared with image_end before the subtraction, which would
        // otherwise wrap, and le32 runs only once four bytes are known to be there.
        if (field > image_end || image_end - field < 4 || le32(p, field) > image_end) return std::nullopt;
    }
    std::vector<document_record> out;
    std::size_t at = 0;
    for (;;) {
        if (at >= image_end) return std::nullopt;
        if (p[at] == end_byte) return out;
        if (p[at] != cell_byte || image_end - at < cell_size) return std::nullopt;
        const std::size_t next = le32(p, at + 8);
        // The next cell must lie beyond this one and inside the image, so at grows with each round
        // and the loop comes to an end.
        if (next < at + cell_size || next >= image_end) return std::nullopt;
        const room m{p, at + cell_size, next};
        std::optional<document_record> rec = read_record(m, le32(p, at + 4));
        if (!rec) return std::nullopt;
        out.push_back(std::move(*rec));
        at = next;
    }
}

}  // namespace mdr
