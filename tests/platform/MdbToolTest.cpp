/* MdbToolTest.cpp - mdbtool: exports loaded and saved byte for byte, bad exports named by record and offset */
#include "MdbFiles.h"
#include "RunProgram.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using mdb_files::Message;
using test_files::readFile;
using test_files::ScratchDir;
using test_files::writeFile;

// Builds a Message with only set, number and text chosen; every other field keeps its default.
Message message(int set, int number, const std::string &text)
{
    Message m;
    m.set = set;
    m.number = number;
    m.text = text;
    return m;
}

// Runs the installed mdbtool with the scratch directory as its working directory, so relative
// names in args land there.
test_files::ProgramResult mdbtool(const ScratchDir &dir, const std::vector<std::string> &args)
{
    return test_files::runProgram(TOOLCHAIN_BIN_DIR "/mdbtool", dir.path(), args);
}

// For each export, load into a database, then save it again; the saved file must equal the loaded
// one byte for byte.
TEST(MdbToolTest, SaveGivesBackTheLoadedExportByteForByte)
{
    Message awkward;
    awkward.number = 7;
    awkward.text = std::string("CR LF\r\n, end mark \x1a, comma, high \xff\x80", 31);
    awkward.translation = "traduction";
    awkward.note = "note";
    awkward.paramNotes = "params";
    // A record of 4867 bytes. Its first 67 bytes come from the record of a default Message, and
    // the rest is 'n'.
    std::string longest(67 + 4800, 'n');
    longest.replace(0, 67, mdb_files::messageRecord(Message{}).substr(0, 67));
    struct Case {
        const char *name;
        std::string exported;
    };
    const Case cases[] = {
        {"identification record only", mdb_files::exportOf({mdb_files::idRecord()})},
        {"a short identification record", mdb_files::exportOf({mdb_files::idRecord().substr(0, 82)})},
        {"awkward bytes", mdb_files::exportOf({}, {awkward, message(3, 1, "x")})},
        {"a long record", mdb_files::exportOf({mdb_files::idRecord(), longest})},
        {"nothing at all", "\x1a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        writeFile(dir.path("in.exp"), c.exported);
        /* An earlier database is replaced and its permissions kept. */
        writeFile(dir.path("m.mdb"), "earlier");
        // Mode 0640 is set before load, and load must keep it when it replaces the database.
        fs::permissions(dir.path("m.mdb"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        const auto load = mdbtool(dir, {"load", "m.mdb", "in.exp"});
        EXPECT_EQ(load.exitCode, 0) << load.errors;
        EXPECT_EQ(fs::status(dir.path("m.mdb")).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        const auto save = mdbtool(dir, {"save", "m.mdb", "out.exp"});
        EXPECT_EQ(save.exitCode, 0) << save.errors;
        EXPECT_EQ(readFile(dir.path("out.exp")), c.exported);
        // Only the input, the database and the output remain, so no temporary or backup file is
        // left.
        EXPECT_EQ(dir.files(), (std::vector<std::string>{"in.exp", "m.mdb", "out.exp"}));
    }
}

TEST(MdbToolTest, BadExportsEndWithTheRecordAndByteOffset)
{
    const std::string id = mdb_files::idRecord();
    // 4 bytes of "136,", then the 136-byte record, then 2 bytes of CR LF: 142 in all, so record 2
    // starts at offset 142.
    const std::string first = "136," + id + "\r\n"; /* record 1, 142 bytes */
    const std::string msg = mdb_files::messageRecord(message(0, 1, "text")); /* 72 bytes */
    const std::string set12 = mdb_files::messageRecord(message(12, 1, "text"));
    struct Case {
        const char *name;
        std::string exported;
        std::string line;
    };
    // Errors in a record's content are reported at the record's start (142). Errors in its framing
    // are reported at the byte where the problem is. For example, "cut in the record" gives 142 +
    // 3 ("72,") + 30 = 175, and "length too small" gives 142 + 3 + 70 = 215, where CR LF is
    // expected.
    const Case cases[] = {
        {"empty file", "", "in.exp: record 1 at byte offset 0: the file ends without its end mark (byte 0x1A)"},
        {"no end mark", first, "in.exp: record 2 at byte offset 142: the file ends without its end mark (byte 0x1A)"},
        {"cut in the record", first + "72," + msg.substr(0, 30),
         "in.exp: record 2 at byte offset 175: the file ends inside the record (30 of 72 bytes)"},
        {"cut in the length", first + "7", "in.exp: record 2 at byte offset 143: the file ends inside the record length"},
        {"cut before CR LF", first + "72," + msg + "\r",
         "in.exp: record 2 at byte offset 218: the file ends before the CR LF that ends the record"},
        {"length too small", first + "70," + msg + "\r\n\x1a",
         "in.exp: record 2 at byte offset 215: the record's 70 bytes must be followed by CR LF"},
        {"no length", "x" + first, "in.exp: record 1 at byte offset 0: a record must begin with its length in decimal digits"},
        {"no comma", "136;" + id, "in.exp: record 1 at byte offset 3: a comma must follow the record length"},
        {"too long", first + "99999999999999999999,", "in.exp: record 2 at byte offset 142: the record is longer than 65535 bytes"},
        {"shorter than the fixed part", first + "40," + msg.substr(0, 40) + "\r\n\x1a",
         "in.exp: record 2 at byte offset 142: the record has 40 bytes, fewer than the 67 of its fixed part"},
        {"a set without a key", first + "72," + set12 + "\r\n\x1a",
         "in.exp: record 2 at byte offset 142: its set 12 is none of the sets 0 to 9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        writeFile(dir.path("in.exp"), c.exported);
        writeFile(dir.path("m.mdb"), "kept");
        const auto r = mdbtool(dir, {"load", "m.mdb", "in.exp"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.errors, "mdbtool: " + c.line + "\n");
        EXPECT_EQ(r.output, "");
        // A failed load must leave the earlier database content untouched.
        EXPECT_EQ(readFile(dir.path("m.mdb")), "kept") << "the database is replaced only when complete";
        EXPECT_EQ(dir.files(), (std::vector<std::string>{"in.exp", "m.mdb"}));
    }
}

TEST(MdbToolTest, ListAndTheOtherFailures)
{
    ScratchDir dir;
    Message inlineText = message(0, 2, "short");
    inlineText.flags = 0x0083;
    inlineText.srcFile = "LONGNAME.1";
    inlineText.translation = "court";
    inlineText.shortText = true;
    Message longName = message(2, 1, "a_long_source_name.c");
    longName.flags = 0;
    writeFile(dir.path("in.exp"),
              mdb_files::exportOf({}, {message(0, 1, "Tab\there \"quoted\""), inlineText, longName}));
    // Three messages give four records, so the export also carries the identification record that
    // list shows first.
    ASSERT_EQ(mdbtool(dir, {"load", "m.mdb", "in.exp"}).output, "m.mdb: 4 records loaded.\n");
    const auto list = mdbtool(dir, {"list", "m.mdb"});
    EXPECT_EQ(list.exitCode, 0);
    // The listing escapes a tab as \x09 and a double quote as \". Messages not given a flags value
    // show 0x0001, and the source file defaults to MAIN.C.
    EXPECT_EQ(list.output,
              "identification: module \"MSGS.EXE\", language 6, version \"2.1\", Tran \"1.0\", options \"/tCString /fTVM\"\n"
              "  set  number flags   source file   text\n"
              "    0       1 0x0001  MAIN.C        \"Tab\\x09here \\\"quoted\\\"\"\n"
              "    0       2 0x8093  LONGNAME.1    \"short\"\n"
              "    2       1 0x0000  MAIN.C        \"a_long_source_name.c\"\n");

    writeFile(dir.path("text.mdb"), "not a database");
    struct Case {
        std::vector<std::string> args;
        std::string errors;
    };
    const Case cases[] = {
        {{"list", "nope.mdb"}, "mdbtool: nope.mdb: no such file\n"},
        {{"save", "text.mdb", "out.exp"}, "mdbtool: text.mdb: not a message database, or it cannot be read\n"},
        {{"load", "x.mdb", "nope.exp"}, "mdbtool: cannot read nope.exp: No such file or directory\n"},
        {{"save", "m.mdb", "nodir/out.exp"}, "mdbtool: cannot write nodir/out.exp_NEW: No such file or directory\n"},
        {{"list"}, "Usage:  mdbtool load DB.mdb EXPORT\n        mdbtool save DB.mdb EXPORT\n        mdbtool list DB.mdb\n"},
        {{"dump", "m.mdb"}, "Usage:  mdbtool load DB.mdb EXPORT\n        mdbtool save DB.mdb EXPORT\n        mdbtool list DB.mdb\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const auto r = mdbtool(dir, c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.errors, c.errors);
    }
    // None of the failed commands created or left a file.
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"in.exp", "m.mdb", "text.mdb"}));
}

} // namespace
