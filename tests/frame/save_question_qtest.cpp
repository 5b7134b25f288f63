// The question asked before a changed document is left (New, Open, Exit), driven as the user
// drives it: Yes closes the text windows, so that their texts reach the document, and saves
// it under its name, or through Save As for a new document; No leaves the changes behind;
// Cancel, and a Save As cancelled, keep the document open and changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "document/entities.h"
#include "document/records.h"
#include "files/file_state.h"
#include "files/new_file_dialog.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/slurp.h"
#include "textwin/hypertext_window.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using testing_support::slurp;

class SaveQuestion : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"save-question", {.settings = "settings", .user_data = "data"}};
    const fs::path dir = folder.path();
    const gui::scripted_answer yes = gui::answer_button(gui::box_answer::yes);
    testing_support::modal_driver driver;

    fs::path document(const std::string& name) {
        const fs::path to = dir / name;
        std::ofstream(to, std::ios::binary) << slurp(fs::path(MDR_FIXTURES) / "small.mdr");
        return to;
    }
    void SetUp() override {
        program_fixture::SetUp();
        gui::clear_box_log();
    }
    void pick(int tag) {
        ASSERT_TRUE(gui::user_choose_menu_item(frame, tag));
        settle();
    }
    // File > New, OK in its dialog.
    void pick_new() {
        driver.run(new_file_dialog_id, [](window_id dlg) { gui::click_control(dlg, gui::ok_id); },
                   [this] { pick(menu_tag::new_file); });
    }
    // File > Open of name, with the answers for the boxes that follow, in order.
    void pick_open(const fs::path& name, std::initializer_list<gui::scripted_answer> then) {
        gui::script_answer(gui::answer_path(name.string(), 0));
        for (const gui::scripted_answer& a : then) gui::script_answer(a);
        pick(menu_tag::open_file);
    }
    // An edit of the document: its second Object renamed.
    static void rename_object() {
        object_row o = *j_.find(by_key, 2);
        o.id = "Renamed";
        set_object(o);
        mark_document_changed();
    }
    static std::string current() {
        const std::optional<current_file> c = current_file_name();
        return c ? c->full_name : std::string();
    }
    static int remembered() { return prev_menu_cmd_.empty() ? 0 : prev_menu_cmd_[prev_menu_cmd_.first()].tag; }
    int questions() const {
        int n = 0;
        for (const gui::box_record& b : gui::box_log()) n += b.title == "Save File" ? 1 : 0;
        return n;
    }
};

TEST_F(SaveQuestion, EachAnswerBeforeNewOpenAndExit) {
    enum class leave { new_file, open_file, exit_program };
    struct answer_case {
        const char* name;
        leave command;
        int answer;
    } cases[] = {
        {"New, Yes", leave::new_file, gui::box_answer::yes},
        {"New, No", leave::new_file, gui::box_answer::no},
        {"New, Cancel", leave::new_file, gui::box_answer::cancel},
        {"Open, Yes", leave::open_file, gui::box_answer::yes},
        {"Open, No", leave::open_file, gui::box_answer::no},
        {"Open, Cancel", leave::open_file, gui::box_answer::cancel},
        {"Exit, Yes", leave::exit_program, gui::box_answer::yes},
        {"Exit, No", leave::exit_program, gui::box_answer::no},
        {"Exit, Cancel", leave::exit_program, gui::box_answer::cancel},
    };
    for (const answer_case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path plan = document("plan.mdr");
        const fs::path other = document("other.mdr");
        ASSERT_NE(start(plan.string()), no_window);
        settle();
        pick(menu_tag::zoom_in);  // a command for Repeat to give
        rename_object();
        switch (c.command) {
            case leave::new_file:
                gui::script_answer(gui::answer_button(c.answer));
                pick_new();
                break;
            case leave::open_file: pick_open(other, {gui::answer_button(c.answer)}); break;
            case leave::exit_program:
                gui::script_answer(gui::answer_button(c.answer));
                pick(menu_tag::exit_program);
                break;
        }
        EXPECT_EQ(questions(), 1);
        const bool saved = slurp(plan).find("Renamed") != std::string::npos;
        EXPECT_EQ(saved, c.answer == gui::box_answer::yes);
        if (c.answer == gui::box_answer::cancel) {
            EXPECT_TRUE(gui::is_window(frame));
            EXPECT_EQ(current(), plan.string());
            EXPECT_TRUE(needs_save());
        } else if (c.command == leave::exit_program) {
            EXPECT_FALSE(gui::is_window(frame));
        } else {
            EXPECT_NE(current(), plan.string());
        }
        // Repeat gives Save after a Yes, as after the File menu's Save.
        if (c.answer == gui::box_answer::yes) {
            EXPECT_EQ(remembered(), menu_tag::save);
        }
        TearDown();
        SetUp();
    }
}

// A new document has no name yet: Yes asks for one, and a Save As cancelled keeps the
// document open and changed.
TEST_F(SaveQuestion, YesForANewDocumentAsksForItsName) {
    const fs::path other = document("other.mdr");
    ASSERT_NE(start(), no_window);
    settle();
    pick_new();
    const std::string untitled = current();
    ASSERT_TRUE(untitled.ends_with("/untitled.mdr"));
    mark_document_changed();

    pick_open(other, {yes, gui::answer_cancel()});
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(gui::box_log().back().kind, gui::box_kind::save_file);
    EXPECT_EQ(current(), untitled);
    EXPECT_TRUE(needs_save());

    const fs::path named = dir / "named.mdr";
    pick_open(other, {yes, gui::answer_path(named.string(), 0)});
    EXPECT_EQ(questions(), 2);
    EXPECT_TRUE(fs::exists(named));
    EXPECT_EQ(current(), other.string());
    EXPECT_EQ(gui::scripted_answers_left(), 0u);
}

// Yes first closes the text windows, so that an Object's text typed there is saved with the
// document.
TEST_F(SaveQuestion, YesSavesTheTextOfAnOpenTextWindow) {
    const fs::path plan = document("plan.mdr");
    const fs::path other = document("other.mdr");
    ASSERT_NE(start(plan.string()), no_window);
    settle();
    ASSERT_TRUE(open_hypertext_window(1, "", text_kind::object, false));
    ASSERT_EQ(wind_inst_.size(), 1u);
    ASSERT_TRUE(gui::editor_insert(wind_inst_[wind_inst_.first()].win, 0, "Typed words "));
    rename_object();

    pick_open(other, {yes});
    EXPECT_EQ(questions(), 1);
    EXPECT_TRUE(wind_inst_.empty());
    const std::string saved = slurp(plan);
    EXPECT_NE(saved.find("Renamed"), std::string::npos);
    EXPECT_NE(saved.find("Typed words "), std::string::npos);
    EXPECT_EQ(current(), other.string());
}

}  // namespace
}  // namespace mdr
