#pragma once

#include <csignal>
#include <sys/resource.h>

// A full disk for this process: files may grow to `bytes` while it lives
// (RLIMIT_FSIZE, which also holds for root, unlike a read-only folder).
class DiskSpace
{
public:
    explicit DiskSpace(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
        ::getrlimit(RLIMIT_FSIZE, &Saved);
        rlimit limit = Saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskSpace() { ::setrlimit(RLIMIT_FSIZE, &Saved); }
    DiskSpace(const DiskSpace &) = delete;
    DiskSpace &operator=(const DiskSpace &) = delete;

private:
    rlimit Saved{};
};
