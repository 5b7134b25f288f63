// The mounted volumes of the machine, as the folder choosers offer them in place of drives:
// their mount points, read from the kernel's mount table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mdr::gui {

// The mount points of the volumes that hold files (pseudo file systems such as proc, sysfs
// and cgroup left out), "/" first and the others in name order, without repeats.
std::vector<std::string> mounted_volumes();

// The same from the text of a mount table ("device mount-point type options ..." a line,
// with the octal escapes of /proc/self/mounts).
std::vector<std::string> volumes_of_mount_table(std::string_view table);

// The volume of volumes that holds path: the longest mount point that is path itself or one
// of its parent folders; -1 when none is.
int volume_of_path(const std::vector<std::string>& volumes, std::string_view path);

}  // namespace mdr::gui
