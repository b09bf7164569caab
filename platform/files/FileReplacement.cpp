/* FileReplacement.cpp - a new file written beside the old one, synced, and renamed over it */
#include "FileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

RenameFn renameFile = ::rename;
SyncFn syncFile = ::fsync;

namespace {

constexpr int MaxLinks = 40;

int openRetrying(const char *path, int flags, mode_t mode)
{
    int fd;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

/* A file system that keeps no second names (vfat, some network mounts)
   answers a link with one of these; the replacement then goes on without
   a backup, which the rename does not need. */
bool linksUnsupported(int err)
{
    return err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS;
}

/* fsync of a directory or of a file on a file system that cannot sync
   answers EINVAL; there is nothing more to do then. */
bool synced(int fd) { return syncFile(fd) == 0 || errno == EINVAL || errno == EROFS; }

} // namespace

std::string directoryOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string resolveLinks(const std::string &name)
{
    std::string path = name;
    for (int hop = 0; hop < MaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::vector<char> buf(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
        if (n <= 0 || static_cast<size_t>(n) >= buf.size())
            return path;
        std::string next(buf.data(), static_cast<size_t>(n));
        path = next[0] == '/' || path.find('/') == std::string::npos
                   ? next
                   : directoryOf(path) + "/" + next;
    }
    return path;
}

FileReplacement::FileReplacement(std::string name)
    : m_name(std::move(name)), m_target(resolveLinks(m_name))
{
}

FileReplacement::~FileReplacement()
{
    if (!m_committed)
        discard();
}

FileReplacement::FileReplacement(FileReplacement &&other) noexcept { *this = std::move(other); }

FileReplacement &FileReplacement::operator=(FileReplacement &&other) noexcept
{
    if (this != &other) {
        if (!m_committed)
            discard();
        m_name = std::move(other.m_name);
        m_target = std::move(other.m_target);
        m_temp = std::move(other.m_temp);
        m_backup = std::move(other.m_backup);
        m_fd = std::exchange(other.m_fd, -1);
        m_committed = other.m_committed;
        m_failed = other.m_failed;
        m_error = other.m_error;
        other.m_temp.clear();
        other.m_committed = true; /* the moved-from object owns nothing */
    }
    return *this;
}

bool FileReplacement::fail(Step step, int err)
{
    m_failed = step;
    m_error = err ? err : EIO;
    discard();
    return false;
}

bool FileReplacement::create(std::string_view suffix) { return createAt(m_target + std::string(suffix)); }

bool FileReplacement::createAt(std::string tempPath)
{
    discard();
    m_committed = false;
    m_failed = Step::None;
    m_error = 0;
    m_backup.clear();
    int fd = openRetrying(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
        /* Left by a run that was stopped before it could remove it. */
        if (::unlink(tempPath.c_str()) == 0)
            fd = openRetrying(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        else
            errno = EEXIST;
    }
    if (fd < 0) {
        m_failed = Step::Create;
        m_error = errno ? errno : EIO;
        return false;
    }
    m_fd = fd;
    m_temp = std::move(tempPath);
    struct stat old {};
    if (::stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        /* Owner first: changing it clears the set-id bits the mode then
           puts back. Only the owner's own rights may refuse it. */
        if (::fchown(m_fd, old.st_uid, old.st_gid) != 0) {
            /* the new file stays the process's own */
        }
        ::fchmod(m_fd, old.st_mode & 07777);
    }
    return true;
}

bool FileReplacement::finish()
{
    if (m_fd < 0)
        return m_failed == Step::None && !m_temp.empty();
    const bool onDisk = synced(m_fd);
    const int syncError = errno;
    const bool closed = ::close(m_fd) == 0;
    const int closeError = errno;
    m_fd = -1;
    if (!onDisk)
        return fail(Step::Write, syncError);
    if (!closed)
        return fail(Step::Write, closeError);
    return true;
}

bool FileReplacement::commit(const char *backupSuffix, bool keepBackup, TakenBackup taken)
{
    if (m_temp.empty() || !finish())
        return false;
    struct stat old {};
    const bool oldExists = ::lstat(m_target.c_str(), &old) == 0;
    std::string backup;
    if (backupSuffix && oldExists && !S_ISDIR(old.st_mode)) {
        backup = m_target + backupSuffix;
        struct stat existing {};
        if (taken == TakenBackup::Refuse) {
            /* Asked first as well: where no second name can be made, the
               link below would not say that the name is taken. */
            if (::lstat(backup.c_str(), &existing) == 0)
                return fail(Step::Backup, EEXIST);
        } else if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
            return fail(Step::Backup, errno);
        }
        if (::link(m_target.c_str(), backup.c_str()) != 0) {
            if (!linksUnsupported(errno))
                return fail(Step::Backup, errno);
            backup.clear();
        }
    }
    if (renameFile(m_temp.c_str(), m_target.c_str()) != 0) {
        const int err = errno;
        if (!backup.empty())
            ::unlink(backup.c_str());
        return fail(Step::Rename, err);
    }
    m_temp.clear();
    m_committed = true;
    /* The new name must be on disk before the backup goes. */
    const int dir = openRetrying(directoryOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dir >= 0) {
        synced(dir);
        ::close(dir);
    }
    if (!backup.empty() && !keepBackup) {
        ::unlink(backup.c_str());
        backup.clear();
    }
    m_backup = backup;
    return true;
}

void FileReplacement::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    m_temp.clear();
}

std::string FileReplacement::errorText() const
{
    return m_error ? std::string(std::strerror(m_error)) : std::string();
}

} // namespace platform
