// The dispatcher's text-window actions: an Object's text opens in its window, after Close
// All when only one text window may be open or the windows are docked; Open TextFile and
// Open Program find their file beside the document and open it as a text file or a program
// source; the slideshow holds them back; codes without a built rule do nothing. Activating
// an Object reaches the dispatcher through the action table's names.
#include "compute/object_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/training_cards.h"
#include "document/action_table.h"
#include "document/records.h"
#include "render/entity_hooks.h"
#include "entities/object_services.h"
#include "files/files_fixture.h"
#include "platform/gui/events.h"
#include "platform/gui/menus.h"
#include "shell/menu_tags.h"
#include "shell/settings.h"
#include "shell/state_tables.h"
#include "support/list_popups.h"
#include "support/rows.h"
#include "textwin/hypertext_window.h"
#include "textwin/window_manager.h"
#include "viewport/slideshow_state.h"

namespace mdr {
namespace {

class ObjectActions : public FilesTest {
protected:
    window_id frame = no_window;
    std::string docs;               // the document's folder, ending in "/"
    std::vector<std::string> log;   // commands to the frame and windows opened, in order

    void SetUp() override {
        FilesTest::SetUp();
        clear_document_tables();
        reset_window_manager();
        register_object_actions();
        action_window_opener = [this](std::uint16_t ref, const std::string& file, int kind, bool read_only) {
            log.push_back("open " + std::to_string(ref) + " '" + file + "' " + std::to_string(kind) +
                          (read_only ? " ro" : ""));
            return true;
        };
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 800, 600};
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::menu) return std::nullopt;
            log.push_back("menu " + std::to_string(e.tag));
            return 0;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        docs = (root / "docs").string() + "/";
        make_current(docs + "Plan.mdr");
        regi_set_int("Text", 2, 1);
    }
    void TearDown() override {
        gui::destroy_window(frame);
        gui::process_pending_events();
        main_inst_.clear();
        wind_inst_.clear();
        reset_object_actions();
        reset_window_manager();
        clear_document_tables();
        FilesTest::TearDown();
    }
    std::vector<std::string> run(int code, std::uint16_t ref, const std::string& extension) {
        log.clear();
        boxes.clear();
        run_object_action(code, ref, extension);
        return log;
    }
};

using lines = std::vector<std::string>;
const std::string close_all = "menu " + std::to_string(menu_tag::close_all);

TEST_F(ObjectActions, ObjectTextOpensAfterCloseAllOnlyWhenOneWindowMayBeOpenOrDocked) {
    const struct {
        int many;  // "Text" position 2
        int docked;
        bool window_open;
        bool closes;
    } cases[] = {
        {0, 0, true, true},  {1, 0, true, false}, {1, 1, true, true},  {0, 1, true, true},
        // With no text window open, Close All would go back to a return point instead.
        {0, 0, false, false}, {1, 1, false, false},
    };
    for (const auto& c : cases) {
        regi_set_int("Text", 2, c.many);
        set_dock_mode(c.docked);
        wind_inst_.clear();
        if (c.window_open) wind_inst_.push_back({frame, 9, text_kind::object});
        lines expected;
        if (c.closes) expected.push_back(close_all);
        expected.push_back("open 5 '' 1");
        EXPECT_EQ(run(action_code::open_hypertext, 5, "ignored contents"), expected)
            << c.many << c.docked << c.window_open;
    }
}

TEST_F(ObjectActions, TextFilesAreFoundBesideTheDocumentAndOpenByTheirKind) {
    const std::string notes = make_file(docs + "Notes.txt");
    const std::string spaced = make_file(docs + "My Notes.txt");
    const std::string source = make_file(docs + "src/Main.cpp");
    const std::string elsewhere = make_file((root / "other/Read Me.txt").string());
    const struct {
        int code;
        std::string extension;
        std::string opened;
    } cases[] = {
        {action_code::open_text_file, "Notes.txt", "open 0 '" + notes + "' 3"},
        {action_code::open_text_file, "Notes.txt 3 Intro", "open 0 '" + notes + "' 3"},  // parameters unused
        {action_code::open_text_file, "\"My Notes.txt\"", "open 0 '" + spaced + "' 3"},
        {action_code::open_text_file, "\"" + elsewhere + "\"", "open 0 '" + elsewhere + "' 3"},
        {action_code::open_program, "src/Main.cpp", "open 0 '" + source + "' 6"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.code, 7, c.extension), lines{c.opened}) << c.extension;

    regi_set_int("Text", 2, 0);
    wind_inst_.push_back({frame, 0, text_kind::text_file});
    EXPECT_EQ(run(action_code::open_program, 0, "src/Main.cpp"), (lines{close_all, "open 0 '" + source + "' 6"}));
}

TEST_F(ObjectActions, AFileThatCannotBeFoundOpensNothingAndClosesNothing) {
    regi_set_int("Text", 2, 0);
    wind_inst_.push_back({frame, 0, text_kind::text_file});
    const struct {
        int code;
        const char* extension;
    } cases[] = {
        {action_code::open_text_file, "Missing.txt"},
        {action_code::open_text_file, "notes.txt"},  // names keep their case
        {action_code::open_program, ""},
        {action_code::open_text_file, "\"Unclosed.txt"},
    };
    make_file(docs + "Notes.txt");
    for (const auto& c : cases) EXPECT_EQ(run(c.code, 0, c.extension), lines{}) << c.extension;
    run(action_code::open_program, 0, "");
    EXPECT_EQ(boxes.size(), 1u);  // "Filename is empty"
}

// Open RichText: the window is titled with the Object's ID; an Object that is gone opens
// nothing and closes nothing.
TEST_F(ObjectActions, RichTextOpensTheObjectsRichWindowTitledWithItsId) {
    j_.push_back(testing_support::object_at(5, 1, 0, 0).with_id("Letter").with_contents("{\\rtf1\\ansi x}"));
    regi_set_int("Text", 2, 0);
    wind_inst_.push_back({frame, 9, text_kind::rich});
    EXPECT_EQ(run(action_code::open_rich_text, 5, ""), (lines{close_all, "open 5 'Letter' 7"}));
    EXPECT_EQ(run(action_code::open_rich_text, 6, ""), lines{});
}

TEST_F(ObjectActions, CodesWithoutABuiltRuleAndTheSlideshowDoNothing) {
    regi_set_int("Text", 2, 0);
    wind_inst_.push_back({frame, 0, text_kind::text_file});
    make_file(docs + "Notes.txt");
    for (int code : {action_code::no_action, 13, 57, 58, 61, -1, action_code::open_file, action_code::open_url,
                     action_code::run_program, action_code::analyze})
        EXPECT_EQ(run(code, 5, "Notes.txt"), lines{}) << code;

    set_slideshow_running(true);
    EXPECT_EQ(run(action_code::open_hypertext, 5, ""), lines{});
    EXPECT_EQ(run(action_code::open_text_file, 5, "Notes.txt"), lines{});
}

TEST_F(ObjectActions, ActivatingAnObjectRunsItsActionOrOffersItsChoices) {
    j_.push_back(testing_support::object_at(5, 1, 0, 0).with_contents("text of 5"));
    j_.push_back(
        testing_support::object_at(6, 1, 0, 0).with_action(action_code::open_text_file).with_contents("Notes.txt"));
    j_.push_back(
        testing_support::object_at(7, 1, 0, 0).with_action(action_code::open_text_file).with_contents("A.txt;B.txt"));
    const std::string notes = make_file(docs + "Notes.txt");
    gui::script_popup_choice(0);  // the choice is dismissed, so its record stays
    log.clear();
    EXPECT_TRUE(object_action_descriptor(5));
    EXPECT_TRUE(object_action_descriptor(6));
    EXPECT_EQ(log, (lines{"open 5 '' 1", "open 0 '" + notes + "' 3"}));
    EXPECT_TRUE(object_action_descriptor(7));
    const std::vector<testing_support::list_popup> shown = testing_support::recorded_list_popups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].items, (lines{"[Open TextFile*]", "A.txt", "B.txt"}));
}

TEST_F(ObjectActions, TrainingCardsRunTheirMenuCommandOrNothing) {
    for (int card : {150, 250, 99, 300, 200}) {
        log.clear();
        do_training_card(card);
        EXPECT_EQ(log, card == 200 ? lines{"menu 999"} : lines{}) << card;
    }
}

}  // namespace
}  // namespace mdr
