// Opening a document in the whole program: a hand-written file (no stored counts) opens
// unchanged, with the Sequencer shown too, and the counts follow the document's own Links;
// a file repeating one Object Ref opens with every row kept; font sizes of any value open
// and paint; "fit on open" fits the opened document's view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/user_input.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/slurp.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

class DocumentOpening : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"document-opening", {.settings = "settings", .user_data = "data"}};
    const fs::path dir = folder.path();

    // A file as a person writes one: Objects and Links, no counts, no view state.
    std::string hand_written(const std::string& name, const std::string& extra = "") {
        const fs::path to = dir / name;
        std::ofstream out(to, std::ios::binary);
        out << "p_(350,20310)\r\n";
        for (int i = 1; i <= 6; ++i)
            out << "j_(" << i << ",\"O" << i << "\",1," << (i % 3) * 300 << "," << (i / 3) * 200 << ",3,0,161,15,8193,0,0,\"\")\r\n";
        out << "b_(1,2,1,0,0,0,\"\")\r\nb_(2,3,1,0,0,0,\"\")\r\nb_(4,5,1,0,0,0,\"\")\r\n" << extra;
        return to.string();
    }
    static void press(int key) {
        gui::user_type_later(key, 0, "");
        settle();
    }
    static bool sequencer_shown() {
        return modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == sequencer_panel_dialog; }) !=
               modelessdlg_inst_.npos;
    }
};

// Neither the counts the status window stores nor a sequence computed for the Sequencer is
// a change of the document: the next document opens without the save question.
TEST_F(DocumentOpening, AHandWrittenDocumentOpensUnchangedWithTheSequencerShownToo) {
    const std::string plan = hand_written("plan.mdr");
    const std::string other = hand_written("other.mdr");
    ASSERT_NE(start(plan), no_window);
    settle();
    EXPECT_FALSE(needs_save()) << "opening stored the counts as a change";
    EXPECT_EQ(get_para(para::object_count), 6);
    EXPECT_EQ(get_para(para::link_count), 3);

    gui::set_focus(view());
    press(gui::vk::f1 + 9);  // F10: the Sequencer
    ASSERT_TRUE(sequencer_shown());
    EXPECT_FALSE(needs_save());
    gui::clear_box_log();
    ASSERT_EQ(open_document_file(other), 1);
    settle();
    EXPECT_TRUE(gui::box_log().empty()) << gui::box_log()[0].text;
    EXPECT_FALSE(needs_save()) << "the Sequencer's sequence marked the opened document changed";
    EXPECT_EQ(get_para(para::link_count), 3) << "a temporary Link was counted";
    EXPECT_EQ(get_para(para::sequence_start), 0) << "the picked Starting Object was stored";
}

// A document saved with "fit on open" opens from the File menu fitted as Fit Window fits the
// same document opened without it (to a unit of rounding).
TEST_F(DocumentOpening, FitOnOpenFitsTheViewOfTheOpenedDocument) {
    const std::string plain = hand_written("plain.mdr", "p_(21,100)\r\n");
    const std::string fitted = hand_written("fitted.mdr", "p_(21,100)\r\np_(437,1)\r\n");
    ASSERT_NE(start(), no_window);
    settle();
    const auto open = [this](const std::string& name) {
        gui::script_answer(gui::answer_path(name));
        ASSERT_TRUE(gui::user_choose_menu_item(frame, menu_tag::open_file));
        settle();
        ASSERT_TRUE(current_file_name());
        EXPECT_EQ(current_file_name()->full_name, name);
    };
    open(plain);
    EXPECT_EQ(get_view_state().zoom, 100);
    ASSERT_TRUE(gui::user_choose_menu_item(frame, menu_tag::fit_window));
    settle();
    const view_pos_row fitted_by_hand = get_view_state();
    EXPECT_NE(fitted_by_hand.zoom, 100);

    open(fitted);
    const view_pos_row opened = get_view_state();
    EXPECT_EQ(opened.level, fitted_by_hand.level);
    EXPECT_NEAR(opened.zoom, fitted_by_hand.zoom, 1) << "the open did not fit as Fit Window fits";
}

// The counts a save writes are those of the tables, whatever the status window last stored.
TEST_F(DocumentOpening, ASaveWritesTheCountsOfTheTables) {
    const std::string plan = hand_written("plan.mdr", "p_(341,40)\r\np_(342,14)\r\n");
    ASSERT_NE(start(plan), no_window);
    settle();
    b_.push_back({5, 6, 1, temporary_link_style, 0, 0, ""});
    set_para(para::object_count, 40);
    set_para(para::link_count, 14);
    mark_document_changed();
    give_command(menu_tag::save);
    settle();
    const std::string saved = testing_support::slurp(plan);
    EXPECT_NE(saved.find("p_(341,6)"), std::string::npos) << saved;
    EXPECT_NE(saved.find("p_(342,3)"), std::string::npos) << saved;
}

// Every copy of a repeated Ref is kept as the reader keeps it, and the view paints them.
TEST_F(DocumentOpening, AFileRepeatingOneRefOpensWithEveryRow) {
    const fs::path same = dir / "same.mdr";
    {
        std::ofstream out(same, std::ios::binary);
        out << "p_(350,20310)\r\n";
        for (int i = 0; i < 3000; ++i) out << "j_(1,\"Same\",1," << i % 50 << ",20,3,0,161,15,8193,0,0,\"\")\r\n";
    }
    ASSERT_NE(start(same.string()), no_window);
    settle();
    EXPECT_EQ(j_.size(), 3000u);
    gui::invalidate(view());
    gui::process_paint_events();
    EXPECT_FALSE(needs_save());
}

// A font size at either end of the int range opens, builds its font and paints.
TEST_F(DocumentOpening, FontSizesOfAnyValueOpenAndPaint) {
    for (const char* value : {"-2147483648", "2147483647"}) {
        std::string sizes;
        for (std::int32_t base : {para::id_font, para::alt_id_font, para::text_window_font, para::link_label_font,
                                  para::drop_text_font})
            for (std::int32_t code : {para::font_size(base), para::font_weight(base)})
                sizes += "p_(" + std::to_string(code) + "," + value + ")\r\n";
        const std::string plan = hand_written(std::string("sizes") + value + ".mdr", sizes);
        if (frame == no_window) {
            ASSERT_NE(start(plan), no_window);
        } else {
            ASSERT_EQ(open_document_file(plan), 1);
        }
        settle();
        gui::invalidate(view());
        gui::process_paint_events();
        EXPECT_EQ(get_para(para::font_size(para::id_font)), std::stoi(value));
    }
}

}  // namespace
}  // namespace mdr
