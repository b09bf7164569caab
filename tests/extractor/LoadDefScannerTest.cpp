/* LoadDefScannerTest.cpp - the load-definition scanner: $ numbers, raw copies, folded texts, every located error */
#include "ScannerSupport.h"

namespace {

using testsupport::CopyCase;
using testsupport::ErrorCase;
using testsupport::Messages;

// Each scan runs as a file named PROG.LD&. Records carry that name in srcFile, and the unlocated
// too-long error quotes it.
class LoadDefScannerTest : public testsupport::ScannerTest {
protected:
    LoadDefScannerTest() { fileName = "PROG.LD&"; }
};

TEST_F(LoadDefScannerTest, TaggedCopiesAndMessages)
{
    // Each case gives a source, the copy the scanner must write and the (number, text) pairs the
    // table must end with. A nonempty string gets $n before its quote, numbered by the table, and
    // any digits already there are replaced. An empty string keeps its number or gets $0, and it
    // makes no record. A semicolon starts a comment only as the first non-blank on a line. In the
    // stored text a line break and the indentation after it become one blank. They vanish instead
    // when the line's last escape was \n, so "a\nb⏎ c\t⏎ d" stores as a\nbc\t d.
    const CopyCase cases[] = {
        {"string gets its number", "ERR1 \"Disk full\"\n", "ERR1 $1\"Disk full\"\n",
         {{1, "Disk full"}}},
        {"number given is the table's", "ERR2 $9\"text\"", "ERR2 $1\"text\"", {{1, "text"}}},
        {"numbers in order", "\"a\" $5\"b\"\n\"a\"", "$1\"a\" $2\"b\"\n$3\"a\"",
         {{1, "a"}, {2, "b"}, {3, "a"}}},
        {"line break and indentation fold into one blank", "M \"Insert disk\n      in drive A\"",
         "M $1\"Insert disk\n      in drive A\"", {{1, "Insert disk in drive A"}}},
        {"blank lines fold too", "\"a\n\n\t b\"", "$1\"a\n\n\t b\"", {{1, "a b"}}},
        {"after \\n the line break vanishes", "\"Press a key\\n\n   to go on\"",
         "$1\"Press a key\\n\n   to go on\"", {{1, "Press a key\nto go on"}}},
        {"the last escape before the break counts", "\"a\\nb\n c\\t\n d\"",
         "$1\"a\\nb\n c\\t\n d\"", {{1, "a\nbc\t d"}}},
        {"leading line break drops leading white space", "\"\n   text\"", "$1\"\n   text\"",
         {{1, "text"}}},
        {"leading blank before a line break stays", "\" \n x\"", "$1\" \n x\"", {{1, "  x"}}},
        {"escapes decoded, copied as written", R"("a\tb\"c\\\?")", R"($1"a\tb\"c\\\?")",
         {{1, "a\tb\"c\\?"}}},
        {"escaped backslash before the closing quote", R"("a\\" "b")", R"($1"a\\" $2"b")",
         {{1, "a\\"}, {2, "b"}}},
        {"$ without digits is copied", "x $ y $z \"a\"", "x $ y $z $1\"a\"", {{1, "a"}}},
        {"$12 without a quote is copied", "$12 \"a\" $34x", "$12 $1\"a\" $34x", {{1, "a"}}},
        {"empty string gets $0", "E \"\"\n", "E $0\"\"\n", {}},
        {"empty string keeps its number", "E $9\"\"", "E $9\"\"", {}},
        {"comment line", "; \"x\"\n\"y\"", "; \"x\"\n$1\"y\"", {{1, "y"}}},
        {"comment after blanks", "  \t; \"x\"\n", "  \t; \"x\"\n", {}},
        {"semicolon after text is ordinary", "a ; \"x\"\n", "a ; $1\"x\"\n", {{1, "x"}}},
        {"semicolon after a string is ordinary", "\"x\" ; \"y\"\n", "$1\"x\" ; $2\"y\"\n",
         {{1, "x"}, {2, "y"}}},
        {"semicolon after a $ is ordinary", "$ ; \"x\"\n", "$ ; $1\"x\"\n", {{1, "x"}}},
        {"semicolon on the line after a folded string is ordinary", "\"a\nb\" ; \"c\"\n",
         "$1\"a\nb\" ; $2\"c\"\n", {{1, "a b"}, {2, "c"}}},
        {"NUL byte outside strings is copied", std::string_view("a\0\"b\"", 5),
         std::string_view("a\0$1\"b\"", 7), {{1, "b"}}},
    };
    expectCopies(ScanLoadDefinition, cases);
}

TEST_F(LoadDefScannerTest, RecordOfAMessage)
{
    std::string copy;
    ASSERT_EQ(scan(ScanLoadDefinition, "\nX $4\"%s not\n  found\"\n", copy), 1) << msg.text();
    const auto recs = records();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].dataType, 'S');
    EXPECT_STREQ(recs[0].srcFile, "PROG.LD&");
    EXPECT_EQ(recs[0].lineNum, 2);
    EXPECT_EQ(recs[0].numParams, 1);
    EXPECT_STREQ(recs[0].source, "%s not found");
}

TEST_F(LoadDefScannerTest, LocatedErrors)
{
    const ErrorCase cases[] = {
        {"hexadecimal escape", "\n\"a\\x41\"", "Error: Illegal escape sequence \\x in string starting in line 2"},
        {"octal escape", "\"a\n\\0\"", "Error: Illegal escape sequence \\0 in string starting in line 1"},
        {"file ends in a string", "x\n\"abc\n", "Error: End of file in string starting in line 2"},
        {"file ends after a backslash", "\"abc\\", "Error: End of file in string starting in line 1"},
        {"file ends in a comment", "\n\n; comment", "Error: End of file in comment in line 3"},
        {"number too large for the table", "$99999999999\"a\"", "Error: Message number too large in line 1"},
    };
    expectErrors(ScanLoadDefinition, cases);
}

TEST_F(LoadDefScannerTest, StringsHoldAtMost2000Bytes)
{
    std::string copy;
    /* 2,000 raw bytes fit; the text must still leave room for its end. */
    const std::string raw1999 = std::string(1997, 'a') + "\\?";
    // The 1997 a's plus the escape \? make 1999 raw bytes, and b is the 2000th. Decoded they are
    // 1999 bytes, so the string is accepted, and the copy keeps the escape as written.
    EXPECT_EQ(scan(ScanLoadDefinition, "\"" + raw1999 + "b\"", copy), 1) << msg.text();
    EXPECT_EQ(copy, "$1\"" + raw1999 + "b\"");
    EXPECT_EQ(messages(), (Messages{{1, std::string(1997, 'a') + "?b"}}));

    // fresh() comes before each further scan, because the exact-message checks below need an empty
    // buffer and numbering from 1 again.
    fresh();
    // Here 2000 raw bytes decode to 2000 bytes and leave no room for the end. The scan returns 0
    // with the unlocated message that names the file.
    EXPECT_EQ(scan(ScanLoadDefinition, "\"" + std::string(2000, 'a') + "\"", copy), 0);
    EXPECT_EQ(msg.text(), "Error: String in line 1 in file \"PROG.LD&\" is too long\r\n");

    fresh();
    // 2001 raw bytes break the raw limit itself. The error is located by the string's starting
    // line, 2, and no record is left behind.
    EXPECT_EQ(scan(ScanLoadDefinition, "\n\"" + std::string(2001, 'a') + "\"", copy), 0);
    EXPECT_EQ(msg.text(), located("Error: String longer than 2000 bytes starting in line 2"));
    EXPECT_TRUE(records().empty());
}

} // namespace
