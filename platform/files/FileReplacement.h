/* FileReplacement.h - one way to put a new file in the place of an old one */
#pragma once

#include <string>
#include <string_view>

namespace platform {

/* Writes the new content of a file beside it and puts it in place in one
   step, so that at every moment the old or the new content is under the
   file's name, complete.

       platform::FileReplacement out("msgs.xlf");
       if (!out.create())            // msgs.xlf_NEW, beside the file
           ...
       write(out.fd(), ...);
       if (!out.commit("_OLD"))      // on disk, then renamed over msgs.xlf
           ...

   A symbolic link is followed: the file it leads to is replaced and the
   link stays. The new file takes the old file's permissions (and owner,
   where the process may set it); a file that did not exist gets the
   usual 0666 less the umask. A temporary file of the same name left by a
   run that was killed is removed before the new one is made. Nothing is
   replaced before commit(); a replacement that is dropped uncommitted
   removes its temporary file, leaving the old file as it was. */
class FileReplacement {
public:
    /* The step that failed, for the caller's report line. */
    enum class Step { None, Create, Write, Backup, Rename };

    /* name need not exist yet. The links it leads through are resolved
       here, once. */
    explicit FileReplacement(std::string name);
    ~FileReplacement();
    FileReplacement(FileReplacement &&other) noexcept;
    FileReplacement &operator=(FileReplacement &&other) noexcept;
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    /* The name given, and the file that will be replaced (the end of its
       links; the name itself when it is no link). */
    const std::string &name() const { return m_name; }
    const std::string &target() const { return m_target; }

    /* Creates the temporary file target() + suffix, or at tempPath, which
       must lie in target()'s directory. False when it cannot be made
       (errno in error()). */
    bool create(std::string_view suffix = "_NEW");
    bool createAt(std::string tempPath);

    const std::string &tempPath() const { return m_temp; }
    /* The open temporary file, -1 before create() and after finish(). */
    int fd() const { return m_fd; }

    /* Puts the written content on disk and closes the temporary file.
       False when that failed. commit() calls it when it was not called. */
    bool finish();

    /* What commit() does when the backup's name is already taken. */
    enum class TakenBackup {
        Replace, /* a stale file of a run that was stopped: replaced */
        Refuse,  /* the commit fails at Step::Backup with EEXIST */
    };

    /* Renames the temporary file over target() and makes the rename
       durable. With a backup suffix, target() + suffix is made a second
       name of the old file first, and removed again once the new file is
       in place unless keepBackup. False when any step failed: then the old
       file is under its name as it was, no backup made by this call is
       left, and the temporary file is removed. */
    bool commit(const char *backupSuffix = nullptr, bool keepBackup = false,
                TakenBackup taken = TakenBackup::Replace);

    /* Closes and removes the temporary file; the old file stays. */
    void discard();

    /* The backup's name when commit() made one and kept it, else empty. */
    const std::string &backupPath() const { return m_backup; }
    Step failedStep() const { return m_failed; }
    int error() const { return m_error; }
    /* The reason of the failure in words ("No space left on device"). */
    std::string errorText() const;

private:
    bool fail(Step step, int err);

    std::string m_name;
    std::string m_target;
    std::string m_temp;
    std::string m_backup;
    int m_fd = -1;
    bool m_committed = false;
    Step m_failed = Step::None;
    int m_error = 0;
};

/* rename(2) by default. Tests run as root, where no permission makes a
   rename fail, so they put a failing one here. */
using RenameFn = int (*)(const char *from, const char *to);
extern RenameFn renameFile;

/* fsync(2) by default; tests put a failing one here, as no real file
   system here fails it on demand. */
using SyncFn = int (*)(int fd);
extern SyncFn syncFile;

/* The file a name leads to through its symbolic links (at most 40), or
   the name itself when it is no link or cannot be read as one. */
std::string resolveLinks(const std::string &name);

/* The directory part of a path ("." when it has none). */
std::string directoryOf(const std::string &path);

} // namespace platform
