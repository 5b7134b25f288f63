// Pictures of Objects without a drawing: the sizes of bitmaps and metafiles, the clock's
// offset, the lamps, the records a new shape drops; and the picture cache, which decodes
// each picture once, again when its file changes, and reports a failure once per file and
// document.
#include "render/object_pictures.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/object_shapes.h"
#include "document/points.h"
#include "document/records.h"
#include "files/file_state.h"
#include "platform/pictkit/bmp.h"
#include "platform/pictkit/pictkit.h"
#include "render/current_icon.h"
#include "render/object_action_hooks.h"
#include "render/picture_cache.h"
#include "support/document_fixture.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

// ---------------------------------------------------------------- sizes

TEST(PictureSizes, BitmapSizeFollowsTheObjectOrTheZoomIndependentSide) {
    struct size_case {
        int independent, s, w, h;
        bitmap_extent expected;
    };
    const size_case cases[] = {
        {1, 10, 200, 100, {235, 118}},  // MulDiv rounds 117.5 up
        {0, 10, 200, 100, {700, 350}},  // factor 3.5
        {1, 10, 100, 200, {118, 235}},  // the taller side gets the fixed length
        {1, 10, 50, 50, {235, 235}},
        {0, 0, 3, 1, {5, 2}},           // factor 1.5, halves rounded away from zero
        {2, 10, 200, 100, {700, 350}},  // only 1 keeps the size fixed
    };
    for (const size_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.independent << " " << c.s << " " << c.w << "x" << c.h);
        EXPECT_EQ(bitmap_size(c.independent, c.s, c.w, c.h), c.expected);
    }
}

TEST(PictureSizes, MetafileWidthMakesTheLongerSideTheBaseShare) {
    EXPECT_EQ(picture_width(0, 660.4, 0.5, 0.182), 660);
    EXPECT_EQ(picture_width(1, 1000, 0.5, 0.182), 182);  // wide: the width is the share
    EXPECT_EQ(picture_width(1, 1000, 2.0, 0.6), 300);    // tall: the height is the share
    EXPECT_EQ(picture_width(1, 1000, 1.0, 0.6), 600);
    EXPECT_LE(picture_width(0, 1e300, 1.0, 0.6), 100'000'000);  // kept in range
}

// ---------------------------------------------------------------- live icons

TEST(LiveIcons, ClockIsShiftedByTheHoursInTheContents) {
    struct clock_case {
        int hour, minute;
        const char* contents;
        clock_time expected;
    };
    const clock_case cases[] = {
        {10, 30, "-1.5", {9, 0}},  // ninety minutes earlier
        {0, 30, "-1.5", {23, 0}},  // across midnight
        {23, 50, "0.25", {0, 5}},
        {12, 0, "noon", {12, 0}},  // not a number: no offset
        {5, 7, "48", {5, 7}},      // whole days turn the clock round
    };
    for (const clock_case& c : cases) {
        SCOPED_TRACE(c.contents);
        EXPECT_EQ(shifted_clock(c.hour, c.minute, c.contents), c.expected);
    }
    // Absurd offsets neither overflow nor leave the clock's range.
    for (const char* absurd : {"1e300", "-1e300", "9223372036854775807"}) {
        const clock_time t = shifted_clock(5, 7, absurd);
        EXPECT_TRUE(t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60) << absurd;
    }
}

TEST(LiveIcons, LampsTakeTheirColourAndPlaceFromTheValue) {
    const gui::colour red = gui::rgb(255, 0, 0), yellow = gui::rgb(255, 255, 0), green = gui::rgb(0, 255, 0);
    struct lamp_case {
        int icon;
        double v;
        lamp expected;
    };
    const lamp_case cases[] = {
        {932, 0, {yellow, 0}}, {932, 0.5, {green, -1}}, {932, -3, {red, 1}},
        {929, 0, {red, 1}},    {929, 1, {green, -1}},   {929, 0.5, {yellow, 0}}, {929, -1, {yellow, 0}},
    };
    for (const lamp_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.icon << " " << c.v);
        EXPECT_EQ(lamp_state(c.icon, c.v), c.expected);
    }
}

// ---------------------------------------------------------------- records and lookups

class PictureRecords : public testing_support::document_fixture {};

TEST_F(PictureRecords, NewShapeDropsOnlyTheRecordsItNoLongerUses) {
    struct records_case {
        const char* name;
        int shape;
        bool keeps_picture;
        bool keeps_extension;
    };
    const records_case cases[] = {
        {"embedded picture to box", object_shape::box, false, false},
        {"picture file to symbol", object_shape::symbol, false, true},
        {"stays an embedded picture", object_shape::picture, true, false},
        {"to a picture file", object_shape::picture_file, false, true},
    };
    for (const records_case& c : cases) {
        SCOPED_TRACE(c.name);
        set_binary_record({7, attach::picture, ".bmp", 0, 0, {1, 2, 3}});
        set_binary_record({7, attach::picture_file, "a.png", 0, 0, {}});
        set_binary_record({8, attach::picture, ".bmp", 0, 0, {4}});
        clear_picture_records(7, c.shape);
        EXPECT_EQ(bin_.find(by_key, attachment_key(7, attach::picture)) != nullptr, c.keeps_picture);
        EXPECT_EQ(bin_.find(by_key, attachment_key(7, attach::picture_file)) != nullptr, c.keeps_extension);
        EXPECT_NE(bin_.find(by_key, attachment_key(8, attach::picture)), nullptr);  // another Object's
    }
}

// ---------------------------------------------------------------- the cache

pictkit::picture solid(int w, int h, std::uint32_t argb) {
    return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb)};
}

class PictureCache : public testing_support::document_fixture {
protected:
    testing_support::temp_folder folder{"picture-cache"};
    void SetUp() override {
        document_fixture::SetUp();
        clear_picture_cache();
        clear_file_state();
    }
    void TearDown() override {
        clear_picture_cache();
        clear_file_state();
        document_fixture::TearDown();
    }
    const std::vector<std::string>& reported() const { return boxes; }
};

TEST_F(PictureCache, EachFileIsDecodedOnceUntilItChanges) {
    const std::string png = folder.file("a.png");
    pictkit::save_picture(solid(4, 2, 0xFFFF0000), png);
    const std::size_t before = picture_decode_count();
    const shared_picture first = file_picture(png);
    ASSERT_TRUE(first);
    EXPECT_EQ(file_picture(png), first);
    EXPECT_EQ(picture_decode_count(), before + 1);

    // Touched (same size, later time) and then rewritten: decoded again by the next paint.
    std::filesystem::last_write_time(png, std::filesystem::last_write_time(png) + std::chrono::seconds(2));
    EXPECT_EQ(file_picture(png), first);  // a paint looks at a file once
    report_picture_failures();             // the paint ends
    EXPECT_NE(file_picture(png), first);
    EXPECT_EQ(picture_decode_count(), before + 2);
    pictkit::save_picture(solid(3, 3, 0xFF00FF00), png);
    report_picture_failures();
    const shared_picture third = file_picture(png);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->width, 3);
    EXPECT_EQ(picture_decode_count(), before + 3);
}

TEST_F(PictureCache, EmbeddedBitmapsAreDecodedOncePerContent) {
    const std::vector<std::uint8_t> a = pictkit::write_dib(solid(2, 2, 0xFF0000FF));
    const std::vector<std::uint8_t> b = pictkit::write_dib(solid(2, 2, 0xFF00FF00));
    const std::size_t before = picture_decode_count();
    const shared_picture pa = dib_picture(a, "P");
    EXPECT_EQ(dib_picture(std::vector<std::uint8_t>(a), "P"), pa);  // the same bytes elsewhere
    EXPECT_NE(dib_picture(b, "Q"), pa);
    EXPECT_EQ(picture_decode_count(), before + 2);
    // Damaged bytes fail once and are not tried again.
    const std::vector<std::uint8_t> bad(20, 0x42);
    EXPECT_EQ(dib_picture(bad, "R"), nullptr);
    EXPECT_EQ(dib_picture(bad, "R"), nullptr);
    EXPECT_LE(picture_decode_count(), before + 3);
}

TEST_F(PictureCache, AFailureIsReportedOncePerFileAndDocument) {
    const std::string bad = folder.file("broken.png");
    { std::ofstream(bad) << "not a picture at all"; }
    currentmdr_.push_back({1, folder.file("one.mdr")});
    for (int paint = 0; paint < 3; ++paint) {
        EXPECT_EQ(file_picture(bad), nullptr);
        EXPECT_EQ(file_picture(folder.file("missing.png")), nullptr);
        report_picture_failures();
    }
    ASSERT_EQ(reported().size(), 1u);  // both in one box
    EXPECT_EQ(reported()[0].find("Error: Loading " + bad), 0u) << reported()[0];
    EXPECT_NE(reported()[0].find("\nLoading " + folder.file("missing.png")), std::string::npos) << reported()[0];

    // Another document reports the same file again, once.
    currentmdr_.clear();
    currentmdr_.push_back({2, folder.file("two.mdr")});
    for (int paint = 0; paint < 2; ++paint) {
        (void)file_picture(bad);
        report_picture_failures();
    }
    ASSERT_EQ(reported().size(), 2u);
    EXPECT_EQ(reported()[1].find('\n'), std::string::npos);
}

TEST_F(PictureCache, ScaledCopiesStayWithinTheirCap) {
    const shared_picture pic = std::make_shared<const pictkit::picture>(solid(64, 64, 0xFF336699));
    gui::draw_context dc = gui::draw_context::for_image(2100, 2100);
    // Each size is kept; far more sizes than the cap holds push the oldest out.
    for (int side = 1000; side <= 2000; side += 25) draw_picture(dc, pic, 0, 0, side, side);
    EXPECT_LE(scaled_picture_bytes(), picture_cache_cap);
    EXPECT_GT(scaled_picture_bytes(), 0u);
    EXPECT_EQ(dc.device_pixel(1999, 1999), gui::rgb(0x33, 0x66, 0x99));
}

TEST_F(PictureCache, CopiesOfPicturesThatAreGoneAreSweptOut) {
    gui::draw_context dc = gui::draw_context::for_image(64, 64);
    for (std::uint32_t i = 0; i < 2000; ++i) {
        const shared_picture pic = std::make_shared<const pictkit::picture>(solid(8, 8, 0xFF000000u + i));
        draw_picture(dc, pic, 0, 0, 32, 32);
    }
    // Each drawing leaves a copy at its own size and one at 32 x 32; a few hundred at most stay.
    constexpr std::size_t per_picture = 8 * 8 * 4 + 32 * 32 * 4;
    EXPECT_LT(scaled_picture_bytes(), 300 * per_picture);
}

// Each zoom draws the picture at a size of its own: the copies of zooms before the last two
// go when the scale changes, and a copy drawn again at the new zoom stays.
TEST_F(PictureCache, CopiesScaledForZoomsBeforeTheLastTwoGo) {
    const shared_picture pic = std::make_shared<const pictkit::picture>(solid(64, 64, 0xFF336699));
    const shared_picture kept = std::make_shared<const pictkit::picture>(solid(16, 16, 0xFF112233));
    gui::draw_context dc = gui::draw_context::for_image(400, 400);
    const auto bytes_of = [](int side) { return static_cast<std::size_t>(4 * side * side); };
    const std::size_t whole = bytes_of(64) + bytes_of(16);
    int scale = 10000;
    note_picture_scale(scale);
    for (int side = 100; side <= 300; side += 50, scale -= 1000) {
        note_picture_scale(scale);
        draw_picture(dc, pic, 0, 0, side, side);
        draw_picture(dc, kept, 0, 0, 16, 16);  // drawn at its own size at every zoom
        const std::size_t last_two = bytes_of(side) + (side > 100 ? bytes_of(side - 50) : 0);
        EXPECT_EQ(scaled_picture_bytes(), whole + last_two) << side;
    }
    note_picture_scale(scale + 1000);  // the last scale again forgets nothing
    EXPECT_EQ(scaled_picture_bytes(), whole + bytes_of(300) + bytes_of(250));
    EXPECT_EQ(dc.device_pixel(299, 299), gui::rgb(0x33, 0x66, 0x99));
}

}  // namespace
}  // namespace mdr
