// The accelerator text that a main-menu item shows names the key that the accelerator table
// binds to that item, so the two built-in tables cannot drift apart unnoticed; and the menu
// and keys built from the rows are those of the fixture, item for item.
#include "shell/commands/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/events.h"
#include "shell/commands/menu_tags.h"
#include "support/slurp.h"

namespace mdr {
namespace {

// The program's own way of writing a key in a caption: "Sh+Ctr+G", "Alt+F4", "Del", "Ctr+CR".
std::string key_text(const gui::accelerator_row& a) {
    std::string text;
    if (a.key_state & gui::shift_key) text += "Sh+";
    if (a.key_state & gui::control_key) text += "Ctr+";
    if (a.key_state & gui::alt_key) text += "Alt+";
    if (a.key >= gui::vk::f1 && a.key < gui::vk::f1 + 24) return text + "F" + std::to_string(a.key - gui::vk::f1 + 1);
    switch (a.key) {
        case gui::vk::del: return text + "Del";
        case gui::vk::insert: return text + "Insert";
        case gui::vk::escape: return text + "Esc";
        case gui::vk::enter: return text + "CR";
        case gui::vk::left: return text + "Left";
        case gui::vk::right: return text + "Right";
        default: return text + static_cast<char>(a.key);
    }
}

// The main menu and its keys as text: a line per menu row (depth, tag, caption with "\t"
// written out), then a line per key (modifiers, key, tag) in key order.
std::string built_menu_text() {
    std::string out;
    for (const gui::menu_row& r : main_menu_rows()) {
        std::string caption(r.caption);
        for (std::size_t tab = caption.find('\t'); tab != std::string::npos; tab = caption.find('\t'))
            caption.replace(tab, 1, "\\t");
        out += "menu " + std::to_string(r.depth) + " " + std::to_string(r.tag) + " " + caption + "\n";
    }
    std::vector<gui::accelerator_row> keys(accelerator_rows().begin(), accelerator_rows().end());
    std::ranges::sort(keys, {}, [](const gui::accelerator_row& a) { return std::pair(a.key_state, a.key); });
    for (const gui::accelerator_row& a : keys)
        out += "key " + std::to_string(a.key_state) + " " + std::to_string(a.key) + " " + std::to_string(a.tag) + "\n";
    return out;
}

TEST(MainMenu, CaptionsNameTheKeysOfTheAcceleratorTable) {
    std::map<int, std::string> tails;
    for (const gui::menu_row& r : main_menu_rows()) {
        std::string caption(r.caption);
        auto tab = caption.find('\t');
        if (r.tag > 0) tails[r.tag] = tab == std::string::npos ? "" : caption.substr(tab + 1);
    }
    int checked = 0;
    for (const gui::accelerator_row& a : accelerator_rows()) {
        auto it = tails.find(a.tag);
        if (it == tails.end()) {
            EXPECT_GE(a.tag, first_text_window_tag);
            EXPECT_LE(a.tag, last_text_window_tag);
            continue;
        }
        // Lock and Sequencer show their key only in the captions the menu refresh gives them.
        if (it->second.empty()) {
            EXPECT_TRUE(a.tag == menu_tag::lock || a.tag == menu_tag::sequencer) << a.tag;
            continue;
        }
        EXPECT_EQ(it->second, key_text(a)) << a.tag;
        ++checked;
    }
    EXPECT_EQ(checked, 89 - 12 - 2);  // 12 keys of the text windows
}

// Building the menu and its keys from the rows changes no caption, tag, order or key.
TEST(MainMenu, BuiltMenuAndKeysMatchTheFixture) {
    ASSERT_TRUE(std::filesystem::exists(MDR_FIXTURES "/main_menu.txt"));
    EXPECT_EQ(built_menu_text(), testing_support::slurp(MDR_FIXTURES "/main_menu.txt"));
}

}  // namespace
}  // namespace mdr
