/* CodePages.cpp - UTF-8 to and from the OEM code pages, through UTF-16, with ICU converters */
#include "CodePages.h"

#include "PageTable.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace pellora {
namespace {

/* The UTF-16 working buffer, terminator included: a text of more units
   cannot be converted in place. */
constexpr int32_t WorkUnits = 6000;

/* One code page's converter, opened once and kept (opening one for every
   text of a large file would cost more than converting it), and its table,
   through which most texts convert without a converter call. */
struct Page {
    UConverter *conv = nullptr;
    PageTable table;
    /* The page's converter exchanges three controls (exchangesControls):
       what it reads and writes outside the table is put right. */
    bool exchanges = false;
};

/* Kept for the life of the process, like the library state. */
std::map<int, Page> &openPages()
{
    static auto *pages = new std::map<int, Page>;
    return *pages;
}

/* windows-NNN names the table Windows uses for page NNN (932 is the
   Microsoft Shift-JIS, not IBM's); ICU carries one for every page in the
   language table, 720 included. A character a page lacks becomes '?', the
   default character Windows uses for these pages (ICU's own choice for the
   IBM PC pages would be 0x7F, a control character). A page that cannot be
   opened is tried again next time, and reports its status each time. */
const Page *openPage(int number, UErrorCode &status)
{
    status = U_ZERO_ERROR;
    std::map<int, Page> &pages = openPages();
    const auto at = pages.find(number);
    if (at != pages.end())
        return &at->second;
    UConverter *conv = ucnv_open(("windows-" + std::to_string(number)).c_str(), &status);
    if (U_FAILURE(status))
        return nullptr;
    ucnv_setSubstChars(conv, "?", 1, &status);
    if (U_FAILURE(status)) {
        ucnv_close(conv);
        return nullptr;
    }
    try {
        return &pages.emplace(number, Page{conv, PageTable(conv), exchangesControls(conv)})
                    .first->second;
    } catch (...) {
        ucnv_close(conv);
        throw;
    }
}

/* UTF-8 is read strictly: an ill-formed sequence is an error, not a
   replacement character. The same converter writes UTF-8. */
UConverter *utf8(UErrorCode &status)
{
    static UConverter *conv = nullptr;
    status = U_ZERO_ERROR;
    if (conv)
        return conv;
    UConverter *opened = ucnv_open("UTF-8", &status);
    if (U_FAILURE(status))
        return nullptr;
    ucnv_setToUCallBack(opened, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
        ucnv_close(opened);
        return nullptr;
    }
    conv = opened;
    return conv;
}

/* The working buffer and the converted text, kept from one conversion to
   the next (the library serves one thread): allocating and clearing them
   for every text of a large file cost more than converting it. */
struct Scratch {
    UChar work[WorkUnits];
    std::vector<char> out;
    std::string utf8;
};

Scratch &scratch()
{
    static auto *s = new Scratch;
    return *s;
}

/* Room for size bytes in the scratch output; grows, never clears. */
char *outBuffer(size_t size)
{
    std::vector<char> &out = scratch().out;
    if (out.size() < size)
        out.resize(size);
    return out.data();
}

/* A result that filled the buffer without room for its terminator did not fit. */
bool tooSmall(UErrorCode status)
{
    return status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING;
}

enum class Stage { Unicode, CodePage };

/* The report line for a failed conversion: the stage (UTF-8 to UTF-16, or
   UTF-16 to the code page) and the cause. */
std::string failureLine(Stage stage, UErrorCode status)
{
    const bool decoding = stage == Stage::Unicode;
    if (decoding && (status == U_ILLEGAL_CHAR_FOUND || status == U_INVALID_CHAR_FOUND ||
                     status == U_TRUNCATED_CHAR_FOUND))
        return "Error: No Unicode translation is available for a character during Unicode "
               "conversion call. Conversion failed.\r\n";
    const char *cause = "Unknown error";
    if (tooSmall(status))
        cause = "Insuffucient buffer";
    else if (status == U_UNSUPPORTED_ERROR)
        cause = "Invalid flags";
    else if (status == U_ILLEGAL_ARGUMENT_ERROR ||
             (!decoding && (status == U_FILE_ACCESS_ERROR || status == U_MISSING_RESOURCE_ERROR)))
        cause = "Invalid parameters"; /* for a page: no table for it */
    return std::string("Error: ") + cause + " on " + (decoding ? "Unicode" : "CodePage") +
           " conversion call. Conversion failed.\r\n";
}

/* Decodes bytes into the working buffer; returns the unit count or -1. */
int32_t decode(UConverter *conv, std::string_view bytes, UErrorCode &status)
{
    status = U_ZERO_ERROR;
    const int32_t units = ucnv_toUChars(conv, scratch().work, WorkUnits, bytes.data(),
                                        static_cast<int32_t>(bytes.size()), &status);
    return U_FAILURE(status) || tooSmall(status) ? -1 : units;
}

/* Encodes the working buffer's units into out (capacity size, terminator
   included); returns the byte count or -1. */
int32_t encode(UConverter *conv, int32_t count, char *out, size_t size, UErrorCode &status)
{
    status = U_ZERO_ERROR;
    const int32_t bytes = ucnv_fromUChars(conv, out, static_cast<int32_t>(size), scratch().work,
                                          count, &status);
    return U_FAILURE(status) || tooSmall(status) ? -1 : bytes;
}

} // namespace

bool textToOem(char *text, size_t size, int codePage, std::string &failure)
{
    if (!text || size == 0 || size > INT32_MAX) {
        failure = failureLine(Stage::Unicode, U_ILLEGAL_ARGUMENT_ERROR);
        return false;
    }
    const std::string_view input(text, strnlen(text, size));
    UErrorCode status = U_ZERO_ERROR;
    const Page *page = openPage(codePage, status);
    /* Every character the table knows is one unit and one byte: a text
       with its terminator that fits the working buffer fits throughout. */
    if (page && input.size() < size && input.size() < static_cast<size_t>(WorkUnits)) {
        if (page->table.allPlain(input))
            return true;
        char *out = outBuffer(input.size() + 1);
        const ptrdiff_t length = page->table.fromUtf8(input, out);
        if (length >= 0) {
            std::memcpy(text, out, static_cast<size_t>(length));
            text[length] = '\0';
            return true;
        }
    }
    UConverter *decoder = utf8(status);
    const int32_t units = decoder ? decode(decoder, input, status) : -1;
    if (units < 0) {
        failure = failureLine(Stage::Unicode, status);
        return false;
    }
    if (!page)
        page = openPage(codePage, status);
    if (page && page->exchanges)
        controlsToPage(scratch().work, units);
    char *out = outBuffer(size);
    if (!page || encode(page->conv, units, out, size, status) < 0) {
        failure = failureLine(Stage::CodePage, status);
        return false;
    }
    std::memcpy(text, out, strlen(out) + 1);
    return true;
}

bool textToUtf8(char *text, size_t size, int codePage)
{
    if (!text || size == 0 || size > INT32_MAX)
        return false;
    const std::string_view input(text, strnlen(text, size));
    UErrorCode status = U_ZERO_ERROR;
    const Page *page = openPage(codePage, status);
    if (!page)
        return false;
    /* One unit a byte: a text with its terminator that fits the working
       buffer decodes; the result must fit the field. */
    if (input.size() < size && input.size() < static_cast<size_t>(WorkUnits)) {
        if (page->table.allPlain(input))
            return true;
        std::string &converted = scratch().utf8;
        if (page->table.toUtf8(input, converted)) {
            if (converted.size() >= size)
                return false;
            std::memcpy(text, converted.c_str(), converted.size() + 1);
            return true;
        }
    }
    const int32_t units = decode(page->conv, input, status);
    if (units < 0)
        return false;
    if (page->exchanges)
        controlsFromPage(scratch().work, units);
    UConverter *encoder = utf8(status);
    char *out = outBuffer(size);
    if (!encoder || encode(encoder, units, out, size, status) < 0)
        return false;
    std::memcpy(text, out, strlen(out) + 1);
    return true;
}

bool isPlainText(std::string_view text)
{
    const auto plain = [](unsigned char c) {
        return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r';
    };
    /* Eight bytes at a time: a word without a byte at or above 0x7F or
       below 0x20 is plain; any other word is looked at byte by byte. */
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        const uint64_t del = word ^ (0x7F * ones);
        const uint64_t doubtful = (word & highs) | ((word - 0x20 * ones) & ~word & highs) |
                                  ((del - ones) & ~del & highs);
        if (doubtful)
            for (size_t j = i; j < i + 8; ++j)
                if (!plain(static_cast<unsigned char>(text[j])))
                    return false;
    }
    for (; i < text.size(); ++i)
        if (!plain(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

bool pageKeepsPlainText(int codePage)
{
    UErrorCode status = U_ZERO_ERROR;
    const Page *page = openPage(codePage, status);
    if (!page)
        return false;
    for (unsigned char b = 0; b < 128; ++b) {
        const char c = static_cast<char>(b);
        if (isPlainText(std::string_view(&c, 1)) && !page->table.plain(b))
            return false;
    }
    return true;
}

bool oemToUtf8(std::string_view text, int codePage, std::string &out)
{
    if (text.size() > INT32_MAX / 4)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    const Page *page = openPage(codePage, status);
    if (!page)
        return false;
    if (page->table.allPlain(text)) {
        out.assign(text);
        return true;
    }
    if (page->table.toUtf8(text, out))
        return true;
    /* No page in the table turns one byte into more than one UTF-16 unit,
       nor one unit into more than three UTF-8 bytes; the calls still check. */
    std::vector<UChar> units(text.size() + 1);
    const int32_t count =
        ucnv_toUChars(page->conv, units.data(), static_cast<int32_t>(units.size()), text.data(),
                      static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status) || tooSmall(status))
        return false;
    if (page->exchanges)
        controlsFromPage(units.data(), count);
    UConverter *encoder = utf8(status);
    if (!encoder)
        return false;
    out.assign(static_cast<size_t>(count) * 3 + 1, '\0');
    const int32_t bytes = ucnv_fromUChars(encoder, out.data(), static_cast<int32_t>(out.size()),
                                          units.data(), count, &status);
    if (U_FAILURE(status) || tooSmall(status))
        return false;
    out.resize(static_cast<size_t>(bytes));
    return true;
}

} // namespace pellora
