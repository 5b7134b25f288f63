// Save As HTML, Mail Recipient and File Information in the running program: File > Save As
// with the HTML type writes the page and its picture through the dialog, with each area over
// its Object at every scale, and opens the page; Mail Recipient starts the mail composer with
// the saved document and its pictures as arguments; File Information shows the file's byte
// size, CRC-32, counts and properties, stores a new title that the frame then shows, changes
// nothing on Close or an unchanged OK, and its Source button shows the document's text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/sequence_table.h"
#include "files/file_state.h"
#include "files/save_as.h"
#include "files/workflow.h"
#include "levels/sequencing.h"
#include "platform/files/desktop_opener.h"
#include "platform/files/program_instance.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "platform/pictkit/pictkit.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "support/modal_driver.h"
#include "support/program_fixture.h"
#include "support/rows.h"
#include "support/slurp.h"
#include "support/temp_folder.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_mapping.h"
#include "web/file_information.h"
#include "web/html_export.h"
#include "web/html_page.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

class WebExports : public program_fixture {
protected:
    temp_folder dir{"webexp"};
    std::string doc;

    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        gui::clear_box_log();
        record_desktop_opens(true);
        // Three Objects beside the new document's Home, in colours the picture shows, all in
        // the sequence.
        const std::int32_t colours[] = {4, 2, 10};
        for (std::uint16_t i = 0; i < 3; ++i)
            j_.push_back(object_at(static_cast<std::uint16_t>(11 + i), 1, -600 + 600 * i, -300 + 150 * i)
                             .with_id("Idea " + std::to_string(i))
                             .with_colour(colours[i])
                             .with_contents("text of " + std::to_string(i)));
        set_para(para::sequence_method, sequence_method::alphabetic);
        doc = dir.file("plan.mdr");
        ASSERT_EQ(save_by_extension(doc, ".mdr", doc), save_outcome::saved);
        gui::invalidate(view());
        settle();
    }
    void TearDown() override {
        record_desktop_opens(false);
        program_fixture::TearDown();
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const gui::box_record& b : gui::box_log())
            if (b.kind == gui::box_kind::message) out.push_back(b.title + ": " + b.text);
        return out;
    }
    // File > Save As with the HTML type, then OK in the dialog at scale percent.
    void save_page(const std::string& page, int scale) {
        gui::script_answer(gui::answer_path(page, 3));
        modal_driver driver;
        driver.run(
            html_dialog_id,
            [scale](window_id dlg) {
                gui::set_list_selection(dlg, html_ctl::scale, scale - 5);
                gui::click_control(dlg, gui::ok_id);
            },
            [] { return give_command(menu_tag::save_as); });
        settle();
    }
    struct area {
        int left, top, right, bottom;
        std::string href;
    };
    static std::vector<area> areas_of(const std::string& page) {
        std::vector<area> out;
        const std::regex re("<area shape=\"rect\" coords=\"(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)\" alt=\"[^\"]*\" href=\"([^\"]*)\"");
        for (auto it = std::sregex_iterator(page.begin(), page.end(), re); it != std::sregex_iterator(); ++it)
            out.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]), (*it)[5]});
        return out;
    }
};

TEST_F(WebExports, SaveAsHtmlWritesPageAndPictureWithAreasOverTheirObjects) {
    for (int scale : {100, 50, 150}) {
        const std::string page = dir.file("page" + std::to_string(scale) + ".htm");
        const std::string jpg = dir.file("page" + std::to_string(scale) + ".jpg");
        save_page(page, scale);
        EXPECT_TRUE(boxes().empty()) << boxes().front();
        ASSERT_TRUE(fs::exists(page)) << scale;
        ASSERT_TRUE(fs::exists(jpg)) << scale;
        EXPECT_EQ(html_default_[html_default_.first()].picture_scale, scale);
        const std::string text = slurp(page);
        EXPECT_NE(text.find("src=\"page" + std::to_string(scale) + ".jpg\""), std::string::npos);
        const pictkit::picture pic = pictkit::load_picture(jpg);
        const std::vector<area> areas = areas_of(text);
        ASSERT_EQ(areas.size(), 4u) << scale << text;
        for (const area& a : areas) {
            if (a.href == "#1") continue;  // Home is white
            // Each area's middle shows its Object's fill, not the white background.
            const int x = (a.left + a.right) / 2, y = (a.top + a.bottom) / 2;
            ASSERT_TRUE(x >= 0 && y >= 0 && x < pic.width && y < pic.height) << scale << " " << a.href;
            const std::uint32_t p = pic.at(x, y);
            const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            EXPECT_LT(r + g + b, 3 * 230) << scale << " " << a.href;
        }
        // The page is opened as the user's browser opens files.
        ASSERT_FALSE(recorded_desktop_opens().empty());
        EXPECT_EQ(recorded_desktop_opens().back(), page);
    }
    // The scale halves the coordinates of the picture's own pixels.
    const std::vector<area> full = areas_of(slurp(dir.file("page100.htm")));
    const std::vector<area> half = areas_of(slurp(dir.file("page50.htm")));
    for (std::size_t i = 0; i < full.size(); ++i) EXPECT_NEAR(half[i].left, full[i].left / 2.0, 1.0);
}

TEST_F(WebExports, RichTextBodiesAreTheirPlainTextInParagraphs) {
    j_.push_back(object_at(20, 1, 0, 0)
                     .with_action(action_code::open_rich_text)
                     .with_contents("{\\rtf1\\ansi a <b>\\par c\\par\\par d}"));
    EXPECT_EQ(html_object_body(action_code::open_rich_text, 20, ""), "<p>a &lt;b&gt;<br>\nc</p>\n<p>d</p>\n");
}

TEST_F(WebExports, SaveAsHtmlCancelWritesNothingAndAnUnwritableFolderIsReported) {
    gui::script_answer(gui::answer_path(dir.file("cancelled.htm"), 3));
    modal_driver cancel;
    cancel.run(html_dialog_id, [](window_id dlg) { gui::click_control(dlg, gui::cancel_id); },
               [] { return give_command(menu_tag::save_as); });
    EXPECT_FALSE(fs::exists(dir.file("cancelled.htm")));
    EXPECT_TRUE(html_default_.empty());

    const std::string page = dir.file("no/such/folder/page.htm");
    gui::script_answer(gui::answer_path(page, 3));
    modal_driver driver;
    driver.run(html_dialog_id, [](window_id dlg) { gui::click_control(dlg, gui::ok_id); },
               [] { return give_command(menu_tag::save_as); });
    settle();
    const std::vector<std::string> shown = boxes();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front().find("Saving " + page), std::string::npos);
    // Nothing was written, so nothing is opened.
    EXPECT_TRUE(recorded_desktop_opens().empty());
}

// A received document names whatever files it likes as its pictures: only pictures it shows,
// from its own folder or below, go along, each once, and nothing leaves before the user's Yes
// to the list of what would.
TEST_F(WebExports, MailRecipientAttachesTheDocumentAndOnlyThePicturesItShowsFromItsFolder) {
    const pictkit::picture dot{1, 1, {0xFF112233u}};
    fs::create_directories(dir.file("pics"));
    const std::string sun = dir.file("pics/sun.png");
    pictkit::save_picture(dot, sun);
    const std::string fake = dir.file("notes.png");  // named as a picture, drawn as a placeholder
    std::ofstream(fake) << "-----BEGIN OPENSSH PRIVATE KEY-----";
    const temp_folder elsewhere{"webexp-out"};
    const std::string far = elsewhere.file("far.png");
    pictkit::save_picture(dot, far);
    const std::string far_up = "../" + fs::path(elsewhere.path()).filename().string() + "/far.png";
    fs::create_symlink(far, dir.file("near.png"));
    const std::string names[] = {"pics/sun.png", fake, far, far_up, "near.png", "pics/../pics/sun.png",
                                 "/etc/passwd", dir.file("gone.png")};
    std::uint16_t ref = 20;
    for (const std::string& name : names) {
        j_.push_back(object_at(ref, 0, 0, -500).with_shape(object_shape::picture_file));
        bin_.push_back({ref++, attach::picture_file, name, 0, 0, {0}});
    }
    const std::string real_sun = fs::canonical(sun).string();
    const std::string real_doc = doc;
    for (const int answer : {gui::box_answer::no, gui::box_answer::yes}) {
        gui::clear_box_log();
        record_program_starts(true);
        gui::script_answer(gui::answer_button(answer));
        give_command(menu_tag::send_to_mail);
        EXPECT_EQ(gui::scripted_answers_left(), 0u);
        const std::vector<std::string> shown = boxes();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), "Sending Email: Attach these files to a new mail?\n\n" + real_doc + "\n" + real_sun);
        if (answer == gui::box_answer::no) {
            EXPECT_TRUE(recorded_program_starts().empty());
            continue;
        }
        ASSERT_EQ(recorded_program_starts().size(), 1u);
        const std::vector<std::string>& args = recorded_program_starts().front();
        ASSERT_EQ(args.size(), 5u);
        EXPECT_TRUE(args[0].ends_with("/xdg-email"));
        EXPECT_EQ(std::vector<std::string>(args.begin() + 1, args.end()),
                  (std::vector<std::string>{"--attach", real_doc, "--attach", real_sun}));
    }

    // A document no longer on disk has nothing to send.
    fs::remove(doc);
    gui::clear_box_log();
    record_program_starts(true);
    give_command(menu_tag::send_to_mail);
    EXPECT_TRUE(recorded_program_starts().empty());
}

TEST_F(WebExports, FileInformationShowsTheFileAndStoresANewTitle) {
    const std::string bytes = slurp(doc);
    std::string summary_shown, listing_shown;
    modal_driver driver;
    driver.run(
        file_info_dialog_id,
        [&](window_id dlg) {
            summary_shown = gui::get_control_text(dlg, info_ctl::summary);
            listing_shown = gui::get_control_text(dlg, info_ctl::parameters);
            gui::set_control_text(dlg, info_ctl::title, "Harbour plan");
            gui::click_control(dlg, gui::ok_id);
        },
        [] { return give_command(menu_tag::file_information); });
    settle();
    EXPECT_NE(summary_shown.find("Filename = " + doc + "\n"), std::string::npos);
    EXPECT_NE(summary_shown.find("\nFile Size = " + std::to_string(bytes.size()) + " bytes\n"), std::string::npos);
    EXPECT_NE(summary_shown.find("\nCheckSum = " + std::to_string(file_checksum(doc)) + "\n"), std::string::npos);
    EXPECT_NE(summary_shown.find("No. of Objects = 4\nNo. of Links = 0\n"), std::string::npos);
    EXPECT_NE(summary_shown.find("Linked Pictures:  None\n"), std::string::npos);
    EXPECT_TRUE(std::regex_search(summary_shown, std::regex("\nCreated  = (\\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d:\\d\\d|unknown)\n")));
    EXPECT_NE(listing_shown.find("Para350=" + std::to_string(get_para(para::file_format)) + "   "), std::string::npos);
    EXPECT_EQ(get_string_para(para::title), "Harbour plan");
    EXPECT_NE(gui::window_title(frame).find("Harbour plan"), std::string::npos);
    EXPECT_EQ(document_modified(), 1);
}

TEST_F(WebExports, FileInformationUnchangedOkCloseAndSourceMarkNothingAndAMissingFileIsNamed) {
    for (int button : {gui::ok_id, gui::cancel_id}) {
        modal_driver driver;
        driver.run(file_info_dialog_id,
                   [button](window_id dlg) {
                       if (button == gui::cancel_id) gui::set_control_text(dlg, info_ctl::author, "someone");
                       gui::click_control(dlg, button);
                   },
                   [] { return give_command(menu_tag::file_information); });
        settle();
        EXPECT_EQ(document_modified(), 0) << button;
        EXPECT_EQ(get_string_para(para::info_author), "");
    }
    // Source closes the dialog and shows the document's text.
    ASSERT_TRUE(wind_inst_.empty());
    modal_driver source;
    source.run(file_info_dialog_id, [](window_id dlg) { gui::click_control(dlg, info_ctl::source); },
               [] { return give_command(menu_tag::file_information); });
    settle();
    EXPECT_FALSE(wind_inst_.empty());
    EXPECT_EQ(document_modified(), 0);

    fs::remove(doc);
    give_command(menu_tag::file_information);
    settle();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front(), "Error: Cannot find file " + doc);
}

}  // namespace
}  // namespace mdr
