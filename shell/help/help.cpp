// The help over the help folder of the program's data: topics.txt maps topic numbers to
// pages, keywords.txt gives the index, whats_this.txt the notes of single controls by their
// context number. The pages show in the help window of the platform layer.
#include "shell/help/help.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <sys/stat.h>

#include "document/hooks.h"
#include "platform/gui/windows.h"
#include "platform/help/help_window.h"
#include "shell/help/help_ids.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"

namespace mdr {

namespace {

std::optional<int> last_topic;
std::optional<std::string> last_keyword;

// Help files are small; anything larger is no help file of ours and is not read whole.
constexpr std::streamsize max_help_index_bytes = 1 << 20;

// The rows "number<TAB>text" of a help index file, blank lines and "#" lines passed over;
// none when the file cannot be read.
std::optional<std::vector<std::pair<std::string, std::string>>> read_index(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(max_help_index_bytes), '\0');
    in.read(text.data(), max_help_index_bytes);
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::vector<std::pair<std::string, std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        rows.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return rows;
}

std::optional<int> number_of(const std::string& text) {
    try {
        std::size_t used = 0;
        const int n = std::stoi(text, &used);
        if (used != text.size()) return std::nullopt;
        return n;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string html_escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

window_id help_owner() { return only_window(main_inst_).value_or(no_window); }

// The page of each topic; none, after "No Help file installed", without the help.
std::optional<std::map<int, std::string>> topic_pages() {
    const std::optional<std::vector<std::pair<std::string, std::string>>> rows = read_index(help_file("topics.txt"));
    if (!rows) {
        seams::user_output.information_box("No Help file installed", std::string(application_title));
        return std::nullopt;
    }
    std::map<int, std::string> pages;
    for (const auto& [number, page] : *rows)
        if (const std::optional<int> n = number_of(number); n && !pages.contains(*n)) pages.emplace(*n, page);
    return pages;
}

std::string contents_page(const std::map<int, std::string>& pages) {
    const auto it = pages.find(0);
    return it == pages.end() ? std::string{} : help_file(it->second);
}

// The index as a page: every keyword with a link to its topic's page, under a first line
// that says why it shows.
std::string index_page(const std::string& heading, const std::map<int, std::string>& pages) {
    std::string html = "<html><head><title>Index</title></head><body><h2>Index</h2><p>" + html_escaped(heading) + "</p><ul>";
    if (const auto rows = read_index(help_file("keywords.txt")))
        for (const auto& [keyword, topic] : *rows) {
            const std::optional<int> n = number_of(topic);
            const auto page = n ? pages.find(*n) : pages.end();
            if (page != pages.end())
                html += "<li><a href=\"" + html_escaped(page->second) + "\">" + html_escaped(keyword) + "</a></li>";
        }
    return html + "</ul></body></html>";
}

// Shows the topic's page, or a page that says there is none; nothing without the help.
void run_main_help(int topic) {
    const std::optional<std::map<int, std::string>> pages = topic_pages();
    if (!pages) return;
    const std::string contents = contents_page(*pages);
    const auto page = pages->find(topic);
    struct stat st {};
    if (page != pages->end() && ::stat(help_file(page->second).c_str(), &st) == 0)
        help::show_help_file(help_file(page->second), contents, help_owner());
    else
        help::show_help_html("<html><body><h2>Help</h2><p>Topic " + std::to_string(topic) +
                                 " is not in the help.</p><p><a href=\"" + html_escaped(pages->count(0) ? pages->at(0) : "") +
                                 "\">Contents</a></p></body></html>",
                             help_file(""), contents, help_owner());
    hooks::shell.close_tooltip();
}

}  // namespace

std::string help_file(std::string_view name) { return hooks::document.program_folder_file("help/" + std::string(name)); }

void show_help(int topic) {
    last_topic = topic;
    run_main_help(topic);
}

void show_help_keyword(const std::string& keyword) {
    last_keyword = keyword;
    const std::optional<std::map<int, std::string>> pages = topic_pages();
    if (!pages) return;
    if (const auto rows = read_index(help_file("keywords.txt")))
        for (const auto& [word, topic] : *rows)
            if (lower(word) == lower(keyword))
                if (const std::optional<int> n = number_of(topic); n && pages->contains(*n)) {
                    help::show_help_file(help_file(pages->at(*n)), contents_page(*pages), help_owner());
                    hooks::shell.close_tooltip();
                    return;
                }
    help::show_help_html(index_page("\"" + keyword + "\" is not in the index; choose a topic below.", *pages),
                         help_file(""), contents_page(*pages), help_owner());
    hooks::shell.close_tooltip();
}

std::optional<int> last_help_topic() { return last_topic; }

std::optional<std::string> last_help_keyword() { return last_keyword; }

void reset_help() {
    last_topic.reset();
    last_keyword.reset();
    help::close_help_window();
}

int control_help_context(int id) {
    struct range_rule {
        int first, last, context;
    };
    // Controls of one dialog that share a note; Font's five size fields have one each.
    static constexpr range_rule ranges[] = {
        {10767, 10782, 28},   // Checklist Editor
        {10732, 10747, 33},   // Checklist
        {10635, 10640, 191},  // Questions
        {10708, 10712, -1},   // Font: 253 to 257
        {10713, 10717, 64},   // Font
        {10687, 10692, 92},   // Icon Browser
        {10499, 10502, 106},  // Insert Text
        {10125, 10126, 290},  // Open from Web
        {10413, 10416, 169},  // Smart Sequence Settings
        {10256, 10260, 229},  // Snap
        {10261, 10264, 288},  // Snap
    };
    for (const range_rule& r : ranges)
        if (id >= r.first && id <= r.last) return r.context < 0 ? id - 10708 + 253 : r.context;
    if (id == 1) {
        // The OK button of a few dialogs has the dialog's own note.
        struct open_rule {
            std::int32_t dialog;
            bool modeless;
            int context;
        };
        static constexpr open_rule open_rules[] = {
            {10156, true, 356},   // Picture Browser
            {10678, false, 357},  // Icon Browser
            {10121, true, 358},   // Open from Web
            {10653, false, 0},    // More Files
            {10023, true, 0},     // Favorite Files
        };
        for (const open_rule& r : open_rules) {
            const auto& table = r.modeless ? modelessdlg_inst_ : modaldlg_inst_;
            if (table.find_first_if([&r](const dialog_row& d) { return d.dialog_id == r.dialog; }) !=
                std::remove_reference_t<decltype(table)>::npos)
                return r.context;
        }
    }
    for (const idh_row& r : idh_)
        if (r.control_id == id) return r.context;
    return 0;
}

void show_control_help(int control_id, window_id) {
    const int context = control_help_context(control_id);
    std::string note = "No help is available for this item.";
    if (const auto rows = read_index(help_file("whats_this.txt"))) {
        for (const auto& [number, text] : *rows)
            if (number_of(number) == context && context != 0) {
                note = text;
                break;
            }
    } else {
        note = "The help for this item is not installed.";
    }
    const gui::screen_point at = gui::cursor_position();
    help::show_help_note(note, at.x, at.y);
}

bool show_help_for_control(long control) {
    if (control <= 0 || control > 0xFFFF) return false;
    show_control_help(static_cast<int>(control), help_owner());
    return true;
}

void quit_help() { help::close_help_window(); }

}  // namespace mdr
