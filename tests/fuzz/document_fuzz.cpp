// Fuzz target: any bytes as a document file. Reading stops at the first faulty line with a
// numbered_error; what was read saves, reads back without error, and saves to the same
// text again. Embedded pictures expand or raise numbered_error.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/compressed.h"
#include "document/file_format.h"
#include "document/records.h"
#include "platform/error.h"
#include "platform/tables/text_rows.h"

namespace {

std::string save_normalised() {
    mdr::unpack_points();
    mdr::pack_points();
    return mdr::write_table_text(mdr::document_table_set());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mdr::clear_document_tables();
    try {
        mdr::read_table_text(std::string_view(reinterpret_cast<const char*>(data), size),
                             mdr::document_table_set());
    } catch (const mdr::numbered_error&) {
    }
    for (const mdr::attachment_row& row : mdr::bin_) {
        if (row.kind != mdr::attach::picture) continue;
        try {
            (void)mdr::expand_binary(row.data);
        } catch (const mdr::numbered_error&) {
        }
    }
    std::string first = save_normalised();
    mdr::clear_document_tables();
    mdr::read_table_text(first, mdr::document_table_set());  // a saved file must read back
    std::string second = save_normalised();
    if (first != second) std::abort();
    return 0;
}
