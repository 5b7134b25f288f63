// Fuzz target: any bytes as a stored picture value. Expanding either succeeds or raises
// numbered_error; what expands compresses to a value that expands to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "document/compressed.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mdr::binary out;
    try {
        out = mdr::expand_binary(std::span(data, size));
    } catch (const mdr::numbered_error&) {
        return 0;
    }
    if (out.size() > mdr::max_expanded_length) std::abort();
    // The round trip costs a second pass over the output: keep each run quick.
    if (out.size() > (std::size_t{4} << 20)) return 0;
    mdr::binary stored = mdr::compress_binary(out);
    if (mdr::expand_binary(stored) != out) std::abort();
    return 0;
}
