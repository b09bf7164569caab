/* LoadDefScanner.cpp - load-definition files: every double-quoted string is a message, numbered with $N
 *
 *   ERR1 "Disk full"          ->  ERR1 $12"Disk full"
 *   ERR2 $9"Disk full"        ->  ERR2 $<the number the table gives>"Disk full"
 *   MSG3 "Press a key\n
 *         to go on"           ->  the string copied as written; text "Press a key\nto go on"
 *   MSG4 "Insert disk
 *         in drive A"         ->  text "Insert disk in drive A"
 *   ""                        ->  $0""   (no message)
 *   ; "x" on a comment line   ->  copied, no message
 *
 * The string is copied to the tagged copy exactly as it was read (the raw
 * string); only the message text is decoded and folded. A ';' opens a
 * comment only where nothing but white space stands before it on its line;
 * a '$' or a string before it counts, as any other byte does.
 */
#include "MessageTable.h"
#include "Scanners.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <string>

namespace {

bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isSpace(int c) { return c != TMsgExtr::EndOfFile && std::isspace(c); }

class LoadDefScanner {
public:
    explicit LoadDefScanner(TMsgExtr &extr) : x(extr) {}
    int run();

private:
    bool put(int c) { return x.WriteChar(c) != 0; }
    bool put(std::string_view s) { return x.WriteText(s) != 0; }

    bool scanComment();
    bool scanMessage(int number, bool numberTooLarge);
    bool readRaw(int line, int &length);
    bool foldText(int line, int length);

    TMsgExtr &x;
};

int LoadDefScanner::run()
{
    /* Whether a byte other than white space has occurred on this line: a
       ';' opens a comment only where nothing came before it. */
    bool textOnLine = false;
    int pending = TMsgExtr::NoChar;
    for (;;) {
        int c = pending != TMsgExtr::NoChar ? pending : x.ReadChar();
        pending = TMsgExtr::NoChar;
        switch (c) {
        case '\n':
            textOnLine = false;
            if (!put(c))
                return 0;
            break;
        case TMsgExtr::EndOfFile:
            return 1;
        case '"':
            textOnLine = true;
            if (!scanMessage(0, false))
                return 0;
            break;
        case '$': {
            textOnLine = true;
            c = x.ReadChar();
            std::string digits;
            int number = 0;
            bool tooLarge = false;
            for (; isDigit(c); c = x.ReadChar()) {
                digits += static_cast<char>(c);
                if (number > (INT_MAX - 9) / 10)
                    tooLarge = true;
                else
                    number = number * 10 + (c - '0');
            }
            if (!digits.empty() && c == '"') {
                if (!scanMessage(number, tooLarge))
                    return 0;
                break;
            }
            /* No number, or no string after it: the bytes stay as they were. */
            if (!put('$') || !put(digits))
                return 0;
            pending = c;
            break;
        }
        case ';':
            if (!textOnLine) {
                if (!put(c) || !scanComment())
                    return 0;
                break;
            }
            [[fallthrough]];
        default:
            if (!isSpace(c))
                textOnLine = true;
            if (!put(c))
                return 0;
        }
    }
}

/* After a ';' that opens the line, written: up to and including the line feed. */
bool LoadDefScanner::scanComment()
{
    for (;;) {
        const int c = x.ReadChar();
        if (c == TMsgExtr::EndOfFile) {
            x.ReportLocated("Error: End of file in comment in line ", x.srcLine);
            return false;
        }
        if (!put(c))
            return false;
        if (c == '\n')
            return true;
    }
}

/* The string after its opening quote (read, not written) up to the quote
   that closes it, into the raw buffer; a backslash and the byte after it
   are kept both, so an escaped quote does not close the string. */
bool LoadDefScanner::readRaw(int line, int &length)
{
    length = 0;
    bool escaped = false;
    for (;;) {
        const int c = x.ReadChar();
        if (c == TMsgExtr::EndOfFile) {
            x.ReportLocated("Error: End of file in string starting in line ", line);
            return false;
        }
        if (c == '"' && !escaped)
            return true;
        /* The copy is written from this buffer, so a longer string cannot
           be cut; it ends the scan instead. */
        if (length == TMsgExtr::TextBufSize) {
            x.ReportLocated("Error: String longer than 2000 bytes starting in line ", line);
            return false;
        }
        x.rawBuf[length++] = static_cast<char>(c);
        escaped = !escaped && c == '\\';
    }
}

/* The message text of the raw string, in the text buffer: escapes decoded,
   each line break with the indentation after it folded into one blank, or
   into nothing after a \n escape on the line it ends. */
bool LoadDefScanner::foldText(int line, int length)
{
    static constexpr char simple[] = "abfnrtv'\"?\\";
    static constexpr int values[] = {7, 8, 12, 10, 13, 9, 11, 39, 34, 63, 92};
    const char *raw = x.rawBuf;
    int i = 0;
    int out = 0;
    auto skipSpace = [&] {
        while (i < length && isSpace(static_cast<unsigned char>(raw[i])))
            ++i;
    };
    if (length > 0 && raw[0] == '\n')
        skipSpace();
    bool newlineEscape = false; /* the last escape since the last line break was \n */
    while (i < length) {
        const int c = static_cast<unsigned char>(raw[i++]);
        int value = c;
        if (c == '\n') {
            skipSpace();
            const bool vanish = newlineEscape;
            newlineEscape = false;
            if (vanish)
                continue;
            value = ' ';
        } else if (c == '\\') {
            const int e = static_cast<unsigned char>(raw[i++]); /* readRaw kept it */
            const char *known = e != 0 ? std::strchr(simple, e) : nullptr;
            if (!known) {
                x.ReportLocated(std::string("Error: Illegal escape sequence \\") + static_cast<char>(e) +
                                    " in string starting in line ",
                                line);
                return false;
            }
            value = values[known - simple];
            newlineEscape = e == 'n';
        }
        if (!x.StoreTextChar(x.textBuf, value, out++, line))
            return false;
    }
    return x.StoreTextChar(x.textBuf, 0, out, line) != 0;
}

/* A string after its opening quote, with the number written before it (0
   for none): the message, then "$<number>\"<raw string>\"" in the copy. */
bool LoadDefScanner::scanMessage(int number, bool numberTooLarge)
{
    const int line = x.srcLine;
    if (numberTooLarge) {
        x.ReportLocated("Error: Message number too large in line ", line);
        return false;
    }
    int length = 0;
    if (!readRaw(line, length) || !foldText(line, length))
        return false;
    const int found = FindOrAddMessage(x, x.textBuf, number, 'S', line, nullptr);
    return found != -1 && put("$" + std::to_string(found) + "\"") &&
           put(std::string_view(x.rawBuf, static_cast<size_t>(length))) && put('"');
}

} // namespace

int ScanLoadDefinition(TMsgExtr &extr)
{
    ScanBuffer text(extr, extr.textBuf, TMsgExtr::TextBufSize);
    if (!text.ok())
        return 0;
    ScanBuffer raw(extr, extr.rawBuf, TMsgExtr::TextBufSize);
    if (!raw.ok())
        return 0;
    return LoadDefScanner(extr).run();
}
