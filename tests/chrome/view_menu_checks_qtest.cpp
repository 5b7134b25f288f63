// The display check marks an opened or cleared document brings: missing rows give the
// built-in defaults, and any value but 0 is on.
#include "levels/view_menu_checks.h"

#include <gtest/gtest.h>

#include "document/para_codes.h"
#include "document/params.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "support/program_reset.h"

namespace mdr {
namespace {

class ViewMenuChecks : public testing::Test {
protected:
    void SetUp() override { testing_support::reset_program_state(); }
    void TearDown() override { testing_support::reset_program_state(); }
};

// A document without parameter 364 must show no shadows: the painter reads the check.
TEST_F(ViewMenuChecks, DocumentWithoutParametersGetsTheDefaults) {
    set_menu_check(menu_tag::show_coordinates, 1);
    set_menu_check(menu_tag::lock, 1);
    sync_view_menu_checks();
    EXPECT_TRUE(is_menu_checked(menu_tag::hide_shadows));
    EXPECT_FALSE(is_menu_checked(menu_tag::show_coordinates));
    EXPECT_FALSE(is_menu_checked(menu_tag::hide_links));
    EXPECT_FALSE(is_menu_checked(menu_tag::lock));
}

TEST_F(ViewMenuChecks, ChecksFollowTheParameters) {
    set_para(para::show_coordinates, 1);
    set_para(para::hide_links, 2);  // any value but 0 is on
    set_para(para::file_locked, 1);
    set_para(para::hide_shadows, 0);
    set_menu_check(menu_tag::hide_shadows, 1);
    sync_view_menu_checks();
    EXPECT_TRUE(is_menu_checked(menu_tag::show_coordinates));
    EXPECT_TRUE(is_menu_checked(menu_tag::hide_links));
    EXPECT_TRUE(is_menu_checked(menu_tag::lock));
    EXPECT_FALSE(is_menu_checked(menu_tag::hide_shadows));
    sync_menu_check(para::hide_shadows, menu_tag::hide_shadows, 0);
    EXPECT_TRUE(is_menu_checked(menu_tag::hide_shadows));
}

}  // namespace
}  // namespace mdr
