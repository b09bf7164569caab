/* MessageServiceTest.cpp - a handler's messages: fetched, checked against their arguments, formatted, sent */
#include "MessageService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Entries are indexed by message number. Numbers 1 to 7 use numbered conversions such as %d[1].
// Entry 5 expects a string where the test passes an int, and entry 7 adds a width, which is not
// accepted. Entry 8 is null.
const char *const texts[] = {
    nullptr,
    "generic error\n",
    "Record: %d[1], dn: %s[2]\n",
    "%s[1] (version: %s[2]%c[3])",
    "value %d[1]\n",
    "%s[1]", /* a translation that takes a string where a number is passed */
    "only the first: %d[1]\n",
    "bad %5d[1]\n",
    nullptr,
};
const BuiltInMessageTable table = {"servicetest", "2.0", {'e', 'n', '\0', '\0'}, 0, 7, texts};

struct Sent {
    int code;
    std::string text;
    bool operator==(const Sent &o) const { return code == o.code && text == o.text; }
};
// The callback is a plain function pointer with no context, so the messages it receives are
// gathered in this global.
std::vector<Sent> sent;

int collect(int code, const char *text)
{
    sent.push_back({code, text});
    return 0;
}

// Every failure sends this text, with code -1 in place of the code passed in.
const char TooLong[] =
    "Problem with the message table.  Either the Message is too long or Tarnex is not installed properly\n";

class Service : public ::testing::Test {
protected:
    void SetUp() override
    {
        sent.clear();
        ASSERT_EQ(service.LangManInit(nullptr, 0), LM_OK);
    }
    void TearDown() override { service.CloseSession(); }

    plugins::MessageService service{table, 1, "NULL message\n"};
};

TEST_F(Service, SendsTheFormattedTextWithItsCode)
{
    // Arguments may be C strings, std::string or char. Extra arguments are ignored, as with
    // message 6. A null callback sends nothing.
    service.EmitMessage(89, 2, collect, 7, "cn=a");
    service.EmitMessage(0, 3, collect, "Title", std::string("1.0"), ' ');
    service.EmitMessage(-1, 6, collect, 5, "more than the text takes");
    service.EmitMessage(-1, 2, nullptr, 1, "nobody listens");
    EXPECT_EQ(sent, (std::vector<Sent>{{89, "Record: 7, dn: cn=a\n"}, {0, "Title (version: 1.0 )"},
                                       {-1, "only the first: 5\n"}}));
}

TEST_F(Service, NumberZeroSendsTheGenericTextUnformatted)
{
    service.EmitMessage(5, 0, collect);
    // Built with 8 in place of 1, the same table sends the null text with code -1 for message 0
    // instead of the generic text.
    plugins::MessageService noGeneric{table, 8, "NULL message\n"};
    noGeneric.LangManInit(nullptr, 0);
    noGeneric.EmitMessage(5, 0, collect);
    noGeneric.CloseSession();
    EXPECT_EQ(sent, (std::vector<Sent>{{5, "generic error\n"}, {-1, "NULL message\n"}}));
}

TEST_F(Service, AnyFailureSendsTheTableProblemAsAnError)
{
    // Each of these five failures sends exactly one TooLong message.
    service.EmitMessage(0, 5, collect, 42);     /* %s where an int is passed: never formatted */
    service.EmitMessage(0, 2, collect, 7);      /* too few arguments */
    service.EmitMessage(0, 2, collect, "x", 7); /* kinds swapped */
    service.EmitMessage(0, 7, collect, 3);      /* not in the numbered form */
    service.EmitMessage(0, 99, collect);        /* no such message */
    ASSERT_EQ(sent.size(), 5u);
    for (const Sent &s : sent)
        EXPECT_EQ(s, (Sent{-1, TooLong}));
}

TEST_F(Service, ALongTextIsSentWhole)
{
    const std::string dn(5000, 'x');
    // A 5000-character argument is not cut short.
    service.EmitMessage(0, 2, collect, 1, dn);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "Record: 1, dn: " + dn + "\n");
}

TEST_F(Service, FormatIntoAndRequestTextStayInTheirBuffers)
{
    char buffer[plugins::MessageBufferSize];
    // Writes into a buffer of MessageBufferSize bytes.
    ASSERT_TRUE(service.FormatMessageInto(buffer, 4, nullptr, 12));
    EXPECT_STREQ(buffer, "value 12\n");
    /* Formatting into the caller's buffer never grows it: a long text fails. */
    EXPECT_FALSE(service.FormatMessageInto(buffer, 2, nullptr, 1, std::string(2000, 'y')));
    // A failed FormatMessageInto leaves an empty string in the buffer.
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(sent.empty()); /* silent without a callback */
    EXPECT_FALSE(service.FormatMessageInto(buffer, 5, collect, 1));
    EXPECT_EQ(sent, (std::vector<Sent>{{-1, TooLong}}));

    char text[plugins::DescriptionSize];
    // RequestMessageText returns the raw text with its conversions unformatted. A null entry fails
    // and clears the text.
    ASSERT_TRUE(service.RequestMessageText(2, text));
    EXPECT_STREQ(text, "Record: %d[1], dn: %s[2]\n");
    EXPECT_FALSE(service.RequestMessageText(8, text));
    EXPECT_STREQ(text, "");
}

TEST(MessageServiceClosed, FailsLikeAMissingTable)
{
    // Without LangManInit, a numbered message sends TooLong, and message 0 sends the null text.
    plugins::MessageService service{table, 1, "NULL message\n"};
    sent.clear();
    service.EmitMessage(0, 4, collect, 1);
    service.EmitMessage(0, 0, collect);
    EXPECT_EQ(sent, (std::vector<Sent>{{-1, TooLong}, {-1, "NULL message\n"}}));
}

} // namespace
