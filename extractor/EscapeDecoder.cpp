/* EscapeDecoder.cpp - C escape sequences in string literals, copied as they are decoded
 *
 *   \n -> 10    \x41 -> 65    \101 -> 65    \<newline> -> -1 (nothing)
 *   \0123 -> 10, then the text "3" (at most three octal digits, as in C)
 *   \x100, \400 -> out of range    \q -> illegal
 */
#include "Scanners.h"

#include <cstring>

namespace {

// Digit value of a hex character, or -1 for any other byte: 'B' gives 11, 'g' gives -1.
int hexValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isOctal(int c) { return c >= '0' && c <= '7'; }

} // namespace

// Called after the backslash has been read. Returns the byte value, EscapeNewline or EscapeFailed,
// and writes each byte of the sequence out, or appends it to copy when copy is non-null. A hex or
// octal run ends by reading one byte too many; that byte goes to pending for the caller to handle,
// and otherwise pending stays NoChar.
int DecodeEscape(TMsgExtr &extr, int line, int &pending, std::string *copy)
{
    pending = TMsgExtr::NoChar;
    auto put = [&](int c) {
        if (!copy)
            return extr.WriteChar(c) != 0;
        copy->push_back(static_cast<char>(c));
        return true;
    };
    /* The byte read, and written unless it ends the input. */
    bool failed = false;
    auto copyChar = [&] {
        const int c = extr.ReadChar();
        if (c != TMsgExtr::EndOfFile && !put(c))
            failed = true;
        return c;
    };
    const int c = copyChar();
    if (failed)
        return EscapeFailed;

    static constexpr char simple[] = "abfnrtv'\"?\\";
    static constexpr int values[] = {7, 8, 12, 10, 13, 9, 11, 39, 34, 63, 92};
    if (c == '\n')
        return EscapeNewline;
    // A zero byte is excluded because strchr would find the terminator and index past values. As
    // an example, 'n' sits at index 3 and gives 10.
    if (c != TMsgExtr::EndOfFile && c != 0)
        if (const char *p = std::strchr(simple, c))
            return values[p - simple];

    if (c == 'x') {
        const int first = copyChar();
        if (failed)
            return EscapeFailed;
        // At least one hex digit must follow the x, so \xg is illegal.
        int value = hexValue(first);
        if (value < 0) {
            extr.ReportLocated("Error: Illegal hex constant in line ", extr.srcLine);
            return EscapeFailed;
        }
        for (;;) {
            // This byte is read but not yet written: a non-digit ends the escape and goes to
            // pending unwritten.
            const int next = extr.ReadChar();
            const int digit = hexValue(next);
            if (digit < 0) {
                pending = next;
                return value;
            }
            if (!put(next))
                return EscapeFailed;
            value = value * 16 + digit;
            // Only the value is limited, not the number of digits: \x0041 gives 65, while \x100
            // reaches 256 at its third digit and fails.
            if (value > 255) {
                extr.ReportLocated("Error: Hex value out of range in line ", extr.srcLine);
                return EscapeFailed;
            }
        }
    }

    if (isOctal(c)) {
        int value = c - '0';
        // At most two more digits are read. After three digits, \0123 returns 10 without reading
        // the 3. Only the third digit can pass 255, as in \400.
        for (int digits = 1; digits < 3; ++digits) {
            const int next = extr.ReadChar();
            if (!isOctal(next)) {
                pending = next;
                return value;
            }
            if (!put(next))
                return EscapeFailed;
            value = value * 8 + (next - '0');
            if (value > 255) {
                extr.ReportLocated("Error: Octal value out of range in line ", extr.srcLine);
                return EscapeFailed;
            }
        }
        return value;
    }

    extr.ReportLocated("Error: Illegal escape sequence in line ", line);
    return EscapeFailed;
}
