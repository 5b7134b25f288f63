// The format number check and the conversions of documents of older formats.
//
// Document values are untrusted: every sum or product of them is computed in 64 bits and
// wrapped to the field's width, never left to overflow.
#include "document/migration.h"
#include "shell/state/change_marks.h"

#include <utility>

#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "shell/seams.h"

namespace mdr {

namespace {

// The formats below which the older conversions run.
constexpr std::int32_t format_20110 = 20110;  // picture file names, arrow bits, lower levels
constexpr std::int32_t format_20010 = 20010;  // link styles, shape curvatures

// The low 32 bits of v, as the signed field holds them.
std::int32_t wrap32(std::int64_t v) { return static_cast<std::int32_t>(v); }

// Visits every row present when it starts exactly once, in table order. visit(handle)
// may take the row off and append rows at the end: those are past the last row of the
// pass, so they are not visited.
template <class Table, class Visit>
void for_each_row_once(Table& table, Visit&& visit) {
    auto h = table.first();
    const auto last = table.last();
    while (h != Table::npos) {
        const auto after = table.next(h);
        const bool at_last = h == last;
        visit(h);
        if (at_last) break;
        h = after;
    }
}

// Rewrites every row in place, keeping the order.
template <class Table, class Change>
void rewrite_rows(Table& table, Change&& change) {
    for_each_row_once(table, [&](auto h) { table.update(h, change); });
}

// Replaces the attachment (key, kind) by row at the end of bin_, so that one row per
// (key, kind) stays the rule even in a file that already held one.
void put_attachment(attachment_row row) {
    bin_.erase_key(by_key, attachment_key(row.key, row.kind));
    bin_.push_back(std::move(row));
}

bool bit(std::uint32_t bits, unsigned n) { return (bits >> n) & 1u; }

// t(i) of the label grid: the integer part of 1.8 i + 3.5, toward zero.
std::int64_t grid_step(std::int64_t i) { return static_cast<std::int64_t>(1.8 * static_cast<double>(i) + 3.5); }

}  // namespace

// ---------------------------------------------------------------- [SECTION] The check

std::string conversion_note_text(const std::string& file_name) {
    return "File " + file_name + " will be converted to Mindara2003 format";
}

version_check check_file_version(std::int32_t version, const std::string& file_name) {
    if (version > file_format_number::newest_accepted) {
        seams::user_output.error_box("Incompatible Mindara file version", "Migrating File");
        return version_check::refused;
    }
    if (version >= file_format_number::oldest_current) return version_check::current;
    // The new-document template is read without a note on every File > New; it is still
    // converted, or an old template would be saved later under the current number with
    // its old records unread (cluster codes lost, link bits misread).
    if (file_name.find("untitled.mdr") != std::string::npos)
        convert_old_records(version);
    else
        migrate_document(version, file_name);
    return version_check::converted;
}

void migrate_document(std::int32_t version, const std::string& file_name) {
    seams::user_output.information_box(conversion_note_text(file_name), "Note");
    convert_old_records(version);
}

void convert_old_records(std::int32_t version) {
    convert_records_before_20110(version);
    convert_cluster_codes();
    convert_link_bits_and_label_positions();
    convert_shape_kinds();
    convert_parameters();
    set_para(para::file_format, file_format_number::current);
}

// ---------------------------------------------------------------- [SECTION] Before 20110

void convert_records_before_20110(std::int32_t version) {
    if (version >= format_20110) return;
    convert_records_before_20010(version);
    convert_picture_file_objects();
    convert_link_arrow_bits();
    convert_lower_level_parameters();
}

void convert_records_before_20010(std::int32_t version) {
    if (version >= format_20010) return;
    mark_document_changed();
    convert_link_styles();
    convert_shape_curvatures();
}

void convert_link_styles() {
    rewrite_rows(b_, [](link_row& l) {
        std::uint32_t style = l.shape_style % 256;
        const std::uint32_t form = l.shape_style / 256;
        std::uint32_t w = l.bits & 0xFFFFu;
        if (style == 6) {
            w |= 0x1000u;
            style = 0;
        }
        if (form == 5 || form == 6) w = (w | 0x2000u) & ~0x4000u;
        l.shape_style = form * 256 + style;
        l.bits = w;
    });
}

void convert_shape_curvatures() {
    const std::int32_t rounded = get_para(para::old_rounded_curvature);
    const std::int32_t curved = get_para(para::old_curve_curvature);
    rewrite_rows(s_, [&](shape_row& s) {
        const std::int32_t add = s.kind == 23 ? rounded : s.kind == 9 ? curved : 0;
        s.curve_fill = static_cast<std::uint16_t>(s.curve_fill + 256u * static_cast<std::uint32_t>(add));
    });
}

void convert_picture_file_objects() {
    rewrite_rows(j_, [](object_row& o) {
        if (o.shape != object_shape::picture_file) return;
        put_attachment({o.ref, attach::picture_file, o.contents, 0, 0, binary{0}});
        o.contents.clear();
    });
}

void convert_link_arrow_bits() {
    rewrite_rows(b_, [](link_row& l) {
        const std::uint32_t n = bit(l.bits, 6) + 2u * bit(l.bits, 10);
        l.bits = (l.bits & ~0x440u) | (n << 17) | (n << 21);
    });
}

void convert_lower_level_parameters() {
    const std::int32_t levels = get_para(para::old_lower_levels);
    if (levels > 0)
        set_para(para::lower_levels_shown, wrap32(std::int64_t{levels} + 1));
    else if (levels == 0 && std::int64_t{get_para(para::highest_level)} - get_para(para::lowest_level) > 0)
        set_para(para::lower_levels_shown, 1);
    set_para(para::old_lower_levels, 0);
}

// ---------------------------------------------------------------- [SECTION] Before 20210

void convert_cluster_codes() {
    const std::int32_t a = wrap32(300 + 10 * std::int64_t{get_para(para::old_cluster_spacing_a)});
    const std::int32_t b = wrap32(100 + 5 * std::int64_t{get_para(para::old_cluster_spacing_b)});
    // Code 0 becomes a row too, unlike set_object_cluster: it carries the spacings.
    while (!c_.empty()) {
        const old_cluster_row c = c_.take(c_.first());
        const auto code = static_cast<std::uint16_t>(c.code);
        put_attachment({c.ref, attach::cluster, "", a, b,
                        binary{static_cast<std::uint8_t>(code & 0xFF), static_cast<std::uint8_t>(code >> 8)}});
    }
    rewrite_rows(j_, [](object_row& o) { o.style &= 0x7FFFu; });
}

void convert_link_bits_and_label_positions() {
    rewrite_rows(b_, [](link_row& l) {
        const std::uint32_t n = bit(l.bits, 7) + 2u * bit(l.bits, 13) + 4u * bit(l.bits, 14);
        l.bits = (l.bits & ~0xE080u) + n * 0x2000u;
        // The position is the high half of the field and the colour the low half; the
        // colour stays whatever the position holds.
        const auto position = static_cast<std::int32_t>(l.label_pos_color >> 16);
        const std::uint32_t colour = l.label_pos_color & 0xFFFFu;
        l.label_pos_color = (static_cast<std::uint32_t>(regrid_label_position(position)) << 16) | colour;
    });
}

std::int32_t regrid_label_position(std::int32_t h) {
    if (h == 0) return 0;
    const std::int64_t k = std::int64_t{h} - 1;
    return wrap32(25 * grid_step(k / 10) + grid_step(k % 10));
}

void convert_shape_kinds() {
    for_each_row_once(s_, [](shape_table::handle h) {
        if (s_[h].kind != 23) return;
        shape_row s = s_.take(h);
        s.kind = 9;
        s_.push_back(std::move(s));
    });
}

void convert_parameters() {
    p_.erase_key(by_key, code_key(para::lower_level_step));
    const std::int32_t scale = get_para(para::old_lower_level_scale);
    p_.erase_key(by_key, code_key(para::old_lower_level_scale));
    p_.push_back({para::lower_level_step, wrap32(5 * std::int64_t{scale} + 25)});

    const std::int32_t old23 = get_para(para::background_scale);
    p_.erase_key(by_key, code_key(para::background_scale));
    p_.push_back({para::background_scale, wrap32(80 - 10 * std::int64_t{old23})});

    if (!p_.find(by_key, code_key(para::font_size(para::text_window_font))))
        p_.push_back({para::font_size(para::text_window_font), 1});
}

}  // namespace mdr
