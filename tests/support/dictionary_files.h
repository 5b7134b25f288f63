// Small spelling dictionaries written into the per-user data folder, where they stand in
// front of the program folder's, for tests that need known and unknown words.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "files/dictionaries.h"
#include "files/paths.h"

namespace mdr::testing_support {

// Replaces comwords.txt, spell.txt and root.kba of the per-user folder and drops the saved
// index and the loaded dictionaries, so that the next lookup reads these.
inline void write_dictionary_files(const std::string& comwords, const std::string& spell_txt,
                                   const std::string& root_kba = "e_(\"\",\"\")\r\n") {
    const auto put = [](const char* name, const std::string& text) {
        std::ofstream(*prepared_user_data_file(name), std::ios::binary | std::ios::trunc) << text;
    };
    put("comwords.txt", comwords);
    put("spell.txt", spell_txt);
    put("root.kba", root_kba);
    std::filesystem::remove(*user_data_file("spell.kba"));
    clear_dictionaries();
}

}  // namespace mdr::testing_support
