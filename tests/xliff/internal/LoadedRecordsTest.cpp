/* LoadedRecordsTest.cpp - records as the reader builds them: appended, marked deleted, notes kept in stored form */
#include "../LibraryFixture.h"

#include "LibraryState.h"
#include "RecordConversion.h"
#include "XmlEscape.h"
#include "records/RecordList.h"

#include <cstring>

using namespace pellora;

namespace {

Record *appendLoaded(char type, int number, const char *note = "")
{
    Record *rec = appendRecord();
    rec->dataType = type;
    rec->msgNum = number;
    rec->flags = RF_LOADED;
    rec->marks = NoteAsRead | ParamsNotesAsRead;
    storeText(*rec, TextField::Note, note);
    return rec;
}

void change(Record &rec, TextField field, std::string_view text)
{
    Fields fields = fieldsOf(rec);
    fields.text(field) = text;
    changeRecord(rec, fields);
}

void addFlags(Record &rec, int flags)
{
    Fields fields = fieldsOf(rec);
    fields.flags |= flags;
    changeRecord(rec, fields);
}

TEST_F(LibraryTest, NumbersAfterALoadedListWithGapsAndDeletions)
{
    appendLoaded('S', 1);
    Record *two = appendLoaded('S', 2);
    appendLoaded('S', 3);
    appendLoaded('S', 5);
    appendLoaded('M', 4);
    EXPECT_EQ(listing(), "S1 S2 S3 S5 M4");

    addFlags(*two, RF_DELETED);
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
    addFlags(*records().head, RF_DELETED); /* S1 */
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
    Record *kept = appendLoaded('S', 1, "it''s \"1\"");
    Record *replaced = appendLoaded('S', 2, "it''s");
    Record *unchanged = appendLoaded('S', 3, "it''s");
    storeText(*kept, TextField::ParamsNotes, "'p'");

    addFlags(*kept, RF_CHANGED | RF_CURRENT); /* its source changed */
    addFlags(*replaced, RF_CHANGED | RF_CURRENT);
    change(*replaced, TextField::Note, "new\tnote's <2>");
    addFlags(*unchanged, RF_CURRENT);
    auto added = makeRecord('S', 0);
    strcpy(added->note, "it's");
    ASSERT_EQ(AddRecord(added.get(), msg), 1);

    ChangeParmsAndCtrls(msg);
    EXPECT_EQ(kept->text(TextField::Note), "it''s \"1\"");
    EXPECT_EQ(kept->text(TextField::ParamsNotes), "'p'");
    EXPECT_EQ(replaced->text(TextField::Note), "new note''s \"2\"");
    EXPECT_EQ(unchanged->text(TextField::Note), "it''s");
    EXPECT_EQ(replaced->next->text(TextField::Note), "it''s") << "the new record";

    /* A note changed through a handed-out node counts as replaced. */
    Rec_Info *node = nullptr;
    SetFirstRec();
    ASSERT_TRUE(GetNextRecInfo(&node));
    strcpy(node->note, "don't");
    ChangeParmsAndCtrls(msg);
    EXPECT_EQ(kept->text(TextField::Note), "don''t");
    EXPECT_STREQ(node->note, "don''t") << "the node shows the library's change";
}

/* After reading, only the records the reader listed are converted; the
   others hold plain texts, which convert to themselves. */
TEST_F(LibraryTest, TheLoadedListConvertsTheListedRecords)
{
    xlfHeader h{};
    h.sourceLanguage = "de";
    h.targetLanguage = "de";
    CopyHeader(&h);
    Record *plain = appendLoaded('S', 1, "it''s");
    storeText(*plain, TextField::Source, "Disk full");
    Record *german = appendLoaded('S', 2, "Gr\xC3\xBC\xC3\x9F" "e");
    storeText(*german, TextField::Target, "Gr\xC3\xBC\xC3\x9F" "e");
    Record *notListed = appendLoaded('S', 3, "Gr\xC3\xBC\xC3\x9F" "e");
    UnplainRecords unplain;
    unplain.sourceSide.push_back(german);
    unplain.targets.push_back(german);

    ASSERT_TRUE(convertLoadedRecords(&unplain, msg)) << msg;
    EXPECT_EQ(plain->text(TextField::Source), "Disk full");
    EXPECT_EQ(german->text(TextField::Note), "Gr\x81\xE1" "e");
    EXPECT_EQ(german->text(TextField::Target), "Gr\x81\xE1" "e");
    EXPECT_EQ(notListed->text(TextField::Note), "Gr\xC3\xBC\xC3\x9F" "e") << "only the listed ones";
    addFlags(*german, RF_CHANGED | RF_CURRENT);
    addFlags(*plain, RF_CHANGED | RF_CURRENT);
    ChangeParmsAndCtrls(msg);
    EXPECT_EQ(plain->text(TextField::Note), "it''s") << "read from the file";
    EXPECT_EQ(german->text(TextField::Note), "Gr\x81\xE1" "e") << "converted, still as read";

    h.targetLanguage = "xx";
    CopyHeader(&h);
    msg[0] = '\0';
    const UnplainRecords none;
    EXPECT_FALSE(convertLoadedRecords(&none, msg));
    EXPECT_STREQ(msg, "Error: Non-supported Target Language.  Conversion failed.\r\n"
                      "       Please check Target Language in XLIFF file.\r\n");
}

/* Records come from fresh memory, chunk after chunk: every field of a new
   record reads as empty, also once the list was released and made again,
   and texts keep their bytes however many records follow. */
TEST_F(LibraryTest, RecordsAndTextsFromTheArena)
{
    for (int round = 0; round < 2; ++round) {
        std::vector<Record *> made;
        for (int i = 0; i < 20000; ++i) {
            Record *rec = appendRecord();
            EXPECT_EQ(rec->dataType, 0);
            EXPECT_EQ(rec->msgNum + rec->translate + rec->lineNum + rec->maxBytes + rec->numParams +
                          rec->lengthPreceded + rec->internalOnly + rec->flags + rec->marks,
                      0);
            for (int t = 0; t < TextFieldCount; ++t)
                EXPECT_STREQ(rec->cText(static_cast<TextField>(t)), "");
            EXPECT_EQ(rec->next, nullptr);
            EXPECT_EQ(rec->node, nullptr);
            storeText(*rec, TextField::Source, std::string(i % 300, static_cast<char>('a' + i % 26)));
            made.push_back(rec);
        }
        for (size_t i = 0; i < made.size(); ++i)
            ASSERT_EQ(made[i]->text(TextField::Source),
                      std::string(i % 300, static_cast<char>('a' + i % 26)));
        CleanUp();
    }
}

/* A text is written over where the old one lies when it fits there, and
   copied elsewhere when it grows; a new text may be read from another
   text of the same record. */
TEST_F(LibraryTest, ChangedTextsGrowShrinkAndMove)
{
    Record *rec = appendRecord();
    storeText(*rec, TextField::Source, "Disk full");
    storeText(*rec, TextField::Note, "a longer note than the source");
    const char *place = rec->cText(TextField::Source);
    change(*rec, TextField::Source, "Full");
    EXPECT_EQ(rec->cText(TextField::Source), place) << "shorter: in place";
    EXPECT_STREQ(rec->cText(TextField::Source), "Full");
    change(*rec, TextField::Source, "Disk is full now");
    EXPECT_STREQ(rec->cText(TextField::Source), "Disk is full now");

    /* The source takes the note and the note the source, in one change. */
    Fields swapped = fieldsOf(*rec);
    std::swap(swapped.text(TextField::Source), swapped.text(TextField::Note));
    changeRecord(*rec, swapped);
    EXPECT_STREQ(rec->cText(TextField::Source), "a longer note than the source");
    EXPECT_STREQ(rec->cText(TextField::Note), "Disk is full now");
    change(*rec, TextField::Note, "");
    EXPECT_STREQ(rec->cText(TextField::Note), "");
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
