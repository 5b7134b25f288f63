// The subsystem list names every program folder above the platform once: the folders come
// from cmake/folder_ranks.cmake, where their order is written, so a folder added there and
// left out of the list (never registered, never reset) is caught here.
#include "frame/subsystems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/slurp.h"

namespace mdr {
namespace {

// The folders of every floor's list in folder_ranks.cmake ("set(<floor>_folders a b c)").
std::vector<std::string> ranked_folders() {
    const std::string s = testing_support::slurp(MDR_FIXTURES "/../../cmake/folder_ranks.cmake");
    const std::regex floor_list(R"(set\([a-z]+_folders ([a-z_ ]+)\))");
    std::vector<std::string> out;
    for (auto m = std::sregex_iterator(s.begin(), s.end(), floor_list); m != std::sregex_iterator(); ++m) {
        std::istringstream names((*m)[1].str());
        for (std::string name; names >> name;) out.push_back(name);
    }
    return out;
}

TEST(SubsystemList, NamesEveryRankedFolderAboveThePlatformOnce) {
    std::vector<std::string> ranked = ranked_folders();
    ASSERT_GT(ranked.size(), 10u);
    ranked.erase(std::remove(ranked.begin(), ranked.end(), "platform"), ranked.end());
    std::multiset<std::string> listed;
    for (const subsystem_row& row : subsystems()) listed.insert(std::string(row.folder));
    EXPECT_EQ(listed, std::multiset<std::string>(ranked.begin(), ranked.end()));
}

}  // namespace
}  // namespace mdr
