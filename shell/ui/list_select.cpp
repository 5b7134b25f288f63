// The list pick's dialog: the list, the chosen item's text above it, OK and Cancel.
#include "shell/ui/list_select.h"


#include "platform/gui/dialogs.h"
#include "shell/ui/dialog_common.h"

namespace mdr {

namespace {

using namespace list_select_ctl;

// Runs a modal pick from a list. On create the handler fills the list box and selects the initial
// item; each later list event copies the selected line into the read-only edit above it. A click
// on OK stores the choice in a local that the handler captures by reference, and the function
// returns it only if the dialog also ends with the OK code. Event kinds other than create and
// control go to common_dialog_steps.
const gui::control_template list_select_controls[] = {
    {chosen_text, gui::control_kind::edit, "", 0, 0, 1, 2, false, gui::control_style::read_only},
    {item_list, gui::control_kind::list_box, "", 1, 0, 1, 2, true},
    {gui::ok_id, gui::control_kind::default_button, "&OK", 2, 0},
    {gui::cancel_id, gui::control_kind::button, "&Cancel", 2, 1},
};

void show_chosen(window_id dlg) {
    const std::optional<int> at = gui::list_selection(dlg, item_list);
    const std::vector<std::string> items = gui::list_items(dlg, item_list);
    // No selection gives an empty text, which clears the edit.
    gui::set_control_text(dlg, chosen_text, at && *at < static_cast<int>(items.size()) ? items[*at] : std::string());
}

}  // namespace

std::optional<list_choice> select_from_list(int initial, const std::vector<std::string>& items,
                                            const std::string& caption, window_id parent) {
    const gui::dialog_template t{list_select_dialog_id, caption, 134, 107, gui::dialog_layout::grid, true,
                                 list_select_controls};
    std::optional<list_choice> chosen;
    const int code = gui::run_modal_dialog(t, parent, [&](window_id dlg, const gui::event& e) -> gui::result {
        switch (e.kind) {
            case gui::event_kind::create:
                dialog_open_hook(dlg, list_select_dialog_id, 0);
                for (const std::string& item : items) gui::add_list_item(dlg, item_list, item);
                // With three items, 0 to 2 are selected here; -1 or 3 selects nothing.
                if (initial >= 0 && initial < static_cast<int>(items.size())) gui::set_list_selection(dlg, item_list, initial);
                // Called directly so that the edit is filled from the start, without relying on a
                // list event.
                show_chosen(dlg);
                return 0;
            case gui::event_kind::control:
                if (e.control_id == item_list) {
                    show_chosen(dlg);
                    return 0;
                }
                if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) {
                    const std::optional<int> at = gui::list_selection(dlg, item_list);
                    // With nothing selected, chosen stays empty and OK answers none.
                    if (at && *at >= 0 && *at < static_cast<int>(items.size())) chosen = list_choice{*at, items[*at]};
                }
                return std::nullopt;
            default: break;
        }
        return common_dialog_steps(dlg, e);
    });
    if (code != gui::ok_id) return std::nullopt;
    return chosen;
}

}  // namespace mdr
