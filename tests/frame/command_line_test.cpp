// The switches a start hands over and the reading of the argument list: each argument on
// its own, a switch only as the sole argument, "--" before a name that reads like a switch,
// --open for the desktop's document, names as written.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/command_line.h"
#include "frame/single_instance.h"
#include "shell/commands/menu_tags.h"

namespace mdr {
namespace {

// The whole list is compared at once, so a switch added, dropped, moved or given another tag fails
// here until the expected list is changed with it.
TEST(SwitchTable, HoldsTheTwelveSwitchesInTheirOrder) {
    const std::vector<std::pair<std::string, int>> expected = {
        {"/back", menu_tag::back},           {"/esc", menu_tag::close_all},      {"/forward", menu_tag::forward},
        {"/home", menu_tag::home_file},      {"/levelup", menu_tag::level_up},   {"/leveldn", menu_tag::level_down},
        {"/paste", menu_tag::paste},         {"/recompute", menu_tag::recompute}, {"/refresh", menu_tag::refresh},
        {"/reload", menu_tag::reload},       {"/zoomin", menu_tag::zoom_in},     {"/zoomout", menu_tag::zoom_out},
    };
    std::vector<std::pair<std::string, int>> table;
    // Each row becomes a plain pair, so that one comparison covers spelling, tag and order
    // together.
    for (const cmdline_row& r : mindara_cmdline_) table.emplace_back(std::string(r.command_switch), r.tag);
    EXPECT_EQ(table, expected);
    EXPECT_EQ(command_line_switch_tag("/zoomin"), menu_tag::zoom_in);
    // The lookup is exact: another case, a mere prefix, a blank at either end or a missing slash
    // finds no tag. "/u" has no row here either, though read_start_arguments keeps it as a switch.
    for (const char* not_one : {"/ZoomIn", "/zoom", "/u", " /zoomin", "/zoomin ", "zoomin", ""})
        EXPECT_EQ(command_line_switch_tag(not_one), std::nullopt) << not_one;
}

struct arguments_case {
    const char* what;
    std::vector<std::string> arguments;
    // A switch stands bare and a name stands in double quotes, which is how the two are told
    // apart; empty when there is nothing to open or run.
    std::string command_line;
    // Filled only by --open with a name after it: the full path, without quotes.
    std::string hand_over;
    // What follows the first name; it is set aside, not joined to that name.
    std::vector<std::string> ignored;
};

// A lone "/ZoomIn" stays a switch with its spelling kept, although command_line_switch_tag finds
// only the lower-case form. "/u" gets no such leeway: "/U" is quoted as a name.
TEST(StartArguments, ReadsEachArgumentOnItsOwn) {
    // A relative --open name is resolved against the working directory, so "x/../Plan.mdr" is
    // expected as this folder plus "/Plan.mdr".
    const std::string here = std::filesystem::current_path().string();
    const arguments_case cases[] = {
        {"nothing", {}, "", "", {}},
        {"a switch as written", {"/ZoomIn"}, "/ZoomIn", "", {}},
        {"uninstall", {"/u"}, "/u", "", {}},
        {"/U is no switch but a name", {"/U"}, "\"/U\"", "", {}},
        {"no switch of the table", {"/zoom"}, "\"/zoom\"", "", {}},
        {"a name keeps its case and blanks", {"/home/Ann/My Plan.MDR"}, "\"/home/Ann/My Plan.MDR\"", "", {}},
        {"a switch beside a name is a name", {"/zoomin", "b.mdr"}, "\"/zoomin\"", "", {"b.mdr"}},
        {"two names do not join", {"a", "b.mdr"}, "\"a\"", "", {"b.mdr"}},
        {"-- before a switch-like name", {"--", "/u"}, "\"/u\"", "", {}},
        {"-- alone", {"--"}, "", "", {}},
        {"the desktop's document", {"--open", "/d/Plan.mdr"}, "\"/d/Plan.mdr\"", "/d/Plan.mdr", {}},
        {"the desktop's document made full", {"--open", "x/../Plan.mdr"}, "\"" + here + "/Plan.mdr\"", here + "/Plan.mdr", {}},
        {"--open with nothing", {"--open"}, "", "", {}},
        {"--open after -- is a name", {"--", "--open", "a.mdr"}, "\"--open\"", "", {"a.mdr"}},
    };
    for (const arguments_case& c : cases) {
        const start_arguments got = read_start_arguments(c.arguments);
        EXPECT_EQ(got.command_line, c.command_line) << c.what;
        EXPECT_EQ(got.hand_over_document, c.hand_over) << c.what;
        EXPECT_EQ(got.ignored, c.ignored) << c.what;
    }
}

TEST(OpenCommand, NamesTheDocumentWithItsCaseKept) {
    EXPECT_EQ(open_command("/a/B c.mdr"), "[open(\"/a/B c.mdr\")]");
    struct open_case {
        std::string text;
        // No value means the text is not an open command at all.
        std::optional<std::string> name;
    };
    // The word "open" matches in any case, but the bracket and the opening quote are required. The
    // name ends at the first closing quote, so trailing text is dropped, and runs to the end of
    // the text when no quote closes it.
    const open_case cases[] = {
        {"[open(\"/a/B c.mdr\")]", "/a/B c.mdr"},
        {"[OPEN(\"/Plans/X.mdr\")]", "/Plans/X.mdr"},
        {"[open(\"/x.mdr\")]\")]", "/x.mdr"},
        {"[open(\"/x.mdr", "/x.mdr"},
        {"[open(/x.mdr)]", std::nullopt},
        {"open(\"/x.mdr\")", std::nullopt},
        {"/zoomin", std::nullopt},
        {"", std::nullopt},
    };
    for (const open_case& c : cases) EXPECT_EQ(open_command_name(c.text), c.name) << c.text;
}

}  // namespace
}  // namespace mdr
