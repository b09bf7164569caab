/* RecordArenaTest.cpp - nodes from blocks the helper thread made ahead: all zero, released and made again, and after a fork */
#include "../LibraryFixture.h"

#include "LibraryState.h"
#include "RecordNode.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iterator>

using namespace pellora;

namespace {

/* Enough records for many blocks (a block holds 256), so that most come
   from blocks the helper committed ahead. */
constexpr int Records = 2000;

bool allZero(const rec_Link *rec)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(rec);
    for (size_t i = 0; i < sizeof *rec; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

/* Appends records as the reader does, each written at the start of every
   field (and its translation when `translated`); returns how many were not
   all zero when handed out. */
int appendFilled(int count, bool translated)
{
    int dirty = 0;
    for (int i = 0; i < count; ++i) {
        rec_Link *rec = appendRecord();
        if (!allZero(rec))
            ++dirty;
        rec->dataType = 'S';
        rec->msgNum = i + 1;
        rec->flags = RF_LOADED;
        std::strcpy(rec->srcFile, "main.c");
        std::strcpy(rec->note, "note");
        std::strcpy(rec->source, "Disk %s is full");
        if (translated)
            std::strcpy(rec->target, "Platte %s ist voll");
    }
    return dirty;
}

int countRecords()
{
    int n = 0;
    rec_Link *link = nullptr;
    GetFirstLink(&link);
    for (; link; link = link->next)
        ++n;
    return n;
}

long threadCount()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator());
}

/* The helper is stopped at CleanUp and started again by the next list;
   the shape of the records (with a translation or not) changes what it
   commits, never what a node holds. */
TEST_F(LibraryTest, NodesFromBlocksMadeAheadAreZeroThroughEveryRound)
{
    const struct {
        const char *name;
        bool translated;
    } rounds[] = {{"translated", true}, {"plain", false}, {"translated again", true}};
    const long threads = threadCount();
    for (const auto &round : rounds) {
        SCOPED_TRACE(round.name);
        EXPECT_EQ(appendFilled(Records, round.translated), 0);
        EXPECT_EQ(countRecords(), Records);
        CleanUp();
        EXPECT_EQ(threadCount(), threads) << "the helper outlived the list";
        Init();
    }
}

/* A load ends the helper: nothing runs or stays committed beside a list
   that is only read from then on, and records added later start it anew. */
TEST_F(LibraryTest, TheHelperEndsWhenTheListStopsGrowing)
{
    const long threads = threadCount();
    ASSERT_EQ(appendFilled(Records, true), 0);
    stopBlocksAhead();
    EXPECT_EQ(threadCount(), threads);
    EXPECT_EQ(appendFilled(Records, false), 0);
    EXPECT_EQ(countRecords(), 2 * Records);
}

/* A child forked while the helper runs has no helper: its lists must be
   made without waiting for one, and its CleanUp must not wait either. */
TEST_F(LibraryTest, AForkedChildMakesAndReleasesItsOwnLists)
{
    ASSERT_EQ(appendFilled(Records, true), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        alarm(60); /* a hang ends the child with SIGALRM, not the test run */
        bool ok = countRecords() == Records;
        CleanUp();
        Init();
        ok = ok && appendFilled(Records, true) == 0 && countRecords() == Records;
        CleanUp();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(appendFilled(Records, false), 0);
    EXPECT_EQ(countRecords(), 2 * Records);
}

} // namespace
