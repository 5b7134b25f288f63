// The one-font RTF template around plain text, filled from the document's text-window font.
#include "document/rich_text.h"

#include <cstdint>
#include <string_view>

#include "document/para_codes.h"
#include "document/params.h"
#include "platform/richedit/rtf.h"

namespace mdr {

namespace {

// "{\rtf1\ansi\deff0{\fonttbl{\f0\fnil %s;}}" with the text-window face. A ";" would end the
// font's entry early, so it is left out of the name.
std::string template_head() {
    std::string face = richedit::rtf_escape(get_string_para(para::text_window_font_face));
    std::erase(face, ';');
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil " + face + ";}}\r\n";
}

int template_size() {
    const std::int64_t p = get_para(para::text_window_font);
    return static_cast<int>(2 * p + 20);
}

// Each line escaped on its own, the lines joined by "\par" CR LF; a CR before a LF goes.
std::string escaped_lines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t from = 0;
    while (true) {
        const std::size_t lf = text.find('\n', from);
        std::string_view line = text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from);
        if (lf != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        out += richedit::rtf_escape(line);
        if (lf == std::string_view::npos) break;
        out += "\\par\r\n";
        from = lf + 1;
    }
    return out;
}

}  // namespace

std::string rtf_template(const std::string& rtf_body) {
    return template_head() + "\\pard\\plain\\f0\\fs" + std::to_string(template_size()) + " " + rtf_body + "\r\n" +
           "\\par }\r\n";
}

std::string plain_text_to_rtf(const std::string& text) { return rtf_template(escaped_lines(text)); }

std::string text_to_rtf(const std::string& text) {
    if (text.starts_with(rtf_signature)) return text;
    return plain_text_to_rtf(text);
}

}  // namespace mdr
