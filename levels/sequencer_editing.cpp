// The Sequencer's list editing: each command rewrites the manual string of the document's
// method (or the Starting Object, for the Smart Sequence) and recomputes the sequence.
#include "levels/sequencer_editing.h"

#include <algorithm>
#include <charconv>

#include "document/derived.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "levels/sequencer_panel.h"
#include "levels/sequencer_popup.h"
#include "levels/sequencing.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "viewport/sequencer_flags.h"

namespace mdr {

namespace {

// Keys stay wider than 16 bits, as the manual lists read them: Ref up to 65535, indent 0..9.
constexpr std::int64_t max_key = 65535LL * 10 + 9;

// The whole token must be a plain decimal number: "123" is Ref 12 at indent 3, while "12x", "+5"
// and an empty token are refused. "655359" is the largest accepted; a number too long for 64 bits
// fails in from_chars itself.
std::optional<std::int64_t> key_of_token(const std::string& token) {
    std::int64_t v = 0;
    const char* end = token.data() + token.size();
    auto [p, ec] = std::from_chars(token.data(), end, v);
    if (ec != std::errc{} || p != end || token.empty() || v < 0 || v > max_key) return std::nullopt;
    return v;
}

// Callers pass the tokens last line first, as reversed_tokens gives them. This restores line
// order, in which line n is item n − 1.
std::vector<std::string> forward(const std::vector<std::string>& items_reversed) {
    return {items_reversed.rbegin(), items_reversed.rend()};
}

// Guards the n − 1 indexing in the editing functions; an empty list contains no line at all.
bool in_list(int n, const std::vector<std::string>& items) { return n >= 1 && n <= static_cast<int>(items.size()); }

// Exchanges tokens a and b (1-based), the b-th taking token; selects line b.
bool swap_sequence_items(const std::vector<std::string>& items_reversed, int a, int b, const std::string& token) {
    std::vector<std::string> items = forward(items_reversed);
    if (!in_list(a, items) || !in_list(b, items)) return false;
    const std::string t = items[static_cast<std::size_t>(b - 1)];
    items[static_cast<std::size_t>(b - 1)] = token;
    items[static_cast<std::size_t>(a - 1)] = t;
    // Storing may still reduce indents that no longer fit the new order. When it fails, the
    // document and the selection stay as they were.
    if (!store_manual_sequence(std::move(items))) return false;
    select_sequencer_item(b - 1);
    return true;
}

bool move_to_first(std::int64_t key, int n, const std::vector<std::string>& items_reversed) {
    if (get_para(para::sequence_method) == sequence_method::smart) {
        // The Smart Sequence has no manual string to reorder, so the line's Object becomes the
        // Starting Object. Only the Ref is stored: key 123 gives 12.
        set_para(para::sequence_start, static_cast<std::int32_t>(key / 10));
        select_sequencer_item(0);
        return true;
    }
    std::vector<std::string> items = forward(items_reversed);
    // A line that is already first counts as not done, and nothing is stored.
    if (n == 1 || !in_list(n, items)) return false;
    items.erase(items.begin() + (n - 1));
    // The key goes in with its old indent, but store_manual_sequence cuts the first line to indent
    // 0, so 123 ends up as 120.
    items.insert(items.begin(), std::to_string(key));
    if (!store_manual_sequence(std::move(items))) return false;
    select_sequencer_item(0);
    return true;
}

bool move_to_last(std::int64_t key, int n, const std::vector<std::string>& items_reversed) {
    std::vector<std::string> items = forward(items_reversed);
    const int len = static_cast<int>(items.size());
    // Mirrors move_to_first: a line already last, or one outside the list, gives false and changes
    // nothing.
    if (n == len || !in_list(n, items)) return false;
    items.erase(items.begin() + (n - 1));
    // The moved line keeps its indent only as far as the line now before it allows, which is one
    // level deeper at most.
    items.push_back(std::to_string(key));
    if (!store_manual_sequence(std::move(items))) return false;
    select_sequencer_item(len - 1);
    return true;
}

bool indent(int step, std::int64_t key, int n, const std::vector<std::string>& items_reversed) {
    // Key 123 splits into Ref 12 and depth 3.
    const std::int64_t ref = key / 10;
    const std::int64_t depth = key - 10 * ref;
    // Left at the margin has nothing to do and is content; Right past 9 cannot be done.
    if (depth + step < 0 || depth + step > 9) return step < 0;
    std::vector<std::string> items = forward(items_reversed);
    if (!in_list(n, items)) return false;
    // The range check above keeps the change within the last digit, so the Ref cannot be altered:
    // 123 becomes 124 or 122.
    items[static_cast<std::size_t>(n - 1)] = std::to_string(key + step);
    // An indent more than one level below the preceding line is cut back here, so Right can
    // succeed without visible change. Moving a line left can likewise pull the deeper lines after
    // it along.
    if (!store_manual_sequence(std::move(items))) return false;
    // Computed here in any case, because select_sequencer_item does so only when there is a view
    // window.
    compute_sequence(document_sequence_method);
    select_sequencer_item(n - 1);
    return true;
}

bool copy_lines() {
    if (!sequencer_panel_window()) return false;
    const std::vector<std::string> lines = sequencer_lines();
    const int method = get_para(para::sequence_method);
    std::string text;
    // Numbers are added only for methods that are neither Smart nor manual, and only while the
    // sequence numbers are switched on; otherwise the lines are copied as they stand.
    if (method != sequence_method::smart && !is_manual_method(method) && get_show_seqno().on == 1) {
        text = format_numbered_copy(lines);
    } else {
        // The line break goes between lines, so the text does not end with one.
        for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    }
    gui::set_clipboard_text(text);
    return true;
}

}  // namespace

// The stored strings are numbered from 0 and the manual methods from 2, hence the subtraction.
// Other methods have no such string and give an empty text.
std::string manual_sequence_text(int method) {
    return is_manual_method(method) ? get_string_para(para::manual_sequence(method - 2)) : std::string();
}

// The texts must equal the menu captions exactly, since show_sequencer_popup matches by caption.
// Smart keeps "Move to First", which sets the Starting Object; Copy and Close are in no list and
// so stay available.
std::vector<std::string> sequencer_popup_disabled_items(int method) {
    if (method == sequence_method::smart) return {"Move to Last", "Move Up", "Move Down", "Indent Left", "Indent Right"};
    if (is_manual_method(method)) return {};
    return {"Move to First", "Move to Last", "Move Up", "Move Down", "Indent Left", "Indent Right"};
}

std::vector<std::string> reversed_tokens(const std::string& text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t blank = text.find(' ', i);
        const std::size_t end = blank == std::string::npos ? text.size() : blank;
        // Skips the empty pieces that leading, trailing or doubled blanks produce: "10  21 30"
        // gives "30", "21", "10".
        if (end > i) out.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

bool store_manual_sequence(std::vector<std::string> items) {
    const int method = get_para(para::sequence_method);
    if (!is_manual_method(method)) return false;
    // Starting at −1 allows the first line no indent but 0.
    std::int64_t prev = -1;
    for (std::string& token : items) {
        const std::optional<std::int64_t> v = key_of_token(token);
        // Every token is checked before anything is stored, so one bad token leaves the old string
        // complete.
        if (!v) return false;
        const std::int64_t ref = *v / 10;
        // A line may be at most one level deeper than the line before it, as already corrected.
        // "10 23 31" becomes "10 21 31": depth 3 after 0 is cut to 1, and the following 1 is
        // allowed.
        const std::int64_t depth = std::min(*v - 10 * ref, prev + 1);
        token = std::to_string(ref * 10 + depth);
        prev = depth;
    }
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? " " : "") + items[i];
    set_string_para(para::manual_sequence(method - 2), text);
    return true;
}

void select_sequencer_item(int index) {
    // Sequenced again only where a view shows it.
    if (only_window(view_inst_)) recompute_sequence();
    // The panel is selected last, after the recomputation, and index counts from 0, unlike the
    // line numbers of the commands.
    if (sequencer_panel_window()) select_sequencer_line(index);
}

std::string format_numbered_copy(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k) out += "\r\n";
        // Numbers start at 1 in the order given, so the first line reads "1 " followed by its
        // text.
        out += std::to_string(k + 1) + " " + items[k];
    }
    return out;
}

bool do_sequencer_popup_command(int command, std::int64_t key, int n, const std::vector<std::string>& items_reversed) {
    const std::string token = std::to_string(key);
    // Every command but Copy and Close rewrites a document parameter, which a locked
    // document keeps: the refusal is the whole answer, told as the other edits tell it.
    if (command >= menu_tag::seq_move_up && command <= menu_tag::seq_indent_right && hooks::shell.is_file_locked()) {
        show_locked_message(1);
        // True here means the command has been dealt with, not that something changed.
        return true;
    }
    switch (command) {
        case menu_tag::seq_move_to_first: return move_to_first(key, n, items_reversed);
        case menu_tag::seq_move_up:
            if (n == 1) return true;
            return swap_sequence_items(items_reversed, n, n - 1, token);
        case menu_tag::seq_move_down:
            // The reversed list has the last line in front, so this recognizes the last line by
            // its token. An empty list is likewise accepted with nothing to do.
            if (items_reversed.empty() || items_reversed.front() == token) return true;
            return swap_sequence_items(items_reversed, n, n + 1, token);
        case menu_tag::seq_move_to_last: return move_to_last(key, n, items_reversed);
        case menu_tag::seq_indent_left: return indent(-1, key, n, items_reversed);
        case menu_tag::seq_indent_right: return indent(1, key, n, items_reversed);
        case menu_tag::seq_copy: return copy_lines();
        case menu_tag::seq_close: return close_sequencer_panel();
        default: return false;
    }
}

std::optional<std::int64_t> sequencer_line_key(int n) {
    const std::optional<sequence_entry> e = get_sequence_object(n);
    if (!e) return std::nullopt;
    // Builds the key in the form the manual strings use: Ref 12 at indent 3 gives 123. It is
    // widened first, so the product is computed in 64 bits.
    return std::int64_t{e->ref} * 10 + e->n;
}

void run_sequencer_button(int command) {
    // The line's key is looked up in the computed sequence, so that has to exist first.
    ensure_sequence_for_lines();
    // With nothing selected the command acts on the first line, whereas the popup menu then does
    // not open.
    const int n = get_sequencer_selection().value_or(0) + 1;
    const std::optional<std::int64_t> key = sequencer_line_key(n);
    if (!key) return;
    do_sequencer_popup_command(command, *key, n, reversed_tokens(manual_sequence_text(get_para(para::sequence_method))));
}

bool show_sequencer_popup() {
    ensure_sequence_for_lines();
    const std::optional<int> index = get_sequencer_selection();
    const std::optional<window_id> frame = only_window(main_inst_);
    // Both are needed: the selected line is what the commands act on, and the frame receives the
    // menu's command.
    if (!index || !frame) return false;
    const int n = *index + 1;
    const std::optional<std::int64_t> key = sequencer_line_key(n);
    if (!key) return false;
    const int method = get_para(para::sequence_method);
    const std::vector<std::string> disabled = sequencer_popup_disabled_items(method);
    // A copy, so that graying for this method does not carry over into the shared rows.
    std::vector<gui::menu_row> rows(sequencer_popup_rows().begin(), sequencer_popup_rows().end());
    for (gui::menu_row& r : rows)
        r.grayed = std::find(disabled.begin(), disabled.end(), std::string(r.caption)) != disabled.end();
    // The pick comes back to the frame as a menu command, which hands it to
    // do_sequencer_popup_command with these recorded values.
    popup_menu_inst_.clear();
    // Recorded before the menu is shown, so the values are ready when the pick arrives. They
    // describe the line as it was when the menu opened.
    popup_menu_inst_.push_back({menu_tag::sequencer_popup, static_cast<std::int32_t>(*key), n,
                                reversed_tokens(manual_sequence_text(method))});
    const gui::screen_point at = gui::cursor_position();
    gui::track_popup_menu(*frame, rows, at.x, at.y);
    return true;
}

}  // namespace mdr
