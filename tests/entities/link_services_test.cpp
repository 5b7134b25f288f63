// Link services without a window: the packed fields of a Link record, the attribute names,
// the defaults list, middle points and curve offsets by form, label positions on the
// 25-unit grid, and the hit test per form including degenerate Links.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/save_document.h"
#include "entities/link_services.h"
#include "render/toolbox_tools.h"
#include "support/document_fixture.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// ---------------------------------------------------------------- Record fields and tables

TEST(LinkFields, CurvatureAndArrowheadKindsComeFromTheirBits) {
    // One raw Link word and what is decoded from it. The two results share the word, so each case
    // also shows that bits of one value do not leak into the other.
    struct bits_case {
        std::uint32_t bits;
        int curvature;
        arrowhead_kinds kinds;
    };
    // Curvature is put together from four bits that are not all adjacent: 0x80 counts 1, 0x8000
    // counts 8, and with 0x2000 and 0x4000 they add up to 15. The arrowhead kinds are two
    // neighbouring four-bit numbers: 0x420000 has a 1 under mask 0x1E0000 and a 2 under mask
    // 0x1E00000, hence {1, 2}.
    const bits_case cases[] = {
        {0, 0, {0, 0}},
        {0x80, 1, {0, 0}},
        {0x8000, 8, {0, 0}},
        {0x80 + 0x2000 + 0x4000 + 0x8000, 15, {0, 0}},
        {0x420000, 0, {1, 2}},
        // Every other bit set: the meaningless bits change neither value.
        {~std::uint32_t{0x80 | 0x2000 | 0x4000 | 0x8000 | 0x1E0000 | 0x1E00000}, 0, {0, 0}},
        {0xFFFFFFFF, 15, {15, 15}},
    };
    for (const bits_case& c : cases) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(get_link_curvature(c.bits), c.curvature);
        EXPECT_EQ(get_link_end_positions(c.bits), c.kinds);
    }
}

// The kind picks the name list and the code the entry in it. A pair without an entry gives
// nullopt, not an empty string, so a caller can tell it from a name.
TEST(LinkFields, AttributeNamesByKindAndCode) {
    struct name_case {
        int kind;
        int code;
        std::optional<std::string> name;
    };
    const name_case cases[] = {
        {1, 0, "Straight"},  {1, 8, "Double"},         {1, 7, "Tapered"}, {1, 15, "Organic"},
        {1, 16, std::nullopt},  // the temporary form has no name
        {2, 0, "Solid"},     {2, 7, "Variable width"}, {2, 8, "Thin"},
        {2, 6, std::nullopt},   // the style numbers skip 6
        {3, 0, std::nullopt},   {0, 0, std::nullopt},
    };
    for (const name_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.code);
        EXPECT_EQ(get_link_attribute_name(c.kind, c.code), c.name);
    }
}

// The form table is checked as data. The set drops repeated codes, so its size equals the number
// of rows only while no two rows share a code.
TEST(LinkTables, EachFormOnceAndCurveListsFollowTheirState) {
    std::set<int> codes;
    for (const link_form_row& r : lnkshape_) {
        codes.insert(r.code);
        // Only an enabled Curve list offers a choice.
        EXPECT_EQ(r.curve_state == 13, r.curve_options.size() > 1) << r.short_name;
    }
    EXPECT_EQ(codes.size(), std::size(lnkshape_));
    // Dividing by 256 takes the form number out of the style word. The temporary form must not
    // turn up among the listed rows.
    EXPECT_EQ(codes.count(temporary_link_style / 256), 0u);
    EXPECT_EQ(lnkshape_[8].curve_options.size(), std::size(adj_curve1_));
    EXPECT_EQ(lnkpos_[16].code, 53);
    // A level outside 0..15 has no factor here and is not moved to the nearest valid one. The hit
    // test differs: it holds such a level to 0..15.
    EXPECT_FALSE(adj_curve_factor(-1));
    EXPECT_FALSE(adj_curve_factor(16));
    EXPECT_EQ(adj_curve_factor(15), 0.995);
}

// ---------------------------------------------------------------- Defaults

class LinkDefaults : public testing_support::document_fixture {
protected:
    // The Link defaults and the Toolbox buttons outlive a single test, so both are put back before
    // it as well as after it. The expected start values below, such as form 0, rest on this.
    void SetUp() override {
        document_fixture::SetUp();
        reset_link_defaults();
        reset_toolbox_tools();
    }
    // Undoes the set-up with the base fixture last. The hooks are reset too, because tests here
    // replace current_tool.
    void TearDown() override {
        reset_link_defaults();
        reset_toolbox_tools();
        testing_support::reset_all_hooks();
        document_fixture::TearDown();
    }
};

// A default list is gathered from three places: the form (element 4) comes from the Toolbox, the
// line style and arrow modes (elements 5, 8 and 9) from parameters, and the other elements and the
// label from the defaults row. The 238 in element 3 is the starting label position.
TEST_F(LinkDefaults, StartUpListHasFourteenElementsFromRowParametersAndToolbox) {
    // Only group 5 answers 11, so the 11 in element 4 shows that this group was asked for the
    // form.
    hooks::document.current_tool = [](int group) { return group == 5 ? 11 : 0; };
    set_para(para::link_line_style, 2);
    set_para(para::link_tail_mode, 1);
    const link_defaults d = get_link_defaults();
    EXPECT_EQ(d.label, "");
    // Parameter 316's built-in 0 gives new Links a head arrow mode of 1.
    EXPECT_EQ(d.list, (std::vector<int>{0, 0, 0, 238, 11, 2, 0, 0, 1, 1, 0, 0, 0, 0}));
}

// The reverse of reading: the elements are spread over the Toolbox, the parameters and the one
// defaults row. Two are shifted on the way: colour element 1 is stored as 1 + 10546 = 10547, and
// head mode 3 as parameter value 2.
TEST_F(LinkDefaults, SetStoresEachElementWhereItBelongs) {
    const std::vector<int> list{1, 1, 1, 313, 5, 3, 4, 6, 2, 3, 9, 11, 53, 1};
    ASSERT_TRUE(set_link_defaults("why?", list));
    EXPECT_EQ(current_tool(toolbox_group::link_form), 5);  // the Toolbox's Link form button
    EXPECT_EQ(get_para(para::link_line_style), 3);
    EXPECT_EQ(get_para(para::link_tail_mode), 2);
    EXPECT_EQ(get_para(para::link_head_mode), 2);  // the head mode minus 1
    // Storing overwrites the existing row and adds none. The row lacks elements 4, 5, 8 and 9,
    // which live in the Toolbox and the parameters.
    ASSERT_EQ(link_defaults_.size(), 1u);
    EXPECT_EQ(link_defaults_[link_defaults_.first()],
              (link_defaults_row{"why?", 1, 1, 10547, 313, 4, 6, 9, 11, 53, 1}));

    // The form is read back through this hook, so it has to answer the 5 stored above. Then the
    // shifts cancel out and the same 14 elements return.
    hooks::document.current_tool = [](int) { return 5; };
    EXPECT_EQ(get_link_defaults(), (link_defaults{"why?", list}));
}

// The length is checked before anything is stored. The values are all 7, unlike the zeros that the
// form and line style start with, so even a partial store would show.
TEST_F(LinkDefaults, ListOfAnyOtherLengthIsRefusedAndChangesNothing) {
    for (std::size_t n : {0u, 13u, 15u}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(set_link_defaults("x", std::vector<int>(n, 7)));
    }
    EXPECT_EQ(current_tool(toolbox_group::link_form), 0);  // the start state's button stays
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(get_para(para::link_line_style), 0);
    ASSERT_EQ(link_defaults_.size(), 1u);
    EXPECT_EQ(link_defaults_[link_defaults_.first()], link_defaults_row{});
}

// Both shifts would leave the range of int here, which is undefined for signed numbers. INT_MAX +
// 10546 has to stop at INT_MAX and INT_MIN - 1 at INT_MIN, and the list is still accepted.
TEST_F(LinkDefaults, ExtremeValuesSaturateInsteadOfOverflowing) {
    std::vector<int> list(14, 0);
    list[2] = INT_MAX;  // the colour radio is stored as the element + 10546
    list[9] = INT_MIN;  // parameter 316 is the element - 1
    ASSERT_TRUE(set_link_defaults("", list));
    EXPECT_EQ(get_para(para::link_head_mode), INT_MIN);
    EXPECT_EQ(link_defaults_[link_defaults_.first()].colour_radio, INT_MAX);
}

// ---------------------------------------------------------------- Middle points and curve offsets

struct midpoint_case {
    const char* what;
    int form;
    // Its meaning depends on the form: a distance back from the head for straight and tapered
    // Links, a sideways offset for curves 1 and 2, and four control offsets for forms 14 and 15.
    // The factor turns a distance into a share of the Link, so 0.01 fits a length of 100.
    link_param param;
    double factor;
    int x1, y1, x2, y2;
    real_point mid;
};

class LinkMidpoint : public testing::TestWithParam<midpoint_case> {};

// Builds the parameter of forms 14 and 15: two x, y pairs, each the offset of a control point from
// its own end of the Link, not an absolute position.
link_param controls(std::int32_t g0, std::int32_t g1, std::int32_t g2, std::int32_t g3) {
    link_param p;
    p.controls = {g0, g1, g2, g3};
    return p;
}

// Results are cut to whole units toward zero: legs from 20 to 81 give 50, and from -5 to -8 give
// -6. A sloping leg runs at 45 degrees, so its corner lies |dy| = 61 along: 10 + 61 = 71. Curve
// offset 50 puts the middle only half as far out, at 25. A bezier middle is the chord's middle
// plus 3/8 of the summed control offsets: 3/8 * (80 + 80) = 60, and 50 + 3/8 * (10 - 30) = 42.5,
// cut to 42.
const midpoint_case midpoint_cases[] = {
    {"vert-horz: middle of the vertical leg", 1, 0, 0, 10, 20, 110, 81, {10, 50}},
    {"vert-horz truncates toward zero", 1, 0, 0, 10, -5, 110, -8, {10, -6}},
    {"horz-vert: middle of the horizontal leg", 2, 0, 0, 10, 20, 110, 81, {60, 20}},
    {"slope-horz: the corner", 9, 0, 0, 10, 20, 110, 81, {71, 81}},
    {"slope-horz leftwards", 9, 0, 0, 110, 20, 10, 81, {49, 81}},
    {"horz-slope: the corner", 10, 0, 0, 10, 20, 110, 81, {49, 20}},
    {"horz-slope with equal X", 10, 0, 0, 10, 20, 10, 81, {71, 20}},
    {"arc", 11, 0, 0, 10, 20, 110, 81, {60, 70}},
    {"straight: param along from the head", 0, 50, 0.01, 0, 0, 100, 60, {50, 30}},
    {"temporary link: like straight", 16, 50, 0.01, 0, 0, 100, 60, {50, 30}},
    {"tapered: like straight", 7, 25, 0.01, 0, 0, 100, 60, {75, 45}},
    {"curve 1 bulges to the left of the chord", 5, 50, 0.01, 0, 0, 100, 0, {50, 25}},
    {"curve 2 bulges to the right", 6, 50, 0.01, 0, 0, 100, 0, {50, -25}},
    {"bezier: t = 1/2 of the control offsets", 14, controls(0, 80, 0, 80), 0, 0, 0, 100, 0, {50, 60}},
    {"organic: the same", 15, controls(10, 0, -30, 0), 0, 0, 0, 100, 0, {42, 0}},
    {"bezier without controls: the chord's middle", 14, 0, 0, 0, 0, 100, 40, {50, 20}},
};

TEST_P(LinkMidpoint, ByForm) {
    const midpoint_case& c = GetParam();
    const real_point m = get_link_midpoint(c.form, c.param, c.factor, c.x1, c.y1, c.x2, c.y2);
    EXPECT_DOUBLE_EQ(m.x, c.mid.x);
    EXPECT_DOUBLE_EQ(m.y, c.mid.y);
}

INSTANTIATE_TEST_SUITE_P(Forms, LinkMidpoint, testing::ValuesIn(midpoint_cases));

// The span from INT_MIN to INT_MAX is 4294967295, too wide for an int, so differences and sums
// have to be formed in a wider type. Only finiteness is required; the points themselves are left
// open.
TEST(LinkMidpointExtremes, CoordinatesAtTheIntLimitsDoNotOverflow) {
    const link_param big = controls(INT_MAX, INT_MIN, INT_MAX, INT_MIN);
    for (int form = 0; form <= 16; ++form) {
        SCOPED_TRACE(form);
        const real_point m = get_link_midpoint(form, form >= 14 ? big : link_param(INT_MAX), 1.0, INT_MIN, INT_MAX,
                                               INT_MAX, INT_MIN);
        EXPECT_TRUE(std::isfinite(m.x) && std::isfinite(m.y));
    }
}

class LinkCurveOffset : public testing_support::document_fixture {
protected:
    // Files a control record under the ordered pair of references. Links (1, 2) and (2, 1)
    // therefore have separate records.
    static void add_controls(std::uint16_t ref1, std::uint16_t ref2, binary data) {
        bin_.push_back({link_key(ref1, ref2), attach::link_curve, "", 0, 0, std::move(data)});
    }
    // Writes each value as four bytes, lowest first, whatever the machine's own byte order. The
    // cast to unsigned comes before the shift so that negative values keep their bit pattern: -20
    // becomes EC FF FF FF.
    static binary le32(std::initializer_list<std::int32_t> values) {
        binary out;
        for (std::int32_t v : values)
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return out;
    }
};

// For forms 5 and 6 the offset is the distance times the level's factor: 1000 gives 80 at level 0
// and 480 at level 8. Forms 0 and 11 take half the distance, rounded down (101 gives 50), and
// ignore the level, so 16 does no harm there.
TEST_F(LinkCurveOffset, CurvedFormsScaleTheDistanceByTheirLevelsFactor) {
    EXPECT_EQ(get_link_curve_offset(5, 1, 2, 8, 1000), link_param(480));
    EXPECT_EQ(get_link_curve_offset(6, 1, 2, 0, 1000), link_param(80));
    EXPECT_FALSE(get_link_curve_offset(5, 1, 2, 16, 1000));  // no factor for that level
    EXPECT_EQ(get_link_curve_offset(0, 1, 2, 16, 101), link_param(50));
    EXPECT_EQ(get_link_curve_offset(11, 1, 2, 0, 7), link_param(3));

    // With factor 1 / (distance + 0.01) the curve's middle lies F half-chords off the chord.
    const int distance = 200;
    // Level 15 has a factor, so the result may be dereferenced. The offset is about 0.995 * 200 =
    // 199, and the middle point halves it to about 99.5. The 0.01 in the factor shifts this
    // slightly, which the tolerance of 0.5 covers.
    const link_param p = *get_link_curve_offset(5, 1, 2, 15, distance);
    const real_point m = get_link_midpoint(5, p, 1.0 / (distance + 0.01), 0, 0, 200, 0);
    EXPECT_DOUBLE_EQ(m.x, 100.0);
    EXPECT_NEAR(m.y, 0.995 * 100, 0.5);
}

// Four 32-bit values, 16 bytes, make a complete record; the one for (2, 1) has 12. A short or
// absent record yields four zero offsets, not an empty result, and the middle point then falls on
// the chord. The level and distance play no part.
TEST_F(LinkCurveOffset, BezierFormsReadTheLinksControlRecord) {
    add_controls(1, 2, le32({10, -20, 30, -40}));
    add_controls(2, 1, le32({1, 2, 3}));  // short: counts as none
    EXPECT_EQ(get_link_curve_offset(14, 1, 2, 0, 500), controls(10, -20, 30, -40));
    EXPECT_EQ(get_link_curve_offset(15, 2, 1, 0, 500), controls(0, 0, 0, 0));
    EXPECT_EQ(get_link_curve_offset(14, 3, 4, 0, 500), controls(0, 0, 0, 0));
    // The record is looked up under the Link's own key only.
    EXPECT_FALSE(read_link_controls(2, 1));
    EXPECT_TRUE(read_link_controls(1, 2));
}

// ---------------------------------------------------------------- Label positions

TEST(LinkLabelPosition, CodesCoverA25UnitGridAroundTheMiddle) {
    struct pos_case {
        int code;
        gui::point at;
    };
    // With n = code - 1, the column is n % 25 and the row n / 25, giving the offset (-312 + 25 *
    // column, 312 - 25 * row). Code 238 has n = 237, column 12 and row 9: (-12, +87), so (100,
    // 200) becomes (88, 287). Code 0 stands outside this rule, and codes above 625 simply carry on
    // into further rows.
    const pos_case cases[] = {
        {0, {100, 200}},      // the middle point itself
        {1, {-212, 512}},     // offset (-312, +312)
        {25, {388, 512}},     // end of the first row: (+288, +312)
        {26, {-212, 487}},    // next row
        {238, {88, 287}},     // the initial default: (-12, +87)
        {313, {88, 212}},     // the cell nearest the middle: (-12, +12)
        {625, {388, -88}},    // offset (+288, -288)
        {626, {-212, -113}},  // past the grid: B = 25
    };
    for (const pos_case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(get_label_position(c.code, 100, 200), c.at);
    }
    // Code 65535 lies in row 2621, more than 65000 units below the middle, so the sum would pass
    // INT_MIN.
    EXPECT_EQ(get_label_position(65535, INT_MIN, INT_MIN).y, INT_MIN);  // saturates
}

// ---------------------------------------------------------------- Hit tests

struct hit_case {
    const char* what;
    int form;
    // The probed point comes first, then the two ends of the Link.
    int x, y;
    int x1, y1, x2, y2;
    int curvature;
    bool hit;
};

class LinkHitTest : public testing::TestWithParam<hit_case> {};

// Hits allow a few units of slack. At level 15 a curve over a chord of 200 stands about 99.5 off
// it, so a probe at 96 hits and one at 90 misses; level 0 stands 8 off. Device Y grows downwards,
// so the upper side is negative. On the Link from (0, 0) to (100, 40) the sloping leg covers 40
// units of X, which puts the corner at (40, 40) for form 9 and at (60, 0) for form 10.
const hit_case hit_cases[] = {
    {"straight: on the diagonal", 0, 50, 50, 0, 0, 100, 100, 0, true},
    {"straight: off the diagonal", 0, 50, 60, 0, 0, 100, 100, 0, false},
    {"straight: on the line beyond the ends", 0, 150, 150, 0, 0, 100, 100, 0, false},
    {"temporary link: a straight line", 16, 50, 50, 0, 0, 100, 100, 0, true},
    {"tapered: a straight line", 7, 50, 60, 0, 0, 100, 100, 0, false},
    {"nearly vertical: on the line", 0, 5, 50, 0, 0, 10, 100, 0, true},
    {"nearly vertical: beside it", 0, 30, 50, 0, 0, 10, 100, 0, false},
    {"nearly vertical: above the ends", 0, 11, 110, 0, 0, 10, 100, 0, false},
    {"nearly horizontal: on the line", 8, 50, 5, 100, 10, 0, 0, 0, true},
    {"horz-vert: horizontal leg", 2, 50, 0, 0, 0, 100, 100, 0, true},
    {"horz-vert: vertical leg", 2, 100, 50, 0, 0, 100, 100, 0, true},
    {"horz-vert: the other corner", 2, 0, 100, 0, 0, 100, 100, 0, false},
    {"horz-vert: inside the box", 2, 50, 50, 0, 0, 100, 100, 0, false},
    {"vert-horz: vertical leg", 1, 0, 50, 0, 0, 100, 100, 0, true},
    {"vert-horz: horizontal leg", 1, 50, 99, 0, 0, 100, 100, 0, true},
    {"vert-horz: on the diagonal", 1, 50, 50, 0, 0, 100, 100, 0, false},
    {"horz-vert-horz: first leg", 4, 25, 0, 0, 0, 100, 100, 0, true},
    {"horz-vert-horz: middle leg", 4, 50, 30, 0, 0, 100, 100, 0, true},
    {"horz-vert-horz: last leg", 4, 75, 100, 0, 0, 100, 100, 0, true},
    {"horz-vert-horz: first leg's line past the middle", 4, 75, 0, 0, 0, 100, 100, 0, false},
    {"vert-horz-vert: first leg", 3, 0, 25, 0, 0, 100, 100, 0, true},
    {"vert-horz-vert: middle leg", 3, 30, 50, 0, 0, 100, 100, 0, true},
    {"vert-horz-vert: last leg", 3, 100, 75, 0, 0, 100, 100, 0, true},
    {"vert-horz-vert: first leg's line past the middle", 3, 0, 75, 0, 0, 100, 100, 0, false},
    {"slope-horz: on the 45-degree leg", 9, 20, 20, 0, 0, 100, 40, 0, true},
    {"slope-horz: on the horizontal leg", 9, 70, 40, 0, 0, 100, 40, 0, true},
    {"slope-horz: horizontal line before the corner", 9, 20, 40, 0, 0, 100, 40, 0, false},
    {"slope-horz: inside", 9, 70, 20, 0, 0, 100, 40, 0, false},
    {"horz-slope: horizontal leg", 10, 30, 0, 0, 0, 100, 40, 0, true},
    {"horz-slope: 45-degree leg", 10, 80, 20, 0, 0, 100, 40, 0, true},
    {"horz-slope: inside", 10, 30, 20, 0, 0, 100, 40, 0, false},
    {"arc: on the quarter ellipse", 11, 29, 29, 0, 100, 100, 0, 0, true},
    {"arc: inside it", 11, 50, 50, 0, 100, 100, 0, 0, false},
    {"curve 1 (device pixels): on the upper half circle", 5, 100, -96, 0, 0, 200, 0, 15, true},
    {"curve 1: too far inside", 5, 100, -90, 0, 0, 200, 0, 15, false},
    {"curve 1: the other side", 5, 100, 100, 0, 0, 200, 0, 15, false},
    {"curve 2: the lower half circle", 6, 100, 100, 0, 0, 200, 0, 15, true},
    {"curve 1: a flat level stays near the chord", 5, 100, -8, 0, 0, 200, 0, 0, true},
    {"curve 1: a level out of range is held to 0..15", 5, 100, -96, 0, 0, 200, 0, 1000, true},
    {"curve 1: a negative level likewise", 5, 100, -8, 0, 0, 200, 0, -1000, true},
    {"zero-length straight link: its point", 0, 50, 50, 50, 50, 50, 50, 0, true},
    {"zero-length straight link: elsewhere", 0, 60, 60, 50, 50, 50, 50, 0, false},
    {"zero-length curve", 5, 50, 50, 50, 50, 50, 50, 7, false},
    // Nearly vertical and horizontal Links are tested as straight lines before their form.
    {"arc with a shared X: as a straight line", 11, 0, 50, 0, 0, 0, 100, 0, true},
    {"zero-length arc: its point, as a straight line", 11, 50, 50, 50, 50, 50, 50, 0, true},
};

// Goes through hit_test_link, which tries steep and flat Links as straight lines before it looks
// at the form.
TEST_P(LinkHitTest, ByForm) {
    const hit_case& c = GetParam();
    EXPECT_EQ(hit_test_link(c.form, c.x, c.y, c.x1, c.y1, c.x2, c.y2, c.curvature), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Forms, LinkHitTest, testing::ValuesIn(hit_cases));

// Calls the form test directly, without the straight-line step before it. Through hit_test_link
// the same arc from (0, 0) to (0, 100) is hit at (0, 50), so the two functions must not be swapped
// for each other.
TEST(LinkHitTestForm, ArcWithSharedXOrYIsNeverHit) {
    // The ellipse has no extent: no point, not even an end, lies on it.
    const gui::point probes[] = {{0, 0}, {0, 50}, {0, 100}, {50, 0}, {100, 0}, {1, 1}};
    for (const gui::point p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_FALSE(hit_test_link_form(11, p.x, p.y, 0, 0, 0, 100, 0));
        EXPECT_FALSE(hit_test_link_form(11, p.x, p.y, 0, 0, 100, 0, 0));
    }
}

// The ends lie at opposite corners of the int range, in differing directions, so a plain int
// difference would overflow. The form test is also called directly, since the straight-line step
// could otherwise answer first.
TEST(LinkHitTestForm, ExtremeCoordinatesDecideWithoutOverflow) {
    for (int form = 0; form <= 16; ++form) {
        SCOPED_TRACE(form);
        // Any answer will do; the sanitizers watch the arithmetic.
        (void)hit_test_link(form, 0, 0, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 15);
        (void)hit_test_link(form, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN, 0);
        (void)hit_test_link_form(form, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, 3);
    }
}

}  // namespace
}  // namespace mdr
