// Keyword defaults, list and text settings over the settings file.
#include "shell/settings/settings.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>

#include "document/action_codes.h"
#include "document/hooks.h"
#include "document/pictures.h"
#include "platform/error.h"
#include "platform/gui/windows.h"
#include "platform/registry/settings_file.h"
#include "platform/tables/text_rows.h"
#include "shell/seams.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/lists.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Keyword defaults

namespace {

enum class match : char { exact, prefix };
enum class value_kind : char {
    list,          // an integer list in its text form
    text,          // a text
    program_file,  // a file name in the program folder
};

struct keyword_default_row {
    std::string_view keyword;
    match how;
    value_kind kind;
    std::string_view value;
};

// Built-in defaults. The first row that matches a keyword of the kind asked for wins, so
// "Toolbar1" stands before the "Toolbar" prefix. A keyword without a row defaults to the
// empty list or the empty text. Web server defaults are empty: the program names no
// outside server unless the user does, and the temporary file is made per user when
// "TempFile" is empty. "File1" is the home document, which a first start opens; the other
// recent files are empty until documents are opened, as the program folder is no document.
constexpr keyword_default_row keyword_defaults_[] = {
    // keyword          match          kind                       default
    {"Window",          match::exact,  value_kind::list,          "[0,0,0,0,130,100,0,0]"},
    {"Menu",            match::exact,  value_kind::list,          "[2,1,0,0,1,1,0,0,0,3,0,0]"},  // #1, #10 follow the screen
    {"Toolbox",         match::exact,  value_kind::list,          "[0,0,1]"},
    {"Toolbar1",        match::exact,  value_kind::list,          "[0,1,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,18,19,20,21,22,23,24,25,26]"},
    {"Toolbar",         match::prefix, value_kind::list,          "[0,1,0,1,2,3,4,5,6,7,8,9,10,11,12,13,20,21,23,24,26]"},
    {"Pref",            match::exact,  value_kind::list,          "[0,0,0,1,0,2,1,0,1,0,1,0,0,1,0,0]"},
    {"Hint",            match::exact,  value_kind::list,          "[0,1,0,0,0,50]"},
    {"HTTP",            match::exact,  value_kind::list,          "[8080,1,0,1,0,30,0,5]"},
    {"Backup",          match::exact,  value_kind::list,          "[0,0,0]"},
    {"Network",         match::exact,  value_kind::list,          "[1,0,0,0,0]"},
    {"Plot",            match::exact,  value_kind::list,          "[0,1,10,-600,600,-600,600]"},
    {"RWord",           match::exact,  value_kind::list,          "[1,0,0,0]"},
    {"File",            match::exact,  value_kind::list,          "[15,0,1,0,0,0,0,0,0,0]"},
    {"Text",            match::exact,  value_kind::list,          "[0,1,0,0,0,2,1,0,0,0]"},
    {"CipherStart",     match::exact,  value_kind::list,          "[0]"},
    {"TodoFile",        match::exact,  value_kind::program_file,  "todo.mdr"},
    {"HomeFile",        match::exact,  value_kind::program_file,  "index.mdr"},
    {"File1",           match::exact,  value_kind::program_file,  "index.mdr"},
    {"File2",           match::exact,  value_kind::text,          ""},
    {"File3",           match::exact,  value_kind::text,          ""},
    {"File4",           match::exact,  value_kind::text,          ""},
    {"CustDictionary",  match::exact,  value_kind::program_file,  "custdict.kba"},
    {"Checklist",       match::exact,  value_kind::program_file,  "clist.kba"},
    {"ChecklistUser",   match::exact,  value_kind::program_file,  "userlist.kba"},
    {"Question",        match::exact,  value_kind::program_file,  "question.kba"},
    {"URLlog",          match::exact,  value_kind::program_file,  "url"},
    {"TempFile",        match::exact,  value_kind::text,          ""},
    {"SearchEngine",    match::exact,  value_kind::text,          ""},
    {"ProxyServer",     match::exact,  value_kind::text,          ""},
    {"ServerLog",       match::exact,  value_kind::text,          ""},
    {"SendSpace",       match::exact,  value_kind::text,          "%20"},
};

const keyword_default_row* find_default(std::string_view keyword, bool want_list) {
    for (const keyword_default_row& row : keyword_defaults_) {
        if ((row.kind == value_kind::list) != want_list) continue;
        if (row.how == match::exact ? keyword == row.keyword : keyword.starts_with(row.keyword)) return &row;
    }
    return nullptr;
}

// No list the program stores comes near this: its longest has max_setting_positions
// numbers. A longer text, read at every position asked, would hold the program up.
constexpr std::size_t max_list_text_size = 16 * max_setting_positions;

// The list written in text, or none when the text is not exactly one list.
std::optional<std::vector<int>> parse_int_list(std::string_view text) {
    if (text.size() > max_list_text_size) return std::nullopt;
    row_cursor c(text);
    int_list list;
    try {
        c.read(list);
    } catch (const numbered_error&) {
        return std::nullopt;
    }
    c.skip_blanks();
    bool at_end = c.read_name().empty() && !c.take('(') && !c.take(',') && !c.take(')') && !c.take(']');
    if (!at_end) return std::nullopt;
    return std::vector<int>(list.begin(), list.end());
}

std::string list_text(const std::vector<int>& list) {
    std::string out;
    put_value(out, int_list(list.begin(), list.end()));
    return out;
}

// Says once a keyword per run that a position is missing; the stored value is left as it
// is, so repeating the message at every read would only nag.
void report_missing_position(std::string_view keyword) {
    static std::set<std::string, std::less<>> reported;
    if (!reported.emplace(keyword).second) return;
    seams::user_output.error_box(replace_all("Registry corrupted, Keyword = %s", "%s", 2, keyword, ""), "Error");
}

// A settings file over the size cap refuses every write of the run, and its error number
// alone says nothing, so the file is named once instead of a box per write.
void report_oversized_settings_file() {
    static std::set<std::string, std::less<>> reported;
    const std::string path = settings_file_path();
    if (!reported.insert(path).second) return;
    seams::user_output.error_box("The settings file " + path + " is larger than " + std::to_string(max_settings_file_size >> 20) +
                         " MB, so settings cannot be read or saved; remove or shorten it.",
                     "Settings");
}

// Any other failure to write (a folder that cannot be made, a file that cannot be read or
// replaced) fails every write alike: closing the program alone writes eight settings, so
// each file and error is told once, with what the system says of it.
void report_unsaved_settings(int error) {
    static std::set<std::pair<std::string, int>> reported;
    const std::string path = settings_file_path();
    if (!reported.emplace(path, error).second) return;
    report_error("The settings cannot be saved in %s, so changed settings are not kept.", path, error);
}

// Values too long to be the program's are left unread; the user learns which, once.
void report_overlong_settings() {
    const std::vector<std::string> keywords = overlong_settings();
    if (keywords.empty()) return;
    std::string names;
    for (const std::string& k : keywords) names += (names.empty() ? "" : ", ") + k.substr(0, 40);
    seams::user_output.error_box("The settings file " + settings_file_path() + " holds values longer than " +
                               std::to_string(max_setting_value_size >> 20) + " MB, which are not used: " + names + ".",
                           "Settings");
}

// Writes text, or removes the value when there is none.
void store(std::string_view keyword, std::optional<std::string_view> text) {
    try {
        if (text)
            write_setting(keyword, *text);
        else
            remove_setting(keyword);
    } catch (const numbered_error& e) {
        if (e.number() == file_error_base + EFBIG && settings_file_too_large())
            report_oversized_settings_file();
        else
            report_unsaved_settings(e.number());
    }
}

std::optional<std::vector<int>> stored_list(std::string_view keyword) {
    std::optional<std::string> text = read_setting(keyword);
    return text ? parse_int_list(*text) : std::nullopt;
}

}  // namespace

std::vector<int> regi_default(std::string_view keyword) { return regi_default(keyword, gui::screen_width()); }

std::vector<int> regi_default(std::string_view keyword, int width) {
    const keyword_default_row* row = find_default(keyword, true);
    if (!row) return {};
    std::vector<int> list = parse_int_list(row->value).value();
    if (keyword == "Menu") {
        list[0] = width == 640 ? 1 : 2;   // toolbar style
        list[9] = width >= 1024 ? 3 : 1;  // palettes shown
    }
    return list;
}

std::string regi_default_string(std::string_view keyword) {
    const keyword_default_row* row = find_default(keyword, false);
    if (!row) return {};
    if (row->kind == value_kind::program_file) return hooks::document.program_folder_file(std::string(row->value));
    return std::string(row->value);
}

int regi_default_int(std::string_view keyword, int pos) {
    if (std::optional<int> v = nth_int(pos, regi_default(keyword))) return *v;
    report_missing_position(keyword);
    return 0;
}

// ---------------------------------------------------------------- [SECTION] Reading and writing

std::vector<int> regi_get_list(std::string_view keyword) {
    if (std::optional<std::vector<int>> list = stored_list(keyword)) return std::move(*list);
    return regi_default(keyword);
}

int regi_get_int(std::string_view keyword, int pos) {
    std::optional<std::vector<int>> stored = stored_list(keyword);
    if (stored)
        if (std::optional<int> v = nth_int(pos, *stored)) return *v;
    std::vector<int> defaults = regi_default(keyword);
    if (std::optional<int> v = nth_int(pos, defaults)) return *v;
    if (stored || !defaults.empty() || pos < 1) report_missing_position(keyword);
    return 0;
}

void regi_set_int(std::string_view keyword, int pos, int value) {
    if (pos < 1 || pos > max_setting_positions) return;
    std::vector<int> list = regi_get_list(keyword);
    if (list.size() < static_cast<std::size_t>(pos)) {
        std::vector<int> defaults = regi_default(keyword);
        while (list.size() < static_cast<std::size_t>(pos))
            list.push_back(list.size() < defaults.size() ? defaults[list.size()] : 0);
    }
    list[static_cast<std::size_t>(pos) - 1] = value;
    regi_set_list(keyword, list);
}

void regi_set_list(std::string_view keyword, const std::vector<int>& list) {
    store(keyword, list_text(list));
}

std::string regi_get_str(std::string_view keyword) {
    if (std::optional<std::string> text = read_setting(keyword)) return std::move(*text);
    return regi_default_string(keyword);
}

void regi_set_str(std::string_view keyword, std::string_view text) { store(keyword, text); }

void regi_delete(std::string_view keyword) { store(keyword, std::nullopt); }

// ---------------------------------------------------------------- [SECTION] Start and close

void restore_settings() { report_overlong_settings(); }

}  // namespace mdr

