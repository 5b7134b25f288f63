// Fuzz target: any bytes as RTF from outside. Reading ends without fault on every input, and
// what the writer writes of the document read back reads to the same document.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/richedit/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mdr::richedit;
    const rtf_result first = read_rtf(std::string_view(reinterpret_cast<const char*>(data), size));
    const rtf_result again = read_rtf(write_rtf(first.document));
    if (!(again.document == first.document)) std::abort();
    return 0;
}
