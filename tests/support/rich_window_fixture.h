// The rich-text window tests' fixture, shared by the text windows' tests and the frame's.
#pragma once

#include "textwin/rich_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "controls/status_items.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/rich_text.h"
#include "editing/undo/undo.h"
#include "files/backup.h"
#include "files/hooks.h"
#include "files/workflow.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "platform/richedit/rich_editor.h"
#include "platform/richedit/rtf.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/change_marks.h"
#include "shell/state/selection.h"
#include "support/edit_fixture.h"
#include "support/private_settings_folder.h"
#include "support/recording_frame.h"
#include "textwin/hypertext_window.h"
#include "textwin/rich_transfer.h"
#include "textwin/window_manager.h"
#include "viewport/palette.h"

namespace mdr {
namespace rich_window_test{

namespace re = richedit;
using gui::event;
using gui::event_kind;

// Runs rich-text windows inside a real frame window and records what they do, so tests can compare
// commands, boxes and contents. SetUp first resets the state that outlives a test, then registers
// the window kinds and builds the frame; open_object puts a window on an existing Object, and
// type_at_end, key and close then act on it. What came out is read from tags, boxes_titled,
// contents and registered, or through slurp for files, whose bytes come back untranslated.
// TearDown destroys the frame before the window manager is reset.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RichWindow : public testing_support::edit_fixture {
protected:
    // Being a member, the folder exists before SetUp runs and is still there throughout TearDown.
    testing_support::private_settings_folder folder{"rich-window", {.settings = "settings", .user_data = "user"}};
    window_id frame = no_window;
    std::vector<int> tags;  // commands that reached the frame

    void SetUp() override {
        edit_fixture::SetUp();
        reset_window_manager();
        reset_menu_state();
        gui::clear_scripted_answers();
        gui::clear_box_log();
        register_window_manager();
        register_hypertext_windows();
        register_rich_windows();
        hooks::shell.is_file_locked = [] { return is_file_locked(); };
        set_menu_check(menu_tag::lock, 0);
        frame = testing_support::recording_frame(1200, 900, tags);
        install_main_menu(frame);
        gui::process_pending_events();
    }
    void TearDown() override {
        gui::destroy_window(frame);
        // Events left behind by the destroyed frame are delivered here, while the tables they may
        // touch have not been reset yet.
        gui::process_pending_events();
        gui::clear_scripted_answers();
        set_menu_check(menu_tag::lock, 0);
        reset_window_manager();
        edit_fixture::TearDown();
    }

    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The lookup is dereferenced unchecked, so the Object must exist before this is called.
    window_id open_object(std::uint16_t ref, int flag = 0) {
        return open_rich_text_window(ref, get_object(ref)->id, rich_open::normal, flag);
    }
    static void type_at_end(window_id w, const std::string& text) {
        // The selection is collapsed at the end of the text first, so the replacement overwrites
        // nothing and only adds.
        re::set_rich_selection(w, re::rich_length(w), re::rich_length(w));
        re::replace_rich_selection(w, text);
    }
    // The close box: true when the window is still open afterwards.
    static bool close(window_id w) {
        event e;
        e.kind = event_kind::closerequest;
        // An empty result means that no handler dealt with the request, and the window is then
        // destroyed as the default. A handler that answers keeps the window open or closes it
        // itself, so only the final check tells which.
        if (!gui::send_event(w, e)) gui::destroy_window(w);
        return gui::is_window(w);
    }
    static bool registered(window_id w) {
        return wind_inst_.find_first_if([w](const text_window_row& r) { return r.win == w; }) != wind_inst_.npos;
    }
    static std::string contents(std::uint16_t ref) { return get_object(ref).value().contents; }
    // Calls the handler directly, so the test sees its own answer for the key.
    static gui::result key(window_id w, event_kind kind, int code, int state = 0) {
        event e;
        e.kind = kind;
        e.key = code;
        e.key_state = state;
        return rich_subclass_eh(w, e);
    }
    std::vector<std::string> boxes_titled(const std::string& title) const {
        std::vector<std::string> out;
        for (const std::string& b : boxes)
            if (b.starts_with(title + ": ")) out.push_back(b);
        return out;
    }
};

}  // namespace rich_window_test
}  // namespace mdr
