// Once the layer has started, numbers are written and read with "." and no group separator
// whatever the user's locale, while the user's text encoding is kept. The difference shows
// when the program runs under a locale with a decimal comma (LC_ALL=de_DE.UTF-8).
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLocale>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

TEST(NumberLocale, CLibraryWritesAndReadsAPointAndKeepsTheUsersEncoding) {
    char text[32];
    std::snprintf(text, sizeof text, "%g %.2f", 3.14, 2.5);
    EXPECT_STREQ(text, "3.14 2.50");
    char* end = nullptr;
    EXPECT_EQ(std::strtod("3.14", &end), 3.14);
    EXPECT_STREQ(end, "");
    EXPECT_EQ(std::atof("0.5"), 0.5);
    std::ostringstream out;
    out << 1234567.5;
    EXPECT_EQ(out.str(), "1.23457e+06");

    // Only numbers were fixed: the encoding is still the one the environment names.
    const std::string kept = std::setlocale(LC_CTYPE, nullptr);
    if (const char* user = std::setlocale(LC_CTYPE, "")) {
        EXPECT_EQ(kept, user);
    }
}

TEST(NumberLocale, WidgetsShowAndAcceptAPointWithoutGroupSeparators) {
    const QLocale l;
    EXPECT_EQ(l.toString(3.14).toStdString(), "3.14");
    EXPECT_EQ(l.toString(1234567).toStdString(), "1234567");
    bool ok = false;
    EXPECT_EQ(l.toDouble(QStringLiteral("3.14"), &ok), 3.14);
    EXPECT_TRUE(ok);

    QDoubleSpinBox box;
    box.setRange(-1000, 1000);
    box.setDecimals(2);
    box.setValue(3.14);
    EXPECT_EQ(box.text().toStdString(), "3.14");
    QString typed = QStringLiteral("2.75");
    int at = 0;
    EXPECT_EQ(box.validate(typed, at), QValidator::Acceptable);
    EXPECT_EQ(box.valueFromText(typed), 2.75);
}

}  // namespace
