// Part of the test support, so that every test program carries it: the program keeps its
// settings, home and runtime folder in a private folder of its own, which it can only have
// when the support's initialiser was linked in and ran before main.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(PrivateSettings, ThisProgramHasAFolderOfItsOwn) {
    const char* settings = std::getenv("MDR_SETTINGS_DIR");
    ASSERT_NE(settings, nullptr);
    const std::filesystem::path own = std::filesystem::path(settings).parent_path();
    EXPECT_EQ(own.filename().string().rfind("mdr-test-", 0), 0u) << settings;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const char* value = std::getenv(name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(std::filesystem::path(value).parent_path(), own) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(own / "home"));
}

}  // namespace
