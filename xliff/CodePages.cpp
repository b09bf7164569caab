/* CodePages.cpp - UTF-8 to and from the OEM code pages, through UTF-16, with ICU converters */
#include "LibraryState.h"

#include "MsgBuf.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <bitset>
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
   text of a large file would cost more than converting it), and the ASCII
   bytes the page shares with Unicode both ways. A text made of those alone
   converts to itself, so it needs no conversion at all; most texts are
   such. Not every ASCII byte is shared: the IBM PC pages exchange 0x1A,
   0x1C and 0x7F with their Unicode neighbours. */
struct Page {
    UConverter *conv = nullptr;
    std::bitset<128> plain;
};

/* Kept for the life of the process, like the library state. */
std::map<int, Page> &openPages()
{
    static auto *pages = new std::map<int, Page>;
    return *pages;
}

/* The bytes 0 to 127 that convert to the same code point and back. */
std::bitset<128> plainBytes(UConverter *conv)
{
    std::bitset<128> plain;
    for (int b = 0; b < 128; ++b) {
        const char byte = static_cast<char>(b);
        const UChar unit = static_cast<UChar>(b);
        UChar decoded[2];
        char encoded[4];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t units = ucnv_toUChars(conv, decoded, 2, &byte, 1, &status);
        UErrorCode back = U_ZERO_ERROR;
        const int32_t bytes = ucnv_fromUChars(conv, encoded, 4, &unit, 1, &back);
        plain[static_cast<size_t>(b)] = U_SUCCESS(status) && U_SUCCESS(back) && units == 1 &&
                                        decoded[0] == unit && bytes == 1 && encoded[0] == byte;
    }
    return plain;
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
    Page page;
    page.conv = conv;
    page.plain = plainBytes(conv);
    try {
        return &pages.emplace(number, page).first->second;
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

/* Whether every byte of text converts to itself in page. */
bool allPlain(std::string_view text, const Page &page)
{
    for (unsigned char c : text)
        if (c >= 128 || !page.plain[c])
            return false;
    return true;
}

/* The working buffer and the converted text, kept from one conversion to
   the next (the library serves one thread): allocating and clearing them
   for every text of a large file cost more than converting it. */
struct Scratch {
    UChar work[WorkUnits];
    std::vector<char> out;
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

bool textToOem(char *text, size_t size, int codePage, char *msgBuf)
{
    if (!text || size == 0 || size > INT32_MAX) {
        appendMsg(msgBuf, failureLine(Stage::Unicode, U_ILLEGAL_ARGUMENT_ERROR));
        return false;
    }
    const std::string_view input(text, strnlen(text, size));
    UErrorCode status = U_ZERO_ERROR;
    UConverter *decoder = utf8(status);
    /* Plain ASCII decodes to one unit a byte and cannot fail but for room. */
    const bool plainAscii = decoder && input.size() < size &&
                            input.size() < static_cast<size_t>(WorkUnits) &&
                            std::all_of(input.begin(), input.end(),
                                        [](char c) { return (c & 0x80) == 0; });
    int32_t units = 0;
    if (!plainAscii) {
        units = decoder ? decode(decoder, input, status) : -1;
        if (units < 0) {
            appendMsg(msgBuf, failureLine(Stage::Unicode, status));
            return false;
        }
    }
    const Page *page = openPage(codePage, status);
    if (!page) {
        appendMsg(msgBuf, failureLine(Stage::CodePage, status));
        return false;
    }
    if (plainAscii && allPlain(input, *page))
        return true;
    if (plainAscii) {
        units = decode(decoder, input, status);
        if (units < 0) {
            appendMsg(msgBuf, failureLine(Stage::Unicode, status));
            return false;
        }
    }
    char *out = outBuffer(size);
    if (encode(page->conv, units, out, size, status) < 0) {
        appendMsg(msgBuf, failureLine(Stage::CodePage, status));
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
    /* A plain text is its own UTF-8 (one unit a byte: it fits the buffer
       when it is shorter than it, and its field when it has a terminator). */
    if (input.size() < size && input.size() < static_cast<size_t>(WorkUnits) &&
        allPlain(input, *page))
        return true;
    const int32_t units = decode(page->conv, input, status);
    if (units < 0)
        return false;
    UConverter *encoder = utf8(status);
    char *out = outBuffer(size);
    if (!encoder || encode(encoder, units, out, size, status) < 0)
        return false;
    std::memcpy(text, out, strlen(out) + 1);
    return true;
}

bool isPlainText(std::string_view text)
{
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c >= 0x7F)
            return false;
    return true;
}

bool pageKeepsPlainText(int codePage)
{
    UErrorCode status = U_ZERO_ERROR;
    const Page *page = openPage(codePage, status);
    if (!page)
        return false;
    for (int b = 0; b < 128; ++b) {
        const char c = static_cast<char>(b);
        if (isPlainText(std::string_view(&c, 1)) && !page->plain[static_cast<size_t>(b)])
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
    if (allPlain(text, *page)) {
        out.assign(text);
        return true;
    }
    /* No page in the table turns one byte into more than one UTF-16 unit,
       nor one unit into more than three UTF-8 bytes; the calls still check. */
    std::vector<UChar> units(text.size() + 1);
    const int32_t count = ucnv_toUChars(page->conv, units.data(), static_cast<int32_t>(units.size()),
                                        text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status) || tooSmall(status))
        return false;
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
