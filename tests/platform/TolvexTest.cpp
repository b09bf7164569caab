/* TolvexTest.cpp - the language manager: tables, sessions, requests and the numbered argument form */
#include "Tolvex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Entries are indexed by message number; the tests expect number 2 to give text and 0, 3, 5 and -1
// to give LM_NOT_FOUND, so null entries count as numbers without text.
const char *const texts[] = {
    nullptr,
    "Record: %d[1], %s[2]: invalid char (%c[3]) 0x%x[4]\n",
    "plain text",
    nullptr, /* a number without text */
    "%s[2] before %s[1]",
    nullptr,
};
const BuiltInMessageTable table = {"tolvextest", "2.0", {'e', 'n', '\0', '\0'}, 0, 4, texts};

class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration must come before the open, which looks the table up by the same name; an
        // ASSERT failure here ends the test before its body runs.
        ASSERT_EQ(LMRegisterBuiltInMsgTable("tolvextest", &table), LM_OK);
        // Language 0 with the registered name opens the built-in table; the test at the end opens
        // with language 7 and gets the same table.
        ASSERT_EQ(LMOpenSessionWithLangID(nullptr, 0, "tolvextest", &session), LM_OK);
    }
    void TearDown() override { LMCloseSession(session); }

    /* Formats through the va_list entry point. */
    int format(const char *text, std::string &out, size_t room, ...)
    {
        // The vector is one byte larger than the room passed in length, so a function that keeps
        // to length never runs past the allocation.
        std::vector<char> buffer(room + 1, '#');
        // On LM_BUFFER_TOO_SMALL, length comes back as the size the text needs, not counting its
        // terminating zero.
        size_t length = room;
        va_list args;
        va_start(args, room);
        const int result = LMvFormatMessages(session, 0, &length, buffer.data(), text, args);
        va_end(args);
        // On failure, out carries that needed length in digits, so a test can compare it as a
        // string: "%s[1]!" with "abcde" gives "6".
        out = result == LM_OK ? std::string(buffer.data()) : std::to_string(length);
        return result;
    }

    LMSession session = nullptr;
};

TEST_F(Session, RequestsCopyTheTextWithItsLengthOrSayWhatIsNeeded)
{
    char buffer[64];
    size_t length = sizeof buffer;
    ASSERT_EQ(LMRequestMessage(session, 2, &length, buffer), LM_OK);
    EXPECT_STREQ(buffer, "plain text");
    // The length counts the characters only; "plain text" is 10, and the buffer needs 11.
    EXPECT_EQ(length, 10u);

    length = 10; /* no room for the zero */
    EXPECT_EQ(LMRequestUTF8Message(session, 2, &length, buffer), LM_BUFFER_TOO_SMALL);
    // With room 10, the zero has no byte, so the call refuses and still reports 10.
    EXPECT_EQ(length, 10u);

    // Entries 0, 3 and 5 are null in texts, and -1 is below any index.
    for (int number : {0, 3, 5, -1}) {
        length = sizeof buffer;
        EXPECT_EQ(LMRequestMessage(session, number, &length, buffer), LM_NOT_FOUND) << number;
    }
    length = sizeof buffer;
    EXPECT_EQ(LMRequestMessage(nullptr, 2, &length, buffer), LM_BAD_SESSION);
}

TEST_F(Session, FormatsEachConversionByPositionWithoutPrintf)
{
    std::string out;
    // Arguments are passed in position order 1 to 4; %x[4] prints 42 as 2a.
    ASSERT_EQ(format(texts[1], out, 200, 7, "cn", '*', 0x2a), LM_OK);
    EXPECT_EQ(out, "Record: 7, cn: invalid char (*) 0x2a\n");
    // The position, not the order of appearance, picks the argument: "one" is [1] and "two" is
    // [2], so "two" comes out first.
    ASSERT_EQ(format(texts[4], out, 200, "one", "two"), LM_OK);
    EXPECT_EQ(out, "two before one");
    // A null %s prints "(null)", %c of 0 adds nothing between "-12 " and "|", %% gives one %, and
    // position 1 may be used twice with the same kind.
    ASSERT_EQ(format("%s[1] %d[2] %c[3]|%%|%s[1]", out, 200, nullptr, -12, 0), LM_OK);
    EXPECT_EQ(out, "(null) -12 |%|(null)");
    ASSERT_EQ(format("no conversion at all", out, 200), LM_OK);
    EXPECT_EQ(out, "no conversion at all");
}

TEST_F(Session, OutputThatDoesNotFitGivesItsLength)
{
    std::string out;
    EXPECT_EQ(format("%s[1]!", out, 5, "abcde"), LM_BUFFER_TOO_SMALL);
    EXPECT_EQ(out, "6");
    // The output is six characters, and a room of 6 leaves no byte for the terminating zero.
    EXPECT_EQ(format("%s[1]!", out, 6, "abcde"), LM_BUFFER_TOO_SMALL); /* the zero needs its byte */
    ASSERT_EQ(format("%s[1]!", out, 7, "abcde"), LM_OK);
    EXPECT_EQ(out, "abcde!");
}

TEST_F(Session, TextsOutsideTheNumberedFormAreRefusedBeforeAnArgumentIsRead)
{
    // Refused: a missing position or bracket, a width or a length modifier, %n and %p, position 0
    // or above 64, gaps in the positions, one position with two kinds, a lone % and a non-numeric
    // position.
    const char *refused[] = {
        "%d",        "%s[1",     "%5d[1]",   "%ld[1]",  "%n[1]",    "%p[1]",  "%d[0]",
        "%d[65]",    "%d[2]",    "%d[1] %s[1]", "%d[1] %c[1]", "trailing %", "%[1]",
        "%d[1] %d[3]", "%d[x]", "%d[123]",
    };
    for (const char *text : refused) {
        SCOPED_TRACE(text);
        std::string out;
        /* No argument is passed: reading one would be caught by the sanitizers. */
        EXPECT_EQ(format(text, out, 100), LM_BAD_FORMAT);
        char kinds[8];
        size_t count = sizeof kinds;
        // The describing call checks the text against the same rules as formatting.
        EXPECT_EQ(LMDescribeFormatArguments(text, kinds, &count), LM_BAD_FORMAT);
    }
}

TEST(Tolvex, DescribesTheKindOfEveryPosition)
{
    char kinds[8];
    size_t count = sizeof kinds;
    ASSERT_EQ(LMDescribeFormatArguments(texts[1], kinds, &count), LM_OK);
    // %x is described as 'd' like %d, so the four positions read "dscd".
    EXPECT_EQ(std::string(kinds, count), "dscd");
    count = 2;
    EXPECT_EQ(LMDescribeFormatArguments(texts[1], kinds, &count), LM_BUFFER_TOO_SMALL);
    // When count is too small, it is raised to the number of positions, 4 here.
    EXPECT_EQ(count, 4u);
    count = 0;
    // %x[1] and %d[1] share position 1 because both are kind 'd'; one position needs a count of 1.
    ASSERT_EQ(LMDescribeFormatArguments("%x[1]%d[1]", kinds, &count), LM_BUFFER_TOO_SMALL);
    count = 1;
    ASSERT_EQ(LMDescribeFormatArguments("%x[1]%d[1]", kinds, &count), LM_OK);
    EXPECT_EQ(std::string(kinds, count), "d");
}

TEST(Tolvex, RegisteringCopiesTheTableAndSessionsEnd)
{
    std::string text = "copied %s[1]";
    const char *own[] = {nullptr, text.c_str(), nullptr};
    const BuiltInMessageTable mine = {"copytest", "2.0", {'e', 'n', '\0', '\0'}, 0, 1, own};
    ASSERT_EQ(LMRegisterBuiltInMsgTable("copytest", &mine), LM_OK);
    // Changing the string after registration must not change what is requested, since the table's
    // text was copied when it was registered.
    text.assign("changed afterwards");
    LMSession s = nullptr;
    ASSERT_EQ(LMOpenSessionWithLangID(nullptr, 7, "copytest", &s), LM_OK); /* any language: the built-in table */
    char buffer[64];
    size_t length = sizeof buffer;
    ASSERT_EQ(LMRequestMessage(s, 1, &length, buffer), LM_OK);
    EXPECT_STREQ(buffer, "copied %s[1]");
    LMCloseSession(s);
    length = sizeof buffer;
    EXPECT_EQ(LMRequestMessage(s, 1, &length, buffer), LM_BAD_SESSION);
    LMCloseSession(s); /* a closed session is ignored */

    // A non-null value shows that a failed open writes nullptr into the out parameter.
    LMSession none = reinterpret_cast<LMSession>(1);
    EXPECT_EQ(LMOpenSessionWithLangID(nullptr, 0, "never-registered", &none), LM_NOT_FOUND);
    EXPECT_EQ(none, nullptr);
    // The name passed must match the name inside the table, which is "copytest".
    EXPECT_EQ(LMRegisterBuiltInMsgTable("othername", &mine), LM_BAD_ARGUMENT);
    EXPECT_EQ(LMRegisterBuiltInMsgTable("copytest", nullptr), LM_BAD_ARGUMENT);
}

TEST(Tolvex, StartupAndCleanupCountTheirCallers)
{
    EXPECT_EQ(SAL_Startup(nullptr, 0), LM_OK);
    EXPECT_EQ(SAL_Startup(nullptr, 0), LM_OK);
    EXPECT_EQ(SAL_Cleanup(nullptr), LM_OK);
    EXPECT_EQ(SAL_Cleanup(nullptr), LM_OK);
    // Each startup is matched by one cleanup; a third cleanup with no startup left is refused.
    EXPECT_EQ(SAL_Cleanup(nullptr), LM_BAD_ARGUMENT);
}

} // namespace
