// The view comes up inside the frame between its bars and the side panel, is recorded in
// view_inst_, opens the start-up document (the command line's document only for the first
// view of a run), and keeps the loaded document when it is re-created for it.
#include "document/hooks.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "support/reset_hooks.h"
#include "view/view_window.h"
#include "viewport/hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/open_document.h"
#include "document/records.h"
#include "document/view_commands.h"
#include "files//file_state.h"
#include "files/history.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/view_layout.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

class ViewWindow : public testing::Test {
protected:
    window_id frame = no_window;
    std::vector<std::string> boxes;     // "title: text" of every error box
    std::vector<int> menu_tags;  // commands the frame received
    // A new document's name: in the user's folder, so that the template is built for it.
    std::string untitled_doc = new_document_name("");
    testing_support::private_settings_folder folder{"view-window", {.settings = "settings"}};
    const fs::path dir = folder.path();

    void SetUp() override {
        reset();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 800, 600};
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind == gui::event_kind::menu) menu_tags.push_back(e.tag);
            return std::nullopt;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        clear_state_tables();
        clear_document_tables();
        clear_file_state();
        testing_support::reset_all_hooks();
    }

    // The frame's view as start-up makes it: created, then placed.
    window_id start_view(const std::string& command_line = "") {
        register_view_window(command_line);
        create_view_window(frame);
        layout_view_window();
        return only_window(view_inst_).value_or(no_window);
    }
    // What the Preference dialog, the slideshow and the text windows do: the old view
    // goes, a new one is created and placed.
    window_id recreate_view() {
        drop_view();
        create_view_window(frame);
        layout_view_window();
        return only_window(view_inst_).value_or(no_window);
    }
    void drop_view() {
        std::optional<window_id> v = only_window(view_inst_);
        ASSERT_TRUE(v);
        view_inst_.clear();
        gui::destroy_window(*v);
    }
    std::string current() { return current_file_name() ? current_file_name()->full_name : ""; }
    std::string copy_of_small(const std::string& name) {
        fs::path to = dir / name;
        fs::copy_file(fs::path(MDR_FIXTURES) / "small.mdr", to);
        return to.string();
    }
};

TEST_F(ViewWindow, IsPlacedBetweenTheBarsAndTheSidePanel) {
    struct placement_case {
        int toolbar, status, sequencer;
        int left, top, bottom_gap;  // bottom = H - bottom_gap
    };
    const placement_case cases[] = {
        {1, 1, 0, 1, 29, 18},
        {0, 1, 0, 1, 1, 18},
        {1, 0, 0, 1, 29, 1},
        {0, 0, 1, 151, 1, 1},
        {1, 1, 1, 151, 29, 18},
    };
    regi_set_int("Window", 5, 150);
    window_id view = start_view();
    ASSERT_NE(view, no_window);
    EXPECT_EQ(view_inst_.size(), 1u);
    gui::screen_rect c = gui::client_rect(frame);
    for (const placement_case& t : cases) {
        SCOPED_TRACE(testing::Message() << "toolbar " << t.toolbar << " status " << t.status << " sequencer "
                                        << t.sequencer);
        regi_set_int("Menu", 5, t.toolbar);
        regi_set_int("Menu", 2, t.status);
        set_menu_check(menu_tag::sequencer, t.sequencer);
        int side_seen = -1;
        hooks::view.move_docked_text_window = [&](int side) { side_seen = side; };
        layout_view_window();
        EXPECT_EQ(gui::outer_rect(view), (gui::screen_rect{t.left, t.top, c.right, c.height() - t.bottom_gap}));
        EXPECT_EQ(side_seen, t.sequencer ? 150 : 0);
        std::optional<view_point> size = hooks::document.view_client_size();
        ASSERT_TRUE(size);
        EXPECT_EQ(size->x, gui::client_rect(view).width());
    }
}

TEST_F(ViewWindow, LayoutWithoutFrameOrViewDoesNothing) {
    layout_view_window();  // no view
    window_id view = start_view();
    gui::screen_rect placed = gui::outer_rect(view);
    main_inst_.clear();
    regi_set_int("Menu", 5, 0);
    layout_view_window();
    EXPECT_EQ(gui::outer_rect(view), placed);
}

TEST_F(ViewWindow, FirstViewOpensTheCommandLineDocumentAndARecreatedOneDoesNot) {
    regi_set_int("File", 6, 1);
    std::string doc = copy_of_small("Notes.MDR");  // an upper-case extension is accepted
    ASSERT_NE(start_view("  \"" + doc + "\""), no_window);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(current(), doc);
    ASSERT_EQ(j_.size(), 2u);
    EXPECT_EQ(j_.begin()->id, "Start \"here\"");

    // Re-created with "File" #6 = 1 (New File): the command line is not opened again.
    ASSERT_NE(recreate_view(), no_window);
    EXPECT_EQ(current(), untitled_doc);
    EXPECT_EQ(j_.size(), 1u);  // the new document's template
}

// A name typed relative to the shell's directory opens from there, whatever folder the
// previous document was in, and is kept as a full name.
TEST_F(ViewWindow, RelativeCommandLineNameOpensFromTheStartingDirectory) {
    regi_set_int("File", 6, 1);
    const std::string doc = copy_of_small("relative.mdr");
    const fs::path was = fs::current_path();
    fs::current_path(dir);
    const window_id view = start_view("relative.mdr");
    fs::current_path(was);
    ASSERT_NE(view, no_window);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(current(), doc);
    EXPECT_EQ(j_.size(), 2u);
}

// A command-line document that does not load is never made current, so a later Save cannot
// write over it: the start choice opens instead, and the damaged file stays as it was.
TEST_F(ViewWindow, CommandLineDocumentThatFailsToLoadIsNeverCurrent) {
    regi_set_int("File", 6, 0);  // the Home File is not what opens instead
    const std::string untitled = untitled_doc;
    const std::string damaged = copy_of_small("damaged.mdr");
    { std::ofstream(damaged, std::ios::binary | std::ios::app) << "not a row\r\n"; }
    ASSERT_NE(start_view(damaged), no_window);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Loading " + damaged), std::string::npos) << boxes[0];
    EXPECT_EQ(current(), untitled);
    EXPECT_EQ(j_.size(), 1u);  // the new document's template
}

TEST_F(ViewWindow, RecreatedForTheLoadedDocumentLoadsNothing) {
    std::string doc = copy_of_small("kept.mdr");
    ASSERT_NE(start_view(doc), no_window);
    ASSERT_EQ(j_.size(), 2u);
    suspend_consult_.push_back({});
    j_.erase_if([](const object_row& o) { return o.ref == 2; });  // a change since the load
    ASSERT_NE(recreate_view(), no_window);
    EXPECT_EQ(current(), doc);
    EXPECT_TRUE(suspend_consult_.empty());
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_EQ(view_inst_.size(), 1u);
}

TEST_F(ViewWindow, ChoosesTheStartDocument) {
    std::string doc = copy_of_small("a.mdr");
    std::string text = (dir / "plain.txt").string();
    fs::copy_file(doc, text);
    std::string gone = (dir / "gone.mdr").string();
    std::string folder = dir.string();
    std::string home = regi_get_str("HomeFile");
    struct start_case {
        const char* what;
        int choice;
        std::string command_line;
        std::string current;  // the current file, "" for none
        start_document expected;
        bool reported;
    };
    const start_case cases[] = {
        {"document", 1, doc, "", {doc, ""}, false},
        {"quoted document", 0, "\"\"" + doc + "\"", "", {doc, ""}, false},
        {"folder", 0, folder, "", {untitled_doc, folder}, false},
        {"not a document", 1, text, "", {untitled_doc, ""}, false},
        {"missing", 0, gone, "", {home, ""}, true},
        {"blank line", 0, "   ", "", {home, ""}, false},
        {"home file", 0, "", "", {home, ""}, false},
        {"new file", 1, "", doc, {untitled_doc, ""}, false},
        {"last file", 2, "", doc, {doc, ""}, false},
        {"last file deleted", 2, "", gone, {untitled_doc, ""}, false},
        {"no last file", 2, "", "", {untitled_doc, ""}, false},
        {"unknown choice", 7, "", doc, {untitled_doc, ""}, false},
    };
    for (const start_case& t : cases) {
        SCOPED_TRACE(t.what);
        boxes.clear();
        clear_file_state();
        if (!t.current.empty()) currentmdr_.push_back({1, t.current});
        EXPECT_EQ(choose_start_document(t.choice, t.command_line), t.expected);
        ASSERT_EQ(boxes.size(), t.reported ? 1u : 0u);
        if (t.reported) {
            EXPECT_NE(boxes[0].find("Cannot find file " + gone), std::string::npos) << boxes[0];
        }
    }
}

TEST_F(ViewWindow, OpensTheToolboxOnlyWhenItWasOpenAndItsStatusIsKept) {
    for (int was_open : {0, 1}) {
        for (int kept : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "open " << was_open << " kept " << kept);
            regi_set_int("Menu", 8, was_open);
            regi_set_int("Menu", 11, kept);
            menu_tags.clear();
            ASSERT_NE(start_view(), no_window);
            EXPECT_EQ(menu_tags, was_open && kept ? std::vector<int>{menu_tag::toolbox} : std::vector<int>{});
            drop_view();
        }
    }
}

TEST_F(ViewWindow, PaintsTheOpenedDocumentAndScrollsWithItsBars) {
    regi_set_int("Menu", 4, 1);  // scroll bars
    const fs::path doc = dir / "red.mdr";
    {
        std::ofstream out(doc, std::ios::binary);
        out << "p_(350,20310)\r\np_(1,15)\r\nj_(1,\"Red\",1,0,0,4,0,164,15,8193,0,0,\"\")\r\n";
    }
    const window_id view = start_view(doc.string());
    ASSERT_NE(view, no_window);
    reset_view_state();
    init_view_scrollbars(view);
    gui::invalidate(view);
    for (int i = 0; i < 5; ++i) gui::process_pending_events();
    const gui::screen_rect c = gui::client_rect(view);
    const gui::draw_context dc = gui::draw_context::for_window(view);
    // Below the label, inside the body.
    EXPECT_EQ(dc.device_pixel(c.width() / 2, c.height() / 2 + 25), gui::rgb(255, 0, 0)) << "the red Circle";
    EXPECT_EQ(dc.device_pixel(3, 3), gui::rgb(255, 255, 255)) << "the white background";
    EXPECT_EQ(objrect_.size(), 1u);

    // A page step of the horizontal bar moves the view 200 units right: the circle leaves
    // the centre, and the bar's thumb follows.
    gui::event e;
    e.kind = gui::event_kind::scroll;
    e.button = gui::horizontal_bar;
    e.notify = gui::scroll_code::page_down;
    gui::send_event(view, e);
    for (int i = 0; i < 5; ++i) gui::process_pending_events();
    EXPECT_EQ(get_view_state().scroll_x, 200);
    EXPECT_EQ(gui::scroll_pos(view, gui::horizontal_bar), 200);
    EXPECT_EQ(dc.device_pixel(c.width() / 2, c.height() / 2 + 25), gui::rgb(255, 255, 255));
}

}  // namespace
}  // namespace mdr
