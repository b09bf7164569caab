/* RecordFieldsTest.cpp - the tool chain's own record calls: a null text reads as empty */
#include "LibraryFixture.h"
#include "PelloraRecords.h"

#include <cstring>
#include <string>

namespace {

/* ChangeRecord with null texts empties the fields that held text, and
   AddRecordFields takes null texts as empty ones. */
TEST_F(LibraryTest, NullTextsAreEmpty)
{
    RecordFields fields{};
    fields.dataType = 'S';
    fields.srcFile = "main.c";
    fields.note = "a note";
    fields.source = "Hello";
    fields.target = "Hallo";
    fields.flags = RF_CURRENT;
    ASSERT_EQ(AddRecordFields(&fields, msg), 1) << msg;
    PelRecord *rec = GetFirstRecord();
    ASSERT_NE(rec, nullptr);

    fields.note = nullptr;
    fields.target = nullptr;
    ASSERT_EQ(ChangeRecord(rec, &fields, msg), 1) << msg;
    RecordFields read{};
    ASSERT_EQ(ReadRecord(rec, &read), 1);
    EXPECT_STREQ(read.note, "");
    EXPECT_STREQ(read.target, "");
    EXPECT_STREQ(read.source, "Hello");
    EXPECT_STREQ(read.srcFile, "main.c");

    RecordFields bare{};
    bare.dataType = 'S';
    ASSERT_EQ(AddRecordFields(&bare, msg), 1) << msg;
    EXPECT_EQ(bare.msgNum, 2);
    ASSERT_EQ(ReadRecord(GetNextRecord(rec), &read), 1);
    EXPECT_STREQ(read.source, "");
    EXPECT_STREQ(msg, "");
}

} // namespace
