// A limit on the size of every file the process writes, for the rest of a scope: writes
// past it fail with EFBIG, for the superuser too, as on a disk that fills up part way.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <stdexcept>

namespace mdr::testing_support {

class file_size_limit {
public:
    // keep_signal leaves SIGXFSZ as the process has it, for a test of the program's own handling.
    explicit file_size_limit(rlim_t bytes, bool keep_signal = false) {
        if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) throw std::runtime_error("getrlimit failed");
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &lower) != 0) throw std::runtime_error("setrlimit failed");
        // Without this the first write past the limit kills the test program.
        if (!keep_signal) old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        restore_handler_ = !keep_signal;
    }
    ~file_size_limit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        if (restore_handler_) ::signal(SIGXFSZ, old_handler_);
    }
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

private:
    rlimit old_{};
    sighandler_t old_handler_ = SIG_DFL;
    bool restore_handler_ = true;
};

}  // namespace mdr::testing_support
