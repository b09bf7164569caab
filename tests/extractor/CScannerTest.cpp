/* CScannerTest.cpp - the C scanner: tagged copies, the messages found, every located error */
#include "ExtractorSupport.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

using testsupport::LibraryTest;

// Per-case switches handed to scanC as its third and fourth arguments. The defaults of 0 and 1 are
// used by most cases. The case named for -c sets nested to 1, so comments nest. The case named for
// -x sets autoTag to 0, so plain literals are left unwrapped and uncollected.
struct Option {
    int nested = 0;
    int autoTag = 1;
};

// One copy case: the source to scan, the exact copy scanC must write, and the records it must
// leave as (msgNum, source) pairs in records() order. An empty messages list means no record is
// expected.
struct CopyCase {
    const char *name;
    std::string_view source;
    std::string_view copy;
    std::vector<std::pair<int, std::string>> messages; /* number, text, in list order */
    Option option{};
};

// An empty fixture, so the tests here use what LibraryTest provides: msg, scanC, records, CleanUp
// and Init.
class CScannerTest : public LibraryTest {};

TEST_F(CScannerTest, TaggedCopiesAndMessages)
{
    // Each case runs as a fresh scan, so numbering restarts at 1 and a number already written in
    // the source is overwritten: MSG("a", 5) MSG("b") becomes 1 and 2. A word that only ends in
    // the tag, like XMSG, is still tagged. MSGBOX is not, so its literal is wrapped like a plain
    // one. Escapes are decoded only in the record text: \x00041 reads as 0x41, "A", and \0123
    // stops after three octal digits, giving a newline and then "3". Sources holding a NUL byte
    // are built with an explicit length (5 and 13), because a C string would end at the NUL.
    const CopyCase cases[] = {
        {"tagged message gets its number", R"(MSG("Disk full"))", R"(MSG("Disk full", 1))",
         {{1, "Disk full"}}},
        {"white space kept where it was", "MSG ( \"a\" )", "MSG ( \"a\" , 1)", {{1, "a"}}},
        {"number given in a fresh run is replaced", R"(MSG("a", 5) MSG("b"))",
         R"(MSG("a", 1) MSG("b", 2))", {{1, "a"}, {2, "b"}}},
        {"blank after the number stays", "MSG(\"a\",7 )", "MSG(\"a\",1 )", {{1, "a"}}},
        {"adjacent literals are one text", R"(MSG("a" "b"))", R"(MSG("a" "b", 1))", {{1, "ab"}}},
        {"backslash-newline between literals", "MSG(\"a\" \\\n   \"b\")",
         "MSG(\"a\" \\\n   \"b\", 1)", {{1, "ab"}}},
        {"tag inside a longer word", R"(XMSG("a"))", R"(XMSG("a", 1))", {{1, "a"}}},
        {"tag without a literal", "MSG(text)", "MSG(text)", {}},
        {"longer identifier: its literal is wrapped", R"(MSGBOX("a"))", R"(MSGBOX(MSG("a", 1)))",
         {{1, "a"}}},
        {"plain literal wrapped", "puts(\"Disk full\");", "puts(MSG(\"Disk full\", 1));",
         {{1, "Disk full"}}},
        {"white space after a plain literal follows the number", "f(\"a\" , 2);",
         "f(MSG(\"a\", 1) , 2);", {{1, "a"}}},
        {"adjacent plain literals", "s = \"a\"\n    \"b\";", "s = MSG(\"a\"\n    \"b\", 1);",
         {{1, "ab"}}},
        {"empty literal unchanged", "s = \"\";", "s = \"\";", {}},
        {"escapes decoded, copied as written", R"(MSG("\x41\102C\t"))", R"(MSG("\x41\102C\t", 1))",
         {{1, "ABC\t"}}},
        {"hex escape of any length up to 255", R"(MSG("\x00041"))", R"(MSG("\x00041", 1))",
         {{1, "A"}}},
        {"comments hold no messages", "/* \"a\" */ // \"b\"\nx", "/* \"a\" */ // \"b\"\nx", {}},
        {"first end of comment ends it without -c", "/* a /* b */ \"c\" */",
         "/* a /* b */ MSG(\"c\", 1) */", {{1, "c"}}},
        {"comments nest with -c", "/* a /* b */ \"c\" */ \"d\"", "/* a /* b */ \"c\" */ MSG(\"d\", 1)",
         {{1, "d"}}, {1, 1}},
        {"#include copied unchanged", "#include \"stdio.h\"\n\"a\"", "#include \"stdio.h\"\nMSG(\"a\", 1)",
         {{1, "a"}}},
        {"#define literal wrapped", "#define E puts(\"err\")\n", "#define E puts(MSG(\"err\", 1))\n",
         {{1, "err"}}},
        {"blank after # makes no define", "# define E \"err\"\n", "# define E \"err\"\n", {}},
        {"directive continued by a backslash", "#if X \\\n \"a\"\n\"b\"", "#if X \\\n \"a\"\nMSG(\"b\", 1)",
         {{1, "b"}}},
        {"directive continued by a backslash before CR LF", "#if X \\\r\n \"a\"\r\n\"b\"",
         "#if X \\\r\n \"a\"\r\nMSG(\"b\", 1)", {{1, "b"}}},
        {"character constants hold no message", R"(c = '"'; d = '\xff'; e = '\377'; f = '\'';)",
         R"(c = '"'; d = '\xff'; e = '\377'; f = '\'';)", {}},
        {"-x leaves plain literals alone, null allowed", "puts(\"a\\0b\"); MSG(\"t\")",
         "puts(\"a\\0b\"); MSG(\"t\", 1)", {{1, "t"}}, {0, 0}},
        {"empty literal between adjacent literals", "\"a\" \"\" \"a\"",
         "MSG(\"a\" \"\" \"a\", 1)", {{1, "aa"}}},
        {"slash not starting a comment", "a / \"b\"", "a / MSG(\"b\", 1)", {{1, "b"}}},
        {"a NUL byte in code is copied", std::string_view("a\0\"b\"", 5),
         std::string_view("a\0MSG(\"b\", 1)", 13), {{1, "b"}}},
        {"a keyword glued to a literal is set off by a blank", R"(return"a"; sizeof"b")",
         R"(return MSG("a", 1); sizeof MSG("b", 2))", {{1, "a"}, {2, "b"}}},
        {"digits end words too", R"(1"b")", R"(1 MSG("b", 1))", {{1, "b"}}},
        {"encoding prefixes are no byte texts", R"(f(L"w", u"x", U"y", u8"z"); L'c';)",
         R"(f(L"w", u"x", U"y", u8"z"); L'c';)", {}},
        {"a prefixed literal holds a null", R"(L"a\0b" "c")", R"(L"a\0b" "c")", {}},
        {"octal escapes take three digits", R"(MSG("\0123 oct") MSG("\1234"))",
         R"(MSG("\0123 oct", 1) MSG("\1234", 2))", {{1, "\n3 oct"}, {2, "S4"}}},
    };
    // SCOPED_TRACE puts the case name on every failure. CleanUp, Init and msg.clear come before
    // each scan so records, numbers and messages from the previous case cannot leak into this one.
    for (const CopyCase &c : cases) {
        SCOPED_TRACE(c.name);
        CleanUp();
        Init();
        msg.clear();
        std::string copy;
        // scanC returns 1 on success. Any message text is added to the failure output so a wrong
        // rejection shows its reason.
        EXPECT_EQ(scanC(c.source, copy, c.option.nested, c.option.autoTag), 1) << msg.text();
        EXPECT_EQ(copy, c.copy);
        std::vector<std::pair<int, std::string>> found;
        // Records are reduced to (number, text) pairs so the whole list compares at once against
        // the expected order.
        for (const Rec_Info &r : records())
            found.emplace_back(r.msgNum, r.source);
        EXPECT_EQ(found, c.messages);
        // A successful scan must also leave no warning or note behind.
        EXPECT_EQ(msg.text(), "");
    }
}

// Checks the fields of collected records rather than the copy.
TEST_F(CScannerTest, RecordsOfNewMessages)
{
    std::string copy;
    ASSERT_EQ(scanC("\n\nMSG(\"%d files in %s\")\n\"%%\"", copy), 1);
    const auto recs = records();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].dataType, 'S');
    EXPECT_STREQ(recs[0].srcFile, "main.c");
    EXPECT_EQ(recs[0].lineNum, 3);
    EXPECT_EQ(recs[0].numParams, 2);
    EXPECT_EQ(recs[0].translate, 1);
    EXPECT_EQ(recs[0].flags, RF_CURRENT);
    EXPECT_EQ(recs[1].lineNum, 4);
    EXPECT_EQ(recs[1].numParams, 0);
    EXPECT_EQ(recs[1].translate, 0);
    // The scan of a file that yields new records also marks the extractor with newMessageInFile.
    EXPECT_EQ(extr.newMessageInFile, 1);
}

// Sets the text limit: 1999 decoded characters are accepted and 2000 are refused.
TEST_F(CScannerTest, TextLimitIs1999Characters)
{
    const std::string longest(1999, 'a');
    std::string copy;
    EXPECT_EQ(scanC("MSG(\"" + longest + "\")", copy), 1) << msg.text();
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].source, longest);

    CleanUp();
    Init();
    msg.clear();
    EXPECT_EQ(scanC("\nMSG(\"" + longest + "a\")", copy), 0);
    EXPECT_EQ(msg.text(), "Error: String in line 2 in file \"main.c\" is too long\r\n");
    EXPECT_TRUE(records().empty());

    /* Plain literals are not collected with -x, so they have no limit. */
    msg.clear();
    // With autoTag 0 a plain literal of 2001 characters still scans, because it is never
    // collected. The records are not reset first since none are inspected.
    EXPECT_EQ(scanC("\"" + longest + "aa\"", copy, 0, 0), 1);
}

// One error case: a source scanC must reject, and the start of the message it must leave. Option
// works as in CopyCase.
struct ErrorCase {
    const char *name;
    std::string_view source;
    std::string_view error;
    Option option{};
};

TEST_F(CScannerTest, LocatedErrors)
{
    const ErrorCase cases[] = {
        {"number not a digit", "MSG(\"a\", x)", "Error: Illegal tagged message in line 1"},
        {"no parenthesis after the text", "MSG(\"a\";", "Error: Illegal tagged message in line 1"},
        {"no parenthesis after the number", "\nMSG(\"a\", 5;", "Error: Illegal tagged message in line 2"},
        {"number too large", "MSG(\"a\", 99999999999)", "Error: Illegal tagged message in line 1"},
        {"literal across a line end", "x;\n\"abc\ndef\"", "Error: Newline in string starting on line 2"},
        {"end of file in a literal", "\n\n\"abc", "Error: End of file in string starting on line 3"},
        {"end of file in a tagged literal", "MSG(\"abc", "Error: End of file in string starting on line 1"},
        {"hex out of range", "MSG(\"\\x100\")", "Error: Hex value out of range in line 1"},
        {"octal out of range", "\"\\400\"", "Error: Octal value out of range in line 1"},
        {"illegal escape", "\"\\q\"", "Error: Illegal escape sequence in line 1"},
        {"illegal hex constant", "\"\\xg\"", "Error: Illegal hex constant in line 1"},
        {"null in a tagged text", "MSG(\"a\\0b\")", "Error: Null is not allowed in string in line 1"},
        {"null in a collected plain text", "\"a\\x0\"", "Error: Null is not allowed in string in line 1"},
        {"comment does not end", "\n/* abc", "Error: Comment starting in line 2 in file \"main.c\" does not end\r\n"},
        {"nested comment does not end", "/* a\n /* b", "Error: Comment starting in line 2 in file \"main.c\" does not end\r\n", {1, 1}},
        {"outer comment does not end", "/* a\n /* b */", "Error: Comment starting in line 1 in file \"main.c\" does not end\r\n", {1, 1}},
        {"file ends in a // comment", "x\n// abc", "Error: End of file before end of // comment in line 2"},
        {"file ends in a directive", "#include <a.h>", "Error: End of file in preprocessor statement in line 1"},
        {"file ends right after #", "#", "Error: End of file in preprocessor statement in line 1"},
        {"file ends in a char constant", "'a", "Error: End of file in char constant in line 1"},
        {"line ends in a char constant", "'\n'", "Error: Newline in char constant in line 1"},
        {"continuation in a char constant", "'\\\n'", "Error: Newline in char constant in line 1"},
        {"hex in a char constant", "'\\x1ff'", "Error: Hex value out of range in line 1"},
    };
    // Each case starts from a fresh Init so earlier records and messages do not mix in.
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        CleanUp();
        Init();
        msg.clear();
        std::string copy;
        // A rejected source makes scanC return 0 whatever switches the case sets.
        EXPECT_EQ(scanC(c.source, copy, c.option.nested, c.option.autoTag), 0);
        std::string expected(c.error);
        // Most messages end with the file suffix, which is appended here. Comment errors already
        // carry "in file" and a line end, so they are used as written.
        if (expected.find("in file") == std::string::npos)
            expected += " in file \"main.c\"\r\n";
        EXPECT_EQ(msg.text(), expected);
    }
}

TEST_F(CScannerTest, EscapeLineNumbers)
{
    /* Range errors name the line the escape is on; a bad escape names the
       line its literal started on. */
    std::string copy;
    EXPECT_EQ(scanC("MSG(\"a\" \\\n \"\\x1ff\")", copy), 0);
    EXPECT_EQ(msg.text(), "Error: Hex value out of range in line 2 in file \"main.c\"\r\n");
    msg.clear();
    EXPECT_EQ(scanC("MSG(\"a\" \\\n \"\\q\")", copy), 0);
    EXPECT_EQ(msg.text(), "Error: Illegal escape sequence in line 1 in file \"main.c\"\r\n");
}

// A disregarded text is neither numbered anew nor recorded.
TEST_F(CScannerTest, DisregardedTextsKeepTheirNumber)
{
    // AddDisregardText returns 1 and reports through msg that the text will be overlooked.
    ASSERT_EQ(extr.AddDisregardText("t"), 1);
    EXPECT_EQ(msg.text(), "t will be overlooked.\n");
    std::string copy;
    EXPECT_EQ(scanC("MSG(\"t\", 9) puts(\"t\");", copy), 1);
    // The tagged "t" keeps the 9 it had. The plain "t" is still wrapped, but with 0, and no record
    // or new-message mark follows.
    EXPECT_EQ(copy, "MSG(\"t\", 9) puts(MSG(\"t\", 0));");
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(extr.newMessageInFile, 0);
}

// SetTag replaces MSG as the tag, so MSG becomes an ordinary word and its literal is wrapped in
// _T.
TEST_F(CScannerTest, OtherTag)
{
    ASSERT_EQ(extr.SetTag("_T"), 1);
    std::string copy;
    EXPECT_EQ(scanC("_T(\"a\") MSG(\"b\")", copy), 1);
    EXPECT_EQ(copy, "_T(\"a\", 1) MSG(_T(\"b\", 2))");
    // A 128-character tag and an empty tag are both refused with 0, and the tag already set stays
    // "_T".
    EXPECT_EQ(extr.SetTag(std::string(128, 'T').c_str()), 0);
    EXPECT_EQ(extr.SetTag(""), 0);
    EXPECT_STREQ(extr.tag, "_T");
}

// Exercises comment nesting depth rather than any literal.
TEST_F(CScannerTest, DeepNestingDoesNotExhaustTheStack)
{
    std::string source;
    // 200000 openings followed by 200000 closings nest comments that deep with nesting on (third
    // argument 1). The scan must succeed and copy the text unchanged, since the comments hold no
    // literal.
    for (int i = 0; i < 200000; ++i)
        source += "/*";
    for (int i = 0; i < 200000; ++i)
        source += "*/";
    std::string copy;
    EXPECT_EQ(scanC(source, copy, 1), 1) << msg.text();
    EXPECT_EQ(copy, source);
}

/* The word before a literal is known across the 4,096-byte buffers of
   input and output. */
TEST_F(CScannerTest, WordBeforeALiteralAcrossTheBuffer)
{
    // Each word paired with the copy expected from the word onward. L and u8 are encoding
    // prefixes, so their literal is left alone. PRI glued to a literal is left alone too. return
    // is a keyword, so it gets a blank and its literal is wrapped.
    const std::pair<const char *, const char *> words[] = {
        {"L", "L\"a\""}, {"u8", "u8\"a\""}, {"PRI", "PRI\"a\""}, {"return", "return MSG(\"a\", 1)"}};
    // The literal's opening quote lands at byte offset `before`, so from 4090 to 4100 the word and
    // the quote straddle the 4096-byte boundary. At 4095 with "u8", the filler is 4093 blanks, u8
    // sits at 4093–4094 and the quote at 4095.
    for (int before = 4090; before <= 4100; ++before) {
        SCOPED_TRACE(before);
        for (const auto &[word, expected] : words) {
            CleanUp();
            Init();
            const std::string filler(static_cast<size_t>(before) - strlen(word), ' ');
            std::string copy;
            ASSERT_EQ(scanC(filler + word + "\"a\"", copy), 1) << msg.text();
            // Only the part after the filler is compared, since the filler is copied unchanged.
            EXPECT_EQ(copy.substr(filler.size()), expected);
        }
    }
}

/* The function-like macros of a file are found wherever its blocks of
   64 KB end, and a #define in a comment or a literal is none. */
TEST_F(CScannerTest, MacrosFoundAcrossTheBlocks)
{
    // A function-like macro whose body puts a literal in front of its argument. The 19-byte line
    // makes the loop run from 65517 to 65537, so the #define starts just before, on and just after
    // the 65536-byte mark.
    const std::string define = "#define J(s) \"<\" s\n";
    for (size_t before = 65536 - define.size(); before <= 65536 + 1; ++before) {
        SCOPED_TRACE(before);
        CleanUp();
        Init();
        msg.clear();
        /* A #define in a comment and an #undef in a literal, then lines of
           a comment up to the #define, so that it starts at before. */
        std::string source = "/* #define K(s) \"<\" s */ const char *k = \"#undef J\";\n/*";
        // Lines of 37 x's plus a newline pad the open comment while at least 40 bytes of room
        // remain.
        while (source.size() + 40 < before)
            source += std::string(37, 'x') + "\n";
        source += std::string(before - source.size() - 3, 'y') + "*/\n";
        ASSERT_EQ(source.size(), before);
        // J is defined at this point but K is not, because K's #define sits in a comment.
        source += define + "f(J(\"x\"), K(\"y\"));\n";
        std::string copy;
        ASSERT_EQ(scanC(source, copy), 1) << msg.text();
        const auto recs = records();
        // Exactly two records: the literal "#undef J", which undefines nothing, and "y", the
        // argument of K. "x", handed to J, is not among them and draws a warning instead.
        ASSERT_EQ(recs.size(), 2u);
        EXPECT_EQ(recs[0].source, std::string("#undef J"));
        EXPECT_EQ(recs[1].source, std::string("y"));
        EXPECT_NE(msg.text().find("is handed to a macro that joins it"), std::string::npos) << msg.text();
    }
}

// Each of 3000 lines holds one plain literal, which must be wrapped with its own line's number i.
TEST_F(CScannerTest, CopyOfALargeInputIsExact)
{
    /* Crosses the 4,096-byte buffers of input and output many times. */
    std::string source, expected;
    for (int i = 1; i <= 3000; ++i) {
        source += "x = f(\"m" + std::to_string(i) + "\");\n";
        expected += "x = f(MSG(\"m" + std::to_string(i) + "\", " + std::to_string(i) + "));\n";
    }
    std::string copy;
    EXPECT_EQ(scanC(source, copy), 1);
    EXPECT_EQ(copy, expected);
    // After 3000 newlines the line counter stands at 3001, one past the last line.
    EXPECT_EQ(extr.srcLine, 3001);
}

} // namespace
