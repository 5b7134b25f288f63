// The view's small geometry services: a new entity's colour never vanishes into the
// background, marks contrast with it, label position and colour split with their default,
// Bezier control points are created once and then read back, the level and sequence
// filters and the widened hit tolerance.
#include "document/para_codes.h"
#include "render/object_action_hooks.h"
#include "support/reset_hooks.h"
#include "viewport/hooks.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "document/params.h"
#include "document/records.h"
#include "entities/object_services.h"
#include "support/document_fixture.h"
#include "support/rows.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::link_between;

// Checks the view's colour, label, control point, filter and hit tolerance helpers through the
// state they read and write. Tests set parameters, view fields or table rows, call a helper, then
// compare its result and, for control points, the rows it left in bin_. The fixture resets palette
// and view state on both sides of a test, and its static helpers set the current colour and read
// attachments back.
class ViewGeometry : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        reset_palette_state();
        reset_view_state();
    }
    void TearDown() override {
        testing_support::reset_all_hooks();
        reset_palette_state();
        reset_view_state();
        document_fixture::TearDown();
    }

    // Clears the table first, so the index and its palette colour are the one row there.
    static void set_current_colour(int index) {
        color0_.clear();
        color0_.push_back({index, get_palette_color(index)});
    }

    // The pointers lead into bin_ itself, so use them before anything adds or removes rows.
    static std::vector<const attachment_row*> rows_of_kind(std::int32_t kind) {
        std::vector<const attachment_row*> out;
        for (const attachment_row& r : bin_)
            if (r.kind == kind) out.push_back(&r);
        return out;
    }

    // Reads the bytes as little-endian 32-bit integers; a tail shorter than four bytes is dropped.
    static std::vector<std::int32_t> ints_of(const binary& data) {
        std::vector<std::int32_t> out;
        for (std::size_t i = 0; i + 4 <= data.size(); i += 4)
            out.push_back(static_cast<std::int32_t>(std::uint32_t{data[i]} | std::uint32_t{data[i + 1]} << 8 |
                                                    std::uint32_t{data[i + 2]} << 16 |
                                                    std::uint32_t{data[i + 3]} << 24));
        return out;
    }
};

TEST_F(ViewGeometry, NewEntityColourAvoidsTheBackground) {
    struct row {
        int current, background, expected;
    };
    // The colour changes only when it equals the background. The replacements here equal 15 -
    // index % 16: 2 gives 13, and 20 gives 15 - 4 = 11.
    const row cases[] = {{2, 2, 13}, {20, 20, 11}, {2, 15, 2}, {15, 15, 0}, {31, 31, 0}};
    for (const row& c : cases) {
        set_current_colour(c.current);
        set_para(para::background_colour, c.background);
        EXPECT_EQ(get_new_entity_color(), c.expected) << c.current << " on " << c.background;
    }
}

TEST_F(ViewGeometry, ContrastColourIsWhiteOnDarkBackgrounds) {
    struct row {
        int background, expected;
    };
    // Both halves of the palette are probed at their switch from 15 to 0, which is not at the same
    // offset: 10 still gives 15, but 26 (16 + 10) already gives 0.
    const row cases[] = {{0, 15}, {10, 15}, {11, 0}, {15, 0}, {16, 15}, {25, 15}, {26, 0}, {31, 0}};
    for (const row& c : cases) {
        set_para(para::background_colour, c.background);
        EXPECT_EQ(get_contrast_color(), c.expected) << c.background;
    }
}

TEST_F(ViewGeometry, LabelPositionDefaultsTo263) {
    // The high 16 bits hold the position and the low 16 the colour. A zero position becomes 263,
    // and both halves are unsigned, so all bits set gives 65535 rather than -1.
    EXPECT_EQ(split_label_pos_color(5), (label_pos_color{263, 5}));
    EXPECT_EQ(split_label_pos_color(65536u * 3 + 7), (label_pos_color{3, 7}));
    EXPECT_EQ(split_label_pos_color(0xFFFFFFFFu), (label_pos_color{65535, 65535}));
}

TEST_F(ViewGeometry, LinkControlPointsAreCreatedOnceThenRead) {
    b_.push_back(link_between(1, 2).with_style(14 * 256));
    const control_points first = get_link_bezier_points(1, 2, 0, 0, 400, 0);
    EXPECT_EQ(first, (control_points{100, 100, 200, -100}));
    ASSERT_EQ(rows_of_kind(25).size(), 1u);
    // The reference stays good after the temporary vector is gone, because it names the row in
    // bin_.
    const attachment_row& row = *rows_of_kind(25)[0];
    EXPECT_EQ(row.key, link_key(1, 2));
    EXPECT_EQ(row.name, "");
    EXPECT_EQ(row.a, 0);
    // The first pair is an offset from the start and the second from the end: 400 - 200 = 200 and
    // 0 - 100 = -100 give the second point above.
    EXPECT_EQ(ints_of(row.data), (std::vector<std::int32_t>{100, 100, -200, -100}));

    EXPECT_EQ(get_link_bezier_points(1, 2, 0, 0, 400, 0), first);
    // The stored offsets follow the ends when an Object moves.
    EXPECT_EQ(get_link_bezier_points(1, 2, 10, 20, 410, 20), (control_points{110, 120, 210, -80}));
    EXPECT_EQ(rows_of_kind(25).size(), 1u);
    // Creating the row on a mere read must not mark the document as changed.
    EXPECT_EQ(modified, 0);
}

TEST_F(ViewGeometry, ShapeControlPointsOnlyForANamedBezierShape) {
    // A zero key or a type other than 38 is refused, and no row may be left behind.
    EXPECT_FALSE(get_shape_bezier_points(38, 0, 0, 0, 400, 0));
    EXPECT_FALSE(get_shape_bezier_points(26, 5, 0, 0, 400, 0));
    EXPECT_TRUE(bin_.empty());

    // A tiny shape shows the rounding to whole units: the points lie (-1, 1) from the start and
    // (0, -2) from the end.
    EXPECT_EQ(get_shape_bezier_points(38, 5, 100, 50, 101, 53), (control_points{99, 51, 101, 51}));
    ASSERT_EQ(rows_of_kind(26).size(), 1u);
    EXPECT_EQ(rows_of_kind(26)[0]->key, 5u);
    EXPECT_EQ(get_shape_bezier_points(38, 5, 100, 50, 101, 53), (control_points{99, 51, 101, 51}));
    EXPECT_EQ(rows_of_kind(26).size(), 1u);
}

TEST_F(ViewGeometry, LevelAndSequenceFilters) {
    ASSERT_TRUE(set_view_field(10, 3));
    EXPECT_TRUE(level_filter(0, 7));
    EXPECT_TRUE(level_filter(1, 3));
    EXPECT_FALSE(level_filter(1, 2));
    EXPECT_FALSE(level_filter(2, 3));

    // Flag 1 passes only at setting 1, while flag 2 passes here at setting 0.
    set_show_seqno(0);
    EXPECT_TRUE(sequence_filter(2));
    EXPECT_FALSE(sequence_filter(1));
    set_show_seqno(2);
    EXPECT_FALSE(sequence_filter(1));
    set_show_seqno(1);
    EXPECT_TRUE(sequence_filter(1));
    EXPECT_FALSE(sequence_filter(0));
}

TEST_F(ViewGeometry, ManhattanLengthDoesNotOverflow) {
    EXPECT_EQ(manhattan_length(-3, 4), 7);
    // The sum is 4294967296, and even negating this minimum overflows 32 bits, so the arithmetic
    // has to be 64-bit.
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(manhattan_length(low, low), -2 * low);
}

TEST_F(ViewGeometry, HitToleranceWidensForSmallEntities) {
    struct row {
        int size, tolerance, expected;
    };
    // A tolerance no larger than the size stays as it is. Above that, sizes 8 and 10 are raised to
    // at least 15, so 9 becomes 15 but 20 stays, and size 11 is no longer widened.
    const row cases[] = {{3, 8, 16}, {3, 2, 2}, {3, 4, 10}, {5, 6, 12}, {8, 9, 15},
                         {8, 20, 20}, {10, 11, 15}, {8, 8, 8}, {20, 9, 9}, {11, 13, 13}};
    for (const row& c : cases)
        EXPECT_EQ(scale_hit_tolerance(c.size, c.tolerance), c.expected) << c.size << ", " << c.tolerance;
}

TEST_F(ViewGeometry, ShapeExtension) {
    attachment_row picture;
    picture.key = 4;
    picture.kind = attach::picture_file;
    picture.name = "photo.jpg";
    bin_.push_back(picture);
    // Type 169 takes the name from the picture row with its key and falls back to the given text;
    // 170 without a row gives "0", and 161 ignores the row.
    EXPECT_EQ(get_shape_extension(169, 4, "x"), "photo.jpg");
    EXPECT_EQ(get_shape_extension(169, 5, "x"), "x");
    EXPECT_EQ(get_shape_extension(170, 5, "x"), "0");
    EXPECT_EQ(get_shape_extension(161, 4, "x"), "x");
}

}  // namespace
}  // namespace mdr
