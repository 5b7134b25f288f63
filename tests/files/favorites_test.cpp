// The stored form of the favourites: one f_ row a favourite in list order, strings escaped
// as in a document, so that any name and location come back as they were; any other text
// is refused with the reader's error number.
#include "files/favorites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/tables/text_rows.h"

namespace mdr {
namespace {

TEST(FavoritesText, StoredFormIsOneEscapedRowAFavouriteInListOrder) {
    const std::vector<favorite_row> rows = {
        {"Plan \"A\"", "/home/u/My Docs/a\\b.mdr"},
        {"", "/x/Y.mdr"},
        {"two\nlines\r", "/\xe9t\xe9.mdr"},
    };
    const std::string text = favorites_text(rows);
    EXPECT_EQ(text,
              "f_(\"Plan \\\"A\\\"\",\"/home/u/My Docs/a\\\\b.mdr\")\r\n"
              "f_(\"\",\"/x/Y.mdr\")\r\n"
              "f_(\"two\\nlines\\r\",\"/\xe9t\xe9.mdr\")\r\n");
    EXPECT_EQ(read_favorites_text(text), rows);
    EXPECT_EQ(favorites_text({}), "");
    EXPECT_TRUE(read_favorites_text("").empty());
}

TEST(FavoritesText, AnyOtherTextIsRefusedWithTheReadersNumber) {
    struct bad_text {
        const char* text;
        int error;  // 0: any reader error
    };
    const bad_text cases[] = {
        {"j_(\"a\",\"/b.mdr\")\r\n", row_error::unknown_table},
        {"f_\r\n", row_error::no_paren},
        {"f_(a,\"/b.mdr\")\r\n", row_error::no_quote},
        {"f_(\"a\")\r\n", row_error::bad_separator},
        {"f_(\"a\",\"/b.mdr\",\"c\")\r\n", row_error::bad_separator},
        {"f_(\"a\",\"/b.mdr\")\r\nf_(\"c\",7)\r\n", row_error::no_quote},
        {"f_(\"a\",\"/b.mdr", 0},
        {"garbage", 0},
    };
    for (const bad_text& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            read_favorites_text(c.text);
            ADD_FAILURE() << "read";
        } catch (const numbered_error& e) {
            if (c.error != 0) { EXPECT_EQ(e.number(), c.error); }
        }
    }
}

}  // namespace
}  // namespace mdr
