// A fuzz target's own folder for settings and the files it opens and saves: fuzzing
// processes run side by side and must not see each other's files, nor the user's. Included by
// exactly one file of each such target.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/records.h"
#include "platform/tables/text_rows.h"

namespace mdr::fuzz {

inline std::string private_folder;
inline const char* target_name = "";

inline void remove_private_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(private_folder, ignored);
}

// The abort skips the exit handlers: the folder goes first. A sanitizer's report or a
// timeout still leaves it behind, small, in the temporary folder.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "%s fuzz: %s\n", target_name, what);
    remove_private_folder();
    std::abort();
}

// Makes the folder under $TMPDIR (or /tmp), removed when the process ends.
inline void make_private_folder(const char* target) {
    target_name = target;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/mdr-fuzz-" + target + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) fail("cannot make a private folder");
    private_folder = pattern;
    std::atexit(remove_private_folder);
}

inline std::string document_text() { return write_table_text(document_table_set()); }

}  // namespace mdr::fuzz
