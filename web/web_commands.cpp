// The web subsystem's rows of the frame's command table.
#include "web/web_commands.h"

#include <optional>
#include <string>
#include <vector>

#include "compute/object_actions.h"
#include "document/action_codes.h"
#include "document/entities.h"
#include "files/file_state.h"
#include "platform/error.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "web/file_information.h"
#include "web/internet_settings.h"
#include "web/mail.h"
#include "web/open_from_web.h"

namespace mdr {

namespace {

// Adapts a function that takes the frame window to the signature of a command row; as open is a
// template argument, each instantiation is a plain function that fits the table. The tag and key
// state are ignored. Without a frame nothing is opened, yet the result is still true.
template <auto open>
bool on_frame(int, int) {
    if (const std::optional<window_id> frame = only_window(main_inst_)) open(*frame);
    return true;
}

}  // namespace

bool send_document_to_server(int, int) {
    if (marked_obj_.empty()) {
        const std::optional<current_file> cur = current_file_name();
        // Without a current file there is nothing to send. The function returns true on every
        // path, so the result says nothing about success.
        if (!cur) return true;
        try {
            run_object_action(action_code::send_to_server, 0, read_text_file(cur->full_name));
        } catch (const numbered_error& e) {
            report_error("Reading %s", cur->full_name, e.number());
        }
        return true;
    }
    // The marks can change while a request is made: the Objects are taken first.
    std::vector<std::uint16_t> refs;
    for (const marked_ref_row& m : marked_obj_) refs.push_back(m.ref);
    for (std::uint16_t ref : refs) {
        // Each Contents is read just before its own request, so one changed by an earlier request
        // goes out in its changed form.
        const std::optional<std::string> contents = get_object_contents(ref);
        if (contents && !contents->empty()) run_object_action(action_code::send_to_server, 0, *contents);
    }
    return true;
}

namespace {

namespace tag = menu_tag;

// Tag                          Rules
constexpr command_row web_commands_[] = {
    {tag::open_from_web,        {on_frame<open_from_web>}},
    {tag::internet_settings,    {on_frame<open_internet_settings>}},
    {tag::send_to_server,       {send_document_to_server}},
    {tag::send_to_mail,         {send_to_mail_recipient}},
    {tag::file_information,     {open_file_information}},
};

}  // namespace

// The span points into an array of static storage, so it stays valid while the program runs.
std::span<const command_row> web_command_rows() { return web_commands_; }

}  // namespace mdr
