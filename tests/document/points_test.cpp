// Points are found and removed at exact places, the newest first; attachments and
// cluster records are replaced whole, and the empty attachment means "none".
#include "document/entity_codes.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/points.h"

#include "document/params.h"
#include "shell/hooks.h"
#include "shell/state/change_marks.h"
#include "support/document_fixture.h"
#include "support/rows.h"

namespace mdr {
namespace {

using testing_support::shape_on;

using Points = testing_support::document_fixture;

// Both points share level and place and differ only in kind, 3 then 4. Finding leaves the table
// alone, so the first removal still returns 4, the second 3 and the third nothing.
TEST_F(Points, NewestPointAtAPlaceIsFoundAndRemovedFirst) {
    add_point(1, 10, 20, 3, 0xFF);
    add_point(1, 10, 20, 4, 0x00);
    EXPECT_EQ(find_point(1, 10, 20)->kind, 4);
    EXPECT_EQ(find_point(2, 10, 20), std::nullopt);
    EXPECT_EQ(remove_point_at(1, 10, 20)->kind, 4);
    EXPECT_EQ(remove_point_at(1, 10, 20)->kind, 3);
    EXPECT_EQ(remove_point_at(1, 10, 20), std::nullopt);
}

TEST_F(Points, LockedLevelKeepsItsPoints) {
    add_point(2, 0, 0, 1, 0);
    // The parameter holds one bit for each level, so level 2 is 1 << 2 = 4. The first point has to
    // be added before this, while the level still accepts it.
    set_para(para::locked_levels, 1 << 2);
    load_level_masks();
    add_point(2, 5, 5, 1, 0);
    EXPECT_EQ(xy_.size(), 1u);
    // The refused add leaves one entry in boxes, while the table keeps only the earlier point.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(remove_point_at(2, 0, 0), std::nullopt);
    EXPECT_EQ(xy_.size(), 1u);
}

// Kind 0 stands for every kind. Mode 0 ignores colour, and mode 1 removes only points in the
// current colour.
struct removal_case {
    int kind, mode;
    std::vector<int> left;  // x of the points left
};

class PointsRemoval : public testing_support::document_fixture, public testing::WithParamInterface<removal_case> {};

TEST_P(PointsRemoval, ByKindAndCurrentColour) {
    hooks::shell.get_current_color = [] { return 0xFF; };
    // The x values 1, 2 and 3 serve as names for the rows; rows 1 and 3 have the current colour,
    // rows 1 and 2 have kind 3.
    xy_.push_back({3, 0, 1, 0, 0xFF});
    xy_.push_back({3, 0, 2, 0, 0x00});
    xy_.push_back({5, 0, 3, 0, 0xFF});
    EXPECT_TRUE(remove_points(GetParam().kind, GetParam().mode));
    std::vector<int> left;
    for (const point_row& p : xy_) left.push_back(p.x);
    EXPECT_EQ(left, GetParam().left);
}

// In the last case only row 1 goes: row 2 has the kind but another colour, row 3 the colour but
// another kind.
INSTANTIATE_TEST_SUITE_P(Cases, PointsRemoval,
                         testing::Values(removal_case{0, 0, {}}, removal_case{0, 1, {2}}, removal_case{3, 0, {3}},
                                         removal_case{3, 1, {2, 3}}));

TEST_F(Points, RemovePointsRefusesAnUnknownMode) {
    xy_.push_back({3, 0, 1, 0, 0});
    // Kind 0 would match the point, so its survival shows that the bad mode alone stops the
    // removal.
    EXPECT_FALSE(remove_points(0, 2));
    EXPECT_EQ(xy_.size(), 1u);
}

TEST_F(Points, TemporaryLineAndCornerMarkersGo) {
    s_.push_back(shape_on(0, 7, 0, {0, 100, 50, 0}));
    // Same kind as the temporary line but Ref 4, so it must stay; likewise the kind 2 point below
    // shares its place with the kind 11 marker that goes.
    s_.push_back(shape_on(4, 7, 0));
    xy_.push_back({11, 0, 1, 1, 0});
    xy_.push_back({2, 0, 1, 1, 0});
    clear_temporary_line();
    EXPECT_EQ(refs_of(s_), std::vector<std::uint16_t>{4});
    EXPECT_EQ(xy_.size(), 1u);
    // Taking the marks also empties the pending ones, so the check after the second call sees only
    // what that call added.
    const change_marks m = take_change_marks();
    ASSERT_EQ(m.areas.size(), 1u);
    // The line's box grows by 10 on each side, and since top lies above bottom, 100 becomes 110
    // and 0 becomes -10.
    EXPECT_EQ(m.areas[0].area, (rect{-10, 110, 60, -10}));
    clear_temporary_line();  // nothing left: nothing happens
    EXPECT_TRUE(pending_change_marks().areas.empty());
}

TEST_F(Points, EmptyAttachmentMeansNone) {
    attachment_row missing = get_binary_record(5, attach::picture_file);
    EXPECT_EQ(missing.data, binary{0});
    EXPECT_EQ(missing.name, "");
    // The data is the same single zero byte as in the empty value; the name alone makes this a
    // real attachment that is stored.
    set_binary_record({5, attach::picture_file, "photo.bmp", 0, 0, {0}});
    EXPECT_EQ(get_binary_record(5, attach::picture_file).name, "photo.bmp");
    set_binary_record(empty_attachment(5, attach::picture_file));
    EXPECT_TRUE(bin_.empty());
    set_binary_record({5, attach::picture_file, "", 0, 0, {}});  // empty data is not the empty value
    EXPECT_EQ(bin_.size(), 1u);
}

TEST_F(Points, ClusterRecordIsTwoLittleEndianBytes) {
    // The code 15 is written low byte first as 0F 00. The data has no room for 300 and 100, which
    // travel in the row's own number fields.
    set_object_cluster(8, {cluster_code::tree_bottom, 300, 100});
    EXPECT_EQ(bin_.find(by_key, attachment_key(8, attach::cluster))->data, (binary{0x0F, 0x00}));
    cluster_record c = get_object_cluster(8);
    EXPECT_EQ((std::vector<int>{c.code, c.a, c.b}), (std::vector<int>{15, 300, 100}));
    // Storing the non-cluster code deletes the row, so the 300 and 100 passed with it are dropped
    // and read back as 0.
    set_object_cluster(8, {cluster_code::non_cluster, 300, 100});
    EXPECT_TRUE(bin_.empty());
    c = get_object_cluster(8);
    EXPECT_EQ((std::vector<int>{c.code, c.a, c.b}), (std::vector<int>{0, 0, 0}));
    bin_.push_back({9, attach::cluster, "", 1, 2, {}});  // damaged: no code bytes
    // With no bytes to read, the code must come out as 0 instead of being read past the end of the
    // data.
    EXPECT_EQ(get_object_cluster(9).code, 0);
}

}  // namespace
}  // namespace mdr
