/* PageTextTest.cpp - texts read from each code page give the characters kortel's library wrote them from */
#include "CodePages.h"
#include "Languages.h"
#include "PageText.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <set>
#include <string>

namespace {

/* Code page 720 is carried as a table: ICU's ibm-720 is what kortel
   writes Arabic texts with. */
TEST(PageText, TheTableOfCodePage720IsIcus)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter *icu = ucnv_open("ibm-720", &status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    ucnv_setToUCallBack(icu, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (int b = 0x80; b < 0x100; ++b) {
        SCOPED_TRACE(b);
        const char byte = static_cast<char>(b);
        UChar unit[4];
        status = U_ZERO_ERROR;
        ucnv_reset(icu);
        const int32_t n = ucnv_toUChars(icu, unit, 4, &byte, 1, &status);
        const char16_t expected = U_SUCCESS(status) && n == 1 ? unit[0] : 0;
        EXPECT_EQ(msgfile::Cp720High[static_cast<size_t>(b - 0x80)], expected);
    }
    ucnv_close(icu);
}

/* The bytes code page 874 leaves unassigned, which ICU reads as C1
   controls and private-use characters and glibc not at all: a text that
   holds one is missing, with its reason. */
bool unassignedThai(int page, int b)
{
    return page == 874 && ((b >= 0x81 && b <= 0x9F && b != 0x85 && (b < 0x91 || b > 0x97)) ||
                           (b >= 0xDB && b <= 0xDE) || b >= 0xFC);
}

/* Every byte of every single-byte page the language table names reads
   as the character kortel's library reads it as (and so wrote it from),
   wherever that library has a character for the byte. */
TEST(PageText, EveryByteOfEverySingleBytePageReadsAsKortelsLibraryReadsIt)
{
    std::set<int> pages;
    for (int id = 0; id < msgfile::LanguageCount; ++id)
        pages.insert(msgfile::codePageOf(id));
    for (int page : pages) {
        if (page == 932 || page == 936 || page == 949 || page == 950)
            continue;
        SCOPED_TRACE(page);
        msgfile::PageText ours(page);
        int read = 0;
        for (int b = 1; b < 256; ++b) {
            const std::string byte(1, static_cast<char>(b));
            std::string theirs, mine, failure;
            /* A byte the page has no character for reads as U+FFFD there,
               and is never written. */
            if (!pellora::oemToUtf8(byte, page, theirs) || theirs == "\xef\xbf\xbd")
                continue;
            ++read;
            SCOPED_TRACE(b);
            if (unassignedThai(page, b)) {
                EXPECT_FALSE(ours.toUtf8(byte, mine, 0, failure));
                continue;
            }
            EXPECT_TRUE(ours.toUtf8(byte, mine, 0, failure)) << failure;
            EXPECT_EQ(mine, theirs);
        }
        EXPECT_GE(read, 200);
    }
}

/* The pages of two bytes go through iconv text by text. */
TEST(PageText, TextsOfTheMultibytePagesReadAsKortelsLibraryReadsThem)
{
    const struct {
        int page;
        const char *utf8;
    } cases[] = {
        {932, "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab %s \xe3\x81\x8c\xe3\x81\x82\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93\xef\xbd\x9e"},
        {936, "\xe6\x96\x87\xe4\xbb\xb6 %s \xe4\xb8\x8d\xe5\xad\x98\xe5\x9c\xa8"},
        {949, "\xed\x8c\x8c\xec\x9d\xbc %s \xec\x97\x86\xec\x9d\x8c"},
        {950, "\xe6\xaa\x94\xe6\xa1\x88 %s \xe4\xb8\x8d\xe5\xad\x98\xe5\x9c\xa8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        char stored[200];
        std::string failure;
        snprintf(stored, sizeof stored, "%s", c.utf8);
        ASSERT_TRUE(pellora::textToOem(stored, sizeof stored, c.page, failure)) << failure;
        msgfile::PageText ours(c.page);
        std::string text;
        EXPECT_TRUE(ours.toUtf8(stored, text, 0, failure)) << failure;
        EXPECT_EQ(text, c.utf8);
    }
}

} // namespace
