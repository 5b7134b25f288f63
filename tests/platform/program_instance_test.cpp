// Programs are started with argument lists: an argument full of shell syntax reaches the
// program as one argument, untouched; a program that cannot start is told as a failure.
#include "platform/files/program_instance.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/temp_folder.h"

namespace mdr {
namespace {

TEST(ProgramInstance, EachArgumentArrivesWholeWithoutAShell) {
    const testing_support::temp_folder folder("program_instance");
    const std::string touch = std::filesystem::exists("/usr/bin/touch") ? "/usr/bin/touch" : "/bin/touch";
    if (!std::filesystem::exists(touch)) GTEST_SKIP() << "no touch program";
    const std::string odd = folder.file("a b; touch x $(id) `id` 'q' \"r\" | >y");
    ASSERT_TRUE(start_program(touch, {odd}));
    // The program runs detached: wait for its work, never for a fixed time per step.
    for (int i = 0; i < 200 && !std::filesystem::exists(odd); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(std::filesystem::exists(odd));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1u);
}

TEST(ProgramInstance, AProgramThatCannotStartFails) {
    EXPECT_FALSE(start_program("/nonexistent/folder/program", {"x"}));
}

TEST(ProgramInstance, RecordedStartsKeepTheirArgumentLists) {
    record_program_instances(true);
    EXPECT_TRUE(start_program_instance({"/a b/c.mdr"}));
    EXPECT_TRUE(start_program_instance({}));
    const std::vector<std::vector<std::string>> expected = {{"/a b/c.mdr"}, {}};
    EXPECT_EQ(recorded_program_instances(), expected);
    record_program_instances(true);
    EXPECT_TRUE(recorded_program_instances().empty());
    record_program_instances(false);
}

}  // namespace
}  // namespace mdr
