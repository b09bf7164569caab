/* LoadedRecordsTest.cpp - records as the reader builds them: appended, marked deleted, notes kept in stored form */
#include "../LibraryFixture.h"

#include "LibraryState.h"
#include "RecordNode.h"

#include <cstddef>
#include <cstring>

using namespace pellora;

namespace {

rec_Link *appendLoaded(char type, int number, const char *note = "")
{
    rec_Link *rec = appendRecord();
    rec->dataType = type;
    rec->msgNum = number;
    rec->flags = RF_LOADED;
    strcpy(rec->note, note);
    return rec;
}

TEST_F(LibraryTest, NumbersAfterALoadedListWithGapsAndDeletions)
{
    appendLoaded('S', 1);
    rec_Link *two = appendLoaded('S', 2);
    appendLoaded('S', 3);
    appendLoaded('S', 5);
    appendLoaded('M', 4);
    EXPECT_EQ(listing(), "S1 S2 S3 S5 M4");

    markDeleted(two);
    const char *const expected[] = {"2", "4", "6"};
    for (const char *number : expected) {
        auto rec = makeRecord('S', 0);
        ASSERT_EQ(AddRecord(rec.get(), msg), 1) << msg;
        EXPECT_EQ(std::to_string(rec->msgNum), number);
    }
    auto m = makeRecord('M', 0);
    ASSERT_EQ(AddRecord(m.get(), msg), 1);
    EXPECT_EQ(m->msgNum, 1);
    EXPECT_EQ(listing(), "S1 S2 S2d S3 S4 S5 S6 M1 M4");

    /* Marked after the index was built, and appended to afterwards. */
    rec_Link *link = nullptr;
    GetFirstLink(&link);
    markDeleted(link); /* S1 */
    appendLoaded('S', 9);
    auto rec = makeRecord('S', 0);
    ASSERT_EQ(AddRecord(rec.get(), msg), 1);
    EXPECT_EQ(rec->msgNum, 1);
    rec = makeRecord('S', 0);
    ASSERT_EQ(AddRecord(rec.get(), msg), 1);
    EXPECT_EQ(rec->msgNum, 7) << "two runs of S: the walk stops in the first";
    EXPECT_EQ(listing(), "S1 S1d S2 S2d S3 S4 S5 S6 S7 M1 M4 S9");
}

/* A note read from the file is in stored form; it is fixed again only
   when the run replaced it, or its apostrophes would double on every
   update. */
TEST_F(LibraryTest, NotesReadFromTheFileAreNotFixedTwice)
{
    xlfHeader h{};
    h.sourceLanguage = "en";
    CopyHeader(&h);
    rec_Link *kept = appendLoaded('S', 1, "it''s \"1\"");
    rec_Link *replaced = appendLoaded('S', 2, "it''s");
    rec_Link *unchanged = appendLoaded('S', 3, "it''s");
    strcpy(kept->paramsNotes, "'p'");
    ASSERT_TRUE(convertRecordsToOem(msg)) << msg;

    kept->flags |= RF_CHANGED | RF_CURRENT; /* its source changed */
    replaced->flags |= RF_CHANGED | RF_CURRENT;
    strcpy(replaced->note, "new\tnote's <2>");
    unchanged->flags |= RF_CURRENT;
    auto added = makeRecord('S', 0);
    strcpy(added->note, "it's");
    ASSERT_EQ(AddRecord(added.get(), msg), 1);

    ChangeParmsAndCtrls(msg);
    EXPECT_STREQ(kept->note, "it''s \"1\"");
    EXPECT_STREQ(kept->paramsNotes, "'p'");
    EXPECT_STREQ(replaced->note, "new note''s \"2\"");
    EXPECT_STREQ(unchanged->note, "it''s");
    EXPECT_STREQ(replaced->next->note, "it''s") << "the new record";
}

/* After reading, only the records the reader listed are converted; the
   others hold plain texts, which convert to themselves. A failed
   conversion leaves no note counted as read from the file. */
TEST_F(LibraryTest, TheLoadedListConvertsTheListedRecords)
{
    xlfHeader h{};
    h.sourceLanguage = "de";
    h.targetLanguage = "de";
    CopyHeader(&h);
    rec_Link *plain = appendLoaded('S', 1, "it''s");
    strcpy(plain->source, "Disk full");
    rememberNotesAsRead(plain);
    rec_Link *german = appendLoaded('S', 2, "Gr\xC3\xBC\xC3\x9F" "e");
    strcpy(german->target, "Gr\xC3\xBC\xC3\x9F" "e");
    rememberNotesAsRead(german);
    UnplainRecords unplain;
    unplain.sourceSide.push_back(german);
    unplain.targets.push_back(german);

    ASSERT_TRUE(convertLoadedRecordsToOem(unplain, msg)) << msg;
    EXPECT_STREQ(plain->source, "Disk full");
    EXPECT_STREQ(german->note, "Gr\x81\xE1" "e");
    EXPECT_STREQ(german->target, "Gr\x81\xE1" "e");
    german->flags |= RF_CHANGED | RF_CURRENT;
    plain->flags |= RF_CHANGED | RF_CURRENT;
    ChangeParmsAndCtrls(msg);
    EXPECT_STREQ(plain->note, "it''s") << "remembered as read when stored";
    EXPECT_STREQ(german->note, "Gr\x81\xE1" "e") << "remembered once converted";

    h.targetLanguage = "xx";
    CopyHeader(&h);
    msg[0] = '\0';
    EXPECT_FALSE(convertLoadedRecordsToOem(UnplainRecords{}, msg));
    EXPECT_STREQ(msg, "Error: Non-supported Target Language.  Conversion failed.\r\n"
                      "       Please check Target Language in XLIFF file.\r\n");
    ChangeParmsAndCtrls(msg);
    EXPECT_STREQ(plain->note, "it''''s") << "no longer counted as read from the file";
}

/* Records are not cleared whole when they are made: a record made in the
   memory of a freed one still reads as empty in every field. */
TEST_F(LibraryTest, ANewRecordReadsAsEmpty)
{
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            rec_Link *rec = appendRecord();
            EXPECT_EQ(rec->dataType, 0);
            EXPECT_EQ(rec->msgNum + rec->translate + rec->lineNum + rec->maxBytes + rec->numParams +
                          rec->lengthPreceded + rec->internalOnly + rec->flags,
                      0);
            EXPECT_STREQ(rec->srcFile, "");
            EXPECT_STREQ(rec->paramsNotes, "");
            EXPECT_STREQ(rec->note, "");
            EXPECT_STREQ(rec->source, "");
            EXPECT_STREQ(rec->target, "");
            EXPECT_EQ(rec->next, nullptr);
            /* Filled to the brim for the next round. */
            std::memset(rec, 'x', offsetof(rec_Link, next));
        }
        CleanUp();
    }
}

TEST_F(LibraryTest, InitResetsTheReaderStateAndCounters)
{
    LibraryState &s = lib();
    s.readerError = true;
    s.readerErrorText = "Error: x";
    s.groupType = 'M';
    s.newCount = s.changedCount = s.unchangedCount = s.deletedCount = 3;
    s.loadedFileName = "A.xlf";
    Init();
    EXPECT_FALSE(s.readerError);
    EXPECT_EQ(s.readerErrorText, "");
    EXPECT_EQ(s.groupType, ' ');
    EXPECT_EQ(s.newCount + s.changedCount + s.unchangedCount + s.deletedCount, 0);
    EXPECT_EQ(s.loadedFileName, "A.xlf");
    EXPECT_STREQ(s.header.sourceLanguage, "");
}

TEST(EscapeXml, GrowsWithoutBound)
{
    const std::string text(3000, '&');
    EXPECT_EQ(escapeXml(text).size(), 3000u * 5);
    char small[8] = "a&b";
    EXPECT_FALSE(escapeXmlText(small, 7)) << "a&amp;b needs 8 bytes";
    EXPECT_STREQ(small, "a&b");
    EXPECT_TRUE(escapeXmlText(small, 8));
    EXPECT_STREQ(small, "a&amp;b");
}

} // namespace
