/* AsmScanner.cpp - assembler sources: tagged messages and their data lists, numbered in the copy
 *
 *   MSG <'Disk full',13,10>      ->  MSG <'Disk full',13,10>, 12     text "Disk full\r\n"
 *   MSG <"Error ",'!',0DH>, 7    ->  MSG <"Error ",'!',0DH>, <the number the table gives>
 *   XMSG <'a'>                   ->  XMSG <'a'>, 13   (the tag may end a longer word)
 *   ; MSG <'x'>    COMMENT ^ MSG <'x'> ^    db 'MSG <'    ->  copied, no message
 *
 * Every byte read is written to the copy as soon as it is read, except the
 * digits of a number after the data, which the table's number replaces.
 * Data bytes are decimal or, with an H suffix or a letter digit, hexadecimal
 * (0FFH = 255, 12H = 18); a value that passes 255 only by that reading
 * (100H) keeps its low byte.
 */
#include "MessageTable.h"
#include "Scanners.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <string>

namespace {

constexpr int Failed = -2; /* a routine's answer when the scan ends with 0 */

bool isSeparator(int c) { return c == '\n' || c == '\t' || c == ' ' || c == ':'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

class AsmScanner {
public:
    explicit AsmScanner(TMsgExtr &extr) : x(extr), m_tagLen(strnlen(extr.tag, sizeof extr.tag)) {}
    int run();

private:
    bool put(int c) { return c == TMsgExtr::EndOfFile || x.WriteChar(c) != 0; }
    bool put(std::string_view s) { return x.WriteText(s) != 0; }
    /* CopyChar as a routine's step: Failed when the write failed. */
    int copy()
    {
        bool failed = false;
        const int c = x.CopyChar(failed);
        return failed ? Failed : c;
    }
    int skipSpaceWriting()
    {
        bool failed = false;
        const int c = x.SkipSpace(1, failed);
        return failed ? Failed : c;
    }
    int fail(std::string_view text, int line)
    {
        x.ReportLocated(text, line);
        return Failed;
    }

    bool scanComment();
    bool copyThrough(int close, int line, std::string_view eofError, std::string_view lfError,
                     int *index = nullptr);
    int scanCommentDirective();
    int scanTagged();
    bool readData(int line);
    int readNumber(int first, int line, int &index, bool &item);

    TMsgExtr &x;
    size_t m_tagLen;
};

int AsmScanner::run()
{
    /* A line feed before the first byte: the file starts after a separator. */
    int c = '\n';
    bool handedBack = false;
    for (;;) {
        /* For a byte a routine handed back (written already) the note
           describes that byte itself, so a C handed back never starts a
           COMMENT. */
        const bool afterSeparator = isSeparator(c);
        if (handedBack) {
            handedBack = false;
        } else {
            c = x.ReadChar();
            if (!put(c))
                return 0;
        }
        if (c == TMsgExtr::EndOfFile)
            return 1;
        if (m_tagLen > 0 && c == static_cast<unsigned char>(x.tag[0])) {
            c = scanTagged();
            if (c == Failed)
                return 0;
            handedBack = true;
            continue;
        }
        switch (c) {
        case ';':
            if (!scanComment())
                return 0;
            c = '\n';
            break;
        case '"':
        case '\'':
            /* A quoted string outside message data must close on its line. */
            if (!copyThrough(c, x.srcLine, "Error: End of file in string in line ",
                             "Error: End of line in string in line "))
                return 0;
            break;
        case 'C':
        case 'c':
            if (afterSeparator) {
                c = scanCommentDirective();
                if (c == Failed)
                    return 0;
                handedBack = true;
            }
            break;
        default:
            break;
        }
    }
}

/* After ';', written: up to and including the line feed. A comment on the
   last line may end with the file. */
bool AsmScanner::scanComment()
{
    for (;;) {
        const int c = copy();
        if (c == Failed)
            return false;
        if (c == '\n' || c == TMsgExtr::EndOfFile)
            return true;
    }
}

/* Copies bytes through the first close byte. Reports eofError (or lfError,
   when given, for a line feed) naming line when the file or the line ends
   first. With index given, the bytes before close go to the text buffer. */
bool AsmScanner::copyThrough(int close, int line, std::string_view eofError,
                             std::string_view lfError, int *index)
{
    for (;;) {
        const int c = copy();
        if (c == Failed)
            return false;
        if (c == close)
            return true;
        if (c == TMsgExtr::EndOfFile || (c == '\n' && !lfError.empty())) {
            fail(c == '\n' ? lfError : eofError, line);
            return false;
        }
        if (index && !x.StoreTextChar(x.textBuf, c, (*index)++, line))
            return false;
    }
}

/* After a C or c that follows a separator, written. "COMMENT <d> ... <d>"
   and the rest of that line are copied unchanged; returns the line feed
   that ends it (written), the byte that showed this was no COMMENT, or
   the end of the file after a complete block. */
int AsmScanner::scanCommentDirective()
{
    for (const char *w = x.commentWord + 1; *w; ++w) {
        const int c = copy();
        if (c == Failed || c == TMsgExtr::EndOfFile ||
            std::toupper(static_cast<unsigned char>(c)) != static_cast<unsigned char>(*w))
            return c;
    }
    const int line = x.srcLine;
    const int delimiter = skipSpaceWriting();
    if (delimiter == Failed || !put(delimiter))
        return Failed;
    /* A block that the file ends inside would otherwise be read to the end
       and taken for the rest of the source. */
    static constexpr std::string_view unended = "Error: End of file in COMMENT block starting in line ";
    if (delimiter == TMsgExtr::EndOfFile)
        return fail(unended, line);
    if (!copyThrough(delimiter, line, unended, {}))
        return Failed;
    for (;;) {
        const int c = copy();
        if (c == Failed || c == '\n' || c == TMsgExtr::EndOfFile)
            return c;
    }
}

/* After the tag's first byte, written. Returns the byte to go on with,
   written already. */
int AsmScanner::scanTagged()
{
    for (size_t i = 1; i < m_tagLen; ++i) {
        const int c = copy();
        if (c == Failed || c != static_cast<unsigned char>(x.tag[i]))
            return c; /* not the tag, or the tag inside a longer word */
    }
    int c = skipSpaceWriting();
    if (c == Failed || !put(c))
        return Failed;
    if (c != '<')
        return c;

    const int line = x.srcLine;
    if (!readData(line))
        return Failed;
    bool failed = false;
    c = x.SkipSpace(0, failed);
    if (failed)
        return Failed;

    if (c == ',') {
        if (!x.FlushSpace() || !put(c))
            return Failed;
        c = skipSpaceWriting();
        if (c == Failed)
            return Failed;
        if (!isDigit(c))
            return fail("Error: Expected message number in line ", x.srcLine);
        /* The number is not copied: the table's number takes its place. */
        int number = 0;
        for (; isDigit(c); c = x.ReadChar()) {
            if (number > (INT_MAX - 9) / 10)
                return fail("Error: Message number too large in line ", x.srcLine);
            number = number * 10 + (c - '0');
        }
        const int found = FindOrAddMessage(x, x.textBuf, number, 'S', line, nullptr);
        if (found == -1 || !put(std::to_string(found)) || !put(c))
            return Failed;
        return c;
    }
    const int found = FindOrAddMessage(x, x.textBuf, 0, 'S', line, nullptr);
    if (found == -1 || !put(", " + std::to_string(found)) || !x.FlushSpace() || !put(c))
        return Failed;
    return c;
}

/* The data list after '<' (written) up to and including '>': quoted items
   and byte values separated by commas, collected into the text buffer. */
bool AsmScanner::readData(int line)
{
    int index = 0;
    bool item = false; /* an item was just read: a comma or '>' must follow */
    for (;;) {
        /* Line feeds are white space here: a list may go on over lines. */
        const int c = skipSpaceWriting();
        if (c == Failed || !put(c))
            return false;
        if (c == '"' || c == '\'') {
            if (item) {
                fail("Error: Commas must separate data in line ", line);
                return false;
            }
            /* Without its closing quote the item would swallow the rest of
               the file. Line feeds are part of the item. */
            if (!copyThrough(c, line, "Error: End of file in message data starting in line ", {},
                             &index))
                return false;
            item = true;
        } else if (c == ',') {
            if (!item) {
                fail("Error: Unexpected comma in line ", line);
                return false;
            }
            item = false;
        } else if (isDigit(c)) {
            if (item) {
                fail("Error: Commas must separate data in line ", line);
                return false;
            }
            const int end = readNumber(c, line, index, item);
            if (end == Failed)
                return false;
            if (end == '>')
                return x.StoreTextChar(x.textBuf, 0, index, line) != 0;
        } else if (c == '>') {
            return x.StoreTextChar(x.textBuf, 0, index, line) != 0;
        } else {
            fail("Error: Illegal message data in line ", line);
            return false;
        }
    }
}

/* A byte value from its first digit (written) to the byte that ends it:
   H (the item flag is set), ',' or '>' (returned). The value goes to the
   next text position. */
int AsmScanner::readNumber(int first, int line, int &index, bool &item)
{
    int value = first - '0';
    int base = 10;
    /* 12 read as decimal becomes 0x12 once a hexadecimal letter or the H
       shows the number was hexadecimal. */
    auto asHex = [&] {
        if (base == 10)
            value = value / 100 * 256 + value % 100 / 10 * 16 + value % 10;
        base = 16;
    };
    for (;;) {
        if (value >= 256)
            return fail("Error: Number greater than 255 in line ", x.srcLine);
        const int c = copy();
        if (c == Failed)
            return Failed;
        const int u = c == TMsgExtr::EndOfFile ? c : std::toupper(static_cast<unsigned char>(c));
        if (isDigit(u)) {
            value = value * base + (u - '0');
        } else if (u >= 'A' && u <= 'F') {
            asHex();
            value = value * 16 + (u - 'A' + 10);
        } else if (u == 'H' || u == ',' || u == '>') {
            if (u == 'H')
                asHex();
            if (!x.StoreTextChar(x.textBuf, value & 0xFF, index++, line))
                return Failed;
            item = u == 'H';
            return u;
        } else if (u == '\n') {
            return fail("Error: End of line in mid message in line ", line);
        } else {
            x.ReportLocated("Error: Illegal number in line", x.srcLine);
            return Failed;
        }
    }
}

} // namespace

int ScanAssembler(TMsgExtr &extr)
{
    ScanBuffer text(extr, extr.textBuf, TMsgExtr::TextBufSize);
    if (!text.ok())
        return 0;
    return AsmScanner(extr).run();
}
