// Fuzz target: any bytes as a BMP file and as a packed DIB from a document or the clipboard.
// Reading ends without fault on every input, and what the writer writes of a picture read
// reads back to the same pixels.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/error.h"
#include "platform/pictkit/bmp.h"
#include "tests/fuzz/picture_budget.h"

namespace {

void check(mdr::pictkit::picture (*read)(std::span<const std::uint8_t>), std::span<const std::uint8_t> bytes) {
    using namespace mdr::pictkit;
    picture first;
    try {
        first = read(bytes);
    } catch (const mdr::numbered_error&) {
        return;
    }
    if (!(read_dib(write_dib(first)) == first)) std::abort();
    if (!(read_bmp(write_bmp(first)) == first)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mdr::fuzz::set_picture_budget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    check(mdr::pictkit::read_bmp, bytes);
    check(mdr::pictkit::read_dib, bytes);
    return 0;
}
