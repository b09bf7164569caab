/* CharPrimitives.cpp - the byte-level steps every scanner is written with */
#include "TMsgExtr.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <climits>
#include <cstdlib>
#include <string>

int TMsgExtr::FlushFullOutput()
{
    if (!FlushOutput()) {
        Report("Error: Unable to write to output file\r\n");
        return 0;
    }
    return 1;
}

int TMsgExtr::WriteText(std::string_view text)
{
    if (outHandle == -1)
        return 1;
    /* Whole stretches into the buffer, which is written each time it fills. */
    while (!text.empty()) {
        const size_t n = std::min(text.size(), static_cast<size_t>(IoBufSize - outCount));
        std::memcpy(outBuf + outCount, text.data(), n);
        outCount += static_cast<int>(n);
        text.remove_prefix(n);
        if (outCount == IoBufSize && !FlushFullOutput())
            return 0;
    }
    return 1;
}

int TMsgExtr::SkipSpace(int write, bool &failed)
{
    spaceLen = 0;
    for (;;) {
        const int c = ReadChar();
        if (c == EndOfFile || !std::isspace(c))
            return c;
        if (write) {
            if (!WriteChar(c))
                failed = true;
            continue;
        }
        if (spaceLen == spaceCap) {
            /* Grows by half again, so that a long run of blanks between two
               literals costs time in proportion to its length. */
            const int cap = spaceCap + (spaceCap / 2 > 50 ? spaceCap / 2 : 50);
            char *grown = spaceCap > INT_MAX / 2
                              ? nullptr
                              : static_cast<char *>(std::realloc(spaceBuf, static_cast<size_t>(cap)));
            if (!grown) {
                Report("Error: Out of memory\r\n");
                failed = true;
                return c;
            }
            spaceBuf = grown;
            spaceCap = cap;
        }
        spaceBuf[spaceLen++] = static_cast<char>(c);
    }
}

int TMsgExtr::FlushSpace()
{
    for (int i = 0; i < spaceLen; ++i)
        if (!WriteChar(static_cast<unsigned char>(spaceBuf[i])))
            return 0;
    return 1;
}

int TMsgExtr::StoreTextChar(char *buf, int c, int index, int line)
{
    if (index < 0 || index >= TextBufSize) {
        ReportLocated("Error: String in line ", line, " is too long\r\n");
        return 0;
    }
    buf[index] = static_cast<char>(c);
    return 1;
}
