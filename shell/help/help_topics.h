// The topics of the main help file by name, one row per topic the program opens with
// show_help: the Help buttons of the dialogs and the what's-this help of windows and menus.
#pragma once

namespace mdr::help_topic {

// ---------------------------------------------------------------- [SECTION] Frame and menus
constexpr int contents = 0;
constexpr int text_window = 32;  // F1 while a text window has the focus
constexpr int menu_bar = 49;
constexpr int title_bar = 56;
constexpr int popup_menu = 91;

// ---------------------------------------------------------------- [SECTION] Help menu
constexpr int glossary = 37;
constexpr int hot_keys = 51;
constexpr int how_to = 59;
constexpr int tutorial = 82;
constexpr int tips = 92;
constexpr int license = 95;
constexpr int new_in = 205;
constexpr int support = 206;  // how to reach the maker, in place of a mail address

// ---------------------------------------------------------------- [SECTION] Windows
constexpr int palette = 23;
constexpr int toolbar = 33;
constexpr int toolbox = 97;
constexpr int status_window = 134;
constexpr int sequencer = 200;

// ---------------------------------------------------------------- [SECTION] Dialogs
constexpr int clusters = 7;
constexpr int encrypt = 10;
constexpr int fonts = 11;
constexpr int icon_browser = 18;
constexpr int level = 20;
constexpr int slideshow_settings = 29;
constexpr int snap = 30;
constexpr int replace = 55;
constexpr int sequence_settings = 69;
constexpr int zoom = 99;
constexpr int find = 121;
constexpr int open_from_web = 172;
constexpr int internet = 174;
constexpr int save_as_html = 176;
constexpr int plot_points = 136;
constexpr int generate_ideas = 78;
constexpr int checklists = 77;
constexpr int checklist_editor = 120;
constexpr int random_words = 135;
constexpr int questions = 126;
constexpr int spell_check = 139;
constexpr int analyzer = 106;
constexpr int preferences = 183;
constexpr int capture_picture = 196;
constexpr int background = 199;

}  // namespace mdr::help_topic
