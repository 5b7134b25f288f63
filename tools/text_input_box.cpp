// The text-input box.
#include "tools/text_input_box.h"

#include "platform/gui/dialogs.h"
#include "shell/ui/dialog_common.h"

namespace mdr {

namespace {

using namespace text_input_ctl;
using gui::control_kind;
namespace cs = gui::control_style;

// The prompt and the entry have no text here because the create event fills both in for each call.
const gui::control_template input_controls[] = {
    {prompt, control_kind::static_text, "", 0, 0, 1, 2, true, cs::none},
    {entry, control_kind::edit, "", 1, 0, 1, 2},
    {gui::ok_id, control_kind::default_button, "&OK", 2, 0},
    {gui::cancel_id, control_kind::button, "&Cancel", 2, 1},
};

}  // namespace

// An empty string means OK with nothing typed, and no value means the box ended in another way, so
// callers must keep the two apart.
std::optional<std::string> input_text_box(const std::string& title, const std::string& prompt_text,
                                          const std::string& initial, window_id owner) {
    const gui::dialog_template t{text_input_dialog_id, title, 160, 60, gui::dialog_layout::grid, true, input_controls};
    std::optional<std::string> typed;
    const int code = gui::run_modal_dialog(t, owner, [&](window_id dlg, const gui::event& e) -> gui::result {
        switch (e.kind) {
            case gui::event_kind::create:
                dialog_open_hook(dlg, text_input_dialog_id, 0);
                gui::set_control_text(dlg, prompt, prompt_text);
                gui::set_control_text(dlg, entry, initial);
                return 0;
            case gui::event_kind::control:
                // The entry is read at the click, while the dialog still exists; after
                // run_modal_dialog returns there is no control left to ask.
                if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked)
                    typed = gui::get_control_text(dlg, entry);
                return std::nullopt;
            default: break;
        }
        // Reached only by events other than create and control, which return above.
        return common_dialog_steps(dlg, e);
    });
    // The result code decides, so text already stored in typed is dropped unless the dialog ended
    // with OK.
    if (code != gui::ok_id) return std::nullopt;
    return typed;
}

}  // namespace mdr
