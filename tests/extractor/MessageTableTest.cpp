/* MessageTableTest.cpp - numbering, matching, equating and refreshing records; traits and counts */
#include "ExtractorSupport.h"

#include <random>
#include <strings.h>

namespace {

using testsupport::LibraryTest;
using testsupport::MsgBuffer;

// ParseConvSpec returns 1 for an escaped percent, 2 for an accepted conversion with after set just
// past it, and 3 otherwise. A modifier goes only with certain letters: l with d but not f, L with
// f or d, h with n. A lone modifier, a width without a letter, or ll all give 3.
TEST(ParseConvSpec, Grammar)
{
    struct Case {
        const char *text;
        int result;
        int length; /* of the conversion when 2 */
    };
    const Case cases[] = {
        {"%%", 1, 0},     {"%", 3, 0},         {"%d", 2, 2},      {"%-5.2f", 2, 6},
        {"% +#0x", 2, 6}, {"%*.*s", 2, 5},     {"%.d", 2, 3},     {"%ld", 2, 3},
        {"%hn", 2, 3},    {"%Lf", 2, 3},       {"%Ld", 2, 3},     {"%S", 2, 2},
        {"%U", 2, 2},     {"%5.2lf", 3, 0},    {"%hy", 3, 0},     {"%l", 3, 0},
        {"%L", 3, 0},     {"%5", 3, 0},        {"%y", 3, 0},      {"%lld", 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const char *after = nullptr;
        EXPECT_EQ(ParseConvSpec(c.text, &after), c.result);
        if (c.result == 2) {
            EXPECT_EQ(after - c.text, c.length);
        }
    }
}

// The traits hold T when a letter stands outside every accepted conversion; "%ld" has none but
// "%5.2lf" has. They hold L when the length check is on and the first byte equals the count of
// bytes after it. \x05 before Hello gives L, while \x04 before the three bytes %d! does not. The
// count takes only accepted conversions, never %%.
TEST(MessageTraits, TraitsAndCounts)
{
    struct Case {
        std::string text;
        int skipLengthCheck;
        const char *traits;
        int count;
    };
    const Case cases[] = {
        {"%d files in %s", 1, "T", 2},
        {"%%", 1, "", 0},
        {"%5.2lf", 1, "T", 0}, /* l before f is no conversion; f and l are letters */
        {"%hy", 1, "T", 0},
        {"%ld", 1, "", 1},
        {"100%l", 1, "T", 0},
        {"%d%%", 1, "", 1},
        {"12 : 34", 1, "", 0},
        {"\x05Hello", 0, "TL", 0},
        {"\x05Hello", 1, "T", 0},
        {"\x03%d!", 0, "L", 1},
        {"\x04%d!", 0, "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const MsgTraits t = MessageTraits(c.text.c_str(), c.skipLengthCheck);
        EXPECT_STREQ(t.traits, c.traits);
        EXPECT_EQ(t.count, c.count);
    }
    EXPECT_EQ(CountParams("\x25%d", 1), 1); /* the first byte is a length, not a '%' */
    // With the length byte not skipped, the text reads %%d: an escaped percent followed by d, so
    // no parameter.
    EXPECT_EQ(CountParams("\x25%d", 0), 0);
    EXPECT_EQ(CountParams("", 1), 0);
    // The stored placeholder form counts too: a tag whose ts attribute holds %d is one parameter.
    EXPECT_EQ(CountParams("a <x id=\"1\" ts=\"%d\" />", 0), 1);
}

class MessageTableTest : public LibraryTest {};

TEST_F(MessageTableTest, CreateRunNumbersFromOne)
{
    // With no loaded records, a given number is not kept. New messages are numbered from 1 upward,
    // and an empty text returns the given 7 without a record.
    EXPECT_EQ(FindOrAddMessage(extr, "a", 5, 'S', 1, nullptr), 1);
    EXPECT_EQ(FindOrAddMessage(extr, "b", 0, 'S', 2, nullptr), 2);
    EXPECT_EQ(FindOrAddMessage(extr, "", 7, 'S', 3, nullptr), 7); /* empty: not a message */
    const auto recs = records();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_STREQ(recs[0].source, "a");
    EXPECT_STREQ(recs[1].source, "b");
    EXPECT_EQ(extr.newMessageInFile, 1);
}

TEST_F(MessageTableTest, NumberKeptOnlyForTheSameFile)
{
    addLoaded('S', 5, "MAIN.C", 9, "a", "A");
    extr.BeginMatching();
    EXPECT_EQ(FindOrAddMessage(extr, "a", 5, 'S', 3, nullptr), 5);
    auto recs = records();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].lineNum, 3);
    EXPECT_EQ(recs[0].flags, RF_LOADED | RF_CURRENT);
    EXPECT_STREQ(recs[0].target, "A");
    EXPECT_EQ(extr.newMessageInFile, 0);

    /* Matched once per run: the same tag again is a new message. */
    EXPECT_EQ(FindOrAddMessage(extr, "a", 5, 'S', 4, nullptr), 1);

    // Switching srcName makes number 7 belong to another file's record. The call gets the next
    // free number 2, and record 7 stays merely loaded.
    std::strcpy(extr.srcName, "other.c");
    addLoaded('S', 7, "main.c", 1, "b");
    extr.BeginMatching();
    EXPECT_EQ(FindOrAddMessage(extr, "b", 7, 'S', 1, nullptr), 2);
    recs = records();
    EXPECT_EQ(find(recs, 'S', 7)->flags, RF_LOADED);
}

TEST_F(MessageTableTest, PlainLiteralsMatchByFileLineAndText)
{
    addLoaded('S', 3, "main.c", 10, "x", "X");
    addLoaded('S', 4, "main.c", 11, "<x id=\"1\" ts=\"%d\" /> files\\n");
    extr.BeginMatching();
    EXPECT_EQ(FindOrAddMessage(extr, "x", 0, 'S', 11, nullptr), 1); /* moved: new */
    EXPECT_EQ(FindOrAddMessage(extr, "x", 0, 'S', 10, nullptr), 3);
    EXPECT_EQ(FindOrAddMessage(extr, "%d files\n", 0, 'S', 11, nullptr), 4); /* stored form */
    const auto recs = records();
    EXPECT_EQ(find(recs, 'S', 3)->flags, RF_LOADED | RF_CURRENT);
    EXPECT_STREQ(find(recs, 'S', 3)->target, "X");
    EXPECT_EQ(find(recs, 'S', 4)->flags, RF_LOADED | RF_CURRENT);
}

// With equate set, only type and text are compared, and an already current record is skipped. The
// first "x" takes record 3, the second "x" is new (1), and "%s!" finds record 4 through its stored
// placeholder form.
TEST_F(MessageTableTest, EquateTakesTheFirstUnmatchedRecordOfTheText)
{
    addLoaded('S', 3, "other.c", 99, "x", "X");
    addLoaded('S', 4, "other.c", 98, "<x id=\"1\" ts=\"%s\" />!");
    extr.equate = 1;
    extr.BeginMatching();
    EXPECT_EQ(FindOrAddMessage(extr, "x", 0, 'S', 1, nullptr), 3);
    EXPECT_EQ(FindOrAddMessage(extr, "x", 0, 'S', 2, nullptr), 1);
    EXPECT_EQ(FindOrAddMessage(extr, "%s!", 0, 'S', 5, nullptr), 4);
    const auto recs = records();
    const Rec_Info *x = find(recs, 'S', 3);
    EXPECT_EQ(x->lineNum, 1);
    EXPECT_STREQ(x->srcFile, "other.c"); /* nothing else changes */
    EXPECT_EQ(x->flags, RF_LOADED | RF_CURRENT);
    EXPECT_EQ(find(recs, 'S', 4)->lineNum, 5);
}

TEST_F(MessageTableTest, ChangedTextLosesItsTranslation)
{
    struct Case {
        const char *name;
        const char *loaded;
        int maxBytes;
        int lengthPreceded;
        std::string text;
        const char *stored;
        int expectMaxBytes;
        int expectLengthPreceded;
        int expectParams;
    };
    const Case cases[] = {
        {"limit raised to the text", "a", 3, 0, "abcdef", "abcdef", 6, 0, 0},
        {"no limit stays none", "a", 0, 0, "abcdef", "abcdef", 0, 0, 0},
        {"limit measured before escapes", "a", 2, 0, "a\tb", "a\\tb", 3, 0, 0},
        {"limit capped at 1999", "a", 5, 0, std::string(1999, 'b'), nullptr, 1999, 0, 0},
        {"becomes length-preceded", "a", 0, 0, "\x03" "abc", "\\x03abc", 256, 1, 0},
        {"length-preceded raised to first byte", "a", 2, 1, "\x05" "abc", "\\x05abc", 5, 1, 0},
        {"parameters recounted", "a", 0, 0, "%d of %d", "<x id=\"1\" ts=\"%d\" /> of <x id=\"2\" ts=\"%d\" />", 0, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The library is reset for every case, so each one starts with the single record numbered
        // 5.
        CleanUp();
        Init();
        auto r = std::make_unique<Rec_Info>();
        r->dataType = 'S';
        r->msgNum = 5;
        std::strcpy(r->srcFile, "main.c");
        std::strcpy(r->source, c.loaded);
        std::strcpy(r->target, "T");
        r->maxBytes = c.maxBytes;
        r->lengthPreceded = c.lengthPreceded;
        r->flags = RF_LOADED;
        ASSERT_EQ(AddRecord(r.get(), msg.buf), 1);
        extr.BeginMatching();
        // Number 5 matches, but the text differs. The record takes the stored form, loses its
        // target and gains RF_CHANGED. A nonzero limit is raised to the raw length, so "a\tb"
        // counts 3, not the 4 of a\\tb, capped at 1999. A zero limit stays zero.
        EXPECT_EQ(FindOrAddMessage(extr, c.text.c_str(), 5, 'S', 2, nullptr), 5) << msg.text();
        const auto recs = records();
        ASSERT_EQ(recs.size(), 1u);
        EXPECT_EQ(recs[0].source, std::string(c.stored ? c.stored : c.text.c_str()));
        EXPECT_STREQ(recs[0].target, "");
        EXPECT_EQ(recs[0].flags, RF_LOADED | RF_CHANGED | RF_CURRENT);
        EXPECT_EQ(recs[0].maxBytes, c.expectMaxBytes);
        EXPECT_EQ(recs[0].lengthPreceded, c.expectLengthPreceded);
        EXPECT_EQ(recs[0].numParams, c.expectParams);
    }
}

TEST_F(MessageTableTest, NewRecordFields)
{
    extr.maxLength = 10;
    extr.skipLengthCheck = 0;
    /* Texts of 9, 10 and 11 bytes: the limit is given up to its own length. */
    EXPECT_EQ(FindOrAddMessage(extr, "abcdefghi", 0, 'S', 3, nullptr), 1);
    EXPECT_EQ(FindOrAddMessage(extr, "abcdefghij", 0, 'S', 4, nullptr), 2);
    EXPECT_EQ(FindOrAddMessage(extr, "abcdefghijk", 0, 'S', 5, nullptr), 3);
    // A first byte equal to the rest's length makes the record length-preceded.
    EXPECT_EQ(FindOrAddMessage(extr, "\x05Hello", 0, 'S', 6, nullptr), 4);
    // "12" has no letter, so translate is 0.
    EXPECT_EQ(FindOrAddMessage(extr, "12", 0, 'S', 7, nullptr), 5);
    const auto recs = records();
    ASSERT_EQ(recs.size(), 5u);
    EXPECT_EQ(recs[0].maxBytes, 10);
    EXPECT_EQ(recs[1].maxBytes, 10);
    EXPECT_EQ(recs[2].maxBytes, 0);
    EXPECT_EQ(recs[3].maxBytes, 255);
    EXPECT_EQ(recs[3].lengthPreceded, 1);
    EXPECT_EQ(recs[3].translate, 1);
    EXPECT_EQ(recs[4].translate, 0);
    EXPECT_EQ(recs[4].lineNum, 7);
    EXPECT_STREQ(recs[4].note, "");
    EXPECT_EQ(recs[4].internalOnly, 0);
}

TEST_F(MessageTableTest, MsgLibNumbersAreKeptAndClashesFail)
{
    std::strcpy(extr.srcName, "prog.MLC");
    addLoaded('M', 7, "other.mlc", 0, "t");
    addLoaded('M', 8, "PROG.mlc", 0, "u", "U", 0, "OLD_NAME");
    extr.BeginMatching();
    // A MsgLib number held by a loaded record of another file is refused with -1 and a duplicate
    // error, not renumbered.
    EXPECT_EQ(FindOrAddMessage(extr, "t", 7, 'M', 0, "NAME"), -1);
    EXPECT_EQ(msg.text(), "Error: Duplicate message #7\r\n");
    // The buffer is cleared so the next check sees only its own output.
    msg.clear();

    // Same file up to case, so number 8 is kept. The differing note replaces the old one and marks
    // RF_CHANGED, but the unchanged text keeps target U.
    EXPECT_EQ(FindOrAddMessage(extr, "u", 8, 'M', 0, "NEW_NAME"), 8);
    const auto recs = records();
    EXPECT_STREQ(find(recs, 'M', 8)->note, "NEW_NAME");
    EXPECT_EQ(find(recs, 'M', 8)->flags, RF_LOADED | RF_CHANGED | RF_CURRENT);
    EXPECT_STREQ(find(recs, 'M', 8)->target, "U");

    EXPECT_EQ(FindOrAddMessage(extr, "v", 12, 'M', 0, "V"), 12);
    EXPECT_EQ(extr.newMessageInFile, 0); /* only CString messages count */
    // Number 12 is now held by a current record. AddRecord reports the clash, and then the
    // duplicate error follows.
    EXPECT_EQ(FindOrAddMessage(extr, "w", 12, 'M', 0, "W"), -1);
    EXPECT_EQ(msg.text(), "Error: New record could not be added.\r\n"
                          "       MsgNum #12 already exist.\r\n"
                          "Error: Duplicate message #12\r\n");
}

TEST_F(MessageTableTest, UnchangedNoteLeavesTheRecordUnchanged)
{
    std::strcpy(extr.srcName, "prog.mlc");
    addLoaded('M', 1, "prog.mlc", 0, "u", "", 0, "it''s \"1\"");
    extr.BeginMatching();
    // The note is compared in its stored form. The given it's <1> reads as it''s "1", so nothing
    // changes and no RF_CHANGED appears.
    EXPECT_EQ(FindOrAddMessage(extr, "u", 1, 'M', 0, "it's <1>"), 1);
    EXPECT_EQ(records()[0].flags, RF_LOADED | RF_CURRENT);
}

TEST_F(MessageTableTest, TextsTheLibraryWouldCutAreRefused)
{
    /* 1,000 line feeds are 2,000 characters once escaped. */
    EXPECT_EQ(FindOrAddMessage(extr, std::string(1000, '\n').c_str(), 0, 'S', 4, nullptr), -1);
    EXPECT_EQ(msg.text(), "Error: String in line 4 in file \"main.c\" is too long\r\n");
    msg.clear();
    // 999 line feeds escape to 1998 characters and are accepted. The refused call added nothing,
    // so this one is numbered 1.
    EXPECT_EQ(FindOrAddMessage(extr, std::string(999, '\n').c_str(), 0, 'S', 4, nullptr), 1);
    EXPECT_EQ(msg.text(), "");
}

/* The walk the message table is defined by, for comparison with the index:
   the first record in list order that qualifies, skipping current ones. */
const rec_Link *walkFind(char type, int number, const char *file, int line, const char *text,
                         bool equate)
{
    rec_Link *r = nullptr;
    // An empty list yields no match.
    if (!GetFirstLink(&r))
        return nullptr;
    for (; r; r = r->next) {
        if (r->flags & RF_CURRENT)
            continue;
        // A numbered message and every MsgLib message match by type and number alone, whatever the
        // file. Callers judge the file afterwards.
        if (type == 'M' || number != 0) {
            if (r->dataType == type && r->msgNum == number)
                return r;
        } else if (equate) {
            if (r->dataType == type && std::strcmp(r->source, text) == 0)
                return r;
        } else if (r->dataType == 'S' && strcasecmp(r->srcFile, file) == 0 && r->lineNum == line &&
                   std::strcmp(r->source, text) == 0) {
            return r;
        }
    }
    return nullptr;
}

// Counts the links by walking the list, so a caller can tell whether a call added a record.
size_t recordCount()
{
    size_t n = 0;
    rec_Link *r = nullptr;
    if (GetFirstLink(&r))
        for (; r; r = r->next)
            ++n;
    return n;
}

TEST_F(MessageTableTest, IndexAnswersAsTheWalkDoes)
{
    const char *files[] = {"a.c", "A.C", "b.c", "c.c"};
    const char *texts[] = {"x", "y", "z", "w"};
    for (bool equate : {false, true}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "equate " << equate << " seed " << seed);
            CleanUp();
            Init();
            std::mt19937 rng(seed);
            // pick(n) yields 0 to n-1 from the seeded generator, so each seed replays the same
            // records and calls.
            auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
            int number = 0;
            for (int i = 0; i < 60; ++i) {
                number += 1 + pick(3);
                addLoaded('S', number, files[pick(4)], 1 + pick(4), texts[pick(4)]);
            }
            number = 0;
            for (int i = 0; i < 20; ++i) {
                number += 1 + pick(2);
                addLoaded('M', number, pick(2) ? "m.mlc" : "n.mlc", 0, texts[pick(4)]);
            }
            // The name list runs a.c, b.c, m.mlc, x/c.c. It is handed to CheckUsage before
            // matching starts.
            SrcName c{"x/c.c", nullptr};
            SrcName m{"m.mlc", &c};
            SrcName b{"b.c", &m};
            SrcName a{"a.c", &b};
            CheckUsage(0, &a); /* records of n.mlc and of other files are current */
            extr.equate = equate;
            extr.BeginMatching();

            /* a.c and m.mlc come twice, so that records deleted after their
               first pass are matched again and explicit MsgLib numbers then
               replace deleted records. */
            const char *passes[] = {"a.c", "b.c", "m.mlc", "a.c", "m.mlc", "m.mlc"};
            for (const char *file : passes) {
                std::strcpy(extr.srcName, file);
                // The third character tells the names apart: 'm' in m.mlc, 'c' in a.c and b.c.
                const bool lib = file[2] == 'm';
                for (int k = 0; k < 40; ++k) {
                    const char type = lib ? 'M' : 'S';
                    // Two calls in three are plain literals with number 0. The rest carry numbers
                    // up to 150; MsgLib numbers go up to 45.
                    const int num = lib ? 1 + pick(45) : (pick(3) ? 0 : 1 + pick(150));
                    const int line = lib ? 0 : 1 + pick(4);
                    const char *text = texts[pick(4)];
                    // The expected record is taken before the call, because the call marks its
                    // match current.
                    const rec_Link *expected = walkFind(type, num, file, line, text, equate);
                    // File names are compared ignoring case, so records of A.C count as a.c's.
                    const bool sameFile = expected && strcasecmp(expected->srcFile, file) == 0;
                    const size_t before = recordCount();
                    msg.clear();
                    const int got = FindOrAddMessage(extr, text, num, type, line, lib ? "N" : nullptr);
                    // A kept number must be the walk's record, now current, with no record added.
                    // Plain literals may keep one from another file through equate.
                    if (expected && (sameFile || (num == 0 && type == 'S'))) {
                        EXPECT_EQ(got, expected->msgNum);
                        EXPECT_TRUE(expected->flags & RF_CURRENT);
                        EXPECT_EQ(recordCount(), before);
                    } else if (expected && type == 'M') {
                        EXPECT_EQ(got, -1);
                        EXPECT_EQ(msg.text(), "Error: Duplicate message #" + std::to_string(num) + "\r\n");
                    } else if (got != -1) {
                        EXPECT_GT(got, 0);
                        EXPECT_LE(recordCount(), before + 1);
                    } else {
                        /* a MsgLib number held by a current record */
                        EXPECT_EQ(type, 'M');
                        EXPECT_NE(msg.text().find("already exist"), std::string::npos);
                    }
                }
                // CheckDeletedMessage runs after each pass; the repeated passes of a.c and m.mlc
                // rely on it.
                CheckDeletedMessage(file);
            }
        }
    }
}

} // namespace
