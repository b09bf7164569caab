/* XliffUpdateTest.cpp - UpdateXliff, CheckUsage and CheckDeletedMessage: counting, keeping translations, never losing the file */
#include "XliffFileSupport.h"

#include <functional>
#include <sys/stat.h>

using namespace xliff_file_tests;

namespace {

/* A file with three messages of A.c and two of B.c, all translated. */
class XliffUpdateTest : public ::testing::Test {
protected:
    // Builds a German-target file of five translated records (three of A.c, two of B.c), writes it
    // with CreateXliff and keeps its bytes in original. It then loads the file back, so each test
    // starts from the records as LoadXliff leaves them.
    void SetUp() override
    {
        CleanUp();
        Init();
        Header h;
        h.targetLanguage = "de";
        copyHeader(h);
        addRecords({
            {.msgNum = 1, .source = "one", .target = "eins", .srcFile = "A.c"},
            {.msgNum = 2, .source = "two", .target = "zwei", .srcFile = "A.c"},
            {.msgNum = 3, .source = "three", .target = "drei", .srcFile = "A.c"},
            {.msgNum = 4, .source = "four", .target = "vier", .srcFile = "B.c"},
            {.msgNum = 5, .source = "five", .target = "f\x81nf", .srcFile = "b.C"},
        });
        // Without this call the count-group in the written header comes out empty, as the writer
        // tests show.
        ASSERT_EQ(PutCountTypeInfo(msg.text), 1);
        ASSERT_EQ(CreateXliff(TOOL_KORTEL, file.c_str(), msg.text), 1) << msg.str();
        original = readFile(file);
        // Empties the creation report, because the tests compare msg word for word after
        // UpdateXliff.
        msg.text[0] = '\0';
        reload();
    }
    void TearDown() override { CleanUp(); }

    // CleanUp and Init drop every held record before LoadXliff reads the file afresh; a load
    // failure goes to its own buffer so msg keeps its text.
    void reload()
    {
        CleanUp();
        Init();
        MsgBuf out;
        ASSERT_EQ(LoadXliff(file.c_str(), out.text), 1) << out.str();
    }

    // Walks the held list from GetFirstLink and returns nullptr when no record has that number;
    // callers dereference the result directly, so the number must exist.
    static rec_Link *record(int msgNum)
    {
        rec_Link *link = nullptr;
        GetFirstLink(&link);
        for (; link; link = link->next)
            if (link->msgNum == msgNum)
                return link;
        return nullptr;
    }

    // The exact success report of UpdateXliff as CRLF lines: four counts, a blank line, then the
    // path. For example, counts(1, 1, 3, 1) starts "1 new message(s) added,\r\n1 message(s)
    // changed,".
    std::string counts(int added, int changed, int unchanged, int deleted) const
    {
        return std::to_string(added) + " new message(s) added,\r\n" + std::to_string(changed) +
               " message(s) changed,\r\n" + std::to_string(unchanged) + " message(s) unchanged,\r\n" +
               std::to_string(deleted) + " message(s) deleted.\r\n\r\n" + file +
               " is successfully updated.\r\n";
    }

    // Declared before file, which is initialised from dir.path, and members are built in
    // declaration order.
    ScratchDir dir;
    const std::string file = dir.path("A.xlf");
    std::string original;
    MsgBuf msg;
};

/* A.c is processed, B.c is not: its records stay as they are. */
TEST_F(XliffUpdateTest, CountsEachOutcomeAndKeepsTranslations)
{
    // The directory and letter case differ from the records' "A.c", yet records 1 to 3 lose
    // RF_CURRENT while 4 and 5 keep it.
    SrcName source{"src/A.C", nullptr};
    CheckUsage(0, &source);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ((record(n)->flags & RF_CURRENT) != 0, n >= 4) << n;

    /* What the extractor does for A.c: 1 found again, 2 changed, 3 gone,
       and one new message. */
    record(1)->flags |= RF_CURRENT;
    // Record 2 gets a new source and is flagged changed; record 3 is left unflagged.
    std::strcpy(record(2)->source, "two!");
    record(2)->flags |= RF_CURRENT | RF_CHANGED;
    // A new record with number 0 reads back below as 6, the next after the five existing ones.
    addRecords({{.msgNum = 0, .source = "new", .srcFile = "A.c"}});
    CheckDeletedMessage("src/A.C");
    // Calling again with another spelling of the same source does not raise the deleted count
    // above 1.
    CheckDeletedMessage("A.c"); /* listed twice: counted once */
    // Record 3 was neither found again nor changed, so it is marked deleted.
    EXPECT_NE(record(3)->flags & RF_DELETED, 0);
    ASSERT_EQ(PutCountTypeInfo(msg.text), 1);

    ASSERT_EQ(UpdateXliff(TOOL_KORTEL, 0, msg.text), 1) << msg.str();
    // One added (the new record), one changed (record 2), three unchanged (1, 4 and 5) and one
    // deleted (record 3).
    EXPECT_EQ(msg.str(), counts(1, 1, 3, 1));
    // The update leaves no backup or temporary file beside the XLIFF.
    EXPECT_EQ(dir.files(), std::vector<std::string>{"A.xlf"});

    reload();
    const std::vector<Rec> read = heldRecords();
    std::vector<std::string> summary;
    for (const Rec &r : read)
        summary.push_back(std::to_string(r.msgNum) + " " + r.source + " " + r.target);
    // Record 3 is gone, record 2 keeps "zwei" under its new source, and the new record has an
    // empty target.
    EXPECT_EQ(summary, (std::vector<std::string>{"1 one eins", "2 two! zwei", "4 four vier",
                                                 "5 five f\x81nf", "6 new "}));
}

/* Nothing changed: the note, then the counts; a stale backup goes away. */
TEST_F(XliffUpdateTest, NothingChangedAndAStaleBackup)
{
    // A leftover backup must not stop the update; it is removed.
    writeFile(file + "_OLD", "stale");
    // With no source list no record is cleared, so all five count as unchanged.
    CheckUsage(0, nullptr);
    ASSERT_EQ(UpdateXliff(TOOL_KORTEL, 0, msg.text), 1) << msg.str();
    EXPECT_EQ(msg.str(), "Note: no message has been changed in \"" + file + "\".\r\n" + counts(0, 0, 5, 0));
    EXPECT_EQ(dir.files(), std::vector<std::string>{"A.xlf"});
    // Nothing changed, so the bytes equal those CreateXliff wrote.
    EXPECT_EQ(readFile(file), original);
}

TEST_F(XliffUpdateTest, LabelOnly)
{
    // Mode 1 marks every record current, and UpdateXliff in mode 1 rewrites only the header.
    CheckUsage(1, nullptr);
    Header h;
    h.targetLanguage = "de";
    h.productVersion = "2.0";
    copyHeader(h);
    ASSERT_EQ(UpdateXliff(TOOL_KORTEL, 1, msg.text), 1) << msg.str();
    EXPECT_EQ(msg.str(), "Label is successfully changed.\r\n");
    const std::string text = readFile(file);
    EXPECT_NE(text.find(" product-version=\"2.0\">"), std::string::npos);
    // The only "1.0" left is at offset 15 of the XML declaration, so the old product version of
    // 1.0 is gone.
    EXPECT_EQ(text.find("1.0"), text.find("<?xml version=\"1.0\"") + 15);
    reload();
    EXPECT_EQ(heldRecords().size(), 5u);
}

/* Whatever fails, the file keeps its content under its own name and no
   backup or temporary file is left behind. */
TEST_F(XliffUpdateTest, FailuresLeaveTheFileAsItWas)
{
    struct Case {
        const char *name;
        std::function<void()> prepare;
        std::string report; /* %F stands for the file's path */
        std::vector<std::string> files;
    };
    // A non-empty directory at this backup name keeps the file from being moved aside.
    const std::string oldName = file + "_OLD";
    const Case cases[] = {
        {"a write fails", [] {}, "Error: Writing %F failed (File too large); the file is unchanged.\r\n",
         {"A.xlf"}},
        {"no records", [] { CleanUp(); }, "Error: no message was extracted from source file(s).\r\n",
         {"A.xlf"}},
        {"conversion fails",
         [] {
             Header h;
             h.targetLanguage = "xx";
             copyHeader(h);
         },
         "Error: OEM to UTF8 conversion failed.\r\n", {"A.xlf"}},
        {"the file cannot be moved aside",
         [&] {
             mkdir(oldName.c_str(), 0777);
             writeFile(oldName + "/keep", "x");
         },
         "Error: %F already exists and could not be overwritten.\r\n", {"A.xlf", "A.xlf_OLD"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh load, because the "no records" case empties the list.
        reload();
        CheckUsage(0, nullptr);
        c.prepare();
        MsgBuf out;
        {
            // Only the write-failure case gets a 1024-byte limit, which makes the write fail with
            // "File too large".
            FileSizeLimit limit(std::string(c.name) == "a write fails" ? 1024 : RLIM_INFINITY);
            EXPECT_EQ(UpdateXliff(TOOL_KORTEL, 0, out.text), 0);
        }
        std::string report = c.report;
        if (const size_t at = report.find("%F"); at != std::string::npos)
            report.replace(at, 2, file);
        EXPECT_EQ(out.str(), report);
        // In every case the file keeps the content SetUp wrote.
        EXPECT_EQ(readFile(file), original);
        EXPECT_EQ(dir.files(), c.files);
    }
}

// The file is loaded from sub and then sub is renamed, so the loaded path no longer leads
// anywhere. The report names that path, and the moved file stays as it was.
TEST_F(XliffUpdateTest, AFileThatCannotBeCreated)
{
    const std::string sub = dir.path("sub");
    mkdir(sub.c_str(), 0777);
    const std::string inSub = sub + "/A.xlf";
    std::rename(file.c_str(), inSub.c_str());
    CleanUp();
    Init();
    ASSERT_EQ(LoadXliff(inSub.c_str(), msg.text), 1) << msg.str();
    std::rename(sub.c_str(), dir.path("moved").c_str());
    CheckUsage(0, nullptr);
    EXPECT_EQ(UpdateXliff(TOOL_KORTEL, 0, msg.text), 0);
    EXPECT_EQ(msg.str(), "Error: " + inSub + " could not be created.\r\n");
    EXPECT_EQ(readFile(dir.path("moved/A.xlf")), original);
}

/* A record belongs to a source when its file name equals the source's base
   name on the first 50 characters, letter case aside. */
TEST_F(XliffUpdateTest, WhichRecordsASourceOwns)
{
    // The records are built directly with RF_LOADED, with no file behind them.
    CleanUp();
    Init();
    copyHeader(Header{});
    // The 51st character (X against Y) lies past the 50 that are compared, so record 4 belongs to
    // the second source.
    const std::string longName(50, 'a');
    addRecords({
        {.msgNum = 1, .srcFile = "MAIN.C", .flags = RF_LOADED},
        {.msgNum = 2, .srcFile = "main.c", .flags = RF_LOADED},
        {.msgNum = 3, .srcFile = "other.c", .flags = RF_LOADED},
        {.msgNum = 4, .srcFile = longName + "X", .flags = RF_LOADED},
        {.msgNum = 5, .srcFile = "main.cpp", .flags = RF_LOADED},
    });
    const std::string longPath = "/p/" + longName + "Y";
    SrcName second{longPath.c_str(), nullptr};
    // The base name after the last backslash is main.c, which matches MAIN.C and main.c but not
    // main.cpp or other.c.
    SrcName first{"c:\\src\\main.c", &second};
    CheckUsage(0, &first);
    std::string current;
    for (const Rec &r : heldRecords())
        current += (r.flags & RF_CURRENT) ? '1' : '0';
    // Records 1, 2 and 4 are cleared; 3 and 5 stay current.
    EXPECT_EQ(current, "00101");

    CheckDeletedMessage(first.name);
    CheckDeletedMessage(second.name);
    std::string deleted;
    for (const Rec &r : heldRecords())
        deleted += (r.flags & RF_DELETED) ? '1' : '0';
    // Exactly the cleared records are marked deleted.
    EXPECT_EQ(deleted, "11010");

    // Mode 1 sets RF_CURRENT on every record, whatever flags it had.
    CheckUsage(1, nullptr);
    for (const Rec &r : heldRecords())
        EXPECT_NE(r.flags & RF_CURRENT, 0);
}

} // namespace

namespace {

/* A label that changes the target language: the targets read from the file
   keep their characters (the yen sign is 0x9D in code page 437 and 0xBE in
   850; a file without target language holds its targets as UTF-8). */
TEST(XliffRetargetTest, TargetsKeepTheirCharactersUnderANewTargetLanguage)
{
    struct Case {
        const char *name;
        const char *fileAttributes;
        const char *target;
    };
    const Case cases[] = {
        {"from English to German", "source-language=\"en\" target-language=\"en\"", "¥5"},
        {"from none to German", "source-language=\"en\"", "Grüße"},
    };
    ScratchDir dir;
    const std::string file = dir.path("R.xlf");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CleanUp();
        Init();
        // The file's target-language attribute, or its absence, decides how the target is held
        // after loading.
        writeFile(file, std::string("<xliff version=\"1.0\"><file ") + c.fileAttributes +
                            "><body><group datatype=\"CString\"><trans-unit id=\"1\"><source>s</source>"
                            "<target>" + c.target + "</target></trans-unit></group></body></file></xliff>");
        MsgBuf msg;
        ASSERT_EQ(LoadXliff(file.c_str(), msg.text), 1) << msg.str();
        CheckUsage(1, nullptr);
        Header h;
        h.targetLanguage = "de";
        copyHeader(h);
        ASSERT_EQ(UpdateXliff(TOOL_KORTEL, 1, msg.text), 1) << msg.str();
        // After the switch to "de" the same characters appear in the rewritten target.
        EXPECT_NE(readFile(file).find(std::string("<target>") + c.target + "</target>"), std::string::npos);
    }
    CleanUp();
}

} // namespace
