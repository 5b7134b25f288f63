// Recompute and the compute menu's commands.
#include "compute/recompute.h"
#include "shell/state/change_marks.h"

#include <vector>

#include "compute/compute_dialog.h"
#include "compute/critical_path.h"
#include "compute/formula_eval.h"
#include "document/derived.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"
#include "viewport/slideshow_state.h"

namespace mdr {

namespace {

void recompute_command() { recompute_document(get_para(para::compute_mode)); }

bool compute_dialog_command(int, int) {
    // Without a frame window no dialog opens, yet the command still counts as handled.
    if (const std::optional<window_id> frame = only_window(main_inst_)) compute_dialog_open(*frame);
    return true;
}

using enum focus_rule;
namespace tag = menu_tag;

// Tag                 Rules                           Focus    Locked
constexpr command_row compute_commands_[] = {
    {tag::compute,     {compute_dialog_command},       diagram},
    {tag::recompute,   {plainly<recompute_command>}},
};

}  // namespace

void recompute_document(int mode) {
    if (mode == compute_mode::none) return;
    mark_view_changed();
    reset_formula_errors();
    if (mode == compute_mode::objects) {
        // 0 stands for all Objects here. Stale values must go first, or formulas would be computed
        // from them.
        clear_value_cache(0);
        const formula_session session(true);
        // The refs are copied out because evaluating a formula may show an error box, whose event
        // loop could change the table under a running iteration.
        std::vector<std::uint16_t> refs;
        refs.reserve(j_.size());
        for (const object_row& o : j_) refs.push_back(o.ref);
        // The value itself is not needed; the call is made for the computing it causes.
        for (std::uint16_t ref : refs) (void)get_object_value(ref);
        mark_document_changed();
    } else if (mode == compute_mode::critical_path) {
        pert_compute(pert_mode::compute);
    }
    // An error box's own event loop may have painted the view with half the values.
    mark_view_changed();
}

void recompute_after_edits() {
    if (get_para(para::manual_recompute) != 0 || is_slideshow_running()) return;
    const int mode = get_para(para::compute_mode);
    // Read before recompute_document, which in mode 1 marks the document changed itself. Only a
    // document with no changes beforehand has that mark taken back; one with unsaved edits keeps
    // it, and so does any mark made by the critical path mode.
    const bool saved = mindarafile_changed_.empty();
    recompute_document(mode);
    if (saved && mode == compute_mode::objects) clear_document_changed();
}

std::span<const command_row> compute_command_rows() { return compute_commands_; }

}  // namespace mdr
