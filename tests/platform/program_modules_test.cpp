// The modules that hold the large libraries are found where the build writes them, each by
// its entry; a missing module or entry is nullptr, so its callers play or read nothing.
#include "platform/files/program_modules.h"

#include <gtest/gtest.h>

namespace mdr {
namespace {

TEST(ProgramModules, EachModuleIsFoundByItsEntry) {
    struct module_case {
        const char* file;
        const char* entry;
        bool found;
    };
    const module_case cases[] = {
        {"mdr_sound_output.so", "mdr_sound_output_calls", true},
        {"mdr_picture_library.so", "mdr_picture_library_calls", true},
        {"mdr_picture_library.so", "mdr_sound_output_calls", false},
        {"mdr_no_such_module.so", "mdr_sound_output_calls", false},
    };
    for (const module_case& c : cases)
        EXPECT_EQ(module_entry(c.file, c.entry) != nullptr, c.found) << c.file << " " << c.entry;
}

}  // namespace
}  // namespace mdr
