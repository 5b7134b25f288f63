// The main menu (11066) and the accelerator table (9001), with compile-time checks that
// every tag is unique and in range and every key combination gives one command.
#include "shell/main_menu.h"

#include <array>

#include "platform/gui/events.h"
#include "shell/menu_tags.h"

namespace mdr {

namespace {

using gui::separator_tag;
// A short alias that keeps the rows narrow. A row with this tag stands between groups of items,
// has an empty caption and runs no command, so the checks below let the tag repeat.
constexpr int sep = separator_tag;
// Tag of a row that only opens a list: a menu bar entry at depth 0 or a submenu title at depth 1,
// such as "Send &To". It names no command, so it may occur many times, but deeper rows must follow
// it directly.
constexpr int heading = 0;

// Rows in display order: depth 0 the menu bar's headings, depth 1 their items, depth 2 the
// items of a submenu. "&" marks the mnemonic, "\t" starts the accelerator text.
constexpr std::array main_menu_ = std::to_array<gui::menu_row>({
    // depth  tag          caption
    {0, heading, "&File"},
    {1, menu_tag::new_file, "&New...\tCtr+N"},
    {1, menu_tag::open_file, "&Open...\tCtr+O"},
    {1, 11070, "Open from We&b...\tCtr+B"},
    {1, menu_tag::open_hold, "Open Hol&d...\tAlt+Q"},
    {1, menu_tag::reload, "&Reload\tCtr+R"},
    {1, 11073, "&Home\tCtr+Home"},
    {1, menu_tag::back, "&Back\tAlt+Left"},
    {1, menu_tag::forward, "&Forward\tAlt+Right"},
    {1, sep, ""},
    {1, menu_tag::save, "&Save\tCtr+S"},
    {1, menu_tag::save_as, "Save &as...\tF12"},
    {1, heading, "Send &To"},
    {2, menu_tag::send_to_floppy, "3.5\" Floppy (A)"},
    {2, menu_tag::send_to_desktop, "Desktop"},
    {2, 11081, "Mail Recipient"},
    {2, 11082, "Server\tCtr+9"},
    {1, sep, ""},
    {1, 11083, "&Information..."},
    {1, 11084, "&Print...\tCtr+P"},
    {1, 11085, "Print Set&up..."},
    {1, sep, ""},
    {1, menu_tag::first_recent_file, "File1"},
    {1, menu_tag::first_recent_file + 1, "File2"},
    {1, menu_tag::first_recent_file + 2, "File3"},
    {1, menu_tag::last_recent_file, "File4"},
    {1, menu_tag::more_files, "&More...\tCtr+M"},
    {1, menu_tag::favorite_files, "Fa&vorite...\tAlt+M"},
    {1, sep, ""},
    {1, menu_tag::exit_program, "E&xit\tAlt+F4"},

    {0, heading, "&Edit"},
    {1, menu_tag::undo, "&Undo\tCtr+Z"},
    {1, menu_tag::redo, "&Redo\tAlt+R"},
    {1, menu_tag::repeat, "R&epeat\tF2"},
    {1, sep, ""},
    {1, menu_tag::cut, "Cu&t\tCtr+X"},
    {1, menu_tag::copy, "&Copy\tCtr+C"},
    {1, menu_tag::paste, "&Paste\tCtr+V"},
    {1, menu_tag::delete_marked, "&Delete\tDel"},
    {1, sep, ""},
    {1, 11101, "Select all &Texts\tCtr+T"},
    {1, 11102, "Select all &Objects\tSh+F7"},
    {1, 11103, "Select all &Links\tSh+F8"},
    {1, menu_tag::select_objects_and_links, "Select all Objects && Links"},
    {1, 11105, "Select all &Shapes\tSh+F10"},
    {1, 11106, "Select current Le&vel\tSh+F11"},
    {1, sep, ""},
    {1, menu_tag::lock, "Loc&k"},

    {0, heading, "F&ind"},
    {1, 11109, "Find &Objects...\tCtr+F"},
    {1, 11110, "Find &Links...\tCtr+J"},
    {1, sep, ""},
    {1, 11111, "Find &Text...\tCtr+F2"},
    {1, 11112, "Find &Next\tCtr+F3"},
    {1, 11113, "&Replace Text...\tSh+F3"},

    {0, heading, "&View"},
    {1, menu_tag::overview, "Overview\tCtr+W"},
    {1, 11116, "&Background..."},
    {1, sep, ""},
    {1, menu_tag::start_slideshow, "&Start Slideshow\tF3"},
    {1, menu_tag::next_slide, "&Next Slide\tF4"},
    {1, 11119, "Slideshow S&ettings..."},
    {1, menu_tag::blank_screen, "Blank Screen\tSh+F4"},
    {1, sep, ""},
    {1, 11121, "&Level..."},
    {1, menu_tag::level_up, "Level &Up\tPgUp"},
    {1, menu_tag::level_down, "Level Do&wn\tPgDn"},
    {1, menu_tag::goto_level, "&Goto Level...\tCtr+L"},
    {1, menu_tag::snap, "Sn&ap..."},
    {1, 11126, "S&hift..."},
    {1, sep, ""},
    {1, 11127, "&Refresh\tF11"},
    {1, menu_tag::clear_view, "&Clear..."},

    {0, heading, "&Zoom"},
    {1, menu_tag::fit_window, "Fit &Window\tCtr+G"},
    {1, 11131, "Fit &Region\tCtr+Y"},
    {1, 11132, "Fit Wi&dth"},
    {1, 11133, "Fit &Height"},
    {1, 11134, "F&ull Screen\tCtr+U"},
    {1, sep, ""},
    {1, menu_tag::zoom_in, "Zoom &In\t+"},
    {1, menu_tag::zoom_out, "Zoom &Out\t-"},
    {1, menu_tag::zoom_previous, "To &Previous"},
    {1, 11138, "To Center\tCtr+CR"},
    {1, menu_tag::zoom_full_size, "To &100%\tCtr+="},
    {1, 11140, "&To %..."},

    {0, heading, "&Align"},
    {1, 11142, "Align &Left\tCtr+Left"},
    {1, 11143, "Align C&enter(Horz)\tCtr+F8"},
    {1, 11144, "Align &Right\tCtr+Right"},
    {1, 11145, "Align &Top\tCtr+Up"},
    {1, 11146, "Align &Middle(Vert)\tCtr+F9"},
    {1, 11147, "Align &Bottom\tCtr+Down"},
    {1, sep, ""},
    {1, heading, "Distribute Objects"},
    {2, 11149, "Horizontally\tCtr+H"},
    {2, 11150, "Vertically\tCtr+I"},
    {2, 11151, "Randomly\tCtr+0"},

    {0, heading, "&Object"},
    {1, 11153, "Object De&faults..."},
    {1, sep, ""},
    {1, 11154, "Insert &Picture...\tCtr+Insert"},
    {1, 11155, "Insert &Icon...\tSh+Insert"},
    {1, 11156, "Insert...\tInsert"},
    {1, sep, ""},
    {1, 11157, "Same ID as..."},
    {1, 11158, "Same Level as..."},
    {1, 11159, "Same Size as..."},
    {1, heading, "Change to"},
    {2, 11161, "Default Action"},
    {2, 11162, "No Action"},
    {2, 11163, "Cluster (Indent)"},
    {1, heading, "Set/Clear (Ctr)"},
    {2, 11165, "Alternate Font"},
    {2, 11166, "Read Only"},
    {2, 11167, "Annotate"},
    {2, 11168, "Blink"},
    {2, 11169, "Drop Text"},
    {2, menu_tag::no_seq, "No Seq"},
    {2, 11171, "Underline"},
    {1, sep, ""},
    {1, 11172, "&Clusters..."},
    {1, 11173, "Smart &Sequence Settings..."},
    {1, 11174, "Sequence Marked Objects\tSh+F9"},
    {1, sep, ""},
    {1, 11175, "Mark Effects"},
    {1, 11176, "Mark Causes"},
    {1, sep, ""},
    {1, menu_tag::hide_objects, "Hide Objects"},
    {1, menu_tag::hide_noseq_objects, "Hide NoSeq Objects"},
    {1, menu_tag::hide_shadows, "Hide Shadows"},

    {0, heading, "&Link"},
    {1, 11181, "&Link Defaults..."},
    {1, sep, ""},
    {1, 11182, "Connect A-B\tCtr+Q"},
    {1, 11183, "Connect A-B A-C (Multi)"},
    {1, 11184, "Connect B-A C-A (Reverse)"},
    {1, 11185, "Connect A-B-C (Chain)"},
    {1, 11186, "Connect A-B B-A (Loop)"},
    {1, 11187, "Connect A-x-B (Compound)"},
    {1, 11188, "Connect AB-x-C (Join)"},
    {1, 11189, "Connect A-x-BC (Split)"},
    {1, sep, ""},
    {1, 11190, "Same Label as..."},
    {1, heading, "Change to default"},
    {2, menu_tag::link_style, "Style"},
    {2, menu_tag::link_curvature, "Curvature"},
    {2, menu_tag::link_position, "Link Pos"},
    {2, menu_tag::link_tilt_label, "Tilt label"},
    {2, menu_tag::link_multiline_label, "Multiline label"},
    {2, menu_tag::link_arrowheads, "Arrowheads"},
    {1, sep, ""},
    {1, menu_tag::hide_links, "Hide L&inks"},
    {1, menu_tag::hide_labels, "Hide L&abels"},

    {0, heading, "&Shape"},
    {1, 11201, "Shape &Defaults..."},
    {1, sep, ""},
    {1, 11202, "&Group\tAlt+G"},
    {1, 11203, "&Ungroup\tSh+Ctr+G"},
    {1, sep, ""},
    {1, 11204, "Same &Size as..."},
    {1, 11205, "Same &Height as..."},
    {1, 11206, "Same &Width as..."},
    {1, sep, ""},
    {1, menu_tag::hide_shapes, "Hide Shapes"},

    {0, heading, "&Point"},
    {1, 11209, "P&lot Points..."},
    {1, 11210, "&Clear Points..."},
    {1, sep, ""},
    {1, menu_tag::show_coordinates, "Show &X,Y Coord"},
    {1, menu_tag::hide_points, "Hide &Points"},

    {0, heading, "&Rovo"},
    {1, 11214, "&Analyzer...\tF5"},
    {1, 11215, "&Checklists...\tF6"},
    {1, 11216, "&Generator...\tF7"},
    {1, 11217, "&Questions...\tF8"},
    {1, 11218, "&Random Words...\tF9"},
    {1, sep, ""},
    {1, menu_tag::sequencer, "Sequencer"},
    {1, 11220, "&To Do\tCtr+3"},
    {1, sep, ""},
    {1, 11221, "Network Session"},

    {0, heading, "O&ption"},
    {1, 11223, "&Preference...\tCtr+2"},
    {1, menu_tag::fonts, "&Fonts..."},
    {1, 11225, "Fi&les..."},
    {1, 11226, "&Compute..."},
    {1, 11227, "Internet..."},
    {1, 11228, "Network Settings..."},

    {0, heading, "&Tools"},
    {1, menu_tag::toolbox, "Tool&box\tSh+F6"},
    {1, 11231, "Toolbar Editor..."},
    {1, heading, "Palette"},
    {2, menu_tag::first_palette, "Palette 1"},
    {2, menu_tag::second_palette, "Palette 2"},
    {2, menu_tag::both_palettes, "Palette 1 && 2"},
    {2, sep, ""},
    {2, menu_tag::invert_colours, "Invert Colors"},
    {2, menu_tag::reset_colours, "Reset Colors"},
    {2, menu_tag::pick_colour, "Pick Color\tCtr+1"},
    {1, sep, ""},
    {1, 11239, "&Hypertext Editor\tCtr+5"},
    {1, menu_tag::richtext_editor, "&Richtext Editor\tCtr+6"},
    {1, 11241, "So&urce Editor\tCtr+7"},
    {1, 11242, "&Dictionary Editor\tCtr+8"},
    {1, menu_tag::editor_wordwrap, "Editor &Wordwrap"},
    {1, 11244, "Spell Check...\tSh+F5"},
    {1, sep, ""},
    {1, 11245, "Capture Picture...\tCtr+F11"},
    {1, 11246, "&Encrypt/Decrypt..."},
    {1, 11247, "Reco&mpute\tCtr+F10"},

    {0, heading, "&Window"},
    {1, 11249, "Open All\tCtr+A"},
    {1, 11250, "Open Connected\tCtr+K"},
    {1, menu_tag::close_all, "Close All\tEsc"},
    {1, sep, ""},
    {1, 11252, "Cascade\tCtr+F4"},
    {1, 11253, "Horz Tile\tCtr+F5"},
    {1, 11254, "Vert Tile\tCtr+F6"},
    {1, 11255, "Original Position\tCtr+F7"},

    {0, heading, "&Help"},
    {1, menu_tag::help_topics, "Hel&p Topics\tF1"},
    {1, menu_tag::new_in_program, "&New in Mindara2003"},
    {1, menu_tag::tutorial, "&Tutorial"},
    {1, menu_tag::hot_keys, "Hot &Keys"},
    {1, menu_tag::how_to, "&How To"},
    {1, menu_tag::tips, "T&ips"},
    {1, menu_tag::glossary, "&Glossary"},
    {1, sep, ""},
    {1, menu_tag::license_agreement, "&License Agreement"},
    {1, menu_tag::getting_started_manual, "Getting Started &Manual"},
    {1, menu_tag::open_maker_web, "Open Mindara &Web"},
    {1, menu_tag::email_maker, "&Email Tarnwell"},
    {1, sep, ""},
    {1, menu_tag::about, "&About Mindara"},
});

// Modifier value of a key pressed alone, as in the F12 row for Save as.
constexpr int none = 0;
// The modifiers of a row are added together, as ctr + sh is for Ungroup. Each sum therefore has to
// differ from the single values: 'G' is used with ctr, with alt and with ctr + sh, and equal
// values there would fail the uniqueness check.
constexpr int sh = gui::shift_key;
constexpr int ctr = gui::control_key;
constexpr int alt = gui::alt_key;
// Turns the number printed on a function key into its key code by counting up from F1: f(1) is
// gui::vk::f1 itself and f(12) is gui::vk::f1 + 11. This relies on the codes being consecutive. n
// starts at 1 and is not checked.
constexpr int f(int n) { return gui::vk::f1 + n - 1; }

// Key (virtual key code, or an upper-case letter or digit), modifier sum, tag; grouped by
// modifiers, then in tag order.
constexpr std::array accelerators_ = std::to_array<gui::accelerator_row>({
    // key            modifiers  tag
    {f(12), none, menu_tag::save_as},
    {f(2), none, menu_tag::repeat},
    {f(3), none, menu_tag::start_slideshow},
    {f(4), none, menu_tag::next_slide},
    {f(11), none, 11127},
    {gui::vk::insert, none, 11156},
    {f(5), none, 11214},
    {f(6), none, 11215},
    {f(7), none, 11216},
    {f(8), none, 11217},
    {f(9), none, 11218},
    {f(10), none, menu_tag::sequencer},
    {gui::vk::escape, none, menu_tag::close_all},

    {f(12), ctr, menu_tag::pause_message},
    {gui::vk::del, ctr, 10981},
    {'N', ctr, menu_tag::new_file},
    {'O', ctr, menu_tag::open_file},
    {'B', ctr, 11070},
    {'R', ctr, menu_tag::reload},
    {'S', ctr, menu_tag::save},
    {'9', ctr, 11082},
    {'P', ctr, 11084},
    {'M', ctr, menu_tag::more_files},
    {'Z', ctr, menu_tag::undo},
    {'X', ctr, menu_tag::cut},
    {'C', ctr, menu_tag::copy},
    {'V', ctr, menu_tag::paste},
    {'T', ctr, 11101},
    {'4', ctr, menu_tag::lock},
    {'F', ctr, 11109},
    {'J', ctr, 11110},
    {f(2), ctr, 11111},
    {f(3), ctr, 11112},
    {'W', ctr, menu_tag::overview},
    {'L', ctr, menu_tag::goto_level},
    {'G', ctr, menu_tag::fit_window},
    {'Y', ctr, 11131},
    {'U', ctr, 11134},
    {gui::vk::enter, ctr, 11138},
    {f(8), ctr, 11143},
    {f(9), ctr, 11146},
    {'H', ctr, 11149},
    {'I', ctr, 11150},
    {'0', ctr, 11151},
    {gui::vk::insert, ctr, 11154},
    {'Q', ctr, 11182},
    {'3', ctr, 11220},
    {'2', ctr, 11223},
    {'1', ctr, menu_tag::pick_colour},
    {'5', ctr, 11239},
    {'6', ctr, menu_tag::richtext_editor},
    {'7', ctr, 11241},
    {'8', ctr, 11242},
    {f(11), ctr, 11245},
    {f(10), ctr, 11247},
    {'A', ctr, 11249},
    {'K', ctr, 11250},
    {f(4), ctr, 11252},
    {f(5), ctr, 11253},
    {f(6), ctr, 11254},
    {f(7), ctr, 11255},

    {f(7), sh, 11102},
    {f(8), sh, 11103},
    {f(10), sh, 11105},
    {f(11), sh, 11106},
    {f(3), sh, 11113},
    {f(4), sh, menu_tag::blank_screen},
    {gui::vk::insert, sh, 11155},
    {f(9), sh, 11174},
    {f(6), sh, menu_tag::toolbox},
    {f(5), sh, 11244},

    {'L', alt, 10935},
    {'P', alt, 10950},
    {'B', alt, 10951},
    {'I', alt, 10952},
    {'U', alt, 10953},
    {'S', alt, 10954},
    {'H', alt, 10977},
    {'E', alt, 10979},
    {'Z', alt, 10980},
    {gui::vk::del, alt, menu_tag::delete_all_hyperlinks},
    {'Q', alt, menu_tag::open_hold},
    {gui::vk::left, alt, menu_tag::back},
    {gui::vk::right, alt, menu_tag::forward},
    {'M', alt, menu_tag::favorite_files},
    {f(4), alt, menu_tag::exit_program},
    {'R', alt, menu_tag::redo},
    {'G', alt, 11202},

    {'G', ctr + sh, 11203},
});

// ---------------------------------------------------------------- Checks at compile time

constexpr bool is_command(int tag) { return tag != heading && tag != sep; }

// Command tags lie in the menu's range and occur once; headings have items under them.
constexpr bool menu_is_well_formed() {
    // Nesting is judged from each row and the one right after it, while uniqueness is judged
    // against all the later rows. The first broken rule ends the check with false.
    for (std::size_t i = 0; i < main_menu_.size(); ++i) {
        const gui::menu_row& r = main_menu_[i];
        // Depth of the next row, which tells whether this row has items under it. The last row has
        // no successor and takes 0, as if a new menu bar heading followed, so every open submenu
        // counts as closed there.
        int below = i + 1 < main_menu_.size() ? main_menu_[i + 1].depth : 0;
        // Depth may grow by one step at a time but may fall by several. "Randomly" at depth 2 can
        // be followed by "&Object" at depth 0, while a jump from 0 to 2 would leave the deeper row
        // without a parent.
        if (r.depth < 0 || below > r.depth + 1) return false;
        // A heading needs at least one item directly under it. "Send &To" has depth 1, so the next
        // row must have depth 2. A heading left as the last row fails too, since below is 0 there.
        if (r.tag == heading && below != r.depth + 1) return false;
        // A separator cannot be a parent: the row after it stays at the same depth or goes back
        // up, as after the separator between "Palette 1 && 2" and "Invert Colors".
        if (r.tag == sep && below > r.depth) return false;
        // Headings and separators share their tags with other rows, so the range and uniqueness
        // rules below must not see them.
        if (!is_command(r.tag)) continue;
        // Both bounds are inclusive. A new command whose tag lies outside them stops the build
        // until the tag or the bounds change.
        if (r.tag < first_main_menu_tag || r.tag > last_main_menu_tag) return false;
        // Starting at i + 1 is enough because earlier rows have already been compared with this
        // one. Values are compared, so a bare number clashes with a name for the same tag:
        // first_recent_file + 1 is 11087, and another row written as 11087 would be rejected.
        for (std::size_t j = i + 1; j < main_menu_.size(); ++j)
            if (main_menu_[j].tag == r.tag) return false;
    }
    // The loop only limits the step from one row to the next, so the start has to be pinned as
    // well. With the first row at depth 0 and steps of at most one, every deeper row has a row one
    // level above it somewhere before it.
    return main_menu_.front().depth == 0;
}
// A bad row stops the build instead of showing up as a broken menu at run time. The failure does
// not say which row is at fault, so look first at the rows just edited.
static_assert(menu_is_well_formed());

// Searches by tag alone, whatever the depth, so items of submenus are found as well: 11082, the
// Server item under "Send &To", counts as part of the main menu.
constexpr bool in_main_menu(int tag) {
    for (const gui::menu_row& r : main_menu_)
        if (r.tag == tag) return true;
    return false;
}

// Each key combination gives one command, of the main menu or of the text windows.
constexpr bool accelerators_are_well_formed() {
    // Every row is first checked for a known tag, then for a key combination that no later row
    // repeats.
    for (std::size_t i = 0; i < accelerators_.size(); ++i) {
        const gui::accelerator_row& a = accelerators_[i];
        // Some accelerators run commands that have no main menu row, such as Alt+L for 10935 or
        // Ctrl+F12 for pause_message (10923). They pass only because their tags lie in this range,
        // whose two ends are included.
        bool text_window = a.tag >= first_text_window_tag && a.tag <= last_text_window_tag;
        // Either source is enough. Removing an item from the main menu while its accelerator
        // stays, for example 11220 with Ctrl+3, therefore stops the build unless the tag is a text
        // window's.
        if (!text_window && !in_main_menu(a.tag)) return false;
        // Key and modifiers must both match to count as a repeat, so F4 can serve four commands:
        // alone, with Ctrl, with Shift and with Alt. The tags are not compared here, so two
        // combinations may run the same command.
        for (std::size_t j = i + 1; j < accelerators_.size(); ++j)
            if (accelerators_[j].key == a.key && accelerators_[j].key_state == a.key_state) return false;
    }
    // The accelerator texts in the captions take no part in this check. They have to be kept in
    // step by hand: changing a key here leaves the text after "\t" in the menu as it was.
    return true;
}
// Pins the number of rows so that one lost or added by accident is noticed. Adding or removing an
// accelerator on purpose means changing this number too.
static_assert(accelerators_.size() == 89);
// Depends on the main menu table as well, so an edit to a menu tag alone can make this fail.
static_assert(accelerators_are_well_formed());

}  // namespace

// The span refers to the constant table itself, so nothing is copied and it stays valid for the
// whole run. Callers must keep the row order, because a row's parent is known only from its depth
// and position. hooks::main_menu_resource builds its menu items from these rows.
std::span<const gui::menu_row> main_menu_rows() { return main_menu_; }
// Also a view of a constant table that lives for the whole run. The length comes from the span, as
// no end marker row closes the table.
std::span<const gui::accelerator_row> accelerator_rows() { return accelerators_; }

}  // namespace mdr
