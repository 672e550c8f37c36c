// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A disk that fills up part-way, for any writer in the process: while the object lives, every write
// past the given file size fails with EFBIG. SIGXFSZ is ignored meanwhile, so the failing write
// returns an error instead of ending the test.

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

namespace zud4::test {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) {
            throw std::runtime_error("cannot read the file size limit");
        }
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            std::signal(SIGXFSZ, previous_handler_);
            throw std::runtime_error("cannot set the file size limit");
        }
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_handler_)(int) = SIG_DFL;
};

} // namespace zud4::test
