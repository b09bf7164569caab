/* WriteAll.cpp - a whole piece written to a file descriptor, short writes and EINTR included */
#include "WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

int writeAll(int fd, std::string_view bytes)
{
    const char *p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno ? errno : EIO;
        }
        if (n == 0)
            return EIO;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

} // namespace platform
