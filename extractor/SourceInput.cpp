/* SourceInput.cpp - the two inputs of a scan: source and library header, from file or memory */
#include "TMsgExtr.h"

#include "FileCase.h"

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <unistd.h>

namespace {

int openForReading(const char *path, bool ignoreCase)
{
    int fd;
    do
        fd = open(path, O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOENT && ignoreCase) {
        /* A name derived by changing letters (prog.mlh read as prog.mlC)
           names, on the file systems the sources come from, the file that
           differs only in case. */
        const std::string other = filecase::findIgnoringCase(path);
        if (!other.empty())
            fd = open(other.c_str(), O_RDONLY | O_CLOEXEC);
        else
            errno = ENOENT; /* the directory scan may have changed it */
    }
    return fd;
}

/* One refill of up to IoBufSize bytes from a file or from memory.
   Returns the number of bytes, 0 at the end or after a read error, whose
   errno goes to error. */
template <typename Memory>
int refill(int handle, Memory &memory, char *buf, int &error)
{
    if (!buf)
        return 0;
    if (handle == TMsgExtr::MemoryHandle) {
        const size_t n = std::min<size_t>(TMsgExtr::IoBufSize, memory.size - memory.pos);
        if (n == 0)
            return 0; /* an empty view may have no data to copy from */
        std::memcpy(buf, memory.data + memory.pos, n);
        memory.pos += n;
        return static_cast<int>(n);
    }
    if (handle < 0)
        return 0;
    ssize_t n;
    do
        n = read(handle, buf, TMsgExtr::IoBufSize);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        error = errno;
    return n > 0 ? static_cast<int>(n) : 0;
}

} // namespace

int TMsgExtr::OpenInput(const char *path, bool ignoreCase, int &handle, char *&buf, int &count,
                        bool isLibrary)
{
    if (!path)
        path = "";
    const int fd = openForReading(path, ignoreCase);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            Report(std::string("Error: ") + path + " is not found\r\n");
        else if (err == EMFILE || err == ENFILE)
            Report(std::string("Error: Too many open files.  Cannot open ") + path +
                   (isLibrary ? "\r\n" : ".\r\n"));
        else
            Report(std::string("Error: Opening ") + path + ".  errno = " + std::to_string(err) +
                   "\r\n");
        return 0;
    }
    delete[] buf;
    buf = new (std::nothrow) char[IoBufSize];
    if (!buf) {
        close(fd);
        Report("Error: Unable to allocate memory\r\n");
        return 0;
    }
    handle = fd;
    count = 0;
    return 1;
}

int TMsgExtr::OpenSource(const char *path, bool ignoreCase)
{
    CloseSource();
    if (!OpenInput(path, ignoreCase, srcHandle, srcBuf, srcCount, false))
        return 0;
    srcPos = 0;
    srcLine = 1;
    srcTaken = 0;
    return 1;
}

int TMsgExtr::OpenInputMemory(std::string_view bytes, int &handle, char *&buf, int &count,
                              int &pos, MemoryInput &memory)
{
    delete[] buf;
    buf = new (std::nothrow) char[IoBufSize];
    if (!buf) {
        Report("Error: Unable to allocate memory\r\n");
        return 0;
    }
    memory = {bytes.data(), bytes.size(), 0};
    handle = MemoryHandle;
    count = 0;
    pos = 0;
    return 1;
}

void TMsgExtr::CloseInput(int &handle, char *&buf, int &count, int &pos, MemoryInput &memory)
{
    if (handle >= 0)
        close(handle);
    handle = -1;
    memory = {};
    delete[] buf;
    buf = nullptr;
    count = 0;
    pos = 0;
}

int TMsgExtr::OpenSourceMemory(std::string_view bytes)
{
    CloseSource();
    if (!OpenInputMemory(bytes, srcHandle, srcBuf, srcCount, srcPos, srcMemory))
        return 0;
    srcLine = 1;
    srcTaken = 0;
    return 1;
}

void TMsgExtr::CloseSource()
{
    CloseInput(srcHandle, srcBuf, srcCount, srcPos, srcMemory);
    srcPushback.clear();
    srcPushback.shrink_to_fit();
    srcTaken = 0;
    srcReadError = 0;
}

bool TMsgExtr::RefillSource()
{
    if (!srcPushback.empty() && srcBuf) {
        const size_t n = std::min<size_t>(IoBufSize, srcPushback.size());
        std::reverse_copy(srcPushback.end() - static_cast<std::ptrdiff_t>(n), srcPushback.end(), srcBuf);
        srcPushback.resize(srcPushback.size() - n);
        srcCount = static_cast<int>(n);
        srcPos = 0;
        return true;
    }
    srcCount = refill(srcHandle, srcMemory, srcBuf, srcReadError);
    srcTaken += static_cast<size_t>(srcCount);
    srcPos = 0;
    return srcCount > 0;
}

std::string_view TMsgExtr::TakeSourceBlock(char *buf, size_t size)
{
    if (srcCount == 0 && !srcPushback.empty())
        RefillSource();
    if (srcCount > 0) {
        const std::string_view block(srcBuf + srcPos, static_cast<size_t>(srcCount));
        srcPos += srcCount;
        srcCount = 0;
        return block;
    }
    if (srcHandle == MemoryHandle) {
        const size_t n = std::min(size, srcMemory.size - srcMemory.pos);
        const std::string_view block(n ? srcMemory.data + srcMemory.pos : "", n);
        srcMemory.pos += n;
        srcTaken += n;
        return block;
    }
    if (srcHandle < 0)
        return {};
    ssize_t n;
    do
        n = read(srcHandle, buf, size);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        srcReadError = errno;
    srcTaken += n > 0 ? static_cast<size_t>(n) : 0;
    return std::string_view(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

int TMsgExtr::RewindSource()
{
    if (srcHandle == MemoryHandle)
        srcMemory.pos = 0;
    else if (srcHandle < 0 || lseek(srcHandle, 0, SEEK_SET) != 0)
        return 0;
    srcPushback.clear();
    srcCount = 0;
    srcPos = 0;
    srcLine = 1;
    srcTaken = 0;
    srcReadError = 0;
    return 1;
}

void TMsgExtr::UnreadSource(std::string_view bytes)
{
    srcLine -= static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    const size_t n = bytes.size();
    if (n <= static_cast<size_t>(srcPos)) {
        /* The last bytes handed out are still in the buffer, just before srcPos. */
        srcPos -= static_cast<int>(n);
        srcCount += static_cast<int>(n);
        return;
    }
    /* The pushback is a stack: what is read next lies at its end. The rest
       of the buffer goes on it first, then the bytes put back. */
    srcPushback.append(std::make_reverse_iterator(srcBuf + srcPos + srcCount),
                       std::make_reverse_iterator(srcBuf + srcPos));
    srcPushback.append(bytes.rbegin(), bytes.rend());
    srcCount = 0;
    srcPos = 0;
}

int TMsgExtr::OpenLibrary(const char *path, bool ignoreCase)
{
    CloseLibrary();
    if (!OpenInput(path, ignoreCase, libHandle, libBuf, libCount, true))
        return 0;
    libPos = 0;
    return 1;
}

int TMsgExtr::OpenLibraryMemory(std::string_view bytes)
{
    CloseLibrary();
    return OpenInputMemory(bytes, libHandle, libBuf, libCount, libPos, libMemory);
}

void TMsgExtr::CloseLibrary()
{
    CloseInput(libHandle, libBuf, libCount, libPos, libMemory);
    libReadError = 0;
}

bool TMsgExtr::RefillLibrary()
{
    libCount = refill(libHandle, libMemory, libBuf, libReadError);
    libPos = 0;
    return libCount > 0;
}
