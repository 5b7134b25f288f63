// Whole-file copies: one capped read of the source, one atomic write of the target.
#include "platform/files/copy_file.h"

#include <sys/stat.h>

#include "platform/files/atomic_file.h"
#include "platform/files/whole_file.h"

namespace mdr {

void copy_file(const std::string& source, const std::string& target, std::size_t max_size) {
    struct stat st;
    std::string bytes = read_whole_file(source, max_size, &st);
    atomic_file copy(target);
    copy.write(bytes);
    copy.commit(st.st_mode & 0777);
}

}  // namespace mdr
