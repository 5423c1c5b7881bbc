#pragma once
// A file size limit for this process while it lives: writes beyond it fail as on a full
// disk, on a real file (the results file refuses devices such as /dev/full).
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool ok() const { return ok_; }
    void lift()
    {
        if (ok_)
            ::setrlimit(RLIMIT_FSIZE, &before_);
        ok_ = false;
    }

private:
    rlimit before_{};
    bool ok_ = false;
};
