// Services of the text window types that their own later parts answer; until then the
// member's default answers, and `hooks::textwin = {}` puts them back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gui/window_id.h"

namespace mdr::hooks {

struct textwin_hooks {
    // Inserts text at the caret of hypertext window win. Answered by the hypertext windows;
    // until registered: nothing.
    std::function<void(window_id win, const std::string& text)> insert_text_in_text_window =
        [](window_id, const std::string&) {};
    // Replaces the selection of the focused rich-text window (win is that window). Answered
    // by the rich-text commands; until registered: nothing.
    std::function<void(window_id win, const std::string& text)> insert_text_in_rich_window =
        [](window_id, const std::string&) {};
    // Whether the lower-cased word is in the spelling dictionaries. Until the dictionaries
    // are built: every word is, so typing marks none.
    std::function<bool(const std::string& word)> is_dictionary_word = [](const std::string&) { return true; };
    // Whether text is the empty rich-text document. Until rich text is built: no text is.
    std::function<bool(const std::string& text)> is_empty_rich_text = [](const std::string&) { return false; };
    // A web search for text. The web subsystem owns the request and its encoding; until it is
    // built: nothing.
    std::function<void(const std::string& text)> search_web = [](const std::string&) {};
    // Prints a plain text. Until printing of texts is built: nothing.
    std::function<void(const std::string& text)> print_text = [](const std::string&) {};
    // Loads (mode 1) or drops (mode 0) the spell dictionaries. Until the spell check is
    // built: nothing.
    std::function<void(int mode)> spell_dict_load = [](int) {};
};

// The one instance, defined in textwin/hooks.cpp.
extern textwin_hooks textwin;

}  // namespace mdr::hooks
