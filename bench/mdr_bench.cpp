// mdr-bench: a measuring tool for the document file format.
//   mdr-bench roundtrip IN OUT   read IN, unpack and pack the points, write OUT
//   mdr-bench generate N OUT     write a synthetic document of N Objects
//   mdr-bench tree N OUT DIAGRAM write a tree of N Objects to OUT and the same tree to
//                                DIAGRAM in a general diagram editor's format
//   mdr-bench read IN            read IN as opening a document does, then exit (the
//                                whole process is timed and its peak memory taken)
//   mdr-bench migrate IN OUT     read IN, check and convert its format as opening does,
//                                write OUT; a newer format is refused (exit 3)
//   mdr-bench sequence IN [OUT]  read IN, sequence it by its own method with the Seq# box
//                                on, print the numbered outline, save to OUT as the
//                                program saves
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/generate_document.h"
#include "bench/tree_document.h"
#include "document/file_format.h"
#include "document/migration.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/save_document.h"
#include "levels/outline_text.h"
#include "levels/sequencing.h"
#include "platform/error.h"
#include "shell/seams.h"
#include "viewport/sequencer_flags.h"

namespace {

int usage() {
    std::fputs("usage: mdr-bench roundtrip IN OUT\n       mdr-bench generate N OUT\n       mdr-bench read IN\n"
               "       mdr-bench tree N OUT DIAGRAM\n       mdr-bench migrate IN OUT\n       mdr-bench sequence IN [OUT]\n",
               stderr);
    return 64;
}

// Empties the document and reads path into it; false after reporting a reader error.
bool read_or_report(const char* path) {
    mdr::clear_document_tables();
    std::size_t rows = 0;
    try {
        mdr::read_document_file(path, &rows);
    } catch (const mdr::numbered_error& e) {
        std::fprintf(stderr, "error %d after %zu rows\n", e.number(), rows);
        return false;
    }
    return true;
}

int write_or_report(const char* out) {
    try {
        mdr::write_document_tables(out);
    } catch (const mdr::numbered_error& e) {
        std::fprintf(stderr, "error %d writing %s\n", e.number(), out);
        return 2;
    }
    return 0;
}

// The outline of IN's sequence on stdout, one line per entry; OUT saved as the program
// saves (without the sequence and the Temporary Links).
int sequence_verb(const char* in, const char* out) {
    if (!read_or_report(in)) return 2;
    mdr::unpack_points();
    mdr::set_show_seqno(1);
    mdr::compute_sequence(mdr::document_sequence_method);
    for (const std::string& line : mdr::get_sequence_text(9)) std::printf("%s\n", line.c_str());
    if (out && !mdr::save_document(out)) return 2;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "read") {
        if (!read_or_report(argv[2])) return 2;
        mdr::unpack_points();
        return 0;
    }
    if (argc >= 3 && std::string(argv[1]) == "sequence" && argc <= 4) return sequence_verb(argv[2], argc == 4 ? argv[3] : nullptr);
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
        return write_or_report(argv[3]);
    }
    if (argc != 4) return usage();
    std::string verb = argv[1];
    if (verb == "roundtrip") {
        if (!read_or_report(argv[2])) return 2;
        mdr::unpack_points();
        mdr::pack_points();
        return write_or_report(argv[3]);
    }
    if (verb == "generate") {
        char* end = nullptr;
        unsigned long n = std::strtoul(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || n > 65535) {
            std::fputs("mdr-bench: N must be a number from 0 to 65535\n", stderr);
            return 64;
        }
        mdr::bench::generate_document(static_cast<std::uint32_t>(n));
        return write_or_report(argv[3]);
    }
    if (verb == "migrate") {
        mdr::seams::user_output.error_box = [](const std::string& text, const std::string&) {
            std::fprintf(stderr, "%s\n", text.c_str());
        };
        if (!read_or_report(argv[2])) return 2;
        if (mdr::check_file_version(mdr::get_para(mdr::para::file_format), argv[2]) == mdr::version_check::refused)
            return 3;
        mdr::unpack_points();
        mdr::pack_points();
        return write_or_report(argv[3]);
    }
    return usage();
}
