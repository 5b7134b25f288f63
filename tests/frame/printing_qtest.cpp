// Printing in the running program, into PDF files (the offscreen platform has no printer):
// the Print dialog previews on white and puts the document's colours back without marking it
// changed, prints every sheet of every copy as a page of one job, keeps the scale and the
// orientation used; Print Setup stores the orientation chosen; a text prints through the
// hook the printing registers; a file that cannot be written, a missing printer, a bad scale
// and a bad metafile name are told and leave nothing half-written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <utility>

#include "document/para_codes.h"
#include "document/params.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/user_input.h"
#include "platform/gui/windows.h"
#include "platform/print/printer.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "support/dialog_actions.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/slurp.h"
#include "textwin/printing_hooks.h"
#include "viewport/view_state.h"
#include "web/printing.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// The expected sheet counts and factors are written out by hand and held against part_para_, a
// flat table in which the sheets of one split follow those of the split before.
TEST(PrintParts, EachSplitHasItsSheetsInOrderWithTheirFactorAndOffsets) {
    struct split {
        int sheets;
        int factor;
    };
    const split splits[] = {{1, 1}, {2, 1}, {2, 1}, {4, 2}, {9, 3}};
    // Runs on across the splits without being reset. Split 0 takes row 0, split 1 rows 1 and 2,
    // split 2 rows 3 and 4, split 3 rows 5 to 8 and split 4 rows 9 to 17, so a row inserted or
    // dropped shifts the checks after it.
    int row = 0;
    for (int parts = 0; parts < 5; ++parts) {
        EXPECT_EQ(sheets_of_parts(parts), splits[parts].sheets);
        for (int sheet = 1; sheet <= splits[parts].sheets; ++sheet, ++row) {
            EXPECT_EQ(part_para_[row].parts_index, parts);
            EXPECT_EQ(part_para_[row].part_no, sheet);
            EXPECT_EQ(part_para_[row].factor, splits[parts].factor);
        }
    }
    // 1 + 2 + 2 + 4 + 9 sheets.
    EXPECT_EQ(row, 18);
    // One past the last split: an index outside the table has to give no sheets.
    EXPECT_EQ(sheets_of_parts(5), 0);
    // "2x1" prints the right half's offsets first, "3x3" walks the rows from the top left.
    EXPECT_EQ(part_para_[1].offset_x, 1.0);
    EXPECT_EQ(part_para_[2].offset_x, 0.0);
    EXPECT_EQ(part_para_[2].offset_y, 0.5);
    // Row 11 is the third sheet of the 3x3 split, which begins at row 9; row 17 below is its ninth
    // and last.
    EXPECT_EQ(part_para_[11].offset_x, -0.5);
    EXPECT_EQ(part_para_[11].offset_y, 1.5);
    EXPECT_EQ(part_para_[17].offset_y, -0.5);
}

// The pages of a PDF file as its page objects count them.
int pdf_pages(const std::string& file) {
    // The text is held in a named variable because the regex iterators keep pointing into it while
    // they are counted.
    const std::string pdf = slurp(file);
    // [^s] keeps the page tree's /Type /Pages object out of the count. It also asks for one more
    // character after "Page", which a page object has, since its dictionary goes on or closes
    // there.
    const std::regex page(R"(/Type\s*/Page[^s])");
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// Starts the program on a small document with a background colour and pattern of its own and sends
// printing into a PDF file in a private folder. Tests drive the Print dialog through its controls,
// then read the document's parameters, the log of message boxes and the PDF written.
class Printing : public program_fixture {
protected:
    private_settings_folder folder{"printing", {.settings = "settings", .user_data = "data"}};
    std::string pdf;

    void SetUp() override {
        program_fixture::SetUp();
        pdf = folder.path() + "/out.pdf";
        const std::string name = folder.path() + "/plan.mdr";
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the program opens it below. The last two rows bring the values 3 and 5 that the
        // tests expect back as background colour and pattern.
        std::ofstream(name, std::ios::binary)
            << "j_(1,\"Left\",1,-300,0,4,12,161,15,0,0,0,\"\")\nj_(2,\"Right\",1,300,0,4,12,161,15,0,0,0,\"\")\n"
               "p_(350,20310)\np_(1,3)\np_(7,5)\n";
        ASSERT_NE(start(name), no_window);
        // The change mark and the box log are cleared after the start has settled, so what a test
        // later finds in them comes from its own steps.
        settle();
        clear_document_changed();
        gui::clear_box_log();
        print::print_to_file(pdf);
    }
    void TearDown() override {
        // The output file named in SetUp belongs to the print module and not to this object, so it
        // is dropped here before another test can print into it.
        print::reset_printer_settings();
        program_fixture::TearDown();
    }
    static window_id print_dialog_window() { return open_modeless_dialog(print_dialog).value_or(no_window); }
    // Gives the menu command, lets the program settle and then looks the dialog up. When the
    // dialog is already open its window comes back again; when none opened the result is
    // no_window, which callers check before touching controls.
    static window_id open_print() {
        give_command(menu_tag::print);
        settle();
        return print_dialog_window();
    }
    // Typing into the scale's box, as its report arrives.
    static void type_scale(window_id dlg, const std::string& text) {
        // The text goes in before the event is sent, because the event names just the control and
        // the kind of change and does not carry the text.
        gui::set_control_text(dlg, print_ctl::scale, text);
        gui::event typed;
        typed.kind = gui::event_kind::control;
        typed.control_id = print_ctl::scale;
        typed.notify = gui::notify_code::edit_changed;
        gui::send_event(dlg, typed);
        settle();
    }
    // Flattens the log to "title: text" so that a test can compare it as a whole. The log grows
    // until clear_box_log is called, so messages from several steps add up.
    static std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const gui::box_record& b : gui::box_log()) out.push_back(b.title + ": " + b.text);
        return out;
    }
};

TEST_F(Printing, TheDialogPreviewsOnWhiteAndCancelPutsTheColoursBackLeavingTheDocumentUnchanged) {
    const window_id dlg = open_print();
    ASSERT_NE(dlg, no_window);
    EXPECT_EQ(open_print(), dlg) << "one dialog at a time";
    // The document holds 3 and 5; while the dialog is open the preview has replaced them with 15
    // and 0.
    EXPECT_EQ(get_para(para::background_colour), 15);
    EXPECT_EQ(get_para(para::background_pattern), 0);
    EXPECT_EQ(gui::get_check(dlg, print_ctl::landscape), 1) << "no orientation stored: landscape";
    EXPECT_TRUE(gui::is_control_enabled(dlg, print_ctl::print_button));

    // The first click turns the white preview off and the second turns it on again, so Cancel
    // comes while the document's own colours are still replaced and has something to put back.
    gui::click_control(dlg, print_ctl::white_background);
    EXPECT_EQ(get_para(para::background_colour), 3);
    EXPECT_EQ(get_para(para::background_pattern), 5);
    gui::click_control(dlg, print_ctl::white_background);
    EXPECT_EQ(get_para(para::background_colour), 15);

    gui::click_control(dlg, gui::cancel_id);
    settle();
    EXPECT_EQ(print_dialog_window(), no_window);
    EXPECT_EQ(get_para(para::background_colour), 3);
    EXPECT_EQ(get_para(para::background_pattern), 5);
    EXPECT_EQ(document_modified(), 0) << "Exit must ask no save question";
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Printing, PrintsEverySheetOfEveryCopyAsAPageOfOneFileAndKeepsTheScaleAndOrientation) {
    const window_id dlg = open_print();
    ASSERT_NE(dlg, no_window);
    // The list starts at 1 percent, so index 49 stands for 50.
    pick_list_item(dlg, print_ctl::scale, 49);
    EXPECT_EQ(get_view_state().zoom, 50);
    gui::click_control(dlg, print_ctl::portrait);
    // Index 1 means two copies, and the split at index 1 has two sheets, hence 2 x 2 = 4 pages
    // below.
    gui::set_list_selection(dlg, print_ctl::copies, 1);
    gui::set_list_selection(dlg, print_ctl::parts, 1);  // "2x1"
    gui::click_control(dlg, print_ctl::print_button);
    settle();

    EXPECT_EQ(print_dialog_window(), no_window);
    EXPECT_EQ(pdf_pages(pdf), 4);
    EXPECT_TRUE(slurp(pdf).starts_with("%PDF"));
    EXPECT_EQ(get_para(para::printing), 50);
    EXPECT_EQ(get_para(para::print_orientation), 1);
    EXPECT_EQ(document_modified(), 1) << "the stored scale and orientation changed";
    // Printing closes the dialog just as Cancel does, and the preview's white must not stay behind
    // in the document.
    EXPECT_EQ(get_para(para::background_colour), 3);
    EXPECT_TRUE(boxes().empty());

    // Opened again, the dialog starts at the scale and orientation printed with.
    const window_id again = open_print();
    EXPECT_EQ(gui::list_selection(again, print_ctl::scale), 49);
    EXPECT_EQ(gui::get_check(again, print_ctl::portrait), 1);
    gui::click_control(again, gui::cancel_id);
}

// A private document printed into a file stays private there.
TEST_F(Printing, APrivateDocumentPrintsIntoAFileOnlyItsOwnerMayRead) {
    // The permissions are narrowed after SetUp has opened the document, so the mode checked is the
    // one the file has when it is printed.
    fs::permissions(folder.path() + "/plan.mdr", fs::perms::owner_read | fs::perms::owner_write);
    const window_id dlg = open_print();
    ASSERT_NE(dlg, no_window);
    gui::click_control(dlg, print_ctl::print_button);
    settle();
    ASSERT_TRUE(fs::exists(pdf));
    // Masking with perms::all leaves the nine read, write and execute bits for the comparison and
    // drops special bits such as set-group-id.
    EXPECT_EQ(fs::status(pdf).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Printing, TheScaleTypedMustBeOneTo275) {
    const window_id dlg = open_print();
    ASSERT_NE(dlg, no_window);
    const int zoom = get_view_state().zoom;
    // Above the range, below it, not a number, and empty.
    for (const char* bad : {"300", "0", "x5", ""}) {
        type_scale(dlg, bad);
        EXPECT_EQ(get_view_state().zoom, zoom) << bad;
    }
    // The log is not cleared between the entries, so one box for each of the four is expected
    // here.
    EXPECT_EQ(boxes(), std::vector<std::string>(4, "Printing Scale: Must be 1 to 275"));
    // A trailing space is accepted.
    type_scale(dlg, "50 ");
    EXPECT_EQ(get_view_state().zoom, 50);
    gui::click_control(dlg, gui::cancel_id);
    settle();
    // Cancel takes the preview from 50 back to the zoom noted when the dialog had just opened.
    EXPECT_EQ(get_view_state().zoom, zoom);
    EXPECT_EQ(document_modified(), 0);
}

TEST_F(Printing, AFileThatCannotBeWrittenIsToldAndTheDialogStaysOpen) {
    // A plain file standing where a folder is needed makes the second target fail in another way
    // than the missing folder of the first.
    std::ofstream(folder.path() + "/plain") << "a file, not a folder";
    for (const std::string& target : {folder.path() + "/missing/out.pdf", folder.path() + "/plain/out.pdf"}) {
        print::print_to_file(target);
        gui::clear_box_log();
        // The first round opens the dialog; the second finds it still open from the failed attempt
        // and tries again in the same window.
        const window_id dlg = print_dialog_window() != no_window ? print_dialog_window() : open_print();
        ASSERT_NE(dlg, no_window);
        gui::click_control(dlg, print_ctl::print_button);
        settle();
        EXPECT_EQ(print_dialog_window(), dlg) << target;
        ASSERT_EQ(gui::box_log().size(), 1u) << target;
        EXPECT_NE(gui::box_log()[0].text.find("Printing to " + target), std::string::npos) << gui::box_log()[0].text;
        EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_EQ(get_para(para::printing), 0) << "nothing printed, nothing stored";
    gui::click_control(print_dialog_window(), gui::cancel_id);
    settle();
    EXPECT_EQ(document_modified(), 0);
}

// The first Ctrl+P on a machine without a printer of its own: the PDF file printer is the
// default printer, so Print works at once and writes the document's PDF file beside it, on
// the paper of the locale.
TEST_F(Printing, WithoutASystemPrinterThePdfFilePrinterIsTheDefault) {
    if (print::default_printer_name() != print::pdf_printer_name) GTEST_SKIP() << "this machine has a printer";
    print::reset_printer_settings();  // as a fresh start finds them: no file named yet
    // Ctrl+P arrives as the key P with Control held and the character 0x10, P being the 16th
    // letter. The typing is queued, so the dialog is looked up after settle.
    gui::user_type_later('P', gui::control_key, "\x10");
    settle();
    const window_id dlg = print_dialog_window();
    ASSERT_NE(dlg, no_window);
    EXPECT_TRUE(gui::is_control_enabled(dlg, print_ctl::print_button));
    EXPECT_TRUE(boxes().empty());
    gui::click_control(dlg, print_ctl::print_button);
    settle();
    const std::string written = folder.path() + "/plan.pdf";
    ASSERT_TRUE(fs::exists(written));
    EXPECT_EQ(pdf_pages(written), 1);
    // Landscape: the long side across, in points.
    const std::string pdf_text = slurp(written);
    std::smatch box;
    ASSERT_TRUE(std::regex_search(pdf_text, box, std::regex(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+))")));
    // Rounded because paper sizes need not be whole points: A4 is 841.89 by 595.28 and becomes 842
    // by 595, while Letter is 11 x 72 = 792 by 8.5 x 72 = 612.
    const std::pair<long, long> size{std::lround(std::stod(box[1])), std::lround(std::stod(box[2]))};
    EXPECT_EQ(size, (print::locale_paper_name() == "Letter" ? std::pair{792L, 612L} : std::pair{842L, 595L}))
        << print::locale_paper_name();
    EXPECT_TRUE(boxes().empty());
}

// The printer chosen in Print Setup is kept in the settings for the next start, and a kept
// printer that is gone by then gives way to the default printer.
TEST_F(Printing, PrintSetupKeepsTheChosenPrinterForTheNextStart) {
    // The answer is scripted before the command, since it has to be waiting when Print Setup asks.
    // The 2 stands for landscape.
    gui::script_answer(gui::answer_printer(pdf, 2));
    give_command(menu_tag::print_setup);
    settle();
    EXPECT_EQ(regi_get_str("Printer"), print::pdf_printer_name);
    const std::vector<std::string> names = print::printer_names();
    EXPECT_EQ(names.back(), print::pdf_printer_name) << "always in the list, after the system's";

    // Resetting and then starting from the stored name plays the next start of the program without
    // running it again.
    print::reset_printer_settings();
    print::start_printer_settings(regi_get_str("Printer"));
    EXPECT_EQ(print::printer_choice(), print::pdf_printer_name);
    print::reset_printer_settings();
    print::start_printer_settings("a printer long gone");
    EXPECT_EQ(print::printer_choice(), print::default_printer_name());
}

TEST_F(Printing, TheMetafileCopyNeedsAnEmfNameAndAsksBeforeReplacingAFile) {
    struct emf_case {
        std::string name;
        bool existing;
        int answer;  // to the question, 0 when none is asked
        std::vector<std::string> boxes;
        bool written;
    };
    const std::string dir = folder.path() + "/";
    // The upper-case extension in the first row shows that the check for .emf ignores case.
    const emf_case cases[] = {
        {dir + "copy.EMF", false, 0, {}, true},
        {dir + "copy.wmf", false, 0, {"Creating EMF File: Invalid or empty EMF filename"}, false},
        {"", false, 0, {"Creating EMF File: Invalid or empty EMF filename"}, false},
        {dir + "old.emf", true, gui::box_answer::no,
         {"Create EMF File: File " + dir + "old.emf already exists, overwrite (Y/N)?"}, false},
        {dir + "old2.emf", true, gui::box_answer::yes,
         {"Create EMF File: File " + dir + "old2.emf already exists, overwrite (Y/N)?"}, true},
    };
    for (const emf_case& c : cases) {
        if (c.existing) std::ofstream(c.name) << "old";
        // Scripted just for the rows that expect the overwrite question, so no unused answer is
        // left waiting for a later row.
        if (c.answer) gui::script_answer(gui::answer_button(c.answer));
        gui::clear_box_log();
        const window_id dlg = open_print();
        ASSERT_NE(dlg, no_window);
        EXPECT_FALSE(gui::is_control_enabled(dlg, print_ctl::emf_name));
        gui::click_control(dlg, print_ctl::emf_box);
        EXPECT_TRUE(gui::is_control_enabled(dlg, print_ctl::emf_name));
        gui::set_control_text(dlg, print_ctl::emf_name, c.name);
        gui::click_control(dlg, print_ctl::print_button);
        settle();
        EXPECT_EQ(boxes(), c.boxes) << c.name;
        EXPECT_EQ(pdf_pages(pdf), 1) << "printing goes on whatever the copy: " << c.name;
        if (!c.name.empty()) {
            // A file that still reads "old" was left alone, so existence by itself does not prove
            // that a metafile was written.
            const bool metafile = fs::exists(c.name) && slurp(c.name) != "old";
            EXPECT_EQ(metafile, c.written) << c.name;
        }
    }
}

TEST_F(Printing, PrintSetupStoresTheOrientationChosenAndAnUnchangedOneChangesNothing) {
    ASSERT_EQ(get_para(para::print_orientation), 0);
    gui::script_answer(gui::answer_cancel());
    give_command(menu_tag::print_setup);
    settle();
    EXPECT_EQ(get_para(para::print_orientation), 0);

    // The stored value is still 0, which counts as landscape, so choosing landscape must not mark
    // the document changed.
    gui::script_answer(gui::answer_printer(pdf, 2));  // landscape, as stored
    give_command(menu_tag::print_setup);
    settle();
    EXPECT_EQ(document_modified(), 0);

    gui::script_answer(gui::answer_printer(pdf, 1));
    give_command(menu_tag::print_setup);
    settle();
    EXPECT_EQ(get_para(para::print_orientation), 1);
    EXPECT_EQ(document_modified(), 1);
    EXPECT_EQ(print::output_file(), pdf);
    const std::optional<gui::point> page = print::page_pixels();
    ASSERT_TRUE(page);
    EXPECT_LT(page->x, page->y) << "portrait";
}

TEST_F(Printing, TextsPrintThroughTheRegisteredHookPlainOrRich) {
    // Plain text, rich text known by its opening {\rtf1, and an empty text, which still gives one
    // page.
    for (const std::string& text : {std::string("line one\nline two"), std::string("{\\rtf1 {\\b bold} text}"),
                                    std::string()}) {
        // Removed first so that the page counted cannot come from the text printed before.
        fs::remove(pdf);
        hooks::printing.print_text(text);
        EXPECT_EQ(pdf_pages(pdf), 1) << text;
    }
    print::print_to_file(folder.path() + "/missing/text.pdf");
    gui::clear_box_log();
    hooks::printing.print_text("lost");
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_NE(gui::box_log()[0].text.find("Printing to"), std::string::npos);
    // The failed print must not have created the missing folder either.
    EXPECT_FALSE(fs::exists(folder.path() + "/missing"));
}

}  // namespace
}  // namespace mdr
