// Comparing lists of document records: as multisets, or row for row in table order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "document/undo_records.h"

namespace mdr::testing_support {

// Every record of one list matched by an equal one of the other, whatever the order.
inline bool same_multiset(std::vector<document_record> a, std::vector<document_record> b) {
    if (a.size() != b.size()) return false;
    for (const document_record& r : a) {
        auto it = std::find_if(b.begin(), b.end(), [&](const document_record& o) { return records_equal(r, o); });
        if (it == b.end()) return false;
        b.erase(it);
    }
    return true;
}

// The same records in the same order: the tables as a saved file would hold them.
inline bool same_records(const std::vector<document_record>& a, const std::vector<document_record>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!records_equal(a[i], b[i])) return false;
    return true;
}

}  // namespace mdr::testing_support
