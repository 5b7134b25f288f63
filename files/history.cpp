// File Back / File Forward and the recent-file items.
#include "files/history.h"
#include "shell/state/change_marks.h"

#include <array>
#include <vector>

#include "document/save_document.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "platform/gui/menus.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/util/file_utils.h"

namespace mdr {

namespace {

constexpr const char* recent_keywords[] = {"File1", "File2", "File3", "File4"};
constexpr const char* recent_prefixes[] = {"&1 ", "&2 ", "&3 ", "&4 "};
static_assert(std::size(recent_keywords) == 4 && std::size(recent_prefixes) == 4);

std::optional<opened_file_row> take_first_opened() {
    if (openedmdr_.empty()) return std::nullopt;
    opened_file_row row = openedmdr_[openedmdr_.first()];
    openedmdr_.erase(openedmdr_.first());
    return row;
}

// A "&" in a file name would otherwise mark a mnemonic and vanish from the item.
std::string menu_text(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += '&';
        out += c;
    }
    return out;
}

}  // namespace

namespace {
template <class Table>
std::vector<typename Table::row_type> rows_of(const Table& t) {
    return {t.begin(), t.end()};
}
template <class Table>
void put_back(Table& t, const std::vector<typename Table::row_type>& rows) {
    t.clear();
    for (const auto& r : rows) t.push_back(r);
}
}  // namespace

bool go_back_or_forward(int dir) {
    if (dir != 0 && dir != 1) return true;
    ordered_table<seq_row>& from = dir == 0 ? backwardmdr_ : forwardmdr_;
    ordered_table<seq_row>& to = dir == 0 ? forwardmdr_ : backwardmdr_;
    if (dir == 0 && backwardmdr_.empty()) {
        seams::user_output.error_box("No previous file opened", "File Back");
        return true;
    }
    if (ask_save_changes() == 3) return true;
    if (currentmdr_.empty()) return true;
    // A switch that fails leaves the document as it was, so the histories go back too.
    auto saved_from = rows_of(from), saved_to = rows_of(to);
    auto saved_current = rows_of(currentmdr_);
    auto restore = [&] {
        put_back(from, saved_from);
        put_back(to, saved_to);
        put_back(currentmdr_, saved_current);
    };
    to.push_front({currentmdr_[currentmdr_.first()].seq});
    currentmdr_.clear();
    // Entries whose file has left the opened-files list are dropped on the way.
    while (!from.empty()) {
        const std::int32_t seq = from[from.first()].seq;
        from.erase(from.first());
        const opened_file_row* row = find_opened_file(seq);
        if (!row) continue;
        const std::string name = row->name;
        currentmdr_.push_back({seq, row->key});
        if (!switch_to_document(name)) {
            restore();
            return false;
        }
        mark_toolbar_changed();
        return true;
    }
    // No entry named a file still listed: the document stays current under its own name.
    restore();
    if (dir == 0) seams::user_output.error_box("No previous file opened", "File Back");
    return true;
}

int can_go_back() { return backwardmdr_.empty() ? 0 : 1; }
int can_go_forward() { return forwardmdr_.empty() ? 0 : 1; }

void load_recent_files() {
    std::int32_t seq = 4;
    std::string first;
    for (const char* keyword : recent_keywords) {
        std::string name = regi_get_str(keyword);
        // Only documents are listed: an empty name or a folder (the program folder was
        // once the default of the empty items) would give an item that opens nothing.
        if (name.empty() || is_folder(name)) name.clear();
        if (seq == 4) first = name;
        if (name.empty()) {
            --seq;
            continue;
        }
        openedmdr_.push_back({seq--, file_key(name), std::move(name)});
    }
    currentmdr_.clear();
    currentmdr_.push_back({4, std::move(first)});
    largest_fileseq_.clear();
    largest_fileseq_.push_back({4});
    update_recent_file_menu();
}

bool save_recent_files() {
    pad_opened_files();
    for (const char* keyword : recent_keywords) {
        std::optional<opened_file_row> row = take_first_opened();
        regi_set_str(keyword, row ? row->name : std::string());
    }
    return true;
}

std::string get_recent_file(int tag) {
    for (const recent_item_row& item : file4_) {
        if (item.tag != tag) continue;
        if (const opened_file_row* row = find_opened_file(item.seq)) return row->name;
    }
    return {};
}

void update_recent_file_menu() {
    // The blank template is never listed, wherever it is found, nor an installed document
    // (the first start's "File1"), which is opened as its per-user copy.
    const std::string blank_keys[] = {file_key(program_folder_file("blank.mdr", "")),
                                      file_key(installed_folder() + "blank.mdr")};
    openedmdr_.erase_if([&](const opened_file_row& r) {
        return r.key == blank_keys[0] || r.key == blank_keys[1] || is_installed_file(r.name);
    });
    pad_opened_files();
    std::array<opened_file_row, 4> newest;
    for (opened_file_row& row : newest) row = *take_first_opened();  // padding guarantees four
    for (auto it = newest.rbegin(); it != newest.rend(); ++it) add_opened_file_if_present(*it);
    openedmdr_.erase_if([](const opened_file_row& r) { return r.key.empty(); });
    file4_.clear();
    for (std::size_t i = 0; i < newest.size(); ++i)
        set_recent_file_item(recent_prefixes[i], menu_tag::first_recent_file + static_cast<int>(i), newest[i].name,
                             newest[i].seq);
}

void set_recent_file_item(const std::string& prefix, int tag, const std::string& name, int seq) {
    const std::string display = name.empty() ? std::string() : get_display_name(name).display;
    if (std::optional<window_id> frame = only_window(main_inst_); frame && gui::menu_has_item(*frame, tag)) {
        gui::set_menu_item_caption(*frame, tag, prefix + menu_text(display));
        // An item without a file would show its number alone and open nothing.
        gui::set_menu_item_visible(*frame, tag, !name.empty());
    }
    file4_.push_back({tag, seq});
}

void add_opened_file_if_present(const opened_file_row& row) {
    if (!row.key.empty() && is_existing_file(row.name)) openedmdr_.push_front(row);
}

void pad_opened_files() {
    for (int i = 0; i < 4; ++i) openedmdr_.push_back({0, {}, {}});
}

}  // namespace mdr
