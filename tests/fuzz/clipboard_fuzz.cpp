// Fuzz target: any bytes as the private clipboard block. Reading either refuses the block or
// gives records that write back to a block reading the same records.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "editing/clipboard/clipboard_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto records = mdr::read_clipboard_block(std::span(data, size));
    if (!records) return 0;
    const auto again = mdr::read_clipboard_block(mdr::write_clipboard_block(*records));
    if (!again || again->size() != records->size()) std::abort();
    for (std::size_t i = 0; i < records->size(); ++i)
        if (!mdr::records_equal((*again)[i], (*records)[i])) std::abort();
    return 0;
}
