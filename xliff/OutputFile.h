/* OutputFile.h - a document written beside its file, noticing every failed write, and put in place when complete */
#pragma once

#include "FileReplacement.h"

#include <string>
#include <string_view>

namespace pellora {

/* Buffers what is written and sends it to a new file beside the named one
   in large pieces. The first failure (a full disk, a size limit, a failing
   sync or close) is kept, later writes are dropped, and close() reports
   it, so a truncated document is never taken for a complete one. The named
   file changes only at commit(); an output dropped before that leaves it
   as it was and removes the new file. */
class OutputFile {
public:
    explicit OutputFile(std::string name) : m_file(std::move(name)) {}
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    /* Creates the new file beside the named one. Returns false (errno kept
       in error()) when it cannot. */
    bool create();

    void write(std::string_view text);

    /* Writes what is buffered, puts it on disk and closes. Returns false
       when any write, the flush, the sync or the close failed. */
    bool close();

    /* Puts the closed file in the named one's place (see FileReplacement),
       with a backup under the name + backupSuffix while it happens. */
    bool commit(const char *backupSuffix,
                platform::FileReplacement::TakenBackup taken = platform::FileReplacement::TakenBackup::Replace)
    {
        return m_file.commit(backupSuffix, false, taken);
    }
    /* The file that is replaced (the end of the name's links). */
    const std::string &target() const { return m_file.target(); }
    platform::FileReplacement::Step failedStep() const { return m_file.failedStep(); }
    /* The reason a failed commit gives, in words. */
    std::string commitErrorText() const { return m_file.errorText(); }

    /* errno of the first failure, 0 when there was none. */
    int error() const { return m_error; }
    /* The reason of the first failure in words. */
    std::string errorText() const;

private:
    void flushBuffer();

    platform::FileReplacement m_file;
    int m_error = 0;
    std::string m_buffer;
};

/* True when something (a file, a link, a directory) has this name. */
bool pathExists(const std::string &path);
/* True when a directory has this name (links followed). */
bool isDirectory(const std::string &path);

} // namespace pellora
