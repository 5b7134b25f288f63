// The program's entry point. The frame window is not built yet: the program reads the
// document named on the command line, says what it holds, and ends.
#include <cstdio>

#include "document/file_format.h"
#include "document/records.h"
#include "platform/error.h"

int main(int argc, char** argv) {
    std::puts("Mindara Zizi Zadiruvez");
    if (argc < 2) return 0;
    std::size_t rows = 0;
    try {
        mdr::read_document_file(argv[1], &rows);
        mdr::unpack_points();
    } catch (const mdr::numbered_error& e) {
        std::fprintf(stderr, "Loading %s ErrNo=%d (after %zu rows)\n", argv[1], e.number(), rows);
        return 1;
    }
    std::printf("%s: %zu Objects, %zu Links, %zu Shapes, %zu points, %zu attachments\n", argv[1],
                mdr::j_.size(), mdr::b_.size(), mdr::s_.size(), mdr::xy_.size(), mdr::bin_.size());
    return 0;
}
