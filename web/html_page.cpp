// The Save As HTML page built as one text: header with styles and the page script, the image
// map, the contents list, the Objects' sections and the footer.
#include "web/html_page.h"

#include <algorithm>
#include <cstdio>

#include "document/action_codes.h"
#include "document/action_table.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/sequence_table.h"
#include "platform/gui/draw.h"
#include "textwin/document_characters.h"
#include "textwin/rich_transfer.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

// The hyperfield marks of hypertext: chr(11) visible chr(14) code extension chr(15).
constexpr char field_start = '\x0b';
// These marks are below 0x20, and html_escape copies such bytes unchanged. That lets
// html_convert_hyperfields find the fields in text that is already escaped; drop_controls may run
// only after it.
constexpr char field_code = '\x0e';
constexpr char field_end = '\x0f';
// How many characters of an Object's text its AREA shows as ALT.
constexpr std::size_t alt_characters = 30;

// Characters an HTML page may not hold even as references.
bool is_html_character(char32_t c) {
    if (c >= 0x7F && c <= 0x9F) return false;
    if (c >= 0xFDD0 && c <= 0xFDEF) return false;
    // Catches the last two code points of each plane: 0x1FFFF & 0xFFFE is 0xFFFE, just as for
    // 0xFFFF.
    return (c & 0xFFFE) != 0xFFFE;
}

// Removes the C0 controls left after the hyperfields were read; line feeds stay when asked.
std::string drop_controls(std::string_view text, bool keep_line_feeds) {
    // Tabs stay in either case. Carriage returns go, so text whose lines end with them must be
    // converted before this.
    const auto control = [keep_line_feeds](char ch) {
        return static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && !(keep_line_feeds && ch == '\n');
    };
    if (std::none_of(text.begin(), text.end(), control)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        if (!control(ch)) out += ch;
    return out;
}

// A document text on one line of the page: escaped, without control characters.
std::string line_text(std::string_view text) { return drop_controls(html_escape(text), false); }

// ALT text: the document text's first characters without controls, escaped, on one line.
std::string alt_text(std::string_view text) {
    std::string plain;
    // Thirty UTF-8 characters take at most 30 * 4 = 120 bytes, so a long document is not escaped
    // whole for a short ALT text.
    plain.reserve(std::min(text.size(), alt_characters * 4));
    for (std::size_t i = 0; i < text.size() && plain.size() < alt_characters * 4; ++i) {
        const char ch = text[i];
        if (ch == field_start || ch == field_code || ch == field_end) continue;
        // A control becomes a blank, not nothing, so words on two lines do not run together: "a",
        // line feed, "b" reads "a b".
        plain += static_cast<unsigned char>(ch) < 0x20 ? ' ' : ch;
    }
    // Counted after escaping, so a reference is never cut.
    std::string escaped = html_escape(plain);
    // i moves in bytes while count counts shown characters.
    std::size_t i = 0;
    for (std::size_t count = 0; i < escaped.size() && count < alt_characters; ++count) {
        if (escaped[i] == '&') {
            // A reference such as "&amp;" moves i by five bytes but counts as one character.
            // html_escape turns a bare '&' into a reference, so the ';' is found.
            i = escaped.find(';', i) + 1;
            continue;
        }
        ++i;
        while (i < escaped.size() && (static_cast<unsigned char>(escaped[i]) & 0xC0) == 0x80) ++i;
    }
    return escaped.substr(0, std::min(i, escaped.size()));
}

// A font face for a style rule: letters, digits, blanks and a few signs; anything that could
// end the rule or the style element goes.
std::string css_font_face(std::string_view face) {
    // Quotes, semicolons, braces and angle brackets are left out, so the face cannot leave its
    // quoted string in the style rule.
    std::string out;
    for (char ch : face) {
        const auto b = static_cast<unsigned char>(ch);
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ' ||
            ch == '-' || ch == '_' || ch == '.')
            out += ch;
        else if (b >= 0x80)
            out += ch;  // letters of other scripts; the page is UTF-8, checked below
    }
    // Bytes above 0x7F that do not form UTF-8 are read as the escape reads them.
    std::string face_text = html_escape(out);
    // References are not decoded inside a style element, so a face that would need one is replaced
    // by the generic family.
    if (face_text.find('&') != std::string::npos) return "sans-serif";
    // sans-serif stands without quotes because CSS would read the quoted word as the name of a
    // font.
    return face_text.empty() ? "sans-serif" : "\"" + face_text + "\"";
}

// Paragraphs of text whose line feeds end lines: an empty line ends a paragraph.
std::string paragraphs(std::string_view text) {
    // The text must be escaped already, as it is copied unchanged. For "a", line feed, "b", three
    // line feeds, "c", the first paragraph holds a and b with a break between them and the second
    // holds c; the extra line feed is trimmed.
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t i = 0;
    // At the end of the text end is text.size(), so i = end + 2 passes the limit and stops the
    // loop. Empty text makes one round and adds nothing.
    while (i <= text.size()) {
        std::size_t end = text.find("\n\n", i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(i, end - i);
        while (!para.empty() && para.front() == '\n') para.remove_prefix(1);
        while (!para.empty() && para.back() == '\n') para.remove_suffix(1);
        if (!para.empty()) {
            out += "<p>";
            for (std::size_t k = 0; k <= para.size();) {
                const std::size_t line_end = std::min(para.find('\n', k), para.size());
                out.append(para.substr(k, line_end - k));
                // The paragraph's last line gets no break.
                if (line_end < para.size()) out += "<br>\n";
                k = line_end + 1;
            }
            out += "</p>\n";
        }
        i = end + 2;
    }
    return out;
}

// Characters of a link target that must be encoded to stay one valid address.
std::string encode_link(std::string_view url) {
    // '%' is left alone, so an address that is already encoded is not encoded twice. Quotes are no
    // concern here, because callers pass escaped text.
    std::string out;
    for (char ch : url) {
        if (ch == ' ')
            out += "%20";
        else if (ch == '\\')
            out += "%5C";
        else
            out += ch;
    }
    return out;
}

// The extension of the page's file name, with its dot; "" when it has none.
std::string page_extension(const std::string& page_path) {
    const std::size_t slash = page_path.rfind('/');
    const std::size_t dot = page_path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    // Keeps the dot, since the result is put straight behind a name that has lost its own
    // extension.
    return page_path.substr(dot);
}

std::string text_window_script(std::uint16_t ref, const html_page_request& request) {
    // 400 by 300 is used when the request brings no size function.
    const auto [w, h] = request.text_window_size ? request.text_window_size(ref) : std::pair<int, int>{400, 300};
    const std::string anchor = "#" + std::to_string(ref);
    // For ref 12 the link goes to "#12", the id of that Object's section. The page script has to
    // define opentextwin; if that returns false, the browser does not follow the link.
    return "href=\"" + anchor + "\" onclick=\"return opentextwin('" + anchor + "'," + std::to_string(w) + "," +
           std::to_string(h) + ")\"";
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Texts

std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    const auto plain = [](unsigned char b) {
        // Both kinds of quote are excluded, so the escaped result can stand inside an attribute
        // value.
        return b >= 0x20 && b < 0x7F && b != '&' && b != '<' && b != '>' && b != '"' && b != '\'';
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (plain(b) || b == '\n') {
            // Runs of plain characters are copied whole: the common case costs one copy.
            std::size_t end = i + 1;
            while (end < text.size() && (plain(static_cast<unsigned char>(text[end])) || text[end] == '\n')) ++end;
            out.append(text.data() + i, end - i);
            i = end;
            continue;
        }
        if (b < 0x80) {
            switch (b) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                case '\'': out += "&#39;"; break;
                case 0x7F: break;
                // Controls below 0x20 pass unchanged: the hyperfield marks and carriage returns
                // are still needed by later steps, and drop_controls removes what is left.
                default: out += static_cast<char>(b);
            }
            ++i;
            continue;
        }
        // This call has to move i past the bytes it read, as nothing else on this path does.
        const char32_t c = next_document_character(text, i);
        if (is_html_character(c)) append_utf8(out, c);
    }
    return out;
}

std::optional<std::string> html_link_target(std::string_view escaped) {
    std::string url;
    for (char ch : escaped)
        if (static_cast<unsigned char>(ch) > 0x20 || ch == ' ') url += ch;
    while (!url.empty() && url.front() == ' ') url.erase(0, 1);
    while (!url.empty() && url.back() == ' ') url.pop_back();
    // Text that was only blanks and controls gives no link.
    if (url.empty()) return std::nullopt;
    const std::size_t stop = url.find_first_of(":/?#");
    // A colon marks a scheme only when it comes before any '/', '?' or '#'. So "a/b:c" is a
    // relative path, while "c:/x" has the scheme "c" and is refused.
    if (stop != std::string::npos && url[stop] == ':') {
        std::string scheme = url.substr(0, stop);
        // Only the copy used for the comparison is lowered; the link keeps the letters as typed.
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
        if (scheme != "http" && scheme != "https" && scheme != "mailto") return std::nullopt;
    }
    return encode_link(url);
}

// Works on escaped text and adds the link tags itself, so escaping must not follow. A field with
// visible text "site" and code "49page.htm" becomes a link to page.htm that shows "site".
std::optional<std::string> html_convert_hyperfields(std::string_view escaped) {
    std::string out;
    out.reserve(escaped.size());
    std::size_t i = 0;
    while (i < escaped.size()) {
        const std::size_t start = escaped.find(field_start, i);
        if (start == std::string_view::npos) {
            out.append(escaped.substr(i));
            break;
        }
        out.append(escaped.substr(i, start - i));
        const std::size_t end = escaped.find(field_end, start);
        // A field without its end mark, or below without its code mark, fails the whole text
        // instead of giving a half-converted one.
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view field = escaped.substr(start + 1, end - start - 1);
        const std::size_t code = field.find(field_code);
        if (code == std::string_view::npos) return std::nullopt;
        const std::string_view visible = field.substr(0, code);
        const std::string_view rest = field.substr(code + 1);
        std::optional<std::string> target;
        // Only code 49 can make a link. With another code, or a refused target, the visible part
        // stays as ordinary text.
        if (rest.starts_with("49")) target = html_link_target(rest.substr(2));
        if (target)
            out += "<a href=\"" + *target + "\">" + std::string(visible) + "</a>";
        else
            out.append(visible);
        i = end + 1;
    }
    return out;
}

std::string html_color_hex(std::int32_t code) {
    // code names a parameter, not a colour: the parameter's value is looked up in the palette.
    const gui::colour c = get_palette_color(get_para(code));
    // Six digits and the terminator fit: red 255, green 128, blue 0 give "FF8000". The caller adds
    // the "#".
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", gui::red_of(c), gui::green_of(c), gui::blue_of(c));
    return buf;
}

// ---------------------------------------------------------------- [SECTION] Per Object

std::optional<std::string> html_object_body(std::int32_t action, std::uint16_t ref, const std::string& contents) {
    if (action == action_code::open_hypertext) {
        const std::optional<std::string> text = html_convert_hyperfields(html_escape(contents));
        // None leaves the Object's section out of the page.
        if (!text) return std::nullopt;
        return paragraphs(drop_controls(*text, true));
    }
    if (action == action_code::open_rich_text) {
        std::string text = html_escape(get_rich_object_text(ref));
        std::string lines;
        lines.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Both CR LF and a lone CR become one line feed. Left as they are, the CRs would be
            // dropped by drop_controls, and lines ended by CR alone would join.
            if (text[i] == '\r') {
                lines += '\n';
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            } else {
                lines += text[i];
            }
        }
        return paragraphs(drop_controls(lines, true));
    }
    // Other actions have no text to show, but the empty result still gives them a heading for the
    // contents list to link to.
    return "";
}

// Builds the part of an area that depends on the Object's action. None means the picture has no
// clickable area for it; the contents list does not depend on this.
std::optional<std::string> html_area_attributes(std::int32_t action, std::uint16_t ref, const std::string& contents,
                                                const html_page_request& request) {
    switch (action) {
        case action_code::open_hypertext:
            return "alt=\"" + alt_text(contents) + "\" " + text_window_script(ref, request);
        case action_code::open_rich_text:
            return "alt=\"" + alt_text(get_rich_object_text(ref)) + "\" " + text_window_script(ref, request);
        case action_code::open_mindara_file:
        case action_code::open_sub_mindara_file: {
            const std::optional<action_extension> ext = parse_action_extension(contents);
            // The test also guarantees the four characters cut off below. It is case-sensitive, so
            // a name ending in ".MDR" gets no area.
            if (!ext || !ext->file_name.ends_with(".mdr")) return std::nullopt;
            // Links to the page of the other document, taken to have this page's extension:
            // "plan.mdr" from a page "out.htm" leads to "plan.htm".
            const std::string name =
                ext->file_name.substr(0, ext->file_name.size() - 4) + page_extension(request.page_path);
            const std::string escaped = html_escape(name);
            // "note:1.htm" is refused here because "note" reads as a scheme; with "./" in front
            // the slash comes first and the name passes as relative.
            std::optional<std::string> target = html_link_target(escaped);
            // A name whose first part looks like a scheme is still a file beside the page.
            if (!target) target = html_link_target("./" + escaped);
            if (!target) return std::nullopt;
            return "alt=\"" + alt_text(name) + "\" href=\"" + *target + "\"";
        }
        case action_code::open_file:
        case action_code::open_url: {
            const std::optional<std::string> target = html_link_target(html_escape(contents));
            if (!target) return std::nullopt;
            return "alt=\"" + alt_text(contents) + "\" href=\"" + *target + "\"";
        }
        // The false result keeps the browser from following "#" after the step back.
        case action_code::back: return std::string("alt=\"Back\" href=\"#\" onclick=\"history.go(-1); return false\"");
        default: return std::nullopt;
    }
}

// ---------------------------------------------------------------- [SECTION] The page

std::optional<std::vector<std::uint16_t>> html_sequence_refs() {
    if (obj_seq_.empty()) return std::nullopt;
    // The first row's position is taken as the number of places; the clamp bounds the vector below
    // whatever the row holds.
    const std::int32_t n = std::clamp<std::int32_t>(obj_seq_[obj_seq_.first()].position, 0, 65535);
    // A place holds the first row numbered with it, as the sequence lookups take it.
    std::vector<std::int32_t> at(static_cast<std::size_t>(n) + 1, -1);
    for (const sequence_row& row : obj_seq_) {
        if (row.position < 1 || row.position > n) continue;
        std::int32_t& slot = at[static_cast<std::size_t>(row.position)];
        // If refs 7 and 9 both stand at place 2, 7 stays. A negative ref leaves the place open for
        // a later row.
        if (slot < 0) slot = row.ref;
    }
    std::vector<std::uint16_t> refs;
    refs.reserve(at.size());
    // Places without a row are skipped, so the list closes up: with only places 1 and 3 filled it
    // has two refs.
    for (std::size_t p = 1; p < at.size(); ++p)
        if (at[p] >= 0) refs.push_back(static_cast<std::uint16_t>(at[p]));
    return refs;
}

// Puts the page together from top to bottom. The ref number ties its parts: areas and contents
// entries link to "#" and the ref, and the sections carry it as their id. Without a sequence the
// result is an empty text.
std::string build_html_page(const html_page_request& request) {
    const std::optional<std::vector<std::uint16_t>> refs = html_sequence_refs();
    if (!refs) return "";
    std::string page;
    const std::string title = line_text(get_string_para(para::title));
    page += "<!DOCTYPE html>\n<!-- Created using Mindara Zizi Zadiruvez -->\n<html>\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<title>" + (title.empty() ? std::string("Mindara") : title) + "</title>\n";
    page += "<style>\nbody { background-color: #" + html_color_hex(para::background_colour) +
            "; color: #000000; }\na:link { color: #CC0000; }\na:visited { color: #0033CC; }\n.ids { font-family: " +
            css_font_face(get_string_para(para::id_font_face)) + "; }\n.text { font-family: " +
            css_font_face(get_string_para(para::text_window_font_face)) +
            "; }\nimg.diagram { border: 0; }\ntable.page { background-color: #FFFFFF; border: 1px outset; "
            "border-spacing: 4px; }\ntable.page td { border: 1px inset; }\n</style>\n";
    // The script is the program's own file; it must not end the element early.
    std::string script = request.script;
    // In a script string "<\/" means the same as "</", but does not end the element. The
    // replacement no longer contains "</", so searching again from the same place moves on.
    for (std::size_t at = 0; (at = script.find("</", at)) != std::string::npos;) script.replace(at, 2, "<\\/");
    if (!script.empty()) page += "<script>\n" + script + "\n</script>\n";
    page += "</head>\n\n<body>\n";
    // The usemap name must match the name of the map element below.
    page += "<p><img class=\"diagram\" src=\"" + encode_link(line_text(request.picture_name)) + "\" alt=\"" +
            (title.empty() ? std::string("Diagram") : title) + "\" usemap=\"#mindaramap\"></p>\n\n";

    // The objects are read once for the three lists.
    struct entry {
        std::uint16_t ref;
        // Points into the object table, so that table must not change until the page is complete.
        const object_row* object;
    };
    std::vector<entry> objects;
    objects.reserve(refs->size());
    for (std::uint16_t ref : *refs)
        if (const object_row* o = find_object(ref)) objects.push_back({ref, o});

    page += "<map name=\"mindaramap\">\n";
    // Browsers take the first area listed when areas overlap, so the Object earlier in the
    // sequence gets the click.
    for (const entry& e : objects) {
        const std::optional<rect> r = request.area_rect ? request.area_rect(e.ref) : std::nullopt;
        if (!r) continue;
        const std::optional<std::string> attributes =
            html_area_attributes(e.object->action, e.ref, e.object->contents, request);
        if (!attributes) continue;
        // HTML expects left, top, right, bottom, but the mapped corners may be swapped: corners
        // (40, 90) and (10, 20) give "10,20,40,90".
        page += "<area shape=\"rect\" coords=\"" + std::to_string(std::min(r->left, r->right)) + "," +
                std::to_string(std::min(r->top, r->bottom)) + "," + std::to_string(std::max(r->left, r->right)) + "," +
                std::to_string(std::max(r->top, r->bottom)) + "\" " + *attributes + ">\n";
    }
    page += "</map>\n\n<table class=\"page\">\n<tr><td class=\"ids\">\n<h3>Contents</h3>\n";
    // With no Objects the list element is left out, since it would be empty.
    if (!objects.empty()) {
        page += "<ul>\n";
        for (const entry& e : objects)
            page += "<li><a href=\"#" + std::to_string(e.ref) + "\"><strong>" +
                    line_text(e.object->id) + "</strong></a></li>\n";
        page += "</ul>\n";
    }
    page += "</td></tr>\n<tr><td><hr></td></tr>\n";
    for (const entry& e : objects) {
        const std::optional<std::string> body = html_object_body(e.object->action, e.ref, e.object->contents);
        if (!body) continue;
        page += "<tr><td>\n<h3 class=\"ids\" id=\"" + std::to_string(e.ref) + "\">" +
                line_text(e.object->id) + "</h3>\n";
        // An empty body keeps its heading, and with it the id that the contents entry jumps to.
        if (!body->empty()) page += "<div class=\"text\">\n" + *body + "</div>\n";
        page += "</td></tr>\n";
    }
    // The request holds the name and the date as raw text; they are escaped here.
    if (request.add_filename_and_date)
        page += "<tr><td>\n<p><i>Mindara File: " + line_text(request.document_name) +
                "<br>\nLast modified: " + line_text(request.date_time) + "</i></p>\n</td></tr>\n";
    page += "</table>\n</body>\n</html>\n";
    return page;
}

}  // namespace mdr
