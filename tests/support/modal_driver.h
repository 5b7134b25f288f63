// Drives a modal dialog from inside its own loop: a hidden helper window gets a posted turn,
// waits for the dialog to be registered, then acts on it as the user would.
#pragma once

#include <functional>

#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"

namespace mdr::testing_support {

class modal_driver {
public:
    modal_driver() {
        gui::window_spec desc;
        desc.visible = false;
        desc.kind = gui::window_kind::frame;
        desc.on_event = [this](window_id self, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::user) return std::nullopt;
            // A modal dialog may register as modeless (Find Text does): both tables are looked at.
            const auto is_it = [this](const dialog_row& d) { return d.dialog_id == dialog_id_; };
            const auto h = modaldlg_inst_.find_first_if(is_it);
            const auto m = modelessdlg_inst_.find_first_if(is_it);
            // The turn may come before the dialog is up; then it waits another turn, taken
            // after the posted calls too, since one of them may be what opens the dialog.
            if (h == modaldlg_inst_.npos && m == modelessdlg_inst_.npos) {
                gui::post_call([self] { gui::post_event(self, gui::event{}); });
                return 0;
            }
            actions_(h != modaldlg_inst_.npos ? modaldlg_inst_[h].win : modelessdlg_inst_[m].win);
            return 0;
        };
        helper_ = gui::create_window(desc);
    }
    ~modal_driver() { gui::destroy_window(helper_); }
    modal_driver(const modal_driver&) = delete;
    modal_driver& operator=(const modal_driver&) = delete;

    // Runs open, which shows the modal dialog dialog_id; actions run inside it and must end it.
    template <class Open>
    auto run(int dialog_id, std::function<void(window_id)> actions, Open&& open) {
        dialog_id_ = dialog_id;
        actions_ = std::move(actions);
        gui::post_event(helper_, gui::event{});
        return open();
    }

private:
    window_id helper_ = no_window;
    int dialog_id_ = 0;
    std::function<void(window_id)> actions_;
};

}  // namespace mdr::testing_support
