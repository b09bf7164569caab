/* OutputFile.h - a written file that notices every failed write, flush and close */
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace pellora {

/* Buffers what is written and sends it to the file in large pieces. The
   first failure (a full disk, a size limit, a failing close) is kept, later
   writes are dropped, and close() reports it, so a truncated document is
   never taken for a complete one. */
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;
    ~OutputFile(); /* closes without reporting: callers that care call close() */

    /* Creates the file, or truncates it when it exists and exclusive is
       false. Returns false (errno kept in error()) when it cannot. */
    bool create(const std::string &path, bool exclusive);

    void write(std::string_view text);

    /* Writes what is buffered and closes. Returns false when any write,
       the flush or the close failed. */
    bool close();

    /* errno of the first failure, 0 when there was none. */
    int error() const { return m_error; }
    /* The reason of the first failure in words. */
    std::string errorText() const;

private:
    void flushBuffer();

    int m_fd = -1;
    int m_error = 0;
    std::string m_buffer;
};

/* True when something (a file, a link, a directory) has this name. */
bool pathExists(const std::string &path);

/* Removes the named file when it is dropped, unless keep() was called:
   a document that did not get written completely never stays behind. */
class RemoveUnlessKept {
public:
    explicit RemoveUnlessKept(std::string path) : m_path(std::move(path)) {}
    RemoveUnlessKept(const RemoveUnlessKept &) = delete;
    RemoveUnlessKept &operator=(const RemoveUnlessKept &) = delete;
    ~RemoveUnlessKept();
    void keep() { m_keep = true; }

private:
    std::string m_path;
    bool m_keep = false;
};

} // namespace pellora
