// Mounted volumes as drives: the mount table read with its escapes, pseudo file systems left
// out, "/" always first, and a path's volume the deepest mount point above it.
#include "platform/gui/volumes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mdr::gui {
namespace {

TEST(Volumes, MountTableGivesTheVolumesThatHoldFiles) {
    const std::string table =
        "proc /proc proc rw 0 0\n"
        "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
        "overlay / overlay rw 0 0\n"
        "sysfs /sys sysfs rw 0 0\n"
        "/dev/sda2 /home ext4 rw 0 0\n"
        "/dev/sda2 /home ext4 rw 0 0\n"
        "broken line\n"
        "tmpfs /tmp tmpfs rw 0 0\n";
    EXPECT_EQ(volumes_of_mount_table(table), (std::vector<std::string>{"/", "/home", "/media/usb stick", "/tmp"}));
    // Whatever the table, "/" is offered.
    EXPECT_EQ(volumes_of_mount_table(""), std::vector<std::string>{"/"});
    EXPECT_FALSE(mounted_volumes().empty());
}

TEST(Volumes, APathLiesOnTheDeepestMountAboveIt) {
    const std::vector<std::string> volumes{"/", "/home", "/home/shared"};
    struct row {
        const char* path;
        int volume;
    };
    const row rows[] = {
        {"/", 0}, {"/etc", 0}, {"/home", 1}, {"/home/ann/pics", 1}, {"/homework", 0}, {"/home/shared/x", 2}, {"rel", -1},
    };
    for (const row& r : rows) EXPECT_EQ(volume_of_path(volumes, r.path), r.volume) << r.path;
}

}  // namespace
}  // namespace mdr::gui
