/* OutputFile.cpp - the tagged copy: the .TMP file beside the source and its -w replacement */
#include "TMsgExtr.h"

#include "SourceKinds.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

size_t readFull(int fd, char *buf, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(fd, buf + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    return got;
}

/* Whether two files hold the same bytes. The comparison stands in for the
   checksums of the two files: equal files compare equal, and any
   difference, however small, is seen. A file that cannot be read counts
   as different. */
bool sameContent(const char *a, const char *b)
{
    const int fa = open(a, O_RDONLY | O_CLOEXEC);
    if (fa < 0)
        return false;
    const int fb = open(b, O_RDONLY | O_CLOEXEC);
    if (fb < 0) {
        close(fa);
        return false;
    }
    bool same = false;
    struct stat sa {}, sb {};
    if (fstat(fa, &sa) == 0 && fstat(fb, &sb) == 0 && sa.st_size == sb.st_size) {
        constexpr size_t Chunk = 1 << 16;
        std::vector<char> ba(Chunk), bb(Chunk);
        same = true;
        for (;;) {
            const size_t na = readFull(fa, ba.data(), Chunk);
            const size_t nb = readFull(fb, bb.data(), Chunk);
            if (na != nb || std::memcmp(ba.data(), bb.data(), na) != 0) {
                same = false;
                break;
            }
            if (na < Chunk)
                break;
        }
    }
    close(fa);
    close(fb);
    return same;
}

} // namespace

int TMsgExtr::OpenOutput(int writeMode, const char *dirBase, const char *srcPath)
{
    if (writeMode == NoOutput)
        return 1;
    DiscardOutput();
    /* Under -w the copy is made beside the file the source's links lead
       to, so that it can be renamed over that file. */
    std::unique_ptr<platform::FileReplacement> next;
    std::string base = dirBase ? dirBase : "";
    if (writeMode == ReplaceSource && srcPath) {
        next = std::make_unique<platform::FileReplacement>(srcPath);
        base = extractor::splitPath(next->target()).dirBase;
    }
    const std::string path = base + ".TMP";
    if (path.size() > MaxPathLength) {
        Report("Error: Path " + path + " is longer than 254 characters\r\n");
        return 0;
    }
    std::memcpy(tempPath, path.c_str(), path.size() + 1);
    int fd = -1;
    int err = 0;
    if (next) {
        if (next->createAt(path))
            fd = next->fd();
        else
            err = next->error();
    } else {
        /* An old copy is removed, not truncated: truncating a file the
           system is still writing out (the copy of a run a moment before)
           waits for the disk, once for every source. When it cannot be
           removed (it is not there, or is a directory), the open below
           decides. */
        unlink(tempPath);
        do
            fd = open(tempPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        while (fd < 0 && errno == EINTR);
        err = errno;
    }
    if (fd < 0) {
        if (err == EMFILE || err == ENFILE)
            Report(std::string("Error: Too many open files.  Cannot open ") + tempPath + "\r\n");
        else
            Report(std::string("Error: Opening ") + tempPath + ".  errno = " +
                   std::to_string(err) + "\r\n");
        return 0;
    }
    outBuf = new (std::nothrow) char[IoBufSize];
    if (!outBuf) {
        if (next)
            next->discard();
        else
            close(fd);
        Report("Error: Unable to allocate memory\r\n");
        return 0;
    }
    replacement = std::move(next);
    outHandle = fd;
    outCount = 0;
    outFailed = false;
    return 1;
}

int TMsgExtr::OpenOutputMemory(std::string &sink)
{
    DiscardOutput();
    outBuf = new (std::nothrow) char[IoBufSize];
    if (!outBuf) {
        Report("Error: Unable to allocate memory\r\n");
        return 0;
    }
    outMemory = &sink;
    outHandle = MemoryHandle;
    outCount = 0;
    outFailed = false;
    return 1;
}

int TMsgExtr::FlushOutput()
{
    const size_t n = static_cast<size_t>(outCount);
    for (size_t i = n > OutTailSize ? n - OutTailSize : 0; i < n; ++i) {
        if (outTailLen == OutTailSize)
            std::memmove(outTail, outTail + 1, --outTailLen);
        outTail[outTailLen++] = outBuf[i];
    }
    outCount = 0;
    if (n == 0 || outHandle == -1)
        return 1;
    bool ok;
    if (outHandle == MemoryHandle) {
        try {
            outMemory->append(outBuf, n);
            ok = true;
        } catch (const std::bad_alloc &) {
            ok = false;
        }
    } else {
        ok = writeAll(outHandle, outBuf, n);
    }
    if (!ok)
        outFailed = true;
    return ok ? 1 : 0;
}

/* Closes the output without the -w steps; a copy meant to replace its
   source is removed. */
void TMsgExtr::DiscardOutput()
{
    if (replacement)
        replacement.reset();
    else if (outHandle >= 0)
        close(outHandle);
    outHandle = -1;
    outMemory = nullptr;
    delete[] outBuf;
    outBuf = nullptr;
    outCount = 0;
    outTailLen = 0;
}

int TMsgExtr::FinishOutput(int writeMode, const char *srcPath)
{
    if (outHandle == -1) {
        tempPath[0] = '\0';
        return 1;
    }
    int result = 1;
    if (!FlushOutput()) {
        Report("Error: Unable to write to output file\r\n");
        result = 0;
    }
    const bool inMemory = outHandle == MemoryHandle;
    std::unique_ptr<platform::FileReplacement> copy = std::move(replacement);
    /* A copy kept for -w is put on disk now, so that nothing is left to
       fail once the XLIFF file names its numbers. */
    const bool closed = inMemory || (copy ? copy->finish() : close(outHandle) == 0);
    if (!closed && !outFailed) {
        Report("Error: Unable to write to output file\r\n");
        outFailed = true;
        result = 0;
    }
    outHandle = -1;
    DiscardOutput();
    const bool complete = !outFailed;
    outFailed = false;
    copyIncomplete = !complete;
    if (inMemory) {
        tempPath[0] = '\0';
        return result;
    }

    const std::string source = srcPath ? srcPath : "";
    if (writeMode == ReplaceSource && newMessageInFile && complete && copy) {
        if (!sameContent(source.c_str(), tempPath)) {
            waitingCopies.push_back(std::move(*copy));
        } else {
            copy->discard();
            if (access(tempPath, F_OK) == 0) {
                Report(std::string("Error: Unable to delete temporary source file \"") +
                       tempPath + "\"\r\n");
                result = 0;
            }
        }
    } else if (writeMode == ReplaceSource) {
        /* A copy that could not be written whole never replaces its source. */
        if (newMessageInFile && !complete) {
            Report("Error: Unable to create new source file \"" + source + "\"\r\n");
            result = 0;
        }
        if (copy)
            copy->discard();
        else
            unlink(tempPath);
        if (access(tempPath, F_OK) == 0) {
            Report("Error: Unable to delete unused output file\r\n");
            result = 0;
        }
    } else if (!complete) {
        /* A cut copy is no tagged copy: it is not left beside the source. */
        unlink(tempPath);
    }
    tempPath[0] = '\0';
    return result;
}

void TMsgExtr::ReplaceSources()
{
    for (platform::FileReplacement &copy : waitingCopies)
        if (!copy.commit())
            Report("Error: Unable to create new source file \"" + copy.name() + "\"\r\n");
    waitingCopies.clear();
}

void TMsgExtr::DropReplacements() { waitingCopies.clear(); }
