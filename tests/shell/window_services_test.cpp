// A synthesised click takes only the left or right button, and giving the focus never
// throws at its caller.
#include "shell/ui/window_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/hooks.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

TEST(WindowServices, ClickOnlyKnownButtonsAndFocusNeverThrows) {
    std::vector<int> clicks;
    hooks::shell.click_mouse = [&](int b) { clicks.push_back(b); };
    EXPECT_FALSE(simulate_mouse_click(3));
    EXPECT_FALSE(simulate_mouse_click(0));
    EXPECT_TRUE(simulate_mouse_click(1));
    EXPECT_TRUE(simulate_mouse_click(2));
    EXPECT_EQ(clicks, (std::vector<int>{1, 2}));

    EXPECT_NO_THROW(set_focus_quietly(42)) << "a window that is gone";
    testing_support::reset_all_hooks();
}

}  // namespace
}  // namespace mdr
