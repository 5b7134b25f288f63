// Promote on an editor registered as an Object's text window: the marked lines leave the text
// and go, last first, to the making of child Objects, after Close All; nothing marked, a file
// window and a text that may not change leave everything as it was.
#include "textwin/promote.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/entities.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/change_probe.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/rows.h"

namespace mdr {
namespace {

class Promote : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"promote", {.settings = "settings"}};
    window_id frame = no_window;
    std::vector<int> tags;                                   // commands that reached the frame
    testing_support::view_redraw_probe redraws;              // marked by Refresh
    std::vector<std::string> closed;                         // a window's text when Close All asked it to close
    std::vector<std::pair<std::uint16_t, std::string>> made;  // parent, line of each Object made
    std::vector<std::string> errors;
    testing_support::changed_flag_probe modified;

    void SetUp() override {
        modified = 0;  // no changed flag left by another test
        testing_support::reset_all_hooks();
        clear_tables();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            errors.push_back(title + ": " + text);
        };
        hooks::shell.create_objects_from_words = [this](std::uint16_t parent, const std::string& text,
                                                        const std::vector<std::string>& lines, int) {
            made.emplace_back(parent, text);
            return std::optional<std::vector<std::string>>(lines);
        };
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 800, 600};
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::menu) return std::nullopt;
            tags.push_back(e.tag);
            return 0;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        j_.push_back(testing_support::object_at(5, 1, 0, 0).with_contents("Alpha\nBeta\nGamma"));
        gui::clear_box_log();
    }
    void TearDown() override {
        gui::destroy_window(frame);
        gui::process_pending_events();
        clear_tables();
        testing_support::reset_all_hooks();
    }
    static void clear_tables() {
        wind_inst_.clear();
        main_inst_.clear();
        j_.clear();
    }
    window_id window(std::uint16_t ref, bool read_only = false) {
        gui::editor_details d;
        d.parent = frame;
        d.rect = {10, 40, 400, 300};
        d.text = "Alpha\nBeta\nGamma";
        d.read_only = read_only;
        // The window stays open to be read again; what it held when asked is what Close All stores.
        d.on_event = [this](window_id win, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::closerequest) return std::nullopt;
            closed.push_back(gui::editor_text(win));
            return 0;
        };
        const window_id w = gui::create_text_editor(d);
        wind_inst_.push_back({w, ref, ref == 0 ? 3 : 1});
        return w;
    }
    void expect_nothing_changed(window_id w, const char* what) {
        EXPECT_EQ(gui::editor_text(w), "Alpha\nBeta\nGamma") << what;
        EXPECT_TRUE(tags.empty()) << what;
        EXPECT_TRUE(closed.empty()) << what;
        EXPECT_TRUE(made.empty()) << what;
        EXPECT_EQ(modified, 0) << what;
    }
};

TEST_F(Promote, MarkedLinesBecomeChildObjectsAndLeaveTheText) {
    struct promote_case {
        const char* what;
        int end;
        std::vector<std::string> lines;  // in the order they are made: last first
        std::string left;
    } cases[] = {
        {"Alpha and Beta", 11, {"Beta", "Alpha"}, "\nGamma"},
        {"ending after a line break: an empty last line", 7, {"", "Alpha"}, "Beta\nGamma"},
    };
    for (const promote_case& c : cases) {
        tags.clear();
        redraws = 0;
        closed.clear();
        made.clear();
        modified = 0;
        const window_id w = window(5);
        gui::set_editor_selection(w, 1, c.end);
        EXPECT_EQ(promote_lines(w), 0) << c.what;
        EXPECT_EQ(gui::editor_text(w), c.left) << c.what;
        std::vector<std::pair<std::uint16_t, std::string>> expected;
        for (const std::string& line : c.lines) expected.emplace_back(5, line);
        EXPECT_EQ(made, expected) << c.what;
        EXPECT_EQ(closed, std::vector<std::string>{c.left}) << c.what;
        EXPECT_TRUE(tags.empty()) << c.what;
        EXPECT_EQ(redraws, 1) << c.what << ": no Refresh";
        EXPECT_EQ(modified, 1) << c.what;
        gui::destroy_window(w);
        wind_inst_.clear();
    }
}

TEST_F(Promote, NothingMarkedOnlySaysSo) {
    const window_id w = window(5);
    gui::set_editor_caret(w, 3);
    EXPECT_EQ(promote_lines(w), 0);
    EXPECT_EQ(errors, std::vector<std::string>{"Promote: Mark one or more lines of text to Promote"});
    expect_nothing_changed(w, "nothing marked");
}

TEST_F(Promote, AFileWindowDeclines) {
    const window_id w = window(0);
    gui::set_editor_selection(w, 1, 11);
    EXPECT_EQ(promote_lines(w), 1);
    expect_nothing_changed(w, "file window");
}

// Refused before any change: neither lines dropped from the stored text at close nor Objects
// made of lines that stay.
TEST_F(Promote, ATextThatMayNotChangeIsRefusedBeforeAnything) {
    struct refusal_case {
        const char* what;
        bool level_locked;
        bool read_only;
    } cases[] = {{"locked level", true, false}, {"read-only window", false, true}};
    for (const refusal_case& c : cases) {
        set_para(para::locked_levels, c.level_locked ? 1 << 1 : 0);
        load_level_masks();
        modified = 0;  // locking the level is the test's setting, not a change to refuse
        errors.clear();
        gui::clear_box_log();
        const window_id w = window(5, c.read_only);
        gui::set_editor_selection(w, 1, 11);
        EXPECT_EQ(promote_lines(w), 0) << c.what;
        expect_nothing_changed(w, c.what);
        EXPECT_EQ(errors.size() + gui::box_log().size(), 1u) << c.what;  // said once
        gui::destroy_window(w);
        wind_inst_.clear();
    }
}

}  // namespace
}  // namespace mdr
