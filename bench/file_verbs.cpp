// Reading and writing a document for the file tools, reporting errors on stderr.
#include "bench/file_verbs.h"

#include <cstdio>

#include "document/file_format.h"
#include "document/records.h"
#include "platform/error.h"

namespace mdr::bench {

bool read_or_report(const char* path) {
    clear_document_tables();
    std::size_t rows = 0;
    try {
        read_document_file(path, &rows);
    } catch (const numbered_error& e) {
        std::fprintf(stderr, "error %d after %zu rows\n", e.number(), rows);
        return false;
    }
    return true;
}

int write_or_report(const char* path) {
    try {
        write_document_tables(path);
    } catch (const numbered_error& e) {
        std::fprintf(stderr, "error %d writing %s\n", e.number(), path);
        return 2;
    }
    return 0;
}

}  // namespace mdr::bench
