// Small spelling dictionaries written into the per-user data folder, where they stand in
// front of the program folder's, for tests that need known and unknown words.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "files/dictionaries.h"
#include "files/paths.h"

namespace mdr::testing_support {

// A root.kba with the rows the Spell Check needs: the plain ending, the two variants under
// the keys "jq" (US) and "jx" (UK), the status texts and the repeated-word seed.
inline constexpr const char* checking_root_kba =
    "e_(\"\",\"\")\r\n"
    "lang_para_(0,\"jq\",\"ize\",\"ized\",\"izes\",\"izing\",\"ization\")\r\n"
    "lang_para_(1,\"jx\",\"ise\",\"ised\",\"ises\",\"ising\",\"isation\")\r\n"
    "msg_(1,\"Repeated word\")\r\n"
    "msg_(2,\"End of textwindow\")\r\n"
    "msg_(3,\"Not in dictionary\")\r\n"
    "prev_word_(\"\")\r\n";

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
