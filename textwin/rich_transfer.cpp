// Rich text between the document and the rich editors: the empty document, the editor's RTF
// out, and an Object's rich text read or put on the clipboard straight from its Contents,
// without a window.
#include "textwin/rich_transfer.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "document/entities.h"
#include "document/rich_text.h"
#include "files/paths.h"
#include "platform/richedit/rich_editor.h"
#include "platform/richedit/rtf.h"
#include "shell/ui/error_reporter.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Emptiness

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

namespace {

// Our writer's RTF and its plain text, as Copy in an editor gives them: the Contents are not
// passed on as they are. None when there is no such Object.
std::optional<std::pair<std::string, std::string>> object_rich_clip(std::uint16_t ref) {
    const std::optional<std::string> contents = get_object_contents(ref);
    if (!contents) return std::nullopt;
    const richedit::rtf_document doc = richedit::read_rtf(text_to_rtf(*contents)).document;
    return std::pair{richedit::write_rtf(doc), richedit::rtf_plain_text(doc)};
}

}  // namespace

void copy_object_rich_text(std::uint16_t ref) {
    if (const auto clip = object_rich_clip(ref)) richedit::put_rich_clipboard(clip->first, clip->second);
}

bool insert_object_rich_text(std::uint16_t ref, window_id control) {
    const auto clip = object_rich_clip(ref);
    return clip && richedit::insert_rich_text(control, clip->first, clip->second);
}

}  // namespace mdr
