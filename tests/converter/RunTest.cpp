/* RunTest.cpp - conversion runs: the log file's place, header options, damaged and long records, holvane itself */
#include "ConverterFixture.h"
#include "RecMgr.h"

#include <cstring>

namespace {

using namespace converter_test;

class RunTest : public ConverterFixture {
protected:
    /* The file start tag of the XLIFF file written for a database. */
    std::string fileTag(const std::string &xlf)
    {
        // The whole file is read, so the helper only works after a conversion has written it.
        const std::string text = readFile(m_dir.path(xlf));
        const size_t start = text.find("<file ");
        return text.substr(start, text.find('\n', start) - start - 1);
    }
};

// Two runs on one database append two identical blocks to the log. Log lines end in "\r\n", while
// the window shows "\n" and adds a final "Done." line.
TEST_F(RunTest, TheLogFileIsAppendedToAndFallsBackToTheHomeDirectory)
{
    load("m.mdb", {}, {message(0, 1, "one")});
    const std::string once = "Creating \"m.xlf\".\r\nm.xlf is successfully created.\r\n\r\n";
    ASSERT_TRUE(convert({"m.mdb"}));
    ASSERT_TRUE(convert({"m.mdb"}));
    EXPECT_EQ(logFile(), once + once);

    /* A Holvane.log that cannot be opened here sends the log home. */
    std::filesystem::remove(m_dir.path("Holvane.log"));
    // A directory with the log's name cannot be opened as a file, which forces the fallback to the
    // home directory.
    std::filesystem::create_directory(m_dir.path("Holvane.log"));
    // The window is cleared so that the comparison below sees only this run's lines.
    clearWindow();
    ASSERT_TRUE(convert({"m.mdb"}));
    EXPECT_EQ(readFile(m_home + "/Holvane.log"), once);
    EXPECT_EQ(window(), "Creating \"m.xlf\".\nm.xlf is successfully created.\n\nDone.\n");

    /* With no log file at all the run goes on in the window. */
    std::filesystem::remove(m_home + "/Holvane.log");
    // The same trick blocks the home log too; the conversion must still succeed and report in the
    // window.
    std::filesystem::create_directory(m_home + "/Holvane.log");
    clearWindow();
    ASSERT_TRUE(convert({"m.mdb"}));
    EXPECT_EQ(window(), "Creating \"m.xlf\".\nm.xlf is successfully created.\n\nDone.\n");
}

TEST_F(RunTest, TheNameAsGivenWinsOverOthersDifferingInCase)
{
    std::filesystem::create_directory(m_dir.path("Data"));
    // The two directory names differ only in case, and the database is loaded into the lower-case
    // one, so the name exactly as given must be used.
    std::filesystem::create_directory(m_dir.path("data"));
    load("data/m.mdb", {}, {message(0, 1, "one")});
    EXPECT_TRUE(convert({"data/m.mdb"})) << window();
    // The XLIFF file is expected in the current directory, not beside the database.
    EXPECT_TRUE(std::filesystem::exists(m_dir.path("m.xlf")));
}

TEST_F(RunTest, DatatypeAndCategoryComeFromTheOptionString)
{
    struct Case {
        std::string options;
        std::string attributes;
    };
    // Worked example for the last case: 39 'x' plus "/tLost" is 45 bytes. Cut to 40 at the resize
    // below, it keeps only a trailing "/", so neither value is found. Other cases show that "/T"
    // counts as the datatype, a value stops at a space or at the next slash, and an empty "/t" or
    // "/f" gives "Not Provided".
    const Case cases[] = {
        {"/tCString /fTVM", "datatype=\"CString\" category=\"TVM\""},
        {"/fDVSysMsg/tMsgLib", "datatype=\"MsgLib\" category=\"DVSysMsg\""},
        {"/TCString", "datatype=\"CString\" category=\"Not Provided\""},
        {"/t /f", "datatype=\"Not Provided\" category=\"Not Provided\""},
        {"0", "datatype=\"Not Provided\" category=\"Not Provided\""},
        {"", "datatype=\"Not Provided\" category=\"Not Provided\""},
        {"01", "datatype=\"Not Provided\" category=\"Not Provided\""},
        {std::string(39, 'x') + "/tLost", "datatype=\"Not Provided\" category=\"Not Provided\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options);
        IdRecord id;
        id.language = 4;
        id.options = c.options;
        // The options are cut to at most 40 bytes before the database is written.
        id.options.resize(std::min<size_t>(id.options.size(), 40));
        load("m.mdb", id, {message(0, 1, "one")});
        ASSERT_TRUE(convert({"m.mdb"}));
        // Every other attribute stays fixed across the cases, so any difference comes from
        // datatype and category alone.
        EXPECT_EQ(fileTag("m.xlf"), "<file tool=\"Holvane\" ts=\"mdb\" source-language=\"en\" original=\"m.mdb\" " +
                                        c.attributes + " product-name=\"MSGS.EXE\" product-version=\"2.1\">");
    }
}

TEST_F(RunTest, RecordsShorterThanTheFixedPartAndLongerThanTheBuffer)
{
    /* A database whose fixed part is shorter than a message's, as another
       program may have made it. */
    {
        RecMgrFileSpec spec{22};
        uint32_t length = sizeof spec;
        // The file is made directly through RecMgrCall, not through load(), so each record is
        // stored exactly as given, including one that has been cut.
        ASSERT_EQ(RecMgrCall(RM_CREATE, nullptr, &spec, &length, const_cast<char *>("short.mdb"), 0, 0), 0);
        unsigned char block[RM_POSITION_BLOCK_SIZE] = {};
        ASSERT_EQ(RecMgrCall(RM_OPEN, block, nullptr, nullptr, const_cast<char *>("short.mdb"), 0, 0), 0);
        for (std::string r : {mdb_files::idRecord(), mdb_files::messageRecord(message(0, 1, "whole")),
                              mdb_files::messageRecord(message(0, 2, "cut")).substr(0, 30)}) {
            length = static_cast<uint32_t>(r.size());
            // The length is passed by pointer, so it is reset from each record's size before every
            // insert.
            ASSERT_EQ(RecMgrCall(RM_INSERT, block, r.data(), &length, nullptr, 0, 0), 0);
        }
        // The file is closed before the conversion opens it.
        ASSERT_EQ(RecMgrCall(RM_CLOSE, block, nullptr, nullptr, nullptr, 0, 0), 0);
    }
    // One damaged record makes the whole set unreadable, so no XLIFF file is created even though
    // message #1 is whole.
    EXPECT_FALSE(convert({"short.mdb"}));
    EXPECT_EQ(logFile(), "Creating \"short.xlf\".\r\n"
                         "---->Error: Message #2 of set 0 is damaged: the record holds 30 bytes, fewer than the 67 of its fixed part\r\n"
                         "----> Error: Could not read the messages of set 0, ecode 101\r\n"
                         "short.xlf is not created.\r\n\r\n");

    /* The longest message, and one longer than the reader's buffer whose
       texts all end within it. */
    Message longest = message(0, 1, std::string(1999, 't'));
    longest.translation = std::string(1999, 'u');
    longest.note = std::string(399, 'n');
    longest.paramNotes = std::string(399, 'p');
    longest.params = 0;
    const std::string record = mdb_files::messageRecord(longest);
    // Worked example: 67 bytes of fixed part plus the four texts, each with its terminating zero
    // (2000 + 2000 + 400 + 400), gives 4867.
    ASSERT_EQ(record.size(), 4867u);
    // The third record is a copy with byte 2 set to 2 and 100 extra bytes appended. The trans-unit
    // id "2" expected below shows that this byte carries the message number.
    load("long.mdb", mdb_files::exportOf({mdb_files::idRecord(), record, record.substr(0, 2) + "\x02" + record.substr(3) + std::string(100, 'x')}));
    std::filesystem::remove(m_dir.path("Holvane.log"));
    // The oversized record must still convert, because its texts end inside the reader's buffer.
    EXPECT_TRUE(convert({"long.mdb"}));
    const std::string xlf = readFile(m_dir.path("long.xlf"));
    EXPECT_NE(xlf.find("<trans-unit id=\"2\""), std::string::npos);
    EXPECT_NE(xlf.find("<source>" + std::string(1999, 't') + "</source>"), std::string::npos);
    EXPECT_NE(xlf.find("<note from=\"Dev\">" + std::string(399, 'n') + "</note>"), std::string::npos);
}

TEST_F(RunTest, TextsThatOutgrowTheirRoomAreNamedInWarnings)
{
    std::string many;
    for (int i = 0; i < 100; ++i)
        many += "%d";
    Message tooMany = message(0, 1, many);
    tooMany.params = 100;
    // Message 2 is 1998 bytes long. Its one placeholder would replace "%d" with a 20-byte tag,
    // making 2016, over 1999. The translation's "<1>" then has no placeholder to match. Its six
    // tabs need twelve bytes, so the text is cut.
    Message escapes = message(0, 2, std::string(1990, 'a') + "\t\t\t\t\t\t");
    // 3 + 1993 + 3 tabs is 1999 bytes. Escaping makes it 2002, so the translation is cut as well.
    escapes.translation = "<1>" + std::string(1993, 'b') + "\t\t\t";
    escapes.params = 1;
    escapes.text += "%d";
    load("m.mdb", {}, {tooMany, escapes});
    EXPECT_TRUE(convert({"m.mdb"}));
    // The expected warnings follow this order within a message: placeholders first, then the
    // translation check, then the text cut, then the translation cut.
    EXPECT_EQ(logFile(), "Creating \"m.xlf\".\r\n"
                         "---->Warning: Msg #1, More than 99 parameter specs;  no placeholders made\r\n"
                         "---->Warning: Msg #2, Placeholders would make the text longer than 1999 bytes;  no placeholders made\r\n"
                         "---->Warning: Msg #2, Parameter(s) in translation is unmatched with the original message.\r\n"
                         "---->Warning: Msg #2, text cut to 1999 bytes: its escapes do not fit\r\n"
                         "---->Warning: Msg #2, translation cut to 1999 bytes: its escapes do not fit\r\n"
                         "m.xlf is successfully created.\r\n\r\n");
}

TEST_F(RunTest, HolvaneBatchPrintsTheWindowsLinesAndExitsWithTheResult)
{
    load("m.mdb", {}, {message(0, 1, "one")});
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string output;
    };
    const std::string usage =
        "Usage:  HOLVANE [<MDB filename> [<MDB filename> [...]]]\n"
        "        HOLVANE --batch <MDB filename> [<MDB filename> [...]]\n"
        "Converts each MDB file into an XLIFF file of the same name; every line of the log\n"
        "also goes to Holvane.log. Without --batch the window opens and converts the files\n"
        "given at once; with --batch the files are converted into the current directory\n"
        "without a window, and the log is written to standard output.\n";
    // The exit code is 0 on success and 1 when any file fails or when --batch is given no files.
    // "--help" prints the usage and exits with 0.
    const Case cases[] = {
        {{"--batch", "m.mdb"}, 0, "Creating \"m.xlf\".\nm.xlf is successfully created.\n\nDone.\n"},
        {{"--batch", "m.mdb", "x.mdb"}, 1,
         "Creating \"m.xlf\".\nm.xlf is successfully created.\n\n"
         "Creating \"x.xlf\".\n---->Error: File X.MDB not found\n----> Error: x.mdb could not be opened.\n"
         "x.xlf is not created.\n\nDone with error.\n"},
        {{"--help"}, 0, usage},
        {{"--batch"}, 1, usage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.back());
        // Each run starts without a log, so earlier runs leave nothing behind.
        std::filesystem::remove(m_dir.path("Holvane.log"));
        const auto r = test_files::runProgram(TOOLCHAIN_BIN_DIR "/holvane", m_dir.path(), c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.output, c.output);
        // Every line goes to standard output; standard error stays empty in all cases.
        EXPECT_EQ(r.errors, "");
    }
}

} // namespace
