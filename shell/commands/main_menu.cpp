// The main menu (main_menu_id) and the accelerator table (accelerator_table_id), both built
// from one row per item that carries its caption and the key that gives it, with
// compile-time checks that every tag is unique and in range and every key combination
// gives one command.
#include "shell/commands/main_menu.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/gui/events.h"
#include "shell/commands/menu_tags.h"

namespace mdr {

namespace {

namespace tag = menu_tag;
using gui::separator_tag;
// Stands in the tag column of rows that only draw a dividing line. Many rows share this value, so
// the compile-time checks leave it out of the range and uniqueness rules.
constexpr int sep = separator_tag;
// Marks a row that opens a menu or submenu instead of giving a command. No command may use tag 0:
// is_command would take it for a heading, and the range and uniqueness checks would skip it.
constexpr int heading = 0;

// Written for a key pressed without modifiers, as F2 for Repeat. It equals the default key_state,
// so it does not mean "no key"; a key of 0 says that.
constexpr int none = 0;
constexpr int sh = gui::shift_key;
// Modifiers are combined by adding them, as ctr + sh does for Ungroup. The sum stands for both
// keys held only as long as the flags share no bits, and no flag may be added twice.
constexpr int ctr = gui::control_key;
constexpr int alt = gui::alt_key;
// Turns the number printed on a function key into its key code: f(1) is vk::f1 itself and f(12) is
// vk::f1 + 11. It relies on the codes being consecutive and does not check n, so pass 1 or more.
constexpr int f(int n) { return gui::vk::f1 + n - 1; }

// One item of the main menu: depth 0 the menu bar's headings, depth 1 their items, depth 2
// the items of a submenu; "&" marks the mnemonic, "\t" starts the accelerator text. key
// (a virtual key code, or an upper-case letter or digit) with key_state gives the command
// from the keyboard; key 0 when no key does.
struct main_menu_row {
    // Nesting follows from depth and row order alone, with no link to a parent: "&File" is 0,
    // "Send &To" below it is 1 and "Desktop" below that is 2. Moving a heading therefore means
    // moving the deeper rows after it as well.
    int depth = 0;
    // Holds a command's tag, heading or sep. The default is 0, the value of heading, so a row that
    // leaves its tag out is checked as a heading and must have deeper rows after it.
    int tag = 0;
    // A view, not a copy: the text must outlive the tables, which string literals do. The
    // accelerator text after "\t" is for display and is not compared with key and key_state, so a
    // changed key needs its caption changed by hand. A doubled "&&" stands for a plain ampersand,
    // as in "Objects && Links".
    std::string_view caption;
    // Decides whether the row gets an accelerator at all. Delete shows "Del" and Home shows
    // "Ctr+Home", yet their key is 0, so accelerators_ has no entry for them. Lock is the other
    // way round: Ctrl+4 gives it though its caption names no key.
    int key = 0;
    // Read together with key and ignored when key is 0. The same key may serve several commands
    // under different modifiers: F4 alone is Next Slide, with Shift Blank Screen, with Alt Exit
    // and with Ctrl Cascade.
    int key_state = 0;
};

// Rows in display order.
constexpr std::array main_menu_ = std::to_array<main_menu_row>({
    // depth, tag                      caption                              key             modifiers
    {0, heading,                       "&File"},
    {1, tag::new_file,                 "&New...\tCtr+N",                    'N',            ctr},
    {1, tag::open_file,                "&Open...\tCtr+O",                   'O',            ctr},
    {1, tag::open_from_web,            "Open from We&b...\tCtr+B",          'B',            ctr},
    {1, tag::open_hold,                "Open Hol&d...\tAlt+Q",              'Q',            alt},
    {1, tag::reload,                   "&Reload\tCtr+R",                    'R',            ctr},
    {1, tag::home_file,                "&Home\tCtr+Home"},
    {1, tag::back,                     "&Back\tAlt+Left",                   gui::vk::left,  alt},
    {1, tag::forward,                  "&Forward\tAlt+Right",               gui::vk::right, alt},
    {1, sep,                           ""},
    {1, tag::save,                     "&Save\tCtr+S",                      'S',            ctr},
    {1, tag::save_as,                  "Save &as...\tF12",                  f(12),          none},
    {1, heading,                       "Send &To"},
    {2, tag::send_to_floppy,           "3.5\" Floppy (A)"},
    {2, tag::send_to_desktop,          "Desktop"},
    {2, tag::send_to_mail,             "Mail Recipient"},
    {2, tag::send_to_server,           "Server\tCtr+9",                     '9',            ctr},
    {1, sep,                           ""},
    {1, tag::file_information,         "&Information..."},
    {1, tag::print,                    "&Print...\tCtr+P",                  'P',            ctr},
    {1, tag::print_setup,              "Print Set&up..."},
    {1, sep,                           ""},
    {1, tag::first_recent_file,        "File1"},
    {1, tag::first_recent_file + 1,    "File2"},
    {1, tag::first_recent_file + 2,    "File3"},
    {1, tag::last_recent_file,         "File4"},
    {1, tag::more_files,               "&More...\tCtr+M",                   'M',            ctr},
    {1, tag::favorite_files,           "Fa&vorite...\tAlt+M",               'M',            alt},
    {1, sep,                           ""},
    {1, tag::exit_program,             "E&xit\tAlt+F4",                     f(4),           alt},

    {0, heading,                       "&Edit"},
    {1, tag::undo,                     "&Undo\tCtr+Z",                      'Z',            ctr},
    {1, tag::redo,                     "&Redo\tAlt+R",                      'R',            alt},
    {1, tag::repeat,                   "R&epeat\tF2",                       f(2),           none},
    {1, sep,                           ""},
    {1, tag::cut,                      "Cu&t\tCtr+X",                       'X',            ctr},
    {1, tag::copy,                     "&Copy\tCtr+C",                      'C',            ctr},
    {1, tag::paste,                    "&Paste\tCtr+V",                     'V',            ctr},
    {1, tag::delete_marked,            "&Delete\tDel"},
    {1, sep,                           ""},
    {1, tag::select_texts,             "Select all &Texts\tCtr+T",          'T',            ctr},
    {1, tag::select_objects,           "Select all &Objects\tSh+F7",        f(7),           sh},
    {1, tag::select_links,             "Select all &Links\tSh+F8",          f(8),           sh},
    {1, tag::select_objects_and_links, "Select all Objects && Links"},
    {1, tag::select_shapes,            "Select all &Shapes\tSh+F10",        f(10),          sh},
    {1, tag::select_current_level,     "Select current Le&vel\tSh+F11",     f(11),          sh},
    {1, sep,                           ""},
    {1, tag::lock,                     "Loc&k",                             '4',            ctr},

    {0, heading,                       "F&ind"},
    {1, tag::find_objects,             "Find &Objects...\tCtr+F",           'F',            ctr},
    {1, tag::find_links,               "Find &Links...\tCtr+J",             'J',            ctr},
    {1, sep,                           ""},
    {1, tag::find_text,                "Find &Text...\tCtr+F2",             f(2),           ctr},
    {1, tag::find_next,                "Find &Next\tCtr+F3",                f(3),           ctr},
    {1, tag::replace_text,             "&Replace Text...\tSh+F3",           f(3),           sh},

    {0, heading,                       "&View"},
    {1, tag::overview,                 "Overview\tCtr+W",                   'W',            ctr},
    {1, tag::background,               "&Background..."},
    {1, sep,                           ""},
    {1, tag::start_slideshow,          "&Start Slideshow\tF3",              f(3),           none},
    {1, tag::next_slide,               "&Next Slide\tF4",                   f(4),           none},
    {1, tag::slideshow_settings,       "Slideshow S&ettings..."},
    {1, tag::blank_screen,             "Blank Screen\tSh+F4",               f(4),           sh},
    {1, sep,                           ""},
    {1, tag::level_dialog,             "&Level..."},
    {1, tag::level_up,                 "Level &Up\tPgUp"},
    {1, tag::level_down,               "Level Do&wn\tPgDn"},
    {1, tag::goto_level,               "&Goto Level...\tCtr+L",             'L',            ctr},
    {1, tag::snap,                     "Sn&ap..."},
    {1, tag::shift_levels,             "S&hift..."},
    {1, sep,                           ""},
    {1, tag::refresh,                  "&Refresh\tF11",                     f(11),          none},
    {1, tag::clear_view,               "&Clear..."},

    {0, heading,                       "&Zoom"},
    {1, tag::fit_window,               "Fit &Window\tCtr+G",                'G',            ctr},
    {1, tag::fit_region,               "Fit &Region\tCtr+Y",                'Y',            ctr},
    {1, tag::fit_width,                "Fit Wi&dth"},
    {1, tag::fit_height,               "Fit &Height"},
    {1, tag::full_screen,              "F&ull Screen\tCtr+U",               'U',            ctr},
    {1, sep,                           ""},
    {1, tag::zoom_in,                  "Zoom &In\t+"},
    {1, tag::zoom_out,                 "Zoom &Out\t-"},
    {1, tag::zoom_previous,            "To &Previous"},
    {1, tag::to_center,                "To Center\tCtr+CR",                 gui::vk::enter, ctr},
    {1, tag::zoom_full_size,           "To &100%\tCtr+="},
    {1, tag::zoom_percent,             "&To %..."},

    {0, heading,                       "&Align"},
    {1, tag::align_left,               "Align &Left\tCtr+Left"},
    {1, tag::align_centre,             "Align C&enter(Horz)\tCtr+F8",       f(8),           ctr},
    {1, tag::align_right,              "Align &Right\tCtr+Right"},
    {1, tag::align_top,                "Align &Top\tCtr+Up"},
    {1, tag::align_middle,             "Align &Middle(Vert)\tCtr+F9",       f(9),           ctr},
    {1, tag::align_bottom,             "Align &Bottom\tCtr+Down"},
    {1, sep,                           ""},
    {1, heading,                       "Distribute Objects"},
    {2, tag::distribute_horizontally,  "Horizontally\tCtr+H",               'H',            ctr},
    {2, tag::distribute_vertically,    "Vertically\tCtr+I",                 'I',            ctr},
    {2, tag::distribute_randomly,      "Randomly\tCtr+0",                   '0',            ctr},

    {0, heading,                       "&Object"},
    {1, tag::object_defaults,          "Object De&faults..."},
    {1, sep,                           ""},
    {1, tag::insert_picture,           "Insert &Picture...\tCtr+Insert",    gui::vk::insert, ctr},
    {1, tag::insert_icon,              "Insert &Icon...\tSh+Insert",        gui::vk::insert, sh},
    {1, tag::insert_object,            "Insert...\tInsert",                 gui::vk::insert, none},
    {1, sep,                           ""},
    {1, tag::same_id,                  "Same ID as..."},
    {1, tag::same_object_level,        "Same Level as..."},
    {1, tag::same_object_size,         "Same Size as..."},
    {1, heading,                       "Change to"},
    {2, tag::default_action,           "Default Action"},
    {2, tag::no_action,                "No Action"},
    {2, tag::cluster_indent,           "Cluster (Indent)"},
    {1, heading,                       "Set/Clear (Ctr)"},
    {2, tag::alternate_font,           "Alternate Font"},
    {2, tag::read_only,                "Read Only"},
    {2, tag::annotate,                 "Annotate"},
    {2, tag::set_blink,                "Blink"},
    {2, tag::set_drop_text,            "Drop Text"},
    {2, tag::no_seq,                   "No Seq"},
    {2, tag::underline,                "Underline"},
    {1, sep,                           ""},
    {1, tag::clusters,                 "&Clusters..."},
    {1, tag::sequence_settings,        "Smart &Sequence Settings..."},
    {1, tag::sequence_marked,          "Sequence Marked Objects\tSh+F9",    f(9),           sh},
    {1, sep,                           ""},
    {1, tag::mark_effects,             "Mark Effects"},
    {1, tag::mark_causes,              "Mark Causes"},
    {1, sep,                           ""},
    {1, tag::hide_objects,             "Hide Objects"},
    {1, tag::hide_noseq_objects,       "Hide NoSeq Objects"},
    {1, tag::hide_shadows,             "Hide Shadows"},

    {0, heading,                       "&Link"},
    {1, tag::link_defaults,            "&Link Defaults..."},
    {1, sep,                           ""},
    {1, tag::connect_a_b,              "Connect A-B\tCtr+Q",                'Q',            ctr},
    {1, tag::connect_multi,            "Connect A-B A-C (Multi)"},
    {1, tag::connect_reverse,          "Connect B-A C-A (Reverse)"},
    {1, tag::connect_chain,            "Connect A-B-C (Chain)"},
    {1, tag::connect_loop,             "Connect A-B B-A (Loop)"},
    {1, tag::connect_compound,         "Connect A-x-B (Compound)"},
    {1, tag::connect_join,             "Connect AB-x-C (Join)"},
    {1, tag::connect_split,            "Connect A-x-BC (Split)"},
    {1, sep,                           ""},
    {1, tag::same_label,               "Same Label as..."},
    {1, heading,                       "Change to default"},
    {2, tag::link_style,               "Style"},
    {2, tag::link_curvature,           "Curvature"},
    {2, tag::link_position,            "Link Pos"},
    {2, tag::link_tilt_label,          "Tilt label"},
    {2, tag::link_multiline_label,     "Multiline label"},
    {2, tag::link_arrowheads,          "Arrowheads"},
    {1, sep,                           ""},
    {1, tag::hide_links,               "Hide L&inks"},
    {1, tag::hide_labels,              "Hide L&abels"},

    {0, heading,                       "&Shape"},
    {1, tag::shape_defaults,           "Shape &Defaults..."},
    {1, sep,                           ""},
    {1, tag::group_shapes,             "&Group\tAlt+G",                     'G',            alt},
    {1, tag::ungroup_shapes,           "&Ungroup\tSh+Ctr+G",                'G',            ctr + sh},
    {1, sep,                           ""},
    {1, tag::same_shape_size,          "Same &Size as..."},
    {1, tag::same_shape_height,        "Same &Height as..."},
    {1, tag::same_shape_width,         "Same &Width as..."},
    {1, sep,                           ""},
    {1, tag::hide_shapes,              "Hide Shapes"},

    {0, heading,                       "&Point"},
    {1, tag::plot_points,              "P&lot Points..."},
    {1, tag::clear_points,             "&Clear Points..."},
    {1, sep,                           ""},
    {1, tag::show_coordinates,         "Show &X,Y Coord"},
    {1, tag::hide_points,              "Hide &Points"},

    {0, heading,                       "&Rovo"},
    {1, tag::analyzer,                 "&Analyzer...\tF5",                  f(5),           none},
    {1, tag::checklists,               "&Checklists...\tF6",                f(6),           none},
    {1, tag::generator,                "&Generator...\tF7",                 f(7),           none},
    {1, tag::questions,                "&Questions...\tF8",                 f(8),           none},
    {1, tag::random_words,             "&Random Words...\tF9",              f(9),           none},
    {1, sep,                           ""},
    {1, tag::sequencer,                "Sequencer",                         f(10),          none},
    {1, tag::todo,                     "&To Do\tCtr+3",                     '3',            ctr},
    {1, sep,                           ""},
    {1, tag::network_session,          "Network Session"},

    {0, heading,                       "O&ption"},
    {1, tag::preference,               "&Preference...\tCtr+2",             '2',            ctr},
    {1, tag::fonts,                    "&Fonts..."},
    {1, tag::file_settings,            "Fi&les..."},
    {1, tag::compute,                  "&Compute..."},
    {1, tag::internet_settings,        "Internet..."},
    {1, tag::network_settings,         "Network Settings..."},

    {0, heading,                       "&Tools"},
    {1, tag::toolbox,                  "Tool&box\tSh+F6",                   f(6),           sh},
    {1, tag::toolbar_editor,           "Toolbar Editor..."},
    {1, heading,                       "Palette"},
    {2, tag::first_palette,            "Palette 1"},
    {2, tag::second_palette,           "Palette 2"},
    {2, tag::both_palettes,            "Palette 1 && 2"},
    {2, sep,                           ""},
    {2, tag::invert_colours,           "Invert Colors"},
    {2, tag::reset_colours,            "Reset Colors"},
    {2, tag::pick_colour,              "Pick Color\tCtr+1",                 '1',            ctr},
    {1, sep,                           ""},
    {1, tag::hypertext_editor,         "&Hypertext Editor\tCtr+5",          '5',            ctr},
    {1, tag::richtext_editor,          "&Richtext Editor\tCtr+6",           '6',            ctr},
    {1, tag::source_editor,            "So&urce Editor\tCtr+7",             '7',            ctr},
    {1, tag::dictionary_editor,        "&Dictionary Editor\tCtr+8",         '8',            ctr},
    {1, tag::editor_wordwrap,          "Editor &Wordwrap"},
    {1, tag::spell_check,              "Spell Check...\tSh+F5",             f(5),           sh},
    {1, sep,                           ""},
    {1, tag::capture_picture,          "Capture Picture...\tCtr+F11",       f(11),          ctr},
    {1, tag::encrypt_decrypt,          "&Encrypt/Decrypt..."},
    {1, tag::recompute,                "Reco&mpute\tCtr+F10",               f(10),          ctr},

    {0, heading,                       "&Window"},
    {1, tag::open_all,                 "Open All\tCtr+A",                   'A',            ctr},
    {1, tag::open_connected,           "Open Connected\tCtr+K",             'K',            ctr},
    {1, tag::close_all,                "Close All\tEsc",                    gui::vk::escape, none},
    {1, sep,                           ""},
    {1, tag::cascade,                  "Cascade\tCtr+F4",                   f(4),           ctr},
    {1, tag::horizontal_tile,          "Horz Tile\tCtr+F5",                 f(5),           ctr},
    {1, tag::vertical_tile,            "Vert Tile\tCtr+F6",                 f(6),           ctr},
    {1, tag::original_position,        "Original Position\tCtr+F7",         f(7),           ctr},

    {0, heading,                       "&Help"},
    {1, tag::help_topics,              "Hel&p Topics\tF1"},
    {1, tag::new_in_program,           "&New in Mindara2003"},
    {1, tag::tutorial,                 "&Tutorial"},
    {1, tag::hot_keys,                 "Hot &Keys"},
    {1, tag::how_to,                   "&How To"},
    {1, tag::tips,                     "T&ips"},
    {1, tag::glossary,                 "&Glossary"},
    {1, sep,                           ""},
    {1, tag::license_agreement,        "&License Agreement"},
    {1, tag::getting_started_manual,   "Getting Started &Manual"},
    {1, tag::open_maker_web,           "Open Mindara &Web"},
    {1, tag::email_maker,              "&Email Tarnwell"},
    {1, sep,                           ""},
    {1, tag::about,                    "&About Mindara"},
});

// Keys for commands outside the main menu: the status window's popup and the text windows'
// own commands, which the frame passes on.
constexpr gui::accelerator_row other_keys_[] = {
    // key            modifiers  tag
    {f(12),           ctr,       tag::pause_message},
    {gui::vk::del,    ctr,       tag::delete_hyperlink},
    {'L',             alt,       tag::toggle_bullet},
    {'P',             alt,       tag::style_plain},
    {'B',             alt,       tag::style_bold},
    {'I',             alt,       tag::style_italic},
    {'U',             alt,       tag::style_underline},
    {'S',             alt,       tag::style_strike},
    {'H',             alt,       tag::create_hyperlink},
    {'E',             alt,       tag::edit_hyperlink},
    {'Z',             alt,       tag::make_cloze},
    {gui::vk::del,    alt,       tag::delete_all_hyperlinks},
};

// ---------------------------------------------------------------- Built from the rows

constexpr auto menu_rows_ = [] {
    // Has one slot per row of main_menu_, headings and separators included, because the menu's
    // structure can be read only from the complete sequence.
    std::array<gui::menu_row, main_menu_.size()> out{};
    // Copies by index, so order and depth carry over unchanged. The key fields are left behind
    // here and go into accelerators_ instead.
    for (std::size_t i = 0; i < main_menu_.size(); ++i)
        out[i] = {main_menu_[i].depth, main_menu_[i].tag, main_menu_[i].caption};
    // The lambda is called on the spot, and its result becomes a constant with static storage.
    // That is why main_menu_rows can hand out a view of it.
    return out;
}();

// An array's size must be known before it is filled, so the keys are counted in a pass of their
// own. The test must stay the same as the one in accelerators_: counting too few would make the
// fill write past the end, which stops the build, and counting too many would leave blank rows at
// the end.
constexpr std::size_t menu_key_count =
    std::ranges::count_if(main_menu_, [](const main_menu_row& r) { return r.key != 0; });

// The menu's keys in menu order, then the others.
constexpr auto accelerators_ = [] {
    // Sized exactly for both sources: 77 menu rows with a key and the 12 rows of other_keys_ make
    // 89.
    std::array<gui::accelerator_row, menu_key_count + std::size(other_keys_)> out{};
    // The next free slot. It falls behind the menu's row index because rows without a key take no
    // slot: "&File" takes none, New gets slot 0, and Back, at row index 7, gets slot 5 since Home
    // is skipped too.
    std::size_t n = 0;
    // The values are placed by position, in the order key, key_state, tag, whereas a menu row has
    // its tag first. Keep this order when editing, as a mix-up of plain numbers may still compile.
    for (const main_menu_row& r : main_menu_)
        if (r.key != 0) out[n++] = {r.key, r.key_state, r.tag};
    // Starts where the menu's keys ended, so pause_message lands in slot 77 and
    // delete_all_hyperlinks in slot 88. These rows are already in accelerator form and are copied
    // whole.
    for (const gui::accelerator_row& a : other_keys_) out[n++] = a;
    // By now n has reached 89, the size of the array, so no blank row is left behind.
    return out;
}();

// ---------------------------------------------------------------- Checks at compile time

constexpr bool is_command(int tag) { return tag != heading && tag != sep; }

// Command tags lie in the menu's range and occur once; headings have items under them.
constexpr bool menu_is_well_formed() {
    // Looks at each row together with its successor, which is enough to check the nesting, since
    // that depends only on how the depth changes from one row to the next. The first broken rule
    // ends the check with false.
    for (std::size_t i = 0; i < main_menu_.size(); ++i) {
        const main_menu_row& r = main_menu_[i];
        // The depth of the following row. After the last row it counts as 0, as if a new menu bar
        // heading followed, so the last row is judged by the same rules without reading past the
        // end.
        int below = i + 1 < main_menu_.size() ? main_menu_[i + 1].depth : 0;
        // Depth may rise by one at a time but fall by any amount. Going from 0 straight to 2 would
        // leave an item without a submenu to belong to, while going from 2 to 0, from "Randomly"
        // to "&Object", just closes both levels.
        if (r.depth < 0 || below > r.depth + 1) return false;
        // An empty menu or submenu is refused. "Send &To" at depth 1 passes because the next row
        // has depth 2. A heading as the very last row fails, because below is then 0.
        if (r.tag == heading && below != r.depth + 1) return false;
        // A separator cannot open a submenu, so the row after it must be at its own depth or
        // higher up. The one inside "Palette" has depth 2 and is followed by "Invert Colors" at
        // depth 2.
        if (r.tag == sep && below > r.depth) return false;
        // Headings and separators repeat their tags throughout the table, so they must leave the
        // loop here, after the nesting rules but before the range and uniqueness rules, which they
        // would break.
        if (!is_command(r.tag)) continue;
        // Both ends belong to the range. A new command whose tag lies outside it fails the build,
        // even when its row is otherwise correct.
        if (r.tag < first_main_menu_tag || r.tag > last_main_menu_tag) return false;
        // Starting at i + 1 compares each pair once and keeps a row from matching itself. The cost
        // grows with the square of the row count but falls on the compiler, not on the running
        // program.
        for (std::size_t j = i + 1; j < main_menu_.size(); ++j)
            if (main_menu_[j].tag == r.tag) return false;
    }
    // The loop checks only steps between rows, so a table that began at depth 1 could pass it.
    // This last test makes the first row a menu bar entry.
    return main_menu_.front().depth == 0;
}
// A failure stops the build without naming the row. After an edit, look at the changed row's depth
// against its neighbours, then at its tag's range and uniqueness.
static_assert(menu_is_well_formed());

// Searches the rows themselves, not the tag range: a tag that lies within the menu's range but has
// no item does not count as being in the menu.
constexpr bool in_main_menu(int tag) {
    for (const main_menu_row& r : main_menu_)
        if (r.tag == tag) return true;
    // Reached only after the whole table has been searched. accelerators_are_well_formed then
    // refuses the key, unless its tag belongs to the text windows' range.
    return false;
}

// Each key combination gives one command, of the main menu or of the text windows.
constexpr bool accelerators_are_well_formed() {
    // Runs over the finished table, so a key from the menu rows is also compared with those of
    // other_keys_, which neither list could show by itself.
    for (std::size_t i = 0; i < accelerators_.size(); ++i) {
        const gui::accelerator_row& a = accelerators_[i];
        // Both ends of the range count. Such commands have no main menu item, so they are accepted
        // by their number alone.
        bool text_window = a.tag >= first_text_window_tag && a.tag <= last_text_window_tag;
        // Catches a key in other_keys_ whose tag is neither a text window's nor that of a menu
        // item. If a menu item is removed, a key still listed there for it fails here.
        if (!text_window && !in_main_menu(a.tag)) return false;
        // Two rows clash only when key and modifiers are both equal. Ctrl+H for Distribute
        // Horizontally and Alt+H for create_hyperlink can stand together; a second Ctrl+H would
        // fail the build. Two different combinations for the same tag are allowed.
        for (std::size_t j = i + 1; j < accelerators_.size(); ++j)
            if (accelerators_[j].key == a.key && accelerators_[j].key_state == a.key_state) return false;
    }
    // An array of any length, even none, passes when no row breaks a rule. The expected number of
    // keys is therefore asserted separately.
    return true;
}
// The count is written out by hand, 77 from the menu and 12 others, so that a key lost or added by
// accident is noticed; the other checks would accept a table with a row missing. Change it
// together with the rows when a key is meant to come or go.
static_assert(accelerators_.size() == 89);
// Evaluated while compiling, so a clash of keys never reaches the running program. As with the
// menu's check, the message does not say which pair of rows is at fault.
static_assert(accelerators_are_well_formed());

}  // namespace

// Returns a view of a constant with static storage: nothing is copied or built at the call, the
// caller must not free it, and it stays valid after the call. Rows come in display order, which
// the reader needs to rebuild the nesting.
std::span<const gui::menu_row> main_menu_rows() { return menu_rows_; }
// A view of static data as well, with the menu's keys first and the text windows' after them.
// Since no combination occurs twice, a lookup finds the same command whichever end it starts from.
std::span<const gui::accelerator_row> accelerator_rows() { return accelerators_; }

}  // namespace mdr
