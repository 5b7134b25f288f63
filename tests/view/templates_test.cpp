// The program folder's document templates (the Home File, the To Do file and the blank
// screen the view opens) read as documents of the current format.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "document/file_format.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"

namespace mdr {
namespace {

TEST(DataTemplates, ReadAsCurrentDocuments) {
    struct template_case {
        const char* file;
        std::size_t objects;
    };
    const template_case cases[] = {{"blank.mdr", 0}, {"index.mdr", 1}, {"todo.mdr", 1}};
    for (const template_case& t : cases) {
        SCOPED_TRACE(t.file);
        std::string path = std::string(MDR_FIXTURES) + "/../../data/" + t.file;
        std::ifstream in(path, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(text.empty());
        std::size_t lines = 0, crlf = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\n') continue;
            ++lines;
            if (i > 0 && text[i - 1] == '\r') ++crlf;
        }
        EXPECT_EQ(crlf, lines);  // CR LF line ends throughout
        clear_document_tables();
        EXPECT_NO_THROW(read_document_file(path));
        EXPECT_EQ(get_para(para::file_format), 20310);
        EXPECT_EQ(j_.size(), t.objects);
        EXPECT_EQ(get_para(para::object_count), static_cast<std::int32_t>(t.objects));
    }
    clear_document_tables();
}

}  // namespace
}  // namespace mdr
