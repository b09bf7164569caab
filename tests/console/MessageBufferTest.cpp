/* MessageBufferTest.cpp - a run's report is never cut short and never overflows */
#include "ConsoleState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace kortel;

namespace {

/* A run over a large product reports far more than the few kilobytes the
   tool used to hold: every line must still be there, in order. (Each line
   appended from outside the library measures the text before it, since
   the caller may have rewritten it; the front ends append few lines of
   their own, the library's many lines come within one call each.) */
TEST(MessageBuffer, KeepsEveryLineOfALargeReport)
{
    ASSERT_GE(msgBufSize(), size_t(1) << 30) << "the large reservation was refused";
    emptyMsgBuf();
    const int lines = 20000;
    std::string expected;
    for (int i = 0; i < lines; ++i) {
        const std::string line =
            "Error: String in line " + std::to_string(i) + " in file \"prog.c\" is too long\r\n";
        report(line);
        expected += line;
    }
    EXPECT_EQ(strlen(msgBuf()), expected.size());
    EXPECT_EQ(std::string(msgBuf()), expected);
    emptyMsgBuf();
    EXPECT_STREQ(msgBuf(), "");
    report("after emptying\n");
    EXPECT_STREQ(msgBuf(), "after emptying\n");
    emptyMsgBuf();
}

/* The extractor and the library append through the exported call; the
   size they are bounded by is the one registered for this buffer. */
TEST(MessageBuffer, LibraryAppendsAreBoundedByTheRegisteredSize)
{
    emptyMsgBuf();
    const std::string big(10000, 'x');
    EXPECT_EQ(AppendMsgBuf(msgBuf(), big.c_str()), 1);
    EXPECT_EQ(strlen(msgBuf()), big.size());
    emptyMsgBuf();
}

} // namespace
