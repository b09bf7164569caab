/* HeaderTest.cpp - the header, its counts, and what Init and CleanUp keep */
#include "LibraryFixture.h"

#include <vector>

namespace {

// Fills every string and sets countType 'S' and count 77, so the test can tell the copied strings
// from the count fields that CopyHeader leaves alone.
xlfHeader headerOf(const char *source, const char *target)
{
    // Value-initialised, so nextCount and any fields not set below start as null or zero.
    xlfHeader h{};
    h.sourceLanguage = source;
    h.targetLanguage = target;
    h.original = "A.xlf";
    h.datatype = "CString";
    h.category = "TVM";
    h.productName = "PROG";
    h.productVersion = "1.0";
    h.tran = "T1";
    h.countType = 'S';
    h.count = 77;
    return h;
}

TEST_F(LibraryTest, CopyHeaderCopiesTheStringsOnly)
{
    xlfHeader mine = headerOf("en", nullptr);
    // Only the strings cross over: the header keeps its reset count fields (' ', 0, null) instead
    // of 'S' and 77.
    ASSERT_EQ(CopyHeader(&mine), 1);
    xlfHeader *h = nullptr;
    ASSERT_EQ(GetHeader(&h), 1);
    EXPECT_STREQ(h->sourceLanguage, "en");
    EXPECT_STREQ(h->targetLanguage, "") << "null becomes empty";
    EXPECT_STREQ(h->original, "A.xlf");
    EXPECT_STREQ(h->datatype, "CString");
    EXPECT_STREQ(h->category, "TVM");
    EXPECT_STREQ(h->productName, "PROG");
    EXPECT_STREQ(h->productVersion, "1.0");
    EXPECT_STREQ(h->tran, "T1");
    EXPECT_EQ(h->countType, ' ');
    EXPECT_EQ(h->count, 0);
    EXPECT_EQ(h->nextCount, nullptr);

    // Copying the header returned by GetHeader onto itself still returns 1 and leaves the strings
    // whole.
    ASSERT_EQ(CopyHeader(h), 1) << "the library's own header";
    EXPECT_STREQ(h->productName, "PROG");
}

// records uses the fixture's token notation; result and lines are PutCountTypeInfo's return and
// report text; the type/count pairs are the header's first count and its nextCount entry.
struct CountCase {
    const char *name;
    const char *records;
    int result;
    char countType;
    int count;
    char secondType; /* 0 = no second count */
    int secondCount;
    const char *lines;
};

// In "S1 S2x S3 S4x M1" the S count is 3, reaching S3, the run's last current record, though only
// two S records are current. "S1 M1x" gives no second count because M has no current record, and
// "S1 M1 M2 X1x" gives no third because X has none.
const CountCase countCases[] = {
    {"two runs", "S1 S2 S3 S4 S5 S6 S7 S8 S9 M1 M2 M3", 1, 'S', 9, 'M', 3, ""},
    {"one run", "S1 S2 S3x", 1, 'S', 2, 0, 0, ""},
    {"last current of the run", "S1 S2x S3 S4x M1", 1, 'S', 3, 'M', 1, ""},
    {"after the first run all types together", "S1 M1 M2 X1x", 1, 'S', 1, 'M', 2, ""},
    {"no current record", "S1x S2d", 0, ' ', 0, 0, 0, "Error: No message is in this file.\r\n"},
    {"second run without current record", "S1 M1x", 1, 'S', 1, 0, 0, ""},
    {"empty list", "", 0, ' ', 0, 0, 0, ""},
};

TEST_F(LibraryTest, PutCountTypeInfoSetsOneCountPerRun)
{
    for (const CountCase &c : countCases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty list and a reset header, since SetUp runs once for the
        // whole loop.
        CleanUp();
        Init();
        addListing(c.records);
        // Report lines go behind what msg holds, so it is cleared to compare only this case's
        // lines.
        msg[0] = '\0';
        EXPECT_EQ(PutCountTypeInfo(msg), c.result);
        EXPECT_STREQ(msg, c.lines);
        xlfHeader *h = nullptr;
        GetHeader(&h);
        EXPECT_EQ(h->countType, c.countType);
        EXPECT_EQ(h->count, c.count);
        if (c.secondType == 0) {
            EXPECT_EQ(h->nextCount, nullptr);
        } else {
            ASSERT_NE(h->nextCount, nullptr);
            EXPECT_EQ(h->nextCount->countType, c.secondType);
            EXPECT_EQ(h->nextCount->count, c.secondCount);
            EXPECT_EQ(h->nextCount->next, nullptr);
        }
    }
}

// Sets every record of the type to exactly RF_CURRENT or no flags, dropping any other bits it had.
void setCurrent(char type, bool current)
{
    Rec_Info *rec = nullptr;
    SetFirstRec();
    while (GetNextRecInfo(&rec))
        if (rec->dataType == type)
            rec->flags = current ? RF_CURRENT : 0;
}

/* Counts set by an earlier call move or go when their type has no current
   record left, and a third type has no place. */
TEST_F(LibraryTest, PutCountTypeInfoRevisesEarlierCounts)
{
    addListing("S1 S2 M1 M2 M3");
    // The first call gives 'S' 2 with 'M' 3 as the second count.
    ASSERT_EQ(PutCountTypeInfo(msg), 1);

    // With no current S record, M takes the first slot and the second entry is freed.
    setCurrent('S', false);
    ASSERT_EQ(PutCountTypeInfo(msg), 1);
    xlfHeader *h = nullptr;
    GetHeader(&h);
    EXPECT_EQ(h->countType, 'M') << "the second count moved up";
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->nextCount, nullptr);

    // S comes back as the second count, behind M, and the order is not restored.
    setCurrent('S', true);
    ASSERT_EQ(PutCountTypeInfo(msg), 1);
    ASSERT_NE(h->nextCount, nullptr);
    EXPECT_EQ(h->countType, 'M');
    EXPECT_EQ(h->nextCount->countType, 'S');
    EXPECT_EQ(h->nextCount->count, 2);

    // S loses its count again. M stays first.
    setCurrent('S', false);
    ASSERT_EQ(PutCountTypeInfo(msg), 1);
    EXPECT_EQ(h->nextCount, nullptr) << "the second count went";
    EXPECT_EQ(h->countType, 'M');

    setCurrent('S', true);
    ASSERT_EQ(PutCountTypeInfo(msg), 1);
    // Two types already hold both slots, so a current X1 cannot be counted. The call returns 0,
    // and msg was cleared to match its exact line.
    addListing("X1");
    msg[0] = '\0';
    EXPECT_EQ(PutCountTypeInfo(msg), 0);
    EXPECT_STREQ(msg, "Error: Encountered with non-recognizable count type \"X\"\r\n");
}

TEST_F(LibraryTest, CleanUpKeepsTheHeaderAndInitResetsIt)
{
    xlfHeader mine = headerOf("en", "de");
    CopyHeader(&mine);
    addListing("S1 S2 M1");
    ASSERT_EQ(PutCountTypeInfo(msg), 1);

    // CleanUp empties the list (SetFirstRec returns 0) but keeps the copied strings and the first
    // count.
    CleanUp();
    EXPECT_EQ(SetFirstRec(), 0);
    xlfHeader *h = nullptr;
    GetHeader(&h);
    EXPECT_STREQ(h->targetLanguage, "de");
    EXPECT_EQ(h->countType, 'S');
    EXPECT_EQ(h->count, 2);
    EXPECT_EQ(h->nextCount, nullptr) << "the second count is freed";

    addListing("S1");
    // Init empties the list again, with S1 added just before it, and resets every string to "" and
    // the count to ' ' and 0.
    Init();
    EXPECT_EQ(SetFirstRec(), 0);
    GetHeader(&h);
    for (const char *text : {h->sourceLanguage, h->targetLanguage, h->original, h->datatype,
                             h->category, h->productName, h->productVersion, h->tran})
        EXPECT_STREQ(text, "");
    EXPECT_EQ(h->countType, ' ');
    EXPECT_EQ(h->count, 0);

    // A record added with number 0 after Init is numbered 1, so numbering starts over.
    auto rec = makeRecord('S', 0);
    ASSERT_EQ(AddRecord(rec.get(), msg), 1);
    EXPECT_EQ(rec->msgNum, 1);
}

} // namespace
