// The document tables' keys: links are ordered pairs, attachments are told apart by kind,
// and clearing the document empties every table and both reference counters.
#include "document/records.h"

#include <gtest/gtest.h>

#include "document/refs.h"
#include "support/rows.h"

namespace mdr {
namespace {

using testing_support::link_between;

// Fills the global document tables, then finds rows again through computed keys or counts what is
// left. A link's key comes from its two refs in order, and an attachment's key combines its
// owner's key with a kind. There is no fixture, so the tests clear the tables themselves.
TEST(DocumentRecords, LinkKeysAreOrderedPairs) {
    clear_document_tables();
    // That is 458755, while (7, 3) gives 196615.
    EXPECT_EQ(link_key(3, 7), 3u + 65536u * 7u);
    b_.push_back(link_between(3, 7).with_label("forward"));
    b_.push_back(link_between(7, 3).with_label("back"));
    EXPECT_EQ(b_.find(by_key, link_key(3, 7))->label, "forward");
    EXPECT_EQ(b_.find(by_key, link_key(7, 3))->label, "back");
    // A curve filed under (3, 7) is invisible from (7, 3), so reversing a link must also rekey its
    // record.
    bin_.push_back({link_key(3, 7), attach::link_curve, "", 0, 0, {}});
    EXPECT_EQ(bin_.find(by_key, attachment_key(link_key(7, 3), attach::link_curve)), nullptr);
    clear_document_tables();
}

TEST(DocumentRecords, NegativeCodesAndHighKeysDoNotCollide) {
    clear_document_tables();
    // -1 and 65535 share their low 16 bits; a key cut to that width would merge them.
    p_.push_back({-1, 10});
    p_.push_back({65535, 20});
    bin_.push_back({0xFFFFFFFFu, 1, "", 0, 0, {}});
    bin_.push_back({0xFFFFFFFFu, -1, "", 0, 0, {}});
    EXPECT_EQ(p_.find(by_key, code_key(-1))->value, 10);
    EXPECT_EQ(p_.find(by_key, code_key(65535))->value, 20);
    EXPECT_EQ(bin_.find(by_key, attachment_key(0xFFFFFFFFu, -1))->kind, -1);
    clear_document_tables();
}

TEST(DocumentRecords, ClearEmptiesEveryTableAndTheCounters) {
    j_.push_back({5});
    // Handing out refs starts both counters, so their zero sizes below prove something.
    new_object_ref();
    new_shape_ref();
    b_.push_back({});
    s_.push_back({});
    p_.push_back({});
    q_.push_back({});
    f_.push_back({});
    x_.push_back({});
    xy_.push_back({});
    bin_.push_back({});
    c_.push_back({});
    drop_text_.push_back({});
    clear_document_tables();
    for (std::size_t n : {b_.size(), j_.size(), s_.size(), p_.size(), q_.size(), f_.size(), x_.size(),
                          xy_.size(), bin_.size(), c_.size(), drop_text_.size(), ref1_.size(), ref2_.size()})
        EXPECT_EQ(n, 0u);
}

}  // namespace
}  // namespace mdr
