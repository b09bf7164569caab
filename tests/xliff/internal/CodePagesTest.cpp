/* CodePagesTest.cpp - texts between UTF-8 and the OEM code pages, one at a time and for the whole list */
#include "../LibraryFixture.h"

#include "CodePages.h"
#include "MsgBuf.h"
#include "PageTable.h"
#include "RecordConversion.h"

#include <unicode/ucnv.h>

#include <cstring>
#include <string>
#include <vector>

using namespace pellora;

namespace {

/* Every language: its identifier (the row), its code, the name the usage
   lists, its OEM code page, and a character of it with its bytes in that
   page as the published tables of the page give them. */
TEST_F(LibraryTest, EveryLanguage)
{
    struct Language {
        const char *code, *name;
        int codePage;
        const char *character, *bytes;
    };
    const Language languages[] = {
        {"fr_CA", "French (Canadian)", 850, "È", "\xD4"},
        {"zh_CN", "Chinese (Simplified)", 936, "中", "\xD6\xD0"},
        {"da", "Danish", 850, "ø", "\x9B"},
        {"nl", "Dutch", 850, "ë", "\x89"},
        {"en", "English", 437, "¢", "\x9B"},
        {"fi", "Finnish", 850, "ä", "\x84"},
        {"fr", "French", 850, "À", "\xB7"},
        {"de", "German", 850, "ß", "\xE1"},
        {"it", "Italian", 850, "È", "\xD4"},
        {"ja", "Japanese", 932, "日", "\x93\xFA"},
        {"ko", "Korean", 949, "한", "\xC7\xD1"},
        {"no", "Norwegian", 850, "Ø", "\x9D"},
        {"pt", "Portuguese (Brazil)", 850, "ã", "\xC6"},
        {"ru", "Russian", 866, "Ж", "\x86"},
        {"es", "Spanish", 850, "ñ", "\xA4"},
        {"sv", "Swedish", 850, "å", "\x86"},
        {"zh_TW", "Chinese (Traditional)", 950, "中", "\xA4\xA4"},
        {"pl", "Polish", 852, "ł", "\x88"},
        {"pt_PT", "Portuguese (Portugal)", 850, "õ", "\xE4"},
        {"es_ES", "Spanish (Spain)", 850, "Ñ", "\xA5"},
        {"cs", "Czech", 852, "ř", "\xFD"},
        {"hu", "Hungarian", 852, "ő", "\x8B"},
        {"ar", "Arabic", 720, "ع", "\xE3"},
        {"iw", "Hebrew", 862, "א", "\x80"},
        {"th", "Thai", 874, "ก", "\xA1"},
        {"tr", "Turkish", 857, "ş", "\x9F"},
        {"gr", "Greek", 737, "Α", "\x80"},
        {"uk_UA", "Ukrainian", 866, "Ї", "\xF4"},
    };
    static_assert(sizeof languages / sizeof *languages == 28);
    for (int id = 0; id < 28; ++id) {
        const Language &l = languages[id];
        SCOPED_TRACE(std::to_string(id) + " " + l.name);
        EXPECT_STREQ(GetLangName(id), l.code);
        xlfHeader h{};
        h.sourceLanguage = l.code;
        h.targetLanguage = l.code;
        ASSERT_EQ(CopyHeader(&h), 1);
        EXPECT_EQ(GetLangID(), id);
        EXPECT_EQ(GetSrcLangID(), id);

        EXPECT_EQ(codePageOf(id), l.codePage);
        char text[8];
        strcpy(text, l.character);
        ASSERT_TRUE(textToOem(text, sizeof text, codePageOf(id), msg)) << msg;
        EXPECT_STREQ(text, l.bytes);
        ASSERT_TRUE(textToUtf8(text, sizeof text, codePageOf(id)));
        EXPECT_STREQ(text, l.character);
    }
    EXPECT_EQ(codePageOf(LANG_NONE), -1);
    EXPECT_EQ(codePageOf(-1), -1);
}

TEST_F(LibraryTest, TextsSurviveTheRoundTrip)
{
    struct Case {
        const char *language;
        const char *utf8;
        size_t oemBytes;
    };
    const Case cases[] = {
        {"ja", "ファイル %s が見つかりません", 28},
        {"ru", "Файл %s не найден", 17},
        {"ar", "الملف %s غير موجود", 18},
        {"gr", "Το αρχείο δεν βρέθηκε", 21},
        {"de", "Größe: %d Bytes", 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        xlfHeader h{};
        h.sourceLanguage = c.language;
        CopyHeader(&h);
        const int page = codePageOf(GetSrcLangID());
        char text[REC_TEXT_SIZE];
        strcpy(text, c.utf8);
        ASSERT_TRUE(textToOem(text, sizeof text, page, msg)) << msg;
        EXPECT_EQ(strlen(text), c.oemBytes);
        ASSERT_TRUE(textToUtf8(text, sizeof text, page));
        EXPECT_STREQ(text, c.utf8);
    }
}

TEST_F(LibraryTest, ACharacterThePageLacksBecomesAQuestionMark)
{
    struct Case {
        int codePage;
        const char *utf8;
    };
    const Case cases[] = {
        {437, "a\xE2\x82\xAC" "b"}, /* a, euro sign, b */
        {932, "a\xE0\xB8\x81" "b"}, /* a, Thai ko kai, b */
        {866, "a\xC3\xA9" "b"},      /* a, e acute, b */
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePage);
        char text[16];
        strcpy(text, c.utf8);
        ASSERT_TRUE(textToOem(text, sizeof text, c.codePage, msg)) << msg;
        EXPECT_STREQ(text, "a?b");
    }
}

/* A plain text is converted by no table at all, so every page must keep
   it as it is. Other ASCII bytes still go through the page's table: the
   IBM PC pages exchange 0x1A, 0x1C and 0x7F with their Unicode
   neighbours. */
TEST_F(LibraryTest, PlainTextsAreKeptAndOtherBytesConverted)
{
    for (int id = 0; id < 28; ++id) {
        SCOPED_TRACE(GetLangName(id));
        EXPECT_TRUE(pageKeepsPlainText(codePageOf(id)));
    }
    EXPECT_FALSE(pageKeepsPlainText(12345)) << "no such page";
    EXPECT_TRUE(isPlainText("Disk <x id=\"1\" ts=\"%s\" />\tfull\r\n~"));
    EXPECT_FALSE(isPlainText("a\x7F"));
    EXPECT_FALSE(isPlainText("a\x1A"));
    EXPECT_FALSE(isPlainText("Gr\xC3\xBC\xC3\x9F" "e"));
    /* Texts are checked eight bytes at a time: every byte, at every place. */
    for (int b = 0; b < 256; ++b)
        for (size_t at = 0; at < 17; ++at) {
            std::string text(17, 'a');
            text[at] = static_cast<char>(b);
            const bool plain = (b >= 0x20 && b < 0x7F) || b == '\t' || b == '\n' || b == '\r';
            ASSERT_EQ(isPlainText(text), plain) << b << " at " << at;
        }

    struct Case {
        int codePage;
        const char *utf8;
        const char *oem;
    };
    /* The controls the IBM tables exchange keep their ASCII places, as
       on Windows. */
    const Case cases[] = {
        {850, "a\x7F", "a\x7F"},
        {850, "a\x1A", "a\x1A"},
        {437, "a\x1C" "b", "a\x1C" "b"},
        {936, "a\x7F", "a\x7F"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePage);
        char text[16];
        strcpy(text, c.utf8);
        ASSERT_TRUE(textToOem(text, sizeof text, c.codePage, msg)) << msg;
        EXPECT_STREQ(text, c.oem);
        ASSERT_TRUE(textToUtf8(text, sizeof text, c.codePage));
        EXPECT_STREQ(text, c.utf8);
        std::string out;
        ASSERT_TRUE(oemToUtf8(c.oem, c.codePage, out));
        EXPECT_EQ(out, c.utf8);
    }
}

/* The converter itself, as the library used it for every text before its
   tables, with the controls its IBM tables exchange put right: the answer
   the tables must give. */
std::string throughConverter(const std::string &text, int codePage, bool toPage)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter *page = ucnv_open(("windows-" + std::to_string(codePage)).c_str(), &status);
    UConverter *utf8 = ucnv_open("UTF-8", &status);
    ucnv_setSubstChars(page, "?", 1, &status);
    EXPECT_TRUE(U_SUCCESS(status));
    std::vector<UChar> units(text.size() + 1);
    const int32_t count =
        ucnv_toUChars(toPage ? utf8 : page, units.data(), static_cast<int32_t>(units.size()),
                      text.data(), static_cast<int32_t>(text.size()), &status);
    if (exchangesControls(page)) {
        if (toPage)
            controlsToPage(units.data(), count);
        else
            controlsFromPage(units.data(), count);
    }
    std::string out(text.size() * 3 + 1, '\0');
    const int32_t bytes =
        ucnv_fromUChars(toPage ? page : utf8, out.data(), static_cast<int32_t>(out.size()),
                        units.data(), count, &status);
    EXPECT_TRUE(U_SUCCESS(status));
    out.resize(static_cast<size_t>(bytes));
    ucnv_close(page);
    ucnv_close(utf8);
    return out;
}

/* Texts convert through tables made from the converters' answers; every
   byte of every page, and characters a page lacks or that lie beyond the
   tables, come out as the converter gives them. */
TEST_F(LibraryTest, TablesGiveWhatTheConvertersGive)
{
    std::string everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte += static_cast<char>(b);
    /* The euro sign, a CJK ideograph, an emoji and U+FFFF. */
    const std::string lacking = "\xE2\x82\xAC \xE6\x97\xA5 \xF0\x9F\x98\x80 \xEF\xBF\xBF";
    for (int id = 0; id < 28; ++id) {
        const int codePage = codePageOf(id);
        SCOPED_TRACE(codePage);
        std::string utf8;
        ASSERT_TRUE(oemToUtf8(everyByte, codePage, utf8));
        EXPECT_EQ(utf8, throughConverter(everyByte, codePage, false));

        std::vector<char> field(utf8.begin(), utf8.end());
        field.push_back('\0');
        ASSERT_TRUE(textToOem(field.data(), field.size(), codePage, msg)) << msg;
        EXPECT_EQ(std::string(field.data()), throughConverter(utf8, codePage, true));
        const std::string back = field.data();
        ASSERT_TRUE(textToUtf8(field.data(), utf8.size() * 2, codePage));
        EXPECT_EQ(std::string(field.data()), throughConverter(back, codePage, false));

        std::vector<char> other(lacking.begin(), lacking.end());
        other.push_back('\0');
        ASSERT_TRUE(textToOem(other.data(), other.size(), codePage, msg)) << msg;
        EXPECT_EQ(std::string(other.data()), throughConverter(lacking, codePage, true));
    }
}

TEST_F(LibraryTest, ConversionFailuresReportTheirCause)
{
    struct Case {
        const char *name;
        std::string text;
        int codePage;
        const char *line;
    };
    const Case cases[] = {
        {"ill-formed UTF-8", "caf\xC3(", 850,
         "Error: No Unicode translation is available for a character during Unicode conversion "
         "call. Conversion failed.\r\n"},
        {"cut UTF-8 sequence", "caf\xC3", 850,
         "Error: No Unicode translation is available for a character during Unicode conversion "
         "call. Conversion failed.\r\n"},
        {"overlong slash", "a\xC0\xAF", 850,
         "Error: No Unicode translation is available for a character during Unicode conversion "
         "call. Conversion failed.\r\n"},
        {"overlong in three bytes", "a\xE0\x80\xAF", 437,
         "Error: No Unicode translation is available for a character during Unicode conversion "
         "call. Conversion failed.\r\n"},
        {"an encoded surrogate", "a\xED\xA0\x80", 866,
         "Error: No Unicode translation is available for a character during Unicode conversion "
         "call. Conversion failed.\r\n"},
        {"more than 5999 UTF-16 units", std::string(6000, 'a'), 850,
         "Error: Insuffucient buffer on Unicode conversion call. Conversion failed.\r\n"},
        {"no such code page", "abc", 12345,
         "Error: Invalid parameters on CodePage conversion call. Conversion failed.\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> text(c.text.begin(), c.text.end());
        text.push_back('\0');
        msg[0] = '\0';
        EXPECT_FALSE(textToOem(text.data(), text.size(), c.codePage, msg));
        EXPECT_STREQ(msg, c.line);
        EXPECT_EQ(std::string(text.data()), c.text) << "left as it was";
    }
    std::vector<char> longest(6000, 'a');
    longest.back() = '\0';
    EXPECT_TRUE(textToOem(longest.data(), longest.size(), 850, msg)) << "5999 units fit";
}

/* Back to UTF-8 a text may grow: a result that does not fit its field
   fails and leaves the text alone; the unbounded form takes any length. */
TEST_F(LibraryTest, TextToUtf8NeverOutgrowsItsField)
{
    struct Case {
        int codePage;
        const char *text;
        const char *utf8;
    };
    /* A double-byte page, and two single-byte pages (a, e acute). */
    const Case cases[] = {
        {932, "\x93\xfa\x96\x7b", "日本"},
        {850, "a\x82", "a\xC3\xA9"},
        {1252, "a\xE9", "a\xC3\xA9"},
    };
    for (const Case &c : cases) {
        /* A field one byte short of the result and its terminator, and one
           just large enough; each exactly that large, so that the
           sanitizers see a byte written past it. */
        const size_t fits = strlen(c.utf8) + 1;
        for (const size_t size : {fits - 1, fits}) {
            SCOPED_TRACE(std::to_string(c.codePage) + ", a field of " + std::to_string(size));
            std::vector<char> field(size);
            strcpy(field.data(), c.text);
            const bool converted = textToUtf8(field.data(), field.size(), c.codePage);
            EXPECT_EQ(converted, size == fits);
            EXPECT_STREQ(field.data(), converted ? c.utf8 : c.text);
        }
    }

    std::string big(3999, '\x82');
    std::string out;
    ASSERT_TRUE(oemToUtf8(big, 850, out));
    EXPECT_EQ(out.size(), 3999u * 2) << "é takes two bytes";
    EXPECT_FALSE(oemToUtf8("abc", 12345, out));
}

Rec_Info *firstRecord()
{
    Rec_Info *rec = nullptr;
    SetFirstRec();
    GetNextRecInfo(&rec);
    return rec;
}

TEST_F(LibraryTest, RecordListConversion)
{
    xlfHeader h{};
    h.sourceLanguage = "en";
    h.targetLanguage = "ja";
    CopyHeader(&h);
    auto rec = makeRecord('S', 0);
    strcpy(rec->source, "Caf\xC3\xA9 %s");
    strcpy(rec->note, "n\xC3\xBC");
    strcpy(rec->target, "日本");
    AddRecord(rec.get(), msg);

    ASSERT_TRUE(convertLoadedRecords(nullptr, msg)) << msg;
    Rec_Info *stored = firstRecord();
    EXPECT_STREQ(stored->source, "Caf\x82 %s");
    EXPECT_STREQ(stored->note, "n\x81");
    EXPECT_STREQ(stored->target, "\x93\xfa\x96\x7b");
}

TEST_F(LibraryTest, UnsupportedLanguagesStopTheConversion)
{
    struct Case {
        const char *source;
        const char *target;
        const char *lines;
    };
    const Case cases[] = {
        {"EN", "", "Error: Non-supported Source Language.  Conversion failed.\r\n"
                   "       Please check Source Language in XLIFF file.\r\n"},
        {"", "", "Error: Non-supported Source Language.  Conversion failed.\r\n"
                 "       Please check Source Language in XLIFF file.\r\n"},
        {"en", "xx", "Error: Non-supported Target Language.  Conversion failed.\r\n"
                     "       Please check Target Language in XLIFF file.\r\n"},
    };
    auto rec = makeRecord('S', 0);
    strcpy(rec->source, "abc");
    AddRecord(rec.get(), msg);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.source) + "/" + c.target);
        xlfHeader h{};
        h.sourceLanguage = c.source;
        h.targetLanguage = c.target;
        CopyHeader(&h);
        msg[0] = '\0';
        EXPECT_FALSE(convertLoadedRecords(nullptr, msg));
        EXPECT_STREQ(msg, c.lines);
    }
}

TEST_F(LibraryTest, TheListStopsAtTheFirstFailure)
{
    xlfHeader h{};
    h.sourceLanguage = "de";
    CopyHeader(&h);
    const char *sources[] = {"gr\xC3\xBC\xC3\x9F", "bad \xFF", "gr\xC3\xBC\xC3\x9F"};
    for (const char *source : sources) {
        auto rec = makeRecord('S', 0);
        strcpy(rec->source, source);
        AddRecord(rec.get(), msg);
    }
    EXPECT_FALSE(convertLoadedRecords(nullptr, msg));
    Rec_Info *rec = nullptr;
    SetFirstRec();
    GetNextRecInfo(&rec);
    EXPECT_STREQ(rec->source, "gr\x81\xE1") << "converted before the failure";
    GetNextRecInfo(&rec);
    GetNextRecInfo(&rec);
    EXPECT_STREQ(rec->source, "gr\xC3\xBC\xC3\x9F") << "untouched after it";
}

/* Bytes 0x1A, 0x1C and 0x7F read as the ASCII characters of the same
   value on every page, and are written back as the same bytes. */
TEST_F(LibraryTest, AsciiControlsKeepTheirPlaceOnEveryPage)
{
    for (int id = 0; id < 28; ++id) {
        SCOPED_TRACE(GetLangName(id));
        const int page = codePageOf(id);
        std::string utf8;
        ASSERT_TRUE(oemToUtf8("\x1A\x1C\x7F", page, utf8));
        EXPECT_EQ(utf8, "\x1A\x1C\x7F");
        char text[8] = "\x1A\x1C\x7F";
        ASSERT_TRUE(textToUtf8(text, sizeof text, page));
        EXPECT_STREQ(text, "\x1A\x1C\x7F");
        ASSERT_TRUE(textToOem(text, sizeof text, page, msg)) << msg;
        EXPECT_STREQ(text, "\x1A\x1C\x7F");
    }
}

} // namespace
