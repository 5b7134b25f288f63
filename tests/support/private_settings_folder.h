// A fresh folder of the test's own that the settings (and, when asked, the per-user and
// program data folders) point into for the rest of a scope. Afterwards the variables get
// back the values they had, the private folders of the test process, never none at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace mdr::testing_support {

// Each variable's place inside the folder: "" is the folder itself, null leaves the
// variable as it was. The places are not made: the settings store makes its folder on the
// first write, as it does for a user.
struct private_folder_places {
    const char* settings = "";           // MDR_SETTINGS_DIR
    const char* user_data = nullptr;     // XDG_DATA_HOME
    const char* program_data = nullptr;  // MDR_DATA_DIR
};

class private_settings_folder {
public:
    explicit private_settings_folder(const std::string& name, private_folder_places places = {})
        : folder_(name),
          settings_(where(places.settings)),
          settings_env_(point("MDR_SETTINGS_DIR", places.settings)),
          user_data_env_(point("XDG_DATA_HOME", places.user_data)),
          program_data_env_(point("MDR_DATA_DIR", places.program_data)) {}
    // A test that took the owner's rights away must not leave the folder behind.
    ~private_settings_folder() {
        std::error_code ignored;
        std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    private_settings_folder(const private_settings_folder&) = delete;
    private_settings_folder& operator=(const private_settings_folder&) = delete;

    const std::string& path() const { return folder_.path(); }
    std::string file(const std::string& name) const { return folder_.file(name); }
    // Where MDR_SETTINGS_DIR points.
    const std::string& settings() const { return settings_; }

private:
    std::string where(const char* place) const {
        if (!place) return {};
        return *place ? folder_.file(place) : folder_.path();
    }
    std::optional<scoped_env> point(const char* name, const char* place) const {
        if (!place) return std::nullopt;
        return std::optional<scoped_env>(std::in_place, name, where(place).c_str());
    }

    // Declared first, so that it is removed only after the variables point away from it.
    temp_folder folder_;
    std::string settings_;
    std::optional<scoped_env> settings_env_;
    std::optional<scoped_env> user_data_env_;
    std::optional<scoped_env> program_data_env_;
};

}  // namespace mdr::testing_support
