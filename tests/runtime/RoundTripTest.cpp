/* RoundTripTest.cpp - files kortel -em -t writes, read back through the library message by message */
#include "MsgFileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace msgfiletest;

namespace {

/* What the library hands out for 1 to 10 (null: missing). */
const std::vector<const char *> germanTexts = {
    "Datei %s ist voll", "Gr\xc3\xb6\xc3\x9f" "e", nullptr, "%2$s wurde von %1$s kopiert",
    "Gr\xc3\xb6\xc3\x9f" "e", "In %2$s sind %1$ld Dateien", "%d%% fertig", "%3$d vor %2$-*1$s", nullptr,
    "Letzte & Kleinste",
};

const std::vector<Unit> russianUnits = {
    {1, "File", "\xd0\xa4\xd0\xb0\xd0\xb9\xd0\xbb"},
    {2, R"(<x id="1" ts="%d" /> of <x id="2" ts="%d" />)",
     R"(<x id="2" ts="%d" /> &#x438;&#x437; <x id="1" ts="%d" />)", 2},
};
const std::vector<const char *> russianTexts = {"\xd0\xa4\xd0\xb0\xd0\xb9\xd0\xbb",
                                                "%2$d \xd0\xb8\xd0\xb7 %1$d"};

struct Case {
    const char *format;
    const char *datatype;
    const char *language;
    int languageId;
    const std::vector<Unit> *units;
    const std::vector<const char *> *texts;
    /* Message 4's stored bytes: the block in the format's word sizes. */
    std::string copiedBy;
};

const std::string copiedByBytes = std::string("LDH!\x02\x02\x01", 7) + "%s wurde von %s kopiert";
const std::string copiedByWide = std::string("LDH!\x04\x03\x04\x01\x02", 9) + "%s wurde von %s kopiert";

const Case cases[] = {
    {"TVM", "CString", "de", 7, &germanUnits, &germanTexts, copiedByBytes},
    {"TVM", "MsgLib", "de", 7, &germanUnits, &germanTexts, copiedByBytes},
    {"DVSysMsg", "CString", "de", 7, &germanUnits, &germanTexts, copiedByWide},
    {"DVSysMsg", "MsgLib", "de", 7, &germanUnits, &germanTexts, copiedByWide},
    {"ZUVAve", "CString", "de", 7, &germanUnits, &germanTexts, copiedByWide},
    {"ZUVAve", "MsgLib", "de", 7, &germanUnits, &germanTexts, copiedByWide},
    {"TVM", "CString", "ru", 13, &russianUnits, &russianTexts, ""},
    {"DVSysMsg", "MsgLib", "ru", 13, &russianUnits, &russianTexts, ""},
};

TEST(RoundTrip, EveryMessageReadsAsKortelWroteIt)
{
    test_files::ScratchDir dir;
    for (const Case &c : cases) {
        const std::string name = std::string(c.format) + "-" + c.datatype + "-" + c.language;
        SCOPED_TRACE(name);
        // exportWithKortel returns an empty string when the export succeeds, so any other text it
        // returns fails the case and shows in the failure message.
        ASSERT_EQ(exportWithKortel(dir, name, xliffFile(c.datatype, c.format, c.language, *c.units)), "");
        const bool msgLib = std::string(c.datatype) == "MsgLib";
        const bool zuvAve = std::string(c.format) == "ZUVAve";
        char reason[MSGFILE_REASON_SIZE] = "";
        // No word sizes are passed here, unlike in the last test of this file, so the file's own
        // sizes are used for each format.
        FilePtr file(MsgFileOpen((dir.path() + "/" + name + ".msg").c_str(), msgLib ? MSGFILE_MSGLIB : MSGFILE_CSTRING,
                                 c.languageId, nullptr, reason, sizeof reason));
        ASSERT_TRUE(file) << reason;
        MsgFile *f = file.get();
        EXPECT_EQ(MsgFileLanguage(f), c.languageId);
        // MsgLib numbers messages from 1 and C strings from 0. With the ten German texts, that
        // makes a count of 10 for MsgLib and 11 for CString, where message 0 is a hole.
        EXPECT_EQ(MsgFileFirstNumber(f), msgLib ? 1 : 0);
        const int highest = static_cast<int>(c.texts->size());
        EXPECT_EQ(MsgFileCount(f), msgLib ? highest : highest + 1);
        // Only DVSysMsg files carry no description; TVM and ZUVAve carry the one kortel writes.
        EXPECT_STREQ(MsgFileDescription(f), std::string(c.format) == "DVSysMsg" ? "" : "PROG 4.11, Tran 1.0");
        if (!msgLib) { /* C strings are numbered from 0, and no unit has 0 */
            EXPECT_EQ(MsgFileIsHole(f, 0), 1);
            EXPECT_EQ(MsgFileText(f, 0), nullptr);
        }
        for (int n = 1; n <= highest; ++n) {
            SCOPED_TRACE(n);
            // Message n's expected text sits at n - 1, because the list starts at message 1.
            const char *expected = (*c.texts)[static_cast<size_t>(n - 1)];
            const char *text = MsgFileText(f, n);
            if (expected) {
                EXPECT_STREQ(text, expected);
                EXPECT_EQ(MsgFileReason(f, n), nullptr);
            } else {
                EXPECT_EQ(text, nullptr);
                // A hole's reason says what the file holds there: ZUVAve stores an empty text, and
                // the other formats store a bad-message text.
                EXPECT_STREQ(MsgFileReason(f, n), zuvAve ? "hole: the file holds an empty text for this message"
                                                         : "hole: the file holds a bad-message text for this message");
            }
            EXPECT_EQ(MsgFileIsHole(f, n), expected ? 0 : 1);
        }
        // One past the highest message, the text is null and IsHole answers -1. This keeps "no
        // such message" apart from a hole (1) and a present text (0).
        EXPECT_EQ(MsgFileText(f, highest + 1), nullptr);
        EXPECT_EQ(MsgFileIsHole(f, highest + 1), -1);
        if (c.copiedBy.empty())
            continue;
        /* Stored bytes: the code page, the block, texts shared where the
           format shares them. */
        size_t length = 0;
        // Stored bytes are in the language's code page, not UTF-8, so message 2's two non-ASCII
        // characters each come back as one byte.
        const char *two = MsgFileBytes(f, 2, &length);
        EXPECT_EQ(std::string(two, length), "Gr\x94\xe1" "e");
        // The stored text keeps the block followed by the text with its positional markers turned
        // to plain %s. The block's bytes differ by format, because each format has its own word
        // sizes.
        const char *four = MsgFileBytes(f, 4, &length);
        EXPECT_EQ(std::string(four, length), c.copiedBy);
        // Messages 5 and 2 have the same text. TVM and DVSysMsg hand back the same pointer for
        // both, because they store the text once. ZUVAve keeps two equal copies.
        const char *five = MsgFileBytes(f, 5, nullptr);
        EXPECT_STREQ(five, two);
        EXPECT_EQ(five == two, !zuvAve);
        // Holes 3 and 9 share one stored bad-message text, except in ZUVAve, where each is its own
        // empty text.
        EXPECT_STREQ(MsgFileBytes(f, 3, nullptr), zuvAve ? "" : "<<< BAD MESSAGE >>>");
        EXPECT_EQ(MsgFileBytes(f, 3, nullptr) == MsgFileBytes(f, 9, nullptr), !zuvAve);
    }
}

/* The handed-out formats print the arguments, passed in the program's
   order, where the translation puts them. */
TEST(RoundTrip, PrintfPutsTheArgumentsInTheTranslationsOrder)
{
    test_files::ScratchDir dir;
    for (const char *format : {"TVM", "DVSysMsg", "ZUVAve"}) {
        SCOPED_TRACE(format);
        ASSERT_EQ(exportWithKortel(dir, format, xliffFile("CString", format, "de", germanUnits)), "");
        char reason[MSGFILE_REASON_SIZE] = "";
        FilePtr file(MsgFileOpen((dir.path() + "/" + format + ".msg").c_str(), MSGFILE_CSTRING, 7, nullptr, reason,
                                 sizeof reason));
        ASSERT_TRUE(file) << reason;
        char out[100];
        // The arguments go in the program's order ("a.txt", "b.txt"). Text "%2$s wurde von %1$s
        // kopiert" prints the second one first.
        snprintf(out, sizeof out, MsgFileText(file.get(), 4), "a.txt", "b.txt");
        EXPECT_STREQ(out, "b.txt wurde von a.txt kopiert");
        // %1$ld takes 42L as a long, and %2$s takes "/tmp".
        snprintf(out, sizeof out, MsgFileText(file.get(), 6), 42L, "/tmp");
        EXPECT_STREQ(out, "In /tmp sind 42 Dateien");
        // In "%3$d vor %2$-*1$s", argument 1 (6) is the width for "ab", left-justified as "ab"
        // plus four spaces, and argument 3 (7) comes first.
        snprintf(out, sizeof out, MsgFileText(file.get(), 8), 6, "ab", 7);
        EXPECT_STREQ(out, "7 vor ab    ");
    }
}

/* The block of a DVSysMsg file counts a long and a pointer as two words
   each: read with the TVM sizes (one word each) it is no permutation of
   the text's parameters, and the text is missing, saying why. */
TEST(RoundTrip, WordSizesOtherThanTheFilesMakeAReorderedTextMissing)
{
    test_files::ScratchDir dir;
    ASSERT_EQ(exportWithKortel(dir, "dv", xliffFile("CString", "DVSysMsg", "de", germanUnits)), "");
    // Word sizes in the order long, double, long double, pointer, as the expected reason spells
    // them.
    const MsgFileWordSizes tvm = {1, 2, 2, 1};
    char reason[MSGFILE_REASON_SIZE] = "";
    FilePtr file(MsgFileOpen((dir.path() + "/dv.msg").c_str(), MSGFILE_CSTRING, 7, &tvm, reason, sizeof reason));
    ASSERT_TRUE(file) << reason;
    // Message 6 takes a long and a pointer. The block counts 2 + 2 = 4 words in DVSysMsg sizes,
    // but under these sizes the conversions take 1 + 1 = 2 words. Since 2 is not 4, the text is
    // missing.
    EXPECT_EQ(MsgFileText(file.get(), 6), nullptr);
    const std::string why = MsgFileReason(file.get(), 6);
    EXPECT_NE(why.find("reorder block: 4 words, but the 2 conversions of the text take 2 (word sizes long 1, "
                       "double 2, long double 2, pointer 1)"),
              std::string::npos)
        << why;
    // Message 1 has no reorder block, so the wrong word sizes leave it readable.
    EXPECT_STREQ(MsgFileText(file.get(), 1), "Datei %s ist voll");
}

} // namespace
