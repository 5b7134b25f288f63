// The Object popup's items: properties, renaming, colour, actions, style toggles, clusters,
// defaults, clipboard, locating, level and drawing-order moves, subwindows.
#include "editing/popups/object_popup_items.h"
#include "shell/state/change_marks.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/action_codes.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/pictures.h"
#include "document/points.h"
#include "document/record_bits.h"
#include "editing/arrange/arrangement_commands.h"
#include "editing/arrange/fitting_commands.h"
#include "editing/attribute_changes.h"
#include "editing/create/text_box.h"
#include "editing/marking/popup_targets.h"
#include "editing/undo/undo.h"
#include "entities/cluster_layout.h"
#include "entities/object_properties_dialog.h"
#include "entities/object_services.h"
#include "platform/gui/clipboard.h"
#include "render/object_action_hooks.h"
#include "render/toolbox_tools.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/level_navigation.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

// Item, Style bit: the style toggles.
struct toggle_item_row {
    int item;
    // The mask that toggle_style flips in the Object's Style.
    std::uint32_t bit;
};
// do_object_popup_item searches this table before its switch, so a toggle needs a row here and no
// case there.
constexpr toggle_item_row toggle_items_[] = {
    {menu_tag::object_annotate, object_style::annotated},
    {menu_tag::blink, object_style::blink},
    {menu_tag::drop_text, object_style::drop_text},
    {menu_tag::object_no_seq, object_style::no_seq},
    {menu_tag::object_underline, object_style::underline},
};

// Clipboard types of the pictures put there.
constexpr const char* bmp_type = "image/bmp";
constexpr const char* wmf_type = "image/x-wmf";
constexpr const char* emf_type = "image/x-emf";

// Works on a copy of the row and stores it back. The xor makes a second click undo the first:
// Style 0x8400 with bit 0x400 becomes 0x8000, then 0x8400 again.
void toggle_style(int item, std::uint32_t bit, std::uint16_t ref) {
    std::optional<object_row> o = get_object(ref);
    if (!o) return;
    o->style ^= bit;
    set_object(*o);
    if (const std::optional<rect> r = get_object_rect(ref)) redraw_after_style_toggle(item, *r);
}

// Colouring works on the marks, so the Object is marked alone first; otherwise other marked
// entities would be coloured too.
void recolour(std::uint16_t ref) {
    select_only_object(ref);
    colour_marked(get_current_color().index);
    const object_row* o = find_object(ref);
    if (!o || !(o->style & object_style::drop_text)) return;
    // The drop text lies beside the Object and below it.
    if (const std::optional<rect> r = get_object_rect(ref))
        mark_area_changed({r->left, r->top, r->right + 1500, r->bottom - 800}, 0);
    mark_document_changed();
}

// Reads the whole cluster record and replaces just its code, so the other fields survive. The
// layout is redone last because it has to see the new code.
void set_cluster(std::uint16_t ref, std::uint16_t code) {
    cluster_record c = get_object_cluster(ref);
    c.code = code;
    set_object_cluster(ref, c);
    mark_document_changed();
    relayout_clusters(0);
}

void set_as_default(const object_row& o) {
    // The cast keeps the low 16 Style bits. Blink, 0x8000, fits; Annotate, 0x100000 in the popup's
    // toggle table, does not and is left out of the defaults.
    set_object_defaults({o.id, o.action, o.size, static_cast<std::uint16_t>(o.style)});
    set_current_tool(toolbox_group::object_shape, o.shape);
    select_toolbar_color(o.color);
    mark_view_changed();
}

// A delta of 1 is Down and -1 is Up, so level numbers grow downwards.
void move_level(std::uint16_t ref, int delta) {
    std::optional<object_row> o = get_object(ref);
    if (!o) return;
    const int to = o->level + delta;
    // A move past either end is dropped before anything is marked or an undo step is opened.
    if (to < lowest_level || to > highest_level) return;
    // A refused change would still leave a step behind, so the lock is tested first.
    if (hooks::shell.check_level_lock(o->level, true)) return;
    select_only_object(ref);
    undo_step step("Lev Down/Up");
    o->level = to;
    set_object(*o);
    // Closed after the row is stored, so that the level change falls inside the step.
    step.close();
    mark_view_changed();
    clear_marks();
}

// The Object is marked alone because reorder_marked takes its targets from the marks. An Object
// without a rectangle is still reordered, but no area is marked for redrawing.
void reorder(std::uint16_t ref, bool behind) {
    select_only_object(ref);
    const std::optional<rect> r = get_object_rect(ref);
    undo_step step("Front/Back");
    reorder_marked(behind, true);
    step.close();
    if (r) mark_area_changed(*r, 4);
}

void locate(std::uint16_t ref) {
    select_only_object(ref);
    // Without a position the Object stays selected and the view does not move.
    if (const std::optional<object_position> p = get_object_position(ref)) go_to_level(p->x, p->y, p->level);
}

bool ends_with(const std::string& s, std::string_view tail) {
    // The length test must come first: for a name shorter than the tail the subtraction would wrap
    // around and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A packed DIB with the file header a BMP on the clipboard carries.
binary bmp_file_of(const binary& dib) {
    // The fields read below end at byte 35, so 40 bytes keep each read in range. An empty result
    // means failure, and put_picture then leaves the clipboard alone.
    if (dib.size() < 40) return {};
    auto le32 = [&](std::size_t at) {
        // Bytes are widened before shifting, so the top byte cannot overflow a signed int, and the
        // result does not depend on the host's byte order.
        return std::uint32_t{dib[at]} | std::uint32_t{dib[at + 1]} << 8 | std::uint32_t{dib[at + 2]} << 16 |
               std::uint32_t{dib[at + 3]} << 24;
    };
    const std::uint32_t header = le32(0);
    const std::uint32_t bits = dib[14] | dib[15] << 8;
    const std::uint32_t compression = le32(16);
    std::uint32_t colours = le32(32);
    // In a DIB a colour count of 0 means a full palette at up to 8 bits per pixel: 8 bits give 256
    // entries.
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    // File header, info header, palette, then 12 bytes of colour masks for a 40-byte header with
    // compression 3. An 8-bit picture with a full palette gives 14 + 40 + 1024 = 1078, a plain
    // 24-bit one 54. The sum is 64-bit so that a huge colour count cannot wrap.
    std::uint64_t offset = 14 + std::uint64_t{header} + 4 * std::uint64_t{colours} + (compression == 3 && header == 40 ? 12 : 0);
    // Rejects a header whose pixels would start beyond the end of the data.
    if (header < 12 || offset > 14 + dib.size()) return {};
    const std::uint64_t size = 14 + dib.size();
    binary out{'B', 'M'};
    // File size, a reserved zero and the pixel offset, four bytes each with the lowest first; with
    // the two letters this makes the 14-byte header. 1078 is written as 36 04 00 00 in hex.
    for (std::uint64_t v : {size, std::uint64_t{0}, offset})
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

bool put_picture(const char* type, const binary& bytes) { return !bytes.empty() && gui::put_clipboard_data(type, bytes); }

std::optional<binary> read_file(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path as false instead of throwing,
    // and directories are turned away too.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    binary bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) return std::nullopt;
    return bytes;
}

// The clipboard type of a picture file by its name; files of other kinds are not offered.
const char* picture_file_type(const std::string& name) {
    std::string lower = name;
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII letters,
    // hence the unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ends_with(lower, ".wmf")) return wmf_type;
    if (ends_with(lower, ".emf")) return emf_type;
    if (ends_with(lower, ".bmp")) return bmp_type;
    if (ends_with(lower, ".png")) return "image/png";
    if (ends_with(lower, ".jpg") || ends_with(lower, ".jpeg")) return "image/jpeg";
    if (ends_with(lower, ".gif")) return "image/gif";
    return nullptr;
}

}  // namespace

// Tries the embedded picture and then the linked file; success with the first does not skip the
// second.
void copy_object_picture(std::uint16_t ref) {
    const attachment_row embedded = get_binary_record(ref, attach::picture);
    try {
        if (embedded.name == wmf_picture_name) {
            if (auto p = read_embedded_picture(ref, wmf_picture_name)) put_picture(wmf_type, p->bytes);
        } else if (embedded.name == bitmap_picture_name) {
            // The embedded bitmap is stored without a file header, so bmp_file_of adds one, while
            // metafile bytes above go out as they are.
            if (auto p = read_embedded_picture(ref, bitmap_picture_name)) put_picture(bmp_type, bmp_file_of(p->bytes));
        }
    } catch (const std::exception&) {
        // A damaged embedded picture copies nothing; the file below may still be offered.
    }
    const attachment_row file = get_binary_record(ref, attach::picture_file);
    if (file.name.empty()) return;
    const char* type = picture_file_type(file.name);
    // An unsupported extension ends here, before the path is resolved or the file read.
    if (!type) return;
    const std::optional<std::string> path = hooks::document.resolve_linked_file(file.name);
    if (!path) return;
    if (const std::optional<binary> bytes = read_file(*path)) put_picture(type, *bytes);
}

// The result tells whether the item belongs to this popup, not whether anything changed.
bool do_object_popup_item(int item, std::uint16_t ref) {
    // Relies on the popup's ids lying between those of its first and last rows; a new item
    // numbered outside them would be refused here.
    if (item < menu_tag::object_properties || item > menu_tag::create_subwindow) return false;
    const std::optional<object_row> o = get_object(ref);
    // The Object may be gone by the time the item is chosen; the item still counts as handled.
    if (!o || ref == 0) return true;
    for (const toggle_item_row& t : toggle_items_)
        if (t.item == item) {
            toggle_style(item, t.bit, ref);
            return true;
        }
    switch (item) {
        case menu_tag::object_properties:
            select_only_object(ref);
            open_object_properties(only_window(main_inst_).value_or(no_window));
            break;
        case menu_tag::rename_id:
            // Marked alone without a repaint: the box covers the Object at once.
            mark_single_object(ref);
            // The text box needs a frame to open in, so without one the Object is just marked. The
            // properties dialog above is opened even then, with no_window.
            if (const std::optional<window_id> frame = only_window(main_inst_))
                open_textbox(*frame, textbox_mode::object_id, ref, 0);
            break;
        case menu_tag::recolour_object: recolour(ref); break;
        case menu_tag::activate_object: object_action_descriptor(ref); break;
        case menu_tag::object_send_to_server:
            hooks::object_actions.run_object_action(action_code::send_to_server, 0, get_plain_text(ref).value_or(""));
            break;
        case menu_tag::collapse: set_cluster(ref, cluster_code::collapsed); break;
        case menu_tag::expand: set_cluster(ref, cluster_code::non_cluster); break;
        case menu_tag::set_as_first:
            select_only_object(ref);
            set_para(para::sequence_start, ref);
            break;
        case menu_tag::object_set_as_default: set_as_default(*o); break;
        case menu_tag::copy_picture: copy_object_picture(ref); break;
        case menu_tag::locate_object: locate(ref); break;
        case menu_tag::object_down_level: move_level(ref, 1); break;
        case menu_tag::object_up_level: move_level(ref, -1); break;
        case menu_tag::object_in_front: reorder(ref, false); break;
        case menu_tag::object_behind: reorder(ref, true); break;
        case menu_tag::create_subwindow:
            // create_subwindow takes no argument, so the Object reaches it through the marks.
            select_only_object(ref);
            create_subwindow();
            break;
        default: break;
    }
    return true;
}

}  // namespace mdr
