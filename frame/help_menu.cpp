// The Help menu: its topics, the Getting Started manual, the maker's page, the support topic
// and About. The manual and the maker's page ship with the help; nothing is downloaded.
#include "frame/help_menu.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

#include "compute/object_actions.h"
#include "document/action_codes.h"
#include "platform/help/help_window.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/about_window.h"
#include "shell/ui/error_reporter.h"

namespace mdr {

namespace {

// The maker's home page: the help's start page, opened in the user's browser.
constexpr std::string_view maker_home_page = "contents.html";
// The Getting Started manual, in the help folder.
constexpr std::string_view manual_page = "manual/manual.html";

struct help_menu_row {
    int tag;
    int topic;
};
// Help-menu tag, the topic it shows.
constexpr help_menu_row topic_items_[] = {
    {menu_tag::help_topics, help_topic::contents},
    {menu_tag::new_in_program, help_topic::new_in},
    {menu_tag::tutorial, help_topic::tutorial},
    {menu_tag::hot_keys, help_topic::hot_keys},
    {menu_tag::how_to, help_topic::how_to},
    {menu_tag::tips, help_topic::tips},
    {menu_tag::glossary, help_topic::glossary},
    {menu_tag::license_agreement, help_topic::license},
    {menu_tag::email_maker, help_topic::support},  // no mail address: the support topic
};

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

void show_manual() {
    const std::string page = help_file(manual_page);
    if (!exists(page)) {
        const std::string folder = page.substr(0, page.rfind('/') + 1);
        seams::user_output.information_box(insert_argument("Cannot find the manual in %s", folder), "Getting Started Manual");
        return;
    }
    help::show_help_file(page, help_file(maker_home_page), only_window(main_inst_).value_or(no_window));
}

}  // namespace

bool do_help_menu_command(int tag) {
    for (const help_menu_row& r : topic_items_)
        if (r.tag == tag) {
            show_help(r.topic);
            return true;
        }
    switch (tag) {
        case menu_tag::getting_started_manual: show_manual(); return true;
        case menu_tag::open_maker_web: run_object_action(action_code::open_file, 0, help_file(maker_home_page)); return true;
        case menu_tag::about:
            if (const std::optional<window_id> frame = only_window(main_inst_)) show_about_window(*frame);
            return true;
        default: return false;
    }
}

}  // namespace mdr
