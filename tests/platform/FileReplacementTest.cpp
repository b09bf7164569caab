/* FileReplacementTest.cpp - the old content or the new one under the name at every moment, and nothing else left */
#include "FileReplacement.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test_files::readFile;
using test_files::ScratchDir;
using test_files::writeFile;

void put(platform::FileReplacement &r, const std::string &text)
{
    ASSERT_EQ(write(r.fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

class FileReplacementTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        platform::renameFile = ::rename;
        platform::syncFile = ::fsync;
    }
    ScratchDir dir;
};

/* While the new file is renamed in, the name still holds the old content
   and the backup is a second name of it; afterwards only the new file is
   there. */
TEST_F(FileReplacementTest, TheOldNameIsThereAtEveryMoment)
{
    static std::string name, backup;
    name = dir.path("x.xlf");
    backup = name + "_OLD";
    writeFile(name, "old");
    writeFile(backup, "stale backup of a run that was stopped");
    platform::renameFile = [](const char *from, const char *to) {
        EXPECT_EQ(readFile(name), "old");
        EXPECT_EQ(readFile(backup), "old");
        return ::rename(from, to);
    };
    platform::FileReplacement r(name);
    ASSERT_TRUE(r.create());
    EXPECT_EQ(r.tempPath(), name + "_NEW");
    put(r, "new");
    EXPECT_EQ(readFile(name), "old");
    ASSERT_TRUE(r.commit("_OLD"));
    EXPECT_EQ(readFile(name), "new");
    EXPECT_EQ(dir.files(), std::vector<std::string>{"x.xlf"});
}

TEST_F(FileReplacementTest, AKeptBackupHoldsTheOldContent)
{
    const std::string name = dir.path("x.msg");
    writeFile(name, "old");
    platform::FileReplacement r(name);
    ASSERT_TRUE(r.create());
    put(r, "new");
    ASSERT_TRUE(r.commit("_OLD", true));
    EXPECT_EQ(r.backupPath(), name + "_OLD");
    EXPECT_EQ(readFile(name + "_OLD"), "old");
    EXPECT_EQ(readFile(name), "new");
}

/* A failure at any step leaves the old file as it was and nothing beside it. */
TEST_F(FileReplacementTest, AFailedReplacementChangesNothing)
{
    const std::string name = dir.path("x.xlf");
    writeFile(name, "old");
    /* The new file cannot be put on disk (renamed in all the same, a crash
       could leave the name empty), or cannot be renamed. */
    using Step = platform::FileReplacement::Step;
    const struct {
        platform::SyncFn sync;
        platform::RenameFn rename;
        Step step;
        int error;
    } failures[] = {
        {[](int) { errno = EIO; return -1; }, ::rename, Step::Write, EIO},
        {::fsync, [](const char *, const char *) { errno = EXDEV; return -1; }, Step::Rename, EXDEV},
    };
    for (const auto &f : failures) {
        platform::syncFile = f.sync;
        platform::renameFile = f.rename;
        platform::FileReplacement r(name);
        ASSERT_TRUE(r.create());
        put(r, "new");
        EXPECT_FALSE(r.commit("_OLD"));
        EXPECT_EQ(r.failedStep(), f.step);
        EXPECT_EQ(r.error(), f.error);
    }
    platform::renameFile = ::rename;
    platform::syncFile = ::fsync;
    {
        fs::create_directory(name + "_OLD"); /* a backup that cannot be replaced */
        writeFile(name + "_OLD/keep", "");
        platform::FileReplacement r(name);
        ASSERT_TRUE(r.create());
        EXPECT_FALSE(r.commit("_OLD"));
        EXPECT_EQ(r.failedStep(), Step::Backup);
        fs::remove_all(name + "_OLD");
    }
    {
        platform::FileReplacement r(name);
        ASSERT_TRUE(r.create());
        put(r, "dropped");
    }
    EXPECT_EQ(readFile(name), "old");
    EXPECT_EQ(dir.files(), std::vector<std::string>{"x.xlf"});
}

/* A caller that keeps its backups refuses to replace a file of the
   backup's name: nothing changes, that file included. */
TEST_F(FileReplacementTest, ATakenBackupNameCanBeRefused)
{
    const std::string name = dir.path("x.xlf");
    writeFile(name, "old");
    writeFile(name + "_OLD", "the user's own");
    platform::FileReplacement r(name);
    ASSERT_TRUE(r.create());
    put(r, "new");
    EXPECT_FALSE(r.commit("_OLD", false, platform::FileReplacement::TakenBackup::Refuse));
    EXPECT_EQ(r.failedStep(), platform::FileReplacement::Step::Backup);
    EXPECT_EQ(r.error(), EEXIST);
    EXPECT_EQ(readFile(name), "old");
    EXPECT_EQ(readFile(name + "_OLD"), "the user's own");
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"x.xlf", "x.xlf_OLD"}));
}

/* Permissions of the old file, a link followed through two hops (the
   relative one resolved from its own directory), a new file made where
   there was none. */
TEST_F(FileReplacementTest, ModesAndLinks)
{
    fs::create_directories(dir.path("a/b"));
    writeFile(dir.path("a/b/real"), "old");
    chmod(dir.path("a/b/real").c_str(), 0640);
    fs::create_symlink("b/real", dir.path("a/hop"));
    fs::create_symlink("a/hop", dir.path("name"));
    platform::FileReplacement r(dir.path("name"));
    EXPECT_EQ(r.target(), dir.path("a/b/real"));
    ASSERT_TRUE(r.create());
    put(r, "new");
    ASSERT_TRUE(r.commit("_OLD"));
    EXPECT_TRUE(fs::is_symlink(dir.path("name")));
    EXPECT_TRUE(fs::is_symlink(dir.path("a/hop")));
    EXPECT_EQ(readFile(dir.path("name")), "new");
    struct stat info {};
    ASSERT_EQ(stat(dir.path("a/b/real").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"a", "name"}));

    const mode_t mask = umask(022);
    platform::FileReplacement fresh(dir.path("fresh"));
    ASSERT_TRUE(fresh.create());
    ASSERT_TRUE(fresh.commit());
    umask(mask);
    ASSERT_EQ(stat(dir.path("fresh").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(readFile(dir.path("fresh")), "");
}

/* A temporary file of the same name, left by a run that was killed, is
   replaced by this run's own. */
TEST_F(FileReplacementTest, AKilledRunsTemporaryFileIsReplaced)
{
    const std::string name = dir.path("x.msg");
    writeFile(name, "old");
    writeFile(name + "_NEW", "half a file");
    platform::FileReplacement r(name);
    ASSERT_TRUE(r.create());
    put(r, "new");
    ASSERT_TRUE(r.commit());
    EXPECT_EQ(readFile(name), "new");
    EXPECT_EQ(dir.files(), std::vector<std::string>{"x.msg"});
}

} // namespace
