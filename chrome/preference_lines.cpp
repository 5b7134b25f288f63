// The Preference dialog's lines, the places of the preferences in the settings, and the
// marks of the lines that are on.
#include "chrome/preference_lines.h"

#include <unordered_set>

#include "shell/settings/settings.h"

namespace mdr {

namespace {

using namespace pref_kind;

// Built-in places, grouped by keyword: code, keyword, position.
constexpr pref_para_row pref_para_rows_[] = {
    {34, "File", 3},   {35, "File", 4},   {36, "File", 5},   {29, "File", 6},
    {28, "Menu", 2},   {16, "Menu", 3},   {27, "Menu", 4},   {26, "Menu", 5},   {10, "Menu", 6},
    {20, "Menu", 7},   {31, "Menu", 8},   {1, "Menu", 9},    {32, "Menu", 11},  {17, "Menu", 12},
    {12, "Pref", 1},   {5, "Pref", 2},    {11, "Pref", 3},   {41, "Pref", 4},   {2, "Pref", 5},
    {3, "Pref", 6},    {42, "Pref", 7},   {18, "Pref", 8},   {19, "Pref", 9},   {45, "Pref", 10},
    {24, "Pref", 11},  {25, "Pref", 12},  {30, "Pref", 14},  {33, "Pref", 15},  {37, "Pref", 16},
    {9, "Hint", 1},    {8, "Hint", 2},    {7, "Hint", 4},
    {14, "Backup", 3}, {13, "Backup", 2},
    {22, "HTTP", 7},   {23, "HTTP", 8},
    {38, "Window", 7},
    {15, "Text", 1},   {4, "Text", 2},    {21, "Text", 3},   {39, "Text", 4},   {40, "Text", 5},
    {43, "Text", 6},   {44, "Text", 7},
};
// Ties the table to its 44 codes, so a row dropped or added by accident stops the build. It
// doesn't notice a code entered twice; find_pref_para would then answer with the earlier row.
static_assert(std::size(pref_para_rows_) == 44);

// Codes not yet met by mark_pref_values: check boxes whose stored value is neither 0 nor 1.
std::unordered_set<int> unshown_;

}  // namespace

// Kind, caption, code; a group's choices follow its caption, in the order of their values.
const pref_line_row line_[pref_line_count] = {
    {heading, "File Opening and Saving", 0},
    {group, "Open which file when starting up...", 29},
    {choice, "Home File", 29},
    {choice, "New File (untitled.mdr)", 29},
    {choice, "Last opened file", 29},
    {group, "Open Remote files from...", 22},
    {choice, "Open from Web always", 22},
    {choice, "Open from Archive if exist", 22},
    {choice, "Open from Archive if <= 1 day", 22},
    {choice, "Open from Archive if <= 2 days", 22},
    {choice, "Open from Archive if <= 5 days", 22},
    {choice, "Open from Archive if <= 10 days", 22},
    {choice, "Open from Archive if <= 30 days", 22},
    {choice, "Open from Archive if <= 50 days", 22},
    {group, "Remote files timeout after...(seconds)", 23},
    {choice, "Timeout 5 seconds", 23},
    {choice, "Timeout 10 seconds", 23},
    {choice, "Timeout 15 seconds", 23},
    {choice, "Timeout 20 seconds", 23},
    {choice, "Timeout 30 seconds", 23},
    {choice, "Timeout 50 seconds", 23},
    {choice, "Timeout 100 seconds", 23},
    {choice, "Timeout 200 seconds", 23},
    {check, "Backup to .bk2 before each Save", 14},
    {group, "Backup to .bak frequency...", 13},
    {choice, "Do not backup", 13},
    {choice, "Every 1 minute", 13},
    {choice, "Every 5 minutes", 13},
    {choice, "Every 10 minutes", 13},
    {choice, "Every 15 minutes", 13},
    {choice, "Every 30 minutes", 13},
    {choice, "Every 60 minutes", 13},

    {heading, "Navigation", 0},
    {check, "Scrollbars On", 27},
    {check, "Scroll when clicking on window margin", 24},
    {check, "Scroll when dragging near window margin", 19},
    {check, "Show Crosshair while dragging", 18},
    {group, "When clicking on Sequencer...", 45},
    {choice, "Center Object", 45},
    {choice, "Activate Object", 45},
    {choice, "Center and activate Object", 45},
    {choice, "No action to Object", 45},
    {check, "Overview Window auto open/close", 30},
    {group, "Overview Window position...", 38},
    {choice, "Floating", 38},
    {choice, "Dock to Left-Top", 38},
    {check, "Display at orig scale upon changing Level", 35},
    {check, "Display at orig pos upon changing Level", 36},

    {heading, "Objects", 0},
    {group, "Annotation method...", 37},
    {choice, "As per each Object", 37},
    {choice, "Show non-empty textwindows", 37},
    {choice, "Hide all Annotations", 37},
    {group, "Delimiter for Multiple IDs...", 16},
    {choice, " ;", 16},
    {choice, " .", 16},
    {choice, " :", 16},
    {choice, " /", 16},
    {choice, " \\", 16},
    {choice, " |", 16},
    {group, "Indent spacing...", 43},
    {choice, "No spacing", 43},
    {choice, "1 space", 43},
    {choice, "2 spaces", 43},
    {choice, "3 spaces", 43},
    {choice, "4 spaces", 43},
    {choice, "5 spaces", 43},
    {choice, "6 spaces", 43},
    {choice, "7 spaces", 43},
    {choice, "8 spaces", 43},
    {group, "Object Blink Frequency...", 2},
    {choice, "Very Slow (1 sec)", 2},
    {choice, "Slow (0.75 sec)", 2},
    {choice, "Medium (0.5 sec)", 2},
    {choice, "Fast (0.25 sec)", 2},
    {choice, "(Disable Blinking)", 2},
    {group, "Object Blink Sound...", 25},
    {choice, "No Sound", 25},
    {choice, "Sound - Information", 25},
    {choice, "Sound - Question", 25},
    {choice, "Sound - Error", 25},
    {choice, "Sound - Exclamation", 25},
    {choice, "object_blink1.wav", 25},
    {choice, "object_blink2.wav", 25},
    {choice, "object_blink3.wav", 25},
    {group, "Show SeqNo in Workspace...", 41},
    {choice, "Never show", 41},
    {choice, "As checked in Sequencer", 41},
    {choice, "Always show", 41},
    {group, "Textbox to close after...(seconds)", 3},
    {choice, "After 3 seconds", 3},
    {choice, "After 4 seconds", 3},
    {choice, "After 5 seconds", 3},
    {choice, "After 7 seconds", 3},
    {choice, "After 10 seconds", 3},
    {choice, "After 20 seconds", 3},
    {choice, "Never close", 3},

    {heading, "Textwindows", 0},
    {check, "Animate upon opening/closing", 44},
    {check, "Check spelling while typing", 21},
    {check, "Open Textwindow if mouseover Obj", 1},
    {group, "Opening Floating Textwindows...", 4},
    {choice, "Open 1 at a time", 4},
    {choice, "Can open many", 4},
    {group, "Default Textwindow type(Action)...", 15},
    {choice, "Hypertext window", 15},
    {choice, "Richtext window", 15},
    {group, "When making Cloze, replace word by...", 39},
    {choice, "Spaces", 39},
    {choice, "\"Unknown\"", 39},
    {choice, "[       ]", 39},
    {choice, "(       )", 39},
    {choice, "<       >", 39},
    {group, "When clicking on Cloze...", 40},
    {choice, "Show answer", 40},
    {choice, "Show all answers", 40},
    {choice, "No Action", 40},

    {heading, "User Interface", 0},
    {check, "Statusbar On", 28},
    {check, "Toolbar On", 26},
    {check, "Tooltip On", 10},
    {check, "Dialog box always extended", 33},
    {check, "Save Toolbox Status", 32},
    {group, "Status line shows...", 20},
    {choice, "Current commands", 20},
    {choice, "Mouse position", 20},
    {check, "Enter Label while creating Link", 17},
    {check, "Shape has Gravity effect", 5},
    {group, "Max Undo steps...", 42},
    {choice, "10 steps", 42},
    {choice, "20 steps", 42},
    {choice, "30 steps", 42},
    {choice, "40 steps", 42},
    {choice, "50 steps", 42},
    {choice, "60 steps", 42},
    {choice, "70 steps", 42},
    {choice, "80 steps", 42},
    {choice, "90 steps", 42},
    {choice, "100 steps", 42},
    {check, "Tickerbox message - no repeat", 7},
    {group, "Tickerbox speed...", 8},
    {choice, "Very slow", 8},
    {choice, "Slow", 8},
    {choice, "Average", 8},
    {choice, "Fast", 8},
    {group, "Tickerbox Text Color...", 9},
    {choice, "Default color", 9},
    {choice, "Gray color", 9},
    {choice, "Black color", 9},
    {choice, "Red color", 9},
    {choice, "Blue color", 9},
    {choice, "Green color", 9},
    {choice, "Yellow color", 9},

    {heading, "Warning Conditions", 0},
    {check, "Warn locked File or Level", 34},
    {check, "Warn duplicate ID creation", 11},
    {check, "Warn closed loop creation", 12},
};

// The array itself is local to this file; the header shows it to others through this span.
const std::span<const pref_para_row> pref_para_{pref_para_rows_};

// The one index is on the line number, cast to 64 bits without sign. Every lookup or removal by
// key must use the same cast, as is_pref_marked and toggle_pref_mark do.
ordered_table<pref_mark_row, 1> pref_is_checked_{{[](const pref_mark_row& r) { return static_cast<std::uint64_t>(r.line_no); }}};

// Scans the table from the top and returns a copy of the row. The keyword in the copy views a
// string literal, so it stays valid for as long as the program runs.
std::optional<pref_para_row> find_pref_para(int pref_code) {
    for (const pref_para_row& r : pref_para_)
        if (r.pref_code == pref_code) return r;
    // Reached for the code 0 of the headings and for any code without a row, such as 6.
    return std::nullopt;
}

bool is_pref_marked(int line_no) { return pref_is_checked_.find(0, static_cast<std::uint64_t>(line_no)) != nullptr; }

// Works on the line alone and doesn't look at its kind. A caller that moves a group's choice must
// also take the mark off the old choice, or shown_pref_values reports two values for the same
// code.
void toggle_pref_mark(int line_no) {
    const std::uint64_t key = static_cast<std::uint64_t>(line_no);
    // erase_key returns how many rows it removed. 0 means the line was not marked, and only then
    // is a row added, which keeps at most one row per line.
    if (pref_is_checked_.erase_key(0, key) == 0) pref_is_checked_.push_back({line_no});
}

void clear_pref_marks(bool keep_open) {
    pref_is_checked_.erase_if([keep_open](const pref_mark_row& r) {
        // The range tests come first because the row's line number is then used as an index into
        // line_. With keep_open only marks on group captions survive; ticked boxes and chosen
        // lines go in both cases.
        return !keep_open || r.line_no < 0 || r.line_no >= pref_line_count || line_[r.line_no].kind != group;
    });
}

int pref_choice_count(int group_line) {
    int n = 0;
    while (group_line + 1 + n < pref_line_count && line_[group_line + 1 + n].kind == choice) ++n;
    return n;
}

// Goes through the whole list once per kind, so a check box wins over a choice with the same
// caption wherever the two stand. The comparison is exact: the delimiter choices are found only
// with their leading space, as in " ;".
std::optional<int> find_pref_line(std::string_view text) {
    for (int kind : {check, choice, group})
        for (int i = 0; i < pref_line_count; ++i)
            if (line_[i].kind == kind && line_[i].caption == text) return i;
    return std::nullopt;
}

// Any mode other than 1 reads the built-in default. The 0 for a code without a place can't be told
// from a stored 0, so a caller that must know the difference asks find_pref_para first.
int pref_value(int mode, int pref_code) {
    const std::optional<pref_para_row> at = find_pref_para(pref_code);
    if (!at) return 0;
    return mode == 1 ? regi_get_int(at->keyword, at->position) : regi_default_int(at->keyword, at->position);
}

// Only adds marks and never removes one. When the lines already carry marks from other values,
// clear_pref_marks has to run first, or a group keeps its old choice beside the new one.
void mark_pref_values(int mode) {
    // The notes belong to one reading of the values, so those of an earlier reading must not hold
    // back a box that now has a plain 0 or 1.
    unshown_.clear();
    for (int i = 0; i < pref_line_count; ++i) {
        const pref_line_row& l = line_[i];
        if (l.kind == check) {
            const int v = pref_value(mode, l.pref_code);
            if (v == 1 && !is_pref_marked(i)) pref_is_checked_.push_back({i});
            // A stored 2, for example, leaves the box unticked and notes its code. Without the
            // note, shown_pref_values would report 0 for it and OK would overwrite the 2.
            if (v != 0 && v != 1) unshown_.insert(l.pref_code);
        } else if (l.kind == group) {
            // A value past the group's choices would otherwise mark a line of the next group.
            const int v = pref_value(mode, l.pref_code);
            if (v >= 0 && v < pref_choice_count(i) && !is_pref_marked(i + v + 1)) pref_is_checked_.push_back({i + v + 1});
        }
    }
}

bool pref_value_unshown(int pref_code) { return unshown_.contains(pref_code); }

// After this an unticked box is reported as 0 again by shown_pref_values. A code that was not
// noted is left without effect.
void forget_unshown_pref(int pref_code) { unshown_.erase(pref_code); }

// Builds the result from the marks alone and doesn't read the settings. All check boxes come
// first, then the groups, each in list order.
std::vector<pref_choice> shown_pref_values() {
    std::vector<pref_choice> out;
    for (int i = 0; i < pref_line_count; ++i) {
        const pref_line_row& l = line_[i];
        if (l.kind == check) {
            const bool on = is_pref_marked(i);
            // A ticked box is reported even when its code is noted, because the tick is then the
            // user's own choice. An unticked one is reported as 0 only when no odd value was noted
            // for it.
            if (on || !pref_value_unshown(l.pref_code)) out.push_back({l.pref_code, on ? 1 : 0});
        }
    }
    // A group with no marked choice adds nothing, so a stored value outside its choices is left as
    // it is.
    for (int g = 0; g < pref_line_count; ++g) {
        if (line_[g].kind != group) continue;
        for (int d = g + 1; d <= g + pref_choice_count(g); ++d)
            if (is_pref_marked(d)) out.push_back({line_[g].pref_code, d - g - 1});
    }
    return out;
}

}  // namespace mdr
