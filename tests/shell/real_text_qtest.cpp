// Reals shown while the GUI runs use "." whatever the user's locale, so the number reader
// takes back what the program showed. Under a decimal-comma locale (LC_ALL=de_DE.UTF-8) the
// program once showed "3,14" and then could not read it.
#include <gtest/gtest.h>

#include <optional>

#include "shell/util/strings.h"

namespace mdr {
namespace {

TEST(RealText, ShownRealsReadBackUnderTheUsersLocale) {
    struct row {
        const char* item;
        double value;
        const char* shown;
        std::optional<double> read;
    };
    const row cases[] = {
        {"", 3.14, "3.14", 3.14},
        {"-8.2", -3.14159, "-3.14   ", -3.14},
        {"-6.4e", 12345.678, "1.2346e+04", 12346.0},
    };
    for (const row& r : cases) {
        const std::string shown = format_real(r.item, r.value);
        EXPECT_EQ(shown, r.shown) << r.item;
        EXPECT_EQ(parse_real(shown), r.read) << r.item;
    }
}

}  // namespace
}  // namespace mdr
