/* FileSizeLimit.h - writes past a size fail as on a full disk, for the tests of failing writes */
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace test_files {

/* Limits the size of files this process writes until the end of the
   scope: writes beyond the limit fail with EFBIG instead of raising a
   signal. */
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cut{limit, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &cut);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

} // namespace test_files
