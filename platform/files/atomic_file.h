// Writing a file so that it is replaced whole or not at all: the bytes go to an unnamed
// temporary file in the target's folder, which is flushed, named and renamed over the target.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace mdr {

class atomic_file {
public:
    // Checks the target, then creates the temporary file in its folder. A link to a regular
    // file is followed; a target that exists and is not a regular file raises
    // not_regular_file_error, a dangling link dangling_link_error, a link loop 7000 + ELOOP,
    // all before anything is created. Raises 7000 + errno when the temporary file cannot
    // be created.
    explicit atomic_file(const std::string& path);
    // Without commit() the temporary file is removed and the target stays as it was.
    ~atomic_file();
    atomic_file(const atomic_file&) = delete;
    atomic_file& operator=(const atomic_file&) = delete;

    // Raises 7000 + errno on a failed write, 1112 when the disk takes fewer bytes and no
    // error is given.
    void write(std::string_view bytes);

    // Checks the target again, flushes and renames over it, keeping an existing target's
    // mode (a new file gets 0666 less the umask), then removes the temporary files that
    // killed saves of the same target left. Raises as the constructor and write do; the
    // target then stays as it was.
    void commit();
    // The same, giving the file exactly the permission bits of mode.
    void commit(mode_t mode);
    // As commit(), less the permission bits that allowed lacks (the file of a private
    // document's export stays as private as the document).
    void commit_within(mode_t allowed);

private:
    void commit_with(bool given, mode_t mode, mode_t allowed = 07777);

    std::string target_;
    std::string folder_;  // ends in "/", or empty for the current folder
    std::string temp_;    // empty while the temporary file has no name
    int fd_ = -1;
};

// Removes the temporaries of target that killed saves left in its folder: regular files
// of this user with target's tag whose lock no live save holds (a link is followed to its
// file). A save can be killed between naming its temporary and renaming it, so each
// commit, and each opening of a document, clears what an earlier run left. Failures are
// skipped. O(number of files in the folder).
void remove_stale_temporaries(const std::string& target);

// A fresh name for a temporary file of target in target's folder: a fixed prefix, a tag
// of target's file name (the same for every temporary of one target) and a random part.
// The name is 20 bytes long, whatever the length of target's.
std::string temporary_file_name(const std::string& target);

// On (the default) where the file system allows it, so that a killed save leaves no file.
// Tests turn it off to take the path of file systems that do not: a named temporary file
// that the next commit of the same target removes.
extern bool unnamed_temporaries;

// Error raised when a write stores fewer bytes than asked.
constexpr int short_write_error = 1112;

}  // namespace mdr
