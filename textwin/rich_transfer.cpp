// Rich text between the document and the rich editors: the one-font template for plain text,
// the editor's RTF out, and an Object's rich text read or put on the clipboard straight from
// its Contents, without a window.
#include "textwin/rich_transfer.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "files/paths.h"
#include "platform/richedit/rich_editor.h"
#include "platform/richedit/rtf.h"
#include "shell/error_reporter.h"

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

// ---------------------------------------------------------------- [SECTION] Conversions

std::string rtf_template(const std::string& rtf_body) {
    return template_head() + "\\pard\\plain\\f0\\fs" + std::to_string(template_size()) + " " + rtf_body + "\r\n" +
           "\\par }\r\n";
}

std::string plain_text_to_rtf(const std::string& text) { return rtf_template(escaped_lines(text)); }

std::string text_to_rtf(const std::string& text) {
    if (text.starts_with(rtf_signature)) return text;
    return plain_text_to_rtf(text);
}

bool is_empty_rich_text(const std::string& text) { return text == plain_text_to_rtf(""); }

// ---------------------------------------------------------------- [SECTION] Streams

std::optional<std::string> rich_window_rtf(int modified, std::uint16_t, window_id control,
                                           const std::string& old_contents) {
    if (modified == 0) return old_contents;
    std::string rtf = richedit::stream_out_rtf(control);
    if (rtf.empty()) return std::nullopt;
    return rtf;
}

// ---------------------------------------------------------------- [SECTION] Without a window

std::string get_rich_object_text(std::uint16_t ref) {
    const std::optional<std::string> contents = get_object_contents(ref);
    if (!contents || contents->empty()) return {};
    return richedit::rtf_plain_text(richedit::read_rtf(text_to_rtf(*contents)).document);
}

void copy_object_rich_text(std::uint16_t ref) {
    const std::optional<std::string> contents = get_object_contents(ref);
    if (!contents) return;
    // Our writer's RTF, as Copy in an editor gives it: the Contents are not passed on as they are.
    const richedit::rtf_document doc = richedit::read_rtf(text_to_rtf(*contents)).document;
    richedit::put_rich_clipboard(richedit::write_rtf(doc), richedit::rtf_plain_text(doc));
}

}  // namespace mdr
