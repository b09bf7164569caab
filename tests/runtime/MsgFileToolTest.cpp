/* MsgFileToolTest.cpp - the msgfile tool: files of each format shown, checked, and its command line */
#include "MsgFileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace msgfiletest;

namespace {

// TOOLCHAIN_BIN_DIR must be a string literal, since it is joined with the tool's name at compile
// time.
const std::string Tool = TOOLCHAIN_BIN_DIR "/msgfile";

/* Messages 1, 2, 4 and 5 of the round trip's: 3 is a hole, 5 ends as the
   same text as 2, 4 reorders its parameters. */
const std::vector<Unit> units(germanUnits.begin(), germanUnits.begin() + 4);

// Runs the tool in dir, so the file names in args are relative to it.
test_files::ProgramResult runTool(const test_files::ScratchDir &dir, const std::vector<std::string> &args)
{
    return test_files::runProgram(Tool, dir.path(), args);
}

TEST(MsgFileTool, ShowsTheHeaderAndEveryMessage)
{
    // format names both kortel's category and the .msg file, datatype picks C strings or
    // message-library messages, options go before the file name, and shown is the whole expected
    // listing.
    struct Case {
        const char *format;
        const char *datatype;
        std::vector<std::string> options;
        std::string shown;
    };
    // Word sizes differ by format, and so does the block. With a one-word pointer in TVM the two
    // %s take words 2 1; with two-word pointers in DVSysMsg and ZUVAve they take 3 4 1 2. C-string
    // files number from 0, where 0 and 3 are holes sharing one text.
    const Case cases[] = {
        {"TVM", "CString", {},
         "file: TVM.msg\n"
         "format: TVM\n"
         "description: \"PROG 4.11, Tran 1.0\"\n"
         "language: de (7), code page 850\n"
         "messages: 6, numbered 0 to 5 (C strings)\n"
         "word sizes: long 1, double 2, long double 2, pointer 1\n"
         "\n"
         "0: hole \"<<< BAD MESSAGE >>>\"\n"
         "1: \"Datei %s ist voll\"\n"
         "2: \"Gr\xc3\xb6\xc3\x9f" "e\"\n"
         "3: hole \"<<< BAD MESSAGE >>>\" (shared with 0)\n"
         "4: reordered \"%2$s wurde von %1$s kopiert\" (block 2 1)\n"
         "5: \"Gr\xc3\xb6\xc3\x9f" "e\" (shared with 2)\n"},
        {"DVSysMsg", "CString", {"-l", "de"},
         "file: DVSysMsg.msg\n"
         "format: DVSysMsg\n"
         "description: \"\"\n"
         "language: de (7), code page 850\n"
         "messages: 6, numbered 0 to 5 (C strings)\n"
         "word sizes: long 2, double 4, long double 4, pointer 2\n"
         "\n"
         "0: hole \"<<< BAD MESSAGE >>>\"\n"
         "1: \"Datei %s ist voll\"\n"
         "2: \"Gr\xc3\xb6\xc3\x9f" "e\"\n"
         "3: hole \"<<< BAD MESSAGE >>>\" (shared with 0)\n"
         "4: reordered \"%2$s wurde von %1$s kopiert\" (block 3 4 1 2)\n"
         "5: \"Gr\xc3\xb6\xc3\x9f" "e\" (shared with 2)\n"},
        /* Numbered from 1; every text stored anew, holes empty. */
        {"ZUVAve", "MsgLib", {"-m"},
         "file: ZUVAve.msg\n"
         "format: ZUVAve\n"
         "description: \"PROG 4.11, Tran 1.0\"\n"
         "language: de (7), code page 850\n"
         "messages: 5, numbered 1 to 5 (message-library messages)\n"
         "word sizes: long 2, double 1, long double 1, pointer 2\n"
         "\n"
         "1: \"Datei %s ist voll\"\n"
         "2: \"Gr\xc3\xb6\xc3\x9f" "e\"\n"
         "3: hole \"\"\n"
         "4: reordered \"%2$s wurde von %1$s kopiert\" (block 3 4 1 2)\n"
         "5: \"Gr\xc3\xb6\xc3\x9f" "e\"\n"},
        /* No language: the texts as stored, in the code page, in octal. */
        {"DVSysMsg", "MsgLib", {"-m"},
         "file: DVSysMsg.msg\n"
         "format: DVSysMsg\n"
         "description: \"\"\n"
         "language: none (the file names none; give it with -l)\n"
         "messages: 5, numbered 1 to 5 (message-library messages)\n"
         "word sizes: long 2, double 4, long double 4, pointer 2\n"
         "\n"
         "1: missing \"Datei %s ist voll\" (language: the file names no language (a DVSysMsg file is opened "
         "with one))\n"
         "2: missing \"Gr\\224\\341e\" (language: the file names no language (a DVSysMsg file is opened with "
         "one))\n"
         "3: hole \"<<< BAD MESSAGE >>>\"\n"
         "4: missing \"LDH!\\004\\003\\004\\001\\002%s wurde von %s kopiert\" (language: the file names no "
         "language (a DVSysMsg file is opened with one))\n"
         "5: missing \"Gr\\224\\341e\" (language: the file names no language (a DVSysMsg file is opened with "
         "one), shared with 2)\n"},
    };
    test_files::ScratchDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.datatype);
        // kortel must succeed; otherwise its report becomes the failure message.
        ASSERT_EQ(exportWithKortel(dir, c.format, xliffFile(c.datatype, c.format, "de", units)), "");
        std::vector<std::string> args = c.options;
        args.push_back(std::string(c.format) + ".msg");
        const auto r = runTool(dir, args);
        // The listing, an empty error stream and exit 0 are all required.
        EXPECT_EQ(r.output, c.shown);
        EXPECT_EQ(r.errors, "");
        EXPECT_EQ(r.exitCode, 0);
    }
}

/* Control bytes and quotes in C escapes, none of which runs into the
   text after it. */
TEST(MsgFileTool, EscapesWhatIsNoPrintableText)
{
    test_files::ScratchDir dir;
    // A tab, a quote, a backslash, control byte 1 followed by the digit 7, an escape sequence, and
    // CR LF.
    test_files::writeFile(dir.path("odd.msg"), buildFile(Kind::Tvm, {"a\tb\"c\\d\x01" "7\x1b[0m\r\n"}));
    const auto r = runTool(dir, {"odd.msg"});
    // Byte 1 is written as the three-digit \001, so the 7 after it stays a character of its own;
    // ESC becomes \033.
    EXPECT_NE(r.output.find("\n0: \"a\\tb\\\"c\\\\d\\0017\\033[0m\\r\\n\"\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.exitCode, 0);
}

/* -w as kortel -em -w wrote the file: the reorder block reads right only
   with the same sizes. --check says nothing when all is well. */
TEST(MsgFileTool, CheckSaysWhatTheLibraryRefuses)
{
    test_files::ScratchDir dir;
    test_files::writeFile(dir.path("watcom.xlf"), xliffFile("CString", "DVSysMsg", "de", units));
    // With -w, kortel writes the block with other word sizes: 2 words for the two %s, where the
    // default sizes need 4.
    ASSERT_EQ(test_files::runProgram(TOOLCHAIN_BIN_DIR "/kortel", dir.path(),
                                     {"-em", "-swatcom.xlf", "-owatcom.msg", "-t", "-w"})
                  .exitCode,
              0);
    std::string cut = test_files::readFile(dir.path("watcom.msg"));
    // 130 bytes keep the header but cut the slot table: 6 slots from byte 114 need bytes up to
    // 137.
    cut.resize(130);
    test_files::writeFile(dir.path("cut.msg"), cut);

    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string errors;
    };
    // -l7 names by ID what -l de names by code, and a file given twice is checked twice. Without
    // -w the block is read with the default sizes and fails. Without -l no text can be checked.
    // One bad file among good ones gives exit 1.
    const Case cases[] = {
        {{"--check", "-l", "de", "-w", "watcom.msg"}, 0, ""},
        {{"--check", "-l7", "-d", "-w", "watcom.msg", "watcom.msg"}, 0, ""},
        {{"--check", "-l", "de", "watcom.msg"},
         1,
         "msgfile: watcom.msg: message 4: the text at byte 182: reorder block: 2 words, but the 2 conversions of "
         "the text take 4 (word sizes long 2, double 4, long double 4, pointer 2)\n"},
        {{"--check", "watcom.msg"},
         1,
         "msgfile: watcom.msg: the file names no language: give it with -l to check its texts\n"},
        {{"--check", "-l", "de", "-w", "cut.msg", "watcom.msg"},
         1,
         "msgfile: cut.msg: slot count: 6 slots (byte 114) need bytes 114 to 137, beyond the end of the file "
         "at byte 130\n"},
        {{"cut.msg"},
         1,
         "msgfile: cut.msg: slot count: 6 slots (byte 114) need bytes 114 to 137, beyond the end of the file "
         "at byte 130\n"},
        {{"none.msg"}, 1, "msgfile: none.msg: open: No such file or directory\n"},
    };
    for (const Case &c : cases) {
        // The last argument labels the case.
        SCOPED_TRACE(c.args.back());
        const auto r = runTool(dir, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.errors, c.errors);
        // Neither --check nor a refused listing writes anything to standard output.
        EXPECT_EQ(r.output, "");
    }
    /* Read with -w, the listing shows the text. */
    const auto shown = runTool(dir, {"-w", "-l", "de", "watcom.msg"});
    // With -w the block reads as 2 1, the same as in the TVM listing.
    EXPECT_NE(shown.output.find("\n4: reordered \"%2$s wurde von %1$s kopiert\" (block 2 1)\n"), std::string::npos)
        << shown.output;
}

TEST(MsgFileTool, ACommandLineNotUnderstoodExitsWithTwo)
{
    struct Case {
        std::vector<std::string> args;
        const char *why;
    };
    // Exit 2 covers a missing file name, an unknown or malformed option, a missing value, and a
    // language that is neither code nor ID. "DE" fails because codes are matched as written, and
    // 28 because it is past the table.
    const Case cases[] = {
        {{}, "no message file named"},
        {{"--check"}, "no message file named"},
        {{"-x", "a.msg"}, "unknown option -x"},
        {{"--list", "a.msg"}, "option not understood: --list"},
        {{"--check=yes", "a.msg"}, "option not understood: --check=yes"},
        {{"a.msg", "-l"}, "-l needs a value"},
        {{"--language"}, "--language needs a value"},
        {{"-l", "DE", "a.msg"}, "-l: \"DE\" is no code or ID of the language table"},
        {{"--language=28", "a.msg"}, "-l: \"28\" is no code or ID of the language table"},
    };
    test_files::ScratchDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const auto r = runTool(dir, c.args);
        EXPECT_EQ(r.exitCode, 2);
        // Only the first line of the error stream must be the reason; the usage line must come
        // after it.
        EXPECT_EQ(r.errors.substr(0, r.errors.find('\n')), std::string("msgfile: ") + c.why);
        EXPECT_NE(r.errors.find("\nUsage: msgfile [OPTION]... FILE...\n"), std::string::npos);
        EXPECT_EQ(r.output, "");
    }
}

/* A listing that cannot be written is no success. */
TEST(MsgFileTool, AListingThatCannotBeWrittenFails)
{
    test_files::ScratchDir dir;
    test_files::writeFile(dir.path("a.msg"), buildFile(Kind::Tvm, {"one", "two"}));
    // $0 is the tool path passed after the script, so its listing goes to /dev/full, where each
    // write fails with ENOSPC.
    const auto full = test_files::runProgram("sh", dir.path(), {"-c", "\"$0\" a.msg >/dev/full", Tool});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.errors, "msgfile: cannot write the output: No space left on device\n");
    // With standard output closed, writing fails as well and must also give exit 1.
    const auto closed = test_files::runProgram("sh", dir.path(), {"-c", "\"$0\" a.msg >&-", Tool});
    EXPECT_EQ(closed.exitCode, 1);
}

} // namespace
