/* MsgBufTest.cpp - a registered report buffer is never written past, and no line lands where the caller cannot see it */
#include "Pellora.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string FullNotice = "Error: Message buffer is full; later report lines were lost.\r\n";

/* Registrations are never dropped, however many buffers are registered:
   the first of many small buffers still counts with its own size, and a
   line too long for it leaves the notice instead of running past it. */
TEST(MsgBuf, EveryRegistrationStays)
{
    std::vector<std::unique_ptr<char[]>> buffers;
    for (int i = 0; i < 40; ++i) {
        buffers.push_back(std::make_unique<char[]>(64));
        buffers.back()[0] = '\0';
        ASSERT_EQ(SetMsgBufSize(buffers.back().get(), 64), 1);
    }
    const std::string line(152, 'x');
    for (auto &buf : buffers) {
        EXPECT_EQ(AppendMsgBuf(buf.get(), line.c_str()), 0);
        EXPECT_EQ(std::string(buf.get()), FullNotice);
    }
    for (auto &buf : buffers)
        SetMsgBufSize(buf.get(), 0);
}

/* A line goes in only when the notice still fits behind it, terminator
   included: lines that fill the buffer to that point leave room to say
   that a later one was lost. */
TEST(MsgBuf, TheNoticeAlwaysFitsBehindTheLines)
{
    constexpr size_t Size = 100; /* too small for a line after the notice */
    const size_t room = Size - 1 - FullNotice.size();
    struct Case {
        const char *name;
        size_t first;
        int firstFits, nextFits;
        std::string text;
    };
    const Case cases[] = {
        {"the next line reaches the limit", room - 1, 1, 1, std::string(room - 1, 'a') + "b"},
        {"the first line reaches the limit", room, 1, 0, std::string(room, 'a') + FullNotice},
        {"the first line passes the limit", room + 1, 0, 0, FullNotice},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> buf(Size, '#');
        buf[0] = '\0';
        ASSERT_EQ(SetMsgBufSize(buf.data(), Size), 1);
        EXPECT_EQ(AppendMsgBuf(buf.data(), std::string(c.first, 'a').c_str()), c.firstFits);
        EXPECT_EQ(AppendMsgBuf(buf.data(), "b"), c.nextFits);
        EXPECT_EQ(std::string(buf.data()), c.text);
        SetMsgBufSize(buf.data(), 0);
    }
}

/* A buffer whose registration was ended (its owner freed it) leaves
   nothing behind: a new buffer at the same address counts with its own
   size, or as 3,000 bytes when it is not registered. */
TEST(MsgBuf, AnEndedRegistrationLeavesNothingBehind)
{
    std::vector<char> memory(8000, '#');
    char *first = memory.data();
    first[0] = '\0';
    ASSERT_EQ(SetMsgBufSize(first, memory.size()), 1);
    EXPECT_EQ(AppendMsgBuf(first, std::string(5000, 'a').c_str()), 1);
    SetMsgBufSize(first, 0);

    char *second = memory.data(); /* the same address, now a 3,000-byte buffer */
    std::fill(memory.begin(), memory.end(), '#');
    second[0] = '\0';
    EXPECT_EQ(AppendMsgBuf(second, std::string(5000, 'b').c_str()), 0);
    EXPECT_EQ(std::string(second), FullNotice);
    EXPECT_EQ(std::string(memory.begin() + 3000, memory.end()), std::string(5000, '#'));

    std::fill(memory.begin(), memory.end(), '#');
    second[0] = '\0';
    ASSERT_EQ(SetMsgBufSize(second, 100), 1);
    EXPECT_EQ(AppendMsgBuf(second, "short\r\n"), 1);
    EXPECT_EQ(AppendMsgBuf(second, std::string(200, 'c').c_str()), 0);
    EXPECT_EQ(std::string(second), "short\r\n" + FullNotice);
    EXPECT_EQ(std::string(memory.begin() + 100, memory.end()), std::string(7900, '#'));
    SetMsgBufSize(second, 0);
}

/* The caller may rewrite its buffer between calls, with a shorter text
   than the library left there: the next line goes behind the caller's
   text, from the caller's own appends and from the library's reports. */
TEST(MsgBuf, LinesGoBehindWhatTheCallerWrote)
{
    char buf[300];
    buf[0] = '\0';
    ASSERT_EQ(SetMsgBufSize(buf, sizeof buf), 1);
    AppendMsgBuf(buf, "a line the caller has printed already\r\n");
    std::strcpy(buf, "kept\n");
    AppendMsgBuf(buf, "next\r\n");
    EXPECT_STREQ(buf, "kept\nnext\r\n");

    std::strcpy(buf, "run 2\n");
    EXPECT_EQ(LoadXliff("/nonexistent/x.xlf", buf), 0);
    EXPECT_EQ(std::string(buf), "run 2\nError: Cannot open \"/nonexistent/x.xlf\"\r\n");

    /* The caller filled the buffer without a terminator: the text ends at
       the last byte, and nothing is written past it. */
    std::memset(buf, 'z', sizeof buf);
    EXPECT_EQ(AppendMsgBuf(buf, "more\r\n"), 0);
    EXPECT_EQ(std::strlen(buf), sizeof buf - 1);
    SetMsgBufSize(buf, 0);
}

} // namespace
