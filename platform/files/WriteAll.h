/* WriteAll.h - writing every byte of a piece to a file descriptor */
#pragma once

#include <string_view>

namespace platform {

/* Writes all of bytes to fd, going on after short writes and interrupted
   calls. Answers 0, or the errno of the write that failed (EIO when the
   system wrote nothing without saying why). */
int writeAll(int fd, std::string_view bytes);

} // namespace platform
