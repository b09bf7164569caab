/* OutputFile.cpp - buffered POSIX file output with every failure kept */
#include "OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellora {
namespace {

/* Large enough that a document of 200,000 messages takes a few hundred
   system calls, small enough not to matter next to the records. */
constexpr size_t FlushSize = 1 << 20;

} // namespace

OutputFile::~OutputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool OutputFile::create(const std::string &path, bool exclusive)
{
    m_error = 0;
    m_buffer.clear();
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
    m_fd = ::open(path.c_str(), flags, 0666);
    if (m_fd < 0) {
        m_error = errno ? errno : EIO;
        return false;
    }
    m_buffer.reserve(FlushSize + 64 * 1024);
    return true;
}

void OutputFile::write(std::string_view text)
{
    if (m_error != 0 || m_fd < 0)
        return;
    m_buffer.append(text);
    if (m_buffer.size() >= FlushSize)
        flushBuffer();
}

void OutputFile::flushBuffer()
{
    const char *p = m_buffer.data();
    size_t left = m_buffer.size();
    while (left > 0 && m_error == 0) {
        const ssize_t n = ::write(m_fd, p, left);
        if (n < 0) {
            if (errno != EINTR)
                m_error = errno ? errno : EIO;
            continue;
        }
        if (n == 0) {
            m_error = EIO;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    m_buffer.clear();
}

bool OutputFile::close()
{
    if (m_fd < 0)
        return m_error == 0;
    if (m_error == 0)
        flushBuffer();
    if (::close(m_fd) != 0 && m_error == 0)
        m_error = errno ? errno : EIO;
    m_fd = -1;
    return m_error == 0;
}

bool pathExists(const std::string &path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

RemoveUnlessKept::~RemoveUnlessKept()
{
    if (!m_keep)
        ::unlink(m_path.c_str());
}

std::string OutputFile::errorText() const
{
    return m_error ? std::string(strerror(m_error)) : std::string();
}

} // namespace pellora
