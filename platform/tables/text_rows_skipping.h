// Reading the text form of tables line by line, for files whose damage must not cost the
// rows after it (dictionaries, indexes written by hand).
#pragma once

#include <cstddef>
#include <limits>
#include <string_view>

#include "platform/tables/text_rows.h"

namespace mdr {

// Reads every line of text it can into its table: a line that does not read is skipped and
// the next one read; blank lines are passed over. Reading stops once most_rows lines have
// been read. Returns the number of lines skipped.
std::size_t read_table_text_skipping_faults(std::string_view text, table_set tables,
                                            std::size_t most_rows = std::numeric_limits<std::size_t>::max());

}  // namespace mdr
