/* MsgFileFuzz.cpp - any bytes as a message file of each format: opened, every message looked up, converted, formatted
 *
 * The first byte chooses how the rest is opened: bit 0 the string type
 * (message-library numbering), bits 1-2 the word sizes (the format's,
 * TVM's, DVSysMsg's, or 1, 1, 5, 2), bits 3-7 the language given for a
 * DVSysMsg file (0 to 27; above: none). The file is read from a heap copy
 * of exactly its size, so that a read past its end is caught.
 *
 * For a file that opens, every number is looked up; what must hold:
 *   - a text and a reason never both, a hole never a text;
 *   - every text is well-formed UTF-8 and takes the arguments it was
 *     checked for: a text that matches one of a few formats is printed
 *     with that format's arguments;
 *   - a number outside the file answers no slot.
 */
#include "MsgFile.h"
#include "MsgFileObject.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "MsgFileFuzz: %s\n", what);
        std::abort();
    }
}

bool wellFormedUtf8(const unsigned char *s)
{
    while (*s) {
        const unsigned char c = *s;
        int trail = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (trail < 0 || (trail == 1 && c < 0xC2))
            return false;
        ++s;
        for (; trail > 0; --trail, ++s)
            if ((*s & 0xC0) != 0x80)
                return false;
    }
    return true;
}

/* Widths and precisions of many digits would make printf write for long. */
bool shortFields(const char *text)
{
    int digits = 0;
    for (const char *p = text; *p; ++p) {
        digits = *p >= '0' && *p <= '9' ? digits + 1 : 0;
        if (digits > 3)
            return false;
    }
    return true;
}

/* Prints text with the arguments of the first of these formats it takes. */
void printWithArguments(const char *text)
{
    char out[256];
    if (!shortFields(text))
        return;
    if (MsgFileFormatMatches(text, ""))
        std::snprintf(out, sizeof out, text, 0);
    else if (MsgFileFormatMatches(text, "%s"))
        std::snprintf(out, sizeof out, text, "one");
    else if (MsgFileFormatMatches(text, "%d"))
        std::snprintf(out, sizeof out, text, 7);
    else if (MsgFileFormatMatches(text, "%s %s"))
        std::snprintf(out, sizeof out, text, "one", "two");
    else if (MsgFileFormatMatches(text, "%s %d"))
        std::snprintf(out, sizeof out, text, "one", 7);
    else if (MsgFileFormatMatches(text, "%ld %s"))
        std::snprintf(out, sizeof out, text, 7L, "two");
    else if (MsgFileFormatMatches(text, "%*d %s"))
        std::snprintf(out, sizeof out, text, 3, 7, "two");
    else if (MsgFileFormatMatches(text, "%c %e %s"))
        std::snprintf(out, sizeof out, text, 'c', 2.5, "two");
}

const MsgFileWordSizes wordSizes[] = {{1, 2, 2, 1}, {2, 4, 4, 2}, {1, 1, 5, 2}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const unsigned options = data[0];
    const int stringType = options & 1 ? MSGFILE_MSGLIB : MSGFILE_CSTRING;
    const unsigned sizesChoice = (options >> 1) & 3;
    const int language = static_cast<int>(options >> 3) < 28 ? static_cast<int>(options >> 3) : MSGFILE_NO_LANGUAGE;
    std::string reason;
    MsgFile *file = msgfile::openMemory(data + 1, size - 1, stringType, language,
                                        sizesChoice ? &wordSizes[sizesChoice - 1] : nullptr, reason);
    if (!file) {
        check(!reason.empty() && reason.size() < MSGFILE_REASON_SIZE, "a refused file without its reason");
        return 0;
    }
    const int first = MsgFileFirstNumber(file);
    const int count = MsgFileCount(file);
    for (int n = first; n < first + count; ++n) {
        size_t length = 0;
        const char *bytes = MsgFileBytes(file, n, &length);
        check(bytes && bytes[length] == '\0', "stored bytes without their terminator");
        const int hole = MsgFileIsHole(file, n);
        const char *text = MsgFileText(file, n);
        const char *why = MsgFileReason(file, n);
        check((text == nullptr) != (why == nullptr), "a text and a reason, or neither");
        check(!hole || !text, "a hole with a text");
        if (why)
            check(std::string(why).size() < MSGFILE_REASON_SIZE, "a reason longer than MSGFILE_REASON_SIZE");
        if (!text)
            continue;
        check(wellFormedUtf8(reinterpret_cast<const unsigned char *>(text)), "a text that is no UTF-8");
        check(MsgFileText(file, n) == text, "a text made twice");
        printWithArguments(text);
    }
    check(MsgFileText(file, first + count) == nullptr && MsgFileIsHole(file, first - 1) == -1,
          "a number outside the file");
    MsgFileClose(file);
    return 0;
}
