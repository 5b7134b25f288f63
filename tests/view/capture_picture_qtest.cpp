// Capture Picture as the user drives it: the first opening shows the built-in settings and
// later openings the last capture's, Set Defaults puts the built-in ones back; the workspace
// at a scale is the diagram repainted at that share of the view's size; a marked region is
// required when asked for; a typed Filename survives until the target or format changes;
// the picture is delivered greyed, adjusted or as captured, to a file, a metafile holding it
// or the clipboard; and the view recorded as a metafile shows what its picture shows.
#include "view/capture_picture.h"
#include "view/painter.h"
#include "view/view_metafile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/file_state.h"
#include "platform/error.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/window_capture.h"
#include "platform/gui/windows.h"
#include "platform/metafile/metafile_player.h"
#include "platform/pictkit/bmp.h"
#include "platform/pictkit/pictkit.h"
#include "render/picture_cache.h"
#include "shell/commands/menu_state.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/modal_driver.h"
#include "support/reset_hooks.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "viewport/drawn_rects.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

namespace src = capture_source;
namespace tgt = capture_target;

// The sides are chosen so that the scales tested below give whole pixels: 640 by 480 at 25 % is
// 160 by 120, and at 5 % it is 32 by 24.
constexpr int view_w = 640;
constexpr int view_h = 480;
// Opaque pure red, alpha in the top byte. The comparison is exact, so a pixel blended with the
// white background does not count as red.
constexpr std::uint32_t red = 0xFFFF0000u;

// Where the red pixels of a picture lie.
struct red_area {
    // With no red pixel the count stays 0 and the bounds stay crossed, left at 2^30 and right at
    // -1, so callers check the count before they use the bounds.
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
// The bounds are inclusive: a single red pixel at (3, 2) gives left and right 3, top and bottom 2.
// So bottom minus top is one less than the number of rows covered.
red_area red_pixels(const pictkit::picture& pic) {
    red_area a;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            if (pic.at(x, y) != red) continue;
            ++a.count;
            a.left = std::min(a.left, x);
            a.right = std::max(a.right, x);
            a.top = std::min(a.top, y);
            a.bottom = std::max(a.bottom, y);
        }
    return a;
}

// Each test starts with one registered view showing a red Box and a document path in a temporary
// folder. The tests drive the dialog through open() or call the capture functions directly, then
// read the outcome from the files written, the kept settings, the clipboard or the recorded boxes.
class CapturePicture : public testing::Test {
protected:
    testing_support::temp_folder folder{"capture"};
    testing_support::modal_driver driver;
    window_id view = no_window;
    std::vector<std::string> infos;
    // Whatever is left here at the end fails the test, so a test that provokes an error box has to
    // check it and clear the list itself.
    std::vector<std::string> errors;

    // The reset runs first because it clears the hooks and tables that the following lines fill.
    void SetUp() override {
        reset();
        seams::user_output.information_box = [this](const std::string& text, const std::string&) { infos.push_back(text); };
        seams::user_output.error_box = [this](const std::string& text, const std::string&) { errors.push_back(text); };
        view = testing_support::frame_window(view_w, view_h);
        view_inst_.push_back({view});
        set_para(para::background_colour, 15);  // white
        testing_support::place_object(1, 1, 0, 0, 161, 4);  // a red Box at the centre
        // Only the path matters, and no plan.mdr is written. Captures to the current path land in
        // the temporary folder, and the names the dialog offers begin with "plan".
        currentmdr_.push_back({1, folder.file("plan.mdr")});
        gui::process_pending_events();
    }
    // The window is destroyed and its events are handled before the reset, while the tables still
    // hold the state those events may look up.
    void TearDown() override {
        for (const std::string& e : errors) ADD_FAILURE() << "error box: " << e;
        gui::destroy_window(view);
        gui::process_pending_events();
        reset();
    }
    // Runs before and after each test, so that a test neither inherits state nor leaves any
    // behind, whichever order the tests run in.
    static void reset() {
        testing_support::reset_all_hooks();
        clear_state_tables();
        clear_document_tables();
        load_level_masks();
        reset_menu_state();
        reset_view_state();
        set_palette_color(-3, 0);
        objrect_.clear();
        reset_capture_picture();
        clear_file_state();
        // An answer no box has consumed would otherwise be given to the first box of a later test.
        gui::clear_scripted_answers();
        clear_picture_cache();  // and the failures earlier tests left to report
    }

    // The actions run while the dialog is open, and each caller ends them with a click on Cancel,
    // OK or Set Defaults. Inside them the checks are EXPECT, since a failing ASSERT would return
    // from the lambda before that last click.
    void open(const std::function<void(window_id)>& actions) {
        driver.run(capture_dialog_id, actions, [] {
            open_capture_picture(no_window);
            return 0;
        });
    }
    // Selects an item of a list as the user picks it.
    static void pick(window_id dlg, int list, int index) {
        gui::set_list_selection(dlg, list, index);
        gui::event e;
        e.kind = gui::event_kind::control;
        e.control_id = list;
        e.notify = gui::notify_code::selection_changed;
        gui::send_event(dlg, e);
    }
    // A marked region is a Shape row with ref 0, which is how the region test later looks for it.
    // The corners are stored as given, without sorting, so that reversed ones reach the capture
    // code.
    void mark_region(const rect& r) {
        shape_row region;
        region.ref = 0;
        region.level = 1;
        region.left = r.left;
        region.top = r.top;
        region.right = r.right;
        region.bottom = r.bottom;
        s_.push_back(region);
    }
};

// Three openings in a row, each depending on what the one before left in capture_default_: a
// cancelled one, a capture, and one closed by Set Defaults.
TEST_F(CapturePicture, first_opening_shows_the_built_in_settings_and_a_capture_keeps_its_own) {
    open([](window_id dlg) {
        EXPECT_EQ(gui::get_check(dlg, src::entire_window), 1);
        EXPECT_EQ(gui::get_check(dlg, tgt::clipboard), 1);
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::format), ".bmp");
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::scale), "100");
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::brightness), "0");
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::contrast), "0");
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::quality), "75");
        EXPECT_EQ(gui::get_check(dlg, capture_ctl::colour), 1);
        EXPECT_EQ(gui::get_check(dlg, capture_ctl::shadow), 0);
        EXPECT_EQ(gui::get_check(dlg, capture_ctl::progressive), 0);
        EXPECT_EQ(gui::get_check(dlg, capture_ctl::gray), 0);
        EXPECT_FALSE(gui::is_control_enabled(dlg, capture_ctl::scale));
        EXPECT_FALSE(gui::is_control_enabled(dlg, src::marked_region));
        // One item per whole percent from 5 to 400, which makes 396.
        EXPECT_EQ(gui::list_count(dlg, capture_ctl::scale), 396);
        gui::click_control(dlg, gui::cancel_id);
    });
    // The cancelled dialog still leaves exactly one row, holding the built-in settings.
    ASSERT_EQ(capture_default_.size(), 1u);
    EXPECT_EQ(capture_default_[capture_default_.first()], capture_settings{});

    // A capture of the workspace at 50 % to the document's folder as PNG, greyed, lighter.
    open([](window_id dlg) {
        gui::click_control(dlg, src::entire_workspace);
        EXPECT_TRUE(gui::is_control_enabled(dlg, capture_ctl::scale));
        gui::click_control(dlg, tgt::current_path);
        // The lists are picked by index, not by the text shown. Format 6 is ".png"; scale item 45
        // is 50 %, as the list starts at 5; brightness item 120 is 20, as item 100 is 0; quality
        // item 89 is 90, as the list starts at 1.
        pick(dlg, capture_ctl::format, 6);
        pick(dlg, capture_ctl::scale, 45);
        pick(dlg, capture_ctl::brightness, 120);
        pick(dlg, capture_ctl::quality, 89);
        gui::click_control(dlg, capture_ctl::gray);
        gui::click_control(dlg, capture_ctl::progressive);
        gui::click_control(dlg, gui::ok_id);
    });
    const pictkit::picture saved = pictkit::load_picture(folder.file("plan.png"));
    EXPECT_EQ(saved.width, view_w / 2);
    EXPECT_EQ(saved.height, view_h / 2);
    // The settings keep list indices rather than the values shown: 45 for 50 %, 120 for a
    // brightness of 20, 89 for a quality of 90. The 48 is the contrast item that reads 0, which
    // the capture did not touch.
    const capture_settings kept{src::entire_workspace, tgt::current_path, 6, 1, 0, 45, 120, 48, 1, 1, 89};
    EXPECT_EQ(capture_default_[capture_default_.first()], kept);

    // The next opening shows them; Set Defaults puts the built-in ones back and closes.
    open([](window_id dlg) {
        EXPECT_EQ(gui::get_check(dlg, src::entire_workspace), 1);
        EXPECT_EQ(gui::get_check(dlg, tgt::current_path), 1);
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::format), ".png");
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::file_name), "plan.png");
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::scale), "50");
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::brightness), "20");
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::quality), "90");
        EXPECT_EQ(gui::get_check(dlg, capture_ctl::gray), 1);
        EXPECT_EQ(gui::get_check(dlg, capture_ctl::progressive), 1);
        gui::click_control(dlg, capture_ctl::set_defaults);
    });
    EXPECT_EQ(capture_default_[capture_default_.first()], capture_settings{});
}

TEST_F(CapturePicture, the_workspace_at_a_scale_is_the_diagram_repainted_at_that_size) {
    // Each expected side is the view's side times scale / 100, for example 640 * 150 / 100 = 960
    // and 480 * 150 / 100 = 720.
    const struct {
        int scale;
        int w, h;
    } cases[] = {{50, 320, 240}, {25, 160, 120}, {150, 960, 720}, {5, 32, 24}};
    // Filled in the order of the cases, with the 5 % one skipped: index 0 is 50 %, 1 is 25 % and 2
    // is 150 %.
    std::vector<int> heights;
    for (const auto& c : cases) {
        const std::optional<pictkit::picture> pic = capture_view_picture(src::entire_workspace, c.scale);
        ASSERT_TRUE(pic) << c.scale;
        EXPECT_EQ(pic->width, c.w) << c.scale;
        EXPECT_EQ(pic->height, c.h) << c.scale;
        // The red Box at the view's centre is drawn about the picture's centre, at a size
        // that follows the scale; the corners stay white.
        EXPECT_EQ(pic->at(1, 1), 0xFFFFFFFFu) << c.scale;
        // At 5 % the whole picture is 32 by 24 pixels, too coarse to measure the Box in, so only
        // the size and the corner are checked.
        if (c.scale < 25) continue;
        const red_area a = red_pixels(*pic);
        // Without a red pixel the bounds would still be crossed and the centres computed below
        // would mean nothing.
        ASSERT_GT(a.count, 0) << c.scale;
        // The midpoint of the red area may be 2 pixels off, which leaves room for rounding and for
        // blended edges. At 50 % it has to lie near (160, 120).
        EXPECT_NEAR((a.left + a.right) / 2.0, c.w / 2.0, 2.0) << c.scale;
        EXPECT_NEAR((a.top + a.bottom) / 2.0, c.h / 2.0, 2.0) << c.scale;
        heights.push_back(a.bottom - a.top);
    }
    // Reads as 25 % smaller than 50 %, and 50 % smaller than 150 %. A Box drawn at a fixed size in
    // a picture of the right size would fail here.
    EXPECT_LT(heights[1], heights[0]);
    EXPECT_LT(heights[0], heights[2]);
    // As shown: the view's own size.
    const std::optional<pictkit::picture> shown = capture_view_picture(src::entire_workspace, 100);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width, view_w);
    EXPECT_EQ(shown->height, view_h);
    // A scale of 0 yields no picture, while one far too large is an error: 400000 % would be
    // 2,560,000 by 1,920,000 pixels.
    EXPECT_FALSE(capture_view_picture(src::entire_workspace, 0));
    EXPECT_THROW(capture_view_picture(src::entire_workspace, 400000), numbered_error);
}

TEST_F(CapturePicture, a_marked_region_is_required_and_is_cleared_before_the_copy) {
    // With nothing marked the result is empty and the user is told through an information box, not
    // an error box, so TearDown has nothing to report.
    EXPECT_FALSE(capture_view_picture(src::marked_region, 100));
    EXPECT_EQ(infos, std::vector<std::string>{"Mark region to be captured and try again"});

    // The region, its corners in any order, is copied from the view and goes with the marks.
    mark_region({200, -300, -200, 300});
    open([](window_id dlg) {
        // A marked region takes over the choice of source: it is selected although the built-in
        // setting is the entire window, and the other two sources are disabled.
        EXPECT_EQ(gui::get_check(dlg, src::marked_region), 1);
        EXPECT_TRUE(gui::is_control_enabled(dlg, src::marked_region));
        EXPECT_FALSE(gui::is_control_enabled(dlg, src::entire_window));
        EXPECT_FALSE(gui::is_control_enabled(dlg, src::entire_workspace));
        gui::click_control(dlg, tgt::current_path);
        pick(dlg, capture_ctl::format, 0);
        gui::click_control(dlg, gui::ok_id);
    });
    const pictkit::picture region = pictkit::load_picture(folder.file("plan.bmp"));
    // The size in pixels depends on how the view maps document units, so only the limits and the
    // proportion are checked.
    EXPECT_GT(region.width, 0);
    EXPECT_LT(region.width, view_w);
    EXPECT_GT(region.height, region.width);  // taller than wide, as marked
    EXPECT_EQ(s_.find_first_if([](const shape_row& s) { return s.ref == 0; }), decltype(s_)::npos);

    // Without a region now, Marked region stays chosen though disabled, and OK says so; the
    // settings of the last capture stay.
    const capture_settings before = capture_default_[capture_default_.first()];
    // The refusal at the start of the test left its message here, and the comparison below expects
    // exactly one.
    infos.clear();
    open([](window_id dlg) {
        EXPECT_EQ(gui::get_check(dlg, src::marked_region), 1);
        EXPECT_FALSE(gui::is_control_enabled(dlg, src::marked_region));
        // The target is changed so that a refused OK that kept its settings would show up in the
        // comparison with those saved before.
        gui::click_control(dlg, tgt::clipboard);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(infos, std::vector<std::string>{"Mark region to be captured and try again"});
    EXPECT_EQ(capture_default_[capture_default_.first()], before);
}

TEST_F(CapturePicture, a_typed_file_name_changes_only_with_the_target_or_the_format) {
    open([](window_id dlg) {
        // The clipboard needs no name nor format; the preview no name.
        EXPECT_FALSE(gui::is_control_enabled(dlg, capture_ctl::file_name));
        EXPECT_FALSE(gui::is_control_enabled(dlg, capture_ctl::format));
        gui::click_control(dlg, tgt::preview);
        EXPECT_FALSE(gui::is_control_enabled(dlg, capture_ctl::file_name));
        EXPECT_TRUE(gui::is_control_enabled(dlg, capture_ctl::format));
        gui::click_control(dlg, tgt::desktop);
        EXPECT_TRUE(gui::is_control_enabled(dlg, capture_ctl::file_name));
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::file_name), "plan.bmp");

        gui::set_control_text(dlg, capture_ctl::file_name, "mine.bmp");
        // The update event lets the dialog refresh its controls, one of the occasions on which the
        // offered name could overwrite the typed one. Changing the source and pressing ">>" are
        // the others tried here.
        gui::send_event(dlg, gui::event{gui::event_kind::update});
        gui::click_control(dlg, src::entire_workspace);
        gui::click_control(dlg, 10083);  // ">>"
        gui::process_pending_events();
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::file_name), "mine.bmp");

        // Item 4 is ".jpg". A change of format drops the typed name and offers the document's name
        // with the new extension.
        pick(dlg, capture_ctl::format, 4);
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::file_name), "plan.jpg");
        gui::set_control_text(dlg, capture_ctl::file_name, "mine.jpg");
        // The target moves from the Desktop to the current path while the format stays, so the
        // target alone brings the offered name back.
        gui::click_control(dlg, tgt::current_path);
        EXPECT_EQ(gui::get_control_text(dlg, capture_ctl::file_name), "plan.jpg");

        // The extension differs on purpose from the ".jpg" still selected in the format list.
        gui::set_control_text(dlg, capture_ctl::file_name, "mine.gif");
        gui::click_control(dlg, gui::ok_id);
    });
    // The typed name is the one saved under, in the format of its own extension.
    EXPECT_EQ(pictkit::load_picture(folder.file("mine.gif")).width, view_w);
    // The name the dialog had offered must not be written as well.
    EXPECT_FALSE(std::filesystem::exists(folder.file("plan.jpg")));
}

TEST_F(CapturePicture, the_picture_is_delivered_as_captured_or_adjusted) {
    // Pixels are listed row by row, so at(3, 0) is the mid grey 0xFF808080 used by the brightness
    // check below.
    pictkit::picture pic{4, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF808080u,
                                0xFFFFFFFFu, 0xFF000000u, 0xFF123456u, 0xFFFFFF00u}};
    const capture_settings plain{};
    EXPECT_EQ(adjust_capture_picture(pic, plain), pic);

    capture_settings grey = plain;
    grey.gray = 1;
    const pictkit::picture greyed = adjust_capture_picture(pic, grey);
    ASSERT_EQ(greyed.pixels.size(), pic.pixels.size());
    for (std::uint32_t p : greyed.pixels) {
        // A pixel is grey when its three colour bytes are equal, so red is compared with green and
        // green with blue.
        EXPECT_EQ((p >> 16) & 0xFF, (p >> 8) & 0xFF);
        EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
    }

    capture_settings brighter = plain;
    // Item 150 is a brightness of 50, as item 100 is 0.
    brighter.brightness = 150;
    const pictkit::picture lighter = adjust_capture_picture(pic, brighter);
    // Measured on the mid grey, whose 0x80 has room to rise; a channel already at 0xFF could not
    // get lighter.
    EXPECT_GT(lighter.at(3, 0) & 0xFF, pic.at(3, 0) & 0xFF);

    // A shadow alone still changes the picture: a darker copy shows under its edge.
    capture_settings shadowed = plain;
    shadowed.shadow = 1;
    const pictkit::picture with_shadow = adjust_capture_picture(pictkit::picture{16, 16, std::vector<std::uint32_t>(256, 0xFFFFFFFFu)}, shadowed);
    // The white reference takes its size from the result, so the check does not depend on whether
    // the shadow enlarges the picture.
    EXPECT_NE(with_shadow.pixels, std::vector<std::uint32_t>(with_shadow.pixels.size(), 0xFFFFFFFFu));
}

TEST_F(CapturePicture, clipboard_gets_a_bitmap_of_the_view) {
    ASSERT_TRUE(gui::clipboard_usable());
    open([](window_id dlg) {
        // Only the source is chosen, because the clipboard is the built-in target.
        gui::click_control(dlg, src::entire_workspace);
        gui::click_control(dlg, gui::ok_id);
    });
    const std::optional<std::vector<std::uint8_t>> dib = gui::clipboard_dib();
    ASSERT_TRUE(dib);
    const pictkit::picture got = pictkit::read_dib(*dib);
    EXPECT_EQ(got.width, view_w);
    EXPECT_EQ(got.height, view_h);
}

TEST_F(CapturePicture, an_emf_target_holds_the_captured_picture_as_a_bitmap) {
    open([](window_id dlg) {
        gui::click_control(dlg, src::entire_workspace);
        gui::click_control(dlg, tgt::current_path);
        pick(dlg, capture_ctl::format, 9);  // ".emf"
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_TRUE(errors.empty());
    std::ifstream in(folder.file("plan.emf"), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<metafile::emf_frame> info = metafile::emf_info(bytes);
    ASSERT_TRUE(info);
    // The bounds of a metafile are inclusive, so 640 by 480 pixels run from 0 to 639 and from 0 to
    // 479.
    EXPECT_EQ(info->bounds, (metafile::rect{0, 0, view_w - 1, view_h - 1}));
    // Played back at its own size it shows the view's background where the diagram is empty.
    gui::draw_context dc = gui::draw_context::for_image(view_w, view_h, gui::rgb(1, 2, 3));
    ASSERT_TRUE(metafile::play_emf(bytes, dc, {0, 0, view_w, view_h}));
    EXPECT_EQ(dc.device_pixel(view_w - 2, view_h - 2), get_palette_color(get_para(para::background_colour)));
    EXPECT_EQ(capture_default_[capture_default_.first()].format, 9) << "the settings are kept";
}

// Save As ".emf" draws the view through the same painter as a recording.
TEST_F(CapturePicture, the_view_as_a_metafile_shows_what_the_workspace_picture_shows) {
    // The reference is painted directly into an image of the view's size, and the metafile is
    // later played back into one of the same size, so the red areas can be compared pixel by
    // pixel.
    gui::draw_context painted = gui::draw_context::for_image(view_w, view_h);
    paint_diagram(1, painted, 0, 0.0, 0.0);
    const pictkit::picture shown = gui::picture_of_drawing(painted);
    ASSERT_TRUE(export_view_emf(folder.file("view.emf")));
    std::ifstream in(folder.file("view.emf"), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<metafile::emf_frame> info = metafile::emf_info(bytes);
    ASSERT_TRUE(info);
    // The frame is in hundredths of a millimetre and inclusive. In integers 1700 * 640 / 480 is
    // 2266, so the right edge is 2266 * 10 - 1 = 22659; the bottom is 1700 * 10 - 1 = 16999.
    EXPECT_EQ(info->frame, (metafile::rect{0, 0, 1700 * view_w / view_h * 10 - 1, 16999})) << "1700 tenths of a mm high";
    gui::draw_context dc = gui::draw_context::for_image(view_w, view_h, gui::rgb(1, 2, 3));
    ASSERT_TRUE(metafile::play_emf(bytes, dc, {0, 0, view_w, view_h}));
    const red_area want = red_pixels(shown), got = red_pixels(gui::picture_of_drawing(dc));
    // The frame is 1700 units high where the view shows 1600: the Box is as much smaller,
    // about the same centre.
    ASSERT_GT(want.count, 100);
    // Each side shrinks by 1600 / 1700, about 0.941, and the area by its square, about 0.886. The
    // margin of a tenth of the count covers the pixels along the edges.
    EXPECT_NEAR(got.count, want.count * 0.886, want.count * 0.1);
    EXPECT_NEAR((got.left + got.right) / 2.0, (want.left + want.right) / 2.0, 2.0);
    EXPECT_NEAR((got.top + got.bottom) / 2.0, (want.top + want.bottom) / 2.0, 2.0);
    // A folder that does not exist makes the export return false and raise one error box, which is
    // then cleared so that TearDown does not count it as a failure.
    EXPECT_FALSE(export_view_emf(folder.file("no-such-folder/view.emf")));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Saving"), std::string::npos) << errors[0];
    errors.clear();
}

TEST_F(CapturePicture, the_desktop_asks_before_replacing_a_file) {
    testing_support::temp_folder desktop{"desktop"};
    // The desktop folder is looked up through user-dirs.dirs in the configuration folder. Both are
    // pointed at one temporary folder, so the user's real Desktop is not touched.
    const testing_support::scoped_env config("XDG_CONFIG_HOME", desktop.path().c_str());
    std::ofstream(desktop.file("user-dirs.dirs")) << "XDG_DESKTOP_DIR=\"" << desktop.path() << "\"\n";
    // The text "old" is no picture, so loading the file throws for as long as it has not been
    // replaced.
    std::ofstream(desktop.file("plan.png")) << "old";
    const auto capture_to_desktop = [this] {
        open([](window_id dlg) {
            gui::click_control(dlg, src::entire_workspace);
            gui::click_control(dlg, tgt::desktop);
            pick(dlg, capture_ctl::format, 6);
            gui::click_control(dlg, gui::ok_id);
        });
    };
    // The answer is scripted before the dialog opens, because the question comes up while OK is
    // being handled.
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    capture_to_desktop();
    EXPECT_EQ(gui::box_log().back().text, "Replace file on Desktop?");
    EXPECT_THROW(pictkit::load_picture(desktop.file("plan.png")), numbered_error);
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    capture_to_desktop();
    EXPECT_EQ(pictkit::load_picture(desktop.file("plan.png")).width, view_w);
}

TEST_F(CapturePicture, a_file_beside_the_document_is_replaced_only_when_the_user_says_so) {
    std::ofstream(folder.file("plan.png")) << "old";
    const auto capture_beside = [this] {
        open([](window_id dlg) {
            gui::click_control(dlg, src::entire_workspace);
            gui::click_control(dlg, tgt::current_path);
            pick(dlg, capture_ctl::format, 6);
            gui::click_control(dlg, gui::ok_id);
        });
    };
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    capture_beside();
    // Unlike the question for the Desktop, this one names the full path of the file.
    EXPECT_EQ(gui::box_log().back().text, "Replace file " + folder.file("plan.png") + "?");
    EXPECT_THROW(pictkit::load_picture(folder.file("plan.png")), numbered_error);
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    capture_beside();
    EXPECT_EQ(pictkit::load_picture(folder.file("plan.png")).width, view_w);
}

TEST_F(CapturePicture, entire_window_is_the_frame_with_its_contents) {
    const window_id frame = testing_support::frame_window(300, 200);
    main_inst_.push_back({frame});
    gui::process_pending_events();
    const std::optional<pictkit::picture> pic = capture_view_picture(src::entire_window, 100);
    ASSERT_TRUE(pic);
    // The limits are lower ones, as the borders and title of a frame can add to its 300 by 200.
    EXPECT_GE(pic->width, 300);
    EXPECT_GE(pic->height, 200);
    // TearDown destroys only the view, so this second window is destroyed here.
    gui::destroy_window(frame);
}

}  // namespace
}  // namespace mdr
