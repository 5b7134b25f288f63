// The rich-text window commands tests' fixture, shared by the text windows' tests and the frame's.
#pragma once

#include "textwin/rich_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "platform/richedit/rich_editor.h"
#include "render/object_action_hooks.h"
#include "shell/commands/main_menu.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/change_probe.h"
#include "support/private_settings_folder.h"
#include "support/recording_frame.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "support/scoped_env.h"
#include "viewport/palette.h"

namespace mdr {
namespace rich_commands_test {

namespace fs = std::filesystem;
namespace re = richedit;
using gui::event;
using gui::event_kind;

constexpr int rich_kind = 7;
constexpr const char* needs_editor = "needs the rich editor";

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RichCommands : public testing::Test {
protected:
    testing_support::private_settings_folder folder{"rich-commands", {.settings = "settings", .user_data = "user"}};
    testing_support::scoped_env home_env{"HOME", nullptr};
    window_id frame = no_window;
    std::vector<window_id> windows;
    std::vector<std::string> errors;                           // title: text
    std::vector<int> frame_tags;                               // commands that reached the frame
    std::vector<std::string> closed;                           // a window's text when Close All asked it to close
    std::vector<int> window_tags;                              // menu commands the window got
    std::vector<std::pair<int, std::int64_t>> user_events;     // message, wparam
    std::vector<std::pair<int, std::string>> actions;          // run_object_action: code, extension
    std::vector<std::pair<std::uint16_t, std::string>> made;  // parent, line of each Object made
    testing_support::changed_flag_probe modified;

    void SetUp() override {
        modified = 0;  // no changed flag left by another test
        testing_support::reset_all_hooks();
        clear_tables();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            errors.push_back(title + ": " + text);
        };
        hooks::shell.is_file_locked = [] { return is_menu_checked(menu_tag::lock); };
        hooks::object_actions.run_object_action = [this](int code, std::uint16_t, const std::string& ext) {
            actions.emplace_back(code, ext);
        };
        hooks::shell.create_objects_from_words = [this](std::uint16_t parent, const std::string& text,
                                                        const std::vector<std::string>& lines, int) {
            made.emplace_back(parent, text);
            return std::optional<std::vector<std::string>>(lines);
        };
        set_menu_check(menu_tag::lock, 0);
        frame = testing_support::recording_frame(1000, 800, frame_tags);
        j_.push_back(testing_support::object_at(5, 1, 100, 100).with_id("A").with_contents(
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Sans;}}\\f0\\fs20 Stored text\\par}"));
        gui::clear_box_log();
        gui::process_pending_events();
    }
    void TearDown() override {
        gui::clear_scripted_answers();
        for (window_id w : windows)
            if (gui::is_window(w)) gui::destroy_window(w);
        gui::destroy_window(frame);
        gui::process_pending_events();
        set_menu_check(menu_tag::lock, 0);
        clear_tables();
        load_level_masks();
        testing_support::reset_all_hooks();
    }
    static void clear_tables() {
        wind_inst_.clear();
        focused_wind_.clear();
        main_inst_.clear();
        marked_obj_.clear();
        j_.clear();
    }

    // What win_rich_eh does with menu commands and user events, for a window of this test.
    gui::handler handler() {
        return [this](window_id w, const event& e) -> gui::result {
            if (e.kind == event_kind::menu) {
                window_tags.push_back(e.tag);
                return rich_menu_command(w, e.tag);
            }
            // The window stays open to be read again; what it held when asked is what Close All stores.
            if (e.kind == event_kind::closerequest) {
                closed.push_back(re::rich_plain_text(w));
                return 0;
            }
            if (e.kind == event_kind::user) {
                user_events.emplace_back(e.message, e.wparam);
                return 0;
            }
            return std::nullopt;
        };
    }
    void registered(window_id w, std::uint16_t ref) {
        windows.push_back(w);
        wind_inst_.push_back({w, ref, rich_kind});
        focused_wind_.clear();
        focused_wind_.push_back({w, rich_kind});
    }
    // A window without an editor: for the rules that act before the editor is asked.
    window_id plain_window(std::uint16_t ref = 5) {
        gui::window_spec desc;
        desc.parent = frame;
        desc.rect = {10, 40, 400, 300};
        desc.on_event = handler();
        const window_id w = gui::create_window(desc);
        registered(w, ref);
        return w;
    }
    // A rich editor registered as the rich-text window of ref (0: a file window titled title);
    // no_window while the editor is not built.
    window_id editor(std::uint16_t ref, const std::string& text, const std::string& title = "A",
                     bool read_only = false) {
        re::rich_details d;
        d.parent = frame;
        d.rect = {10, 40, 400, 300};
        d.title = title;
        d.read_only = read_only;
        d.on_event = handler();
        const window_id w = re::create_rich_editor(d);
        if (w == no_window) return no_window;
        re::stream_in_rtf(w, text);
        registered(w, ref);
        return w;
    }
    static int menu(window_id w, int tag) {
        event e;
        e.kind = event_kind::menu;
        e.tag = tag;
        const gui::result r = gui::send_event(w, e);
        return r ? static_cast<int>(*r) : 1;
    }
    static std::uint32_t styles(window_id w) { return re::selection_char_format(w).effects & 0xF; }
};

}  // namespace rich_commands_test
}  // namespace mdr
