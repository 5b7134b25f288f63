// The program's printer: the PDF file printer is always in the list, the default where the
// system has no printer, with the paper of the locale; a kept choice that names no printer
// any more gives the default printer; the PDF file printer writes the caller's file until a
// file is named for it.
#include "platform/print/printer.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <string>

namespace mdr {
namespace {

class Printer : public testing::Test {
protected:
    void SetUp() override { print::reset_printer_settings(); }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        print::reset_printer_settings();
    }
};

TEST_F(Printer, ThePaperOfThePdfFilePrinterFollowsTheLocale) {
    struct locale_case {
        const char* locale;
        const char* paper;
    };
    for (const locale_case& c : {locale_case{"en_US", "Letter"}, {"de_DE", "A4"}, {"en_GB", "A4"}, {"fr_FR", "A4"}}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(print::locale_paper_name(), c.paper) << c.locale;
    }
}

TEST_F(Printer, ThePdfFilePrinterIsAlwaysListedAndTheDefaultWithoutASystemPrinter) {
    const std::vector<std::string> names = print::printer_names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), print::pdf_printer_name);
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string(print::pdf_printer_name)), 1);
    if (names.size() > 1) GTEST_SKIP() << "this machine has a printer";
    EXPECT_EQ(print::default_printer_name(), print::pdf_printer_name);
    EXPECT_EQ(print::printer_choice(), print::pdf_printer_name);
    EXPECT_TRUE(print::page_pixels()) << "there is somewhere to print";
}

TEST_F(Printer, AKeptChoiceIsTakenOnceAndOnlyWhileThatPrinterExists) {
    print::start_printer_settings("a printer long gone");
    EXPECT_EQ(print::printer_choice(), print::default_printer_name());
    print::reset_printer_settings();
    print::start_printer_settings(print::pdf_printer_name);
    EXPECT_EQ(print::printer_choice(), print::pdf_printer_name);
    // Later in the run the kept choice changes nothing.
    print::print_to_file("/tmp/named.pdf");
    print::start_printer_settings("a printer long gone");
    EXPECT_EQ(print::output_file(), "/tmp/named.pdf");
}

TEST_F(Printer, ThePdfFilePrinterWritesTheCallersFileUntilOneIsNamed) {
    print::start_printer_settings(print::pdf_printer_name);
    print::set_default_output_file("/docs/plan.pdf");
    EXPECT_EQ(print::output_file(), "/docs/plan.pdf");
    print::set_default_output_file("/docs/other.pdf");
    EXPECT_EQ(print::output_file(), "/docs/other.pdf") << "the next document's own file";
    print::print_to_file("/tmp/chosen.pdf");
    EXPECT_EQ(print::output_file(), "/tmp/chosen.pdf");
    print::print_to_file("");
    if (print::default_printer_name() == print::pdf_printer_name) {
        EXPECT_EQ(print::output_file(), "/docs/other.pdf") << "back to the default printer";
    }
}

}  // namespace
}  // namespace mdr
