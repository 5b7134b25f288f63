// The actions that change Objects and the ones that join texts: each change is marked,
// bracketed as one undo step named after the action, and repainted; the joins walk the Links
// from the activated Object with a stack of their own.
#include "compute/object_change_actions.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "compute/formula_eval.h"
#include "compute/object_actions.h"
#include "compute/recompute.h"
#include "document/action_table.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "editing/create/text_box.h"
#include "editing/undo/undo.h"
#include "entities/find_links_dialog.h"
#include "entities/object_services.h"
#include "files/linked_files.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "levels/level_services.h"
#include "levels/sequencing.h"
#include "platform/error.h"
#include "platform/gui/events.h"
#include "platform/gui/message_box.h"
#include "platform/richedit/rich_editor.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/state/text_box_codes.h"
#include "shell/ui/error_reporter.h"
#include "shell/ui/list_select.h"
#include "shell/util/file_utils.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"
#include "textwin/hypertext_window.h"
#include "textwin/rich_transfer.h"
#include "textwin/rich_window.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

namespace ac = action_code;

// With no single frame window this gives no_window, so the boxes and lists below open without an
// owner.
window_id frame_window() { return only_window(main_inst_).value_or(no_window); }

// The undo step of an action is its name in the action list, without the "*".
std::string step_name(std::int32_t code) {
    // The name is copied, so dropping the star leaves the action table as it is.
    std::string name(get_action_by_code(code).name);
    if (name.ends_with('*')) name.pop_back();
    return name;
}

// Rewrites the Objects as one undo step; false, after the locked message, when any of them
// lies on a locked level or the file stays locked: then nothing changes. The quiet test comes
// first so that the user is told once, not once per Object.
bool change_objects(const std::vector<object_row>& changed, const std::string& name) {
    for (const object_row& row : changed)
        if (check_level_lock(row.level, false) && check_level_lock(row.level, true)) return false;
    // An empty list counts as success and leaves no empty undo step behind; Compute:Set reaches
    // this when every target already holds the value.
    if (changed.empty()) return true;
    // Just the Objects about to change may be marked when the undo step opens. Marks set before
    // the call are not restored afterwards.
    clear_marks();
    for (const object_row& row : changed) mark_object(row.ref);
    {
        // The inner block ends the step's life once the last row is written, while the marks still
        // stand; clear_marks must stay outside it.
        undo_step step(name);
        for (const object_row& row : changed) set_object(row);
    }
    clear_marks();
    return true;
}

// The margin is capped before the cast, so a huge ID cannot become a negative int: 30000
// characters at 5 each ask for 150000 and get 100000. An Object without a rectangle marks nothing.
void repaint_object(std::uint16_t ref, std::size_t margin) {
    if (const std::optional<rect> r = get_object_rect(ref))
        mark_area_changed(*r, static_cast<int>(std::min<std::size_t>(margin, 100000)));
}

// ---------------------------------------------------------------- [SECTION] Changing the Object

struct style_toggle_row {
    std::int32_t code;
    std::uint32_t mask;
};
// run_object_change looks a code up here only after its switch has no case for it, so a further
// plain style toggle needs just a row. Toggle Color flips the transparent bit and no colour value.
const style_toggle_row style_toggle_[] = {
    {ac::toggle_annotation, object_style::annotated},
    {ac::toggle_blink, object_style::blink},
    {ac::toggle_color, object_style::transparent},
    {ac::toggle_underline, object_style::underline},
};

// Offers the lines of the Object's plain text, or of the file that text names, and makes the
// chosen line the new ID. Cancelling the list leaves the Object and the undo history alone.
void select_id(const object_row& o) {
    const std::string text = text_or_file_text(get_plain_text(o.ref).value_or(""));
    const std::optional<list_choice> choice = select_from_list(0, text_lines(text), "Select ID", frame_window());
    if (!choice) return;
    object_row changed = o;
    changed.id = choice->text;
    change_objects({changed}, step_name(ac::select_id));
    repaint_object(o.ref, 5 * changed.id.size());
}

void spin(const object_row& o) {
    // Trailing line breaks go first because text_lines counts the empty piece after a final line
    // feed: "a\nb\n" would give three lines and could spin to an empty ID. Blank lines in the
    // middle still take part in the draw.
    std::string text = text_or_file_text(o.contents);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const std::vector<std::string> lines = text_lines(text);
    object_row changed = o;
    if (lines.size() >= 2) {
        // The index has to lie from 0 to lines.size() - 1, which is what random_int is relied on
        // to give for this argument.
        changed.id = lines[static_cast<std::size_t>(random_int(static_cast<int>(lines.size())))];
    } else {
        gui::message_box("Object contents should have more than 1 line.\n Click on Object again to edit contents.",
                         "Spin Action", gui::box_icon::information, gui::box_buttons::ok, frame_window());
        // With fewer than two lines the ID stays and the Object's action becomes Open Hypertext,
        // so the next click opens the Contents for editing. This change is also recorded as a Spin
        // step.
        changed.action = ac::open_hypertext;
    }
    change_objects({changed}, step_name(ac::spin));
    repaint_object(o.ref, 5 * changed.id.size());
}

void toggle_0_1(const object_row& o) {
    clear_value_cache(o.ref);
    object_row changed = o;
    // The test is on the exact text: "=1" becomes "=0", and anything else, such as "=0", "1" or
    // empty Contents, becomes "=1".
    changed.contents = o.contents == "=1" ? "=0" : "=1";
    // Other formulas may read this Object, so the document is recomputed, but only when the change
    // was not refused by a lock.
    if (change_objects({changed}, step_name(ac::toggle_0_1))) recompute_document(get_para(para::compute_mode));
    repaint_object(o.ref, 30);
}

void toggle_style(const object_row& o, std::int32_t code, std::uint32_t mask) {
    object_row changed = o;
    // Exclusive or flips the one bit and keeps the other styles, so running the action twice
    // restores the Object.
    changed.style ^= mask;
    change_objects({changed}, step_name(code));
    // change_objects leaves no marks, so the Object is marked again just for mark_marked_changed
    // to find it, then unmarked.
    mark_single_object(o.ref);
    mark_marked_changed();
    clear_marks();
}

// The drop text hangs below and to the right of the Object, so the area repainted reaches
// well past its rectangle.
void toggle_droptext(const object_row& o) {
    // The row is changed in a copy; the table keeps the old style until change_objects has passed
    // the lock test.
    object_row changed = o;
    changed.style ^= object_style::drop_text;
    change_objects({changed}, step_name(ac::toggle_droptext));
    if (const std::optional<rect> r = get_object_rect(o.ref))
        mark_area_changed({r->left, r->top, r->right + 3000, r->bottom - 3000}, 100);
}

void toggle_level(const std::string& extension) {
    // Leading blanks are skipped before parsing. An empty or all-blank extension gives npos, which
    // must not reach substr, and counts as not numeric.
    const std::size_t start = extension.find_first_not_of(' ');
    const std::optional<int> level =
        start == std::string::npos ? std::nullopt : parse_int(std::string_view(extension).substr(start));
    if (!level) {
        gui::message_box("Action Extension must be numeric", "Toggle Level Action", gui::box_icon::stop,
                         gui::box_buttons::ok, frame_window());
        return;
    }
    // This switches the visibility of a level and rewrites no Object, so it makes no undo step and
    // passes no lock test.
    toggle_hidden_level(*level);
    mark_view_changed();
}

// ---------------------------------------------------------------- [SECTION] The joins

// Objects already visited by the walk of one Join.
std::unordered_set<std::uint16_t> traversed_;

bool is_join(std::int32_t action) { return action == ac::join_hypertext || action == ac::join_richtext; }

// The Objects that ref links to, each once, in Object-table order. O(Links of ref log).
std::vector<std::uint16_t> linked_objects(std::uint16_t ref) {
    // Each target is paired with its place in the Object table so that a plain sort gives table
    // order. Links to missing Objects are dropped; temporary Links are followed, unlike in
    // run_compute_action.
    std::vector<std::pair<std::int64_t, std::uint16_t>> found;
    for (auto h = b_.find_first(by_from, ref); h != link_table::npos; h = b_.next_same(by_from, h)) {
        const std::uint16_t to = b_[h].ref2;
        const auto o = j_.find_first(by_key, to);
        if (o != object_table::npos) found.emplace_back(j_.order_of(o), to);
    }
    // Sorting brings repeated targets together for unique: Links to the Objects at places 5, 2 and
    // 5 leave 2 and 5.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::uint16_t> out;
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

// What a walk meets, in order: an Object that gives its text, or the end of a joining
// Object's piece (after its walk, or at once when it was visited before).
struct join_step {
    std::uint16_t ref = 0;  // 0: the end of a joining Object's piece
};

// Walks depth first with one stack entry per open joining Object. If joining Object A links to
// text X and joining B, and B to text Y and back to A, in that order, the steps are X, Y, 0 for
// the visited A, and 0 for the end of B.
std::vector<join_step> join_walk(std::uint16_t start) {
    traversed_.clear();
    std::vector<join_step> out;
    struct pending {
        std::vector<std::uint16_t> targets;
        std::size_t next = 0;
    };
    std::vector<pending> stack;
    // The start counts as visited from the outset, so a Link back to it ends at once and cycles
    // cannot run forever.
    traversed_.insert(start);
    stack.push_back({linked_objects(start)});
    while (!stack.empty()) {
        pending& top = stack.back();
        if (top.next == top.targets.size()) {
            stack.pop_back();
            // Only a nested joining Object gets an end marker; when the start itself is finished
            // the stack is empty and nothing is added.
            if (!stack.empty()) out.push_back({0});
            continue;
        }
        // The index moves on before any push, because push_back may relocate the entries and leave
        // top dangling.
        const std::uint16_t r = top.targets[top.next++];
        const object_row* o = find_object(r);
        // Text Objects are not entered in traversed_, so one linked from two joining Objects
        // appears in both pieces.
        if (!o || !is_join(o->action)) {
            out.push_back({r});
        } else if (!traversed_.insert(r).second) {
            out.push_back({0});
        } else {
            stack.push_back({linked_objects(r)});  // top is not used after this
        }
    }
    traversed_.clear();
    return out;
}

void join_richtext(std::uint16_t ref, const std::string& id) {
    close_text_windows_if_single();
    const window_id win = open_rich_text_window(ref, id, rich_open::normal, 0);
    if (win == no_window) return;
    const window_id control = rich_control(win);
    // A window already joined is read-only: brought forward, it is not filled again.
    if (richedit::rich_read_only(control)) return;
    // End markers add nothing here, and only Objects whose own action is Open Rich Text or Open
    // Hypertext contribute; others are passed over, whereas joined_hypertext takes the plain text
    // of each.
    for (const join_step& s : join_walk(ref)) {
        if (s.ref == 0) continue;
        const object_row* o = find_object(s.ref);
        if (!o) continue;
        if (o->action == ac::open_rich_text)
            insert_object_rich_text(s.ref, control);
        else if (o->action == ac::open_hypertext)
            richedit::insert_rich_text(control, "", o->contents);
    }
    gui::process_pending_events();
    // Set last, since the inserts come first and this flag is what a later Join tests to know that
    // the window is already filled.
    richedit::set_rich_read_only(control, true);
}

// ---------------------------------------------------------------- [SECTION] Clone fr File

std::optional<std::string> read_whole_file(const std::string& path, std::size_t cap) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    // The size is checked against the cap before memory is taken for it, and the error code form
    // reports failure without throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > cap) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Cut to the bytes really read, so a file that shrank after its size was taken leaves no zero
    // bytes at the end.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Shared steps

std::string text_or_file_text(const std::string& text) {
    // The first dot decides: "notes.txt" has three characters after it and is looked up, while
    // "a.b.txt" has five and stays text. A file that is found but cannot be loaded also gives the
    // text back.
    const std::size_t dot = text.find('.');
    if (text.size() >= 40 || dot == std::string::npos || text.size() - dot - 1 > 3) return text;
    const std::optional<std::string> path = find_existing_linked_file(text);
    if (!path) return text;
    return load_text_file(*path).value_or(text);
}

std::vector<std::string> text_lines(std::string_view text) {
    std::vector<std::string> out;
    for (;;) {
        const std::size_t lf = text.find('\n');
        // Without a further line feed lf is npos and substr takes the whole rest, so "a\r\nb\n"
        // gives "a", "b" and a last empty line.
        std::string_view line = text.substr(0, lf);
        if (line.ends_with('\r')) line.remove_suffix(1);
        out.emplace_back(line);
        if (lf == std::string_view::npos) return out;
        text.remove_prefix(lf + 1);
    }
}

std::optional<std::string> number_text(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0) return "0";  // -0 too
    char buffer[400];
    const double magnitude = std::fabs(value);
    // to_chars without a precision gives the shortest exact digits in the chosen form: 0.0001
    // stays "0.0001", 0.00005 becomes "5e-05" and 1e15 becomes "1e+15".
    const std::chars_format form =
        magnitude >= 1e-4 && magnitude < 1e15 ? std::chars_format::fixed : std::chars_format::scientific;
    const std::to_chars_result r = std::to_chars(std::begin(buffer), std::end(buffer), value, form);
    if (r.ec != std::errc{}) return std::nullopt;
    return std::string(buffer, r.ptr);
}

std::string joined_hypertext(std::uint16_t ref) {
    std::string out;
    for (const join_step& s : join_walk(ref)) {
        // An end marker adds only its line feed, so the steps X, Y, 0, 0 with texts "x" and "y"
        // give "x\ny\n\n\n". An Object without plain text still takes its line.
        if (s.ref != 0) out += get_plain_text(s.ref).value_or("");
        out += '\n';
    }
    return out;
}

std::optional<std::string> clone_contents_from(const std::string& path, const std::string& id) {
    const std::optional<std::string> file = read_whole_file(path, max_clone_file_size);
    if (!file) return std::nullopt;
    // rest and line are views into file, which must stay alive and unchanged for the whole loop.
    std::string_view rest = *file;
    constexpr std::string_view object_row_start = "j_(";
    while (!rest.empty()) {
        // Either break character ends a line; a CR LF pair just yields an extra empty line, which
        // fails the prefix test below.
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.starts_with(object_row_start)) continue;
        row_cursor c(line.substr(object_row_start.size()));
        object_row row;
        try {
            read_row_fields(c, row);
        } catch (const numbered_error&) {
            continue;  // a row of another form, as in an old file, holds no ID to compare
        }
        if (row.id == id) return std::move(row.contents);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- [SECTION] The rules

bool run_change_id(std::int32_t, std::uint16_t ref, const std::string&) {
    // This only opens the text box on the ID; no change or undo step is made here.
    if (!find_object(ref)) return false;
    mark_single_object(ref);
    open_textbox(frame_window(), textbox_mode::object_id, ref, 0);
    return true;
}

bool run_object_change(std::int32_t code, std::uint16_t ref, const std::string& extension) {
    // Handled before the lookup because it needs no Object: it completes even when ref names none.
    if (code == ac::toggle_level) {
        toggle_level(extension);
        return true;
    }
    const object_row* found = find_object(ref);
    if (!found) return false;
    // A copy, because the handlers show boxes and rewrite the Object table while still reading the
    // old row.
    const object_row o = *found;
    switch (code) {
        case ac::select_id: select_id(o); return true;
        case ac::spin: spin(o); return true;
        case ac::toggle_0_1: toggle_0_1(o); return true;
        case ac::toggle_droptext: toggle_droptext(o); return true;
        case ac::show_links:
            mark_object(ref);
            open_find_links(only_window(view_inst_).value_or(frame_window()));
            return true;
        default: break;
    }
    for (const style_toggle_row& t : style_toggle_)
        if (t.code == code) {
            toggle_style(o, code, t.mask);
            return true;
        }
    return false;
}

bool run_compute_action(std::int32_t code, std::uint16_t ref, const std::string& extension) {
    if (!find_object(ref)) return false;
    // An extension with a semicolon goes to object_action_descriptor instead; the linked Objects
    // and the recompute below are then skipped.
    if (extension.find(';') != std::string::npos) {
        object_action_descriptor(ref);
        return true;
    }
    // Evaluated once, before any target changes, so all targets get the same operand even if the
    // formula reads one of them. Without a value nothing is rewritten, but the recompute still
    // runs.
    const std::optional<formula_value> v = evaluate_object_text(extension, ref);
    if (v) {
        std::vector<object_row> changed;
        // New rows are gathered first and written together, giving one lock test and one undo
        // step. Two Links to one Object produce two equal rows, both from the old Contents, so an
        // increment of 1 still takes 2 to 3.
        for (auto h = b_.find_first(by_from, ref); h != link_table::npos; h = b_.next_same(by_from, h)) {
            if (is_temporary_link(b_[h])) continue;
            const object_row* target = find_object(b_[h].ref2);
            if (!target) continue;
            const std::optional<double> old = parse_real(target->contents);
            if (!old) continue;
            // With old Contents 2.5 and a value of 1, Increment gives "3.5" and Set gives "1". A
            // sum that overflows to infinity has no text, and that target is skipped.
            const std::optional<std::string> text = number_text(code == ac::compute_increment ? *old + v->value : v->value);
            if (!text || *text == target->contents) continue;
            changed.push_back(*target);
            changed.back().contents = *text;
            clear_value_cache(target->ref);
        }
        change_objects(changed, step_name(code));
    }
    recompute_document(get_para(para::compute_mode));
    mark_view_changed();
    return true;
}

bool run_join_action(std::int32_t code, std::uint16_t ref, const std::string&) {
    const std::optional<std::string> id = get_object_id(ref);
    if (!id) return false;
    if (only_window(view_inst_)) recompute_sequence();
    if (code == ac::join_richtext) {
        join_richtext(ref, *id);
        return true;
    }
    const std::string joined = joined_hypertext(ref);
    close_text_windows_if_single();
    action_window_opener(ref, joined, text_kind::object, false);
    return true;
}

bool run_clone_from_file(std::int32_t, std::uint16_t ref, const std::string& extension) {
    const std::optional<std::string> id = get_object_id(ref);
    if (!id) return false;
    const std::string name = ensure_mdr_extension(extension);
    if (!name.ends_with(".mdr")) return true;  // refused with its message
    std::optional<std::string> contents;
    if (const std::optional<std::string> path = resolve_linked_file(name)) contents = clone_contents_from(*path, *id);
    if (!contents) {
        // An unresolved name, an unreadable or too large file and a missing ID all end in this one
        // message.
        report_error("ID not found in %s", extension, 0);
        return true;
    }
    const std::optional<std::string> temp = get_temp_file_name();
    if (!temp) return true;
    try {
        write_text_file(*temp, *contents);
    } catch (const numbered_error& e) {
        report_error("Saving %s", *temp, e.number());
        return true;
    }
    // The opener gets the path of the temporary file and 0 for the Object, where Join Hypertext
    // passes ref and the text itself.
    action_window_opener(0, *temp, text_kind::text_file, true);
    return true;
}

}  // namespace mdr
