// Services of the text window types that their own later parts answer; until then the
// member's default answers, and `hooks::textwin = {}` puts them back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "platform/gui/window_id.h"

namespace mdr::hooks {

struct textwin_hooks {
    // Inserts text at the caret of hypertext window win. Answered by the hypertext windows;
    // until registered: nothing.
    std::function<void(window_id win, const std::string& text)> insert_text_in_text_window =
        [](window_id, const std::string&) {};
    // Inserts text at the caret of rich-text window win. Until rich text is built: nothing.
    std::function<void(window_id win, const std::string& text)> insert_text_in_rich_window =
        [](window_id, const std::string&) {};
    // The opening animation of a text window from a view pixel to its rectangle. Until the
    // animations are built: nothing.
    std::function<void(gui::point from, const gui::screen_rect& to)> animate_text_window =
        [](gui::point, const gui::screen_rect&) {};
    // The selected text of a hypertext window in title case. Until the rich-text windows
    // bring the conversion: the text as it is.
    std::function<std::string(const std::string& text)> convert_to_title = [](const std::string& text) {
        return text;
    };
    // The Spell Check dialog over the frame. Until the dictionaries are built: nothing.
    std::function<void(window_id frame)> open_spell_check = [](window_id) {};
    // The Analyzer over the frame for Object ref. Until the Analyzer is built: nothing.
    std::function<void(window_id frame, std::uint16_t ref)> analyzer_entry = [](window_id, std::uint16_t) {};
    // Whether text is the empty rich-text document. Until rich text is built: no text is.
    std::function<bool(const std::string& text)> is_empty_rich_text = [](const std::string&) { return false; };
};

// The one instance, defined in textwin/hooks.cpp.
extern textwin_hooks textwin;

}  // namespace mdr::hooks
