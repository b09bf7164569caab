/* PrimitivesTest.cpp - the inputs, the output and the byte steps the scanners are written with */
#include "ExtractorSupport.h"

#include <sys/stat.h>

namespace {

using testsupport::MsgBuffer;
using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

// Calls ReadChar until it returns TMsgExtr::EndOfFile and keeps each value as one char, so the
// result is exactly the byte sequence the source delivered before its end.
std::string readAll(TMsgExtr &x)
{
    std::string got;
    for (int c = x.ReadChar(); c != TMsgExtr::EndOfFile; c = x.ReadChar())
        got += static_cast<char>(c);
    return got;
}

// Covers both ways a source ends. A memory source ends after its last byte, even when it is large.
// A file source ends early at a 0x1A byte.
TEST(Primitives, SourceEndsAtItsEndOrAt0x1A)
{
    MsgBuffer msg;
    TMsgExtr x;
    x.msgBuf = msg.buf;
    std::string big(10000, 'a');
    // The single newline makes srcLine finish at 2, so the counter starts at 1 and rises once per
    // newline read.
    big[5000] = '\n';
    ASSERT_EQ(x.OpenSourceMemory(big), 1);
    EXPECT_EQ(readAll(x), big);
    EXPECT_EQ(x.srcLine, 2);
    EXPECT_EQ(x.ReadChar(), TMsgExtr::EndOfFile); /* and stays there */
    // A default string_view has a null data pointer and size 0. It still opens successfully and
    // gives EndOfFile at once.
    ASSERT_EQ(x.OpenSourceMemory(std::string_view()), 1); /* a view without data */
    EXPECT_EQ(readAll(x), "");

    ScratchDir dir;
    // The literal is split so that "cd" cannot join the \x1a escape, and the length 5 keeps every
    // byte. Reading stops at 0x1A, so "cd" is never returned.
    writeFile(dir.path("z.c"), std::string("ab\x1a" "cd", 5));
    ASSERT_EQ(x.OpenSource(dir.path("z.c").c_str()), 1);
    EXPECT_EQ(readAll(x), "ab");
    x.CloseSource();
    EXPECT_EQ(msg.text(), "");
}

// The true argument lets a name that differs only in letter case find the file on disk. Without it
// the name must match exactly, and the error text ends in CR LF.
TEST(Primitives, OpeningInputs)
{
    MsgBuffer msg;
    TMsgExtr x;
    x.msgBuf = msg.buf;
    ScratchDir dir;
    writeFile(dir.path("prog.mlc"), "C");
    writeFile(dir.path("prog.MLH"), "H");

    const std::string formed = dir.path("prog.mlC");
    EXPECT_EQ(x.OpenSource(formed.c_str()), 0);
    EXPECT_EQ(msg.text(), "Error: " + formed + " is not found\r\n");
    msg.clear();
    ASSERT_EQ(x.OpenSource(formed.c_str(), true), 1);
    EXPECT_EQ(readAll(x), "C");
    ASSERT_EQ(x.OpenLibrary(dir.path("prog.mlH").c_str(), true), 1);
    EXPECT_EQ(x.ReadLibChar(), 'H');
    EXPECT_EQ(x.ReadLibChar(), TMsgExtr::EndOfFile);
    x.CloseLibrary();
    // The name is still missing when case is ignored, so the result is 0 and the report has the
    // same form. msg was cleared earlier, so only this report is compared.
    EXPECT_EQ(x.OpenLibrary(dir.path("none.mlh").c_str(), true), 0);
    EXPECT_EQ(msg.text(), "Error: " + dir.path("none.mlh") + " is not found\r\n");

    /* A directory opens but cannot be read: the read error is kept. */
    ASSERT_EQ(mkdir(dir.path("d.c").c_str(), 0755), 0);
    // Opening a directory succeeds, but reading it fails. ReadChar reports this as EndOfFile and
    // keeps errno in srcReadError until CloseSource resets it to 0.
    ASSERT_EQ(x.OpenSource(dir.path("d.c").c_str()), 1);
    EXPECT_EQ(x.ReadChar(), TMsgExtr::EndOfFile);
    EXPECT_EQ(x.srcReadError, EISDIR);
    x.CloseSource();
    EXPECT_EQ(x.srcReadError, 0);
}

TEST(Primitives, SpaceIsHeldOrWritten)
{
    MsgBuffer msg;
    TMsgExtr x;
    x.msgBuf = msg.buf;
    const std::string blanks(100000, ' ');
    const std::string input = "\t\n " + blanks + "x  y";
    std::string out;
    ASSERT_EQ(x.OpenSourceMemory(input), 1);
    ASSERT_EQ(x.OpenOutputMemory(out), 1);
    bool failed = false;
    // With 0 as the first argument, the skipped whitespace is only counted in spaceLen: 100000
    // blanks plus tab, newline and space give 100003. Nothing is written, and the non-space
    // character is returned.
    EXPECT_EQ(x.SkipSpace(0, failed), 'x');
    EXPECT_EQ(x.spaceLen, static_cast<int>(blanks.size()) + 3);
    EXPECT_EQ(out, "");
    EXPECT_EQ(x.FlushSpace(), 1);
    // With 1 as the first argument, the skipped space is written at once and spaceLen stays 0.
    // Neither 'x' nor 'y' is written, because SkipSpace only returns them.
    EXPECT_EQ(x.SkipSpace(1, failed), 'y');
    EXPECT_EQ(x.spaceLen, 0);
    EXPECT_FALSE(failed);
    x.FinishOutput(TMsgExtr::KeepCopy, "");
    EXPECT_EQ(out, "\t\n " + blanks + "  ");
    x.CloseSource();
}

TEST(Primitives, OutputCrossesItsBuffer)
{
    MsgBuffer msg;
    TMsgExtr x;
    x.msgBuf = msg.buf;
    ScratchDir dir;
    // A file output is written first under the name plus ".TMP", as tempPath shows.
    ASSERT_EQ(x.OpenOutput(TMsgExtr::KeepCopy, dir.path("out").c_str()), 1);
    EXPECT_EQ(x.tempPath, dir.path("out.TMP"));
    std::string text;
    // The repeating a-to-z pattern means a lost or doubled stretch anywhere in the 9000 bytes
    // changes the file content.
    for (int i = 0; i < 9000; ++i)
        text += static_cast<char>('a' + i % 26);
    EXPECT_EQ(x.WriteText(text), 1);
    EXPECT_EQ(x.FinishOutput(TMsgExtr::KeepCopy, dir.path("out.c").c_str()), 1);
    // With KeepCopy the temporary file keeps the full text, and tempPath is emptied.
    EXPECT_EQ(readFile(dir.path("out.TMP")), text);
    EXPECT_STREQ(x.tempPath, "");
    // Once the output is finished, WriteChar has no target and still returns 1.
    EXPECT_EQ(x.WriteChar('z'), 1); /* no output: nothing to do */
}

TEST(Primitives, StoreTextCharLimit)
{
    MsgBuffer msg;
    TMsgExtr x;
    x.msgBuf = msg.buf;
    // The error report names srcName, so it is set beforehand.
    std::strcpy(x.srcName, "f.c");
    char buf[TMsgExtr::TextBufSize];
    EXPECT_EQ(x.StoreTextChar(buf, 'a', 1999, 3), 1);
    EXPECT_EQ(x.StoreTextChar(buf, 'a', 2000, 3), 0);
    EXPECT_EQ(msg.text(), "Error: String in line 3 in file \"f.c\" is too long\r\n");
}

} // namespace
