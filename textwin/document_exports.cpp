// The XML, text and RTF exports of Save As. Each is built as one string and written through a
// temporary file, so a failed write leaves the old file whole; the RTF report is assembled as
// one rich-text model, so the clipboard is never touched.
//
// [SECTION] XML   [SECTION] Text report   [SECTION] RTF report   [SECTION] Writing
#include "textwin/document_exports.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/rich_text.h"
#include "document/save_document.h"
#include "document/sequence_table.h"
#include "files/file_state.h"
#include "levels/outline_text.h"
#include "levels/sequencing.h"
#include "platform/error.h"
#include "platform/gui/code_page.h"
#include "platform/richedit/rtf.h"
#include "shell/ui/error_reporter.h"
#include "shell/ui/window_services.h"
#include "shell/util/dates.h"
#include "shell/util/file_utils.h"
#include "textwin/document_characters.h"
#include "textwin/hypertext_window.h"
#include "textwin/rich_window.h"

namespace mdr {

namespace {

constexpr std::string_view separator = "===========================================";

// Characters XML 1.0 can hold; the others (most control characters, U+FFFE, U+FFFF) are not
// even allowed as references.
bool is_xml_character(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// ---------------------------------------------------------------- [SECTION] XML

// Appends text escaped for XML. In an attribute, tab and line ends are references, since a
// parser turns them into blanks; in element text a line feed is a CR LF line end and a lone
// CR a reference. Linear in the text.
void append_xml_text(std::string& out, std::string_view text, bool attribute) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x80 && b != '&' && b != '<' && b != '>' && b != '"' && b != '\'') {
            std::size_t plain = i + 1;
            while (plain < text.size()) {
                const unsigned char p = static_cast<unsigned char>(text[plain]);
                if (p < 0x20 || p >= 0x80 || p == '&' || p == '<' || p == '>' || p == '"' || p == '\'') break;
                ++plain;
            }
            out.append(text.data() + i, plain - i);
            i = plain;
            continue;
        }
        char32_t c = next_document_character(text, i);
        switch (c) {
            case '&': out += "&amp;"; continue;
            case '<': out += "&lt;"; continue;
            case '>': out += "&gt;"; continue;
            case '"': out += "&quot;"; continue;
            case '\'': out += "&apos;"; continue;
            case '\t':
                out += attribute ? "&#9;" : "\t";
                continue;
            case '\n':
                out += attribute ? "&#10;" : "\r\n";
                continue;
            case '\r':
                if (!attribute && i < text.size() && text[i] == '\n') {
                    out += "\r\n";
                    ++i;
                } else {
                    out += "&#13;";
                }
                continue;
            default: break;
        }
        if (!is_xml_character(c)) c = replacement_character;
        append_utf8(out, c);
    }
}

template <class N>
void append_number(std::string& out, N value, int base = 10) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, base);
    out.append(buf, r.ptr);
}

void append_attribute(std::string& out, std::string_view name, std::int64_t value) {
    out += ' ';
    out += name;
    out += "=\"";
    append_number(out, value);
    out += '"';
}

void append_text_attribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    append_xml_text(out, value, true);
    out += '"';
}

void append_object(std::string& out, const object_row& o) {
    out += "    <Object";
    append_attribute(out, "Ref", o.ref);
    append_text_attribute(out, "ID", o.id);
    append_attribute(out, "Level", o.level);
    append_attribute(out, "X", o.x);
    append_attribute(out, "Y", o.y);
    append_attribute(out, "Color", o.color);
    append_attribute(out, "Action", o.action);
    append_attribute(out, "Shape", o.shape);
    append_attribute(out, "Size", o.size);
    append_attribute(out, "Style", o.style);
    out += ">\r\n";
    if (!o.contents.empty()) {
        append_xml_text(out, o.contents, false);
        out += "\r\n";
    }
    out += "    </Object>";
}

// The form and variant field is split at 65536, so Shape is 0 and Style the whole field for
// every Link the program makes; readers of the format rely on these numbers.
void append_link(std::string& out, const link_row& b) {
    out += "    <Link";
    append_attribute(out, "Ref1", b.ref1);
    append_attribute(out, "Ref2", b.ref2);
    append_attribute(out, "Shape", b.shape_style / 65536);
    append_attribute(out, "Style", b.shape_style % 65536);
    append_attribute(out, "Color", b.label_pos_color % 65536);
    out += " Bits=\"";
    std::string hex;
    append_number(hex, b.bits, 16);
    for (char& ch : hex) ch = static_cast<char>(ch >= 'a' && ch <= 'f' ? ch - 'a' + 'A' : ch);
    out += hex;
    out += '"';
    append_attribute(out, "LabelPos", b.label_pos_color / 65536);
    append_text_attribute(out, "Label", b.label);
    out += "/>";
}

// A block: its opening tag, the elements a line each, its closing tag; an empty table leaves
// one empty line between the two tags.
template <class Table, class F>
void append_block(std::string& out, std::string_view name, const Table& table, F&& element) {
    out += "  <";
    out += name;
    out += ">\r\n";
    bool first = true;
    for (const auto& row : table) {
        if (!first) out += "\r\n";
        first = false;
        element(out, row);
    }
    out += "\r\n  </";
    out += name;
    out += '>';
}

// ---------------------------------------------------------------- [SECTION] Text report

// Every line feed as CR LF; a CR LF stays one line end.
std::string with_crlf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& l : lines) size += l.size() + 1;
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

std::string document_file_name() {
    const std::optional<current_file> f = current_file_name();
    return f ? f->full_name : std::string();
}

// ---------------------------------------------------------------- [SECTION] RTF report

using richedit::rtf_document;
using richedit::rtf_paragraph;
using richedit::rtf_run;

// Control characters other than tab and line feed would reach a reader raw: each becomes U+FFFD.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if ((b < 0x20 && b != '\t' && b != '\n') || b == 0x7F)
            append_utf8(out, replacement_character);
        else
            out += ch;
    }
    return out;
}

// The report as the text window would hold it after each piece was pasted at its end: a
// piece's text continues the last paragraph, each line end starts a new one, and a rich
// Object's paragraphs come in with their fonts and colours added to the report's tables.
class rtf_report {
public:
    rtf_report() {
        doc_ = richedit::read_rtf(plain_text_to_rtf("")).document;
        doc_.paragraphs.clear();
        const rtf_document sample = richedit::read_rtf(plain_text_to_rtf("x")).document;
        if (!sample.paragraphs.empty() && !sample.paragraphs[0].runs.empty()) plain_ = sample.paragraphs[0].runs[0];
        plain_.text.clear();
    }

    void add_plain(std::string_view text) {
        std::size_t from = 0;
        while (true) {
            std::size_t end = text.find_first_of("\r\n", from);
            const std::string_view piece = text.substr(from, end == std::string_view::npos ? end : end - from);
            if (!piece.empty()) {
                rtf_run r = plain_;
                r.text = printable(piece);
                open_.runs.push_back(std::move(r));
            }
            if (end == std::string_view::npos) return;
            if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
            end_paragraph();
            from = end + 1;
        }
    }

    void add_rich(const rtf_document& d) {
        std::vector<int> fonts(d.fonts.size(), 0);
        for (std::size_t i = 0; i < d.fonts.size(); ++i) fonts[i] = font_index(d.fonts[i]);
        std::vector<int> colours(d.colours.size(), 0);
        for (std::size_t i = 0; i < d.colours.size(); ++i) colours[i] = colour_index(d.colours[i]);
        const int field_base = static_cast<int>(doc_.fields.size());
        doc_.fields.insert(doc_.fields.end(), d.fields.begin(), d.fields.end());
        auto remap = [&](rtf_run r) {
            r.font = r.font >= 0 && static_cast<std::size_t>(r.font) < fonts.size() ? fonts[r.font] : 0;
            r.colour = r.colour > 0 && static_cast<std::size_t>(r.colour) < colours.size() ? colours[r.colour] : 0;
            if (r.field >= 0) r.field += field_base;
            if (!r.is_picture && r.carried.empty()) r.text = printable(r.text);
            return r;
        };
        for (std::size_t k = 0; k < d.paragraphs.size(); ++k) {
            const rtf_paragraph& p = d.paragraphs[k];
            if (k > 0) end_paragraph();
            if (open_.runs.empty()) {
                std::vector<rtf_run> kept = std::move(open_.runs);
                open_ = p;
                open_.runs = std::move(kept);
            }
            for (const rtf_run& r : p.runs) open_.runs.push_back(remap(r));
        }
    }

    std::string finish() {
        end_paragraph();
        return richedit::write_rtf(doc_);
    }

private:
    void end_paragraph() {
        doc_.paragraphs.push_back(std::move(open_));
        open_ = rtf_paragraph{};
    }

    int font_index(const richedit::rtf_font& f) {
        for (std::size_t i = 0; i < doc_.fonts.size(); ++i)
            if (doc_.fonts[i] == f) return static_cast<int>(i);
        doc_.fonts.push_back(f);
        return static_cast<int>(doc_.fonts.size() - 1);
    }

    // Index 0 stays the automatic colour, as the runs of plain text take it.
    int colour_index(const richedit::rtf_colour& c) {
        if (c.automatic) return 0;
        if (doc_.colours.empty()) doc_.colours.push_back({true, 0, 0, 0});
        for (std::size_t i = 1; i < doc_.colours.size(); ++i)
            if (doc_.colours[i] == c) return static_cast<int>(i);
        doc_.colours.push_back(c);
        return static_cast<int>(doc_.colours.size() - 1);
    }

    rtf_document doc_;
    rtf_run plain_;
    rtf_paragraph open_;
};

std::string crlf_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += "\r\n";
        out += lines[i];
    }
    return out;
}

// ---------------------------------------------------------------- [SECTION] Writing

// False after reporting "Saving %s".
bool write_export(const std::string& file_name, std::string_view text) {
    try {
        write_text_file(file_name, text, export_permissions());
    } catch (const numbered_error& e) {
        report_error("Saving %s", file_name, e.number());
        return false;
    }
    return true;
}

}  // namespace

std::string xml_export_text() {
    std::size_t estimate = 256 + 40 * p_.size();
    for (const object_row& o : j_) estimate += 160 + o.id.size() + o.contents.size();
    for (const link_row& b : b_) estimate += 140 + b.label.size();
    std::string out;
    out.reserve(estimate + estimate / 16);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE MindaraFile SYSTEM \"mindara.dtd\">\r\n<MindaraFile>\r\n";
    append_block(out, "Parameters", p_, [](std::string& o, const num_param_row& p) {
        o += "    <Para";
        append_attribute(o, "Num", p.code);
        append_attribute(o, "Value", p.value);
        o += "/>";
    });
    out += "\r\n";
    append_block(out, "Objects", j_, append_object);
    out += "\r\n";
    append_block(out, "Links", b_, append_link);
    out += "\r\n</MindaraFile>";
    return out;
}

std::optional<std::string> text_export_text() {
    const std::vector<std::string> outline = get_sequence_text(9);
    if (obj_seq_.empty()) return std::nullopt;
    const std::string rule = "\n" + std::string(separator) + "\n\n";
    std::string text = "TITLE: " + get_string_para(para::title) + "\nCONTENTS:\n";
    text += joined(outline);
    text += rule;
    text += joined(get_sequence_text(1));
    text += rule + "Mindara File: " + document_file_name() + "\nLast modified: " + format_current_date_time(5) + "\n";
    return with_crlf(text);
}

std::optional<std::string> rtf_export_text() {
    const std::vector<std::string> outline = get_sequence_text(9);
    if (obj_seq_.empty()) return std::nullopt;
    const std::string rule = std::string(separator) + "\r\n\n";
    rtf_report report;
    report.add_plain("TITLE: " + get_string_para(para::title) + "\r\n\nCONTENTS:\r\n\n" + crlf_lines(outline) +
                     "\r\n\n" + rule);
    for (const outline_heading& h : get_sequence_headings()) {
        report.add_plain(h.heading + "\r\n\n");
        const object_row* o = find_object(h.ref);
        if (o && o->action == action_code::open_rich_text)
            report.add_rich(richedit::read_rtf(text_to_rtf(o->contents)).document);
        else if (o)
            report.add_plain(o->contents);
        report.add_plain("\r\n\n\n");
    }
    report.add_plain(rule + "Mindara File: " + document_file_name() + "\r\nLast modified: " + format_current_date_time(5));
    return report.finish();
}

bool export_xml(const std::string& file_name) {
    if (!write_export(file_name, xml_export_text())) return false;
    open_hypertext_window(0, file_name, text_kind::text_file, false);
    remove_temporary_links();
    return true;
}

bool export_text(const std::string& file_name) {
    compute_sequence(document_sequence_method);
    const std::optional<std::string> text = text_export_text();
    if (!text || !write_export(file_name, *text)) return false;
    open_hypertext_window(0, file_name, text_kind::text_file, false);
    remove_temporary_links();
    return true;
}

bool export_rtf(const std::string& file_name) {
    compute_sequence(document_sequence_method);
    const std::optional<std::string> rtf = rtf_export_text();
    if (!rtf || !write_export(file_name, *rtf)) return false;
    const window_id win = open_rich_text_window(0, file_name, rich_open::normal, 0);
    remove_temporary_links();
    if (win != no_window) set_focus_quietly(win);
    return true;
}

}  // namespace mdr
