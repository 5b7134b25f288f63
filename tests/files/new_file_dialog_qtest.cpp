// New File as the user drives it: the dialog opens with the stored choice, OK stores it and
// opens the folder's untitled.mdr (one of three templates, or the file itself), and the
// lock mark goes only once the new document is open.
#include "files/new_file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/records.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

// Differs from the list colours the tests choose (4, 2 and 6), so a new document that took its
// colour from the dialog instead of the palette hook would fail the checks.
constexpr int palette_colour = 7;

class NewFile : public testing::Test {
protected:
    // Must stay declared before dir, which is initialised from folder.path(); members are built in
    // declaration order.
    testing_support::private_settings_folder folder{"new-file", {.settings = "settings"}};
    const fs::path dir = folder.path();
    testing_support::modal_driver driver;
    std::vector<std::string> boxes;
    std::string plan;

    // The reset comes before the workflow registration and the two hooks below, so that it cannot
    // undo them. Each test then starts from a copy of small.mdr opened in the private folder,
    // which makes that folder the one where untitled.mdr is looked for.
    void SetUp() override {
        clear_document_tables();
        clear_state_tables();
        clear_file_state();
        testing_support::reset_all_hooks();
        register_document_workflow();
        // Boxes are kept as "title: text", the form in which the failure cases spell out what they
        // expect.
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        hooks::document.current_palette_index = [] { return palette_colour; };
        plan = (dir / "Plan.mdr").string();
        fs::copy_file(fs::path(MDR_FIXTURES) / "small.mdr", plan);
        ASSERT_EQ(open_document_file(plan), 1);
        // Set after the opening, so that the mark is on when the test body starts, whatever the
        // opening did to it.
        set_menu_check(menu_tag::lock, 1);
    }
    // The error box hook captures this fixture, so it must be gone before the fixture is
    // destroyed. Clearing the scripted answers keeps an unused one from answering a box in a later
    // test.
    void TearDown() override {
        gui::clear_scripted_answers();
        testing_support::reset_all_hooks();
        clear_document_tables();
        clear_file_state();
        set_menu_check(menu_tag::lock, 0);
    }

    // Opens the dialog and lets actions drive it; they must end it.
    void run(std::function<void(window_id)> actions) {
        driver.run(new_file_dialog_id, std::move(actions), [] {
            open_new_file_dialog(no_window);
            return 0;
        });
    }
    // OK with colour and kind chosen.
    void choose(int colour, int kind) {
        // The kind is added to the first button's id, so the four buttons need consecutive ids: 0
        // to 2 are the templates, 3 is the existing untitled.mdr. The colour is set first because
        // kind 3 greys the colour list.
        run([&](window_id dlg) {
            gui::set_list_selection(dlg, new_file_ctl::colour_list, colour);
            gui::click_control(dlg, new_file_ctl::single_level + kind);
            gui::click_control(dlg, gui::ok_id);
        });
    }
    std::string current() { return current_file_name() ? current_file_name()->full_name : ""; }
    std::string untitled() { return (dir / "untitled.mdr").string(); }
};

struct template_case {
    const char* name;
    int kind;
    std::vector<std::string> objects;         // ref, id, level, x, y
    std::map<std::int32_t, std::int32_t> params;  // every p_ row of the new document
};

// Read "2 Level 2 2 -300 -200" as ref 2, id "Level 2", level 2, x -300, y -200.
const std::vector<std::string> three_objects = {"1 Level 1 1 0 0", "2 Level 2 2 -300 -200", "3 Level 3 3 300 -200"};

// The parameter maps are compared whole, so an extra row fails as surely as a missing one. For
// example, code 51 may appear only with the three-object templates, and 363 only with Multi Level
// 2D.
const template_case template_cases[] = {
    {"Single Level 2D", 0, {"1 Level 1 1 0 0"},
     {{310, palette_colour}, {350, 20310}, {1, 4}, {341, 1}, {366, 1}, {67, 0}}},
    {"Multi Level 2D", 1, three_objects,
     {{310, palette_colour}, {350, 20310}, {1, 4}, {51, 3}, {341, 3}, {366, 0}, {67, 0}, {363, 1}}},
    {"Multi Level 3D", 2, three_objects,
     {{310, palette_colour}, {350, 20310}, {1, 4}, {51, 3}, {341, 3}, {366, 0}, {67, 25}}},
};

TEST_F(NewFile, EachTemplateGivesItsObjectsAndParametersUnlocked) {
    for (const template_case& c : template_cases) {
        SCOPED_TRACE(c.name);
        // The previous round's successful New took the mark off, so it is set again for each
        // template.
        set_menu_check(menu_tag::lock, 1);
        choose(4, c.kind);

        EXPECT_EQ(current(), untitled());
        EXPECT_FALSE(fs::exists(untitled()));  // built in memory, never written by New
        EXPECT_FALSE(is_menu_checked(menu_tag::lock));
        // Positions in the stored list count from 1: colour, then kind. The stored 4 is the
        // dialog's choice, while the objects below carry the palette's 7.
        EXPECT_EQ(regi_get_int("File", 1), 4);
        EXPECT_EQ(regi_get_int("File", 2), c.kind);
        std::vector<std::string> objects;
        for (const object_row& o : j_) {
            objects.push_back(std::to_string(o.ref) + " " + o.id + " " + std::to_string(o.level) + " " +
                              std::to_string(o.x) + " " + std::to_string(o.y));
            EXPECT_EQ(o.color, palette_colour);
            EXPECT_EQ(o.action, 0);
            EXPECT_EQ(o.shape, 162);
            EXPECT_EQ(o.size, 15);
            EXPECT_EQ(o.style, 0x2001u);
            EXPECT_EQ(o.geometry, 0u);
            EXPECT_EQ(o.extra, 0);
            EXPECT_EQ(o.contents, "");
        }
        EXPECT_EQ(objects, c.objects);
        std::map<std::int32_t, std::int32_t> params;
        for (const num_param_row& p : p_) params[p.code] = p.value;
        EXPECT_EQ(params, c.params);
        EXPECT_TRUE(b_.empty());
        EXPECT_TRUE(s_.empty());
    }
}

TEST_F(NewFile, TheDialogShowsTheStoredChoiceAndGreysTheColoursForUntitled) {
    struct preset_case {
        const char* name;
        std::vector<int> stored;  // "File" as stored; empty: never stored
        int colour;
        int kind;
    };
    // The order matters: "first run" needs a list that was never stored, and the later cases store
    // one. Out-of-range {40, 7} shows the same 15 and 0 as a first run, yet stays stored as it was
    // after Cancel.
    const preset_case cases[] = {
        {"first run", {}, 15, 0},
        {"stored", {9, 2}, 9, 2},
        {"untitled", {3, 3}, 3, 3},
        {"out of range", {40, 7}, 15, 0},
    };
    for (const preset_case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.stored.empty()) regi_set_list("File", c.stored);
        std::optional<int> colour;
        // Stays -1 if no button is checked, which matches no case.
        int kind = -1;
        std::vector<bool> enabled;
        run([&](window_id dlg) {
            colour = gui::list_selection(dlg, new_file_ctl::colour_list);
            for (int k = 0; k <= 3; ++k)
                if (gui::get_check(dlg, new_file_ctl::single_level + k) == 1) kind = k;
            enabled.push_back(gui::is_control_enabled(dlg, new_file_ctl::colour_list));
            gui::click_control(dlg, new_file_ctl::open_untitled);
            enabled.push_back(gui::is_control_enabled(dlg, new_file_ctl::colour_list));
            gui::click_control(dlg, new_file_ctl::single_level + 1);
            enabled.push_back(gui::is_control_enabled(dlg, new_file_ctl::colour_list));
            gui::click_control(dlg, gui::cancel_id);
        });
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(kind, c.kind);
        // The three readings are as opened, after choosing untitled, and after choosing a
        // template. Stored {9, 2} gives true, false, true; stored {3, 3} gives false, false, true.
        EXPECT_EQ(enabled, (std::vector<bool>{c.kind != 3, false, true}));
        // Cancel stores nothing.
        EXPECT_EQ(regi_get_list("File"), c.stored.empty() ? regi_default("File") : c.stored);
        EXPECT_EQ(current(), plan);
    }
}

TEST_F(NewFile, UntitledOfTheFolderOpensAsAnOrdinaryDocument) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // dialog reads it. The 8193 is the 0x2001 style of the template objects, in decimal.
    std::ofstream(untitled(), std::ios::binary) << "j_(5,\"Mine\",1,10,20,3,0,162,15,8193,0,0,\"\")\np_(350,20310)\n";
    choose(2, 3);
    EXPECT_EQ(current(), untitled());
    // One object shows that the old document's two are gone, and the assertion guards the first()
    // lookup below.
    ASSERT_EQ(j_.size(), 1u);
    EXPECT_EQ(j_[j_.first()].id, "Mine");
    EXPECT_TRUE(boxes.empty());
}

// Whatever stops the opening keeps the old document open, locked as it was; the choice is
// kept all the same, as the next dialog will show.
TEST_F(NewFile, AFailedOpeningKeepsTheOldDocumentAndItsLock) {
    struct failure_case {
        const char* name;
        std::function<void()> prepare;
        int kind;
        // Left empty, the boxes are not compared at all; it does not mean that none may appear.
        std::vector<std::string> boxes;
    };
    const failure_case cases[] = {
        {"no untitled.mdr", [] {}, 3, {"New File: untitled.mdr does not exist in current path"}},
        {"save question cancelled",
         [] {
             mark_document_changed();
             // The answer is queued beforehand because the save question comes up while choose is
             // still running.
             gui::script_answer(gui::answer_button(gui::box_answer::cancel));
         },
         1, {}},
        {"damaged untitled.mdr",
         [this] { std::ofstream(untitled(), std::ios::binary) << "j_(1,\"cut off"; },
         3, {}},
    };
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Removal comes before prepare, which may write its own untitled.mdr; removing a missing
        // file is no error.
        fs::remove(untitled());
        set_menu_check(menu_tag::lock, 1);
        c.prepare();
        choose(6, c.kind);
        EXPECT_EQ(current(), plan);
        EXPECT_TRUE(is_menu_checked(menu_tag::lock));
        // The two objects of small.mdr are still in the table, so the failed opening left the
        // document's contents as well as its name.
        EXPECT_EQ(j_.size(), 2u);
        EXPECT_EQ(regi_get_int("File", 1), 6);
        EXPECT_EQ(regi_get_int("File", 2), c.kind);
        if (!c.boxes.empty()) {
            EXPECT_EQ(boxes, c.boxes);
        }
        // The cancelled case leaves the document marked as changed; without this the next case
        // would meet the save question with no scripted answer.
        clear_document_changed();
    }
}

}  // namespace
}  // namespace mdr
