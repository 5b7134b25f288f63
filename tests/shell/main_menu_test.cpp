// The accelerator text that a main-menu item shows names the key that the accelerator table
// binds to that item, so the two built-in tables cannot drift apart unnoticed.
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/gui/events.h"
#include "shell/menu_tags.h"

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

}  // namespace
}  // namespace mdr
