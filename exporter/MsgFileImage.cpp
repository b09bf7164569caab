/* MsgFileImage.cpp - little-endian integers and the checked write of a message file image */
#include "MsgFileImage.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace exporter {

void storeLe32(char *out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void MsgFileImage::appendLe32(uint32_t value)
{
    char bytes[4];
    storeLe32(bytes, value);
    m_bytes.append(bytes, 4);
}

void MsgFileImage::putLe32(size_t offset, uint32_t value) { storeLe32(m_bytes.data() + offset, value); }

bool MsgFileImage::writeTo(int fd) const
{
    /* Linux writes at most about 2 GiB in one call. */
    constexpr size_t Chunk = size_t(1) << 30;
    size_t done = 0;
    while (done < m_bytes.size()) {
        const ssize_t written = ::write(fd, m_bytes.data() + done, std::min(Chunk, m_bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

} // namespace exporter
