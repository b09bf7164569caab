/* FileBytes.cpp - mapping a message file, or copying one from memory */
#include "FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace msgfile {

FileBytes::~FileBytes()
{
    // Mapped bytes are unmapped and copied ones deleted; an empty object holds null, which
    // delete[] accepts.
    if (m_mapped)
        munmap(const_cast<unsigned char *>(m_data), m_size);
    else
        delete[] m_data;
}

bool FileBytes::map(const char *path, std::string &reason, bool &missing)
{
    missing = false;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // missing is set only for an absent file or path component, so the caller can tell that
        // case apart from other open failures.
        missing = error == ENOENT || error == ENOTDIR;
        char text[128];
        reason = std::string("open: ") + strerror_r(error, text, sizeof text);
        return false;
    }
    struct stat info {};
    // Directories, devices and pipes are refused, along with a failed fstat.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        reason = "open: not a regular file";
        return false;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    // An empty file succeeds with no data and size 0, which the later checks reject.
    if (size == 0) { /* nothing to map; the checks refuse it */
        ::close(fd);
        return true;
    }
    void *mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // errno is saved before close can overwrite it; the mapping stays valid after the descriptor
    // is closed.
    const int error = errno;
    ::close(fd);
    if (mapped == MAP_FAILED) {
        char text[128];
        reason = std::string("open: cannot map the file: ") + strerror_r(error, text, sizeof text);
        return false;
    }
    m_data = static_cast<const unsigned char *>(mapped);
    m_size = size;
    m_mapped = true;
    return true;
}

void FileBytes::copy(const void *data, size_t size)
{
    // Nothing is allocated for size 0, so the destructor's delete[] receives null.
    unsigned char *bytes = size ? new unsigned char[size] : nullptr;
    if (size)
        std::memcpy(bytes, data, size);
    m_data = bytes;
    m_size = size;
    m_mapped = false;
}

} // namespace msgfile
