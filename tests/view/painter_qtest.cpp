// The painter draws each shown level from the deepest to the current one, skips invisible
// and hidden levels, masked colours and hidden Objects, draws blinking Objects hollow,
// shrinks lower levels, casts shadows only on screen targets, composes each label from the
// ID, the display value or the contents, and leaves the document as it found it.
#include "document/para_codes.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "support/program_reset.h"
#include "view/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/file_format.h"
#include "document/level_masks.h"
#include "document/object_shapes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/records.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "platform/gui/draw.h"
#include "render/fonts.h"
#include "render/picture_cache.h"
#include "shell/commands/menu_state.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/temp_folder.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::place_object;

constexpr int width = 400;
constexpr int height = 320;  // 1600 units from top to bottom: 0.2 pixels a unit
constexpr gui::colour red = gui::rgb(255, 0, 0);
constexpr gui::colour white = gui::rgb(255, 255, 255);

class Painter : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        testing_support::reset_program_state();
        load_level_masks();  // no level hidden or locked
        set_palette_color(-3, 0);
    }

    // Paints into a picture of the given kind and answers it.
    static gui::draw_context paint(gui::target_kind kind = gui::target_kind::picture) {
        gui::draw_context dc = gui::draw_context::for_image(width, height, white, kind);
        paint_diagram(1, dc, 0, 0.0, 0.0);
        return dc;
    }

    static std::vector<std::int32_t> drawn_refs() {
        std::vector<std::int32_t> out;
        for (const object_rect_row& r : objrect_) out.push_back(r.ref);
        return out;
    }
};

TEST_F(Painter, FillsTheBackgroundAndDrawsAFilledBoxAtItsPlace) {
    set_para(para::background_colour, 15);  // white background
    place_object(1, 1, 0, 0, 161, 4);  // a red Box at the centre
    gui::draw_context dc = paint();
    // The body is filled red around its centre; far corners keep the background.
    const gui::point centre = dc.to_device({0, 0});
    EXPECT_EQ(centre, (gui::point{width / 2, height / 2}));
    EXPECT_EQ(dc.device_pixel(centre.x, centre.y + 8), red);
    EXPECT_EQ(dc.device_pixel(2, 2), white);
    ASSERT_EQ(objrect_.size(), 1u);
    const object_rect_row& row = *objrect_.begin();
    EXPECT_GT(row.r.top, 0);
    EXPECT_LT(row.r.bottom, 0);
    EXPECT_EQ(row.r.top, -row.r.bottom);  // centred on Y
}

TEST_F(Painter, LabelHeightUnitFollowsTheIdFontSizes) {
    // A Box of Size 15 is 3 x 10 / 2 + h above and below its centre, with h the label
    // height unit round((size setting + 10) x 2.85): 29 for the default, 57 for 10 more,
    // and the alternative font's own setting for an Object with style bit 0x2.
    struct row {
        std::int32_t p52, p62;
        std::uint32_t style;
        int half_height;
    };
    const row cases[] = {
        {0, 0, 0x2001, 15 + 29},
        {10, 0, 0x2001, 15 + 57},
        {10, -5, 0x2003, 15 + 14},  // (5 x 2.85 = 14.25)
    };
    for (const row& c : cases) {
        reset();
        place_object(1, 1, 0, 0, 161, 4, c.style);
        set_para(para::font_size(para::id_font), c.p52);
        set_para(para::font_size(para::alt_id_font), c.p62);
        paint();
        ASSERT_EQ(objrect_.size(), 1u);
        const object_rect_row& r = *objrect_.begin();
        EXPECT_EQ(r.r.top, c.half_height) << c.p52 << " " << c.p62;
        EXPECT_EQ(r.r.bottom, -c.half_height);
    }
}

TEST_F(Painter, LevelsAndFiltersDecideWhatIsDrawn) {
    struct row {
        const char* what;
        void (*prepare)();
        std::vector<std::int32_t> expected;  // newest first
    };
    const row cases[] = {
        {"both levels, deepest first", [] {}, {1, 2}},
        {"an invisible level", [] { set_para(para::level_pattern(2), 17); }, {1}},
        {"a hidden level", [] { toggle_hidden_level(2); }, {1}},
        {"masked colour 4", [] { set_para(para::hidden_object_colours, 1 << 4); }, {2}},
        {"masked colour 31, the mask's top bit",
         [] {
             const_cast<object_row*>(j_.find(by_key, 1))->color = 31;
             set_para(para::hidden_object_colours, INT_MIN);
         },
         {2}},
        {"Hide Objects", [] { set_menu_check(menu_tag::hide_objects, 1); }, {}},
        {"Hide NoSeq Objects", [] { set_menu_check(menu_tag::hide_noseq_objects, 1); }, {2}},
        {"drawing sequence 3 draws twice", [] { set_para(para::drawing_sequence, 3); }, {1, 1, 2, 2}},
        {"drawing sequence 0 draws once", [] { set_para(para::drawing_sequence, 0); }, {1, 2}},
    };
    for (const row& c : cases) {
        reset();
        place_object(1, 1, 0, 0, 161, 4, 0x2001 | 0x200);  // red, NoSeq, current level
        place_object(2, 2, 300, 300, 164, 2);             // blue circle one level down
        set_para(para::lower_levels_shown, 2);            // one lower level shown
        c.prepare();
        paint();
        EXPECT_EQ(drawn_refs(), c.expected) << c.what;
    }
}

TEST_F(Painter, LowerLevelsAreDrawnSmallerBehindTheCurrentOne) {
    place_object(1, 1, 0, 0, 164, 4);
    place_object(2, 2, 0, 0, 164, 4);
    set_para(para::lower_levels_shown, 2);
    set_para(para::lower_level_step, 25);  // each lower level a quarter smaller per square-root level
    paint(gui::target_kind::screen);
    const object_rect_row* front = nullptr;
    const object_rect_row* back = nullptr;
    for (const object_rect_row& r : objrect_) (r.ref == 1 ? front : back) = &r;
    ASSERT_TRUE(front && back);
    EXPECT_EQ(front->on_view_level, 1);
    EXPECT_EQ(back->on_view_level, 0);
    // Same document rectangle, three quarters of the pixels.
    EXPECT_EQ(front->r, back->r);
    const int front_px = (front->r.right - front->r.left) * height / 1600;
    const int back_px = back->device.right - back->device.left;
    EXPECT_NEAR(back_px, front_px * 3 / 4, 2);
    ASSERT_EQ(lev_rect_.size(), 2u);
    EXPECT_EQ(lev_rect_[lev_rect_.first()].level, 2);  // deepest first
}

TEST_F(Painter, BlinkingObjectInItsOffPhaseIsHollow) {
    set_para(para::background_colour, 15);
    place_object(1, 1, 0, 0, 164, 4);
    toggle_blink_.push_back({1});
    gui::draw_context dc = paint();
    EXPECT_EQ(dc.device_pixel(width / 2, height / 2 + 5), white);
    toggle_blink_.clear();
    gui::draw_context filled = paint();
    EXPECT_EQ(filled.device_pixel(width / 2, height / 2 + 5), red);
}

TEST_F(Painter, ShadowsFallOnlyOnScreenTargetsWithLowerLevels) {
    set_para(para::background_colour, 15);
    place_object(1, 1, 0, 0, 161, 4);
    gui::draw_context screen = gui::draw_context::for_image(width, height, white, gui::target_kind::screen);
    set_level_mapping(0, 1, screen, 0, 0, 0, 0, 0.0, 0.0);
    EXPECT_EQ(get_shadow_spec(screen, 0, 0, 1, 1), no_shadow);  // no lower levels
    EXPECT_EQ(get_shadow_spec(screen, 1, 1, 1, 1), no_shadow);  // light "None"
    gui::draw_context picture = gui::draw_context::for_image(width, height, white, gui::target_kind::picture);
    EXPECT_EQ(get_shadow_spec(picture, 1, 0, 1, 1), no_shadow);
    std::optional<shadow_spec> auto_light = get_shadow_spec(screen, 1, 0, 1, 1);
    ASSERT_TRUE(auto_light);
    EXPECT_EQ(auto_light->colour, gui::rgb(190, 190, 190));
    EXPECT_GT(auto_light->lx, 0);  // right of the centre
    EXPECT_LT(auto_light->ly, 0);  // below it
    std::optional<shadow_spec> left_top = get_shadow_spec(screen, 1, 2, -1, -1);
    ASSERT_TRUE(left_top);
    EXPECT_EQ(left_top->lx, auto_light->lx);  // light from the left top: corner bottom right
    EXPECT_FALSE(get_shadow_spec(screen, 1, 9, 1, 1));
    // An unknown light source still paints the diagram.
    set_para(para::lower_levels_shown, 2);
    set_para(para::shadow_light, 9);
    gui::draw_context dc = paint(gui::target_kind::screen);
    EXPECT_EQ(drawn_refs(), std::vector<std::int32_t>{1});
}

TEST_F(Painter, LabelTextComesFromIdValueOrContents) {
    object_row& plain = place_object(1, 1, 0, 0, 161, 4, 0x2001, "Plan");
    EXPECT_EQ(object_label_text(1), "Plan");
    plain.style |= 0x100;  // ID hidden
    plain.contents = "first line\nsecond";
    EXPECT_EQ(object_label_text(1), "first line");
    f_.push_back({1, "3.14159"});
    EXPECT_EQ(object_label_text(1), "3.14159");
    set_string_para(para::value_format, "8.2");
    EXPECT_EQ(object_label_text(1), "    3.14");
    plain.style |= 0x100000;  // annotated
    set_string_para(para::annotation_marks, "*");
    EXPECT_EQ(object_label_text(1), "    3.14*");
}

TEST_F(Painter, PaintingLeavesTheDocumentAsItWas) {
    place_object(1, 1, 0, 0, 161, 4);
    place_object(2, 1, 400, 0, 170, 2);
    set_para(para::lower_levels_shown, 2);
    const std::size_t objects = j_.size(), params = p_.size(), attachments = bin_.size(), values = f_.size();
    paint();
    paint(gui::target_kind::screen);
    EXPECT_EQ(j_.size(), objects);
    EXPECT_EQ(p_.size(), params);
    EXPECT_EQ(bin_.size(), attachments);
    EXPECT_EQ(f_.size(), values);
}

TEST_F(Painter, HostileParametersCannotRunAwayOrCrash) {
    place_object(1, 1, 0, 0, 161, 4);
    set_para(para::lower_levels_shown, 2000000000);  // as many lower levels as an int holds
    set_para(para::display_from_level, -2000000000);
    set_para(para::lower_level_step, 2000000000);
    set_para(para::lower_level_x, -2000000000);
    paint();
    SUCCEED();
}

// Picture files found nowhere are told after the paint, all in one box, each once per
// document: a box inside the paint would stop it half done, and a repaint tells nothing new.
TEST_F(Painter, MissingPicturesAreToldOnceAfterThePaintInOneBox) {
    testing_support::temp_folder folder{"painter-pictures"};
    register_path_services();
    std::vector<std::string> boxes;
    seams::user_output.error_box = [&boxes](const std::string& text, const std::string&) { boxes.push_back(text); };
    clear_file_state();
    clear_picture_cache();
    currentmdr_.push_back({1, folder.file("doc.mdr")});
    place_object(1, 1, -400, 0, object_shape::picture_file);
    set_binary_record({1, attach::picture_file, "nosuchfile.png", 0, 0, {}});
    place_object(2, 1, 0, 0, object_shape::picture_file);
    set_binary_record({2, attach::picture_file, "gone.bmp", 0, 0, {}});
    place_object(3, 1, 400, 0, object_shape::picture_file);  // names no file at all

    for (int repaint = 0; repaint < 3; ++repaint) {
        SCOPED_TRACE(repaint);
        paint(repaint == 1 ? gui::target_kind::screen : gui::target_kind::picture);
        EXPECT_EQ(objrect_.size(), 3u);  // each drawn as the icon of a picture not shown
        EXPECT_EQ(boxes.size(), repaint == 0 ? 0u : 1u);
        gui::process_pending_events();
        ASSERT_EQ(boxes.size(), 1u);
    }
    const std::string text = boxes[0];
    const std::string explained = "ErrNo=102 No file of this name";
    EXPECT_EQ(text.find("Finding nosuchfile.png " + explained), 0u) << text;
    EXPECT_NE(text.find("\nFinding gone.bmp " + explained), std::string::npos) << text;
    EXPECT_NE(text.find("\nFilename is empty"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    clear_file_state();
    clear_picture_cache();
}

}  // namespace
}  // namespace mdr
