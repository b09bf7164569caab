/* SourceIndexTest.cpp - CheckDeletedMessage marks what a walk of the list would, however the list changed since */
#include "../LibraryFixture.h"

#include "LibraryState.h"
#include "records/RecordList.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace pellora;

namespace {

/* Paths handed to CheckDeletedMessage; their base names go into srcFile.
   Names equal on their first 50 characters, letter case aside, name one
   source. */
const std::string Names[] = {"main.c", "MAIN.C", "other.c", "x/y/Other.C", "c:\\src\\util.asm",
                             "util.ASM", "none.c", std::string(50, 'a') + "X",
                             "d/" + std::string(50, 'A') + "Y"};

std::string baseOf(const std::string &path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string keyOf(std::string name)
{
    name = name.substr(0, 50);
    for (char &c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

/* A record's flags and source file as the front end sees them: through
   its node when it was handed out. */
int flagsOf(const Record &rec) { return rec.node ? rec.node->flags : rec.flags; }
std::string sourceOf(const Record &rec)
{
    return rec.node ? rec.node->srcFile : std::string(rec.text(TextField::SourceFile));
}

/* The flags of every record, read without handing anything out. */
std::vector<int> flagsNow()
{
    std::vector<int> flags;
    for (Record *rec = records().head; rec; rec = rec->next)
        flags.push_back(flagsOf(*rec));
    return flags;
}

Rec_Info *nthRecord(size_t n)
{
    Rec_Info *rec = nullptr;
    SetFirstRec();
    for (size_t i = 0; i <= n; ++i)
        if (!GetNextRecInfo(&rec))
            return nullptr;
    return rec;
}

size_t recordCount()
{
    size_t n = 0;
    for (Record *rec = records().head; rec; rec = rec->next)
        ++n;
    return n;
}

/* Random adds (new numbers, explicit numbers that take a deleted record's
   place, which drops it from the list), records renamed, made current or
   found missing again through the nodes a walk or GetFirstLink hands out,
   and CheckDeletedMessage for random paths, each compared with the outcome
   of a walk over the list as the front end sees it. */
TEST_F(LibraryTest, CheckDeletedMessageMarksWhatAWalkWould)
{
    std::mt19937 random(12345);
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    const auto nameOf = [&] { return Names[pick(std::size(Names))]; };

    int expectedDeleted = 0;
    int replaced = 0;
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const size_t action = pick(10);
        const size_t count = recordCount();
        if (action < 4 || count == 0) {
            auto rec = makeRecord('S', pick(2) == 0 ? static_cast<int>(1 + pick(80)) : 0,
                                  pick(4) == 0 ? RF_CURRENT : RF_LOADED);
            strcpy(rec->srcFile, baseOf(nameOf()).c_str());
            bool takesADeletedPlace = false;
            for (Record *r = records().head; r && rec->msgNum; r = r->next)
                if (r->msgNum == rec->msgNum)
                    takesADeletedPlace = (flagsOf(*r) & RF_DELETED) != 0;
            char buf[512] = "";
            /* A live number already held is refused. */
            if (AddRecord(rec.get(), buf) && takesADeletedPlace)
                ++replaced;
        } else if (action < 8 && pick(8) != 0) {
            /* Mostly a short walk, which the index follows record by
               record; a long one makes it start again. */
            Rec_Info *rec = nthRecord(pick(pick(4) == 0 ? count : std::min<size_t>(count, 20)));
            if (action < 6)
                strcpy(rec->srcFile, baseOf(nameOf()).c_str());
            else if (action == 6)
                rec->flags |= RF_CURRENT;
            else
                rec->flags &= ~(RF_CURRENT | RF_DELETED); /* found missing again */
        } else if (action < 8) {
            rec_Link *first = nullptr;
            ASSERT_TRUE(GetFirstLink(&first));
            for (size_t i = pick(count); i-- > 0;)
                first = first->next;
            strcpy(first->srcFile, baseOf(nameOf()).c_str());
            first->flags &= ~(RF_CURRENT | RF_DELETED);
        } else {
            const std::string path = nameOf();
            const std::string key = keyOf(baseOf(path));
            std::vector<int> expected;
            for (Record *rec = records().head; rec; rec = rec->next) {
                int flags = flagsOf(*rec);
                if (!(flags & (RF_CURRENT | RF_DELETED)) && keyOf(sourceOf(*rec)) == key) {
                    flags |= RF_DELETED;
                    ++expectedDeleted;
                }
                expected.push_back(flags);
            }
            CheckDeletedMessage(path.c_str());
            ASSERT_EQ(flagsNow(), expected) << path;
            ASSERT_EQ(lib().deletedCount, expectedDeleted);
        }
    }
    EXPECT_GT(replaced, 10) << "deleted records replaced by explicit numbers";
}

} // namespace
