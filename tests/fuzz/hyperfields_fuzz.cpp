// Fuzz target: any bytes as a hypertext. The field listing, the field removal and the plain
// text end on every input; the plain text holds no control character but tab and line feed,
// and removing fields never adds a byte.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "textwin/hyperfields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t listed = 0;
    for (int mode : {mdr::field_listing::lines, mdr::field_listing::cloze_answers})
        mdr::list_hypertext_fields([&listed](const std::string& s) { listed += s.size(); }, mode, text);
    if (mdr::remove_all_fields(text).size() > size) std::abort();
    for (char c : mdr::hypertext_to_plain_text(text)) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t' && c != '\n') || u == 0x7F) std::abort();
    }
    if (mdr::field_choice_items(15, text).size() > mdr::max_field_choices + 1) std::abort();
    return 0;
}
