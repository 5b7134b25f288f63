// The empty rich-text document told apart, and an Object's rich text read back as plain text
// without a window.
#include "textwin/rich_transfer.h"

#include <gtest/gtest.h>

#include <string>

#include "document/rich_text.h"
#include "platform/richedit/rtf.h"
#include "support/document_fixture.h"
#include "textwin/window_manager.h"

namespace mdr {
namespace {

class RichTransfer : public testing_support::document_fixture {};

// The empty document is the template around no text, and nothing else.
TEST_F(RichTransfer, OnlyTheTemplateAroundNoTextIsEmpty) {
    EXPECT_TRUE(is_empty_rich_text(plain_text_to_rtf("")));
    EXPECT_TRUE(is_empty_text(""));
    EXPECT_FALSE(is_empty_rich_text(""));
    EXPECT_FALSE(is_empty_rich_text(plain_text_to_rtf(" ")));
    EXPECT_FALSE(is_empty_rich_text("{\\rtf1 }"));
}

TEST_F(RichTransfer, AnObjectsRichTextReadsAsPlainLines) {
    j_.push_back(object(1).with_contents("one\ntwo"));
    j_.push_back(object(2).with_contents("{\\rtf1\\ansi{\\fonttbl{\\f0 Serif;}}\\b Bold\\b0\\par plain}"));
    j_.push_back(object(3).with_contents(""));
    j_.push_back(object(4).with_contents(plain_text_to_rtf("")));

    const richedit::rtf_document doc = richedit::read_rtf(text_to_rtf("one\ntwo")).document;
    ASSERT_EQ(doc.paragraphs.size(), 2u);
    EXPECT_EQ(get_rich_object_text(1), "one\ntwo");
    EXPECT_EQ(get_rich_object_text(2), "Bold\nplain");
    EXPECT_EQ(get_rich_object_text(3), "");
    EXPECT_EQ(get_rich_object_text(4), "");
    EXPECT_EQ(get_rich_object_text(9), "");  // gone
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace mdr
