// One font description by points serves controls and the Font dialog: every field reaches
// the toolkit font, the family read as display text, and a scripted Font dialog answer
// comes back whole.
#include "platform/gui/text_codec.h"

#include <gtest/gtest.h>

#include <QFont>

#include "platform/gui/message_box.h"

namespace mdr::gui {
namespace {

TEST(DisplayFont, EveryFieldReachesTheToolkitFont) {
    const font_spec all{"Caf\xe9", 11, true, true, true, true, true};  // a Windows-1252 name
    const QFont q = detail::to_display_font(all);
    EXPECT_EQ(q.family(), QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(q.pointSize(), 11);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_TRUE(q.strikeOut());
    EXPECT_TRUE(q.fixedPitch());

    const QFont plain = detail::to_display_font(font_spec{.family = "Serif", .points = 8});
    EXPECT_FALSE(plain.bold() || plain.italic() || plain.underline() || plain.strikeOut() || plain.fixedPitch());
}

TEST(DisplayFont, ScriptedFontDialogAnswersTheWholeDescription) {
    clear_scripted_answers();
    const font_spec chosen{"Mono", 14, false, true, false, true, true};
    script_answer(answer_font(chosen));
    EXPECT_EQ(choose_font(font_spec{.family = "Serif"}), chosen);
    clear_box_log();
}

}  // namespace
}  // namespace mdr::gui
