// Menu descriptions as item trees, and the captions of their items.
#include "shell/commands/menu_support.h"

#include <algorithm>

#include "shell/commands/main_menu.h"
#include "shell/util/lists.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Item trees

namespace {

// Adds the rows from i on that belong at this depth to out; returns the first row after them.
std::size_t add_items(std::span<const gui::menu_row> rows, std::size_t i, int depth, menu_items& out) {
    // A row shallower than depth ends this level and is left for the caller. For depths 0, 1, 1, 0
    // the call for the first row's children takes rows 1 and 2 and returns 3, so row 3 becomes the
    // second top item.
    while (i < rows.size() && rows[i].depth >= depth) {
        const gui::menu_row& r = rows[i++];
        // Reached when a level is skipped, as with depth 2 right after depth 0. The index has
        // already moved on, so the row is dropped and the loop continues.
        if (r.depth > depth) continue;
        menu_item item;
        if (r.tag == gui::separator_tag) {
            item.separator = true;
        } else {
            item.id = r.tag;
            item.caption = std::string(r.caption);
        }
        // The children are filled in before the item is moved into out.
        i = add_items(rows, i, depth + 1, item.sub_items);
        out.push_back(std::move(item));
    }
    return i;
}

}  // namespace

menu_items menu_items_from_rows(std::span<const gui::menu_row> rows) {
    menu_items out;
    add_items(rows, 0, 0, out);
    return out;
}

// ---------------------------------------------------------------- [SECTION] Captions

std::optional<popup_row> get_item_menu_context(int item_id) {
    // The range is wider than the tags 11068 to 11269 in use. Ids below it, such as the text
    // window tags from 10923 on, take the recorded popup's context.
    if (item_id >= main_menu_id && item_id <= 20000) return popup_row{main_menu_id, 0, 0, {}};
    if (popup_menu_inst_.empty()) return std::nullopt;
    return popup_menu_inst_[popup_menu_inst_.first()];
}

std::optional<std::string> find_menu_item_caption(const menu_items& items, int id) {
    for (const menu_item& item : items) {
        if (item.separator) continue;
        // A submenu without a match does not end the search; the next sibling follows. An item
        // with no sub items is compared like any other, even if it was meant as a heading.
        if (!item.sub_items.empty()) {
            if (auto found = find_menu_item_caption(item.sub_items, id)) return found;
        } else if (item.id == id) {
            return item.caption;
        }
    }
    return std::nullopt;
}

split_text split_caption_at_tab(std::string_view caption) {
    std::size_t tab = caption.find('\t');
    if (tab == std::string_view::npos) return {std::string(caption), ""};
    // The tab stays with the rest, so front and rest joined give the caption back unchanged.
    return {std::string(caption.substr(0, tab)), std::string(caption.substr(tab))};
}

std::string switch_on_off_suffix(std::string_view text, int flag) {
    constexpr std::string_view on = " (On)";
    constexpr std::string_view off = " (Off)";
    // The old suffix is cut by its length: "Zoom (Off)" loses 6 characters and becomes "Zoom
    // (On)". A text without either suffix never gains one.
    if (flag == 1 && text.ends_with(off)) return std::string(text.substr(0, text.size() - off.size())) + std::string(on);
    if (flag == 0 && text.ends_with(on)) return std::string(text.substr(0, text.size() - on.size())) + std::string(off);
    return std::string(text);
}

menu_items rebuild_popup_items(const menu_items& items, const std::vector<std::string>& checked_captions,
                               const std::vector<std::string>& disabled_captions, const menu_items& acc) {
    menu_items out;
    out.reserve(items.size());
    for (const menu_item& item : items) {
        if (item.separator) {
            out.push_back(item);
            continue;
        }
        // The suffix stands before the tab, so the accelerator text must be split off before
        // trimming. "Zoom (Off)\tF2" gives the base "Zoom"; if that is in checked_captions, the
        // caption becomes "Zoom (On)\tF2".
        split_text parts = split_caption_at_tab(item.caption);
        std::string base = trim_trailing(trim_trailing(parts.front, " (On)"), " (Off)");
        // Starting from a copy carries over the id and the submenu.
        menu_item rebuilt = item;
        rebuilt.checked = is_member(base, checked_captions);
        rebuilt.enabled = !is_member(base, disabled_captions);
        rebuilt.caption = switch_on_off_suffix(parts.front, rebuilt.checked ? 1 : 0) + parts.rest;
        rebuilt.key = 0;
        out.push_back(std::move(rebuilt));
    }
    // Each result goes in front of the accumulator, so the items come out reversed.
    return reverse_list(out, acc);
}

}  // namespace mdr

