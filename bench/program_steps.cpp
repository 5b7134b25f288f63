// mdr-bench-steps: the program's own steps over a document file, beside the plain file
// format of mdr-bench.
//   mdr-bench-steps migrate IN OUT     read IN, check and convert its format as opening does,
//                                      write OUT; a newer format is refused (exit 3)
//   mdr-bench-steps sequence IN [OUT]  read IN, sequence it by its own method with the Seq#
//                                      box on, print the numbered outline, save to OUT as
//                                      the program saves
#include <cstdio>
#include <string>

#include "bench/file_verbs.h"
#include "document/file_format.h"
#include "document/migration.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/save_document.h"
#include "levels/outline_text.h"
#include "levels/sequencing.h"
#include "shell/seams.h"
#include "viewport/sequencer_flags.h"

namespace {

int usage() {
    std::fputs("usage: mdr-bench-steps migrate IN OUT\n       mdr-bench-steps sequence IN [OUT]\n", stderr);
    return 64;
}

// The outline of IN's sequence on stdout, one line per entry; OUT saved as the program
// saves (without the sequence and the Temporary Links).
int sequence_verb(const char* in, const char* out) {
    if (!mdr::bench::read_or_report(in)) return 2;
    mdr::unpack_points();
    mdr::set_show_seqno(1);
    mdr::compute_sequence(mdr::document_sequence_method);
    for (const std::string& line : mdr::get_sequence_text(9)) std::printf("%s\n", line.c_str());
    if (out && !mdr::save_document(out)) return 2;
    return 0;
}

int migrate_verb(const char* in, const char* out) {
    mdr::seams::user_output.error_box = [](const std::string& text, const std::string&) {
        std::fprintf(stderr, "%s\n", text.c_str());
    };
    if (!mdr::bench::read_or_report(in)) return 2;
    if (mdr::check_file_version(mdr::get_para(mdr::para::file_format), in) == mdr::version_check::refused) return 3;
    mdr::unpack_points();
    mdr::pack_points();
    return mdr::bench::write_or_report(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string verb = argc >= 2 ? argv[1] : "";
    if (verb == "sequence" && (argc == 3 || argc == 4)) return sequence_verb(argv[2], argc == 4 ? argv[3] : nullptr);
    if (verb == "migrate" && argc == 4) return migrate_verb(argv[2], argv[3]);
    return usage();
}
