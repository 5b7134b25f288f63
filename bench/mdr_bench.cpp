// mdr-bench: a measuring tool for the document file format.
//   mdr-bench roundtrip IN OUT   read IN, unpack and pack the points, write OUT
//   mdr-bench generate N OUT     write a synthetic document of N Objects
//   mdr-bench tree N OUT DIAGRAM write a tree of N Objects to OUT and the same tree to
//                                DIAGRAM in a general diagram editor's format
//   mdr-bench read IN            read IN as opening a document does, then exit (the
//                                whole process is timed and its peak memory taken)
// It needs nothing above the document's tables and the platform's files, so that a timed run
// costs what the file format costs; mdr-bench-steps runs the program's own steps.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/file_verbs.h"
#include "bench/generate_document.h"
#include "bench/tree_document.h"
#include "document/file_format.h"

namespace {

int usage() {
    std::fputs("usage: mdr-bench roundtrip IN OUT\n       mdr-bench generate N OUT\n       mdr-bench read IN\n"
               "       mdr-bench tree N OUT DIAGRAM\n",
               stderr);
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "read") {
        if (!mdr::bench::read_or_report(argv[2])) return 2;
        mdr::unpack_points();
        return 0;
    }
    if (argc == 5 && std::string(argv[1]) == "tree") {
        char* end = nullptr;
        unsigned long n = std::strtoul(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || n > 65535) {
            std::fputs("mdr-bench: N must be a number from 0 to 65535\n", stderr);
            return 64;
        }
        mdr::bench::generate_tree(static_cast<std::uint32_t>(n));
        if (!mdr::bench::write_tree_diagram(static_cast<std::uint32_t>(n), argv[4])) {
            std::fprintf(stderr, "mdr-bench: cannot write %s\n", argv[4]);
            return 2;
        }
        return mdr::bench::write_or_report(argv[3]);
    }
    if (argc != 4) return usage();
    std::string verb = argv[1];
    if (verb == "roundtrip") {
        if (!mdr::bench::read_or_report(argv[2])) return 2;
        mdr::unpack_points();
        mdr::pack_points();
        // The file is written and closed; the tables go with the process, as the timed open
        // and save is all that is measured, not the freeing of every row after it.
        std::_Exit(mdr::bench::write_or_report(argv[3]));
    }
    if (verb == "generate") {
        char* end = nullptr;
        unsigned long n = std::strtoul(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || n > 65535) {
            std::fputs("mdr-bench: N must be a number from 0 to 65535\n", stderr);
            return 64;
        }
        mdr::bench::generate_document(static_cast<std::uint32_t>(n));
        return mdr::bench::write_or_report(argv[3]);
    }
    return usage();
}
