// The stored rectangle of a text window: four edges in units of 8 pixels, one byte each, with
// negative edges at 0 and edges past 2040 pixels held at 255 units instead of spilling into
// the neighbouring byte.
#include "textwin/window_manager.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace mdr {
namespace {

struct packing_case {
    const char* name;
    gui::screen_rect outer;
    std::uint32_t packed;
    gui::screen_rect unpacked;
};

const packing_case packing_cases[] = {
    {"negative left, odd edges", {-5, 13, 310, 199}, 75288u, {0, 8, 304, 192}},
    {"all edges at 2040", {2040, 2040, 2040, 2040}, 0xFFFFFFFFu, {2040, 2040, 2040, 2040}},
    {"edges past 2040 stay in their byte", {100, 2047, 2048, 5000}, 0x0CFFFFFFu, {96, 2040, 2040, 2040}},
    {"a wide screen's right half", {1900, 0, 3840, 1080}, 0xED00FF87u, {1896, 0, 2040, 1080}},
    {"all negative", {-30, -1, -8, -2000}, 0u, {0, 0, 0, 0}},
};

TEST(StoredTextWindowRect, PacksAndUnpacks) {
    for (const packing_case& c : packing_cases) {
        EXPECT_EQ(pack_rect(c.outer), c.packed) << c.name;
        EXPECT_EQ(unpack_rect(c.packed), c.unpacked) << c.name;
        EXPECT_EQ(pack_rect(unpack_rect(c.packed)), c.packed) << c.name;
    }
}

TEST(StoredTextWindowRect, StoringIsHeldWhileSuspendedOrDocked) {
    reset_window_manager();
    EXPECT_EQ(select_rect_to_store(7, 3), 7u);
    suspend_ltrb_.push_back({});
    EXPECT_EQ(select_rect_to_store(7, 3), 3u);
    suspend_ltrb_.clear();
    set_dock_mode(1);
    EXPECT_EQ(select_rect_to_store(7, 3), 3u);
    reset_window_manager();
}

TEST(DockHeight, NeverBelowTwentyAndModeLimited) {
    reset_window_manager();
    EXPECT_EQ(dock_height(), 50);
    set_dock_height(12);
    EXPECT_EQ(dock_height(), 20);
    set_dock_height(90);
    EXPECT_EQ(dock_height(), 90);
    set_dock_mode(7);
    EXPECT_EQ(get_dock_mode(), 1);
    set_dock_mode(-3);
    EXPECT_EQ(get_dock_mode(), 0);
    reset_window_manager();
}

}  // namespace
}  // namespace mdr
