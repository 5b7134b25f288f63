// The hypertext window tests' fixture, shared by the text windows' tests and the frame's.
#pragma once

#include "textwin/hypertext_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "controls/tooltips.h"
#include "document/level_masks.h"
#include "document/records.h"
#include "files/backup.h"
#include "platform/gui/cursors.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/recording_frame.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "textwin/hyperfields.h"
#include "textwin/window_manager.h"

namespace mdr {
namespace hypertext_window_test {

using gui::event;
using gui::event_kind;

// Each test starts from emptied tables and default hooks, with a frame that records the commands
// reaching it and one Object in the document. The helpers then follow a user's path: a file is
// written into the private folder, opened as a text window, and given menu and key events through
// its handler. What the program shows or passes on is gathered in the fixture's lists, so SetUp
// must put its fakes in after the hook reset, and TearDown must drop them before the lists go.
class HypertextWindow : public testing::Test {
protected:
    testing_support::private_settings_folder folder{"hypertext-window", {.settings = "settings", .user_data = "user"}};
    window_id frame = no_window;
    // Information boxes land here too, so an empty list means that neither kind was shown.
    std::vector<std::string> errors;  // title: text
    std::vector<int> frame_tags;       // commands that reached the frame

    void SetUp() override {
        testing_support::reset_all_hooks();
        clear_tables();
        register_window_manager();
        register_hypertext_windows();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            errors.push_back(title + ": " + text);
        };
        seams::user_output.information_box = [this](const std::string& text, const std::string& title) {
            errors.push_back(title + ": " + text);
        };
        // The reset above put this hook back to its default, so it is pointed at the real lock
        // check again.
        hooks::shell.is_file_locked = [] { return is_file_locked(); };
        set_menu_check(menu_tag::lock, 0);
        set_menu_check(menu_tag::editor_wordwrap, 1);
        frame = testing_support::recording_frame(1200, 900, frame_tags);
        j_.push_back(testing_support::object_at(5, 1, 200, 200).with_id("A").with_contents("Paris is\nlovely"));
        gui::process_pending_events();
    }
    // The frame goes first and its pending events run while tables and fakes still stand. The
    // hooks are reset last because the box fakes hold this fixture's address.
    void TearDown() override {
        gui::clear_scripted_answers();
        gui::destroy_window(frame);
        gui::process_pending_events();
        clear_tables();
        testing_support::reset_all_hooks();
    }
    static void clear_tables() {
        wind_inst_.clear();
        focused_wind_.clear();
        main_inst_.clear();
        j_.clear();
        marked_obj_.clear();
        jump_lines_.clear();
        tip_timer_.clear();
        reset_window_manager();
    }

    // Binary mode keeps line ends as given, and the temporary stream is closed before the path is
    // returned.
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A missing file reads as an empty string, just like an empty one.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static window_id last_window() { return wind_inst_.empty() ? no_window : wind_inst_[wind_inst_.last()].win; }
    // A refused open gives no_window, so an earlier window's row is not mistaken for the new one.
    static window_id open_file(const std::string& path, int kind = text_kind::text_file, bool read_only = false) {
        return open_hypertext_window(0, path, kind, read_only) ? last_window() : no_window;
    }
    static gui::result menu(window_id w, int tag) {
        event e;
        e.kind = event_kind::menu;
        e.tag = tag;
        return gui::send_event(w, e);
    }
    static gui::result key(window_id w, event_kind kind, int code, int state = 0) {
        event e;
        e.kind = kind;
        e.key = code;
        e.key_state = state;
        return gui::send_event(w, e);
    }
};

}  // namespace hypertext_window_test
}  // namespace mdr
