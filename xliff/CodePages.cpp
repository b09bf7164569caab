/* CodePages.cpp - UTF-8 to and from the OEM code pages, through UTF-16, with ICU converters */
#include "LibraryState.h"

#include "MsgBuf.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace pellora {
namespace {

/* The UTF-16 working buffer, terminator included: a text of more units
   cannot be converted in place. */
constexpr int32_t WorkUnits = 6000;

/* Converters are opened once per page and kept: opening one for every text
   of a large file would cost more than converting it. */
struct OpenConverters {
    std::map<std::string, UConverter *> byName;
    ~OpenConverters()
    {
        for (auto &entry : byName)
            ucnv_close(entry.second);
    }
};

UConverter *openConverter(const std::string &name, UErrorCode &status)
{
    static OpenConverters converters;
    auto &open = converters.byName;
    status = U_ZERO_ERROR;
    auto at = open.find(name);
    if (at != open.end()) {
        ucnv_reset(at->second);
        return at->second;
    }
    UConverter *conv = ucnv_open(name.c_str(), &status);
    if (U_FAILURE(status))
        return nullptr;
    try {
        open.emplace(name, conv);
    } catch (...) {
        ucnv_close(conv);
        throw;
    }
    return conv;
}

/* windows-NNN names the table Windows uses for page NNN (932 is the
   Microsoft Shift-JIS, not IBM's); ICU carries one for every page in the
   language table, 720 included. A character a page lacks becomes '?', the
   default character Windows uses for these pages (ICU's own choice for the
   IBM PC pages would be 0x7F, a control character). */
UConverter *pageConverter(int codePage, UErrorCode &status)
{
    UConverter *conv = openConverter("windows-" + std::to_string(codePage), status);
    if (conv)
        ucnv_setSubstChars(conv, "?", 1, &status);
    return U_SUCCESS(status) ? conv : nullptr;
}

/* UTF-8 is read strictly: an ill-formed sequence is an error, not a
   replacement character. */
UConverter *strictUtf8(UErrorCode &status)
{
    UConverter *conv = openConverter("UTF-8", status);
    if (conv)
        ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return U_SUCCESS(status) ? conv : nullptr;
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
int32_t decode(UConverter *conv, std::string_view bytes, std::array<UChar, WorkUnits> &work,
               UErrorCode &status)
{
    status = U_ZERO_ERROR;
    const int32_t units = ucnv_toUChars(conv, work.data(), WorkUnits, bytes.data(),
                                        static_cast<int32_t>(bytes.size()), &status);
    return U_FAILURE(status) || tooSmall(status) ? -1 : units;
}

/* Encodes units into out (capacity size, terminator included); returns
   the byte count or -1. */
int32_t encode(UConverter *conv, const UChar *units, int32_t count, char *out, size_t size,
               UErrorCode &status)
{
    status = U_ZERO_ERROR;
    const int32_t bytes = ucnv_fromUChars(conv, out, static_cast<int32_t>(size), units, count,
                                          &status);
    return U_FAILURE(status) || tooSmall(status) ? -1 : bytes;
}

} // namespace

bool textToOem(char *text, size_t size, int codePage, char *msgBuf)
{
    if (!text || size == 0 || size > INT32_MAX) {
        appendMsg(msgBuf, failureLine(Stage::Unicode, U_ILLEGAL_ARGUMENT_ERROR));
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter *utf8 = strictUtf8(status);
    auto work = std::make_unique<std::array<UChar, WorkUnits>>();
    const int32_t units =
        utf8 ? decode(utf8, std::string_view(text, strnlen(text, size)), *work, status) : -1;
    if (units < 0) {
        appendMsg(msgBuf, failureLine(Stage::Unicode, status));
        return false;
    }
    UConverter *page = pageConverter(codePage, status);
    std::vector<char> out(size);
    if (!page || encode(page, work->data(), units, out.data(), size, status) < 0) {
        appendMsg(msgBuf, failureLine(Stage::CodePage, status));
        return false;
    }
    std::memcpy(text, out.data(), strlen(out.data()) + 1);
    return true;
}

bool textToUtf8(char *text, size_t size, int codePage)
{
    if (!text || size == 0 || size > INT32_MAX)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    UConverter *page = pageConverter(codePage, status);
    auto work = std::make_unique<std::array<UChar, WorkUnits>>();
    const int32_t units =
        page ? decode(page, std::string_view(text, strnlen(text, size)), *work, status) : -1;
    if (units < 0)
        return false;
    UConverter *utf8 = openConverter("UTF-8", status);
    std::vector<char> out(size);
    if (!utf8 || encode(utf8, work->data(), units, out.data(), size, status) < 0)
        return false;
    std::memcpy(text, out.data(), strlen(out.data()) + 1);
    return true;
}

bool oemToUtf8(std::string_view text, int codePage, std::string &out)
{
    if (text.size() > INT32_MAX / 4)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    UConverter *page = pageConverter(codePage, status);
    if (!page)
        return false;
    /* No page in the table turns one byte into more than one UTF-16 unit,
       nor one unit into more than three UTF-8 bytes; the calls still check. */
    std::vector<UChar> units(text.size() + 1);
    const int32_t count = ucnv_toUChars(page, units.data(), static_cast<int32_t>(units.size()),
                                        text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status) || tooSmall(status))
        return false;
    UConverter *utf8 = openConverter("UTF-8", status);
    if (!utf8)
        return false;
    out.assign(static_cast<size_t>(count) * 3 + 1, '\0');
    const int32_t bytes = ucnv_fromUChars(utf8, out.data(), static_cast<int32_t>(out.size()),
                                          units.data(), count, &status);
    if (U_FAILURE(status) || tooSmall(status))
        return false;
    out.resize(static_cast<size_t>(bytes));
    return true;
}

} // namespace pellora
