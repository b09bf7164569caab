/* NormaliseTest.cpp - placeholders, escapes, note fixes and XML escaping of message texts */
#include "LibraryFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The form InsertBrackets puts in place of each format specification: id counts up from 1, and ts
// holds the specification text.
std::string placeholder(int id, const char *spec)
{
    return "<x id=\"" + std::to_string(id) + "\" ts=\"" + spec + "\" />";
}

std::string repeat(const std::string &piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// result is the text after the call, specs the comma-separated specifications, count their number,
// and warning the text written to the warning buffer.
struct BracketCase {
    const char *name;
    std::string text;
    std::string result;
    const char *specs;
    short count;
    std::string warning;
};

// The prefix of every unrecognised-specification warning, its two spaces included.
const std::string Unrecognizable = "Unrecognizable Parameter spec(s);  ";

// "Disk %s is %d%% full" gets two placeholders while "%%" stays as text. "%lld" is refused and
// quoted only as far as "%ll", where recognition stopped. Six 20-byte placeholders in place of six
// 2-byte "%d" would take 3900 bytes to 4020, past 3999, so none are made. A 302-byte specification
// is quoted as its first 255 bytes and "...". The tenth placeholder gets the two-digit id "10".
const BracketCase bracketCases[] = {
    {"worked example", "Disk %s is %d%% full",
     "Disk " + placeholder(1, "%s") + " is " + placeholder(2, "%d") + "%% full", "%s,%d", 2, ""},
    {"unrecognised", "Bad %y and %ll", "Bad %y and %ll", "", 0,
     Unrecognizable + "\"%y\" ,\"%ll\""},
    {"escaped percent", "%%d", "%%d", "", 0, ""},
    {"width at the end", "Size %5", "Size %5", "", 0, Unrecognizable + "\"%5\""},
    {"percent at the end", "100%", "100%", "", 0, Unrecognizable + "\"%\""},
    {"size prefixes", "%ld %hs %lld",
     placeholder(1, "%ld") + " " + placeholder(2, "%hs") + " %lld", "%ld,%hs", 2,
     Unrecognizable + "\"%ll\""},
    {"flags, width and precision", "%-5.2lf|%+#0*.*E|% X",
     placeholder(1, "%-5.2lf") + "|" + placeholder(2, "%+#0*.*E") + "|" + placeholder(3, "% X"),
     "%-5.2lf,%+#0*.*E,% X", 3, ""},
    {"two digits from the tenth", repeat("%d", 10),
     repeat(placeholder(1, "%d"), 1) + placeholder(2, "%d") + placeholder(3, "%d") +
         placeholder(4, "%d") + placeholder(5, "%d") + placeholder(6, "%d") +
         placeholder(7, "%d") + placeholder(8, "%d") + placeholder(9, "%d") +
         placeholder(10, "%d"),
     "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", 10, ""},
    {"more than 99", repeat("%d", 100), repeat("%d", 100), "", 0,
     "More than 99 parameter specs;  no placeholders made"},
    {"no room in the field", std::string(3900, 'a') + "%d%d%d%d%d%d",
     std::string(3900, 'a') + "%d%d%d%d%d%d", "", 0,
     "Placeholders would make the text longer than 3999 bytes;  no placeholders made"},
    {"specification longer than 255", "%" + std::string(300, '1') + "d",
     "%" + std::string(300, '1') + "d", "", 0,
     Unrecognizable + "\"%" + std::string(254, '1') + "...\""},
};

TEST(InsertBrackets, MakesPlaceholdersOrSaysWhyNot)
{
    for (const BracketCase &c : bracketCases) {
        SCOPED_TRACE(c.name);
        // A zero-filled buffer of the full record text size, since placeholders grow the text in
        // place.
        std::vector<char> text(REC_TEXT_SIZE, '\0');
        memcpy(text.data(), c.text.data(), c.text.size());
        // Filled with 'z' so the checks show both buffers end in a terminator even when empty.
        std::vector<char> specs(INSERTBRACKETS_SPECS_SIZE, 'z');
        std::vector<char> warn(INSERTBRACKETS_WARN_SIZE, 'z');
        // Starting at -1 shows that both outputs are written. growth is expected to be 0 in every
        // case, with or without placeholders.
        short count = -1;
        int growth = -1;
        EXPECT_EQ(InsertBrackets(text.data(), specs.data(), &count, &growth, warn.data()), 0);
        EXPECT_EQ(std::string(text.data()), c.result);
        EXPECT_STREQ(specs.data(), c.specs);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(growth, 0);
        EXPECT_EQ(std::string(warn.data()), c.warning);
    }
}

// 1500 "%y" need far more than the warning buffer holds, so the warning stops at
// INSERTBRACKETS_WARN_SIZE - 1 bytes, ending in "...", and the byte after the buffer stays 'z'.
// Null specs, count and growth pointers are accepted.
TEST(InsertBrackets, WarningsStopAtTheirBuffer)
{
    std::vector<char> text(REC_TEXT_SIZE, '\0');
    const std::string many = repeat("%y", 1500);
    memcpy(text.data(), many.data(), many.size());
    std::vector<char> warn(INSERTBRACKETS_WARN_SIZE + 10, 'z');
    InsertBrackets(text.data(), nullptr, nullptr, nullptr, warn.data());
    const std::string got = warn.data();
    EXPECT_EQ(got.size(), INSERTBRACKETS_WARN_SIZE - 1u);
    EXPECT_EQ(got.substr(got.size() - 3), "...");
    EXPECT_EQ(warn[INSERTBRACKETS_WARN_SIZE], 'z');
}

// size is the buffer size passed to the function under test. result must fit in it with its
// terminator.
struct EscapeCase {
    const char *name;
    std::string text;
    int size;
    std::string result;
};

/* Inputs fit their buffers; the escapes make them grow. */
const EscapeCase ctrlCases[] = {
    {"line ends and tab", "a\nb\r\tc", 100, "a\\nb\\r\\tc"},
    {"bell, backspace, vtab, form feed", "\a\b\v\f", 100, "\\a\\b\\v\\f"},
    {"backslashes", "\\h stays, \\n doubles", 100, "\\h stays, \\\\n doubles"},
    {"hex escapes", "\x01\x06\x0E\x1B\x1F\xFF", 100, "\\x01\\x06\\x0E\\x1B\\x1F\\xFF"},
    {"left alone", "\x7F\x80\xFE plain", 100, "\x7F\x80\xFE plain"},
    {"cut at size - 1", "ab\ncd", 6, "ab\\nc"},
    {"an escape is not split", "abc\n", 5, "abc"},
    {"a placeholder is not split", "\n" + placeholder(1, "%d"), 22, "\\n"},
    {"size 1", "", 1, ""},
};

// The buffer runs 8 '#' bytes past size, so any write past the limit shows at index size. Example:
// "ab\ncd" with size 6 becomes "ab\\nc", five bytes and the terminator.
void expectBounded(const EscapeCase &c, void (*fix)(char *, int))
{
    SCOPED_TRACE(c.name);
    // The input must already fit, so any overflow could only come from the growth the escapes add.
    ASSERT_LT(c.text.size(), static_cast<size_t>(c.size));
    std::vector<char> buffer(static_cast<size_t>(c.size) + 8, '#');
    memcpy(buffer.data(), c.text.c_str(), c.text.size() + 1);
    fix(buffer.data(), c.size);
    EXPECT_EQ(std::string(buffer.data()), c.result);
    EXPECT_EQ(buffer[static_cast<size_t>(c.size)], '#') << "nothing written past the buffer";
}

// In "abc\n" with size 5, "\\n" would need a sixth byte, so the escape is dropped whole. The same
// holds for a 20-byte placeholder behind "\\n" in 22 bytes.
TEST(RemoveCtrlChars, EscapesWithinTheBuffer)
{
    for (const EscapeCase &c : ctrlCases)
        expectBounded(c, [](char *text, int size) { EXPECT_EQ(RemoveCtrlChars(text, size), 0); });
}

// In "abc'" with size 5, "''" would need six bytes, so the apostrophe is dropped rather than
// split.
TEST(FixQuotes, DoublesApostrophesWithinTheBuffer)
{
    const EscapeCase cases[] = {
        {"doubled", "it's Bob's", 100, "it''s Bob''s"},
        {"cut at size - 1", "ab'c", 5, "ab''"},
        {"a pair is not split", "abc'", 5, "abc"},
    };
    for (const EscapeCase &c : cases)
        expectBounded(c, FixQuotes);
}

// One- or two-digit numbers and '#' in angle brackets become quoted. Letters, a leading space, an
// empty pair, three digits and an unclosed '<' stay as they were.
TEST(NoteFixes, ReferencesAndLineBreaks)
{
    const std::pair<std::string, std::string> parmCases[] = {
        {"<1> and <23>", "\"1\" and \"23\""},
        {"<a>, < 1> and <>", "<a>, < 1> and <>"},
        {"<#> <123> <1", "\"#\" <123> <1"},
        {"ends in <", "ends in <"},
        {placeholder(1, "%d"), placeholder(1, "%d")},
    };
    for (const auto &[in, out] : parmCases) {
        std::string text = in;
        FixParmSpec(text.data());
        EXPECT_EQ(text, out) << in;
    }
    // Tab, '\n' and '\r' each become one space, so "\r\n" leaves two spaces.
    char note[] = "a\tb\nc\r\nd";
    FixNoteChars(note);
    EXPECT_STREQ(note, "a b c  d");
    // Each function accepts a null text and does nothing. The two that return a value return 0.
    FixParmSpec(nullptr);
    FixNoteChars(nullptr);
    FixQuotes(nullptr, 10);
    EXPECT_EQ(RemoveCtrlChars(nullptr, 10), 0);
    ValidateTextToXLF(nullptr);
    EXPECT_EQ(InsertBrackets(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

// The five XML characters are escaped, and "&amp;" is escaped again. A placeholder is kept only
// when it is well-formed as it stands. A missing space between attributes, a repeated attribute, a
// name starting with a digit, '&' or a control character in a value, or an unclosed quote gets it
// escaped like any other text.
TEST(ValidateTextToXLF, EscapesAllButPlaceholders)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a<b & " + placeholder(1, "%d"), "a&lt;b &amp; " + placeholder(1, "%d")},
        {"\"q\" 'a' >", "&quot;q&quot; &apos;a&apos; &gt;"},
        {"&amp;", "&amp;amp;"},
        {"<x id= never closed", "&lt;x id= never closed"},
        {"<x id=\"1\" a<b /> c", "&lt;x id=&quot;1&quot; a&lt;b /&gt; c"},
        /* Only a placeholder that is well-formed XML as it stands is kept. */
        {"<x id=\"1\" ts=\"%s\"/>", "<x id=\"1\" ts=\"%s\"/>"},
        {"<x id=\"2\" ts=\"%d\" ctype=\"x-a\" />", "<x id=\"2\" ts=\"%d\" ctype=\"x-a\" />"},
        {"<x id= Usag;/>", "&lt;x id= Usag;/&gt;"},
        {"<x id=\"1\"ts=\"%s\" />", "&lt;x id=&quot;1&quot;ts=&quot;%s&quot; /&gt;"},
        {"<x id=\"1\" id=\"2\" />", "&lt;x id=&quot;1&quot; id=&quot;2&quot; /&gt;"},
        {"<x id=\"1\" 9a=\"2\" />", "&lt;x id=&quot;1&quot; 9a=&quot;2&quot; /&gt;"},
        {"<x id=\"a&b\" />", "&lt;x id=&quot;a&amp;b&quot; /&gt;"},
        {"<x id=\"1 />", "&lt;x id=&quot;1 /&gt;"},
        {"<x id=\"1\x10\" />", "&lt;x id=&quot;1\\x10&quot; /&gt;"},
        {"<x id=\"1\n\" />", "&lt;x id=&quot;1\n&quot; /&gt;"},
        /* Control characters XML cannot hold in any form become C escapes. */
        {"a\x03" "b\x1F\tc\n", "a\\x03b\\x1F\tc\n"},
        {"a\rb", "a&#13;b"},
    };
    for (const auto &[in, out] : cases) {
        std::vector<char> text(REC_TEXT_SIZE, '\0');
        memcpy(text.data(), in.data(), in.size());
        ValidateTextToXLF(text.data());
        EXPECT_EQ(std::string(text.data()), out) << in;
    }
    /* An escaped form that would not fit stays unescaped and whole. */
    std::vector<char> text(REC_TEXT_SIZE, '\0');
    // Escaped, 1000 quotes would grow to 6000 bytes.
    const std::string quotes(1000, '"');
    memcpy(text.data(), quotes.data(), quotes.size());
    ValidateTextToXLF(text.data());
    EXPECT_EQ(std::string(text.data()), quotes);
}

// The record's fields before ChangeParmsAndCtrls and the values expected after it, plus the report
// lines it should write.
struct NormaliseCase {
    const char *name;
    int flags;
    int numParams;
    std::string source;
    std::string note;
    int maxBytes;
    std::string wantSource;
    std::string wantNote;
    int wantMaxBytes;
    std::string lines;
};

// A new record gets placeholders, "\\t" for its tab, a doubled quote and "\"1\"" in its note, and
// maxBytes cut from 2500 to 1999. A loaded, unchanged record is untouched. A changed one gets
// placeholders but no second escaping. In the cut cases only two of three "\\n" fit after 1995
// bytes, making 1999, and a doubled quote after 1998 bytes would make 2000, so it is dropped.
const NormaliseCase normaliseCases[] = {
    {"new record", RF_CURRENT, 2, "Disk %s\tis %d", "it's\t<1>", 2500,
     "Disk " + placeholder(1, "%s") + "\\tis " + placeholder(2, "%d"), "it''s \"1\"", 1999, ""},
    {"read from the file and unchanged", RF_LOADED | RF_CURRENT, 1, "a\tb %d", "it's", 2500,
     "a\tb %d", "it's", 2500, ""},
    {"changed: the source is already escaped", RF_LOADED | RF_CHANGED | RF_CURRENT, 1,
     "a\\n %d", "", 10, "a\\n " + placeholder(1, "%d"), "", 10, ""},
    {"no parameters counted", RF_CURRENT, 0, "100% sure", "", 0, "100% sure", "", 0, ""},
    {"placeholders already there", RF_CURRENT, 1, placeholder(1, "%d") + " %s", "", 0,
     placeholder(1, "%d") + " %s", "", 0, ""},
    {"unrecognised specification", RF_CURRENT, 1, "Bad %y", "", 0, "Bad %y", "", 0,
     "Warning: Msg #1, Unrecognizable Parameter spec(s);  \"%y\"\n"},
    {"escapes that do not fit", RF_CURRENT, 0, std::string(1995, 'a') + "\n\n\n", "", 0,
     std::string(1995, 'a') + "\\n\\n", "", 0,
     "Warning: Msg #1, text cut to 1999 bytes: its escapes do not fit\r\n"},
    {"quotes that do not fit", RF_CURRENT, 0, "x", std::string(1998, 'a') + "'", 0, "x",
     std::string(1998, 'a'), 0,
     "Warning: Msg #1, note cut to 1999 bytes: the doubled quotes do not fit\r\n"},
};

TEST_F(LibraryTest, ChangeParmsAndCtrlsNormalisesNewAndChangedRecords)
{
    for (const NormaliseCase &c : normaliseCases) {
        SCOPED_TRACE(c.name);
        CleanUp();
        Init();
        // Added with number 0, so the record becomes Msg #1 in the warnings.
        auto rec = makeRecord('S', 0, c.flags);
        rec->numParams = c.numParams;
        memcpy(rec->source, c.source.c_str(), c.source.size() + 1);
        memcpy(rec->note, c.note.c_str(), c.note.size() + 1);
        // paramsNotes gets the same fixes as the note: a space for the tab, a quoted "2" and
        // doubled apostrophes.
        strcpy(rec->paramsNotes, "<2>\tis 'n'");
        rec->maxBytes = c.maxBytes;
        ASSERT_EQ(AddRecord(rec.get(), msg), 1);
        // Cleared after AddRecord so that only the lines from ChangeParmsAndCtrls are compared.
        msg[0] = '\0';
        ChangeParmsAndCtrls(msg);
        EXPECT_EQ(std::string(msg), c.lines);
        Rec_Info *stored = nullptr;
        SetFirstRec();
        GetNextRecInfo(&stored);
        EXPECT_EQ(std::string(stored->source), c.wantSource);
        EXPECT_EQ(std::string(stored->note), c.wantNote);
        EXPECT_EQ(stored->maxBytes, c.wantMaxBytes);
        // A record read from the file and not changed since is the one case left alone.
        const bool skipped = (c.flags & RF_LOADED) && !(c.flags & RF_CHANGED);
        EXPECT_STREQ(stored->paramsNotes, skipped ? "<2>\tis 'n'" : "\"2\" is ''n''");
    }
}

} // namespace
