// The switch table and the reading of the argument list.
#include "frame/command_line.h"

#include <filesystem>
#include <system_error>

#include "document/read_ahead.h"
#include "files/document_cipher.h"
#include "shell/commands/menu_tags.h"
#include "shell/util/strings.h"
#include "view/view_window.h"

namespace mdr {

// switch         menu command
const cmdline_row mindara_cmdline_[12] = {
    {"/back", menu_tag::back},              // File > Back
    {"/esc", menu_tag::close_all},          // Window > Close All
    {"/forward", menu_tag::forward},        // File > Forward
    {"/home", menu_tag::home_file},              // File > Home
    {"/levelup", menu_tag::level_up},       // View > Level Up
    {"/leveldn", menu_tag::level_down},     // View > Level Down
    {"/paste", menu_tag::paste},            // Edit > Paste
    {"/recompute", menu_tag::recompute},    // Tools > Recompute
    {"/refresh", menu_tag::refresh},        // View > Refresh
    {"/reload", menu_tag::reload},          // File > Reload
    {"/zoomin", menu_tag::zoom_in},         // Zoom > Zoom In
    {"/zoomout", menu_tag::zoom_out},       // Zoom > Zoom Out
};

// The table's switches are lower case, so a caller that accepts "/ZoomIn" must lower it first, as
// read_start_arguments does.
std::optional<int> command_line_switch_tag(std::string_view text) {
    for (const cmdline_row& row : mindara_cmdline_)
        if (row.command_switch == text) return row.tag;
    return std::nullopt;
}

namespace {

std::string quoted(const std::string& name) { return '"' + name + '"'; }

// Resolves against the current directory and folds "." and ".." by text alone, so the file need
// not exist: "a/../b.mdr" started in /home/x gives /home/x/b.mdr. On an error the name comes back
// as given.
std::string full_name(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(name, ec);
    return ec ? name : full.lexically_normal().string();
}

}  // namespace

start_arguments read_start_arguments(const std::vector<std::string>& arguments) {
    start_arguments out;
    if (arguments.empty()) return out;
    std::size_t first_name = 0;
    // Without this return a lone "--open" would reach the loop below and be quoted as a document's
    // name.
    if (arguments[0] == open_option && arguments.size() == 1) return out;
    if (arguments.size() == 1 && arguments[0] != "--") {
        const std::string& only = arguments[0];
        // Only the lookup ignores letter case, and "/u" must match exactly. A sole argument that
        // is no switch goes on to the loop as a document.
        if (only == "/u" || command_line_switch_tag(ascii_lower(only))) {
            out.command_line = only;
            return out;
        }
    } else if (arguments[0] == "--") {
        // With "--" alone the loop has nothing to read and the command line stays empty.
        first_name = 1;
    } else if (arguments[0] == open_option && arguments.size() > 1) {
        first_name = 1;
        out.hand_over_document = full_name(arguments[1]);
    }
    // "--open a.mdr b.mdr" starts at index 1: the full name of a.mdr is quoted and b.mdr is
    // ignored.
    for (std::size_t i = first_name; i < arguments.size(); ++i) {
        if (i == first_name)
            out.command_line = quoted(out.hand_over_document.empty() ? arguments[i] : out.hand_over_document);
        else
            out.ignored.push_back(arguments[i]);
    }
    return out;
}

void read_start_document_ahead(const start_arguments& start) {
    if (start.command_line.empty()) return;
    const std::string file = start_document_name(start.command_line);
    // ".mdr" may stand anywhere in the name and in any letter case, so "x.MDR.bak" passes this
    // test too.
    if (ascii_lower(file).find(".mdr") == std::string::npos || is_enciphered_document_name(file)) return;
    start_read_ahead(file);
}

}  // namespace mdr
