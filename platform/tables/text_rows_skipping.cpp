// Reading the text form of tables past its faulty lines.
#include "platform/tables/text_rows_skipping.h"

#include "platform/error.h"

namespace mdr {

std::size_t read_table_text_skipping_faults(std::string_view text, table_set tables, std::size_t most_rows) {
    std::size_t skipped = 0;
    std::size_t read = 0;
    for (std::size_t start = 0; start < text.size() && read < most_rows;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Only LF splits lines here, so a CR is dropped just before the LF or at the end of text;
        // a lone CR elsewhere stays inside its line, unlike in read_table_text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        if (line.empty()) continue;
        try {
            read_table_line(line, tables);
            // Reached only when the line was read without an error, so faulty lines do not use up
            // most_rows.
            ++read;
        } catch (const numbered_error&) {
            ++skipped;
        }
    }
    return skipped;
}

}  // namespace mdr
